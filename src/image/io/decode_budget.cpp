#include "image/io/decode_budget.hpp"

#include <algorithm>
#include <cstdio>

#include "core/failure.hpp"
#include "image/magick/format_name.hpp"

namespace vexlo::image {
namespace {

std::uint64_t canvas_pixels(const FrameHeader& frame) {
  // A frame without a canvas of its own is coalesced onto one of its size.
  return std::max(frame.width * frame.height, frame.canvas_width * frame.canvas_height);
}

std::string amount_text(std::uint64_t bytes) {
  const bool gigabytes = bytes >= 1'000'000'000;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (gigabytes ? 1e9 : 1e6));
  std::string out(text);
  if (out.ends_with(".0")) out.resize(out.size() - 2);
  return out + (gigabytes ? " GB" : " MB");
}

std::string size_text(const FrameHeader& frame) {
  return std::to_string(frame.width) + "x" + std::to_string(frame.height);
}

// The most pixels one byte of a format's image data can stand for, where the
// format's coding has such a bound; 0 where it has none (a JPEG's run-length
// codes or a BMP's skips can cover any area in a few bytes).
//
// GIF: LZW codes are at least one bit long (the library takes even the
// smallest code sizes), and a code stands for one entry of a table of 4096,
// so for at most 4096 pixels: 8 x 4096 pixels per byte. The library refuses
// a frame whose data ends before its last pixel, so no file it reads comes
// near this.
// PNG: deflate expands a byte into at most 1032 bytes, and a pixel takes at
// least one bit of that: 8 x 1032 pixels per byte.
std::uint64_t most_pixels_per_byte(const std::string& format) {
  const std::string name = lower_format_name(format);
  if (name == "gif" || name == "gif87") return 8 * 4096;
  if (name.starts_with("png")) return 8 * 1032;
  return 0;
}

}  // namespace

std::uint64_t held_bytes(const std::vector<FrameHeader>& frames, bool coalesced) {
  std::uint64_t pixels = 0;
  for (const FrameHeader& frame : frames) {
    pixels += frame.width * frame.height;
    if (coalesced) pixels += canvas_pixels(frame);
  }
  return pixels * kBytesPerPixel;
}

void require_within_budget(const std::string& path, const std::vector<FrameHeader>& frames,
                           bool coalesced, std::uint64_t budget) {
  const std::uint64_t needed = held_bytes(frames, coalesced);
  if (needed <= budget) return;
  std::string what = "its " + std::to_string(frames.size()) + " frames need ";
  if (frames.size() == 1) {
    const FrameHeader& frame = frames.front();
    what = coalesced && canvas_pixels(frame) > frame.width * frame.height
               ? "its frame on a canvas of " + std::to_string(frame.canvas_width) + "x" +
                     std::to_string(frame.canvas_height) + " needs "
               : "its " + size_text(frame) + " pixels need ";
  }
  throw Failure(path + ": " + what + amount_text(needed) + ", more than the " +
                amount_text(budget) + " this program allows");
}

void require_declared_fits_file(const std::string& path, const std::string& format,
                                const std::vector<FrameHeader>& frames, std::uint64_t file_size) {
  const std::uint64_t per_byte = most_pixels_per_byte(format);
  if (per_byte == 0) return;
  // Each frame's data is its own stretch of the file, so all of them together
  // must fit in it.
  std::uint64_t declared = 0;
  for (const FrameHeader& frame : frames) {
    declared += frame.width * frame.height;
    if (declared > file_size * per_byte) {
      throw Failure(path + ": its frame header declares " + size_text(frame) +
                    " pixels, more than its " + std::to_string(file_size) + " bytes can hold");
    }
  }
}

}  // namespace vexlo::image
