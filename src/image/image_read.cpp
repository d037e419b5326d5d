/*
 * Opens image files for the library only after requiring an existing regular file, so failures
 * carry only a cause. The sized read first looks at the file's first bytes and its header and, for
 * a large JPEG, asks the decoder to scale down before reading as usual.
 */
#include "image/image_read.hpp"

#include <cmath>

#include "core/failure.hpp"
#include "core/file_bytes.hpp"
#include "image/file_checks.hpp"

namespace vexlo::image {
namespace {

void require_regular_file(const std::string& path) {
  struct stat metadata {};
  if (const auto error = stat_path(path, metadata)) throw Failure(error.message());
  if (const auto cause = not_a_regular_file_cause(metadata); !cause.empty()) throw Failure(cause);
}

MagickWandPtr read_into(MagickWandPtr wand, const std::string& path) {
  if (MagickReadImage(wand.get(), path.c_str()) == MagickFalse) {
    throw Failure(wand_error(wand.get()));
  }
  return wand;
}

bool starts_like_jpeg(const std::string& path) {
  std::string head;
  // The JPEG start-of-image marker; a pipe or device never gets here.
  return !read_file_prefix(path, 3, head) && head == "\xff\xd8\xff";
}

// "AxB" with the longer side `target` and the image's aspect ratio; no
// side larger than the image's, so the decoder only ever shrinks.
std::string size_hint(size_t width, size_t height, std::uint64_t target) {
  const bool wide = width >= height;
  const double longer = static_cast<double>(wide ? width : height);
  const double shorter = static_cast<double>(wide ? height : width);
  // The other side keeps the aspect ratio and is at least 1: 4000x3000 with target 400 gives
  // 400x300; 10000x5 with target 400 rounds 0.2 to 0, which becomes 1, giving 400x1.
  const auto other = std::max<std::uint64_t>(
      1, static_cast<std::uint64_t>(std::llround(static_cast<double>(target) * shorter / longer)));
  const std::uint64_t a = wide ? target : other;
  const std::uint64_t b = wide ? other : target;
  return std::to_string(a) + "x" + std::to_string(b);
}

}  // namespace

MagickWandPtr read_image_file(const std::string& path) {
  require_regular_file(path);
  return read_into(new_magick_wand(), path);
}

MagickWandPtr read_image_file_for_size(const std::string& path, std::uint64_t size) {
  require_regular_file(path);
  MagickWandPtr wand = new_magick_wand();
  if (size > 0 && starts_like_jpeg(path)) {
    const MagickWandPtr header = new_magick_wand();
    // If the header cannot be read, no hint is set and the full read reports the error.
    if (MagickPingImage(header.get(), path.c_str()) != MagickFalse) {
      const size_t width = MagickGetImageWidth(header.get());
      const size_t height = MagickGetImageHeight(header.get());
      // Only when the longer side is at least twice the wanted size, e.g. size 200 on a 4000-pixel
      // photo; the hint asks for double the size, here 400 on the longer side.
      if (size <= std::max(width, height) / 2) {
        MagickSetOption(wand.get(), "jpeg:size", size_hint(width, height, 2 * size).c_str());
      }
    }
  }
  return read_into(std::move(wand), path);
}

}  // namespace vexlo::image
