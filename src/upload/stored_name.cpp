#include "upload/stored_name.hpp"

#include <array>

namespace vexlo::upload {
namespace {

struct StoredFormat {
  std::string_view coder;
  std::string_view extension;
};

// Every name the library gives a picture of the six formats once read: a BMP
// is named by its header (BMP2 for the OS/2 one, BMP3 for the 40-byte
// Windows one), a BigTIFF read by its own coder is TIFF64. PNG8/PNG24/...,
// GIF87 and PTIF are names for writing only; such files read back as PNG,
// GIF and TIFF.
constexpr std::array<StoredFormat, 9> kStoredFormats{{
    {"JPEG", "jpg"},
    {"PNG", "png"},
    {"GIF", "gif"},
    {"BMP", "bmp"},
    {"BMP2", "bmp"},
    {"BMP3", "bmp"},
    {"WEBP", "webp"},
    {"TIFF", "tif"},
    {"TIFF64", "tif"},
}};

}  // namespace

std::optional<std::string> image_coder_for(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (bytes.starts_with("\xFF\xD8\xFF"sv)) return "JPEG";
  if (bytes.starts_with("\x89PNG\r\n\x1A\n"sv)) return "PNG";
  if (bytes.starts_with("GIF87a"sv) || bytes.starts_with("GIF89a"sv)) return "GIF";
  if (bytes.starts_with("BM"sv)) return "BMP";
  if (bytes.size() >= kSignatureLength && bytes.starts_with("RIFF"sv) &&
      bytes.substr(8, 4) == "WEBP"sv) {
    return "WEBP";
  }
  // Classic TIFF, then BigTIFF.
  if (bytes.starts_with("II*\0"sv) || bytes.starts_with("MM\0*"sv) ||
      bytes.starts_with("II+\0"sv) || bytes.starts_with("MM\0+"sv)) {
    return "TIFF";
  }
  return std::nullopt;
}

std::optional<std::string> stored_extension(std::string_view format) {
  for (const auto& known : kStoredFormats) {
    if (known.coder == format) return std::string(known.extension);
  }
  return std::nullopt;
}

}  // namespace vexlo::upload
