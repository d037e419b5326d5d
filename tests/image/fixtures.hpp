#pragma once
// Small images made at test time through the library, and what a test reads
// back from a written file.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/app_dir.hpp"
#include "image/magick/wand.hpp"
#include "image/ops/processing_settings.hpp"

namespace vexlo::test {

// A folder that stays for the whole test process with the build's
// ImageMagick-7 folder linked in; the library is set up from it.
const AppDir& magick_app_dir();

// Settings that change nothing: no resize, no mark, JPEG into `folder`.
image::ProcessingSettings plain_settings(const std::filesystem::path& folder);

// A wand holding one w × h image of one colour ("rgba(255,0,0,0.5)" works).
image::MagickWandPtr solid_wand(std::uint32_t width, std::uint32_t height,
                                const std::string& color);

void write_image(MagickWand* wand, const std::filesystem::path& path, const std::string& format);
void write_solid(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height,
                 const std::string& color, const std::string& format);
// An image of w × h with detail in every part (fractal noise), so that its
// encoding is not trivial.
void write_textured(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height,
                    const std::string& format);
// "Exif\0\0", a little-endian TIFF header and one directory holding only the
// orientation tag.
std::string exif_orientation(std::uint8_t orientation);
// A 40 × 30 green JPEG with the metadata a camera photo carries: `comment`,
// an EXIF block and an sRGB colour profile.
void write_jpeg_with_metadata(const std::filesystem::path& path, const std::string& comment);
// Frames of 30 × 20 (red) and 20 × 10 (blue), the second half transparent.
void write_two_frame_gif(const std::filesystem::path& path);

image::MagickWandPtr read_wand(const std::filesystem::path& path);

struct ImageFacts {
  std::string format;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::size_t frames = 0;
  bool alpha = false;
  double x_resolution = 0;
  double y_resolution = 0;
  // The resolution in pixels per inch, whatever unit the file stores it in;
  // 0 when the file names no unit.
  ResolutionType units = UndefinedResolution;
  double x_per_inch = 0;
  double y_per_inch = 0;
  std::size_t quality = 0;
  std::string comment;
};
ImageFacts read_facts(const std::filesystem::path& path);

// The colour of one pixel as 8-bit red, green, blue and alpha.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};
Rgba pixel_at(MagickWand* wand, std::int64_t x, std::int64_t y);

// The box around some of an image's pixels, and how many they are; right and
// bottom are exclusive.
struct PixelBox {
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
  int count = 0;
};
// The pixels whose colour is not `background` (alpha aside).
PixelBox pixels_unlike(MagickWand* wand, Rgba background);
// The pixels in which two images of one size differ.
PixelBox pixels_changed(MagickWand* before, MagickWand* after);

}  // namespace vexlo::test
