#pragma once
#include <string>
#include <string_view>

namespace vexlo::upload {

// The text with every invalid UTF-8 sequence replaced by U+FFFD, so that
// names sent by a phone can always go into JSON.
std::string to_valid_utf8(std::string_view bytes);

}  // namespace vexlo::upload
