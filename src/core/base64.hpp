#pragma once
// Standard base64 (RFC 4648 alphabet with "+" and "/", padded with "=").
#include <string>
#include <string_view>

namespace vexlo {

std::string base64_encode(std::string_view bytes);

}  // namespace vexlo
