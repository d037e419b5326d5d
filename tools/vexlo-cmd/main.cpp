// vexlo-cmd: runs the program's commands without a window.
//
//   vexlo-cmd [--dir DIR] COMMAND [JSON_ARGS]
//     Runs one command. Prints the JSON result on stdout and exits 0, or the
//     error text on stderr and exits 1. Events go to stderr as
//     "event NAME PAYLOAD_JSON" lines, before the result.
//   vexlo-cmd [--dir DIR] -
//     A session: one call per input line ("NAME JSON_ARGS"), dispatched at
//     once as the application does. Answers print as they come:
//     "ok N JSON" or "err N TEXT" (N the line number from 1, newlines in the
//     text as \n), events as "event NAME PAYLOAD_JSON" lines.
//   vexlo-cmd --list-commands
//     Prints the name of every command, one a line, in the dispatcher's order.
//
// DIR stands for the folder beside the executable (default: the tool's own).
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>

#include "commands/command_table.hpp"
#include "commands/dispatcher.hpp"
#include "commands/headless_services.hpp"
#include "core/json_text.hpp"
#include "core/open_file_limit.hpp"
#include "shell/gio_opener.hpp"
#include "upload/server_state.hpp"

namespace vexlo {
namespace {

class LineOutput {
 public:
  void write(std::FILE* stream, const std::string& line) {
    std::lock_guard lock(mutex_);
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
  }

 private:
  std::mutex mutex_;
};

class PrintingEvents final : public EventSink {
 public:
  PrintingEvents(LineOutput& output, std::FILE* stream) : output_(output), stream_(stream) {}
  void emit(std::string_view event, const OrderedJson& payload) override {
    output_.write(stream_, "event " + std::string(event) + " " + to_json_text(payload));
  }

 private:
  LineOutput& output_;
  std::FILE* stream_;
};

std::string one_line(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Parses the arguments text; a text that is no JSON object is refused.
bool parse_args(const std::string& text, Json& args, std::string& error) {
  try {
    args = Json::parse(text);
  } catch (const Json::exception& e) {
    error = std::string("Invalid command arguments: ") + e.what();
    return false;
  }
  if (!args.is_object()) {
    error = "Invalid command arguments: expected a JSON object";
    return false;
  }
  return true;
}

int run_one(const CommandContext& context, const std::string& name, const std::string& text) {
  Json args;
  std::string error;
  if (!parse_args(text, args, error)) {
    std::cerr << error << '\n';
    return 1;
  }
  WorkerPool pool;
  const Dispatcher dispatcher(context, pool);
  const Answer answer = dispatcher.run_now(name, args);
  std::fflush(stderr);
  if (answer.ok) {
    std::cout << answer.text << '\n';
    return 0;
  }
  std::cerr << answer.text << '\n';
  return 1;
}

int run_session(const CommandContext& context, LineOutput& output) {
  WorkerPool pool;
  Dispatcher dispatcher(context, pool);
  std::string line;
  for (std::size_t number = 1; std::getline(std::cin, line); ++number) {
    const auto answer_line = [&output, number](const Answer& answer) {
      output.write(stdout, (answer.ok ? "ok " : "err ") + std::to_string(number) + " " +
                               (answer.ok ? answer.text : one_line(answer.text)));
    };
    if (line.empty()) continue;
    const auto space = line.find(' ');
    const std::string name = line.substr(0, space);
    const std::string text = space == std::string::npos ? "{}" : line.substr(space + 1);
    Json args;
    std::string error;
    if (!parse_args(text, args, error)) {
      answer_line({false, error});
      continue;
    }
    if (!dispatcher.dispatch(name, std::move(args), answer_line)) {
      answer_line({false, command_not_found_text(name)});
    }
  }
  pool.wait_idle();
  return 0;
}

int list_commands() {
  for (const auto& entry : command_table()) std::cout << entry.name << '\n';
  return 0;
}

int usage() {
  std::cerr << "usage: vexlo-cmd [--dir DIR] COMMAND [JSON_ARGS]\n"
               "       vexlo-cmd [--dir DIR] -   (one \"NAME JSON_ARGS\" call per input line)\n"
               "       vexlo-cmd --list-commands\n";
  return 2;
}

}  // namespace
}  // namespace vexlo

int main(int argc, char** argv) {
  using namespace vexlo;
  raise_open_file_limit();
  if (argc == 2 && std::string(argv[1]) == "--list-commands") return list_commands();
  int i = 1;
  std::filesystem::path dir = executable_dir().value_or(std::filesystem::current_path());
  if (i + 1 < argc && std::string(argv[i]) == "--dir") {
    dir = std::filesystem::absolute(argv[i + 1]);
    i += 2;
  }
  if (i >= argc) return usage();
  const std::string command = argv[i];
  const std::string args_text = i + 1 < argc ? argv[i + 1] : "{}";

  const bool session = command == "-";
  LineOutput output;
  PrintingEvents events(output, session ? stdout : stderr);
  NoWindows windows;
  NoDisplayDialogs dialogs;
  GioOpener opener;
  upload::ServerState server_state;
  const CommandContext context{events, windows, dialogs, opener, server_state, AppDir{dir}};
  return session ? run_session(context, output) : run_one(context, command, args_text);
}
