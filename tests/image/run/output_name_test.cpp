/*
 * Checks the file names that build_output_file_name produces from a source path, a rename pattern,
 * an output format and a batch index, and the extension and library name that output_format_for
 * picks for each format string. Every name is built against the fixed kToday date, so the date
 * tokens give a known result. The last test compares current_utc_date with the system clock read
 * through gmtime_r.
 */
#include "image/run/output_name.hpp"

#include <gtest/gtest.h>

#include "image/io/output_format.hpp"

namespace vexlo::image {
namespace {

constexpr CalendarDate kToday{2026, 3, 5};

// Fills only the rename and format fields of a default ProcessingSettings, so each case varies
// just what the name depends on.
std::string name_for(std::string_view path, std::string pattern, std::string format,
                     std::uint64_t index, bool rename = true) {
  ProcessingSettings s;
  s.rename_enabled = rename;
  s.rename_pattern = std::move(pattern);
  s.output_format = std::move(format);
  return build_output_file_name(path, s, index, kToday);
}

// Number tokens add the index to their start and pad to their width without cutting a wider value:
// {####:1} with index 2 gives 3, padded to 0003, while {##:95} with index 9 gives 104 in full. A
// start too large for 64 bits acts as 1, so index 3 gives 4. When there are two number tokens,
// both print the first one's value and width. Malformed or wrongly cased tokens stay literal. The
// original name is inserted before tokens are expanded, so "{year}" inside a file name is expanded
// too.
TEST(OutputName, FollowsThePatternRules) {
  const std::string photo = "C:/photos/IMG_0042.JPG";
  const struct {
    std::string path;
    std::string pattern;
    std::string format;
    std::uint64_t index;
    bool rename;
    std::string expected;
  } cases[] = {
      {photo, "{original_name}", "png", 0, false, "IMG_0042.png"},
      {photo, "{original_name}_{original_ext}", "jpeg", 0, true, "IMG_0042_JPG.jpg"},
      {photo, "trip_{####:1}", "jpg", 0, true, "trip_0001.jpg"},
      {photo, "trip_{####:1}", "jpg", 2, true, "trip_0003.jpg"},
      {photo, "trip_{##:95}", "jpg", 9, true, "trip_104.jpg"},
      {photo, "trip_{###:1}", "jpg", 7, true, "trip_008.jpg"},
      // Without a number token "{index}" is the 1-based position.
      {photo, "{index}_{original_name}", "jpg", 0, true, "1_IMG_0042.jpg"},
      {photo, "{index}_{original_name}", "jpg", 4, true, "5_IMG_0042.jpg"},
      {photo, "{##:1}_{index}", "jpg", 0, true, "01_{index}.jpg"},
      {photo, "{year}-{month}-{day}_{camera}", "jpg", 0, true, "2026-03-05_Unknown.jpg"},
      {photo, "{lens}{aperture}{shutter}{iso}{focal_length}", "jpg", 0, true,
       "UnknownUnknownUnknownUnknownUnknown.jpg"},
      {photo, "{##:1}_{####:7}", "jpg", 4, true, "05_05.jpg"},
      {photo, "{#:0}", "jpg", 12, true, "12.jpg"},
      {photo, "{#:99999999999999999999}", "jpg", 3, true, "4.jpg"},
      {photo, "{#:}{:1}{#1}", "jpg", 3, true, "{#:}{:1}{#1}.jpg"},
      {photo, "   ", "jpg", 0, true, "   .jpg"},
      {photo, "", "png", 0, true, "IMG_0042.png"},
      {photo, "{Year}", "jpg", 0, true, "{Year}.jpg"},
      {"C:/in/README", "{original_name}.{original_ext}", "jpg", 0, true, "README..jpg"},
      {"/in/{year}.png", "{original_name}", "jpg", 0, true, "2026.jpg"},
      {"/in/.hidden", "{original_name}|{original_ext}", "jpg", 0, true, ".hidden|.jpg"},
      {"/in/a.", "{original_name}|{original_ext}", "jpg", 0, true, "a|.jpg"},
      {"/in/a.b.c/", "{original_name}|{original_ext}", "jpg", 0, true, "a.b|c.jpg"},
      {"/in/..", "{original_name}|{original_ext}", "jpg", 0, true, "image|.jpg"},
      {"/", "", "jpg", 0, false, "image.jpg"},
      // "\" is an ordinary character on this platform.
      {"/in/pics\\a.png", "", "jpg", 0, false, "pics\\a.jpg"},
      // The name is kept as built; the pipeline decides whether it may be used.
      {photo, "sub/{original_name}", "jpg", 0, true, "sub/IMG_0042.jpg"},
      {photo, "../{original_name}", "jpg", 0, true, "../IMG_0042.jpg"},
      {photo, "100%_[1]_{original_name}", "jpg", 0, true, "100%_[1]_IMG_0042.jpg"},
  };
  // The stream suffix names the failing case, because every case shares one assertion.
  for (const auto& c : cases) {
    EXPECT_EQ(name_for(c.path, c.pattern, c.format, c.index, c.rename), c.expected)
        << c.path << " " << c.pattern;
  }
}

// A width of 70000 with start 1 and index 0 gives the value 1 padded to 70000 digits, which shows
// there is no width limit.
TEST(OutputName, AVeryWideNumberTokenIsPaddedInFull) {
  const std::string pattern = "{" + std::string(70000, '#') + ":1}";
  const std::string name = name_for("/in/a.jpg", pattern, "jpg", 0);
  EXPECT_EQ(name, std::string(69999, '0') + "1.jpg");
}

TEST(OutputName, TakesTheFormatsExtension) {
  const struct {
    const char* format;
    const char* extension;
    const char* magick;
    bool quality;
  } cases[] = {
      {"PNG", "png", "PNG", true},     {"Jpeg", "jpg", "JPEG", true},
      {"jpg", "jpg", "JPEG", true},    {"png ", "jpg", "JPEG", true},
      {"", "jpg", "JPEG", true},       {"xyz", "jpg", "JPEG", true},
      {"dib", "bmp", "BMP", false},    {"tif", "tiff", "TIFF", true},
      {"jpc", "jp2", "JP2", true},     {"heif", "heic", "HEIC", true},
      {"gif", "gif", "GIF", false},    {"webp", "webp", "WEBP", true},
      {"miff", "miff", "MIFF", false}, {"J2\u212A", "j2k", "J2K", true},
  };
  for (const auto& c : cases) {
    const OutputFormat format = output_format_for(c.format);
    EXPECT_EQ(format.extension, c.extension) << c.format;
    EXPECT_EQ(format.magick_name, c.magick) << c.format;
    EXPECT_EQ(format.takes_quality, c.quality) << c.format;
    EXPECT_EQ(name_for("/in/a.png", "", c.format, 0, false), std::string("a.") + c.extension);
  }
}

// All three calendar fields must match the UTC calendar day, not the local one.
TEST(OutputName, UsesTodaysDateInUtc) {
  const CalendarDate today = current_utc_date();
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  EXPECT_EQ(today.year, utc.tm_year + 1900);
  EXPECT_EQ(today.month, static_cast<unsigned>(utc.tm_mon + 1));
  EXPECT_EQ(today.day, static_cast<unsigned>(utc.tm_mday));
}

}  // namespace
}  // namespace vexlo::image
