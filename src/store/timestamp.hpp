#pragma once
// The UTC timestamp text that the data store writes: RFC 3339 with the
// offset +00:00, e.g. 2025-03-07T08:09:10+00:00, 2025-03-07T08:09:10.250+00:00.
#include <chrono>
#include <string>

namespace vexlo::store {

// The fraction has 3 digits for whole milliseconds, 6 for whole
// microseconds, 9 otherwise, and is left out at a whole second.
std::string format_utc_timestamp(std::chrono::sys_time<std::chrono::nanoseconds> instant);

std::string current_utc_timestamp();

}  // namespace vexlo::store
