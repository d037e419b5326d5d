#pragma once
// The named filters of the image file picker, in the order they are offered.
#include <vector>

#include "commands/services.hpp"

namespace vexlo::commands {

std::vector<FileFilter> image_picker_filters();

}  // namespace vexlo::commands
