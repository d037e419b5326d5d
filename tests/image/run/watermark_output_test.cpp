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
    const test::PixelBox changed = test::pixels_changed(plain.get(), output.get());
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
