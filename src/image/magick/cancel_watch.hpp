#pragma once
// Stops the library's long operations on one image part-way when the user
// cancels. The library asks an image's progress monitor every few rows while
// it decodes, resizes, composites or encodes, and ends the operation when the
// monitor answers no; the watch answers no once the cancel flag is set. An
// operation so ended may still report success (a decoder keeps the rows it
// has read, an encoder may return what it had written), so whether the image
// was stopped is asked of the watch, never of the operation's answer.
#include <wand/MagickWand.h>

#include <atomic>

namespace vexlo::image {

class CancelWatch {
 public:
  CancelWatch() = default;
  // The library holds the watch's address: it stays where it was made.
  CancelWatch(const CancelWatch&) = delete;
  CancelWatch& operator=(const CancelWatch&) = delete;

  // Watches the operations on every frame of `wand`, and on the images they
  // make from them. The watch must outlive the frames.
  void watch_frames(MagickWand* wand);
  // Watches the decoding of images read with `info`, and the frames it makes.
  void watch_reads(ImageInfo* info);

  // True once the watch has stopped an operation; it stays true, so an image
  // stopped part-way is never taken for a finished one.
  bool stopped() const { return stopped_.load(std::memory_order_relaxed); }

 private:
  // Called by the library, possibly from several of its threads at once.
  static MagickBooleanType on_progress(const char* tag, MagickOffsetType offset,
                                       MagickSizeType span, void* watch);

  std::atomic<bool> stopped_{false};
};

// Puts the frames of `mark` under whatever watches `image`, so the work on a
// mark made for an image stops with that image's.
void share_watch(MagickWand* image, MagickWand* mark);

}  // namespace vexlo::image
