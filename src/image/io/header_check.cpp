#include "image/io/header_check.hpp"

#include "image/magick/wand.hpp"

namespace vexlo::image {

bool has_readable_header(std::string_view bytes, const std::string& coder) {
  // Only the set-up starts the library (after finding its folder).
  if (IsMagickWandInstantiated() == MagickFalse || bytes.empty()) return false;
  const MagickWandPtr wand = new_magick_wand();
  // The prefix makes the named coder read the bytes; a bare blob would go to
  // whichever coder its first bytes suggest.
  MagickSetFilename(wand.get(), (coder + ":").c_str());
  if (MagickPingImageBlob(wand.get(), bytes.data(), bytes.size()) == MagickFalse) return false;
  // A coder may hand back an image together with an error, or a header of
  // size 0 (a JPEG signature before random bytes does).
  ExceptionType severity = UndefinedException;
  char* text = MagickGetException(wand.get(), &severity);
  if (text != nullptr) MagickRelinquishMemory(text);
  return severity < ErrorException && MagickGetNumberImages(wand.get()) > 0 &&
         MagickGetImageWidth(wand.get()) > 0 && MagickGetImageHeight(wand.get()) > 0;
}

}  // namespace vexlo::image
