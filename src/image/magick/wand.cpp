#include "image/magick/wand.hpp"

namespace vexlo::image {
namespace {

// Each wand kind has its own getter and clearer with the same shape.
template <class Wand, class Get, class Clear>
std::string take_error(Wand* wand, Get get, Clear clear) {
  ExceptionType severity = UndefinedException;
  char* text = get(wand, &severity);
  std::string out = text != nullptr ? text : "";
  if (text != nullptr) MagickRelinquishMemory(text);
  clear(wand);
  return out;
}

}  // namespace

std::string wand_error(MagickWand* wand) {
  return take_error(wand, MagickGetException, MagickClearException);
}
std::string wand_error(DrawingWand* wand) {
  return take_error(wand, DrawGetException, DrawClearException);
}
std::string wand_error(PixelWand* wand) {
  return take_error(wand, PixelGetException, PixelClearException);
}

}  // namespace vexlo::image
