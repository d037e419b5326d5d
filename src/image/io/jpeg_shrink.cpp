/*
 * Builds the decoder's "jpeg:size" hint for thumbnails. Only bytes that start like a JPEG are
 * pinged for their size, and the hint asks for twice the thumbnail size on the longer side,
 * keeping the aspect ratio.
 */
#include "image/io/jpeg_shrink.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "image/magick/wand.hpp"

namespace vexlo::image {
namespace {

bool starts_like_jpeg(std::string_view bytes) {
  // Input shorter than three bytes is never taken as a JPEG.
  return bytes.size() >= 3 && bytes[0] == '\xff' && bytes[1] == '\xd8' && bytes[2] == '\xff';
}

// "AxB" with the longer side `target` and the image's aspect ratio; neither
// side exceeds the image's, so the decoder's scale is at least 1.
std::string size_hint(size_t width, size_t height, std::uint64_t target) {
  // A square image counts as wide.
  const bool wide = width >= height;
  const double longer = static_cast<double>(wide ? width : height);
  const double shorter = static_cast<double>(wide ? height : width);
  // For 4000x3000 and a target of 400, 400*3000/4000 gives 300, so the hint is "400x300". For a
  // 10000x10 image, 0.4 rounds to 0, and the floor of 1 gives "400x1".
  const auto other =
      std::max<long long>(1, std::llround(static_cast<double>(target) * shorter / longer));
  const std::string a = std::to_string(target);
  const std::string b = std::to_string(other);
  return wide ? a + "x" + b : b + "x" + a;
}

}  // namespace

std::string jpeg_shrink_hint(std::string_view bytes, std::uint64_t size) {
  if (size == 0 || !starts_like_jpeg(bytes)) return "";
  const MagickWandPtr header = new_magick_wand();
  // The ping reads the header only; if it fails, no hint is given and the full decode proceeds.
  if (MagickPingImageBlob(header.get(), bytes.data(), bytes.size()) == MagickFalse) return "";
  const size_t width = MagickGetImageWidth(header.get());
  const size_t height = MagickGetImageHeight(header.get());
  // Integer halving: at 4000 wide, a size of 2000 passes and gives 4000, while 2001 gives no hint.
  if (size > std::max(width, height) / 2) return "";
  return size_hint(width, height, 2 * size);
}

}  // namespace vexlo::image
