#include "image/header_check.hpp"

#include "image/wand.hpp"

namespace vexlo::image {

std::optional<std::string> readable_header_format(std::string_view bytes,
                                                  const std::string& coder) {
  // Only the set-up starts the library (after finding its folder).
  if (IsMagickWandInstantiated() == MagickFalse || bytes.empty()) return std::nullopt;
  const MagickWandPtr wand = new_magick_wand();
  // The prefix makes the named coder read the bytes; a bare blob would go to
  // whichever coder its first bytes suggest.
  MagickSetFilename(wand.get(), (coder + ":").c_str());
  if (MagickPingImageBlob(wand.get(), bytes.data(), bytes.size()) == MagickFalse) {
    return std::nullopt;
  }
  // A coder may hand back an image together with an error, or a header of
  // size 0 (a JPEG signature before random bytes does).
  ExceptionType severity = UndefinedException;
  char* text = MagickGetException(wand.get(), &severity);
  if (text != nullptr) MagickRelinquishMemory(text);
  if (severity >= ErrorException || MagickGetNumberImages(wand.get()) == 0 ||
      MagickGetImageWidth(wand.get()) == 0 || MagickGetImageHeight(wand.get()) == 0) {
    return std::nullopt;
  }
  char* format = MagickGetImageFormat(wand.get());
  if (format == nullptr) return std::nullopt;
  std::string read(format);
  MagickRelinquishMemory(format);
  return read;
}

}  // namespace vexlo::image
