#pragma once
// Makes a freshly read image ready for its target format.
#include <string_view>

#include "image/magick/wand.hpp"

namespace vexlo::image {

// Coalesces layered (PSD) or multi-frame images into full frames, replacing
// `wand`; for a JPEG target, flattens the current image's transparency onto
// white. Throws Failure with the whole message; the handle stays valid.
void prepare_layers_for_format(MagickWandPtr& wand, std::string_view target_format);

}  // namespace vexlo::image
