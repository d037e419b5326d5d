#include "image/ops/watermark.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "core/failure.hpp"
#include "fixtures.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::image {
namespace {

struct Box {
  std::int64_t x0, y0, x1, y1;  // x1, y1 exclusive
};

// Counts the pixels inside and outside `box` that are no longer white.
std::pair<int, int> marked_pixels(MagickWand* wand, Box box) {
  const size_t w = MagickGetImageWidth(wand), h = MagickGetImageHeight(wand);
  std::vector<unsigned char> rgb(w * h * 3);
  MagickExportImagePixels(wand, 0, 0, w, h, "RGB", CharPixel, rgb.data());
  int inside = 0, outside = 0;
  for (size_t y = 0; y < h; ++y) {
    for (size_t x = 0; x < w; ++x) {
      const unsigned char* p = &rgb[(y * w + x) * 3];
      if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
      const bool in = std::int64_t(x) >= box.x0 && std::int64_t(x) < box.x1 &&
                      std::int64_t(y) >= box.y0 && std::int64_t(y) < box.y1;
      ++(in ? inside : outside);
    }
  }
  return {inside, outside};
}

ProcessingSettings text_mark(const std::string& text, const std::string& position) {
  ProcessingSettings s;
  s.watermark_type = "text";
  s.watermark_text = text;
  s.watermark_font_size = 20;
  s.watermark_color = "#ff0000";
  s.watermark_position = position;
  s.watermark_opacity = 1;
  return s;
}

std::string failure_of(MagickWand* wand, const ProcessingSettings& settings) {
  try {
    apply_watermark(wand, settings);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "(no failure)";
}

TEST(Watermark, TextIsDrawnInsideItsBoxAtEachPosition) {
  // "Sample" at size 20: a 96 × 30 canvas on a 200 × 100 image.
  const struct {
    const char* position;
    Box box;
  } cases[] = {
      {"bottom-right", {94, 60, 190, 90}},
      {"top-left", {10, 10, 106, 40}},
      {"center", {52, 35, 148, 65}},
  };
  for (const auto& c : cases) {
    MagickWandPtr wand = test::solid_wand(200, 100, "white");
    apply_watermark(wand.get(), text_mark("  Sample \n", c.position));
    const auto [inside, outside] = marked_pixels(wand.get(), c.box);
    EXPECT_GT(inside, 50) << c.position;
    EXPECT_EQ(outside, 0) << c.position;
  }
}

TEST(Watermark, SomeSettingsDrawNothing) {
  ProcessingSettings other_kind = text_mark("Sample", "center");
  other_kind.watermark_type = "Text";
  ProcessingSettings image_without_path = text_mark("Sample", "center");
  image_without_path.watermark_type = "image";
  const ProcessingSettings cases[] = {
      text_mark(" \t ", "center"),
      other_kind,
      image_without_path,
      // Too large for the image: wrapped far outside, except at top-left.
      text_mark("Sample Sample Sample", "center"),
      text_mark("Sample Sample Sample", "top-right"),
  };
  for (const auto& settings : cases) {
    MagickWandPtr wand = test::solid_wand(100, 100, "white");
    apply_watermark(wand.get(), settings);
    EXPECT_EQ(marked_pixels(wand.get(), {0, 0, 0, 0}).second, 0) << settings.watermark_text;
  }
  MagickWandPtr clipped = test::solid_wand(100, 100, "white");
  apply_watermark(clipped.get(), text_mark("Sample Sample Sample", "top-left"));
  EXPECT_GT(marked_pixels(clipped.get(), {10, 10, 100, 100}).first, 50);
}

TEST(Watermark, ImageMarkIsAFifthOfTheWidthFadedAndPlaced) {
  test::TempDir dir;
  test::write_solid(dir / "mark.png", 100, 50, "red", "PNG");
  test::write_solid(dir / "see-through.png", 100, 50, "rgba(255,0,0,0.8)", "PNG");
  ProcessingSettings s = text_mark("", "bottom-right");
  s.watermark_type = "image";
  s.watermark_opacity = 0.5f;

  // 40 × 20 at (150, 120). Every channel is multiplied: an opaque mark gets
  // darker, one with transparency also fades.
  const struct {
    const char* mark;
    test::Rgba expected;
  } cases[] = {{"mark.png", {128, 0, 0, 255}}, {"see-through.png", {204, 153, 153, 255}}};
  for (const auto& c : cases) {
    s.watermark_image_path = (dir / c.mark).string();
    MagickWandPtr wand = test::solid_wand(200, 150, "white");
    apply_watermark(wand.get(), s);
    const auto [inside, outside] = marked_pixels(wand.get(), {150, 120, 190, 140});
    EXPECT_EQ(inside, 40 * 20) << c.mark;
    EXPECT_EQ(outside, 0) << c.mark;
    const test::Rgba p = test::pixel_at(wand.get(), 170, 130);
    EXPECT_NEAR(p.r, c.expected.r, 2) << c.mark;
    EXPECT_NEAR(p.g, c.expected.g, 2) << c.mark;
    EXPECT_NEAR(p.b, c.expected.b, 2) << c.mark;
  }
  s.watermark_image_path = (dir / "mark.png").string();

  // Turned counter-clockwise by 90 degrees; placed by the unrotated size.
  s.watermark_opacity = 1;
  s.watermark_position = "top-left";
  s.watermark_rotation = 90;
  MagickWandPtr turned = test::solid_wand(200, 150, "white");
  apply_watermark(turned.get(), s);
  EXPECT_EQ(marked_pixels(turned.get(), {10, 10, 30, 50}).second, 0);
  EXPECT_EQ(test::pixel_at(turned.get(), 15, 45).r, 255);
  EXPECT_EQ(test::pixel_at(turned.get(), 15, 45).g, 0);

  // Zero and negative rotations leave the mark as it is.
  s.watermark_rotation = -90;
  MagickWandPtr unturned = test::solid_wand(200, 150, "white");
  apply_watermark(unturned.get(), s);
  EXPECT_EQ(marked_pixels(unturned.get(), {10, 10, 50, 30}).second, 0);
}

TEST(Watermark, FailuresNameTheirStep) {
  test::TempDir dir;
  test::write_solid(dir / "mark.png", 100, 50, "red", "PNG");
  ProcessingSettings missing = text_mark("", "center");
  missing.watermark_type = "image";
  missing.watermark_image_path = (dir / "nope.png").string();
  ProcessingSettings tiny_main = missing;
  tiny_main.watermark_image_path = (dir / "mark.png").string();
  ProcessingSettings bad_color = text_mark("Sample", "center");
  bad_color.watermark_color = "no-such-colour";
  ProcessingSettings nul_color = text_mark("Sample", "center");
  nul_color.watermark_color = std::string("red\0x", 5);

  MagickWandPtr wand = test::solid_wand(200, 100, "white");
  EXPECT_EQ(failure_of(wand.get(), missing), "Watermark image file does not exist");
  // A pipe as the mark is refused at once instead of blocking the run.
  ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
  ProcessingSettings pipe_mark = missing;
  pipe_mark.watermark_image_path = (dir / "pipe.png").string();
  EXPECT_EQ(failure_of(wand.get(), pipe_mark), "Failed to open watermark image: Invalid argument");
  EXPECT_EQ(failure_of(wand.get(), nul_color),
            "Failed to set text color: could not convert to cstring");
  EXPECT_TRUE(failure_of(wand.get(), bad_color).starts_with("Failed to set text color: "));
  MagickWandPtr narrow = test::solid_wand(4, 100, "white");
  EXPECT_TRUE(failure_of(narrow.get(), tiny_main).starts_with("Failed to resize watermark: "));
  EXPECT_EQ(marked_pixels(wand.get(), {0, 0, 0, 0}).second, 0);
}

TEST(Watermark, AListedFontIsUsedAndAnyOtherNameIsIgnored) {
  const auto render = [](const std::string& family) {
    MagickWandPtr wand = test::solid_wand(200, 60, "white");
    ProcessingSettings s = text_mark("Sample", "top-left");
    s.watermark_font_family = family;
    apply_watermark(wand.get(), s);
    std::vector<unsigned char> gray(200 * 60);
    MagickExportImagePixels(wand.get(), 0, 0, 200, 60, "I", CharPixel, gray.data());
    return gray;
  };
  const auto plain = render("");
  EXPECT_EQ(render("No Such Font"), plain);
  EXPECT_EQ(render("/etc/passwd"), plain);

  size_t count = 0;
  char** fonts = MagickQueryFonts("*", &count);
  std::vector<std::string> listed(fonts, fonts + count);
  for (size_t i = 0; i < count; ++i) MagickRelinquishMemory(fonts[i]);
  MagickRelinquishMemory(fonts);
  bool some_font_differs = false;
  for (size_t i = 0; i < listed.size() && i < 8 && !some_font_differs; ++i) {
    some_font_differs = render(listed[i]) != plain;
  }
  if (count == 0) GTEST_SKIP() << "the library lists no fonts here";
  EXPECT_TRUE(some_font_differs);
}

}  // namespace
}  // namespace vexlo::image
