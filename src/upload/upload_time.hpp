#pragma once
#include <chrono>
#include <string>

namespace vexlo::upload {

// RFC 3339 in UTC ending in "Z", with as few fraction digits of 0, 3, 6 or 9
// as show the time exactly: 2025-03-04T05:06:07.250Z.
std::string format_upload_time(std::chrono::system_clock::time_point time);

}  // namespace vexlo::upload
