#pragma once
// Thumbnails: the longer side scaled to the asked size, encoded as JPEG.
#include <cstdint>
#include <string>

#include "core/app_dir.hpp"
#include "image/magick/wand.hpp"

namespace vexlo::image {

// Scales the current image so its longer side is `size` (the shorter keeps
// the aspect ratio, at least 1 pixel) and crops it to the centred
// `size` x `size` region. Throws Failure with the exact text.
void fit_thumbnail(MagickWand* wand, std::uint64_t size);

// The JPEG bytes of the thumbnail of the file at `path`. Throws Failure.
std::string generate_thumbnail_blob(const AppDir& app_dir, const std::string& path,
                                    std::uint64_t size);

}  // namespace vexlo::image
