// A run's output with a text mark, as a person looks at it: the mark sits at
// its corner in English and in Japanese. The pictures are kept in artifacts/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures.hpp"
#include "image/magick/magick_compat.hpp"
#include "image/run/pipeline.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::image {
namespace {

namespace fs = std::filesystem;

fs::path artifacts_dir() {
  const char* folder = std::getenv("VEXLO_ARTIFACTS");
  return folder != nullptr && *folder != '\0' ? fs::path(folder) : fs::path(VEXLO_ARTIFACTS_DIR);
}

struct Changed {
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;  // right, bottom exclusive
  int count = 0;
};

// The box of the pixels in which two images of one size differ.
Changed changed_pixels(MagickWand* before, MagickWand* after) {
  const size_t w = MagickGetImageWidth(before), h = MagickGetImageHeight(before);
  std::vector<unsigned char> a(w * h * 3), b(w * h * 3);
  MagickExportImagePixels(before, 0, 0, w, h, "RGB", CharPixel, a.data());
  MagickExportImagePixels(after, 0, 0, w, h, "RGB", CharPixel, b.data());
  Changed changed{std::int64_t(w), std::int64_t(h), 0, 0, 0};
  for (size_t y = 0; y < h; ++y) {
    for (size_t x = 0; x < w; ++x) {
      const size_t i = (y * w + x) * 3;
      if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
      ++changed.count;
      changed.left = std::min<std::int64_t>(changed.left, x);
      changed.top = std::min<std::int64_t>(changed.top, y);
      changed.right = std::max<std::int64_t>(changed.right, x + 1);
      changed.bottom = std::max<std::int64_t>(changed.bottom, y + 1);
    }
  }
  return changed;
}

TEST(WatermarkOutput, APhotoCarriesItsMarkAtTheCornerInEnglishAndJapanese) {
  test::TempDir dir;
  // Uncompressed in, quickly compressed out: the test looks at pixels.
  const fs::path photo = dir / "photo.miff";
  test::write_textured(photo, 1600, 1067, "MIFF");
  ProcessingSettings settings = test::plain_settings(dir.path());
  settings.output_format = "png";
  settings.output_quality = 10;
  settings.rename_enabled = true;
  settings.rename_pattern = "unmarked";
  const ProcessResult unmarked =
      process_single_image(test::magick_app_dir(), photo.string(), settings, 0);
  ASSERT_TRUE(unmarked.success) << unmarked.errorMessage.value_or("");
  const MagickWandPtr plain = test::read_wand(unmarked.outputPath);

  // The seeded preset's family, which is not installed here.
  settings.watermark_enabled = true;
  settings.watermark_font_family = "Arial";
  settings.watermark_font_size = 64;
  settings.watermark_color = "white";
  settings.watermark_opacity = 0.5f;
  settings.watermark_position = "bottom-right";
  MagickWandPtr sheet = new_magick_wand();
  const struct {
    const char* name;
    const char* text;
  } marks[] = {{"english", "© Jane Photographer 2024"}, {"japanese", "© 日本の写真家"}};
  for (const auto& mark : marks) {
    settings.watermark_text = mark.text;
    settings.rename_pattern = mark.name;
    const ProcessResult marked =
        process_single_image(test::magick_app_dir(), photo.string(), settings, 0);
    ASSERT_TRUE(marked.success) << marked.errorMessage.value_or("");
    const MagickWandPtr output = test::read_wand(marked.outputPath);
    const Changed changed = changed_pixels(plain.get(), output.get());
    EXPECT_GT(changed.count, 2000) << mark.name;
    EXPECT_NEAR(changed.right, 1590, 3) << mark.name;
    EXPECT_NEAR(changed.bottom, 1057, 3) << mark.name;
    EXPECT_GT(changed.left, 800) << mark.name;
    MagickAddImage(sheet.get(), output.get());
  }

  // One picture of both, half size, for a person to look at.
  MagickResetIterator(sheet.get());
  const MagickWandPtr both(MagickAppendImages(sheet.get(), MagickTrue));
  ASSERT_TRUE(both) << wand_error(sheet.get());
  magick::ResizeImage(both.get(), 800, 1067, LanczosFilter);
  fs::create_directories(artifacts_dir());
  test::write_image(both.get(), artifacts_dir() / "watermark-english-japanese-50.png", "PNG");
}

}  // namespace
}  // namespace vexlo::image
