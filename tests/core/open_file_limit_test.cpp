/*
 * Checks that raise_open_file_limit lifts the process's soft RLIMIT_NOFILE up to its hard limit
 * and leaves the hard limit unchanged.
 */
#include "core/open_file_limit.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vexlo {
namespace {

// Runs in a child process, so this one's limit stays as it was.
TEST(OpenFileLimit, RaisesTheSoftLimitToTheHardOne) {
  rlimit start{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &start), 0);
  ASSERT_GT(start.rlim_max, 64u) << "the hard limit leaves no room to test";
  // The child reports through its exit code: 0 when both limits equal the starting hard limit, 1
  // on a mismatch, and 2 when lowering the soft limit failed. _exit skips the test framework's
  // exit handlers in the child.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit low{64, start.rlim_max};
    if (::setrlimit(RLIMIT_NOFILE, &low) != 0) ::_exit(2);
    raise_open_file_limit();
    rlimit now{};
    ::getrlimit(RLIMIT_NOFILE, &now);
    ::_exit(now.rlim_cur == start.rlim_max && now.rlim_max == start.rlim_max ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace vexlo
