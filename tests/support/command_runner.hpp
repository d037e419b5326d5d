#pragma once
// Runs commands in-process through the real dispatcher and argument checks,
// with services that need no display and an event sink that records.
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "commands/dispatcher.hpp"
#include "commands/headless_services.hpp"
#include "upload/server_state.hpp"

namespace vexlo::test {

class RecordingEvents final : public EventSink {
 public:
  void emit(std::string_view event, const OrderedJson& payload) override;
  std::vector<std::pair<std::string, OrderedJson>> take();

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, OrderedJson>> events_;
};

class RecordingOpener final : public Opener {
 public:
  void open_path(const std::string& path) override { opened.push_back(path); }
  void open_url(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

class CommandRunner {
 public:
  explicit CommandRunner(std::filesystem::path app_dir, WindowHost* windows = nullptr,
                         Dialogs* dialogs = nullptr, Opener* opener = nullptr);

  // Runs the command to its end on this thread.
  Answer run(const std::string& name, const std::string& args_json = "{}");
  // The value of a command that must succeed (fails the test otherwise).
  Json value(const std::string& name, const std::string& args_json = "{}");
  // The error text of a command that must fail (fails the test otherwise).
  std::string error(const std::string& name, const std::string& args_json = "{}");

  RecordingEvents events;
  upload::ServerState server_state;
  const CommandContext& context() const { return context_; }

 private:
  NoWindows no_windows_;
  NoDisplayDialogs no_dialogs_;
  RecordingOpener recording_opener_;
  CommandContext context_;
  WorkerPool pool_;
  Dispatcher dispatcher_;
};

// Runs the built vexlo-cmd with the given arguments and standard input.
struct ProcessResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};
std::filesystem::path bin_dir();
ProcessResult run_vexlo_cmd(const std::vector<std::string>& args, const std::string& input = "");

}  // namespace vexlo::test
