/*
 * Checks UTC timestamp text. Every field is zero-padded, and a fraction of 3, 6 or 9 digits is
 * written only when the instant has one. The ending is "Z" or "+00:00", chosen by UtcSuffix. The
 * helper at builds an instant from calendar fields, and offset_text fixes the ending to +00:00.
 */
#include "core/utc_time.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace vexlo {
namespace {

using namespace std::chrono;

sys_time<nanoseconds> at(int y, unsigned mo, unsigned d, int h, int mi, int s, long long ns) {
  // Month and day are unsigned to fit year/month/day. The time parts are added to midnight of that
  // day, so a value out of range carries into the next field.
  return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + nanoseconds{ns};
}

std::string offset_text(sys_time<nanoseconds> instant) {
  return format_utc_time(instant, UtcSuffix::zero_offset);
}

// The fraction uses the shortest of 3, 6 or 9 digits that holds the nanoseconds exactly. For
// example, 250000000 ns needs only .250, 204060000 needs .204060, and 204060700 needs all nine
// digits.
TEST(UtcTime, WritesAFractionOnlyAsLongAsTheInstantNeeds) {
  const struct {
    long long nanos;
    const char* text;
  } cases[] = {
      {0, "2025-03-07T08:09:10+00:00"},
      {250000000, "2025-03-07T08:09:10.250+00:00"},
      {1000000, "2025-03-07T08:09:10.001+00:00"},
      {204060000, "2025-03-07T08:09:10.204060+00:00"},
      {1000, "2025-03-07T08:09:10.000001+00:00"},
      {204060700, "2025-03-07T08:09:10.204060700+00:00"},
      {1, "2025-03-07T08:09:10.000000001+00:00"},
      {999999999, "2025-03-07T08:09:10.999999999+00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(offset_text(at(2025, 3, 7, 8, 9, 10, c.nanos)), c.text) << c.nanos;
  }
}

TEST(UtcTime, PadsEveryFieldAndKeepsTheCalendar) {
  EXPECT_EQ(offset_text(at(1999, 12, 31, 23, 59, 59, 0)), "1999-12-31T23:59:59+00:00");
  EXPECT_EQ(offset_text(at(2024, 2, 29, 0, 0, 0, 0)), "2024-02-29T00:00:00+00:00");
  EXPECT_EQ(offset_text(at(1970, 1, 1, 0, 0, 0, 0)), "1970-01-01T00:00:00+00:00");
}

TEST(UtcTime, EndsInZWhenAskedAndKeepsTheSameFraction) {
  EXPECT_EQ(format_utc_time(at(2025, 3, 4, 5, 6, 7, 0), UtcSuffix::z), "2025-03-04T05:06:07Z");
  EXPECT_EQ(format_utc_time(at(2025, 3, 4, 5, 6, 7, 250000000), UtcSuffix::z),
            "2025-03-04T05:06:07.250Z");
  EXPECT_EQ(format_utc_time(at(2025, 3, 4, 5, 6, 7, 123456700), UtcSuffix::z),
            "2025-03-04T05:06:07.123456700Z");
}

// Before 1970 the count of nanoseconds is negative; the fraction still counts
// forward from the whole second before the instant.
TEST(UtcTime, InstantsBeforeTheEpochKeepAForwardFraction) {
  EXPECT_EQ(format_utc_time(at(1969, 12, 31, 23, 59, 59, 250000000), UtcSuffix::z),
            "1969-12-31T23:59:59.250Z");
  // 1000 ns after 1900-01-01 00:00:00 is written as .000001 of that second, even though the count
  // from 1970 is negative.
  EXPECT_EQ(offset_text(at(1900, 1, 1, 0, 0, 0, 1000)), "1900-01-01T00:00:00.000001+00:00");
}

TEST(UtcTime, CurrentTimeHasTheRfc3339FormWithTheZeroOffset) {
  // The current time's fraction varies, so 100 samples check that any fraction produced has 3, 6
  // or 9 digits.
  const std::regex form(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.(\d{3}|\d{6}|\d{9}))?\+00:00)");
  EXPECT_TRUE(std::regex_match(current_utc_time(UtcSuffix::z),
                               std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?Z)")));
  for (int i = 0; i < 100; ++i) {
    const std::string text = current_utc_time(UtcSuffix::zero_offset);
    EXPECT_TRUE(std::regex_match(text, form)) << text;
  }
}

}  // namespace
}  // namespace vexlo
