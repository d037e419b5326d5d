#pragma once
// Photos from phones and cameras keep their pixels as the sensor saw them and
// say in a tag which way is up.
#include <wand/MagickWand.h>

namespace vexlo::image {

// Turns every frame upright by its orientation tag and sets the tag to
// top-left, so no step after the read (fit box, watermark place, metadata
// stripping) sees sideways pixels. Frames without a tag, or already
// top-left, are not touched. Throws Failure with the library's text.
void orient_upright(MagickWand* wand);

// True for the tags (5 to 8) under which turning upright swaps width and
// height.
bool turns_sideways(OrientationType orientation);

}  // namespace vexlo::image
