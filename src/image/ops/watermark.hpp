#pragma once
// Puts a text or image watermark on the current image of a handle.
#include "image/magick/wand.hpp"
#include "image/ops/processing_settings.hpp"

namespace vexlo::image {

// Reads the watermark fields of `settings` (not `watermark_enabled`, which
// the caller tests). An unknown kind, a blank text or an empty image path
// draws nothing. Throws Failure with the whole message; on failure the image
// is left unmarked.
void apply_watermark(MagickWand* wand, const ProcessingSettings& settings);

}  // namespace vexlo::image
