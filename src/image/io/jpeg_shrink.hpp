#pragma once
// Shrink-on-load for thumbnails: a large JPEG is decoded at a reduced scale
// (the library's "jpeg:size" hint), never below twice the thumbnail size.
#include <wand/MagickWand.h>

#include <cstdint>
#include <string_view>

namespace vexlo::image {

// When `bytes` hold a JPEG whose longer side is at least twice `size`, asks
// `wand` to decode it at the smallest scale that keeps the longer side at
// least 2 x `size`. Smaller images get no hint, since the decoder would
// enlarge them.
void hint_jpeg_shrink(MagickWand* wand, std::string_view bytes, std::uint64_t size);

}  // namespace vexlo::image
