#pragma once
// Decoding bytes through the library, bounded in frames as well as pixels,
// with every text the library writes naming the person's own file.
#include <wand/MagickWand.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "image/io/decode_budget.hpp"
#include "image/magick/wand.hpp"

namespace vexlo::image {

class CancelWatch;  // image/magick/cancel_watch.hpp

// The most frames an input may have. A GIF of 1 x 1 frames costs the
// library some 30 KiB and a walk of its frame list for every frame, so a
// few megabytes could hold a million frames and take the program down; real
// animations stay far below this.
inline constexpr std::size_t kMaxFrames = 3000;

struct ImageListDeleter {
  void operator()(Image* images) const { DestroyImageList(images); }
};
struct ExceptionDeleter {
  void operator()(ExceptionInfo* exception) const { DestroyExceptionInfo(exception); }
};
using ImageListPtr = std::unique_ptr<Image, ImageListDeleter>;
using ExceptionPtr = std::unique_ptr<ExceptionInfo, ExceptionDeleter>;

// Which frames a read decodes. A still picture of an animation needs only the
// first, shown on its canvas as the animation starts.
enum class FramesToRead { kAll, kFirst };

struct LibraryRead {
  std::string_view bytes;
  // "input.{extension}" for formats that have no signature, or empty. Only a
  // plain extension reaches the library, never the path.
  std::string format_hint;
  // The person's path, put in place of the internal name in the library's
  // texts.
  std::string path;
  // Header facts only: no pixel is decoded.
  bool header_only = false;
  // The library's "jpeg:size" hint (image/io/jpeg_shrink.hpp), or empty.
  std::string jpeg_size;
  FramesToRead frames = FramesToRead::kAll;
  // The most bytes the decoded pixels may take (image/io/decode_budget.hpp).
  std::uint64_t budget = kDecodeBudgetBytes;
  // Stops the decoding part-way when the user cancels; none for work that
  // is not cancelled.
  CancelWatch* watch = nullptr;
};

// What the library made of the bytes: every frame, and what the decoder
// reported while reading them (image/io/input_checks.hpp judges it).
struct DecodedImages {
  ImageListPtr frames;
  ExceptionPtr exception;
  // The first frame of several: it is shown on its canvas once made a wand.
  bool first_of_several = false;
};

// Throws Failure("{cause}") when the library made no image (its text, or a
// cause of our own when it gave none) and Failure("image has more than
// {kMaxFrames} frames"); the decoder stops reading after one frame more.
// Before any pixel is decoded, the frame headers are read and the read is
// refused (image/io/decode_budget.hpp) when the frames to decode, with their
// coalesced copy, need more than the read's budget or declare more pixels
// than the file can hold.
DecodedImages decode_bounded(const LibraryRead& read);

// A wand over the frames, the last one current as after a read of a file; a
// first frame of several is coalesced onto its canvas.
MagickWandPtr into_wand(DecodedImages decoded);

// `text` with the library's name for an in-memory read ("`input.jpg'")
// replaced by the person's path.
std::string naming_path(std::string text, const std::string& format_hint, const std::string& path);

// Whether a still picture of a file of `format` with `frame_count` frames
// is coalesced: its first frame of several here, a PSD's layers when it is
// made ready for its output.
bool still_is_coalesced(const std::string& format, std::size_t frame_count);

// As the library reports an exception: the reason, then the description in
// parentheses.
std::string exception_text(const ExceptionInfo& exception);

}  // namespace vexlo::image
