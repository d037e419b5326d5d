#pragma once
// RFC 3339 text of an instant in UTC, e.g. 2025-03-07T08:09:10.250+00:00.
// The fraction has 3 digits for whole milliseconds, 6 for whole
// microseconds, 9 otherwise, and is left out at a whole second.
#include <chrono>
#include <string>

namespace vexlo {

// How the text names UTC: "+00:00" (the data store's rows) or "Z" (upload
// events).
enum class UtcSuffix { zero_offset, z };

std::string format_utc_time(std::chrono::sys_time<std::chrono::nanoseconds> instant,
                            UtcSuffix suffix);

std::string current_utc_time(UtcSuffix suffix);

}  // namespace vexlo
