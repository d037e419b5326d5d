#pragma once
// Encoding a handle's first image as JPEG bytes, and the data URL the page
// shows them with.
#include <string>
#include <string_view>

#include "image/magick/wand.hpp"

namespace vexlo::image {

// MagickSetImageFormat "JPEG"; a refusal throws `prefix` followed by the
// fixed cause "set_image_format returned false".
void set_jpeg_format(MagickWand* wand, std::string_view prefix);

// MagickSetImageCompressionQuality; a refusal throws `prefix` followed by
// "set_image_compression_quality returned false".
void set_jpeg_quality(MagickWand* wand, size_t quality, std::string_view prefix);

// Back to the first image, then its JPEG bytes. Throws "Failed to write
// image blob: {e}" when none come back.
std::string take_jpeg_bytes(MagickWand* wand);

// "data:image/jpeg;base64," and the standard base64 of the bytes.
std::string jpeg_data_url(std::string_view bytes);

}  // namespace vexlo::image
