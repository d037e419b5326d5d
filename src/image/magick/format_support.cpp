/*
 * Probes the encoder by encoding a one-pixel white image in memory; a failure at any step gives
 * false.
 */
#include "image/magick/format_support.hpp"

#include <string>

#include "image/magick/wand.hpp"

namespace vexlo::image {

bool library_can_write(std::string_view magick_name) {
  MagickWandPtr wand = new_magick_wand();
  PixelWandPtr white = new_pixel_wand();
  if (PixelSetColor(white.get(), "white") == MagickFalse ||
      MagickNewImage(wand.get(), 1, 1, white.get()) == MagickFalse ||
      MagickSetImageFormat(wand.get(), std::string(magick_name).c_str()) == MagickFalse) {
    return false;
  }
  size_t length = 0;
  unsigned char* blob = MagickGetImageBlob(wand.get(), &length);
  if (blob == nullptr) return false;
  MagickRelinquishMemory(blob);
  // A null blob or an empty one counts as unable to write; the blob is released before answering.
  return length > 0;
}

}  // namespace vexlo::image
