/*
 * Strips an image's metadata. When the image carries a colour profile, its pixels are first
 * converted to sRGB with the program's own profile file, so the stripped image's colours are in
 * sRGB.
 */
#include "image/metadata_strip.hpp"

#include "core/failure.hpp"
#include "core/file_bytes.hpp"

namespace vexlo::image {
namespace {

constexpr std::string_view kPrefix = "Failed to strip EXIF: ";

bool has_color_profile(MagickWand* wand) {
  // The library files a colour profile under either name.
  for (const char* name : {"icc", "icm"}) {
    size_t length = 0;
    unsigned char* profile = MagickGetImageProfile(wand, name, &length);
    // A name with no profile gives null and the other name is tried; an empty profile is released
    // but counts as none.
    if (profile == nullptr) continue;
    MagickRelinquishMemory(profile);
    if (length > 0) return true;
  }
  return false;
}

void convert_to_srgb(const AppDir& app_dir, MagickWand* wand) {
  // The program carries its own copy, so the result is the same everywhere.
  const std::filesystem::path path = app_dir.imagemagick_dir() / "sRGB.icc";
  std::string srgb;
  // A read that fails reports the profile's path and the system's message.
  if (const auto error = read_file_bytes(path.string(), srgb)) {
    throw Failure(std::string(kPrefix) + "cannot read the sRGB profile " + path.string() + ": " +
                  error.message());
  }
  // Giving the image an ICC profile converts its pixels from the profile it carries.
  if (MagickProfileImage(wand, "icc", srgb.data(), srgb.size()) == MagickFalse) {
    throw Failure(std::string(kPrefix) + wand_error(wand));
  }
}

}  // namespace

void strip_metadata(const AppDir& app_dir, MagickWand* wand) {
  // The conversion has to come first: stripping would drop the source profile it needs. An image
  // without a profile is stripped as it is.
  if (has_color_profile(wand)) convert_to_srgb(app_dir, wand);
  if (MagickStripImage(wand) == MagickFalse) {
    throw Failure(std::string(kPrefix) + wand_error(wand));
  }
}

}  // namespace vexlo::image
