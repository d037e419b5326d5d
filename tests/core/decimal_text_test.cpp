// Numbers kept as plain decimal text (a preset's stored settings).
#include "core/decimal_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace vexlo {
namespace {

// Plain means the text never has an exponent: 1e21 and 1e-7 come out as full digit strings, and
// negative zero keeps its sign. Float arguments give the shortest digits for the float itself, so
// 0.7f is "0.7". Non-finite floats come out as "inf" and "-inf".
TEST(DecimalText, WritesNumbersAsTheShortestPlainDecimal) {
  EXPECT_EQ(format_plain_decimal(72.0), "72");
  EXPECT_EQ(format_plain_decimal(300.5), "300.5");
  EXPECT_EQ(format_plain_decimal(1e21), "1000000000000000000000");
  EXPECT_EQ(format_plain_decimal(1e-7), "0.0000001");
  EXPECT_EQ(format_plain_decimal(-2.5), "-2.5");
  EXPECT_EQ(format_plain_decimal(0.0), "0");
  EXPECT_EQ(format_plain_decimal(-0.0), "-0");
  // 0.1 + 0.2 is not exactly 0.3 as a double, so seventeen significant digits are needed to tell
  // it apart from 0.3.
  EXPECT_EQ(format_plain_decimal(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(format_plain_decimal(123456789012.0), "123456789012");
  EXPECT_EQ(format_plain_decimal(24.0f), "24");
  EXPECT_EQ(format_plain_decimal(70.0f), "70");
  EXPECT_EQ(format_plain_decimal(0.7f), "0.7");
  EXPECT_EQ(format_plain_decimal(33.3f), "33.3");
  EXPECT_EQ(format_plain_decimal(24.5f), "24.5");
  EXPECT_EQ(format_plain_decimal(-45.0f), "-45");
  EXPECT_EQ(format_plain_decimal(-0.0f), "-0");
  EXPECT_EQ(format_plain_decimal(1e-7f), "0.0000001");
  EXPECT_EQ(format_plain_decimal(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(format_plain_decimal(-std::numeric_limits<float>::infinity()), "-inf");
  // The largest float in full: its shortest digits, 34028235, padded with zeros to 39 digits.
  EXPECT_EQ(format_plain_decimal(3.4028235e38f), "340282350000000000000000000000000000000");
}

TEST(DecimalText, ReadsUnsignedIntegersStrictly) {
  // The second argument is the largest accepted value. Accepted forms are an optional plus sign
  // and leading zeros. Refused forms are values above the maximum, a minus sign even on zero,
  // surrounding spaces, trailing text, fractions, exponents, hex, and empty or sign-only text.
  EXPECT_EQ(parse_decimal_unsigned("800", 4294967295u), 800u);
  EXPECT_EQ(parse_decimal_unsigned("+800", 4294967295u), 800u);
  EXPECT_EQ(parse_decimal_unsigned("0800", 4294967295u), 800u);
  EXPECT_EQ(parse_decimal_unsigned("0", 4294967295u), 0u);
  EXPECT_EQ(parse_decimal_unsigned("4294967295", 4294967295u), 4294967295u);
  EXPECT_EQ(parse_decimal_unsigned("255", 255), 255u);
  for (const char* text : {"4294967296", "99999999999", "99999999999999999999999", "800.0", "-800",
                           " 800", "800 ", "800px", "", "+", "-0", "8e2", "0x10"}) {
    EXPECT_EQ(parse_decimal_unsigned(text, 4294967295u), std::nullopt) << text;
  }
  // With a maximum of 255, the values 256 and 1000 are refused just like a fraction or a negative.
  for (const char* text : {"256", "90.5", "-1", "1000"}) {
    EXPECT_EQ(parse_decimal_unsigned(text, 255), std::nullopt) << text;
  }
}

// Both parsers take an optional sign, then digits with an optional point, then an optional
// exponent that has at least one digit. Either side of the point may be empty, but not both. Each
// good case must give the double exactly, and for float the same double cast to float.
TEST(DecimalText, ReadsTheDecimalFloatingPointForm) {
  const struct {
    const char* text;
    double value;
  } good[] = {
      {"300", 300.0}, {"3e2", 300.0},    {"3E2", 300.0},   {"1e+2", 100.0}, {"+72", 72.0},
      {"-45", -45.0}, {"0.5", 0.5},      {".5", 0.5},      {"5.", 5.0},     {"1e-2", 0.01},
      {"0", 0.0},     {"0000.000", 0.0}, {"72.25", 72.25},
  };
  for (const auto& c : good) {
    EXPECT_EQ(parse_decimal_double(c.text), c.value) << c.text;
    EXPECT_EQ(parse_decimal_float(c.text), static_cast<float>(c.value)) << c.text;
  }
  // The refused texts include surrounding spaces, a comma, a bare exponent marker, a lone point or
  // sign, two signs, hex, a NaN payload and cut-short infinity words.
  for (const char* text : {"", " 72", "72 ", "72dpi", "abc", "1,5", "1e", "1e+", ".", "+", "-",
                           "e5", "0x10", "nan(1)", "in", "infinit", "1..2", "--1", "+-1"}) {
    EXPECT_EQ(parse_decimal_double(text), std::nullopt) << text;
    EXPECT_EQ(parse_decimal_float(text), std::nullopt) << text;
  }
}

TEST(DecimalText, ReadsInfinityNanAndValuesBeyondTheRange) {
  // Infinity words are case-insensitive and may be signed. Decimals too large for the type read as
  // infinity of that sign rather than failing.
  for (const char* text : {"inf", "INF", "Infinity", "+infinity", "1e40", "1e400", "3.5e38"}) {
    const auto f = parse_decimal_float(text);
    ASSERT_TRUE(f.has_value()) << text;
    EXPECT_TRUE(std::isinf(*f) && *f > 0) << text;
  }
  for (const char* text : {"-inf", "-INFINITY", "-1e40"}) {
    const auto f = parse_decimal_float(text);
    ASSERT_TRUE(f.has_value()) << text;
    EXPECT_TRUE(std::isinf(*f) && *f < 0) << text;
  }
  EXPECT_TRUE(std::isinf(*parse_decimal_double("1e400")));
  // 1e40 is beyond float but within double, so only the float parser turns it into infinity.
  EXPECT_FALSE(std::isinf(*parse_decimal_double("1e40")));
  for (const char* text : {"nan", "NaN", "NAN", "-nan"}) {
    EXPECT_TRUE(std::isnan(*parse_decimal_float(text))) << text;
    EXPECT_TRUE(std::isnan(*parse_decimal_double(text))) << text;
  }
  // Values too small for the type underflow to zero and keep their sign.
  EXPECT_EQ(parse_decimal_float("1e-50"), 0.0f);
  EXPECT_EQ(parse_decimal_double("1e-400"), 0.0);
  EXPECT_TRUE(std::signbit(*parse_decimal_float("-1e-50")));
  // Just above the largest single-precision value, still nearer to it.
  EXPECT_EQ(parse_decimal_float("3.40282355e38"), std::numeric_limits<float>::max());
  // 3.4028236e38 lies past the halfway point between the largest float and the next step above it,
  // so it rounds to infinity.
  EXPECT_TRUE(std::isinf(*parse_decimal_float("3.4028236e38")));
  // Correct rounding straight to single precision.
  EXPECT_EQ(parse_decimal_float("0.7"), 0.7f);
  EXPECT_EQ(parse_decimal_float("33.3"), 33.3f);
}

TEST(DecimalText, EveryFiniteValueReadsBackUnchanged) {
  // This is a round trip over 20000 random bit patterns from a fixed seed, so every run sees the
  // same values. Each finite double, and the float made of its low 32 bits, must read back with an
  // identical bit pattern. memcmp is used so that -0 and 0 count as different.
  std::mt19937_64 random(42);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    const auto back = parse_decimal_double(format_plain_decimal(d));
    ASSERT_TRUE(back.has_value()) << format_plain_decimal(d);
    EXPECT_EQ(std::memcmp(&*back, &d, sizeof d), 0) << format_plain_decimal(d);

    const auto fbits = static_cast<std::uint32_t>(bits);
    float f;
    std::memcpy(&f, &fbits, sizeof f);
    // This continue is the last step of the loop, so skipping a non-finite float loses nothing
    // from the double check already done.
    if (!std::isfinite(f)) continue;
    const auto fback = parse_decimal_float(format_plain_decimal(f));
    ASSERT_TRUE(fback.has_value()) << format_plain_decimal(f);
    EXPECT_EQ(std::memcmp(&*fback, &f, sizeof f), 0) << format_plain_decimal(f);
  }
  // These extremes are checked apart from the random ones: both infinities, which round-trip
  // through "inf", the smallest subnormal, the largest magnitudes and negative zero.
  for (float f : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::lowest(), -0.0f}) {
    const auto back = parse_decimal_float(format_plain_decimal(f));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(std::memcmp(&*back, &f, sizeof f), 0) << format_plain_decimal(f);
  }
  // EXPECT_EQ is enough here because none of these doubles is zero or NaN.
  for (double d : {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::min(), 5e-324, 1.7976931348623157e308}) {
    EXPECT_EQ(parse_decimal_double(format_plain_decimal(d)), d) << format_plain_decimal(d);
  }
}

}  // namespace
}  // namespace vexlo
