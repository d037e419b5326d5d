#pragma once
// Owning handles for the library's wands: each is cleared and released when
// its operation ends, whatever way it ends.
#include <wand/MagickWand.h>

#include <memory>
#include <string>

namespace vexlo::image {

struct MagickWandDeleter {
  void operator()(MagickWand* wand) const {
    ClearMagickWand(wand);
    DestroyMagickWand(wand);
  }
};
struct DrawingWandDeleter {
  void operator()(DrawingWand* wand) const { DestroyDrawingWand(wand); }
};
struct PixelWandDeleter {
  void operator()(PixelWand* wand) const { DestroyPixelWand(wand); }
};

using MagickWandPtr = std::unique_ptr<MagickWand, MagickWandDeleter>;
using DrawingWandPtr = std::unique_ptr<DrawingWand, DrawingWandDeleter>;
using PixelWandPtr = std::unique_ptr<PixelWand, PixelWandDeleter>;

inline MagickWandPtr new_magick_wand() {
  return MagickWandPtr(NewMagickWand());
}
inline DrawingWandPtr new_drawing_wand() {
  return DrawingWandPtr(NewDrawingWand());
}
inline PixelWandPtr new_pixel_wand() {
  return PixelWandPtr(NewPixelWand());
}

// The wand's exception text as the library reports it; the exception is
// cleared so the next step starts clean.
std::string wand_error(MagickWand* wand);
std::string wand_error(DrawingWand* wand);
std::string wand_error(PixelWand* wand);

}  // namespace vexlo::image
