/*
 * Implements the in-process command runner and the launcher for the built vexlo-cmd. CommandRunner
 * builds a CommandContext from its recording sink and server state, plus either the caller's
 * services or its own no-display and recording ones. Its dispatcher runs each command on the
 * calling thread; value and error turn the outcome into a test expectation. run_vexlo_cmd forks
 * and execs the binary with its three standard streams redirected to files in a temporary folder.
 */
#include "support/command_runner.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/temp_dir.hpp"

namespace vexlo::test {

void RecordingEvents::emit(std::string_view event, const OrderedJson& payload) {
  // The lock serializes emits from other threads with take.
  std::lock_guard lock(mutex_);
  events_.emplace_back(std::string(event), payload);
}

std::vector<std::pair<std::string, OrderedJson>> RecordingEvents::take() {
  std::lock_guard lock(mutex_);
  // Returns everything recorded so far and leaves the list empty, so the next take sees only newer
  // events.
  return std::exchange(events_, {});
}

// A null service pointer falls back to the runner's own member. Those members are declared before
// context_, so they are constructed before it binds references to them.
CommandRunner::CommandRunner(std::filesystem::path app_dir, WindowHost* windows, Dialogs* dialogs,
                             Opener* opener)
    : context_{events,
               windows != nullptr ? *windows : no_windows_,
               dialogs != nullptr ? *dialogs : no_dialogs_,
               opener != nullptr ? *opener : recording_opener_,
               server_state,
               AppDir{std::move(app_dir)}},
      dispatcher_(context_, pool_) {}

Answer CommandRunner::run(const std::string& name, const std::string& args_json) {
  return dispatcher_.run_now(name, Json::parse(args_json));
}

Json CommandRunner::value(const std::string& name, const std::string& args_json) {
  const Answer answer = run(name, args_json);
  EXPECT_TRUE(answer.ok) << name << " failed: " << answer.text;
  // After a failure is recorded, a null Json is returned so the test can go on.
  return answer.ok ? Json::parse(answer.text) : Json();
}

std::string CommandRunner::error(const std::string& name, const std::string& args_json) {
  const Answer answer = run(name, args_json);
  EXPECT_FALSE(answer.ok) << name << " succeeded: " << answer.text;
  return answer.text;
}

std::filesystem::path bin_dir() {
  const char* dir = std::getenv("VEXLO_BIN_DIR");
  // The binary's folder comes from VEXLO_BIN_DIR, or the current directory when it is unset.
  return dir != nullptr ? dir : ".";
}

ProcessResult run_vexlo_cmd(const std::vector<std::string>& args, const std::string& input) {
  TempDir io;
  // All three streams go through files, so the parent reads nothing while the child runs and no
  // pipe can fill and stall it.
  write_file(io / "in", input);
  std::vector<std::string> argv_text{(bin_dir() / "vexlo-cmd").string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The char pointers point into argv_text's strings, which stay alive through execv.
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open((io / "in").c_str(), O_RDONLY);
    const int out = ::open((io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open((io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ProcessResult result;
  // A child ended by a signal reports -1; an exec that fails exits with 127.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = read_file(io / "out");
  result.err = read_file(io / "err");
  return result;
}

}  // namespace vexlo::test
