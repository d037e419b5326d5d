#include "image/io/header_check.hpp"

#include "image/magick/wand.hpp"

namespace vexlo::image {

std::optional<std::string> readable_header_format(std::string_view bytes,
                                                  const std::string& coder) {
  // Only the set-up starts the library (after finding its folder).
  if (IsMagickWandInstantiated() == MagickFalse || bytes.empty()) return std::nullopt;
  const MagickWandPtr wand = new_magick_wand();
  // The prefix makes the named coder read the bytes; a bare blob would go to
  // whichever coder its first bytes suggest. No more than two frames are
  // read (a file of a million tiny frames must not cost a million frames
  // here): the first one's data is walked only on the way to the second, and
  // noise behind a GIF signature can pass for a first frame's header.
  MagickSetFilename(wand.get(), (coder + ":[0-1]").c_str());
  if (MagickPingImageBlob(wand.get(), bytes.data(), bytes.size()) == MagickFalse)
    return std::nullopt;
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
