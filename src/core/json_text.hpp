#pragma once
// Writing JSON text with the number rules every reply and event follows:
// doubles in their shortest round-trip form with ".0" on whole values (72.0),
// exponent form for very large or small magnitudes (1e21), non-finite as null.
#include <string>

#include "core/json.hpp"

namespace vexlo {

// Shortest text that reads back to `value`, e.g. "72.0", "0.7", "1e21", "1.5e-7".
// `value` must be finite.
std::string format_double(double value);

// A JSON number holding the double whose shortest text equals the shortest
// single-precision text of `value`, so 33.3f is written as 33.3. Non-finite
// values become null.
OrderedJson json_from_float(float value);
OrderedJson json_from_double(double value);

std::string to_json_text(const OrderedJson& value);
std::string to_json_text(const Json& value);

}  // namespace vexlo
