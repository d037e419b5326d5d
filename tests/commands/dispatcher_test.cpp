/*
 * Checks the command table and the Dispatcher that routes named commands. Sync commands answer on
 * the caller's thread before dispatch returns, and async ones run on a WorkerPool and answer once
 * through the callback. An unknown name makes dispatch return false with no answer, and an
 * exception of any type thrown inside a command becomes one failed Answer.
 */
#include "commands/dispatcher.hpp"

#include <gtest/gtest.h>

#include <future>
#include <set>
#include <thread>

#include "commands/command_table.hpp"
#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo {
namespace {

TEST(CommandTable, HoldsTheFiftyCommandsWithTheirKinds) {
  const std::set<std::string_view> sync{
      "close_window",        "minimize_window",  "toggle_maximize",   "is_window_maximized",
      "get_platform_info",   "check_dir_exists", "cancel_processing", "reset_cancel_flag",
      "reset_batch_counter", "get_system_fonts"};
  std::set<std::string_view> names;
  for (const auto& entry : command_table()) {
    names.insert(entry.name);
    EXPECT_EQ(entry.kind == CommandKind::kSync, sync.contains(entry.name)) << entry.name;
    // find_command returns a pointer into the table, so each entry must be found as itself.
    EXPECT_EQ(find_command(entry.name), &entry);
  }
  // Also proves the names are unique, since a set holds each name once.
  EXPECT_EQ(names.size(), 50u);
}

TEST(CommandTable, OnlyExactNamesMatch) {
  // A change of case, a trailing space, a shorter name and the empty name all miss.
  for (const char* name : {"Check_dir_exists", "check_dir_exists ", "check_dir_exist", "",
                           "no_such_command", "plugin:event|listen"}) {
    EXPECT_EQ(find_command(name), nullptr) << name;
  }
}

class DispatcherTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::CommandRunner runner{dir.path()};
  WorkerPool pool;
  Dispatcher dispatcher{runner.context(), pool};
};

TEST_F(DispatcherTest, SyncCommandsAnswerInlineAndUnknownNamesAreNotHandled) {
  std::optional<Answer> answer;
  ASSERT_TRUE(dispatcher.dispatch("get_platform_info", Json::object(),
                                  [&](Answer a) { answer = std::move(a); }));
  ASSERT_TRUE(answer.has_value());  // answered before dispatch returned
  EXPECT_EQ(answer->text, "\"windows\"");

  bool called = false;
  EXPECT_FALSE(
      dispatcher.dispatch("Get_platform_info", Json::object(), [&](Answer) { called = true; }));
  // An unknown name is left to the caller, so the callback never runs.
  EXPECT_FALSE(called);
  EXPECT_EQ(command_not_found_text("no_such_command"), "Command no_such_command not found");
}

TEST_F(DispatcherTest, AsyncCommandsRunSideBySideAndAnswerOnce) {
  // Two opener calls, each answered exactly once from the pool.
  std::promise<Answer> first, second;
  // Futures let the test wait for answers produced on pool threads.
  auto f1 = first.get_future(), f2 = second.get_future();
  ASSERT_TRUE(dispatcher.dispatch("open_url_in_browser", Json{{"url", "https://a"}},
                                  [&](Answer a) { first.set_value(std::move(a)); }));
  ASSERT_TRUE(dispatcher.dispatch("open_url_in_browser", Json::object(),
                                  [&](Answer a) { second.set_value(std::move(a)); }));
  // The text "null" marks success; the second call lacks url and fails with the argument error.
  EXPECT_EQ(f1.get().text, "null");
  const Answer missing = f2.get();
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.text,
            "invalid args `url` for command `open_url_in_browser`: command open_url_in_browser "
            "missing required key url");
}

// An opener that throws something no command expects.
class ThrowingOpener final : public Opener {
 public:
  // Throws a value not derived from std::exception, which carries no message.
  void open_path(const std::string&) override { throw 42; }
  void open_url(const std::string&) override { throw std::logic_error("boom"); }
};

TEST(Dispatcher, AnythingACommandThrowsBecomesOneErrorAnswer) {
  test::TempDir dir;
  ThrowingOpener opener;
  test::CommandRunner runner(dir.path(), nullptr, nullptr, &opener);
  WorkerPool pool;
  Dispatcher dispatcher(runner.context(), pool);
  // Callbacks run on pool threads, so the count is atomic, and each callback writes only its own
  // element of seen.
  std::atomic<int> answers{0};
  std::vector<Answer> seen(2);
  dispatcher.dispatch("open_output_folder", Json{{"path", "/"}}, [&](Answer a) {
    seen[0] = a;
    ++answers;
  });
  dispatcher.dispatch("open_url_in_browser", Json{{"url", "x"}}, [&](Answer a) {
    seen[1] = a;
    ++answers;
  });
  // Waits for both pool tasks before the results are read.
  pool.wait_idle();
  EXPECT_EQ(answers.load(), 2);
  EXPECT_FALSE(seen[0].ok);
  // A thrown value with no message gets a generic text that names the command.
  EXPECT_EQ(seen[0].text, "Command open_output_folder failed");
  EXPECT_FALSE(seen[1].ok);
  // A std::exception answers with its what() text.
  EXPECT_EQ(seen[1].text, "boom");
}

}  // namespace
}  // namespace vexlo
