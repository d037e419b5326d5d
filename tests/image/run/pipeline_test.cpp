/*
 * Runs process_single_image end to end on a small JPEG written into the fixture's folder, and
 * checks the ProcessResult and the files left in the output folder. The tests cover resizing, the
 * order of the output-folder checks, numbering on name collisions, concurrent runs, names that
 * must stay inside the output folder, read errors, format, quality and resolution, transparency,
 * animations, metadata stripping, step failures, cancellation and the shared batch counter. Two
 * process-wide values, cancel_requested and batch_counter, are shared with the pipeline, so the
 * tests set them explicitly.
 */
#include "image/run/pipeline.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "core/file_bytes.hpp"
#include "core/run_flags.hpp"
#include "fixtures.hpp"
#include "output_folder_test.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::image {
namespace {

namespace fs = std::filesystem;

class Pipeline : public test::OutputFolderTest {
 protected:
  // cancel_requested is global, so it is cleared before each test and again after it. Otherwise
  // the cancel test would make every later run fail.
  void SetUp() override {
    cancel_requested = false;
    // The 40×30 source has a 4:3 aspect ratio, so fitting it into a square box gives an uneven
    // size that can be checked.
    test::write_solid(photo_, 40, 30, "green", "JPEG");
  }
  void TearDown() override { cancel_requested = false; }

  // A nullopt index makes the pipeline draw the next batch_counter value instead of using a fixed
  // one.
  ProcessResult run(const ProcessingSettings& settings, std::optional<std::uint64_t> index = 0) {
    return process_single_image(test::magick_app_dir(), photo_.string(), settings, index);
  }
  ProcessResult run(const fs::path& input, const ProcessingSettings& settings) {
    return process_single_image(test::magick_app_dir(), input.string(), settings, 0);
  }
  // Every failure must come with an empty outputPath. The placeholder keeps a missing message from
  // throwing inside a test.
  std::string error_of(const ProcessResult& result) {
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.outputPath, "");
    return result.errorMessage.value_or("(no message)");
  }
  std::set<std::string> files_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  fs::path photo_ = dir_ / "IMG_0042.jpg";
};

// Fitting 40×30 into a 20×20 box scales both sides by 0.5 and keeps the aspect ratio, giving
// 20×15.
TEST_F(Pipeline, WritesTheOutputAndReportsItsPath) {
  settings_.resize_enabled = true;
  settings_.resize_width = 20;
  settings_.resize_height = 20;
  const ProcessResult result = run(settings_);
  ASSERT_TRUE(result.success) << *result.errorMessage;
  EXPECT_EQ(result.originalPath, photo_.string());
  EXPECT_EQ(result.outputPath, (out_ / "IMG_0042.jpg").string());
  EXPECT_EQ(result.errorMessage, std::nullopt);
  const test::ImageFacts facts = test::read_facts(result.outputPath);
  EXPECT_EQ(facts.format, "JPEG");
  EXPECT_EQ(facts.width, 20u);
  EXPECT_EQ(facts.height, 15u);
  EXPECT_EQ(files_in(out_), std::set<std::string>{"IMG_0042.jpg"});

  // A zero size skips resizing without an error.
  settings_.resize_width = 0;
  // Without overwrite, the second run would be written as IMG_0042_1.jpg instead of replacing the
  // first file.
  settings_.overwrite_existing = true;
  EXPECT_EQ(test::read_facts(run(settings_).outputPath).width, 40u);
}

// Each folder error is reported for a readable image. A missing input still fails with the open
// error, which shows the image is read before the folder is checked.
TEST_F(Pipeline, OutputFolderIsCheckedAfterTheImageWork) {
  test::write_file(dir_ / "a-file", "x");
  const struct {
    std::string folder;
    std::string message;
  } cases[] = {
      {"", "Output folder is not set. Please configure it in Settings."},
      {(dir_ / "missing").string(),
       "Output folder does not exist. Please set a valid output folder in Settings."},
      {(dir_ / "a-file").string(),
       "Output folder path is not a directory. Please set a valid folder path in Settings."},
  };
  for (const auto& c : cases) {
    settings_.output_folder = c.folder;
    EXPECT_EQ(error_of(run(settings_)), c.message);
    // The image is read before the folder is looked at.
    EXPECT_TRUE(error_of(run(dir_ / "nope.jpg", settings_)).starts_with("Failed to open image: "));
  }
}

// Each run that finds the name taken appends the next free _N. With overwrite on, the base name is
// written again, and the width of 8 proves the file was replaced.
TEST_F(Pipeline, TakesTheNextFreeNumberUnlessOverwriting) {
  EXPECT_EQ(run(settings_).outputPath, (out_ / "IMG_0042.jpg").string());
  EXPECT_EQ(run(settings_).outputPath, (out_ / "IMG_0042_1.jpg").string());
  EXPECT_EQ(run(settings_).outputPath, (out_ / "IMG_0042_2.jpg").string());

  settings_.overwrite_existing = true;
  settings_.resize_enabled = true;
  settings_.resize_width = settings_.resize_height = 8;
  EXPECT_EQ(run(settings_).outputPath, (out_ / "IMG_0042.jpg").string());
  EXPECT_EQ(test::read_facts(out_ / "IMG_0042.jpg").width, 8u);
  EXPECT_EQ(files_in(out_),
            (std::set<std::string>{"IMG_0042.jpg", "IMG_0042_1.jpg", "IMG_0042_2.jpg"}));
}

// Eight threads race with identical settings. Distinct paths and eight files mean a free name is
// claimed only once across threads. Each lambda writes only its own slot of outputs.
TEST_F(Pipeline, RunsAtTheSameTimeNeverOverwriteEachOther) {
  std::vector<std::string> outputs(8);
  std::vector<std::thread> threads;
  for (auto& output : outputs) {
    threads.emplace_back([&] { output = run(settings_).outputPath; });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(std::set<std::string>(outputs.begin(), outputs.end()).size(), 8u);
  EXPECT_EQ(files_in(out_).size(), 8u);
}

// Parent steps, a path that climbs out through a subfolder, and absolute paths are all refused.
// Subfolders that exist, "./" and printf-like characters are kept as written. A missing subfolder
// or an embedded null byte fails only when the file is saved.
TEST_F(Pipeline, NamesStayInsideTheOutputFolder) {
  settings_.rename_enabled = true;
  fs::create_directory(out_ / "sub");
  const std::string leaves =
      "Output file name leaves the output folder. Please check the rename pattern in Settings.";
  const struct {
    std::string pattern;
    std::string result;  // the file written, or the message
  } cases[] = {
      {"../{original_name}", leaves},
      {"sub/../../x", leaves},
      {"/tmp/{original_name}", leaves},
      {"sub/{original_name}", "sub/IMG_0042.jpg"},
      {"./{original_name}_dot", "./IMG_0042_dot.jpg"},
      {"100%d_[0]_{original_name}", "100%d_[0]_IMG_0042.jpg"},
      {"missing/{original_name}", "Failed to save image: No such file or directory"},
      {std::string("a\0b", 3), "Failed to save image: name string contains null byte"},
  };
  for (const auto& c : cases) {
    settings_.rename_pattern = c.pattern;
    const ProcessResult result = run(settings_);
    if (result.success) {
      EXPECT_EQ(result.outputPath, (out_ / c.result).string()) << c.pattern;
      EXPECT_TRUE(fs::is_regular_file(out_ / c.result)) << c.pattern;
    } else {
      EXPECT_EQ(*result.errorMessage, c.result) << c.pattern;
    }
  }
  // No escaped write may have landed beside the input.
  EXPECT_FALSE(fs::exists(dir_ / "IMG_0042.jpg.jpg"));
  // Nothing half-written is left behind.
  EXPECT_EQ(files_in(out_),
            (std::set<std::string>{"sub", "IMG_0042_dot.jpg", "100%d_[0]_IMG_0042.jpg"}));
}

// Each read failure starts with the cause and ends with " (Path: …)". The FIFO from mkfifo must be
// refused as not a regular file. The "ephemeral:" prefix and a trailing "[0]" are treated as plain
// parts of the path, not as ImageMagick coder or frame syntax, so those files do not exist.
TEST_F(Pipeline, ReadsOnlyExistingRegularFiles) {
  test::write_file(dir_ / "fake.jpg", "this only claims to be a JPEG");
  ::mkfifo((dir_ / "pipe.jpg").c_str(), 0600);
  const std::string photo = photo_.string();
  const struct {
    std::string path;
    std::string cause;  // empty: any library text
  } cases[] = {
      {(dir_ / "nope.jpg").string(), "No such file or directory"},
      {dir_.path().string(), "Is a directory"},
      {(dir_ / "pipe.jpg").string(), "Invalid argument"},
      {"ephemeral:" + photo, "No such file or directory"},
      {photo + "[0]", "No such file or directory"},
      {std::string("a\0b", 3), "path string contains null byte"},
      {(dir_ / "fake.jpg").string(), ""},
  };
  for (const auto& c : cases) {
    const std::string message = error_of(run(c.path, settings_));
    const std::string prefix = "Failed to open image: " + c.cause;
    const std::string suffix = " (Path: " + c.path + ")";
    EXPECT_TRUE(message.starts_with(prefix)) << message;
    EXPECT_TRUE(message.ends_with(suffix)) << message;
    if (c.cause.empty()) {
      // For the fake JPEG, the library's own text must fill the gap between prefix and suffix.
      EXPECT_GT(message.size(), prefix.size() + suffix.size()) << message;
    }
  }
  // ImageMagick's ephemeral coder deletes a file after reading it. The photo still existing shows
  // that prefix was never used as a coder.
  EXPECT_TRUE(fs::is_regular_file(photo_));

  // Names the library would take apart are plain names here.
  const fs::path odd = dir_ / "pics\\a[0].jpg";
  fs::copy_file(photo_, odd);
  const ProcessResult result = run(odd, settings_);
  ASSERT_TRUE(result.success) << *result.errorMessage;
  EXPECT_EQ(result.outputPath, (out_ / "pics\\a[0].jpg").string());
}

// Overwrite is on in every call, so repeated calls reuse one name per format. Unknown "xyz" is
// written as JPEG.
TEST_F(Pipeline, SetsFormatQualityAndResolution) {
  const auto output = [&](const std::string& format, int quality, double dpi) {
    settings_.output_format = format;
    settings_.output_quality = static_cast<std::uint8_t>(quality);
    settings_.dpi = dpi;
    settings_.overwrite_existing = true;
    const ProcessResult result = run(settings_);
    EXPECT_TRUE(result.success) << format << ": " << result.errorMessage.value_or("");
    return result.outputPath;
  };
  const struct {
    const char* format;
    const char* file;
    const char* magick;
  } formats[] = {{"PNG", "IMG_0042.png", "PNG"},    {"bmp", "IMG_0042.bmp", "BMP"},
                 {"gif", "IMG_0042.gif", "GIF"},    {"tif", "IMG_0042.tiff", "TIFF"},
                 {"webp", "IMG_0042.webp", "WEBP"}, {"xyz", "IMG_0042.jpg", "JPEG"}};
  for (const auto& f : formats) {
    EXPECT_EQ(output(f.format, 85, 72), (out_ / f.file).string());
    EXPECT_EQ(test::read_facts(out_ / f.file).format, f.magick) << f.format;
  }

  // Quality reaches the formats that take it and no others.
  EXPECT_EQ(test::read_facts(output("jpg", 40, 72)).quality, 40u);
  EXPECT_EQ(test::read_facts(output("jpg", 90, 72)).quality, 90u);
  const auto bytes = [&](const char* format, int quality) {
    return test::read_file(output(format, quality, 72));
  };
  // PNG size changes with quality, since the library uses it for compression. BMP bytes stay
  // identical, which shows quality is not applied there.
  EXPECT_NE(bytes("png", 1).size(), bytes("png", 95).size());
  EXPECT_EQ(bytes("bmp", 1), bytes("bmp", 95));

  // PNG stores whole pixels per metre: 0.0254 per inch apart.
  for (const auto& [dpi, expected] : {std::pair{0.0, 72.0}, {-3.0, 72.0}, {300.0, 300.0}}) {
    const test::ImageFacts facts = test::read_facts(output("png", 85, dpi));
    EXPECT_NEAR(facts.x_per_inch, expected, 0.03) << dpi;
    EXPECT_NEAR(facts.y_per_inch, expected, 0.03) << dpi;
  }
}

// Half-transparent red flattened onto white gives green near 255×0.5 ≈ 128 in JPEG. PNG keeps the
// alpha, so its green stays 0.
TEST_F(Pipeline, TransparencyIsFlattenedForJpegAndKeptForPng) {
  const fs::path input = dir_ / "half.png";
  test::write_solid(input, 10, 10, "rgba(255,0,0,0.5)", "PNG");
  const struct {
    const char* format;
    bool alpha;
  } cases[] = {{"jpg", false}, {"png", true}};
  for (const auto& c : cases) {
    settings_.output_format = c.format;
    const ProcessResult result = run(input, settings_);
    ASSERT_TRUE(result.success) << *result.errorMessage;
    EXPECT_EQ(test::read_facts(result.outputPath).alpha, c.alpha) << c.format;
    const test::Rgba p = test::pixel_at(test::read_wand(result.outputPath).get(), 5, 5);
    EXPECT_NEAR(p.g, c.alpha ? 0 : 128, 3) << c.format;
  }
}

// The first frame alone sets the size: 30×20 fitted into 60×60 doubles to 60×40. Near-white at
// both points shows the transparency was flattened onto white. It also shows the second frame's
// blue corner, which would cover (5,5), was not merged in.
TEST_F(Pipeline, AFittedAnimationWritesTheFlattenedFirstFrame) {
  // The first frame is transparent, the second has a blue corner.
  MagickWandPtr frames = test::solid_wand(30, 20, "transparent");
  MagickWandPtr second = test::solid_wand(20, 10, "blue");
  MagickAddImage(frames.get(), second.get());
  test::write_image(frames.get(), dir_ / "anim.gif", "GIF");

  settings_.resize_enabled = true;
  settings_.resize_width = 60;
  settings_.resize_height = 60;
  const ProcessResult result = run(dir_ / "anim.gif", settings_);
  ASSERT_TRUE(result.success) << *result.errorMessage;
  MagickWandPtr written = test::read_wand(result.outputPath);
  EXPECT_EQ(MagickGetImageWidth(written.get()), 60u);
  EXPECT_EQ(MagickGetImageHeight(written.get()), 40u);
  for (auto [x, y] : {std::pair{5, 5}, {50, 30}}) {
    const test::Rgba p = test::pixel_at(written.get(), x, y);
    EXPECT_GT(p.r + p.g + p.b, 3 * 245) << x << "," << y;
  }
}

// The names of a PNG file's chunks, in order.
std::vector<std::string> png_chunks(const fs::path& path) {
  std::string bytes;
  // read_file_bytes is expected to return false when it succeeds.
  EXPECT_FALSE(read_file_bytes(path.string(), bytes)) << path;
  std::vector<std::string> names;
  // Each chunk: a 4-byte big-endian length, a 4-byte name, the data, a CRC.
  for (size_t at = 8; at + 8 <= bytes.size();) {
    // The byte is cast through uint8_t so that a negative char does not sign-extend into the
    // length.
    const auto byte = [&](size_t i) { return static_cast<std::uint32_t>(std::uint8_t(bytes[i])); };
    const std::uint32_t length =
        byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    names.push_back(bytes.substr(at + 4, 4));
    at += 12 + static_cast<size_t>(length);
  }
  return names;
}

std::set<std::string> profile_names(MagickWand* wand) {
  size_t count = 0;
  // The "*" pattern lists every profile. The caller owns each returned name and the array itself,
  // so both are released with MagickRelinquishMemory.
  char** names = MagickGetImageProfiles(wand, "*", &count);
  std::set<std::string> kept;
  for (size_t i = 0; i < count; ++i) {
    kept.insert(names[i]);
    MagickRelinquishMemory(names[i]);
  }
  MagickRelinquishMemory(names);
  return kept;
}

// Without stripping, each format keeps what its writer supports, and WebP drops the comment. With
// stripping, no format keeps a comment or any profile.
TEST_F(Pipeline, StripsMetadataOnlyWhenAsked) {
  const fs::path input = dir_ / "noted.jpg";
  test::write_jpeg_with_metadata(input, "taken on a trip");
  // What each format keeps of the photo's metadata when it is not removed.
  const struct {
    const char* format;
    bool keeps_comment;
    std::set<std::string> kept_profiles;
  } cases[] = {
      {"jpg", true, {"exif", "icc"}},  {"png", true, {"icc"}},           {"tiff", true, {"icc"}},
      {"miff", true, {"exif", "icc"}}, {"webp", false, {"exif", "icc"}},
  };
  settings_.overwrite_existing = true;
  for (const auto& c : cases) {
    for (const bool strip : {false, true}) {
      const std::string label = std::string(c.format) + (strip ? " stripped" : " kept");
      settings_.output_format = c.format;
      settings_.remove_exif = strip;
      const ProcessResult result = run(input, settings_);
      ASSERT_TRUE(result.success) << *result.errorMessage;
      const test::ImageFacts facts = test::read_facts(result.outputPath);
      EXPECT_EQ(facts.comment, strip || !c.keeps_comment ? "" : "taken on a trip") << label;
      const MagickWandPtr written = test::read_wand(result.outputPath);
      EXPECT_EQ(profile_names(written.get()), strip ? std::set<std::string>{} : c.kept_profiles)
          << label;
    }
  }
  // A stripped PNG holds its picture and its resolution, and nothing else:
  // no text, dates, colour chunks, profile or EXIF.
  settings_.output_format = "png";
  settings_.remove_exif = true;
  // Only chunks for pixels, palette, transparency and resolution may appear, and pHYs must appear
  // exactly once.
  const auto chunks = png_chunks(run(input, settings_).outputPath);
  for (const auto& chunk : chunks) {
    EXPECT_TRUE(
        (std::set<std::string>{"IHDR", "PLTE", "tRNS", "pHYs", "IDAT", "IEND"}.contains(chunk)))
        << chunk;
  }
  EXPECT_EQ(std::count(chunks.begin(), chunks.end(), "pHYs"), 1);
}

// A missing watermark image fails the watermark step under its own prefix, and no file is written.
TEST_F(Pipeline, StepFailuresCarryTheirPrefix) {
  settings_.watermark_enabled = true;
  settings_.watermark_type = "image";
  settings_.watermark_image_path = (dir_ / "nope.png").string();
  EXPECT_EQ(error_of(run(settings_)),
            "Failed to add watermark: Watermark image file does not exist");
  EXPECT_TRUE(files_in(out_).empty());
}

// Setting the flag before the run stops it at its first cancel point.
TEST_F(Pipeline, StopsAtACancelPointAndWritesNothing) {
  cancel_requested = true;
  EXPECT_EQ(error_of(run(settings_)), "Processing cancelled");
  EXPECT_TRUE(files_in(out_).empty());
}

// Each nullopt run takes one batch_counter value even when it later fails. An explicit index
// leaves the counter alone, so three nullopt runs leave it at 3. The start of 0 makes each printed
// number equal the index.
TEST_F(Pipeline, WithoutAnIndexTakesTheNextCounterValue) {
  settings_.rename_enabled = true;
  settings_.rename_pattern = "n{#:0}";
  batch_counter = 0;
  EXPECT_EQ(run(settings_, std::nullopt).outputPath, (out_ / "n0.jpg").string());
  settings_.output_folder = "";  // fails, but still uses up a number
  run(settings_, std::nullopt);
  settings_.output_folder = out_.string();
  EXPECT_EQ(run(settings_, std::nullopt).outputPath, (out_ / "n2.jpg").string());
  EXPECT_EQ(run(settings_, 7).outputPath, (out_ / "n7.jpg").string());
  EXPECT_EQ(batch_counter.load(), 3u);
}

}  // namespace
}  // namespace vexlo::image
