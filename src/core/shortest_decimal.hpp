#pragma once
// The shortest decimal digits that read back to a binary floating-point
// value, and where the decimal point falls. Writers lay these out in their
// own notation (JSON numbers, stored preset values).
#include <string>

namespace vexlo {

struct ShortestDecimal {
  bool negative = false;
  std::string digits;  // no leading zeros; "0" for zero
  int point = 0;       // digits before the decimal point (may be <= 0)
};

// `value` must be finite.
ShortestDecimal shortest_decimal(double value);
ShortestDecimal shortest_decimal(float value);

}  // namespace vexlo
