#pragma once
// Float-to-integer conversions that cannot overflow: values are truncated
// towards zero and clamped to the type's range; NaN becomes 0.
#include <cmath>
#include <cstdint>
#include <limits>

namespace vexlo::image {

template <class Int>
Int saturate_cast(double value) {
  if (std::isnan(value)) return 0;
  constexpr auto lo = std::numeric_limits<Int>::min();
  constexpr auto hi = std::numeric_limits<Int>::max();
  if (value <= static_cast<double>(lo)) return lo;
  // The double nearest to `hi` may round up past it, so compare with >=.
  if (value >= static_cast<double>(hi)) return hi;
  return static_cast<Int>(value);
}

}  // namespace vexlo::image
