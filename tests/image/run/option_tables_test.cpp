// The settings page offers its choices from one table file; every value it
// can store must mean to the engine what the page says it means.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.hpp"
#include "image/io/output_format.hpp"
#include "image/ops/resize.hpp"
#include "image/ops/watermark_geometry.hpp"
#include "image/run/pipeline.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::image {
namespace {

namespace fs = std::filesystem;

// Uses EXPECT rather than ASSERT, so a missing file is reported and the caller carries on with
// empty text.
std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The table file is parsed once, on first use, and the parsed result is shared by every test.
const nlohmann::json& tables() {
  static const nlohmann::json parsed = nlohmann::json::parse(read_text(VEXLO_OPTION_TABLES_JSON));
  return parsed;
}

template <class T>
std::vector<T> values_of(const char* table) {
  std::vector<T> values;
  for (const auto& entry : tables().at(table)) values.push_back(entry.at("value").get<T>());
  return values;
}

// What the README lists under the things the program does not do.
std::string readme_limits() {
  const std::string readme = read_text(VEXLO_README);
  const size_t start = readme.find("## What it does not do");
  if (start == std::string::npos) return "";
  const size_t end = readme.find("\n## ", start + 1);
  return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Each char is cast to unsigned char before toupper, which is needed for chars with negative
// values.
std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The table lists 32 filters. Every name the library parses must map to that same enum value, and
// the known values must rise in table order.
TEST(OptionTables, EveryFilterIsTheLibrarysFilterOfThatName) {
  const auto names = values_of<std::string>("resizeFilters");
  ASSERT_EQ(names.size(), 32u);
  ssize_t previous = -1;
  for (const auto& name : names) {
    const ssize_t known = ParseCommandOption(MagickFilterOptions, MagickFalse, name.c_str());
    // A name this library does not know must fall back to Lanczos.
    if (known < 0) {
      // A name this library version lacks resamples like any unknown text.
      EXPECT_EQ(resize_filter_from_name(name), LanczosFilter) << name;
      continue;
    }
    EXPECT_EQ(resize_filter_from_name(name), static_cast<FilterTypes>(known)) << name;
    // previous starts at −1, so the first known filter always passes.
    EXPECT_GT(known, previous) << name << " is out of the library's order";
    previous = known;
  }
  // CubicSpline is expected to be unknown to this library; the test fails once the library learns
  // it.
  EXPECT_LT(ParseCommandOption(MagickFilterOptions, MagickFalse, "CubicSpline"), 0)
      << "this library knows CubicSpline now: map it";
}

// Every filter in the table must stretch a 20×10 image to exactly 7×5 without throwing.
TEST(OptionTables, EveryFilterResizesAnImage) {
  ProcessingSettings settings = test::plain_settings("/unused");
  settings.resize_mode = "stretch";
  settings.resize_width = 7;
  settings.resize_height = 5;
  for (const auto& name : values_of<std::string>("resizeFilters")) {
    auto wand = test::solid_wand(20, 10, "blue");
    settings.resize_filter = name;
    EXPECT_NO_THROW(apply_resize(wand.get(), settings)) << name;
    EXPECT_EQ(current_image_size(wand.get()), (Size{7, 5})) << name;
  }
}

// A 40×30 image in a 20×20 box: fit keeps the 4:3 ratio and gives 20×15, while fill and stretch
// both end at 20×20. Any mode missing from the map fails the test.
TEST(OptionTables, EveryResizeModeIsTheEnginesOwn) {
  ProcessingSettings settings = test::plain_settings("/unused");
  settings.resize_width = 20;
  settings.resize_height = 20;
  const std::map<std::string, Size> expected{
      {"fit", {20, 15}}, {"fill", {20, 20}}, {"stretch", {20, 20}}};
  for (const auto& mode : values_of<std::string>("resizeModes")) {
    ASSERT_TRUE(expected.contains(mode)) << mode;
    auto wand = test::solid_wand(40, 30, "blue");
    settings.resize_mode = mode;
    apply_resize(wand.get(), settings);
    EXPECT_EQ(current_image_size(wand.get()), expected.at(mode)) << mode;
  }
}

// A 100×50 mark on a 1000×800 image. The centre is ((1000−100)/2, (800−50)/2) = (450, 375). With a
// 10-pixel margin, right is 1000−100−10 = 890 and bottom is 800−50−10 = 740. The table's positions
// must land on five distinct offsets.
TEST(OptionTables, EveryPositionPlacesTheMarkWhereItsNameSays) {
  const Size image{1000, 800};
  const Size mark{100, 50};
  std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
  for (const auto& position : values_of<std::string>("watermarkPositions")) {
    const Offset offset = watermark_offset(image, mark, position);
    Offset expected{450, 375};
    if (position.find("left") != std::string::npos) expected.x = 10;
    if (position.find("right") != std::string::npos) expected.x = 890;
    if (position.starts_with("top")) expected.y = 10;
    if (position.starts_with("bottom")) expected.y = 740;
    EXPECT_EQ(offset, expected) << position;
    seen.insert({offset.x, offset.y});
  }
  EXPECT_EQ(seen.size(), 5u);
}

// Checks both directions: every format named in a quality rule takes a quality, and every output
// format takes one only if some rule names it.
TEST(OptionTables, FormatsWithAQualityControlAreTheOnesTheEngineGivesAQuality) {
  std::set<std::string> ruled;
  for (const auto& rule : tables().at("qualityRules")) {
    for (const auto& format : rule.at("formats")) {
      ruled.insert(format.get<std::string>());
      EXPECT_TRUE(output_format_for(format.get<std::string>()).takes_quality) << format;
    }
  }
  for (const auto& format : values_of<std::string>("outputFormats")) {
    EXPECT_EQ(output_format_for(format).takes_quality, ruled.contains(format)) << format;
  }
}

// 2 inputs × 2 metadata settings × 22 formats. Each write either succeeds at the input's size or
// fails with the library's cannot-write message for a format the README lists.
TEST(OptionTables, EveryOutputFormatWritesAFileThatReadsBackOrSaysItCannot) {
  // Each written file also shows whether its format stores a resolution
  // unit; those that do must say the preset's pixels per inch, with the
  // metadata removed or kept.
  std::map<bool, std::set<std::string>> with_unit;  // by metadata removal
  test::TempDir dir;
  // A one-colour PNG is stored colour-mapped; the GIF has two frames and
  // transparency. Both are inputs that encoders treat differently from a photo.
  const fs::path mapped = dir / "mapped.png";
  test::write_solid(mapped, 40, 30, "orange", "PNG");
  const fs::path animated = dir / "animated.gif";
  test::write_two_frame_gif(animated);
  const std::vector<std::pair<fs::path, Size>> inputs{{mapped, {40, 30}}, {animated, {30, 20}}};
  const std::string limits = readme_limits();
  ASSERT_FALSE(limits.empty()) << "README has no section on what the program does not do";

  const auto formats = values_of<std::string>("outputFormats");
  ASSERT_EQ(formats.size(), 22u);
  for (const auto& [input, size] : inputs) {
    for (const bool strip : {false, true}) {
      // Each input and metadata setting gets its own folder, so outputs of the same format never
      // collide.
      const fs::path out = dir / ("out_" + input.stem().string() + (strip ? "_stripped" : "_kept"));
      fs::create_directory(out);
      for (const auto& format : formats) {
        SCOPED_TRACE(input.filename().string() + " as " + format +
                     (strip ? ", metadata removed" : ", metadata kept"));
        ProcessingSettings settings = test::plain_settings(out);
        settings.output_format = format;
        settings.dpi = 300;
        settings.remove_exif = strip;
        const ProcessResult result =
            process_single_image(test::magick_app_dir(), input.string(), settings, 0);
        const std::string name(output_format_for(format).magick_name);
        if (!result.success) {
          const std::string error = result.errorMessage.value_or("");
          EXPECT_NE(
              error.find("the image library on this system cannot write the " + name + " format"),
              std::string::npos)
              << error;
          // The README section must name the format in capitals, so every format this library
          // cannot write is documented.
          EXPECT_NE(limits.find(upper(format)), std::string::npos)
              << "the README does not list " << upper(format) << " as a format it cannot write";
          continue;
        }
        const fs::path written = result.outputPath;
        EXPECT_EQ(written.extension().string(), "." + format);
        const test::ImageFacts facts = test::read_facts(written);
        EXPECT_EQ((Size{facts.width, facts.height}), size);
        // Only formats whose files store a unit are checked for 300 ppi.
        if (facts.units == UndefinedResolution) continue;  // the format stores no unit
        with_unit[strip].insert(format);
        // PNG and BMP store whole pixels per metre: 0.0254 per inch apart.
        EXPECT_NEAR(facts.x_per_inch, 300, 0.03);
        EXPECT_NEAR(facts.y_per_inch, 300, 0.03);
      }
    }
  }
  // The formats whose files carry a unit, so the loop above saw them.
  for (const bool strip : {false, true}) {
    // These six formats must have stored a unit with metadata both kept and removed, which proves
    // the unit check above actually ran for them.
    for (const char* format : {"jpg", "png", "tiff", "bmp", "psd", "miff"}) {
      EXPECT_TRUE(with_unit[strip].contains(format))
          << format << " was written without a unit, metadata " << (strip ? "removed" : "kept");
    }
  }
}

// Every resolution in the table must come back from the written PNG, within the rounding of whole
// pixels per metre.
TEST(OptionTables, EveryResolutionIsWrittenIntoTheFile) {
  test::TempDir dir;
  const fs::path input = dir / "photo.png";
  test::write_solid(input, 8, 8, "gray", "PNG");
  for (const int dpi : values_of<int>("resolutions")) {
    ProcessingSettings settings = test::plain_settings(dir.path());
    settings.dpi = dpi;
    settings.rename_enabled = true;
    // Each resolution gets its own output name, so every run writes a separate file in the shared
    // folder.
    settings.rename_pattern = "at_" + std::to_string(dpi);
    const ProcessResult result =
        process_single_image(test::magick_app_dir(), input.string(), settings, 0);
    ASSERT_TRUE(result.success) << result.errorMessage.value_or("");
    // PNG stores whole pixels per metre: 0.0254 per inch apart.
    EXPECT_NEAR(test::read_facts(result.outputPath).x_per_inch, dpi, 0.03);
  }
}

}  // namespace
}  // namespace vexlo::image
