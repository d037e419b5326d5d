#pragma once
#include <string>
#include <string_view>

namespace vexlo {

// Standard base64 (RFC 4648 alphabet with "+" and "/", padded with "=").
std::string base64_encode(std::string_view bytes);

}  // namespace vexlo
