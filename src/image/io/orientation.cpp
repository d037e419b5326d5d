/*
 * Turns frames upright by their orientation tags. A cheap scan of every frame comes first and
 * returns before the iterator is touched when none needs turning. Otherwise each frame is
 * auto-oriented by index, and the iterator is restored afterwards. turns_sideways picks out the
 * tags that swap width and height.
 */
#include "image/io/orientation.hpp"

#include "core/failure.hpp"
#include "image/magick/wand.hpp"

namespace vexlo::image {
namespace {

bool needs_turning(OrientationType orientation) {
  return orientation != UndefinedOrientation && orientation != TopLeftOrientation;
}

bool any_frame_needs_turning(MagickWand* wand) {
  // A wand with no current image has nothing to turn.
  const Image* current = GetImageFromMagickWand(wand);
  if (current == nullptr) return false;
  // The walk starts from the list's first frame, whatever the wand's current frame is.
  for (const Image* frame = GetFirstImageInList(current); frame != nullptr;
       frame = GetNextImageInList(frame)) {
    if (needs_turning(frame->orientation)) return true;
  }
  return false;
}

}  // namespace

void orient_upright(MagickWand* wand) {
  if (!any_frame_needs_turning(wand)) return;
  // The caller's current frame is remembered; after into_wand this is the last frame.
  const ssize_t current = MagickGetIteratorIndex(wand);
  const size_t frames = MagickGetNumberImages(wand);
  for (size_t i = 0; i < frames; ++i) {
    MagickSetIteratorIndex(wand, static_cast<ssize_t>(i));
    if (!needs_turning(MagickGetImageOrientation(wand))) continue;
    // The library turns the pixels and sets the tag to top-left; the writer
    // carries that tag into a kept EXIF profile.
    if (MagickAutoOrientImage(wand) == MagickFalse) throw Failure(wand_error(wand));
  }
  // Restored, so the caller's position is kept after the per-frame walk.
  MagickSetIteratorIndex(wand, current);
}

bool turns_sideways(OrientationType orientation) {
  return orientation == LeftTopOrientation || orientation == RightTopOrientation ||
         orientation == RightBottomOrientation || orientation == LeftBottomOrientation;
}

}  // namespace vexlo::image
