/*
 * Draws text and image watermarks with apply_watermark onto solid in-memory wands, then inspects
 * the resulting pixels. The tests cover placement by position, clipping of marks larger than the
 * image, rotation, opacity blending, font choice and fallback, and the failure message for each
 * step. marked_pixels counts non-white pixels inside and outside a box, while the fixture
 * pixels_unlike gives the ink's bounding box and pixel count. expect_placed compares that box with
 * the 10-pixel margin on one axis at a time. Font tests render the same text under different
 * family names and compare grey levels exactly.
 */
#include "image/ops/watermark.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/failure.hpp"
#include "fixtures.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::image {
namespace {

// The bounds are half-open, so a box with x0 == x1 contains no pixel.
struct Box {
  std::int64_t x0, y0, x1, y1;  // x1, y1 exclusive
};

// Counts the pixels inside and outside `box` that are no longer white.
std::pair<int, int> marked_pixels(MagickWand* wand, Box box) {
  // Pixels are exported as 8-bit RGB without alpha, so a pixel counts as unmarked only if it is
  // exactly 255,255,255. Antialiased fringes count as marked.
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
      // With the empty box {0, 0, 0, 0}, every marked pixel is counted as outside, so .second is
      // the image's total ink.
      ++(in ? inside : outside);
    }
  }
  return {inside, outside};
}

constexpr test::Rgba kWhite{255, 255, 255, 255};

// Red at full opacity and size 20. Other settings keep their defaults, so rotation and font are
// left to them.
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

// Returns the Failure text, or "(no failure)". Other exception types are not caught here.
std::string failure_of(MagickWand* wand, const ProcessingSettings& settings) {
  try {
    apply_watermark(wand, settings);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "(no failure)";
}

// Where the ink of a mark must start or end on one axis: at the near
// margin, at the far margin, or centred.
enum class Edge { near, far, middle };

struct Placement {
  const char* position;
  Edge x, y;
};
// "Bottom-Right" is expected at near/near because position names are case-sensitive and an unknown
// name falls to the top-left margin.
constexpr Placement kPlacements[] = {
    {"bottom-right", Edge::far, Edge::far}, {"top-left", Edge::near, Edge::near},
    {"top-right", Edge::far, Edge::near},   {"bottom-left", Edge::near, Edge::far},
    {"center", Edge::middle, Edge::middle}, {"Bottom-Right", Edge::near, Edge::near},
};

// Checks the ink's extent on one axis of `length` pixels, within 3 pixels.
void expect_placed(Edge edge, std::int64_t start, std::int64_t end, std::int64_t length,
                   const std::string& what) {
  // Near means the ink starts about 10 pixels in, and far means it ends about 10 pixels before the
  // edge. Middle means start+end is close to length; for example, ink from 150 to 250 on a
  // 400-pixel axis sums to 400.
  switch (edge) {
    case Edge::near:
      EXPECT_NEAR(start, 10, 3) << what;
      break;
    case Edge::far:
      EXPECT_NEAR(end, length - 10, 3) << what;
      break;
    case Edge::middle:
      EXPECT_NEAR(start + end, length, 3) << what;
      break;
  }
  // Whatever the edge, the ink stays at least 7 pixels (the margin minus the tolerance) from both
  // borders. end is exclusive, matching ink.right == 1600 when a mark is clipped at a 1600-pixel
  // edge.
  EXPECT_GE(start, 7) << what;
  EXPECT_LE(end, length - 7) << what;
}

TEST(Watermark, TextInkSitsAtItsMarginInEveryScriptAndPosition) {
  // The first text is surrounded by spaces and a newline, which are trimmed before measuring, so
  // placement follows the visible word.
  const char* texts[] = {"  Sample \n", "Café Élan àéîõü", "日本の写真家"};
  for (const char* text : texts) {
    for (const auto& place : kPlacements) {
      const std::string what = std::string(text) + " at " + place.position;
      MagickWandPtr wand = test::solid_wand(400, 200, "white");
      ProcessingSettings settings = text_mark(text, place.position);
      settings.watermark_font_size = 24;
      apply_watermark(wand.get(), settings);
      const test::PixelBox ink = test::pixels_unlike(wand.get(), kWhite);
      // This assert stops the row before placement is checked on an image with too little ink.
      ASSERT_GT(ink.count, 100) << what;
      expect_placed(place.x, ink.left, ink.right, 400, what);
      expect_placed(place.y, ink.top, ink.bottom, 200, what);
    }
  }
}

TEST(Watermark, AMarkTooLargeForTheImageIsDrawnFromTheMarginAndClipped) {
  // Fits a 1600-pixel photo with room to spare: it ends at the margin.
  for (const auto& place : kPlacements) {
    MagickWandPtr wand = test::solid_wand(1600, 1067, "white");
    ProcessingSettings settings = text_mark("© Jane Photographer 2024", place.position);
    // At size 90 the text still fits inside both margins, so every position keeps its own edge.
    settings.watermark_font_size = 90;
    apply_watermark(wand.get(), settings);
    const test::PixelBox ink = test::pixels_unlike(wand.get(), kWhite);
    ASSERT_GT(ink.count, 5000) << place.position;
    expect_placed(place.x, ink.left, ink.right, 1600, place.position);
    expect_placed(place.y, ink.top, ink.bottom, 1067, place.position);
  }
  // Wider than the photo: drawn from the left margin, cut at the right edge.
  for (const auto& place : kPlacements) {
    MagickWandPtr wand = test::solid_wand(1600, 1067, "white");
    ProcessingSettings settings = text_mark("© Jane Photographer 2024", place.position);
    settings.watermark_font_size = 200;
    apply_watermark(wand.get(), settings);
    const test::PixelBox ink = test::pixels_unlike(wand.get(), kWhite);
    ASSERT_GT(ink.count, 5000) << place.position;
    // At size 200 the text is wider than 1600, so every position starts at the left margin and the
    // ink runs to the right edge. The vertical edge still follows the position.
    EXPECT_NEAR(ink.left, 10, 3) << place.position;
    EXPECT_EQ(ink.right, 1600) << place.position;
    expect_placed(place.y, ink.top, ink.bottom, 1067, place.position);
  }
  // An image mark taller than the image: from the top margin, cut at the
  // bottom; across it keeps its corner.
  test::TempDir dir;
  // The 100x1000 mark is scaled to a fifth of the 200-pixel width, giving 40x400. So x = 200-40-10
  // = 150 to 190, while the 400-pixel height overflows 150 and starts at y = 10.
  test::write_solid(dir / "tall.png", 100, 1000, "red", "PNG");
  ProcessingSettings tall = text_mark("", "bottom-right");
  tall.watermark_type = "image";
  tall.watermark_image_path = (dir / "tall.png").string();
  MagickWandPtr wand = test::solid_wand(200, 150, "white");
  apply_watermark(wand.get(), tall);
  const test::PixelBox ink = test::pixels_unlike(wand.get(), kWhite);
  EXPECT_EQ(ink.left, 150);
  EXPECT_EQ(ink.right, 190);
  EXPECT_EQ(ink.top, 10);
  EXPECT_EQ(ink.bottom, 150);
}

// White-space-only text, a type name in another case ("Text"), and an image type with no path each
// leave the image untouched without throwing.
TEST(Watermark, SomeSettingsDrawNothing) {
  ProcessingSettings other_kind = text_mark("Sample", "center");
  other_kind.watermark_type = "Text";
  ProcessingSettings image_without_path = text_mark("Sample", "center");
  image_without_path.watermark_type = "image";
  const ProcessingSettings cases[] = {
      text_mark(" \t ", "center"),
      other_kind,
      image_without_path,
  };
  for (const auto& settings : cases) {
    MagickWandPtr wand = test::solid_wand(100, 100, "white");
    apply_watermark(wand.get(), settings);
    EXPECT_EQ(marked_pixels(wand.get(), {0, 0, 0, 0}).second, 0) << settings.watermark_text;
  }
}

// The 100x50 mark becomes 40x20 on a 200x150 image. Bottom-right puts it at x = 200-40-10 = 150
// and y = 150-20-10 = 120. The exact counts of 800 inside and 0 outside mean no fringe beyond the
// box.
TEST(Watermark, ImageMarkIsAFifthOfTheWidthAndPlacedByItsTurnedSize) {
  test::TempDir dir;
  test::write_solid(dir / "mark.png", 100, 50, "red", "PNG");
  ProcessingSettings s = text_mark("", "bottom-right");
  s.watermark_type = "image";
  s.watermark_image_path = (dir / "mark.png").string();

  // 40 × 20 at (150, 120).
  MagickWandPtr wand = test::solid_wand(200, 150, "white");
  apply_watermark(wand.get(), s);
  const auto [inside, outside] = marked_pixels(wand.get(), {150, 120, 190, 140});
  EXPECT_EQ(inside, 40 * 20);
  EXPECT_EQ(outside, 0);

  // Turned counter-clockwise by 90 degrees: 20 × 40, still at its corner.
  s.watermark_rotation = 90;
  const struct {
    const char* position;
    Box box;
  } turned_cases[] = {{"top-left", {10, 10, 30, 50}}, {"bottom-right", {170, 100, 190, 140}}};
  for (const auto& c : turned_cases) {
    s.watermark_position = c.position;
    MagickWandPtr turned = test::solid_wand(200, 150, "white");
    apply_watermark(turned.get(), s);
    EXPECT_EQ(marked_pixels(turned.get(), c.box).first, 20 * 40) << c.position;
    EXPECT_EQ(marked_pixels(turned.get(), c.box).second, 0) << c.position;
  }

  // Zero and negative rotations leave the mark as it is.
  s.watermark_rotation = -90;
  s.watermark_position = "top-left";
  MagickWandPtr unturned = test::solid_wand(200, 150, "white");
  apply_watermark(unturned.get(), s);
  // At -90 the mark stays 40x20, so with no ink outside the 40x20 top-left box, it was not turned.
  EXPECT_EQ(marked_pixels(unturned.get(), {10, 10, 50, 30}).second, 0);
}

// Only RGB is compared, within 3 levels; alpha is ignored.
void expect_color(test::Rgba actual, test::Rgba expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 3) << what;
  EXPECT_NEAR(actual.g, expected.g, 3) << what;
  EXPECT_NEAR(actual.b, expected.b, 3) << what;
}

TEST(Watermark, OpacityMakesATextMarkSeeThroughWithoutDarkeningIt) {
  ProcessingSettings white = text_mark("Sample", "center");
  white.watermark_color = "white";
  white.watermark_font_size = 40;
  white.watermark_opacity = 0.5f;

  // Half-transparent white over grey 235 can only lighten it.
  MagickWandPtr grey = test::solid_wand(300, 100, "rgb(235,235,235)");
  apply_watermark(grey.get(), white);
  std::vector<unsigned char> level(300 * 100);
  MagickExportImagePixels(grey.get(), 0, 0, 300, 100, "I", CharPixel, level.data());
  // Half-transparent white over 235 gives (235+255)/2 = 245. No pixel may fall below 235, because
  // that would mean the mark darkened the image.
  EXPECT_GE(*std::min_element(level.begin(), level.end()), 235);
  EXPECT_NEAR(*std::max_element(level.begin(), level.end()), 245, 3);

  // Where the opaque mark is pure white, the half-transparent one is half way
  // between white and navy.
  ProcessingSettings opaque = white;
  opaque.watermark_opacity = 1;
  MagickWandPtr full = test::solid_wand(300, 100, "rgb(0,0,128)");
  apply_watermark(full.get(), opaque);
  MagickWandPtr half = test::solid_wand(300, 100, "rgb(0,0,128)");
  apply_watermark(half.get(), white);
  int full_ink = 0;
  for (std::int64_t y = 0; y < 100; ++y) {
    for (std::int64_t x = 0; x < 300; ++x) {
      const test::Rgba p = test::pixel_at(full.get(), x, y);
      // Only pixels that the opaque mark paints pure white are checked, which skips antialiased
      // edges. Over navy, half white gives (0+255)/2 = 128 for red and green, and (128+255)/2 =
      // 191 for blue.
      if (p.r != 255 || p.g != 255 || p.b != 255) continue;
      ++full_ink;
      expect_color(test::pixel_at(half.get(), x, y), {128, 128, 191, 255},
                   "at " + std::to_string(x) + "," + std::to_string(y));
    }
  }
  EXPECT_GT(full_ink, 50);
}

TEST(Watermark, OpacityMakesAnImageMarkSeeThroughAndKeepsItsColours) {
  test::TempDir dir;
  test::write_solid(dir / "logo.png", 100, 50, "rgb(200,30,60)", "PNG");
  test::write_solid(dir / "logo.jpg", 100, 50, "rgb(200,30,60)", "JPEG");
  test::write_solid(dir / "see-through.png", 100, 50, "rgba(200,30,60,0.8)", "PNG");
  ProcessingSettings s = text_mark("", "bottom-right");
  s.watermark_type = "image";
  // On rgb(20,100,240): the blend of mark and background by the mark's alpha
  // times the opacity.
  const struct {
    const char* mark;
    float opacity;
    test::Rgba expected;
  } cases[] = {
      {"logo.png", 1.0f, {200, 30, 60, 255}},  {"logo.png", 0.5f, {110, 65, 150, 255}},
      {"logo.jpg", 0.5f, {110, 65, 150, 255}}, {"see-through.png", 0.5f, {92, 72, 168, 255}},
      {"logo.png", 0.0f, {20, 100, 240, 255}},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.mark) + " at " + std::to_string(c.opacity);
    s.watermark_image_path = (dir / c.mark).string();
    s.watermark_opacity = c.opacity;
    MagickWandPtr wand = test::solid_wand(200, 150, "rgb(20,100,240)");
    apply_watermark(wand.get(), s);
    // (170,130) lies inside the 40x20 mark at (150,120), and (140,130) lies just left of it, so it
    // must keep the background.
    expect_color(test::pixel_at(wand.get(), 170, 130), c.expected, what);
    expect_color(test::pixel_at(wand.get(), 140, 130), {20, 100, 240, 255}, what);
  }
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
  // The explicit length of 5 keeps the embedded NUL and the "x" after it in the colour string.
  nul_color.watermark_color = std::string("red\0x", 5);

  MagickWandPtr wand = test::solid_wand(200, 100, "white");
  EXPECT_EQ(failure_of(wand.get(), missing), "Watermark image file does not exist");
  // A pipe as the mark is refused at once instead of blocking the run.
  ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
  ProcessingSettings pipe_mark = missing;
  pipe_mark.watermark_image_path = (dir / "pipe.png").string();
  // The FIFO must fail with this message rather than hang the test waiting for a writer.
  EXPECT_EQ(failure_of(wand.get(), pipe_mark), "Failed to open watermark image: Invalid argument");
  EXPECT_EQ(failure_of(wand.get(), nul_color),
            "Failed to set text color: could not convert to cstring");
  EXPECT_TRUE(failure_of(wand.get(), bad_color).starts_with("Failed to set text color: "));
  MagickWandPtr narrow = test::solid_wand(4, 100, "white");
  // On a 4-pixel-wide image, a fifth of the width is 0, so resizing the mark fails.
  EXPECT_TRUE(failure_of(narrow.get(), tiny_main).starts_with("Failed to resize watermark: "));
  // None of the failed calls above left any ink on the shared 200x100 image.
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
  // An unknown family and a file path render exactly like the default, so neither changes the
  // font.
  const auto plain = render("");
  EXPECT_EQ(render("No Such Font"), plain);
  EXPECT_EQ(render("/etc/passwd"), plain);

  size_t count = 0;
  // Each returned name and the array itself are released, and the names are copied into listed
  // first.
  char** fonts = MagickQueryFonts("*", &count);
  std::vector<std::string> listed(fonts, fonts + count);
  for (size_t i = 0; i < count; ++i) MagickRelinquishMemory(fonts[i]);
  MagickRelinquishMemory(fonts);
  bool some_font_differs = false;
  // Only the first 8 listed fonts are tried, stopping at the first one that renders differently
  // from the default.
  for (size_t i = 0; i < listed.size() && i < 8 && !some_font_differs; ++i) {
    some_font_differs = render(listed[i]) != plain;
  }
  // The skip comes after the loop, which runs no times when the list is empty.
  if (count == 0) GTEST_SKIP() << "the library lists no fonts here";
  EXPECT_TRUE(some_font_differs);
}

// The grey levels of `text` drawn alone at the top-left of a white image.
std::vector<unsigned char> drawn(const std::string& family, const std::string& text) {
  MagickWandPtr wand = test::solid_wand(160, 80, "white");
  ProcessingSettings s = text_mark(text, "top-left");
  s.watermark_font_family = family;
  s.watermark_font_size = 40;
  apply_watermark(wand.get(), s);
  std::vector<unsigned char> gray(160 * 80);
  MagickExportImagePixels(wand.get(), 0, 0, 160, 80, "I", CharPixel, gray.data());
  return gray;
}

// The characters of a UTF-8 text, each as its own text.
std::vector<std::string> characters_of(std::string_view text) {
  std::vector<std::string> characters;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    characters.emplace_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

TEST(Watermark, EveryCharacterIsDrawnWhenTheChosenFontLacksIt) {
  // No installed font has a glyph for a private-use character: what it draws
  // (nothing, or the font's empty box) is what a dropped character looks like.
  const std::string unknown = "\U0010FFFD";
  const char* families[] = {"Arial", "", "DejaVu-Sans", "DejaVu Sans", "Noto-Sans-CJK-JP"};
  const char* texts[] = {"© 日本の写真家", "中文水印测试"};
  for (const char* family : families) {
    // This is the rendering of a character with no glyph, drawn once per family as the baseline
    // for a dropped character.
    const auto dropped = drawn(family, unknown);
    for (const char* text : texts) {
      for (const std::string& character : characters_of(text)) {
        if (character == " ") continue;
        const auto gray = drawn(family, character);
        // More than 20 pixels darker than 200, and a different picture from the baseline, show
        // that a real glyph was drawn, possibly from another font.
        const auto inked = std::count_if(gray.begin(), gray.end(), [](auto v) { return v < 200; });
        EXPECT_GT(inked, 20) << character << " in \"" << family << "\"";
        EXPECT_NE(gray, dropped) << character << " in \"" << family << "\"";
      }
    }
  }
}

TEST(Watermark, TheChosenFamilyDrawsTheTextWhenItHasTheCharacters) {
  // By the font list's name or by family name, the same font.
  EXPECT_EQ(drawn("DejaVu-Serif", "Sample"), drawn("DejaVu Serif", "Sample"));
  EXPECT_NE(drawn("DejaVu Serif", "Sample"), drawn("DejaVu Sans", "Sample"));
  EXPECT_NE(drawn("Noto Serif CJK JP", "日本"), drawn("Noto Sans CJK JP", "日本"));
  // A bold font that lacks the characters gives way to a bold one that has them.
  EXPECT_NE(drawn("DejaVu-Sans-Bold", "日本"), drawn("DejaVu-Sans", "日本"));
}

}  // namespace
}  // namespace vexlo::image
