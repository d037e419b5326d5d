/*
 * Wraps the library's JPEG encoding: two setters that throw a caller-chosen prefix on refusal, a
 * step that takes the first image's JPEG bytes, and the data URL built from those bytes.
 */
#include "image/io/jpeg_output.hpp"

#include "core/base64.hpp"
#include "core/failure.hpp"

namespace vexlo::image {

void set_jpeg_format(MagickWand* wand, std::string_view prefix) {
  if (MagickSetImageFormat(wand, "JPEG") == MagickFalse) {
    wand_error(wand);
    throw Failure(std::string(prefix) + "set_image_format returned false");
  }
}

void set_jpeg_quality(MagickWand* wand, size_t quality, std::string_view prefix) {
  if (MagickSetImageCompressionQuality(wand, quality) == MagickFalse) {
    wand_error(wand);
    throw Failure(std::string(prefix) + "set_image_compression_quality returned false");
  }
}

std::string take_jpeg_bytes(MagickWand* wand) {
  // Resetting the iterator makes the blob come from the first image. The format is set again, and
  // its result is not checked.
  MagickResetIterator(wand);
  MagickSetImageFormat(wand, "JPEG");
  size_t length = 0;
  unsigned char* blob = MagickGetImageBlob(wand, &length);
  // A null blob or an empty one both count as failure; an empty non-null blob is released before
  // throwing.
  if (blob == nullptr || length == 0) {
    if (blob != nullptr) MagickRelinquishMemory(blob);
    throw Failure("Failed to write image blob: " + wand_error(wand));
  }
  // The bytes are copied, so the returned string owns them and the library's buffer can be
  // released at once.
  std::string bytes(reinterpret_cast<const char*>(blob), length);
  MagickRelinquishMemory(blob);
  return bytes;
}

std::string jpeg_data_url(std::string_view bytes) {
  return "data:image/jpeg;base64," + base64_encode(bytes);
}

}  // namespace vexlo::image
