/*
 * Reduces a path to its last meaningful component and splits a file name into stem and extension.
 */
#include "image/io/path_name.hpp"

namespace vexlo::image {

std::optional<std::string> last_component(std::string_view path) {
  std::optional<std::string_view> last;
  size_t start = 0;
  // Using `<=` also examines the piece after the last "/": "a/b/" sees "a", "b" and "", and keeps
  // "b".
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (!part.empty() && part != ".") last = part;
    start = end + 1;
  }
  if (!last || *last == "..") return std::nullopt;
  return std::string(*last);
}

NameParts split_file_name(std::string_view file_name) {
  const size_t dot = file_name.rfind('.');
  // ".bashrc" stays a whole stem; "a.tar.gz" gives "a.tar" and "gz".
  if (dot == std::string_view::npos || dot == 0) return {std::string(file_name), ""};
  return {std::string(file_name.substr(0, dot)), std::string(file_name.substr(dot + 1))};
}

}  // namespace vexlo::image
