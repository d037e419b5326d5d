#pragma once
// Sizes and placement of a watermark. All sizes and offsets are unsigned
// 32-bit values whose subtractions wrap, so a mark that does not fit lands
// far outside the image and is not drawn.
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
// "bottom-left", "bottom-right", anything else top-left; 10 pixels margin.
Offset watermark_offset(Size image, Size mark, std::string_view position);

// The canvas of a text mark: (bytes × font size) × 0.8 by 1.5 × font size,
// in single precision.
Size text_canvas_size(std::string_view text, float font_size);

// An image mark is 20 % of the image's width and keeps its own aspect ratio.
Size image_mark_size(Size image, Size mark);

// Removes leading and trailing Unicode white space.
std::string_view trim_white_space(std::string_view text);

}  // namespace vexlo::image
