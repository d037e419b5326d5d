/*
 * Writes an instant as RFC 3339 text in UTC by splitting it into calendar day, time of day and
 * leftover nanoseconds, then appending the shortest of three fraction widths and the chosen
 * suffix.
 */
#include "core/utc_time.hpp"

#include <cstdio>

namespace vexlo {

std::string format_utc_time(std::chrono::sys_time<std::chrono::nanoseconds> instant,
                            UtcSuffix suffix) {
  using namespace std::chrono;
  // floor, not a cast: an instant before 1970 still has a fraction of 0 to
  // 999999999 nanoseconds after its whole second.
  const auto day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss time{floor<seconds>(instant - day)};
  const auto nanos = (instant - floor<seconds>(instant)).count();

  char buffer[64];
  int length = std::snprintf(
      buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
      static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
      static_cast<int>(time.seconds().count()));
  std::string out(buffer, static_cast<size_t>(length));
  if (nanos != 0) {
    // The widest unit that divides the fraction exactly wins: 250000000 ns gives 3 digits and
    // prints .250; 1000 ns gives 6 and prints .000001; 1500 ns needs all 9 and prints .000001500.
    const int digits = nanos % 1'000'000 == 0 ? 3 : nanos % 1'000 == 0 ? 6 : 9;
    const long long unit = digits == 3 ? 1'000'000 : digits == 6 ? 1'000 : 1;
    length = std::snprintf(buffer, sizeof buffer, ".%0*lld", digits,
                           static_cast<long long>(nanos) / unit);
    out.append(buffer, static_cast<size_t>(length));
  }
  out += suffix == UtcSuffix::z ? "Z" : "+00:00";
  return out;
}

std::string current_utc_time(UtcSuffix suffix) {
  // The system clock's reading is cast to nanoseconds, the precision format_utc_time takes.
  return format_utc_time(
      std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now()),
      suffix);
}

}  // namespace vexlo
