/*
 * Tests LibraryTempDir, which hands each process its own folder under a root, with a matching
 * ".lock" file beside it. Opening a folder also clears what earlier processes left behind: folders
 * of ended processes and stray folders go, while a running process keeps its folder and files. An
 * open folder is removed when its object goes out of scope, and opening fails when the root cannot
 * be written. The last test checks that the library's unique temporary files land in a per-process
 * folder under the app's ImageMagick temp dir.
 */
#include "image/magick/library_temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wand/MagickWand.h>

#include <set>
#include <string>

#include "fixtures.hpp"
#include "support/temp_dir.hpp"

namespace vexlo {
namespace {

namespace fs = std::filesystem;
using test::names_in;

// A process that makes its folder, leaves a file in it and dies without
// clearing anything, as one killed mid-decode does.
fs::path folder_of_a_killed_process(const fs::path& root) {
  // The pipe carries the folder name back from the child. _exit runs no destructors, so the folder
  // and its file stay behind, as they would after a kill.
  int pipe_ends[2];
  EXPECT_EQ(::pipe(pipe_ends), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    const auto dir = image::LibraryTempDir::open(root);
    if (!dir) ::_exit(1);
    test::write_file(dir->path() / "magick-leftover", std::string(4096, 'p'));
    const std::string name = dir->path().filename().string();
    if (::write(pipe_ends[1], name.data(), name.size()) < 0) ::_exit(1);
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  char name[256] = {};
  // At most 255 bytes are read, so `name` stays terminated. If nothing is read, the result is the
  // root itself.
  const ssize_t n = ::read(pipe_ends[0], name, sizeof name - 1);
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return root / std::string(name, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// Opening `running` clears the dead child's folder and the stray one. A second open must leave the
// running folder and its file untouched.
TEST(LibraryTempDir, ClearsWhatEndedProcessesLeftAndNothingOfRunningOnes) {
  test::TempDir root;
  const fs::path killed = folder_of_a_killed_process(root.path());
  ASSERT_TRUE(fs::exists(killed / "magick-leftover"));
  const auto running = image::LibraryTempDir::open(root.path());
  ASSERT_TRUE(running);
  test::write_file(running->path() / "magick-in-use", "busy");
  fs::create_directory(root / "stray");  // a folder whose clearing was cut short

  EXPECT_FALSE(fs::exists(killed)) << "opened after the killed process: its folder went";
  const auto next = image::LibraryTempDir::open(root.path());
  ASSERT_TRUE(next);
  EXPECT_NE(next->path(), running->path());
  EXPECT_EQ(test::read_file(running->path() / "magick-in-use"), "busy");
  const std::string mine = running->path().filename().string();
  const std::string theirs = next->path().filename().string();
  EXPECT_EQ(names_in(root.path()),
            (std::set<std::string>{mine, mine + ".lock", theirs, theirs + ".lock"}));
}

TEST(LibraryTempDir, GoesWithItsProcess) {
  test::TempDir root;
  fs::path folder;
  {
    const auto dir = image::LibraryTempDir::open(root.path());
    ASSERT_TRUE(dir);
    folder = dir->path();
    EXPECT_TRUE(fs::is_directory(folder));
  }
  // Leaving the scope removes both the folder and its lock file.
  EXPECT_TRUE(fs::is_empty(root.path()));
  fs::permissions(root.path(), fs::perms::owner_read | fs::perms::owner_exec);
  // Permissions may not stop writing (for example, when run as root), so refusal is checked only
  // when access reports the folder really cannot be written.
  if (::access(root.path().c_str(), W_OK) != 0) {
    EXPECT_FALSE(image::LibraryTempDir::open(root.path())) << "a folder that cannot be written";
  }
  fs::permissions(root.path(), fs::perms::owner_all);
}

TEST(LibraryTempDir, TheLibraryWritesItsTemporaryFilesThere) {
  const AppDir& app_dir = test::magick_app_dir();
  char path[MagickPathExtent] = {};
  const int fd = AcquireUniqueFileResource(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const fs::path file(path);
  RelinquishUniqueFileResource(path);
  // The file's grandparent must be the temp dir: it lies in a per-process folder one level below.
  EXPECT_EQ(file.parent_path().parent_path(), app_dir.imagemagick_temp_dir()) << path;
}

}  // namespace
}  // namespace vexlo
