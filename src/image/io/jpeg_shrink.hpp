#pragma once
// Shrink-on-load for thumbnails: a large JPEG is decoded at a reduced scale
// (the library's "jpeg:size" hint), never below twice the thumbnail size.
#include <cstdint>
#include <string>
#include <string_view>

namespace vexlo::image {

// When `bytes` hold a JPEG whose longer side is at least twice `size`, the
// hint ("AxB") that makes the decoder use the smallest scale that keeps the
// longer side at least 2 x `size`. Smaller images get no hint (empty), since
// the decoder would enlarge them.
std::string jpeg_shrink_hint(std::string_view bytes, std::uint64_t size);

}  // namespace vexlo::image
