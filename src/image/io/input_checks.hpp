#pragma once
// What a decoded input must be before any work is done on it, and the cause
// named when the library refuses an image without saying why.
#include <string>
#include <string_view>

#include "image/io/library_read.hpp"

namespace vexlo::image {

// Throws Failure with the library's text when the decoder reported an error
// while reading (it may still hand back the image, with the missing part
// black or grey) or a corrupt-data warning other than the few known to leave
// every pixel in place, and Failure("image has no frame with pixels") when
// every frame is empty.
void require_whole_image(const DecodedImages& decoded);

// The cause of a refused read that the library left without a text: damage
// that the PNG reader does not report, the size limit the image breaks
// ("image is larger than the allowed ..."), or a plain sentence. `bytes` and
// `format_hint` are what the read was given.
std::string silent_refusal_cause(std::string_view bytes, const std::string& format_hint);

}  // namespace vexlo::image
