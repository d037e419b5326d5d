/*
 * Makes test images through the MagickWand API and reads facts back from encoded bytes, after
 * pointing the library at the build's own ImageMagick-7 folder. Each maker calls
 * use_built_imagemagick first, fills a new wand with solid frames through add_frame, and passes it
 * to write. The readers decode a blob with no file name, so the format comes from the content.
 * Every failure throws with the wand's error text.
 */
#include "image_fixtures.hpp"

#include <stdexcept>

#include "core/app_dir.hpp"
#include "image/magick/magick_env.hpp"
#include "image/magick/wand.hpp"
#include "support/command_runner.hpp"

namespace vexlo::test {
namespace {

// Adds one width × height frame filled with `color` (any colour text the library parses). A
// failure throws at once, so no caller goes on with an empty wand.
void add_frame(MagickWand* wand, size_t width, size_t height, const char* color) {
  const image::PixelWandPtr background = image::new_pixel_wand();
  PixelSetColor(background.get(), color);
  if (MagickNewImage(wand, width, height, background.get()) == MagickFalse) {
    throw std::runtime_error("cannot make image: " + image::wand_error(wand));
  }
}

// With adjoin true every frame goes into one file, which is how the two-frame GIF is made; with
// false only the current image is written.
void write(MagickWand* wand, const std::filesystem::path& path, const std::string& format,
           bool adjoin) {
  MagickSetFormat(wand, format.c_str());
  MagickSetImageFormat(wand, format.c_str());
  // The "FORMAT:" prefix makes the encoding follow `format` rather than the extension, so
  // "JPEG:/x/photo.PNG" holds JPEG bytes.
  const std::string target = format + ":" + path.string();
  const auto ok = adjoin ? MagickWriteImages(wand, target.c_str(), MagickTrue)
                         : MagickWriteImage(wand, target.c_str());
  if (ok == MagickFalse) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void use_built_imagemagick() {
  image::init_imagemagick_env_once(AppDir{bin_dir()});
  if (image::imagemagick_missing()) throw std::runtime_error("no ImageMagick-7 beside the tests");
}

void make_image(const std::filesystem::path& path, size_t width, size_t height,
                const std::string& format) {
  // Repeated here so a maker called before any fixture's SetUp still finds the library set up from
  // the built folder.
  use_built_imagemagick();
  const auto wand = image::new_magick_wand();
  add_frame(wand.get(), width, height, "#3366cc");
  write(wand.get(), path, format, false);
}

void make_two_frame_gif(const std::filesystem::path& path, size_t first_width, size_t first_height,
                        size_t second_width, size_t second_height) {
  use_built_imagemagick();
  const auto wand = image::new_magick_wand();
  // Red first, then blue; readers that report the current frame give the blue frame's size.
  add_frame(wand.get(), first_width, first_height, "red");
  add_frame(wand.get(), second_width, second_height, "blue");
  write(wand.get(), path, "GIF", true);
}

void make_jpeg_with_comment(const std::filesystem::path& path, size_t width, size_t height,
                            const std::string& comment) {
  use_built_imagemagick();
  const auto wand = image::new_magick_wand();
  add_frame(wand.get(), width, height, "#3366cc");
  MagickCommentImage(wand.get(), comment.c_str());
  write(wand.get(), path, "JPEG", false);
}

ImageSize image_size_of_blob(const std::string& bytes) {
  use_built_imagemagick();
  const auto wand = image::new_magick_wand();
  if (MagickReadImageBlob(wand.get(), bytes.data(), bytes.size()) == MagickFalse) {
    throw std::runtime_error("cannot read blob: " + image::wand_error(wand.get()));
  }
  char* format = MagickGetImageFormat(wand.get());
  // The format is the library's own name for it, not lowered; callers comparing with intake's
  // lower-case names must lower it themselves.
  ImageSize size{MagickGetImageWidth(wand.get()), MagickGetImageHeight(wand.get()),
                 format != nullptr ? format : ""};
  if (format != nullptr) MagickRelinquishMemory(format);
  return size;
}

}  // namespace vexlo::test

namespace vexlo::test {

JpegFacts jpeg_facts(const std::string& bytes) {
  use_built_imagemagick();
  const auto wand = image::new_magick_wand();
  if (MagickReadImageBlob(wand.get(), bytes.data(), bytes.size()) == MagickFalse) {
    throw std::runtime_error("cannot read blob: " + image::wand_error(wand.get()));
  }
  JpegFacts facts;
  facts.quality = MagickGetImageCompressionQuality(wand.get());
  double y = 0;
  // Only the x resolution is kept; the y value lands in a local.
  MagickGetImageResolution(wand.get(), &facts.x_resolution, &y);
  char* comment = MagickGetImageProperty(wand.get(), "comment");
  if (comment != nullptr) {
    facts.comment = comment;
    MagickRelinquishMemory(comment);
  }
  return facts;
}

// Decodes six bits per character into `buffer` and emits a byte each time eight or more bits are
// waiting, stopping at the first '='. For example "TWE=": T adds 6 bits; W makes 12, so it emits
// (buffer >> 4) & 0xff = 'M' and keeps 4 bits; E makes 10, so it emits 'a'; '=' ends the loop,
// giving "Ma".
std::string data_url_bytes(const std::string& url) {
  static constexpr std::string_view kPrefix = "data:image/jpeg;base64,";
  if (!url.starts_with(kPrefix)) return {};
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (const char c : url.substr(kPrefix.size())) {
    if (c == '=') break;
    buffer = buffer << 6 | static_cast<unsigned>(kAlphabet.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // The mask drops the high bits that the shift leaves in `buffer`, so it can keep growing
      // without the output going wrong.
      out.push_back(static_cast<char>(buffer >> bits & 0xff));
    }
  }
  return out;
}

}  // namespace vexlo::test
