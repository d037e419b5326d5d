/*
 * Builds an in-memory JPEG preview. It checks the library and the file, reads the image and
 * prepares its layers for JPEG. It then applies only the steps the settings enable, in order:
 * metadata strip, resize, watermark. Each step's library error gets its own prefix, so the caller
 * sees which step failed.
 */
#include "image/intake/preview.hpp"

#include "core/failure.hpp"
#include "image/io/file_checks.hpp"
#include "image/io/input_file.hpp"
#include "image/io/jpeg_output.hpp"
#include "image/io/output_format.hpp"
#include "image/magick/magick_env.hpp"
#include "image/ops/layers.hpp"
#include "image/ops/metadata_strip.hpp"
#include "image/ops/resize.hpp"
#include "image/ops/watermark.hpp"

namespace vexlo::image {
namespace {

constexpr size_t kPreviewQuality = 85;
}  // namespace

std::string generate_preview_image(const AppDir& app_dir, const std::string& path,
                                   const ProcessingSettings& settings) {
  require_imagemagick(app_dir);
  require_file(path);
  MagickWandPtr wand;
  with_prefix("Failed to open image: ", [&] { wand = read_image_to_process(path); });
  prepare_layers_for_format(wand, "JPEG");
  if (settings.remove_exif) strip_metadata(app_dir, wand.get());
  // Resize runs only when both target sides are non-zero; otherwise the step is skipped and the
  // size is kept.
  if (settings.resize_enabled && settings.resize_width != 0 && settings.resize_height != 0) {
    with_prefix("Failed to resize image: ", [&] { apply_resize(wand.get(), settings); });
  }
  if (settings.watermark_enabled) {
    with_prefix("Failed to add watermark: ", [&] { apply_watermark(wand.get(), settings); });
  }
  set_jpeg_format(wand.get(), "Failed to set output format: ");
  set_jpeg_quality(wand.get(), kPreviewQuality, "Failed to set quality: ");
  set_output_resolution(wand.get(), settings.dpi);
  return jpeg_data_url(take_jpeg_bytes(wand.get()));
}

}  // namespace vexlo::image
