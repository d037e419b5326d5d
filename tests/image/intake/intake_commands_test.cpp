/*
 * Tests intake's commands through the command runner. The fast folder scan lists files by
 * extension without decoding them. The full listing keeps only files the library can decode. The
 * single-file commands check the path before reading. The pickers are driven through FakeDialogs,
 * so each test scripts the answer and then checks what the command asked for: the start folder, or
 * the list of file filters.
 */
#include <fnmatch.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fake_dialogs.hpp"
#include "image/magick/magick_env.hpp"
#include "image_fixtures.hpp"
#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo {
namespace {

// Builds a one-key object such as {"folderPath": "..."}; callers dump it to text for the runner.
Json args(const std::string& key, const std::string& value) {
  return Json{{key, value}};
}

class Intake : public ::testing::Test {
 protected:
  void SetUp() override { test::use_built_imagemagick(); }
  test::TempDir dir;
  test::CommandRunner runner{dir.path()};

  // Picks the "filename" of each record in order, so a test can compare both which files came back
  // and their order.
  std::vector<std::string> names_of(const Json& records) {
    std::vector<std::string> names;
    for (const auto& record : records) names.push_back(record["filename"]);
    return names;
  }
};

TEST_F(Intake, ScanListsImageNamesOneLevelInByteOrder) {
  const auto folder = dir / "pics";
  // A folder whose name ends in .png, with an image inside, checks that the scan stays one level
  // deep and lists only regular files.
  std::filesystem::create_directories(folder / "sub.png");
  for (const char* name :
       {"A.JPG", "b.png", "notes.txt", ".png", "photo.JPEG", ".hidden.png", "img10.png", "img2.png",
        "a.png", "a1.png", "noext", "a.avif", "a.", "..png.", "\xff.png", "kelvin.j2\u212a"}) {
    // The content is never decoded, so these bytes only have to exist.
    test::write_file(folder / name, "not decoded");
  }
  test::write_file(folder / "sub.png" / "deep.png", "x");
  std::filesystem::create_symlink(folder / "b.png", folder / "link.png");
  std::filesystem::create_symlink(folder / "gone.png", folder / "broken.png");
  std::filesystem::create_directory_symlink(folder / "sub.png", folder / "dirlink.png");
  ::mkfifo((folder / "pipe.png").c_str(), 0600);

  const Json listed = runner.value("scan_folder_fast", args("folderPath", folder.string()).dump());
  // The list is sorted by bytes: upper case before lower case, and "img10" before "img2". Names
  // with no stem before the extension (".png", "a.", "..png.") are left out, as are "\xff.png",
  // avif, the sub-folder, the broken link, the folder link and the pipe. A link to a file is
  // listed. The Kelvin sign at the end of "kelvin.j2K" folds to k, so the name matches j2k.
  EXPECT_EQ(names_of(listed), (std::vector<std::string>{
                                  ".hidden.png", "A.JPG", "a.png", "a1.png", "b.png", "img10.png",
                                  "img2.png", "kelvin.j2\u212a", "link.png", "photo.JPEG"}));
  // The fast scan reports zero width, height and size, and takes the format from the extension in
  // lower case ("jpg", not "jpeg").
  EXPECT_EQ(listed[1], Json::parse(R"({"filename":"A.JPG","filepath":")" + folder.string() +
                                   R"(/A.JPG","width":0,"height":0,"size":0,"format":"jpg"})"));
  EXPECT_EQ(listed[7]["format"], "j2k");
  EXPECT_EQ(listed[9]["format"], "jpeg");

  // The folder text is kept as passed; a trailing separator is not doubled.
  const Json trailing =
      runner.value("scan_folder_fast", args("folderPath", folder.string() + "/").dump());
  EXPECT_EQ(trailing[0]["filepath"], folder.string() + "/.hidden.png");
  const Json dotted =
      runner.value("scan_folder_fast", args("folderPath", folder.string() + "/.").dump());
  // A trailing "/." is kept as passed, and the name is joined after it.
  EXPECT_EQ(dotted[0]["filepath"], folder.string() + "/./.hidden.png");
}

TEST_F(Intake, ScanRefusesWhatIsNoFolder) {
  test::write_file(dir / "file.png", "x");
  std::filesystem::create_directory(dir / "empty");
  // The embedded NUL would cut the path to "/tmp", which exists; the 7-character string must be
  // refused whole.
  for (const std::string& path : {(dir / "file.png").string(), (dir / "missing").string(),
                                  std::string(), std::string("/tmp\0/x", 7)}) {
    EXPECT_EQ(runner.error("scan_folder_fast", args("folderPath", path).dump()),
              "Folder does not exist or is not a directory")
        << path;
    EXPECT_EQ(runner.error("get_image_files_in_folder", args("folderPath", path).dump()),
              "Folder does not exist or is not a directory")
        << path;
  }
  // An empty folder is not an error; the scan gives an empty array.
  EXPECT_EQ(runner.value("scan_folder_fast", args("folderPath", (dir / "empty").string()).dump()),
            Json::array());
}

TEST_F(Intake, FolderReadingLeavesOutWhatTheLibraryCannotRead) {
  test::make_image(dir / "b.png", 30, 20, "PNG");
  test::make_image(dir / "A.jpg", 12, 9, "JPEG");
  test::write_file(dir / "bad.jpg", "words, not pixels");
  test::write_file(dir / "script.msl", "<?xml version=\"1.0\"?><image/>");
  ::mkfifo((dir / "pipe.png").c_str(), 0600);
  const Json files =
      runner.value("get_image_files_in_folder", args("folderPath", dir.path().string()).dump());
  // The text file, the MSL script (refused by policy) and the pipe are dropped. The rest are
  // sorted by bytes, so "A.jpg" comes before "b.png".
  ASSERT_EQ(names_of(files), (std::vector<std::string>{"A.jpg", "b.png"}));
  EXPECT_EQ(files[0], Json::parse(R"({"filename":"A.jpg","filepath":")" + (dir / "A.jpg").string() +
                                  R"(","width":12,"height":9,"size":)" +
                                  std::to_string(std::filesystem::file_size(dir / "A.jpg")) +
                                  R"(,"format":"jpeg"})"));
  EXPECT_EQ(files[1]["format"], "png");
}

TEST_F(Intake, SingleFileCommandsCheckThePathFirst) {
  // JPEG bytes under a .PNG name, so the format reported must be "jpeg", taken from the content.
  test::make_image(dir / "photo.PNG", 16, 8, "JPEG");
  std::filesystem::create_directory(dir / "folder.png");
  for (const char* command : {"get_file_metadata", "get_image_file_info"}) {
    const Json info = runner.value(command, args("filePath", (dir / "photo.PNG").string()).dump());
    EXPECT_EQ(info["filename"], "photo.PNG");
    EXPECT_EQ(info["width"], 16);
    EXPECT_EQ(info["height"], 8);
    EXPECT_EQ(info["format"], "jpeg");
    EXPECT_EQ(info["size"], std::filesystem::file_size(dir / "photo.PNG"));
    const struct {
      std::string path;
      std::string error;
    } cases[] = {
        {(dir / "missing.png").string(), "File does not exist"},
        {std::string("/tmp\0/x", 7), "File does not exist"},
        {(dir / "folder.png").string(), "Path is a directory, not a file"},
        {"/", "Path is a directory, not a file"},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(runner.error(command, args("filePath", c.path).dump()), c.error) << command;
    }
  }
}

TEST(IntakePickers, AnswerPicksAndCancels) {
  test::TempDir dir;
  test::FakeDialogs dialogs;
  test::CommandRunner runner(dir.path(), nullptr, &dialogs);

  // A cancelled file picker gives an empty array, not an error; defaultPath does not matter here.
  EXPECT_EQ(runner.value("open_file_dialog", R"({"defaultPath":"/ignored"})"), Json::array());
  dialogs.files_answer = std::vector<std::string>{"/p/b.jpg", "/p/a b.png", "/p/\u00e9.tif"};
  EXPECT_EQ(runner.value("open_file_dialog"),
            Json::parse(R"(["/p/b.jpg","/p/a b.png","/p/é.tif"])"));

  const struct {
    std::string args;
    std::optional<std::string> start;
  } starts[] = {
      {"{}", std::nullopt},
      {R"({"defaultPath":null})", std::nullopt},
      {R"({"defaultPath":""})", std::nullopt},
      {R"({"defaultPath":"/home/x"})", "/home/x"},
  };
  for (const auto& s : starts) {
    // asked_start starts as "not asked", so if the command never reached the picker the comparison
    // would fail. A null, empty or absent defaultPath must all reach the picker as no start
    // folder.
    dialogs.folder_answer.reset();
    EXPECT_EQ(runner.error("open_folder_dialog", s.args), "No folder selected");
    EXPECT_EQ(dialogs.asked_start, s.start) << s.args;
  }
  dialogs.folder_answer = "/picked/folder";
  // With no arguments the runner must still reach the picker and return the chosen folder as a
  // plain string.
  EXPECT_EQ(runner.value("open_folder_dialog"), "/picked/folder");
}

TEST(IntakePickers, FiltersCoverTheImageExtensionsInAnyCase) {
  test::TempDir dir;
  test::FakeDialogs dialogs;
  test::CommandRunner runner(dir.path(), nullptr, &dialogs);
  runner.value("open_file_dialog");
  const auto& filters = dialogs.asked_filters;
  // Two group filters, then one filter per format, 59 in all, in order by name.
  ASSERT_EQ(filters.size(), 61u);

  const auto matches = [](const FileFilter& filter, const std::string& name) {
    for (const auto& pattern : filter.extensions) {
      // "*" stays as it is, so the "All Images" filter matches names with no extension, such as
      // README.
      const std::string glob = pattern == "*" ? "*" : "*." + pattern;
      // The picker itself matches letters in any case.
      if (::fnmatch(glob.c_str(), name.c_str(), FNM_PERIOD | FNM_CASEFOLD) == 0) return true;
    }
    return false;
  };
  EXPECT_EQ(filters[0].name, "Common Image Formats");
  // The common group holds avif and xwd, which the single-format filters don't, and jpg but not
  // jpeg.
  EXPECT_EQ(filters[0].extensions.size(), 26u);
  for (const char* name : {"a.avif", "B.AVIF", "c.Jpg", "d.xwd", "e.TIFF"}) {
    EXPECT_TRUE(matches(filters[0], name)) << name;
  }
  EXPECT_FALSE(matches(filters[0], "a.jpeg"));
  EXPECT_EQ(filters[1].name, "All Images");
  EXPECT_TRUE(matches(filters[1], "README"));

  EXPECT_EQ(filters[2].name, "AAI (AAI)");
  EXPECT_EQ(filters[49].name, "JPEG (Joint Photographic Experts Group)");
  // A format with two spellings shares one filter, and the match ignores case.
  EXPECT_TRUE(matches(filters[49], "x.jpg") && matches(filters[49], "X.JPEG") &&
              matches(filters[49], "x.jPeG") && !matches(filters[49], "x.png"));
  EXPECT_EQ(filters[60].name, "XCF (GIMP XCF)");

  // The single-format filters together take exactly the folder scan's extensions.
  const std::vector<std::string> image_extensions{
      "aai",     "art",   "ashlar",   "avs",       "bayer", "bmp",  "bgr",  "braille", "cals",
      "caption", "cin",   "cip",      "clipboard", "clip",  "cmyk", "cube", "cut",     "dcm",
      "dds",     "debug", "dib",      "djvu",      "dmr",   "dot",  "dps",  "dpx",     "dng",
      "emf",     "ept",   "exr",      "farbfeld",  "fax",   "fits", "fl32", "flif",    "fpx",
      "ftxt",    "gif",   "gradient", "gray",      "hald",  "hdr",  "heic", "heif",    "histogram",
      "hrz",     "html",  "ico",      "jpg",       "jpeg",  "jp2",  "j2k",  "msl",     "pcx",
      "pbm",     "pgm",   "pnm",      "ppm",       "png",   "psd",  "svg",  "tga",     "tiff",
      "tif",     "webp",  "xcf"};
  size_t patterns = 0;
  // Only the single-format filters count, from index 2 on. Their patterns must total the 66
  // extensions listed above.
  for (size_t i = 2; i < filters.size(); ++i) patterns += filters[i].extensions.size();
  EXPECT_EQ(patterns, image_extensions.size());
  for (const auto& extension : image_extensions) {
    std::string upper = extension;
    for (char& c : upper) c = static_cast<char>(std::toupper(c));
    size_t hits = 0;
    for (size_t i = 2; i < filters.size(); ++i) {
      // An extension counts as a hit for a filter only when both its lower-case and upper-case
      // spellings match that filter.
      hits += matches(filters[i], "f." + extension) && matches(filters[i], "F." + upper);
    }
    // Exactly one filter per extension, so no spelling is missing and none is repeated.
    EXPECT_EQ(hits, 1u) << extension;
  }
}

TEST(IntakePickers, WithoutADisplayAnswerThatNoneIsAvailable) {
  for (const char* command : {"open_file_dialog", "open_folder_dialog"}) {
    // Run as a separate process with no FakeDialogs, each picker must exit with 1 and print
    // kNoDisplayText on stderr.
    const auto result = test::run_vexlo_cmd({command});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, std::string(kNoDisplayText) + "\n");
  }
}

}  // namespace
}  // namespace vexlo
