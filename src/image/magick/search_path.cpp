/*
 * Splits a search path at ":", compares each entry with the folder by its "/"-components, and puts
 * the folder first only when no entry names it, keeping the other entries in order with their
 * repeats.
 */
#include "image/magick/search_path.hpp"

#include <vector>

namespace vexlo::image {
namespace {

// Empty pieces are kept: "a::b" gives "a", "" and "b", and "" gives one empty piece.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::string current;
  for (const char c : text) {
    if (c == separator) {
      out.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  out.push_back(current);
  return out;
}

std::vector<std::string> components(const std::string& path) {
  std::vector<std::string> out;
  // The root marker keeps "/usr" apart from "usr", whose other components are equal.
  if (path.starts_with('/')) out.emplace_back("/");
  for (auto& part : split(path, '/')) {
    if (!part.empty() && part != ".") out.push_back(std::move(part));
  }
  return out;
}

}  // namespace

bool same_path(const std::string& a, const std::string& b) {
  return components(a) == components(b);
}

std::string path_with_folder_first(const std::string& old_path, const std::string& folder) {
  std::vector<std::string> entries;
  bool present = false;
  for (auto& entry : split(old_path, ':')) {
    if (entry.empty()) continue;
    // For example "/opt//app/" matches "/opt/app", so the entry stays where it is and nothing is
    // put first.
    present = present || same_path(entry, folder);
    entries.push_back(std::move(entry));
  }
  // When the folder is already listed, the order is unchanged.
  if (!present) entries.insert(entries.begin(), folder);
  std::string out;
  for (const auto& entry : entries) {
    if (!out.empty()) out.push_back(':');
    out += entry;
  }
  return out;
}

}  // namespace vexlo::image
