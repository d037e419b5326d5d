#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "image/io/path_name.hpp"
#include "image/ops/resize.hpp"
#include "image/ops/saturate.hpp"
#include "image/ops/watermark_geometry.hpp"

namespace vexlo::image {
namespace {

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

TEST(Geometry, WatermarkOffsetsWrapWhenTheMarkDoesNotFit) {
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
      {{100, 100}, {192, 60}, "center", {2147483602u, 20}},
      {{100, 100}, {192, 60}, "top-right", {4294967194u, 10}},
      {{197, 100}, {192, 60}, "top-right", {4294967291u, 10}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(watermark_offset(c.image, c.mark, c.position), c.expected) << c.position;
  }
}

TEST(Geometry, TextCanvasCountsBytesAndSaturates) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    std::string_view text;
    float font_size;
    Size expected;
  } cases[] = {
      {"Sample", 40, {192, 60}},
      {"\xE6\x97\xA5\xE6\x9C\xAC", 40, {192, 60}},  // two CJK characters, six bytes
      {"Sample", -5, {0, 0}},
      {"Sample", nan, {0, 0}},
      {"Sample", 1e30f, {4294967295u, 4294967295u}},
  };
  for (const auto& c : cases) EXPECT_EQ(text_canvas_size(c.text, c.font_size), c.expected);
}

TEST(Geometry, ImageMarkIsAFifthOfTheWidth) {
  EXPECT_EQ(image_mark_size({4000, 3000}, {500, 250}), (Size{800, 400}));
  EXPECT_EQ(image_mark_size({1000, 10}, {3, 7}), (Size{200, 466}));
  EXPECT_EQ(image_mark_size({4, 4}, {500, 250}), (Size{0, 0}));
}

TEST(Geometry, TrimsUnicodeWhiteSpace) {
  EXPECT_EQ(trim_white_space(" \t\nSample text\r\n"), "Sample text");
  EXPECT_EQ(trim_white_space("\u3000\u00A0a b\u2003"), "a b");
  EXPECT_EQ(trim_white_space("   "), "");
}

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

TEST(Geometry, SaturatingConversions) {
  EXPECT_EQ(saturate_cast<std::uint32_t>(std::nan("")), 0u);
  EXPECT_EQ(saturate_cast<std::uint32_t>(-1.0), 0u);
  EXPECT_EQ(saturate_cast<std::uint32_t>(42.9), 42u);
  EXPECT_EQ(saturate_cast<std::uint32_t>(1e20), 4294967295u);
  EXPECT_EQ(saturate_cast<std::int64_t>(-1e300), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(saturate_cast<std::uint64_t>(1e300), std::numeric_limits<std::uint64_t>::max());
}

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
