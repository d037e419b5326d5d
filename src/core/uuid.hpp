#pragma once
#include <string>

namespace vexlo {

// A random (version 4) UUID from the system's random source, in lower-case
// hyphenated text. Throws Failure when no random bytes can be had.
std::string new_uuid_v4();

}  // namespace vexlo
