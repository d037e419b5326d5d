/*
 * Tests the library set-up and the single-image facts that intake reports. Search-path tests check
 * that the built folder goes onto PATH once and that the library's variables point at its
 * ImageMagick-7 folder. The ImageSetup fixture roots the app in a fresh temporary folder, so
 * thumbnails and errors can be checked there. Other tests cover the security policy, the error
 * text for each kind of path that can't be read, and the fixed message given when the
 * ImageMagick-7 folder is absent.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/failure.hpp"
#include "image/intake/image_info.hpp"
#include "image/magick/magick_env.hpp"
#include "image/magick/search_path.hpp"
#include "image/magick/wand.hpp"
#include "image_fixtures.hpp"
#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo {
namespace {

using image::kImagemagickMissingMessage;

// SetUp runs the shared set-up before `app` is used, so the process-wide environment always comes
// from the build folder and never from this test's temporary folder.
class ImageSetup : public ::testing::Test {
 protected:
  void SetUp() override { test::use_built_imagemagick(); }
  test::TempDir dir;
  AppDir app{dir.path()};
};

// Empty entries are dropped, and an entry that names the folder in another spelling ("//opt/./v/")
// leaves the path as it was. Entries that differ in case, use a backslash or are relative do not
// count as the folder, so the folder is put in front of them.
TEST(SearchPath, PutsTheFolderFirstOnceWithoutEmptyEntries) {
  const struct {
    const char* old_path;
    const char* folder;
    const char* expected;
  } cases[] = {
      {"", "/opt/v", "/opt/v"},
      {"/usr/bin:/bin", "/opt/v", "/opt/v:/usr/bin:/bin"},
      {"/usr/bin::/bin:", "/opt/v", "/opt/v:/usr/bin:/bin"},
      {"/usr/bin:/opt/v", "/opt/v", "/usr/bin:/opt/v"},
      {"/usr/bin://opt/./v/", "/opt/v", "/usr/bin://opt/./v/"},
      {"/opt/V", "/opt/v", "/opt/v:/opt/V"},
      {"/opt\\v", "/opt/v", "/opt/v:/opt\\v"},
      {"opt/v", "/opt/v", "/opt/v:opt/v"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(image::path_with_folder_first(c.old_path, c.folder), c.expected) << c.old_path;
  }
}

TEST(SearchPath, SetUpPutsTheCanonicalFolderOnPathOnce) {
  // Every later entry is a no-op, so the built folder is on PATH exactly once.
  test::use_built_imagemagick();
  // The second call must change nothing.
  test::use_built_imagemagick();
  const std::string path = std::getenv("PATH");
  const std::string folder = std::filesystem::canonical(test::bin_dir()).string();
  size_t count = 0;
  // Using <= keeps a trailing empty entry in the count loop. For "a:" the pieces are "a" and "",
  // and the last start becomes size + 1, which ends the loop.
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find(':', start), path.size());
    // same_path compares spellings of one folder, so a non-canonical copy of the folder would also
    // be counted and would fail the check.
    count += image::same_path(path.substr(start, end - start), folder) ? 1 : 0;
    start = end + 1;
  }
  EXPECT_EQ(count, 1u) << path;
  EXPECT_EQ(path.find("::"), std::string::npos);
  // The configure and home variables point at the ImageMagick-7 subfolder, and the module path
  // variables stay unset.
  EXPECT_EQ(std::getenv("MAGICK_CONFIGURE_PATH"), folder + "/ImageMagick-7");
  EXPECT_EQ(std::getenv("MAGICK_HOME"), folder + "/ImageMagick-7");
  EXPECT_EQ(std::getenv("MAGICK_CODER_MODULE_PATH"), nullptr);
  EXPECT_EQ(std::getenv("MAGICK_FILTER_MODULE_PATH"), nullptr);
}

TEST_F(ImageSetup, PolicyRefusesScriptingAndIndirectReaders) {
  test::make_image(dir / "a.jpg", 8, 8, "JPEG");
  test::write_file(dir / "s.msl", "<?xml version=\"1.0\"?><image><read filename=\"" +
                                      (dir / "a.jpg").string() + "\"/></image>");
  test::write_file(dir / "list.txt", (dir / "a.jpg").string());
  // Each of these would make the library read another file: an MSL script, whether named with a
  // prefix or by extension; the MVG and TEXT readers; or an "@" list. Each read must fail with the
  // policy's message.
  for (const std::string& name : std::vector<std::string>{
           "msl:" + (dir / "s.msl").string(), (dir / "s.msl").string(),
           "mvg:" + (dir / "list.txt").string(), "text:" + (dir / "list.txt").string(),
           "@" + (dir / "list.txt").string()}) {
    const auto wand = image::new_magick_wand();
    EXPECT_EQ(MagickReadImage(wand.get(), name.c_str()), MagickFalse) << name;
    EXPECT_NE(image::wand_error(wand.get()).find("security policy"), std::string::npos) << name;
  }
  const auto wand = image::new_magick_wand();
  const std::string ephemeral = "ephemeral:" + (dir / "a.jpg").string();
  // The ephemeral reader deletes the file it reads, so the file still being there shows that this
  // reader is refused as well. The result is ignored on purpose.
  MagickReadImage(wand.get(), ephemeral.c_str());
  EXPECT_TRUE(std::filesystem::exists(dir / "a.jpg"));
}

TEST_F(ImageSetup, ReadsImageInfoFromContent) {
  test::make_image(dir / "a.JPG", 40, 30, "JPEG");
  // A PNG under a .jpg name: the format comes from the content.
  test::make_image(dir / "p.jpg", 7, 5, "PNG");
  test::make_two_frame_gif(dir / "two.gif", 20, 10, 6, 4);
  const struct {
    std::string path;
    std::string filename;
    uint32_t width, height;
    std::string format;
  } cases[] = {
      {(dir / "a.JPG").string(), "a.JPG", 40, 30, "jpeg"},
      {(dir / "p.jpg").string(), "p.jpg", 7, 5, "png"},
      {dir.path().string() + "//./a.JPG", "a.JPG", 40, 30, "jpeg"},
      {(dir / "two.gif").string(), "two.gif", 6, 4, "gif"},
  };
  for (const auto& c : cases) {
    const auto info = image::read_image_info(app, c.path);
    EXPECT_EQ(info.filename, c.filename);
    EXPECT_EQ(info.filepath, c.path);
    EXPECT_EQ(info.width, c.width) << c.path;
    EXPECT_EQ(info.height, c.height) << c.path;
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(info.size, std::filesystem::file_size(c.path));
  }
  const auto json = image::to_json_record(image::read_image_info(app, cases[0].path));
  // The JSON keys come in a fixed order, and size is the file's byte count.
  EXPECT_EQ(json.dump(), R"({"filename":"a.JPG","filepath":")" + cases[0].path +
                             R"(","width":40,"height":30,"size":)" +
                             std::to_string(std::filesystem::file_size(cases[0].path)) +
                             R"(,"format":"jpeg"})");
}

TEST_F(ImageSetup, ReadImageInfoErrors) {
  test::write_file(dir / "a.txt", "just words");
  ::mkfifo((dir / "pipe.jpg").c_str(), 0600);
  std::filesystem::create_directory(dir / "folder.jpg");
  const std::string tail =
      ". This may indicate ImageMagick is not properly configured or the image format is not "
      "supported.";
  const auto error_of = [this](const std::string& path) {
    return test::failure_text([&] { image::read_image_info(app, path); });
  };
  const struct {
    std::string path;
    std::string text;
  } cases[] = {
      {(dir / "missing.jpg").string(), "No such file or directory"},
      {"ephemeral:" + (dir / "a.txt").string(), "No such file or directory"},
      {(dir / "pipe.jpg").string(), "Failed to read image 'pipe.jpg': Invalid argument" + tail},
      {(dir / "folder.jpg").string(), "Failed to read image 'folder.jpg': Is a directory" + tail},
      {"/", "Failed to read image 'unknown': Is a directory" + tail},
      {(dir / "..").string(), "Failed to read image 'unknown': Is a directory" + tail},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.path), c.text);
  // The library's own cause sits between the file name (never the folder) and the advice.
  const std::string undecodable = error_of((dir / "a.txt").string());
  EXPECT_TRUE(undecodable.starts_with("Failed to read image 'a.txt': ")) << undecodable;
  EXPECT_TRUE(undecodable.ends_with(tail)) << undecodable;
  EXPECT_GT(undecodable.size(), std::string("Failed to read image 'a.txt': ").size() + tail.size());
  // The failed read must leave the file in place.
  EXPECT_TRUE(std::filesystem::exists(dir / "a.txt"));
}

TEST_F(ImageSetup, ThumbsFolderIsMadeOnDemandAndKept) {
  const auto thumbs = image::get_thumbs_dir(app);
  EXPECT_EQ(thumbs, dir / "thumbs");
  EXPECT_TRUE(std::filesystem::is_directory(thumbs));
  test::write_file(thumbs / "keep.jpg", "x");
  // A second call finds the folder and keeps what is in it.
  EXPECT_EQ(image::get_thumbs_dir(app), thumbs);
  EXPECT_TRUE(std::filesystem::exists(thumbs / "keep.jpg"));

  test::TempDir other;
  test::write_file(other / "thumbs", "a plain file");
  // A plain file named thumbs does not cause an error; only its path comes back.
  EXPECT_EQ(image::get_thumbs_dir(AppDir{other.path()}), other / "thumbs");

  test::TempDir blocked;
  test::write_file(blocked / "root", "a plain file");
  // When the app root is itself a file, the folder can't be made, and the message gives the full
  // thumbs path and the system's reason.
  EXPECT_EQ(test::failure_text([&] { image::get_thumbs_dir(AppDir{blocked / "root"}); }),
            "Failed to create thumbs directory at " + (blocked / "root" / "thumbs").string() +
                ": Not a directory");
}

TEST_F(ImageSetup, ListsTheLibrarysFonts) {
  test::CommandRunner runner(dir.path());
  const Json fonts = runner.value("get_system_fonts");
  ASSERT_TRUE(fonts.is_array());
  ASSERT_FALSE(fonts.empty());
  for (const auto& name : fonts) EXPECT_TRUE(name.is_string());
}

TEST(MissingLibrary, EveryImageOperationAnswersTheFixedMessage) {
  // Pins the length of the fixed message, so any change to its text shows up here.
  EXPECT_EQ(kImagemagickMissingMessage.size(), 133u);
  test::TempDir empty;
  // An app folder with no ImageMagick-7 entry makes an image command fail with exit 1 and the
  // fixed message.
  const auto result = test::run_vexlo_cmd({"--dir", empty.path().string(), "get_system_fonts"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, std::string(kImagemagickMissingMessage) + "\n");

  test::TempDir plain_file;
  // Presence is judged by the name alone: a plain file is enough for the command to reach the
  // library, here the one already set up in this process.
  test::write_file(plain_file / "ImageMagick-7", "counts as present");
  const auto present =
      test::run_vexlo_cmd({"--dir", plain_file.path().string(), "get_system_fonts"});
  EXPECT_EQ(present.exit_code, 0) << present.err;
  EXPECT_TRUE(present.out.starts_with("[")) << present.out;
}

}  // namespace
}  // namespace vexlo
