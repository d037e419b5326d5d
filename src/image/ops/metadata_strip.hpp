#pragma once
// Removing an image's metadata without changing how it looks.
#include "core/app_dir.hpp"
#include "image/magick/wand.hpp"

namespace vexlo::image {

// Strips the current image's profiles and comments; its resolution stays, in
// every output format. An image that carries a colour profile (a phone's
// Display P3, a camera's Adobe RGB) is first converted through it to sRGB,
// the space an image without a profile is shown in, so its colours survive
// the strip; one without a profile is only stripped.
// Throws Failure("Failed to strip EXIF: {e}").
void strip_metadata(const AppDir& app_dir, MagickWand* wand);

}  // namespace vexlo::image
