#pragma once
// What a decoded input must be before any work is done on it, and the cause
// named when the library refuses an image without saying why.
#include <wand/MagickWand.h>

#include <string>
#include <string_view>

namespace vexlo::image {

// Throws Failure with the library's text when a frame's decoder stopped on
// an error or ran out of data (a cut-off JPEG decodes with only a warning and
// a flat grey lower part), and Failure("image has no frame with pixels") when
// every frame is empty. Warnings that leave the image whole pass.
void require_whole_image(MagickWand* wand);

// The cause of a refused read that the library left without a text: the
// size limit the image breaks ("image is larger than the allowed ..."), or a
// plain sentence. `bytes` and `format_hint` are what the read was given.
std::string silent_refusal_cause(std::string_view bytes, const std::string& format_hint);

}  // namespace vexlo::image
