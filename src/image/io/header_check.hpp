#pragma once
// Whether bytes from outside hold a picture that the library can open,
// judged from its header alone: nothing is decoded.
#include <string>
#include <string_view>

namespace vexlo::image {

// True when `coder` ("JPEG", "PNG", ...) reads a header of non-zero size
// from the bytes. Only that coder sees them, whatever else they resemble.
// False while the library's set-up has not found the library, so nothing
// passes unchecked.
bool has_readable_header(std::string_view bytes, const std::string& coder);

}  // namespace vexlo::image
