/*
 * Formats a system-clock time as UTC text with date and time, plus the shortest of 0, 3, 6 or 9
 * fraction digits that keeps it exact.
 */
#include "upload/upload_time.hpp"

#include <cstdio>
#include <ctime>

namespace vexlo::upload {

std::string format_upload_time(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto since_epoch = duration_cast<nanoseconds>(time.time_since_epoch());
  auto seconds_part = duration_cast<seconds>(since_epoch);
  auto nanos = (since_epoch - seconds_part).count();
  // duration_cast truncates toward zero, so before the epoch the remainder is negative: -1.5 s
  // gives -1 s and -500000000 ns, which become -2 s and 500000000 ns.
  if (nanos < 0) {
    nanos += 1'000'000'000;
    seconds_part -= seconds(1);
  }
  const std::time_t whole = static_cast<std::time_t>(seconds_part.count());
  std::tm utc{};
  ::gmtime_r(&whole, &utc);
  char text[64];
  int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", utc.tm_year + 1900,
                             utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  if (nanos != 0) {
    // 250000000 ns divides by 1000000, giving 3 digits, ".250"; 1500 ns divides by neither, giving
    // 9 digits, ".000001500".
    const int digits = nanos % 1'000'000 == 0 ? 3 : nanos % 1'000 == 0 ? 6 : 9;
    const long long unit = digits == 3 ? 1'000'000 : digits == 6 ? 1'000 : 1;
    length += std::snprintf(text + length, sizeof text - length, ".%0*lld", digits,
                            static_cast<long long>(nanos) / unit);
  }
  return std::string(text, length) + "Z";
}

}  // namespace vexlo::upload
