/*
 * Lower-cases a format name byte by byte, changing only ASCII capitals and the three-byte Kelvin
 * sign.
 */
#include "image/magick/format_name.hpp"

namespace vexlo::image {

std::string lower_format_name(std::string_view name) {
  constexpr std::string_view kelvin = "\xE2\x84\xAA";  // U+212A
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name.substr(i, kelvin.size()) == kelvin) {
      out.push_back('k');
      // Skips the sign's other two bytes; the loop's ++i then moves past the third.
      i += kelvin.size() - 1;
      continue;
    }
    const char c = name[i];
    // Every other byte, non-ASCII UTF-8 included, is copied unchanged.
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

}  // namespace vexlo::image
