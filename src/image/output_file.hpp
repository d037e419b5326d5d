#pragma once
// Puts an encoded output file in place: the bytes go to a temporary file
// beside the target, which is then moved onto the target's name. A half-written
// file never carries an output name, and without overwriting an existing file
// is never replaced: the next free numbered name ("name_1.ext", ...) is taken
// at the moment of the move, so runs at the same time cannot collide.
#include <string>
#include <string_view>

namespace vexlo::image {

// Returns the path the file was placed under. Throws Failure with the
// system's error text.
std::string place_output_file(const std::string& target, std::string_view bytes, bool overwrite);

// "dir/name_n.ext" for "dir/name.ext", by the stem and extension rule of
// input names (either part may be empty).
std::string numbered_path(std::string_view path, unsigned long n);

}  // namespace vexlo::image
