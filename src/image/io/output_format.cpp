/*
 * Turns a run's format text into an extension, the library's format name and whether quality is
 * passed, by lower-casing the text and scanning a fixed table; texts not in the table get JPEG.
 * Before encoding, a colour-mapped PSD is switched to full colour, keeping alpha when the image
 * has it. The output resolution is then set in pixels per inch.
 */
#include "image/io/output_format.hpp"

#include <array>
#include <string>
#include <utility>

#include "core/failure.hpp"
#include "image/magick/format_name.hpp"
#include "image/magick/magick_compat.hpp"
#include "image/magick/wand.hpp"

namespace vexlo::image {
namespace {

// Shared by "jpg", "jpeg" and the fallback, so an unknown text encodes exactly like an explicit
// JPEG.
constexpr OutputFormat kJpeg{"jpg", "JPEG", true};

// Aliases lead to one entry and its extension: "dib" writes "bmp", "jpc" writes "jp2", "tif"
// writes "tiff", "heif" writes "heic". The first matching key wins.
constexpr auto kFormats = std::to_array<std::pair<std::string_view, OutputFormat>>({
    {"bmp", {"bmp", "BMP", false}},
    {"dib", {"bmp", "BMP", false}},
    {"exr", {"exr", "EXR", false}},
    {"gif", {"gif", "GIF", false}},
    {"j2c", {"j2c", "J2C", true}},
    {"j2k", {"j2k", "J2K", true}},
    {"jp2", {"jp2", "JP2", true}},
    {"jpc", {"jp2", "JP2", true}},
    {"jpg", kJpeg},
    {"jpeg", kJpeg},
    {"mng", {"mng", "MNG", false}},
    {"pbm", {"pbm", "PBM", false}},
    {"pgm", {"pgm", "PGM", false}},
    {"png", {"png", "PNG", true}},
    {"pnm", {"pnm", "PNM", false}},
    {"ppm", {"ppm", "PPM", false}},
    {"psd", {"psd", "PSD", false}},
    {"svg", {"svg", "SVG", false}},
    {"tga", {"tga", "TGA", false}},
    {"tif", {"tiff", "TIFF", true}},
    {"tiff", {"tiff", "TIFF", true}},
    {"xbm", {"xbm", "XBM", false}},
    {"xpm", {"xpm", "XPM", false}},
    {"xwd", {"xwd", "XWD", false}},
    {"avif", {"avif", "AVIF", true}},
    {"heic", {"heic", "HEIC", true}},
    {"heif", {"heic", "HEIC", true}},
    {"miff", {"miff", "MIFF", false}},
    {"webp", {"webp", "WEBP", true}},
});

}  // namespace

OutputFormat output_format_for(std::string_view output_format) {
  // Lower-casing first lets "PNG" and "Png" both find "png".
  const std::string lower = lower_format_name(output_format);
  for (const auto& [name, format] : kFormats) {
    if (name == lower) return format;
  }
  // For example "foo" or an empty text gives the jpg entry.
  return kJpeg;
}

void prepare_for_encoder(MagickWand* wand, const OutputFormat& format) {
  // Only PSD output is changed; every other format returns untouched.
  if (format.magick_name != "PSD") return;
  const ImageType type = MagickGetImageType(wand);
  // Only the three palette types are converted; grayscale and true-colour images are left as they
  // are.
  if (type != PaletteType && type != magick::PaletteAlphaType &&
      type != magick::PaletteBilevelAlphaType) {
    return;
  }
  const bool alpha = MagickGetImageAlphaChannel(wand) != MagickFalse;
  if (MagickSetImageType(wand, alpha ? magick::TrueColorAlphaType : TrueColorType) == MagickFalse) {
    throw Failure("Failed to set image type: " + wand_error(wand));
  }
}

void set_output_resolution(MagickWand* wand, double dpi) {
  constexpr double kDefaultDpi = 72.0;
  // For example 0 or -5 gives 72, and 300 gives 300 on both axes.
  const double resolution = dpi > 0 ? dpi : kDefaultDpi;
  // Without a unit, readers take the figure for no resolution at all.
  if (MagickSetImageUnits(wand, PixelsPerInchResolution) == MagickFalse ||
      MagickSetImageResolution(wand, resolution, resolution) == MagickFalse) {
    throw Failure("Failed to set DPI: " + wand_error(wand));
  }
}

}  // namespace vexlo::image
