#pragma once
// Decoding bytes through the library, bounded in frames as well as pixels,
// with every text the library writes naming the person's own file.
#include <wand/MagickWand.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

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
  // Stops the decoding part-way when the user cancels; none for work that
  // is not cancelled.
  CancelWatch* watch = nullptr;
};

// What the library made of the bytes: every frame, and what the decoder
// reported while reading them (image/io/input_checks.hpp judges it).
struct DecodedImages {
  ImageListPtr frames;
  ExceptionPtr exception;
};

// Throws Failure("{cause}") when the library made no image (its text, or a
// cause of our own when it gave none) and Failure("image has more than
// {kMaxFrames} frames"); the decoder stops reading after one frame more.
DecodedImages decode_bounded(const LibraryRead& read);

// A wand over the frames, the last one current as after a read of a file.
MagickWandPtr into_wand(DecodedImages decoded);

// `text` with the library's name for an in-memory read ("`input.jpg'")
// replaced by the person's path.
std::string naming_path(std::string text, const std::string& format_hint, const std::string& path);

// As the library reports an exception: the reason, then the description in
// parentheses.
std::string exception_text(const ExceptionInfo& exception);

}  // namespace vexlo::image
