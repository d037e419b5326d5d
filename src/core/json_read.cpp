/*
 * Converts parsed JSON values strictly into bool, string, integer, float and string-list fields,
 * throwing ReadError with a cause text on any mismatch. describe_given renders the refused value
 * inside these messages. It escapes strings through append_escaped and formats floats with
 * format_double. read_integer carries the range checks for every integer width.
 */
#include "core/json_read.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/json_text.hpp"

namespace vexlo {
namespace {

void append_escaped(std::string& out, const std::string& text) {
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buffer[16];
          std::snprintf(buffer, sizeof buffer, "\\u{%x}", c);
          out += buffer;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
}

// Unsigned storage is read as uint64, so values above the int64 maximum print correctly.
std::string integer_text(const Json& value) {
  return value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                    : std::to_string(value.get<std::int64_t>());
}

// Used when the type fits but the range does not: 300 read as a u8 gives "invalid value: integer
// `300`, expected u8".
[[noreturn]] void throw_invalid_value(const Json& value, std::string_view expected) {
  throw ReadError("invalid value: " + describe_given(value) + ", expected " +
                  std::string(expected));
}

// Reads an integer in [min, max]; a number written with a fraction or an
// exponent is a floating point value, even when it is whole.
template <class Int>
Int read_integer(const Json& value, std::string_view expected) {
  // Non-negative integers are checked here against the target's maximum only.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
      throw_invalid_value(value, expected);
    }
    return static_cast<Int>(n);
  }
  if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    // Only signed storage reaches here, so for unsigned targets a negative number is refused: -1
    // read as u32 is an invalid value.
    if constexpr (std::is_unsigned_v<Int>) {
      if (n < 0 || static_cast<std::uint64_t>(n) > std::numeric_limits<Int>::max()) {
        throw_invalid_value(value, expected);
      }
    } else {
      if (n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max()) {
        throw_invalid_value(value, expected);
      }
    }
    return static_cast<Int>(n);
  }
  // Floats such as 3.0, and every non-number, end here as an invalid type rather than an invalid
  // value.
  throw_invalid_type(value, expected);
}

}  // namespace

std::string describe_given(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return value.get<bool>() ? "boolean `true`" : "boolean `false`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "integer `" + integer_text(value) + "`";
    case Json::value_t::number_float: {
      const double number = value.get<double>();
      // format_double takes only finite values, so any other value is written as NaN.
      const std::string text = std::isfinite(number) ? format_double(number) : "NaN";
      return "floating point `" + text + "`";
    }
    case Json::value_t::string: {
      std::string out = "string \"";
      append_escaped(out, value.get_ref<const std::string&>());
      out.push_back('"');
      return out;
    }
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    // Kinds not listed above, such as binary and discarded values, are described as "unknown".
    default:
      return "unknown";
  }
}

void throw_invalid_type(const Json& value, std::string_view expected) {
  throw ReadError("invalid type: " + describe_given(value) + ", expected " + std::string(expected));
}

bool read_bool(const Json& value) {
  if (!value.is_boolean()) throw_invalid_type(value, "a boolean");
  return value.get<bool>();
}

std::string read_string(const Json& value) {
  if (!value.is_string()) throw_invalid_type(value, "a string");
  return value.get<std::string>();
}

std::uint8_t read_u8(const Json& value) {
  return read_integer<std::uint8_t>(value, "u8");
}
std::uint16_t read_u16(const Json& value) {
  return read_integer<std::uint16_t>(value, "u16");
}
std::uint32_t read_u32(const Json& value) {
  return read_integer<std::uint32_t>(value, "u32");
}
std::uint64_t read_u64(const Json& value) {
  return read_integer<std::uint64_t>(value, "u64");
}
std::int32_t read_i32(const Json& value) {
  return read_integer<std::int32_t>(value, "i32");
}
std::int64_t read_i64(const Json& value) {
  return read_integer<std::int64_t>(value, "i64");
}

// Integers are accepted too and converted to double.
double read_f64(const Json& value) {
  if (!value.is_number()) throw_invalid_type(value, "f64");
  return value.get<double>();
}

float read_f32(const Json& value) {
  if (!value.is_number()) throw_invalid_type(value, "f32");
  // Integers go through double as well; the narrowing rounds to nearest and
  // turns magnitudes beyond the single-precision range into infinity.
  return static_cast<float>(value.get<double>());
}

// The first element that is not a string refuses the whole list with that element's type error; an
// empty array gives an empty list.
std::vector<std::string> read_string_list(const Json& value) {
  if (!value.is_array()) throw_invalid_type(value, "a sequence");
  std::vector<std::string> out;
  out.reserve(value.size());
  for (const auto& item : value) out.push_back(read_string(item));
  return out;
}

}  // namespace vexlo
