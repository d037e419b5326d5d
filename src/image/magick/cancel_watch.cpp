/*
 * Installs one static callback, with the watch's address as its data, either on every frame in a
 * wand's list or on the read settings. A mark's frames get the monitor and data copied from its
 * image's current frame.
 */
#include "image/magick/cancel_watch.hpp"

#include "core/run_flags.hpp"

namespace vexlo::image {
namespace {

void set_monitor(MagickWand* wand, MagickProgressMonitor monitor, void* data) {
  Image* current = GetImageFromMagickWand(wand);
  if (current == nullptr) return;
  // Starting from the list's first image also covers frames before the wand's current one.
  for (Image* frame = GetFirstImageInList(current); frame != nullptr;
       frame = GetNextImageInList(frame)) {
    SetImageProgressMonitor(frame, monitor, data);
  }
}

}  // namespace

MagickBooleanType CancelWatch::on_progress(const char*, MagickOffsetType, MagickSizeType,
                                           void* watch) {
  // A relaxed load on every call: the library calls this once a row.
  if (!is_cancel_requested()) return MagickTrue;
  // The stop is recorded before answering no, so stopped() is true whenever the watch ended an
  // operation.
  static_cast<CancelWatch*>(watch)->stopped_.store(true, std::memory_order_relaxed);
  return MagickFalse;
}

void CancelWatch::watch_frames(MagickWand* wand) {
  set_monitor(wand, &CancelWatch::on_progress, this);
}

void CancelWatch::watch_reads(ImageInfo* info) {
  SetImageInfoProgressMonitor(info, &CancelWatch::on_progress, this);
}

void share_watch(MagickWand* image, MagickWand* mark) {
  const Image* current = GetImageFromMagickWand(image);
  if (current == nullptr) return;
  // The mark gets whatever monitor the image's current frame has, including none.
  set_monitor(mark, current->progress_monitor, current->client_data);
}

}  // namespace vexlo::image
