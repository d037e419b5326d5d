#pragma once
// Numbers as plain decimal text and back, for values kept as text (a
// preset's stored settings): no exponent on writing, the usual decimal
// forms on reading.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo {

// The shortest digits that read back to the same value, in plain decimal
// notation (no exponent, no fraction on whole values): 72, 0.7, 0.0000001.
// Negative zero is -0; non-finite values are inf, -inf and NaN.
std::string format_plain_decimal(double value);
std::string format_plain_decimal(float value);

// Each gives nothing when the text does not read as its type.
// An optional "+", then one or more ASCII digits, the value at most `max`.
std::optional<std::uint64_t> parse_decimal_unsigned(std::string_view text, std::uint64_t max);
// An optional sign, digits with an optional point (at least one digit), an
// optional exponent; or inf, infinity, nan in any letter case. Rounded
// correctly to the type; beyond its range gives an infinite value.
std::optional<double> parse_decimal_double(std::string_view text);
std::optional<float> parse_decimal_float(std::string_view text);

}  // namespace vexlo
