#pragma once
// Reading an image for a preview or a thumbnail. Only an existing regular
// file reaches the library, so a folder, a pipe or a device never gets to
// its readers.
#include <cstdint>
#include <string>

#include "image/wand.hpp"

namespace vexlo::image {

// Reads the file at `path` as given. Throws Failure with the cause alone:
// the library's exception text, or why the path is no regular file.
MagickWandPtr read_image_file(const std::string& path);

// The same, for a result whose longer side is `size`: a JPEG at least twice
// that large is decoded at reduced scale (the library's "jpeg:size" hint),
// still at least twice the size, so a small thumbnail never decodes a whole
// photo.
MagickWandPtr read_image_file_for_size(const std::string& path, std::uint64_t size);

}  // namespace vexlo::image
