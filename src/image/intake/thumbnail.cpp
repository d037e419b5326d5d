/*
 * Makes square JPEG thumbnails. The image's first frame is read upright, scaled so its longer side
 * equals the requested size, then centre-cropped to size x size. If scaling the directly read
 * image fails, generate_thumbnail_blob retries once by re-encoding through an in-memory JPEG. If
 * that also fails, the first failure is rethrown.
 */
#include "image/intake/thumbnail.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include "core/failure.hpp"
#include "image/io/file_checks.hpp"
#include "image/io/input_file.hpp"
#include "image/io/jpeg_output.hpp"
#include "image/io/orientation.hpp"
#include "image/magick/magick_compat.hpp"
#include "image/magick/magick_env.hpp"
#include "image/ops/layers.hpp"

namespace vexlo::image {
namespace {

constexpr size_t kThumbnailQuality = 80;

// Rounds half away from zero, saturating (NaN gives 0).
size_t saturating_round(double value) {
  // `value > 0` is false for NaN, zero and negatives, so all three give 0 instead of reaching the
  // cast.
  if (!(value > 0)) return 0;
  // A double at or above the size_t maximum would overflow the cast, so it is clamped.
  if (value >= static_cast<double>(std::numeric_limits<size_t>::max())) {
    return std::numeric_limits<size_t>::max();
  }
  return static_cast<size_t>(std::round(value));
}

// Upright, as the processed image will be.
MagickWandPtr read_upright(const std::string& path, std::uint64_t size) {
  MagickWandPtr wand = read_input_image(path, FramesToRead::kFirst, size);
  // Orienting first means the width and height that fit_thumbnail scales from are the upright
  // ones.
  orient_upright(wand.get());
  return wand;
}

MagickWandPtr open_for_thumbnail(const std::string& path, std::uint64_t size) {
  return with_prefix("Failed to open image for thumbnail: ",
                     [&] { return read_upright(path, size); });
}

// Re-encodes the image as JPEG in memory and fits that; some images the
// library cannot scale directly become scalable this way.
MagickWandPtr fit_through_jpeg(const std::string& path, std::uint64_t size) {
  MagickWandPtr source = read_upright(path, size);
  prepare_layers_for_format(source, "JPEG");
  // The prefix is empty because any failure of this fallback is discarded for the first one.
  set_jpeg_format(source.get(), "");
  const std::string bytes = take_jpeg_bytes(source.get());
  MagickWandPtr decoded = new_magick_wand();
  if (MagickReadImageBlob(decoded.get(), bytes.data(), bytes.size()) == MagickFalse) {
    throw Failure(wand_error(decoded.get()));
  }
  fit_thumbnail(decoded.get(), size);
  return decoded;
}

}  // namespace

void fit_thumbnail(MagickWand* wand, std::uint64_t size) {
  const size_t width = MagickGetImageWidth(wand);
  const size_t height = MagickGetImageHeight(wand);
  if (width == 0 || height == 0) throw Failure("Invalid image size");
  // Example: 4000x3000 at size 200 gives scale 0.05 and 200x150; neither side exceeds 200, so both
  // crop offsets are 0.
  const double scale = static_cast<double>(size) / static_cast<double>(std::max(width, height));
  // The floor of 1 keeps a thin side from vanishing: 10000x10 at size 100 scales the height to
  // 0.1, which becomes 1.
  const size_t new_width = std::max<size_t>(saturating_round(width * scale), 1);
  const size_t new_height = std::max<size_t>(saturating_round(height * scale), 1);
  if (magick::ResizeImage(wand, new_width, new_height, LanczosFilter) == MagickFalse) {
    throw Failure("Failed to resize thumbnail: " + wand_error(wand));
  }
  // Offsets use the sides the library actually produced, not the requested ones.
  const size_t scaled_width = MagickGetImageWidth(wand);
  const size_t scaled_height = MagickGetImageHeight(wand);
  const auto offset = [size](size_t side) -> ssize_t {
    // A side at or below `size` is not shifted; a larger one is centred, e.g. 202 at size 200
    // gives offset 1.
    return side > size ? static_cast<ssize_t>((side - size) / 2) : 0;
  };
  if (MagickCropImage(wand, size, size, offset(scaled_width), offset(scaled_height)) ==
      MagickFalse) {
    throw Failure("Failed to crop thumbnail: " + wand_error(wand));
  }
}

std::string generate_thumbnail_blob(const AppDir& app_dir, const std::string& path,
                                    std::uint64_t size) {
  require_imagemagick(app_dir);
  require_file(path);
  MagickWandPtr wand = open_for_thumbnail(path, size);
  prepare_layers_for_format(wand, "JPEG");
  try {
    fit_thumbnail(wand.get(), size);
  } catch (const Failure& first) {
    // Only the first error is ever reported.
    std::optional<MagickWandPtr> fallback;
    try {
      // The fallback reads the file again from scratch and does not reuse the wand that failed.
      fallback = fit_through_jpeg(path, size);
    } catch (const Failure&) {
      throw first;
    }
    // The failed wand is replaced, so format and quality below apply to the fallback's image.
    wand = std::move(*fallback);
  }
  set_jpeg_format(wand.get(), "Failed to set thumbnail format: ");
  set_jpeg_quality(wand.get(), kThumbnailQuality, "Failed to set thumbnail quality: ");
  return take_jpeg_bytes(wand.get());
}

}  // namespace vexlo::image
