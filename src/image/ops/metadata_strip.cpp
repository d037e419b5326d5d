#include "image/ops/metadata_strip.hpp"

#include "core/failure.hpp"
#include "core/file_bytes.hpp"

namespace vexlo::image {
namespace {

constexpr std::string_view kPrefix = "Failed to strip EXIF: ";

// The current image's colour profile; empty when it has none.
std::string color_profile(MagickWand* wand) {
  // The library files a colour profile under either name.
  for (const char* name : {"icc", "icm"}) {
    size_t length = 0;
    unsigned char* profile = MagickGetImageProfile(wand, name, &length);
    if (profile == nullptr) continue;
    std::string bytes(reinterpret_cast<const char*>(profile), length);
    MagickRelinquishMemory(profile);
    if (!bytes.empty()) return bytes;
  }
  return {};
}

// True when the profile describes the kind of pixels the image holds (its
// header names the colour space at bytes 16 to 19). A viewer ignores a
// profile that does not, and the library would read colour pixels through a
// grey profile as grey.
bool describes_pixels(std::string_view profile, ColorspaceType pixels) {
  const std::string_view space = profile.size() >= 20 ? profile.substr(16, 4) : "";
  switch (pixels) {
    case sRGBColorspace:
    case RGBColorspace:
      return space == "RGB ";
    case GRAYColorspace:
      return space == "GRAY";
    case CMYKColorspace:
      return space == "CMYK";
    default:
      return false;
  }
}

void convert_to_srgb(const AppDir& app_dir, MagickWand* wand) {
  // The program carries its own copy, so the result is the same everywhere.
  const std::filesystem::path path = app_dir.imagemagick_dir() / "sRGB.icc";
  std::string srgb;
  if (const auto error = read_file_bytes(path.string(), srgb)) {
    throw Failure(std::string(kPrefix) + "cannot read the sRGB profile " + path.string() + ": " +
                  error.message());
  }
  if (MagickProfileImage(wand, "icc", srgb.data(), srgb.size()) == MagickFalse) {
    // A damaged profile tells nothing about the colours; viewers ignore it,
    // and so does the strip that follows.
    static_cast<void>(wand_error(wand));
  }
}

}  // namespace

void strip_metadata(const AppDir& app_dir, MagickWand* wand) {
  const std::string profile = color_profile(wand);
  if (!profile.empty() && describes_pixels(profile, MagickGetImageColorspace(wand))) {
    convert_to_srgb(app_dir, wand);
  }
  // The strip also tells the PNG encoder to leave out its optional chunks,
  // the resolution's among them. The resolution is how large the picture
  // prints, not a note about it, and every other format keeps it.
  if (MagickStripImage(wand) == MagickFalse ||
      MagickSetImageArtifact(wand, "png:include-chunk", "pHYs") == MagickFalse) {
    throw Failure(std::string(kPrefix) + wand_error(wand));
  }
}

}  // namespace vexlo::image
