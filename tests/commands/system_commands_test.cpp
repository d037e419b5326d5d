/*
 * Runs system commands through a CommandRunner built on a temporary folder and checks their
 * answers, error texts and effects. Window commands are checked once without a window host and
 * once with a fake that remembers its maximized and closed state. An opener failure is checked
 * through the separate command-line program, so that its exit code and error output can be read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/run_flags.hpp"
#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo {
namespace {

TEST(CheckDirExists, IsTrueOnlyForFolders) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  test::write_file(dir / "file", "x");
  std::filesystem::create_directory_symlink(dir / "folder", dir / "link");
  // Makes a link to a path that does not exist.
  std::filesystem::create_symlink(dir / "gone", dir / "broken");
  test::CommandRunner runner(dir.path());
  const struct {
    std::string path;
    bool expected;
  } cases[] = {
      {(dir / "folder").string(), true},   {(dir / "link").string(), true},
      {(dir / "file").string(), false},    {(dir / "missing").string(), false},
      {(dir / "broken").string(), false},  {"", false},
      {std::string("/tmp\0/x", 7), false},
  };
  // A link to a folder counts and a broken link does not. The empty path and a path holding a NUL
  // byte both give false rather than an error.
  for (const auto& c : cases) {
    EXPECT_EQ(runner.value("check_dir_exists", Json{{"path", c.path}}.dump()), c.expected)
        << c.path;
  }
  EXPECT_EQ(runner.error("check_dir_exists", "{}"),
            "invalid args `path` for command `check_dir_exists`: command check_dir_exists "
            "missing required key path");
  // A key that is present but null fails on its type, not as a missing key.
  EXPECT_EQ(runner.error("check_dir_exists", R"({"path":null})"),
            "invalid args `path` for command `check_dir_exists`: invalid type: null, expected a "
            "string");
}

TEST(RunFlags, CommandsSetAndResetTheSharedValues) {
  test::TempDir dir;
  test::CommandRunner runner(dir.path());
  runner.value("cancel_processing");
  EXPECT_TRUE(is_cancel_requested());
  runner.value("reset_cancel_flag");
  EXPECT_FALSE(is_cancel_requested());
  // batch_counter is a shared value that the command resets; it is set directly here so the test
  // can see it return to 0.
  batch_counter = 7;
  EXPECT_EQ(runner.value("reset_batch_counter"), nullptr);
  EXPECT_EQ(batch_counter.load(), 0u);
}

TEST(WindowCommands, WithoutAMainWindowAnswerMainWindowNotFound) {
  test::TempDir dir;
  test::CommandRunner runner(dir.path());
  // Without a window host every window command fails with the same text.
  for (const char* name :
       {"close_window", "minimize_window", "toggle_maximize", "is_window_maximized"}) {
    EXPECT_EQ(runner.error(name), "Main window not found") << name;
  }
}

// A window host with one main window that remembers its state.
class FakeWindows final : public WindowHost {
 public:
  bool exists(std::string_view label) override { return label == "main"; }
  void close(std::string_view) override { closed = true; }
  // Throws so the test can see the window host's message passed on unchanged.
  void minimize(std::string_view) override { throw ServiceError("cannot minimize"); }
  bool is_maximized(std::string_view) override { return maximized; }
  void maximize(std::string_view) override { maximized = true; }
  void unmaximize(std::string_view) override { maximized = false; }
  void draw_unseen(std::string_view) override {}
  void show(std::string_view) override {}
  void hide(std::string_view) override {}
  void focus(std::string_view) override {}
  void eval(std::string_view, std::string_view) override {}
  bool maximized = false;
  bool closed = false;
};

TEST(WindowCommands, ActOnTheMainWindowAndPassShellErrorsOn) {
  test::TempDir dir;
  FakeWindows windows;
  test::CommandRunner runner(dir.path(), &windows);
  // Two toggles: false becomes true, then false again.
  runner.value("toggle_maximize");
  EXPECT_EQ(runner.value("is_window_maximized"), true);
  runner.value("toggle_maximize");
  EXPECT_EQ(runner.value("is_window_maximized"), false);
  EXPECT_EQ(runner.error("minimize_window"), "cannot minimize");
  EXPECT_EQ(runner.value("close_window"), nullptr);
  EXPECT_TRUE(windows.closed);
}

TEST(OpenerCommands, ReportTheOpenersReasonAfterTheirPrefix) {
  test::TempDir dir;
  test::CommandRunner runner(dir.path(), nullptr, nullptr, nullptr);
  // The path starts with a dash and holds a semicolon and quotes; its answer is not checked here.
  runner.value("open_output_folder", Json{{"path", "-x; \"q\""}}.dump());

  // Runs in a separate process so its exit code and error output can be checked.
  test::ProcessResult missing = test::run_vexlo_cmd(
      {"open_output_folder", Json{{"path", (dir / "missing").string()}}.dump()});
  EXPECT_EQ(missing.exit_code, 1);
  // The prefix is followed by the system's reason text and a newline.
  EXPECT_EQ(missing.err, "Failed to open folder: No such file or directory\n");
}

}  // namespace
}  // namespace vexlo
