#include "upload/stored_name.hpp"

namespace vexlo::upload {
namespace {

constexpr std::size_t kExtensionLimit = 32;

bool is_safe(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

}  // namespace

std::string stored_extension(std::string_view filename) {
  while (!filename.empty() && (filename.back() == '/' || filename.back() == '\\')) {
    filename.remove_suffix(1);
  }
  const auto separator = filename.find_last_of("/\\");
  const std::string_view component =
      separator == std::string_view::npos ? filename : filename.substr(separator + 1);
  const auto dot = component.rfind('.');
  if (component == ".." || dot == std::string_view::npos || dot == 0) return "jpg";
  std::string extension(component.substr(dot + 1).substr(0, kExtensionLimit));
  for (char& c : extension) {
    if (!is_safe(c)) c = '_';
  }
  return extension;
}

std::optional<std::string> image_coder_for(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (bytes.starts_with("\xFF\xD8\xFF"sv)) return "JPEG";
  if (bytes.starts_with("\x89PNG\r\n\x1A\n"sv)) return "PNG";
  if (bytes.starts_with("GIF87a"sv) || bytes.starts_with("GIF89a"sv)) return "GIF";
  if (bytes.starts_with("BM"sv)) return "BMP";
  if (bytes.size() >= 12 && bytes.starts_with("RIFF"sv) && bytes.substr(8, 4) == "WEBP"sv) {
    return "WEBP";
  }
  if (bytes.starts_with("II*\0"sv) || bytes.starts_with("MM\0*"sv)) return "TIFF";
  return std::nullopt;
}

}  // namespace vexlo::upload
