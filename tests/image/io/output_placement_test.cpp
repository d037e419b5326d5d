// Output files appear whole or not at all, even when the run is killed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>

#include "core/json.hpp"
#include "core/json_text.hpp"
#include "fixtures.hpp"
#include "image/io/output_file.hpp"
#include "image/run/pipeline.hpp"
#include "output_folder_test.hpp"
#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::image {
namespace {

namespace fs = std::filesystem;
using test::names_in;

// The files in `folder` that process `pid` has open, as the system names
// them ("name", or "#inode (deleted)" for a file without a name).
std::vector<std::string> open_files_in(pid_t pid, const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // The system names files by their canonical path.
  const std::string prefix = fs::canonical(folder).string() + "/";
  // Each entry of /proc/<pid>/fd is a symlink to what that descriptor has open. With an
  // error_code, a failed listing (for example, once the process has exited) yields an empty result
  // instead of throwing.
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const std::string target = fs::read_symlink(fd.path(), error).string();
    // A descriptor closed between listing and reading sets the error, and that entry is skipped.
    // Pipes, sockets and files outside the folder do not start with the prefix, so they are
    // dropped too.
    if (!error && target.starts_with(prefix)) names.push_back(target.substr(prefix.size()));
  }
  return names;
}

class OutputPlacement : public test::OutputFolderTest {
 protected:
};

// Four large JPEGs are converted to BMP by a separate vexlo-cmd process, which is killed
// mid-write. Every file left in the output folder must then be a whole output at the full 5000 ×
// 4000 size.
TEST_F(OutputPlacement, ARunKilledWhileWritingLeavesOnlyCompleteOutputs) {
  std::vector<std::string> inputs;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
    test::write_solid(dir_ / name, 5000, 4000, "orange", "JPEG");
    inputs.push_back((dir_ / name).string());
  }
  settings_.output_format = "bmp";  // 60 MB each, so writing takes a while
  const fs::path app = dir_ / "app";
  fs::create_directory(app);
  // The child gets an app folder of its own with the fixture's ImageMagick-7 folder linked into
  // it, so it can find the same library files.
  fs::create_directory_symlink(test::magick_app_dir().root / "ImageMagick-7",
                               app / "ImageMagick-7");
  // The settings make a round trip through the program's own JSON record and text, so the child
  // reads them exactly as the program would write them.
  const std::string args = Json{{"inputPaths", inputs},
                                {"settings", Json::parse(to_json_text(to_json_record(settings_)))}}
                               .dump();

  const std::string tool = (test::bin_dir() / "vexlo-cmd").string();
  const pid_t pid = ::fork();
  // In the child, the standard streams go to /dev/null. _exit(127) is reached only if execl fails.
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(tool.c_str(), tool.c_str(), "--dir", app.c_str(), "process_images_batch", args.c_str(),
            nullptr);
    ::_exit(127);
  }
  // Killed once one output is in place and another is being written: a file
  // open in the folder under no output's name.
  bool killed = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Polling stops on the kill, at the 60 s deadline, or once waitpid reports the child ended (or
  // fails).
  while (!killed && std::chrono::steady_clock::now() < deadline &&
         ::waitpid(pid, nullptr, WNOHANG) == 0) {
    std::set<std::string> placed;
    for (const auto& name : names_in(out_)) {
      // Names starting with "." are hidden temporary files and do not count as placed outputs.
      if (!name.starts_with(".")) placed.insert(name);
    }
    for (const auto& open : open_files_in(pid, out_)) {
      // Waiting until at least one output is placed leaves at least one complete file to check
      // after the kill.
      if (!placed.empty() && !placed.contains(open)) {
        ::kill(pid, SIGKILL);
        killed = true;
        break;
      }
    }
    ::usleep(200);
  }
  // If the moment was never seen, the child is still killed and reaped so it does not outlive the
  // test.
  if (!killed) ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ASSERT_TRUE(killed) << "the run was never seen writing an output";

  const std::set<std::string> left = names_in(out_);
  EXPECT_FALSE(left.empty());
  for (const auto& name : left) {
    EXPECT_TRUE(std::set<std::string>({"a.bmp", "b.bmp", "c.bmp", "d.bmp"}).contains(name)) << name;
    const test::ImageFacts facts = test::read_facts(out_ / name);
    EXPECT_EQ(facts.width, 5000u) << name;
    EXPECT_EQ(facts.height, 4000u) << name;
  }
}

// First placement takes the name. A second one without overwrite gets the "_1" suffix, and one
// with overwrite replaces x.jpg. Afterwards only the two named files remain, with no hidden file
// left behind.
TEST_F(OutputPlacement, WithoutUnnamedFilesAHiddenFileIsMovedIntoPlace) {
  const std::string target = (out_ / "x.jpg").string();
  const auto place = [&](const std::string& bytes, bool overwrite) {
    return place_output_file(target, bytes, overwrite, TempFileKind::hidden);
  };
  EXPECT_EQ(place("first", false), target);
  EXPECT_EQ(place("second", false), (out_ / "x_1.jpg").string());
  EXPECT_EQ(place("third", true), target);
  EXPECT_EQ(test::read_file(target), "third");
  EXPECT_EQ(test::read_file(out_ / "x_1.jpg"), "second");
  EXPECT_EQ(names_in(out_), (std::set<std::string>{"x.jpg", "x_1.jpg"}));
}

TEST_F(OutputPlacement, ARunFirstRemovesHiddenFilesThatAKilledRunLeft) {
  // The child exits at once and is reaped, so `gone` is the pid of a process that has ended.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = ".vexlo-" + std::to_string(gone) + "-123.tmp";
  const std::string live = ".vexlo-" + std::to_string(::getpid()) + "-456.tmp";
  for (const auto& name : {dead, live, std::string(".vexlo-789.tmp"),
                           std::string(".vexlo-notes.tmp"), std::string("photo.tmp")}) {
    test::write_file(out_ / name, "x");
  }
  const std::string folder = ".vexlo-" + std::to_string(gone) + "-9.tmp";
  fs::create_directory(out_ / folder);  // not a file: left alone

  test::CommandRunner runner(test::magick_app_dir().root);
  const Json settings = Json::parse(to_json_text(to_json_record(settings_)));
  // A batch with no inputs is enough: the clearing is expected at the start of the run. It removes
  // the ended process's file and ".vexlo-789.tmp" but keeps this process's file, the other names
  // and the folder.
  runner.value("process_images_batch",
               Json{{"inputPaths", Json::array()}, {"settings", settings}}.dump());
  EXPECT_EQ(names_in(out_), (std::set<std::string>{live, ".vexlo-notes.tmp", "photo.tmp", folder}));
}

}  // namespace
}  // namespace vexlo::image
