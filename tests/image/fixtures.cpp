/*
 * Shared ImageMagick helpers for image tests. One group sets up MagickWand against a temporary app
 * folder once per process, another makes and writes synthetic images, a third reads a file back as
 * ImageFacts, and a fourth finds the bounding box of pixels that differ. Each helper that touches
 * ImageMagick first calls magick_app_dir, so the environment is set up before any wand exists.
 * Failures go through ADD_FAILURE, so the test continues and the helper returns whatever the wand
 * holds.
 */
#include "fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/file_bytes.hpp"
#include "image/magick/magick_env.hpp"
#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::test {

// The TempDir is allocated and never freed, so its folder outlives every static that refers to it.
// It holds only a symlink named ImageMagick-7 that points to the one next to the test binaries.
// Both statics are initialised once, on first call.
const AppDir& magick_app_dir() {
  static const TempDir* dir = [] {
    auto* made = new TempDir();  // kept until the process ends
    std::filesystem::create_directory_symlink(
        std::filesystem::absolute(bin_dir() / "ImageMagick-7"), made->path() / "ImageMagick-7");
    return made;
  }();
  static const AppDir app_dir{dir->path()};
  // This runs on every call, after the statics exist, so whichever helper runs first sets up the
  // environment.
  image::init_imagemagick_env_once(app_dir);
  return app_dir;
}

// Base settings for processing tests: fit resize with Lanczos at 72 dpi, an opaque red 20-point
// text watermark at bottom right, and JPEG output at quality 85 into the given folder.
image::ProcessingSettings plain_settings(const std::filesystem::path& folder) {
  image::ProcessingSettings s;
  s.resize_mode = "fit";
  s.resize_filter = "Lanczos";
  s.dpi = 72;
  s.watermark_type = "text";
  s.watermark_font_size = 20;
  s.watermark_color = "#ff0000";
  s.watermark_position = "bottom-right";
  s.watermark_opacity = 1;
  s.output_format = "jpg";
  s.output_quality = 85;
  s.output_folder = folder.string();
  return s;
}

image::MagickWandPtr solid_wand(std::uint32_t width, std::uint32_t height,
                                const std::string& color) {
  magick_app_dir();
  image::MagickWandPtr wand = image::new_magick_wand();
  image::PixelWandPtr fill = image::new_pixel_wand();
  PixelSetColor(fill.get(), color.c_str());
  // MagickNewImage fills the whole canvas with the pixel wand's colour. On failure the wand is
  // still returned, holding no image.
  if (MagickNewImage(wand.get(), width, height, fill.get()) == MagickFalse) {
    ADD_FAILURE() << "cannot make a " << color << " image";
  }
  return wand;
}

void write_image(MagickWand* wand, const std::filesystem::path& path, const std::string& format) {
  MagickSetImageFormat(wand, format.c_str());
  // The format prefix, as in "JPEG:out.bin", makes ImageMagick use that format whatever the
  // extension. MagickTrue writes every frame into one file, which the two-frame GIF needs.
  if (MagickWriteImages(wand, (format + ":" + path.string()).c_str(), MagickTrue) == MagickFalse) {
    ADD_FAILURE() << "cannot write " << path << ": " << image::wand_error(wand);
  }
}

void write_solid(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height,
                 const std::string& color, const std::string& format) {
  write_image(solid_wand(width, height, color).get(), path, format);
}

void write_textured(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height,
                    const std::string& format) {
  magick_app_dir();
  image::MagickWandPtr wand = image::new_magick_wand();
  MagickSetSize(wand.get(), width, height);
  // plasma:fractal is a built-in ImageMagick pattern sized by MagickSetSize. It gives varied
  // pixels rather than one flat colour.
  if (MagickReadImage(wand.get(), "plasma:fractal") == MagickFalse) {
    ADD_FAILURE() << "cannot make a textured image: " << image::wand_error(wand.get());
  }
  write_image(wand.get(), path, format);
}

std::string exif_orientation(std::uint8_t orientation) {
  // A fixed 32-byte EXIF block whose byte 24 is overwritten with the orientation argument. The
  // explicit length keeps the embedded NUL bytes that a plain C string would cut off.
  std::string exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0?\0\0\0\0\0\0\0", 32);
  exif[24] = static_cast<char>(orientation);
  return exif;
}

void write_jpeg_with_metadata(const std::filesystem::path& path, const std::string& comment) {
  auto wand = solid_wand(40, 30, "green");
  MagickCommentImage(wand.get(), comment.c_str());
  const std::string exif = exif_orientation(1);
  MagickSetImageProfile(wand.get(), "exif", exif.data(), exif.size());
  std::string srgb;
  // A true result from read_file_bytes is treated as failure. The ICC profile comes from the
  // ImageMagick folder linked into the temporary app folder.
  if (read_file_bytes((magick_app_dir().imagemagick_dir() / "sRGB.icc").string(), srgb)) {
    ADD_FAILURE() << "cannot read the program's sRGB profile";
  }
  MagickSetImageProfile(wand.get(), "icc", srgb.data(), srgb.size());
  write_image(wand.get(), path, "JPEG");
}

void write_two_frame_gif(const std::filesystem::path& path) {
  auto wand = solid_wand(30, 20, "red");
  // The second frame has a different size and half-transparent blue, unlike the opaque red first
  // frame.
  auto second = solid_wand(20, 10, "rgba(0,0,255,0.5)");
  MagickAddImage(wand.get(), second.get());
  write_image(wand.get(), path, "GIF");
}

image::MagickWandPtr read_wand(const std::filesystem::path& path) {
  magick_app_dir();
  image::MagickWandPtr wand = image::new_magick_wand();
  if (MagickReadImage(wand.get(), path.c_str()) == MagickFalse) {
    ADD_FAILURE() << "cannot read " << path << ": " << image::wand_error(wand.get());
  }
  return wand;
}

ImageFacts read_facts(const std::filesystem::path& path) {
  auto wand = read_wand(path);
  ImageFacts facts;
  facts.frames = MagickGetNumberImages(wand.get());
  // The iterator is reset to the first image, so every fact below describes the first frame while
  // frames counts them all. Strings from ImageMagick are released with MagickRelinquishMemory, and
  // a null result becomes "".
  MagickSetFirstIterator(wand.get());
  char* format = MagickGetImageFormat(wand.get());
  facts.format = format != nullptr ? format : "";
  MagickRelinquishMemory(format);
  facts.width = MagickGetImageWidth(wand.get());
  facts.height = MagickGetImageHeight(wand.get());
  facts.alpha = MagickGetImageAlphaChannel(wand.get()) != MagickFalse;
  MagickGetImageResolution(wand.get(), &facts.x_resolution, &facts.y_resolution);
  facts.units = MagickGetImageUnits(wand.get());
  // Resolution is converted to pixels per inch. Per-centimetre values are multiplied by 2.54, so
  // 28.35 px/cm gives about 72, and any other unit type gives 0.
  const double to_inch = facts.units == PixelsPerInchResolution         ? 1.0
                         : facts.units == PixelsPerCentimeterResolution ? 2.54
                                                                        : 0.0;
  facts.x_per_inch = facts.x_resolution * to_inch;
  facts.y_per_inch = facts.y_resolution * to_inch;
  facts.quality = MagickGetImageCompressionQuality(wand.get());
  char* comment = MagickGetImageProperty(wand.get(), "comment");
  facts.comment = comment != nullptr ? comment : "";
  MagickRelinquishMemory(comment);
  return facts;
}

Rgba pixel_at(MagickWand* wand, std::int64_t x, std::int64_t y) {
  image::PixelWandPtr pixel = image::new_pixel_wand();
  MagickGetImagePixelColor(wand, x, y, pixel.get());
  // Channels arrive as 0..1 doubles and are scaled to 0..255 with rounding, so an alpha of 0.5
  // becomes 128.
  const auto eight = [](double v) { return static_cast<int>(std::lround(v * 255)); };
  return {eight(PixelGetRed(pixel.get())), eight(PixelGetGreen(pixel.get())),
          eight(PixelGetBlue(pixel.get())), eight(PixelGetAlpha(pixel.get()))};
}

namespace {

// Exports the wand's current image as packed 8-bit RGB, three bytes per pixel, row by row, with
// alpha dropped.
std::vector<unsigned char> rgb_of(MagickWand* wand) {
  const size_t w = MagickGetImageWidth(wand), h = MagickGetImageHeight(wand);
  std::vector<unsigned char> rgb(w * h * 3);
  MagickExportImagePixels(wand, 0, 0, w, h, "RGB", CharPixel, rgb.data());
  return rgb;
}

// The box of the pixels i (row by row) for which differs(i) holds.
template <class Differs>
PixelBox box_where(size_t w, size_t h, Differs differs) {
  // The box starts inverted, with left and top at the size and right and bottom at 0, so the first
  // matching pixel sets all four. Right and bottom are exclusive. With no match, count stays 0 and
  // the box stays inverted.
  PixelBox box{std::int64_t(w), std::int64_t(h), 0, 0, 0};
  for (size_t y = 0; y < h; ++y) {
    for (size_t x = 0; x < w; ++x) {
      if (!differs(y * w + x)) continue;
      ++box.count;
      box.left = std::min<std::int64_t>(box.left, x);
      box.top = std::min<std::int64_t>(box.top, y);
      box.right = std::max<std::int64_t>(box.right, x + 1);
      box.bottom = std::max<std::int64_t>(box.bottom, y + 1);
    }
  }
  return box;
}

}  // namespace

PixelBox pixels_unlike(MagickWand* wand, Rgba background) {
  const std::vector<unsigned char> rgb = rgb_of(wand);
  return box_where(MagickGetImageWidth(wand), MagickGetImageHeight(wand), [&](size_t i) {
    const unsigned char* p = &rgb[i * 3];
    return p[0] != background.r || p[1] != background.g || p[2] != background.b;
  });
}

PixelBox pixels_changed(MagickWand* before, MagickWand* after) {
  const std::vector<unsigned char> a = rgb_of(before);
  const std::vector<unsigned char> b = rgb_of(after);
  // Width and height are taken from before, so after is expected to have the same size. Only RGB
  // is compared; alpha is ignored.
  return box_where(MagickGetImageWidth(before), MagickGetImageHeight(before), [&](size_t i) {
    return a[i * 3] != b[i * 3] || a[i * 3 + 1] != b[i * 3 + 1] || a[i * 3 + 2] != b[i * 3 + 2];
  });
}

}  // namespace vexlo::test
