#pragma once
// Whether bytes from outside hold a picture that the library can open,
// judged from its header alone: nothing is decoded.
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::image {

// The format the library read ("JPEG", "PNG", ...) when `coder` reads a
// header of non-zero size from the bytes; nothing otherwise. Only that coder
// sees them, whatever else they resemble. Nothing while the library's set-up
// has not found the library, so nothing passes unchecked.
std::optional<std::string> readable_header_format(std::string_view bytes, const std::string& coder);

}  // namespace vexlo::image
