#pragma once
// Format names are matched after lower-casing. Only ASCII letters and the
// Kelvin sign (which lower-cases to "k") can turn into a table entry.
#include <string>
#include <string_view>

namespace vexlo::image {

std::string lower_format_name(std::string_view name);

}  // namespace vexlo::image
