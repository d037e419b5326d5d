/*
 * Checks the pure arithmetic and string helpers behind resizing and watermarking: fitting a size
 * into a box, watermark offsets, text canvas layout, image mark size, white-space trimming, filter
 * lookup by name, saturating casts and the last component of a path. Each test is a table of
 * inputs and expected results, walked in a loop. Each check streams its inputs into the failure
 * message, so a failing row can be told apart from the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "image/io/path_name.hpp"
#include "image/ops/resize.hpp"
#include "image/ops/saturate.hpp"
#include "image/ops/watermark_geometry.hpp"

namespace vexlo::image {
namespace {

// Each case shows the scale and the truncation. For 4000x3000 into 800x800, the factor is
// 800/4000, so the height is 600. For 333x777 into 100x100, the width is 333*100/777 = 42.86,
// which is truncated to 42 rather than rounded. A 100x50 image in a 400x400 box is enlarged to
// 400x200. The last two rows use boxes near the 32-bit limit: 1x100 into 4e9 gives 40000000 x 4e9,
// so the intermediate products must not overflow.
TEST(Geometry, FitKeepsTheAspectRatioAndTruncates) {
  const struct {
    Size image, box, expected;
  } cases[] = {
      {{4000, 3000}, {800, 800}, {800, 600}},
      {{3000, 4000}, {800, 800}, {600, 800}},
      {{4000, 3000}, {1920, 1080}, {1440, 1080}},
      {{333, 777}, {100, 100}, {42, 100}},
      {{100, 50}, {400, 400}, {400, 200}},
      {{100, 100}, {50, 50}, {50, 50}},
      {{1, 10}, {4000000000u, 10}, {1, 10}},
      {{1, 100}, {4000000000u, 4000000000u}, {40000000, 4000000000u}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fit_size(c.image, c.box), c.expected) << c.image.width << "x" << c.image.height;
  }
}

// The margin is 10. For bottom-right with a 1000x800 image and a 192x60 mark, x = 1000-192-10 =
// 798 and y = 800-60-10 = 730. For center, x = (1000-192)/2 = 404. Names are case-sensitive, so
// "Bottom-Right" lands at the top-left margin. A corner falls back to the near margin once the
// mark plus both margins exceed the image. 180+20 = 200 still fits and gives x = 10, while 197 <
// 192+20 gives x = 10 from the fallback. Center falls back only when the mark is larger than the
// image, so a 100-pixel mark in 100 gives 0.
TEST(Geometry, WatermarkOffsetsKeepTheMarginAndNeverLoseTheMark) {
  const struct {
    Size image, mark;
    const char* position;
    Offset expected;
  } cases[] = {
      {{1000, 800}, {192, 60}, "bottom-right", {798, 730}},
      {{1000, 800}, {192, 60}, "center", {404, 370}},
      {{1000, 800}, {192, 60}, "top-left", {10, 10}},
      {{1000, 800}, {192, 60}, "top-right", {798, 10}},
      {{1000, 800}, {192, 60}, "bottom-left", {10, 730}},
      {{1000, 800}, {192, 60}, "Bottom-Right", {10, 10}},
      {{4000, 3000}, {800, 400}, "bottom-right", {3190, 2590}},
      // Too wide or too tall: from the near margin, whatever the corner.
      {{100, 100}, {192, 60}, "center", {10, 20}},
      {{100, 100}, {192, 60}, "top-right", {10, 10}},
      {{100, 100}, {60, 192}, "bottom-right", {30, 10}},
      {{100, 100}, {100, 100}, "center", {0, 0}},
      {{100, 100}, {101, 50}, "center", {10, 25}},
      // Fits, but not with both margins: still starts at the near one.
      {{197, 100}, {192, 60}, "top-right", {10, 10}},
      {{200, 100}, {180, 60}, "bottom-right", {10, 30}},
      {{200, 100}, {179, 60}, "bottom-right", {11, 30}},
      {{4294967295u, 10}, {0, 0}, "bottom-right", {4294967285u, 10}},
      {{0, 0}, {4294967295u, 4294967295u}, "bottom-left", {10, 10}},
  };
  // The last two rows show that neither a 32-bit-max image nor a 32-bit-max mark wraps around.
  for (const auto& c : cases) {
    EXPECT_EQ(watermark_offset(c.image, c.mark, c.position), c.expected)
        << c.position << " " << c.mark.width << "x" << c.mark.height;
  }
}

// With extent {67, 27, 20} and font size 20, the canvas is 67+2*20 by 27+2*20 = 107x67. origin_x
// is the font size, and origin_y is the font size plus the extent's third value. Fractional
// extents are rounded up first: 66.5 becomes 67 and 26.2 becomes 27. A zero, negative, NaN or
// infinite font size gives an empty canvas at origin 0,0. A huge extent saturates to the 32-bit
// maximum instead of wrapping.
TEST(Geometry, TextCanvasLeavesAFontSizeOfRoomAroundTheMeasuredText) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  const struct {
    TextExtent extent;
    float font_size;
    Size size;
    double origin_x, origin_y;
  } cases[] = {
      {{67, 27, 20}, 20, {107, 67}, 20, 40},
      {{66.5, 26.2, 20}, 20, {107, 67}, 20, 40},
      {{67, 27, 20}, 0, {0, 0}, 0, 0},
      {{67, 27, 20}, -5, {0, 0}, 0, 0},
      {{67, 27, 20}, nan, {0, 0}, 0, 0},
      {{67, 27, 20}, infinity, {0, 0}, 0, 0},
      {{1e30, 1e30, 20}, 20, {4294967295u, 4294967295u}, 20, 40},
  };
  for (const auto& c : cases) {
    const TextCanvas canvas = text_canvas(c.extent, c.font_size);
    EXPECT_EQ(canvas.size, c.size) << c.font_size;
    EXPECT_DOUBLE_EQ(canvas.origin_x, c.origin_x) << c.font_size;
    EXPECT_DOUBLE_EQ(canvas.origin_y, c.origin_y) << c.font_size;
  }
}

// The width is image width / 5, and the height keeps the mark's aspect. 4000/5 = 800 and
// 250*800/500 = 400. For the second call, 1000/5 = 200 and 7*200/3 = 466.67, truncated to 466. A
// 4-pixel image gives width 0, so the mark collapses to 0x0.
TEST(Geometry, ImageMarkIsAFifthOfTheWidth) {
  EXPECT_EQ(image_mark_size({4000, 3000}, {500, 250}), (Size{800, 400}));
  EXPECT_EQ(image_mark_size({1000, 10}, {3, 7}), (Size{200, 466}));
  EXPECT_EQ(image_mark_size({4, 4}, {500, 250}), (Size{0, 0}));
}

// Trimming covers Unicode spaces, including U+3000, U+00A0 and U+2003, as well as ASCII ones.
// Inner spaces are kept, and an all-space string becomes empty.
TEST(Geometry, TrimsUnicodeWhiteSpace) {
  EXPECT_EQ(trim_white_space(" \t\nSample text\r\n"), "Sample text");
  EXPECT_EQ(trim_white_space("\u3000\u00A0a b\u2003"), "a b");
  EXPECT_EQ(trim_white_space("   "), "");
}

// Only the exact, case-sensitive names map to their filters. Anything else falls back to Lanczos,
// including a different case, an empty name or a trailing space.
TEST(Geometry, FilterNamesMatchExactly) {
  EXPECT_EQ(resize_filter_from_name("Point"), PointFilter);
  EXPECT_EQ(resize_filter_from_name("Hanning"), HanningFilter);
  EXPECT_EQ(resize_filter_from_name("Hamming"), HammingFilter);
  EXPECT_EQ(resize_filter_from_name("Welch"), WelshFilter);
  EXPECT_EQ(resize_filter_from_name("LanczosRadius"), LanczosRadiusFilter);
  for (const char* other : {"lanczos", "POINT", "CubicSpline", "", "Mitchell "}) {
    EXPECT_EQ(resize_filter_from_name(other), LanczosFilter) << other;
  }
}

// NaN and negative values clamp to 0, fractions truncate toward zero, and out-of-range values
// clamp to the target type's minimum or maximum.
TEST(Geometry, SaturatingConversions) {
  EXPECT_EQ(saturate_cast<std::uint32_t>(std::nan("")), 0u);
  EXPECT_EQ(saturate_cast<std::uint32_t>(-1.0), 0u);
  EXPECT_EQ(saturate_cast<std::uint32_t>(42.9), 42u);
  EXPECT_EQ(saturate_cast<std::uint32_t>(1e20), 4294967295u);
  EXPECT_EQ(saturate_cast<std::int64_t>(-1e300), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(saturate_cast<std::uint64_t>(1e300), std::numeric_limits<std::uint64_t>::max());
}

// A trailing slash and a final "." are skipped, so the component before them is returned. A last
// ".." yields nothing, as do "/", "" and ".". Backslashes are not separators, so a Windows-style
// path comes back whole.
TEST(Geometry, LastComponentOfAPath) {
  const struct {
    std::string_view path;
    std::optional<std::string> expected;
  } cases[] = {
      {"/pics/a.jpg", "a.jpg"},
      {"a.jpg", "a.jpg"},
      {"/usr/bin/", "bin"},
      {"x/y/.", "y"},
      {"./a", "a"},
      {"/pics/..", std::nullopt},
      {"/", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"C:\\pics\\a.jpg", "C:\\pics\\a.jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(last_component(c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace vexlo::image
