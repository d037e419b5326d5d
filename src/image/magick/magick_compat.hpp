#pragma once
// The image code is written against the version-7 MagickWand names. This
// header maps them onto the installed 6.9 library, so only this file knows
// the difference.
#include <wand/MagickWand.h>

namespace vexlo::image::magick {

// Version 7 dropped the blur argument (1.0 keeps the filter's own support).
inline MagickBooleanType ResizeImage(MagickWand* wand, size_t columns, size_t rows,
                                     FilterTypes filter) {
  return MagickResizeImage(wand, columns, rows, filter, 1.0);
}

// Version 7 adds clip_to_self; version 6 always clips to the source.
inline MagickBooleanType CompositeImage(MagickWand* wand, const MagickWand* source,
                                        CompositeOperator compose, MagickBooleanType clip_to_self,
                                        ssize_t x, ssize_t y) {
  (void)clip_to_self;
  return MagickCompositeImage(wand, source, compose, x, y);
}

// Version 7's name for switching the alpha channel off.
inline constexpr AlphaChannelType OffAlphaChannel = DeactivateAlphaChannel;

// Version 7 drops the alpha channel when it removes it; version 6 only
// makes it opaque, so it is switched off as well.
inline MagickBooleanType SetImageAlphaChannel(MagickWand* wand, AlphaChannelType type) {
  if (MagickSetImageAlphaChannel(wand, type) == MagickFalse) return MagickFalse;
  if (type != RemoveAlphaChannel) return MagickTrue;
  return MagickSetImageAlphaChannel(wand, DeactivateAlphaChannel);
}

// Version 7's spelling of two filter names.
inline constexpr FilterTypes HannFilter = HanningFilter;
inline constexpr FilterTypes WelchFilter = WelshFilter;

// Version 7's names of the image types with alpha.
inline constexpr ImageType PaletteAlphaType = PaletteMatteType;
inline constexpr ImageType PaletteBilevelAlphaType = PaletteBilevelMatteType;
inline constexpr ImageType TrueColorAlphaType = TrueColorMatteType;

// Multiplies only the alpha channel (version 7 selects it with a channel
// mask). Version 6 scales the alpha value here, not its inverse, the
// opacity.
inline MagickBooleanType EvaluateAlpha(MagickWand* wand, MagickEvaluateOperator op, double value) {
  return MagickEvaluateImageChannel(wand, AlphaChannel, op, value);
}

}  // namespace vexlo::image::magick
