#pragma once
// Sizes and placement of a watermark.
#include <cstdint>
#include <string>
#include <string_view>

#include "image/ops/resize.hpp"

namespace vexlo::image {

struct Offset {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  bool operator==(const Offset&) const = default;
};

// Where the mark's top-left corner goes: "center", "top-right",
// "bottom-left", "bottom-right", anything else top-left. At a right or bottom
// position the mark ends 10 pixels from the edge; on an axis where it does
// not fit that way (or, centred, does not fit at all) it starts 10 pixels
// from the left or top edge and is clipped, so a mark is never lost.
Offset watermark_offset(Size image, Size mark, std::string_view position);

// A text's extent in the font that draws it, in pixels, as the library
// measures it: the widest line, all lines' height, the first line's ascent.
struct TextExtent {
  double width = 0;
  double height = 0;
  double ascent = 0;
};

// The canvas a text is drawn on and the first baseline's start on it. One
// font size of room on every side holds glyphs that reach past their advance
// or the font's ascent (italics, accents). A font size that is not a positive
// number gives an empty canvas, which the library refuses.
struct TextCanvas {
  Size size;
  double origin_x = 0;
  double origin_y = 0;
};
TextCanvas text_canvas(TextExtent extent, float font_size);

// An image mark is 20 % of the image's width and keeps its own aspect ratio.
Size image_mark_size(Size image, Size mark);

// Removes leading and trailing Unicode white space.
std::string_view trim_white_space(std::string_view text);

}  // namespace vexlo::image
