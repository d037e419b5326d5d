/*
 * Writes JSON text with its own number rules. write walks an OrderedJson tree, emitting object
 * fields in stored order and arrays in sequence. It formats doubles through format_shortest and
 * hands strings and other scalars to the library's dump.
 */
#include "core/json_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/shortest_decimal.hpp"

namespace vexlo {
namespace {

// Plain notation when the point falls within [-5, 16] places, exponent
// notation otherwise; whole values keep a ".0".
template <class Float>
std::string format_shortest(Float value) {
  const ShortestDecimal decimal = shortest_decimal(value);
  const std::string& digits = decimal.digits;
  const int length = static_cast<int>(digits.size());
  const int point = decimal.point;

  std::string out = decimal.negative ? "-" : "";
  // Zero gives "0.0" or "-0.0". Otherwise 72 (digits "72", point 2) gives "72.0", 1e21 (point 22 >
  // 16) gives "1e21", 0.0001 (point -3) gives "0.0001", and 1.5e-7 (point -6) gives "1.5e-7".
  if (digits == "0") {
    out += "0.0";
  } else if (point >= length && point <= 16) {
    out += digits;
    out.append(static_cast<size_t>(point - length), '0');
    out += ".0";
  } else if (point > 0 && point <= 16) {
    out += digits.substr(0, static_cast<size_t>(point));
    out.push_back('.');
    out += digits.substr(static_cast<size_t>(point));
  } else if (point > -5 && point <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-point), '0');
    out += digits;
  } else {
    out.push_back(digits[0]);
    if (length > 1) {
      out.push_back('.');
      out += digits.substr(1);
    }
    out.push_back('e');
    out += std::to_string(point - 1);
  }
  return out;
}

void write(std::string& out, const OrderedJson& value);

void write_string(std::string& out, const std::string& text) {
  // Invalid UTF-8 is replaced instead of throwing, and ensure_ascii is off, so non-ASCII text
  // stays as raw UTF-8.
  out += OrderedJson(text).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

void write(std::string& out, const OrderedJson& value) {
  switch (value.type()) {
    case OrderedJson::value_t::object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        if (!first) out.push_back(',');
        first = false;
        write_string(out, key);
        out.push_back(':');
        write(out, item);
      }
      out.push_back('}');
      break;
    }
    case OrderedJson::value_t::array: {
      out.push_back('[');
      bool first = true;
      for (const auto& item : value) {
        if (!first) out.push_back(',');
        first = false;
        write(out, item);
      }
      out.push_back(']');
      break;
    }
    case OrderedJson::value_t::string:
      write_string(out, value.get_ref<const std::string&>());
      break;
    case OrderedJson::value_t::number_float: {
      const double number = value.get<double>();
      // JSON has no form for infinities or NaN, so they are written as null.
      out += std::isfinite(number) ? format_double(number) : "null";
      break;
    }
    default:
      // null, booleans and integers keep the library's own text.
      out += value.dump();
      break;
  }
}

}  // namespace

std::string format_double(double value) {
  return format_shortest(value);
}

// 33.3f widened directly is 33.299999237..., but its shortest float text "33.3" read as a double
// gives 33.3, which then writes as 33.3.
OrderedJson json_from_float(float value) {
  if (!std::isfinite(value)) return nullptr;
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  double widened = 0;
  std::from_chars(buffer, result.ptr, widened);
  return widened;
}

OrderedJson json_from_double(double value) {
  if (!std::isfinite(value)) return nullptr;
  return value;
}

std::string to_json_text(const OrderedJson& value) {
  std::string out;
  write(out, value);
  return out;
}

// Converting to the ordered form keeps the Json object's iteration order, so its keys come out
// sorted.
std::string to_json_text(const Json& value) {
  return to_json_text(OrderedJson(value));
}

}  // namespace vexlo
