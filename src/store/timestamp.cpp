/*
 * Turns a nanosecond UTC instant into RFC 3339 text. The date and time of day come from flooring
 * to days and then to seconds, the leftover nanoseconds pick the shortest of three fraction
 * widths, and +00:00 is always appended. current_utc_timestamp feeds it the system clock cast to
 * nanoseconds.
 */
#include "store/timestamp.hpp"

#include <cstdio>

namespace vexlo::store {

std::string format_utc_timestamp(std::chrono::sys_time<std::chrono::nanoseconds> instant) {
  using namespace std::chrono;
  const auto day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss time{floor<seconds>(instant - day)};
  // Flooring keeps this in 0..999999999 even before the epoch: an instant 0.25 s before a whole
  // second yields 750000000.
  const auto nanos = (instant - floor<seconds>(instant)).count();

  char buffer[64];
  int length = std::snprintf(
      buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
      static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
      static_cast<int>(time.seconds().count()));
  std::string out(buffer, static_cast<size_t>(length));
  if (nanos != 0) {
    // 250000000 ns divides by 1000000 and prints .250; 250001000 divides only by 1000 and prints
    // .250001.
    if (nanos % 1000000 == 0) {
      length =
          std::snprintf(buffer, sizeof buffer, ".%03lld", static_cast<long long>(nanos / 1000000));
    } else if (nanos % 1000 == 0) {
      length =
          std::snprintf(buffer, sizeof buffer, ".%06lld", static_cast<long long>(nanos / 1000));
    } else {
      length = std::snprintf(buffer, sizeof buffer, ".%09lld", static_cast<long long>(nanos));
    }
    out.append(buffer, static_cast<size_t>(length));
  }
  out += "+00:00";
  return out;
}

std::string current_utc_timestamp() {
  return format_utc_timestamp(
      std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now()));
}

}  // namespace vexlo::store
