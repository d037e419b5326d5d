/*
 * Checks three startup pieces: the single-instance lock across real processes, the environment
 * built for ImageMagick and the parsing of launch switches. The lock test forks children that each
 * take the lock themselves. A pipe makes the parent wait until the first child holds the lock
 * before it starts the second attempt.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "app/environment.hpp"
#include "app/launch_options.hpp"
#include "app/single_instance.hpp"
#include "support/temp_dir.hpp"

namespace vexlo {
namespace {

// Each child process takes the lock itself: flock locks belong to the open
// file, so a second process is what a second instance really is.
// A holding child reports on `ready` once it has the lock.
int lock_in_child(const std::filesystem::path& file, bool hold_forever, int ready = -1) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const InstanceLock lock = acquire_single_instance_lock(file);
    // Exit codes tell the parent the outcome: 1 for held elsewhere, 3 for any other result, 4 for
    // a failed report and 0 for acquired then let go.
    if (lock == InstanceLock::kHeldElsewhere) ::_exit(1);
    if (lock != InstanceLock::kAcquired) ::_exit(3);
    if (hold_forever) {
      if (::write(ready, "x", 1) != 1) ::_exit(4);
      // Keeps the lock until the parent kills this child.
      for (;;) ::pause();
    }
    ::_exit(0);
  }
  return pid;
}

int exit_code(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal counts as -1, which matches no expected code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SingleInstance, ASecondProcessIsRefusedUntilTheFirstDies) {
  test::TempDir dir;
  const auto file = dir / "vexlo-single-instance";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t first = lock_in_child(file, true, ready[1]);
  char byte = 0;
  // Blocks until the first child holds the lock, so the second attempt cannot run ahead of it.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(exit_code(lock_in_child(file, false)), 1);
  ::kill(first, SIGKILL);
  // Reaps the killed child; its death gives up the lock, so the next child acquires it.
  exit_code(first);
  EXPECT_EQ(exit_code(lock_in_child(file, false)), 0);
}

TEST(ImagemagickEnvironment, PrependsTheFolderAndNamesTheLibraryFolder) {
  const struct {
    const char* old_path;
    const char* new_path;
  } cases[] = {
      {nullptr, "/opt/vexlo"},
      {"", "/opt/vexlo"},
      {"/usr/bin:/bin", "/opt/vexlo:/usr/bin:/bin"},
      {"/opt/vexlo", "/opt/vexlo:/opt/vexlo"},
      {"/x\xff", "/opt/vexlo:/x\xff"},
  };
  // A null or empty PATH gives only the folder. Otherwise the folder goes in front with a colon,
  // duplicates are kept and bytes are kept as they are.
  for (const auto& c : cases) {
    const auto env = imagemagick_environment("/opt/vexlo", c.old_path);
    ASSERT_EQ(env.size(), 3u);
    EXPECT_EQ(env[0].name, "PATH");
    EXPECT_EQ(env[0].value, c.new_path);
    EXPECT_EQ(env[1].name, "MAGICK_CONFIGURE_PATH");
    EXPECT_EQ(env[1].value, "/opt/vexlo/ImageMagick-7");
    EXPECT_EQ(env[2].name, "MAGICK_HOME");
    EXPECT_EQ(env[2].value, "/opt/vexlo/ImageMagick-7");
  }
  // With the folder "/" the library folder gets a single slash.
  EXPECT_EQ(imagemagick_environment("/", nullptr)[1].value, "/ImageMagick-7");
}

TEST(LaunchOptions, OnlyTheExactSwitchAllowsAutomation) {
  const struct {
    std::vector<const char*> argv;
    bool automation;
  } cases[] = {
      {{"vexlo"}, false},
      {{"vexlo", "--automation"}, true},
      {{"vexlo", "--other", "--automation"}, true},
      {{"vexlo", "--automation=1"}, false},
      {{"vexlo", "automation"}, false},
      {{"vexlo", "--Automation"}, false},
      {{"--automation"}, false},  // the program's own name is no switch
  };
  // argv[0] is never read as a switch, and only the exact text "--automation" counts.
  for (const auto& c : cases) {
    EXPECT_EQ(read_launch_options(static_cast<int>(c.argv.size()), c.argv.data()).automation,
              c.automation)
        << c.argv.back();
  }
  // Zero arguments and no argv array give the default.
  EXPECT_FALSE(read_launch_options(0, nullptr).automation);
}

}  // namespace
}  // namespace vexlo
