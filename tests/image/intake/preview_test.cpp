/*
 * Tests the image intake commands through a command runner working in a temporary app folder. It
 * covers thumbnails and previews returned as base64 JPEG data URLs, the decoder's size hint on
 * JPEG reads, the path checks made before decoding, reading any file as base64, and the thumbnail
 * cache kept under the "thumbs" folder. The Previews fixture points the image library at the built
 * copy before each test, and its helpers turn command results into raw image bytes for size and
 * JPEG checks. ThumbnailCache calls the cache directly with a chosen name. The last test runs the
 * command-line tool with no library set up and checks which commands still answer.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "core/base64.hpp"
#include "core/failure.hpp"
#include "image/intake/thumbnail_cache.hpp"
#include "image/io/input_file.hpp"
#include "image/magick/magick_env.hpp"
#include "image/magick/wand.hpp"
#include "image_fixtures.hpp"
#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo {
namespace {

// Base settings with every step switched off and output set to PNG at quality 50; tests copy it
// and change single keys. The preview tests still expect JPEG at quality 85, so a preview does not
// follow output_format or output_quality.
Json settings_json() {
  return Json::parse(R"({
    "resize_enabled": false, "resize_preset": "", "resize_width": 0, "resize_height": 0,
    "resize_mode": "fit", "resize_filter": "Lanczos", "dpi": 0,
    "watermark_enabled": false, "watermark_type": "text", "watermark_text": "Vexlo",
    "watermark_font_family": "", "watermark_font_size": 24, "watermark_color": "#ff0000",
    "watermark_position": "center", "watermark_opacity": 1.0, "watermark_rotation": 0,
    "watermark_image_path": "", "output_format": "png", "output_quality": 50,
    "output_folder": "", "remove_exif": false, "rename_enabled": false, "rename_pattern": "",
    "overwrite_existing": false, "open_output_folder_after_process": false,
    "clear_list_after_process": false})");
}

class Previews : public ::testing::Test {
 protected:
  // Runs before each test so every read and encode below goes through the built image library.
  void SetUp() override { test::use_built_imagemagick(); }

  // The base64 thumbnail command returns bare base64, so a JPEG data URL prefix is added before
  // the helper decodes it to bytes.
  std::string thumbnail(const std::filesystem::path& path, std::uint64_t size) {
    const Json value = runner.value("generate_thumbnail_base64",
                                    Json{{"filePath", path.string()}, {"maxSize", size}}.dump());
    return test::data_url_bytes("data:image/jpeg;base64," + value.get<std::string>());
  }
  // The preview command already returns a full data URL, so it is decoded as it comes.
  std::string preview(const std::filesystem::path& path, const Json& settings) {
    const Json value = runner.value(
        "generate_preview_image", Json{{"filePath", path.string()}, {"settings", settings}}.dump());
    return test::data_url_bytes(value.get<std::string>());
  }

  // Declared before runner so it is constructed first; runner is built from dir.path().
  test::TempDir dir;
  test::CommandRunner runner{dir.path()};
};

// The longer side lands on the asked size whether that shrinks or enlarges: 4000x3000 at 64 gives
// 64x48, 32x16 at 64 gives 64x32, and 100x50 at 200 gives 200x100. The 1x1000 image at 64 gives
// 1x64, so the short side is kept at 1 pixel and does not drop to 0.
TEST_F(Previews, ThumbnailsPutTheLongerSideAtTheAskedSize) {
  test::make_image(dir / "photo.jpg", 4000, 3000, "JPEG");
  test::make_image(dir / "tall.png", 1, 1000, "PNG");
  test::make_image(dir / "small.png", 32, 16, "PNG");
  test::make_image(dir / "square.jpg", 64, 64, "JPEG");
  test::make_image(dir / "small.jpg", 100, 50, "JPEG");
  test::make_two_frame_gif(dir / "two.gif", 20, 10, 6, 4);
  const struct {
    std::string name;
    std::uint64_t size;
    test::ImageSize expected;
  } cases[] = {
      {"photo.jpg", 64, {64, 48, "JPEG"}},    {"photo.jpg", 400, {400, 300, "JPEG"}},
      {"tall.png", 64, {1, 64, "JPEG"}},      {"small.png", 64, {64, 32, "JPEG"}},
      {"square.jpg", 64, {64, 64, "JPEG"}},   {"small.jpg", 64, {64, 32, "JPEG"}},
      {"small.jpg", 200, {200, 100, "JPEG"}},
  };
  for (const auto& c : cases) {
    const std::string bytes = thumbnail(dir / c.name, c.size);
    EXPECT_EQ(test::image_size_of_blob(bytes), c.expected) << c.name << " at " << c.size;
    // Every thumbnail is encoded at JPEG quality 80, whatever its source format.
    EXPECT_EQ(test::jpeg_facts(bytes).quality, 80u) << c.name;
  }
  // A two-frame animation still comes out as a single JPEG.
  EXPECT_EQ(test::image_size_of_blob(thumbnail(dir / "two.gif", 10)).format, "JPEG");
}

// With a size hint, a JPEG is decoded at a reduced scale whose longer side stays at least twice
// the hint. At 64, 4000 pixels must stay at or above 128, and one eighth gives 500. At 600 the
// floor is 1200, so one half (2000) is used. At 2001 even a half (2000) is below the floor of
// 4002, so the full size is read.
TEST_F(Previews, LargeJpegsAreDecodedShrunkButAtLeastTwiceTheSize) {
  test::make_image(dir / "photo.jpg", 4000, 3000, "JPEG");
  test::make_image(dir / "tall.jpg", 300, 2400, "JPEG");
  test::make_image(dir / "small.jpg", 100, 50, "JPEG");
  test::make_image(dir / "photo.png", 1000, 750, "PNG");
  const struct {
    std::string name;
    std::uint64_t size;
    size_t min_longer, max_longer;
  } cases[] = {
      {"photo.jpg", 64, 128, 500},      // one eighth of 4000
      {"photo.jpg", 600, 1200, 2000},   // one half
      {"photo.jpg", 2001, 4000, 4000},  // too large to shrink
      {"photo.jpg", 0, 4000, 4000},     // no hint at all
      {"tall.jpg", 64, 300, 300},       // the longer side counts
      {"small.jpg", 64, 100, 100},      // never enlarged by the decoder
      {"photo.png", 64, 1000, 1000},    // the hint is for JPEG only
  };
  for (const auto& c : cases) {
    const auto wand =
        image::read_input_image((dir / c.name).string(), image::FramesToRead::kFirst, c.size);
    // The longer side is the one checked, so tall.jpg at 2400 pixels high is shrunk by one eighth
    // to 300.
    const size_t longer =
        std::max(MagickGetImageWidth(wand.get()), MagickGetImageHeight(wand.get()));
    EXPECT_GE(longer, c.min_longer) << c.name << " at " << c.size;
    EXPECT_LE(longer, c.max_longer) << c.name << " at " << c.size;
  }
}

// A missing path or a directory is reported in plain words before the library is tried. A FIFO and
// a file that does not decode reach the library and get the command's prefix; for the FIFO the
// text after the prefix is exactly "Invalid argument".
TEST_F(Previews, ImageCommandsCheckThePathBeforeTheLibrary) {
  std::filesystem::create_directory(dir / "folder.jpg");
  test::write_file(dir / "words.jpg", "not an image");
  ::mkfifo((dir / "pipe.jpg").c_str(), 0600);
  const struct {
    std::string command;
    std::string prefix;
  } commands[] = {
      {"generate_thumbnail_base64", "Failed to open image for thumbnail: "},
      {"generate_thumbnail_file", "Failed to open image for thumbnail: "},
      {"generate_preview_image", "Failed to open image: "},
  };
  for (const auto& c : commands) {
    const auto error = [&](const std::filesystem::path& path) {
      // One call object carries size, maxSize and settings, so the same JSON serves all three
      // commands.
      Json call{{"filePath", path.string()}, {"size", 64}, {"maxSize", 64}};
      call["settings"] = settings_json();
      return runner.error(c.command, call.dump());
    };
    EXPECT_EQ(error(dir / "missing.jpg"), "File does not exist");
    EXPECT_EQ(error(dir / "folder.jpg"), "Path is a directory, not a file");
    EXPECT_EQ(error(dir / "pipe.jpg"), c.prefix + "Invalid argument");
    const std::string undecodable = error(dir / "words.jpg");
    EXPECT_TRUE(undecodable.starts_with(c.prefix)) << undecodable;
    EXPECT_GT(undecodable.size(), c.prefix.size());
  }
  // A thumbnail of a path that never got that far leaves no cache file.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "thumbs") ||
              !std::filesystem::exists(dir / "thumbs"));
}

TEST_F(Previews, PreviewRunsTheEnabledStepsAsJpegInMemory) {
  test::make_jpeg_with_comment(dir / "small.jpg", 400, 200, "taken by someone");
  // Entries counted before the previews, so the check at the end shows that a preview writes no
  // file into the folder.
  const auto before = std::distance(std::filesystem::directory_iterator(dir.path()),
                                    std::filesystem::directory_iterator());
  // Copies the base settings and overrides only the given keys.
  const auto with = [](std::initializer_list<std::pair<const char*, Json>> changes) {
    Json settings = settings_json();
    for (const auto& [key, value] : changes) settings[key] = value;
    return settings;
  };
  const struct {
    Json settings;
    test::ImageSize size;
    double dpi;
    std::string comment;
  } cases[] = {
      {with({}), {400, 200, "JPEG"}, 72, "taken by someone"},
      {with({{"resize_enabled", true}, {"resize_width", 100}, {"resize_height", 100}}),
       {100, 50, "JPEG"},
       72,
       "taken by someone"},
      {with({{"resize_enabled", true}, {"resize_width", 0}, {"resize_height", 100}}),
       {400, 200, "JPEG"},
       72,
       "taken by someone"},
      {with({{"resize_enabled", false}, {"resize_width", 100}, {"resize_height", 100}}),
       {400, 200, "JPEG"},
       72,
       "taken by someone"},
      {with({{"remove_exif", true}, {"dpi", 300}}), {400, 200, "JPEG"}, 300, ""},
      {with({{"dpi", -5}, {"output_format", "webp"}}), {400, 200, "JPEG"}, 72, "taken by someone"},
  };
  for (const auto& c : cases) {
    const std::string bytes = preview(dir / "small.jpg", c.settings);
    EXPECT_EQ(test::image_size_of_blob(bytes), c.size) << c.settings.dump();
    const auto facts = test::jpeg_facts(bytes);
    // Every preview is encoded at quality 85, whatever the settings ask for.
    EXPECT_EQ(facts.quality, 85u);
    EXPECT_DOUBLE_EQ(facts.x_resolution, c.dpi) << c.settings.dump();
    EXPECT_EQ(facts.comment, c.comment) << c.settings.dump();
  }
  // The watermark step draws on the image.
  EXPECT_NE(preview(dir / "small.jpg", with({{"watermark_enabled", true}})),
            preview(dir / "small.jpg", with({})));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            before);
}

// A long text at size 90 on a 1600-pixel-wide photo must end at the bottom-right corner's margin
// and not be cut off or moved.
TEST_F(Previews, PreviewShowsALongMarkAtItsCorner) {
  // On a photo fitted to 1600 pixels, a long text at a large size still
  // fits; the preview shows it ending at the corner's margin.
  test::make_image(dir / "photo.jpg", 1600, 1067, "JPEG");
  Json settings = settings_json();
  settings["watermark_enabled"] = true;
  settings["watermark_text"] = "© Jane Photographer 2024";
  settings["watermark_font_size"] = 90;
  settings["watermark_color"] = "white";
  settings["watermark_position"] = "bottom-right";
  const std::string bytes = preview(dir / "photo.jpg", settings);
  const auto wand = image::new_magick_wand();
  ASSERT_EQ(MagickReadImageBlob(wand.get(), bytes.data(), bytes.size()), MagickTrue);
  const size_t w = MagickGetImageWidth(wand.get()), h = MagickGetImageHeight(wand.get());
  ASSERT_EQ(w, 1600u);
  // Only the red channel is exported, one byte per pixel in row order, so pixel (x, y) sits at y *
  // w + x.
  std::vector<unsigned char> red(w * h);
  MagickExportImagePixels(wand.get(), 0, 0, w, h, "R", CharPixel, red.data());
  // The photo's red is 51; the mark's is 255.
  int bright = 0;
  size_t right = 0, bottom = 0;
  for (size_t y = 0; y < h; ++y) {
    for (size_t x = 0; x < w; ++x) {
      // A threshold of 200 separates the photo's 51 from the mark's 255, with room for JPEG noise
      // around the letters.
      if (red[y * w + x] < 200) continue;
      ++bright;
      // x + 1 is one past the last bright column. A right edge of 1590 means the last bright
      // column is 1589, leaving 10 pixels to the 1600-pixel edge; the bottom works the same way
      // against 1067.
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  // More than 5000 bright pixels shows the text was drawn at all, so the bounds come from letters
  // and not from a few stray pixels.
  EXPECT_GT(bright, 5000);
  EXPECT_NEAR(double(right), 1590, 3);
  EXPECT_NEAR(double(bottom), 1057, 3);
}

// Any bytes are encoded, and errors carry the system's message.
TEST_F(Previews, ReadsAnyFileAsPlainBase64) {
  test::write_file(dir / "empty", "");
  // Built with an explicit length of 6 so the embedded NUL and the bytes after it stay in the
  // string. Six bytes encode to eight base64 characters with no padding.
  test::write_file(dir / "small", std::string("\xff\xfe\0abc", 6));
  std::filesystem::create_directory(dir / "folder");
  const struct {
    std::string name;
    std::string value;
  } cases[] = {{"empty", ""}, {"small", "//4AYWJj"}};
  for (const auto& c : cases) {
    EXPECT_EQ(
        runner.value("read_file_as_base64", Json{{"filePath", (dir / c.name).string()}}.dump()),
        c.value);
  }
  EXPECT_EQ(
      runner.error("read_file_as_base64", Json{{"filePath", (dir / "missing").string()}}.dump()),
      "Failed to read file: No such file or directory");
  EXPECT_EQ(
      runner.error("read_file_as_base64", Json{{"filePath", (dir / "folder").string()}}.dump()),
      "Failed to read file: Is a directory");
}

// Adds a 400x300 photo for each cache test.
class ThumbnailCache : public Previews {
 protected:
  void SetUp() override {
    Previews::SetUp();
    test::make_image(dir / "photo.jpg", 400, 300, "JPEG");
  }
  // Calls the cache directly with the temporary folder as the app folder and a naming callback
  // that always returns name.
  std::string cached(const std::filesystem::path& path, std::uint64_t size,
                     const std::string& name) {
    return image::generate_thumbnail_file(AppDir{dir.path()}, path.string(), size,
                                          [&] { return name; });
  }
  std::vector<std::string> thumbs_files() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "thumbs")) {
      names.push_back(entry.path().filename().string());
    }
    // Sorted so comparisons do not depend on directory iteration order.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Once name-1.jpg exists, asking again under that name returns the stored file even at a different
// size: a second call at 128 still gives the 64x48 thumbnail.
TEST_F(ThumbnailCache, KeepsOneFilePerNameWhateverSizeIsAsked) {
  const std::string first = cached(dir / "photo.jpg", 64, "name-1");
  EXPECT_EQ(first, "data:image/jpeg;base64," +
                       base64_encode(test::read_file(dir / "thumbs" / "name-1.jpg")));
  EXPECT_EQ(test::image_size_of_blob(test::data_url_bytes(first)),
            (test::ImageSize{64, 48, "JPEG"}));
  // The result is the data URL of the file's own bytes, so identical strings mean the stored file
  // was reused.
  EXPECT_EQ(cached(dir / "photo.jpg", 64, "name-1"), first);
  EXPECT_EQ(cached(dir / "photo.jpg", 128, "name-1"), first);
  // A new name (an entry that is not listed) makes a new file each time.
  const std::string other = cached(dir / "photo.jpg", 128, "name-2");
  EXPECT_EQ(test::image_size_of_blob(test::data_url_bytes(other)),
            (test::ImageSize{128, 96, "JPEG"}));
  EXPECT_EQ(thumbs_files(), (std::vector<std::string>{"name-1.jpg", "name-2.jpg"}));
}

// Names that would leave the thumbs folder or are not plain are refused before anything is
// written: parent steps, slashes, empty, "..", a dot, 65 characters and an embedded NUL. 64
// characters is accepted, so that is the longest allowed.
TEST_F(ThumbnailCache, UsesOnlyPlainNamesInsideTheThumbsFolder) {
  for (const std::string& name :
       {std::string("../escape"), std::string("a/b"), std::string(""), std::string(".."),
        std::string("x.y"), std::string(65, 'a'), std::string("a\0b", 3)}) {
    EXPECT_EQ(test::failure_text([&] { cached(dir / "photo.jpg", 64, name); }),
              "Failed to get thumbnail name: not a plain file name");
  }
  EXPECT_TRUE(thumbs_files().empty());
  // A name such as "../escape" created no file next to the thumbs folder.
  EXPECT_FALSE(std::filesystem::exists(dir / "escape.jpg"));
  cached(dir / "photo.jpg", 64, std::string(64, 'a'));
  EXPECT_EQ(thumbs_files(), (std::vector<std::string>{std::string(64, 'a') + ".jpg"}));
}

// A directory where the cached file would be fails the read. A plain file where the thumbs folder
// would be fails the save, and the message names the full target path.
TEST_F(ThumbnailCache, ReportsCacheFilesThatCannotBeReadOrWritten) {
  std::filesystem::create_directories(dir / "thumbs" / "taken.jpg");
  EXPECT_EQ(test::failure_text([&] { cached(dir / "photo.jpg", 64, "taken"); }),
            "Failed to read existing thumbnail file: Is a directory");
  // A separate app folder, so the plain file named thumbs does not disturb the photo's folder.
  test::TempDir other;
  test::write_file(other / "thumbs", "a plain file");
  EXPECT_EQ(test::failure_text([&] {
              image::generate_thumbnail_file(AppDir{other.path()}, (dir / "photo.jpg").string(), 64,
                                             [] { return std::string("name"); });
            }),
            "Failed to save thumbnail to " + (other / "thumbs" / "name.jpg").string() +
                ": Not a directory");
}

// The command looks the path up in the saved item list. A listed file keeps one thumbnail across
// sizes, while an unlisted file gets a new one on every call.
TEST_F(ThumbnailCache, CommandNamesTheFileThroughTheLibraryList) {
  test::make_image(dir / "listed.jpg", 400, 300, "JPEG");
  test::make_image(dir / "loose.jpg", 40, 30, "JPEG");
  Json item{{"filename", "listed.jpg"},
            {"filepath", (dir / "listed.jpg").string()},
            {"width", 400},
            {"height", 300},
            {"size", 1},
            {"format", "jpeg"},
            {"file_created_at", ""},
            {"thumbnail_name", ""},
            {"processing_status", "pending"},
            {"created_at", ""},
            {"updated_at", ""}};
  // One item is saved with an empty thumbnail_name, so the first thumbnail call for it has to
  // choose the name.
  runner.value("save_file_items", Json{{"items", Json::array({item})}}.dump());
  const auto thumbnail_file = [&](const std::string& name, std::uint64_t size) {
    return runner
        .value("generate_thumbnail_file",
               Json{{"filePath", (dir / name).string()}, {"size", size}}.dump())
        .get<std::string>();
  };
  const std::string first = thumbnail_file("listed.jpg", 64);
  EXPECT_EQ(thumbnail_file("listed.jpg", 128), first);
  EXPECT_EQ(thumbs_files().size(), 1u);
  thumbnail_file("loose.jpg", 64);
  thumbnail_file("loose.jpg", 64);
  // One file for the listed photo plus two for the two calls on the loose one.
  EXPECT_EQ(thumbs_files().size(), 3u);
  // Clearing the list also removes every thumbnail file, and a listed path can still be
  // thumbnailed afterwards.
  runner.value("clear_file_items");
  EXPECT_TRUE(thumbs_files().empty());
  EXPECT_TRUE(thumbnail_file("listed.jpg", 32).starts_with("data:image/jpeg;base64,"));
}

// With no image library set up, every command that decodes fails with the library's missing
// message. get_image_file_info still reports a directory from its own path check, and
// get_image_files_in_folder reports the missing library even for a folder that does not exist.
// scan_folder_fast lists files with zero sizes and the extension as format, and
// read_file_as_base64 still works.
TEST(MissingLibraryIntake, ImageCommandsFailWhileFileCommandsWork) {
  test::TempDir empty;
  test::TempDir files;
  test::make_image(files / "a.jpg", 8, 8, "JPEG");
  const std::string image = (files / "a.jpg").string();
  const std::string folder = files.path().string();
  const std::string missing(image::kImagemagickMissingMessage);
  const struct {
    std::string call;
    std::string answer;
  } calls[] = {
      {"generate_thumbnail_base64 " + Json{{"filePath", image}, {"maxSize", 64}}.dump(),
       "err " + missing},
      {"generate_thumbnail_file " + Json{{"filePath", image}, {"size", 64}}.dump(),
       "err " + missing},
      {"generate_preview_image " + Json{{"filePath", image}, {"settings", settings_json()}}.dump(),
       "err " + missing},
      {"get_file_metadata " + Json{{"filePath", image}}.dump(), "err " + missing},
      {"get_image_file_info " + Json{{"filePath", folder}}.dump(),
       "err Path is a directory, not a file"},
      {"get_image_files_in_folder " + Json{{"folderPath", folder + "/missing"}}.dump(),
       "err " + missing},
      {"scan_folder_fast " + Json{{"folderPath", folder}}.dump(),
       "ok " + OrderedJson::array({OrderedJson{{"filename", "a.jpg"},
                                               {"filepath", image},
                                               {"width", 0},
                                               {"height", 0},
                                               {"size", 0},
                                               {"format", "jpg"}}})
                   .dump()},
      {"read_file_as_base64 " + Json{{"filePath", image}}.dump(),
       "ok " + Json(base64_encode(test::read_file(image))).dump()},
  };
  std::string input;
  for (const auto& c : calls) input += c.call + "\n";
  // All calls go in as input lines, one per line, to a single run of the tool with an empty app
  // folder.
  const auto result = test::run_vexlo_cmd({"--dir", empty.path().string(), "-"}, input);
  for (size_t i = 0; i < std::size(calls); ++i) {
    const std::string& answer = calls[i].answer;
    // Each answer is expected as its first word, the call's 1-based number, then the rest: "err X"
    // for the third call becomes "err 3 X".
    const size_t space = answer.find(' ');
    const std::string line =
        answer.substr(0, space) + " " + std::to_string(i + 1) + answer.substr(space) + "\n";
    // Searched anywhere in the output, so other lines and the order of answers do not matter.
    EXPECT_NE(result.out.find(line), std::string::npos) << line << "in\n" << result.out;
  }
}

}  // namespace
}  // namespace vexlo
