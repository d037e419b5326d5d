/*
 * Pure geometry for watermarks: where a mark lands, how large a text canvas or an image mark is,
 * and trimming Unicode white space off mark text. Nothing here touches pixels; callers pass sizes
 * measured elsewhere.
 */
#include "image/ops/watermark_geometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "image/ops/saturate.hpp"

namespace vexlo::image {
namespace {

// Pixels between a corner mark and the image edges.
constexpr std::uint32_t kMargin = 10;

// UTF-8 encodings of the Unicode white-space characters outside ASCII.
constexpr std::array<std::string_view, 19> kWideSpaces{
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
    "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A",
    "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

bool is_ascii_space(char c) {
  // Space plus tab, LF, VT, FF and CR (0x09 to 0x0D).
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The length of the white-space character at the start (or end) of `text`.
size_t space_at_edge(std::string_view text, bool at_end) {
  if (text.empty()) return 0;
  // ASCII white space is one byte; the wide spaces are matched as whole UTF-8 sequences.
  if (is_ascii_space(at_end ? text.back() : text.front())) return 1;
  for (auto space : kWideSpaces) {
    if (at_end ? text.ends_with(space) : text.starts_with(space)) return space.size();
  }
  return 0;
}

}  // namespace

Offset watermark_offset(Size image, Size mark, std::string_view position) {
  const bool right = position == "top-right" || position == "bottom-right";
  const bool bottom = position == "bottom-left" || position == "bottom-right";
  const bool center = position == "center";
  const auto place = [&](std::uint32_t room, std::uint32_t length, bool at_end) {
    const std::int64_t spare = std::int64_t{room} - length;
    // Example: room 100 and mark 40 give 30; a mark larger than the image sits at kMargin.
    if (center) return static_cast<std::uint32_t>(spare >= 0 ? spare / 2 : kMargin);
    if (!at_end) return kMargin;
    // Example: room 1000 and mark 200 give 790; with room 100 and mark 95 the spare 5 less 10 is
    // negative, so kMargin holds.
    return static_cast<std::uint32_t>(std::max<std::int64_t>(spare - kMargin, kMargin));
  };
  return {place(image.width, mark.width, right), place(image.height, mark.height, bottom)};
}

TextCanvas text_canvas(TextExtent extent, float font_size) {
  if (!(font_size > 0) || !std::isfinite(font_size)) return {};
  // Example: size 20 and extent 100×30 with ascent 24 give a 140×70 canvas with the baseline
  // origin at (20, 44).
  const double room = font_size;
  return {{saturate_cast<std::uint32_t>(std::ceil(extent.width + 2 * room)),
           saturate_cast<std::uint32_t>(std::ceil(extent.height + 2 * room))},
          room,
          room + extent.ascent};
}

Size image_mark_size(Size image, Size mark) {
  // A fifth of the image width, height by the mark's ratio: image 1000 wide and mark 400×100 give
  // 200×50; the 64-bit product cannot overflow.
  const std::uint32_t width = saturate_cast<std::uint32_t>(static_cast<float>(image.width) * 0.2f);
  if (mark.width == 0) return {width, 0};
  const std::uint64_t height = std::uint64_t{width} * mark.height / mark.width;
  return {width, static_cast<std::uint32_t>(std::min<std::uint64_t>(height, UINT32_MAX))};
}

std::string_view trim_white_space(std::string_view text) {
  // Loops peel repeated and mixed spaces from each end.
  for (size_t n; (n = space_at_edge(text, false)) != 0;) text.remove_prefix(n);
  for (size_t n; (n = space_at_edge(text, true)) != 0;) text.remove_suffix(n);
  return text;
}

}  // namespace vexlo::image
