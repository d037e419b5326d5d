/*
 * Turns a finite float or double into sign, digit string and decimal-point position by printing
 * its shortest round-trip scientific form and taking that text apart.
 */
#include "core/shortest_decimal.hpp"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace vexlo {
namespace {

// Splits the shortest scientific form "d.ddde±x" into digits and point.
template <class Float>
ShortestDecimal split_shortest(Float value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  ShortestDecimal out;
  if (!text.empty() && text.front() == '-') {
    out.negative = true;
    text.remove_prefix(1);
  }
  const size_t e_pos = text.find('e');
  for (char c : text.substr(0, e_pos)) {
    if (c != '.') out.digits.push_back(c);
  }
  // The exponent after 'e' plus one gives the point: -1234.5 prints as -1.2345e+03, giving digits
  // 12345 and point 4; 0.05 prints as 5e-02, giving digits 5 and point -1.
  out.point = std::atoi(std::string(text.substr(e_pos + 1)).c_str()) + 1;
  return out;
}

}  // namespace

ShortestDecimal shortest_decimal(double value) {
  return split_shortest(value);
}
ShortestDecimal shortest_decimal(float value) {
  return split_shortest(value);
}

}  // namespace vexlo
