#pragma once
// Whether the image library on this machine can encode a format at all. Some
// formats are known to the library but need a helper program that may be
// missing (SVG output needs a tracer), so only an actual encode tells.
#include <string_view>

namespace vexlo::image {

// Encodes a one-pixel image in the format (the library's name, "SVG").
bool library_can_write(std::string_view magick_name);

}  // namespace vexlo::image
