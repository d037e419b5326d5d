/*
 * Checks the RFC 3339 text that format_utc_timestamp writes. The fraction grows in groups of three
 * digits only as far as the nanoseconds need, every field is zero-padded, and a leap day and the
 * epoch print correctly. current_utc_timestamp must always match that form.
 */
#include "store/timestamp.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace vexlo::store {
namespace {

using namespace std::chrono;

sys_time<nanoseconds> at(int y, unsigned mo, unsigned d, int h, int mi, int s, long long ns) {
  // sys_days turns the civil date into a day count, and the time of day is added on at nanosecond
  // precision.
  return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + nanoseconds{ns};
}

TEST(Timestamp, WritesAFractionOnlyAsLongAsTheInstantNeeds) {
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
  // 204060000 ns prints six digits, ".204060", because its last three digits are zero. 1000000 ns
  // needs only three, ".001".
  for (const auto& c : cases) {
    EXPECT_EQ(format_utc_timestamp(at(2025, 3, 7, 8, 9, 10, c.nanos)), c.text) << c.nanos;
  }
}

TEST(Timestamp, PadsEveryFieldAndKeepsTheCalendar) {
  EXPECT_EQ(format_utc_timestamp(at(1999, 12, 31, 23, 59, 59, 0)), "1999-12-31T23:59:59+00:00");
  EXPECT_EQ(format_utc_timestamp(at(2024, 2, 29, 0, 0, 0, 0)), "2024-02-29T00:00:00+00:00");
  EXPECT_EQ(format_utc_timestamp(at(1970, 1, 1, 0, 0, 0, 0)), "1970-01-01T00:00:00+00:00");
}

TEST(Timestamp, CurrentTimeHasTheRfc3339FormWithTheZeroOffset) {
  // The fraction is either absent or exactly 3, 6 or 9 digits. A hundred samples make it likely
  // that each length shows up.
  const std::regex form(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.(\d{3}|\d{6}|\d{9}))?\+00:00)");
  for (int i = 0; i < 100; ++i) {
    const std::string text = current_utc_timestamp();
    EXPECT_TRUE(std::regex_match(text, form)) << text;
  }
}

}  // namespace
}  // namespace vexlo::store
