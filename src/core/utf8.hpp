#pragma once
#include <string>
#include <string_view>

namespace vexlo {

// Well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool is_valid_utf8(std::string_view text);

// The text with every invalid UTF-8 sequence replaced by U+FFFD, one for each
// maximal invalid subpart, so that any name can go into JSON.
std::string to_valid_utf8(std::string_view bytes);

}  // namespace vexlo
