#pragma once
// What a decode will hold, judged from the file's header before any pixel is
// allocated: one memory budget for every read, and the frame sizes a file of
// its length can hold at all.
#include <wand/MagickWand.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vexlo::image {

// The most memory the pixels of one read may take: the decoded frames and
// the coalesced copy of them. Room for a 200-megapixel photo; an animation of
// 900 frames of 660 x 666 is well past it.
inline constexpr std::uint64_t kDecodeBudgetBytes = 2'000'000'000;

// What the library's pixel cache takes for one pixel in this build: four
// channels, and the index channel of colour-mapped and CMYK images.
inline constexpr std::uint64_t kBytesPerPixel = sizeof(PixelPacket) + sizeof(IndexPacket);

// One frame as its header declares it: its own size and the canvas it is
// placed on (0 x 0 when the header names none).
struct FrameHeader {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::uint64_t canvas_width = 0;
  std::uint64_t canvas_height = 0;
};

// The bytes held by decoding `frames`, and with `coalesced` the copy of each
// as a whole canvas that layer preparation makes.
std::uint64_t held_bytes(const std::vector<FrameHeader>& frames, bool coalesced);

// Throws Failure("{path}: its {n} frames need {x} GB, more than the {b} GB
// this program allows") (for one frame, "its {w}x{h} pixels need ..." or "its
// frame on a canvas of {w}x{h} needs ...") when `held_bytes` exceeds `budget`.
void require_within_budget(const std::string& path, const std::vector<FrameHeader>& frames,
                           bool coalesced, std::uint64_t budget);

// Throws Failure("{path}: its frame header declares {w}x{h} pixels, more than
// its {n} bytes can hold") when the frames of a GIF or PNG declare more pixels
// than any data of `file_size` bytes can encode. `format` is the library's
// name for it, in any case.
void require_declared_fits_file(const std::string& path, const std::string& format,
                                const std::vector<FrameHeader>& frames, std::uint64_t file_size);

}  // namespace vexlo::image
