/*
 * Runs the vexlo command-line program as a process and checks its exit code, standard output and
 * error output. It covers one command given as arguments, a session of lines on standard input and
 * the command list.
 */
#include <gtest/gtest.h>

#include "commands/command_table.hpp"
#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo {
namespace {

TEST(VexloCmd, RunsOneCommand) {
  const struct {
    std::vector<std::string> args;
    int exit_code;
    std::string out;
    std::string err;
  } cases[] = {
      {{"check_dir_exists", R"({"path":"/tmp"})"}, 0, "true\n", ""},
      {{"check_dir_exists", "{}"},
       1,
       "",
       "invalid args `path` for command `check_dir_exists`: command check_dir_exists missing "
       "required key path\n"},
      {{"no_such_command"}, 1, "", "Command no_such_command not found\n"},
      {{"get_platform_info"}, 0, "\"windows\"\n", ""},
  };
  // A success prints the JSON answer and a newline with exit code 0; a failure prints its message
  // to error output with exit code 1.
  for (const auto& c : cases) {
    const auto result = test::run_vexlo_cmd(c.args);
    EXPECT_EQ(result.exit_code, c.exit_code) << c.args[0];
    EXPECT_EQ(result.out, c.out) << c.args[0];
    EXPECT_EQ(result.err, c.err) << c.args[0];
  }
}

TEST(VexloCmd, RefusesArgumentsThatAreNotAJsonObject) {
  // Malformed JSON, a JSON array and a string with an invalid UTF-8 byte are all refused with the
  // same prefix.
  for (const char* text : {"{", "[1]", "{\"path\":\"\xff\"}"}) {
    const auto result = test::run_vexlo_cmd({"check_dir_exists", text});
    EXPECT_EQ(result.exit_code, 1) << text;
    EXPECT_TRUE(result.err.starts_with("Invalid command arguments")) << result.err;
  }
}

TEST(VexloCmd, SessionAnswersEveryLineByNumber) {
  // With "-" each input line holds a name and optional JSON. Answers are numbered from 1 and
  // marked ok or err, and failed lines leave the exit code at 0.
  const auto result = test::run_vexlo_cmd(
      {"-"}, "get_platform_info\nnope {}\ncheck_dir_exists {\"path\":1}\nbad {\n");
  EXPECT_EQ(result.exit_code, 0);
  // find only checks that each answer is present, not their order.
  EXPECT_NE(result.out.find("ok 1 \"windows\"\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("err 2 Command nope not found\n"), std::string::npos);
  EXPECT_NE(result.out.find("err 3 invalid args `path` for command `check_dir_exists`: invalid "
                            "type: integer `1`, expected a string\n"),
            std::string::npos);
  EXPECT_NE(result.out.find("err 4 Invalid command arguments"), std::string::npos);
}

TEST(VexloCmd, ListsTheDispatchersCommandsOneALine) {
  std::string expected;
  // Names come in table order, one per line.
  for (const auto& entry : command_table()) expected += std::string(entry.name) + '\n';
  const auto result = test::run_vexlo_cmd({"--list-commands"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, expected);
  EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace vexlo
