/*
 * Converts floats and doubles to plain decimal text and reads decimal text back. Writing takes the
 * shortest round-trip digits and the point position from shortest_decimal, then places the point
 * without an exponent. Reading checks the whole text against a strict grammar by hand. It leaves
 * correct rounding to std::from_chars and settles out-of-range results itself.
 */
#include "core/decimal_text.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "core/shortest_decimal.hpp"

namespace vexlo {
namespace {

// point counts the digits before the decimal point: digits "72" point 2 give "72", "15" point 3
// give "150", "7" point 0 give "0.7", "1" point -6 give "0.0000001".
template <class Float>
std::string plain_decimal(Float value) {
  // Non-finite values and both zeros are answered directly, before any digits are computed.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";

  const ShortestDecimal decimal = shortest_decimal(value);
  const std::string& digits = decimal.digits;
  const int length = static_cast<int>(digits.size());
  const int point = decimal.point;
  std::string out = decimal.negative ? "-" : "";
  if (point >= length) {
    out += digits;
    out.append(static_cast<size_t>(point - length), '0');
  } else if (point > 0) {
    out += digits.substr(0, static_cast<size_t>(point));
    out.push_back('.');
    out += digits.substr(static_cast<size_t>(point));
  } else {
    out += "0.";
    out.append(static_cast<size_t>(-point), '0');
    out += digits;
  }
  return out;
}

// `lower` must already be lowercase; only ASCII letters in `text` are folded, so other bytes must
// match exactly.
bool equals_ignoring_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Reads the decimal floating-point text form; Float is float or double.
template <class Float>
std::optional<Float> parse_decimal(std::string_view text) {
  bool negative = false;
  std::string_view body = text;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (equals_ignoring_case(body, "inf") || equals_ignoring_case(body, "infinity")) {
    return negative ? -std::numeric_limits<Float>::infinity()
                    : std::numeric_limits<Float>::infinity();
  }
  if (equals_ignoring_case(body, "nan")) return std::numeric_limits<Float>::quiet_NaN();

  // digits [. digits] with at least one digit, then [eE [sign] digits].
  size_t i = 0;
  // mantissa_digits counts every digit, zeros included, only to require at least one;
  // integer_digits counts from the first nonzero digit, so in "007.5" it is 1 and the exponent
  // becomes 0.
  size_t mantissa_digits = 0;
  long long first_nonzero_exponent = 0;  // decimal exponent of the leading nonzero digit
  bool seen_nonzero = false;
  long long integer_digits = 0;
  while (i < body.size() && is_digit(body[i])) {
    if (!seen_nonzero && body[i] != '0') {
      seen_nonzero = true;
      first_nonzero_exponent = -1;  // fixed below
    }
    if (seen_nonzero) ++integer_digits;
    ++mantissa_digits;
    ++i;
  }
  // With a nonzero integer part the leading digit's exponent is its count minus one: "123" gives
  // 2. In the fraction, a first nonzero digit at place p gives -p: "0.005" gives -3.
  if (seen_nonzero) first_nonzero_exponent = integer_digits - 1;
  if (i < body.size() && body[i] == '.') {
    ++i;
    long long position = 0;
    while (i < body.size() && is_digit(body[i])) {
      ++position;
      if (!seen_nonzero && body[i] != '0') {
        seen_nonzero = true;
        first_nonzero_exponent = -position;
      }
      ++mantissa_digits;
      ++i;
    }
  }
  // Empty text and a lone "." are refused; "5." and ".5" both pass.
  if (mantissa_digits == 0) return std::nullopt;
  long long exponent = 0;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    bool exponent_negative = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
      exponent_negative = body[i] == '-';
      ++i;
    }
    if (i >= body.size() || !is_digit(body[i])) return std::nullopt;
    while (i < body.size() && is_digit(body[i])) {
      // Digits past about one billion stop accumulating, so a huge exponent cannot overflow; at
      // that size it only decides between infinity and zero.
      if (exponent < 1000000000) exponent = exponent * 10 + (body[i] - '0');
      ++i;
    }
    if (exponent_negative) exponent = -exponent;
  }
  // Any trailing character, a space included, refuses the whole text.
  if (i != body.size()) return std::nullopt;
  // An all-zero mantissa such as "0.000e5" gives a zero with the text's sign, without calling
  // from_chars.
  if (!seen_nonzero) return negative ? -Float(0) : Float(0);

  // from_chars takes a leading minus but no plus.
  const char* begin = body.data();
  const char* end = body.data() + body.size();
  Float value = 0;
  auto result = std::from_chars(begin, end, value);
  // body has its sign stripped, so from_chars reads the magnitude and the sign is applied
  // afterwards.
  if (result.ec == std::errc() && result.ptr == end) return negative ? -value : value;
  if (result.ec == std::errc::result_out_of_range) {
    if constexpr (std::is_same_v<Float, float>) {
      // Close to the edges of the single-precision range the double reading,
      // narrowed, still gives the nearest value (or an infinity, or zero).
      double wide = 0;
      auto wide_result = std::from_chars(begin, end, wide);
      if (wide_result.ec == std::errc() && wide_result.ptr == end) {
        const float narrowed = static_cast<float>(wide);
        return negative ? -narrowed : narrowed;
      }
    }
    // Beyond the range: a large magnitude is infinite, a tiny one is zero.
    const bool large = first_nonzero_exponent + exponent >= 0;
    const Float magnitude = large ? std::numeric_limits<Float>::infinity() : Float(0);
    return negative ? -magnitude : magnitude;
  }
  return std::nullopt;
}

}  // namespace

std::string format_plain_decimal(double value) {
  return plain_decimal(value);
}

std::string format_plain_decimal(float value) {
  return plain_decimal(value);
}

// The check refuses before value * 10 + digit could pass max. With max 255: at value 25 and digit
// 6, (255 - 6) / 10 is 24 and 25 > 24 refuses; digit 5 gives 25, not greater, so 255 passes.
std::optional<std::uint64_t> parse_decimal_unsigned(std::string_view text, std::uint64_t max) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (!is_digit(c)) return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<double> parse_decimal_double(std::string_view text) {
  return parse_decimal<double>(text);
}

std::optional<float> parse_decimal_float(std::string_view text) {
  return parse_decimal<float>(text);
}

}  // namespace vexlo
