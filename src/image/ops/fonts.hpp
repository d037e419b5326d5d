#pragma once
// The font names the image library knows.
#include <string>
#include <vector>

#include "core/app_dir.hpp"

namespace vexlo::image {

// In the library's order. Throws Failure with the exact text.
std::vector<std::string> get_system_fonts(const AppDir& app_dir);

}  // namespace vexlo::image
