#pragma once
// Reads an input image from an existing regular file. The library only ever
// sees the open file, never the path, so its special readers ("coder:" names,
// "[...]" frame suffixes, "@" lists) cannot be reached through a path.
#include <string>

#include "image/wand.hpp"

namespace vexlo::image {

// Throws Failure("{cause}") with the system's or the library's text.
MagickWandPtr read_input_image(const std::string& path);

}  // namespace vexlo::image
