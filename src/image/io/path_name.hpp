#pragma once
// The parts of a path's last component that naming and progress reports use.
// "/" is the only separator; "\" is an ordinary file-name character.
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::image {

// The last component, ignoring trailing separators and "." components;
// nothing for a root, an empty path, "." or a path that ends in "..".
std::optional<std::string> last_component(std::string_view path);

// A file name split at its last "."; a name whose only "." is its first
// character has no extension.
struct NameParts {
  std::string stem;
  std::string extension;
};
NameParts split_file_name(std::string_view file_name);

}  // namespace vexlo::image
