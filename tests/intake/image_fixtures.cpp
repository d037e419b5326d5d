/*
 * Builds test images through MagickWand and reads their size back, after setting up the process's
 * ImageMagick environment from bin_dir. Each public function first calls use_built_imagemagick, so
 * whichever runs first does the set-up. add_frame appends solid frames to a wand, and write then
 * saves either every frame or only the current one.
 */
#include "image_fixtures.hpp"

#include <stdexcept>

#include "core/app_dir.hpp"
#include "image/magick_env.hpp"
#include "image/wand.hpp"
#include "support/command_runner.hpp"

namespace vexlo::test {
namespace {

// MagickNewImage adds the frame after the current image, so two calls on one wand give a two-frame
// image.
void add_frame(MagickWand* wand, size_t width, size_t height, const char* color) {
  const image::PixelWandPtr background = image::new_pixel_wand();
  PixelSetColor(background.get(), color);
  if (MagickNewImage(wand, width, height, background.get()) == MagickFalse) {
    throw std::runtime_error("cannot make image: " + image::wand_error(wand));
  }
}

void write(MagickWand* wand, const std::filesystem::path& path, const std::string& format,
           bool adjoin) {
  // Both the wand and the image get the format. The "FORMAT:path" target also forces the coder
  // whatever the path's extension says.
  MagickSetFormat(wand, format.c_str());
  MagickSetImageFormat(wand, format.c_str());
  const std::string target = format + ":" + path.string();
  // With adjoin, every frame goes into one file. MagickWriteImage writes only the current frame.
  const auto ok = adjoin ? MagickWriteImages(wand, target.c_str(), MagickTrue)
                         : MagickWriteImage(wand, target.c_str());
  if (ok == MagickFalse) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void use_built_imagemagick() {
  image::init_imagemagick_env_once(AppDir{bin_dir()});
  // Set-up runs once per process. If the library is still missing afterwards, callers get an
  // exception instead of failing inside a later wand call.
  if (image::imagemagick_missing()) throw std::runtime_error("no ImageMagick-7 beside the tests");
}

void make_image(const std::filesystem::path& path, size_t width, size_t height,
                const std::string& format) {
  use_built_imagemagick();
  const auto wand = image::new_magick_wand();
  add_frame(wand.get(), width, height, "#3366cc");
  write(wand.get(), path, format, false);
}

void make_two_frame_gif(const std::filesystem::path& path, size_t first_width, size_t first_height,
                        size_t second_width, size_t second_height) {
  use_built_imagemagick();
  const auto wand = image::new_magick_wand();
  add_frame(wand.get(), first_width, first_height, "red");
  add_frame(wand.get(), second_width, second_height, "blue");
  write(wand.get(), path, "GIF", true);
}

ImageSize image_size_of_blob(const std::string& bytes) {
  use_built_imagemagick();
  const auto wand = image::new_magick_wand();
  if (MagickReadImageBlob(wand.get(), bytes.data(), bytes.size()) == MagickFalse) {
    throw std::runtime_error("cannot read blob: " + image::wand_error(wand.get()));
  }
  // A null format becomes an empty string. The library's copy is released once it has been copied
  // into the result.
  char* format = MagickGetImageFormat(wand.get());
  ImageSize size{MagickGetImageWidth(wand.get()), MagickGetImageHeight(wand.get()),
                 format != nullptr ? format : ""};
  if (format != nullptr) MagickRelinquishMemory(format);
  return size;
}

}  // namespace vexlo::test
