// vexlo-desktop-probe: the program's real start-up, plus a door for the
// desktop tests. Each line on stdin, "NAME JSON_ARGS", is handled as a call
// from the main window's page; each answer is printed as one line
// "reply JSON". Built only with the tests; the program has no such door.
#include <glib-unix.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "app/run_app.hpp"
#include "shell/shell.hpp"

namespace {

struct StdinReader {
  vexlo::shell::Shell* shell = nullptr;
  std::string buffer;
  long next_id = 1;
};

void handle_line(StdinReader& reader, const std::string& line) {
  const auto space = line.find(' ');
  const std::string name = line.substr(0, space);
  const std::string args = space == std::string::npos ? "{}" : line.substr(space + 1);
  const std::string message = "{\"id\":" + std::to_string(reader.next_id++) +
                              ",\"cmd\":" + vexlo::Json(name).dump() + ",\"args\":" + args + "}";
  reader.shell->handle_message("main", message, [](const std::string& reply) {
    std::cout << "reply " << reply << std::endl;
  });
}

gboolean on_stdin(gint fd, GIOCondition, gpointer data) {
  auto& reader = *static_cast<StdinReader*>(data);
  char chunk[4096];
  const ssize_t got = ::read(fd, chunk, sizeof chunk);
  if (got <= 0) return G_SOURCE_REMOVE;
  reader.buffer.append(chunk, static_cast<std::size_t>(got));
  for (auto end = reader.buffer.find('\n'); end != std::string::npos;
       end = reader.buffer.find('\n')) {
    const std::string line = reader.buffer.substr(0, end);
    reader.buffer.erase(0, end + 1);
    if (!line.empty()) handle_line(reader, line);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main() {
  static StdinReader reader;
  vexlo::AppHooks hooks;
  hooks.after_setup = [](vexlo::shell::Shell& shell) {
    reader.shell = &shell;
    g_unix_fd_add(STDIN_FILENO, G_IO_IN, on_stdin, &reader);
  };
  return vexlo::run_app(hooks);
}
