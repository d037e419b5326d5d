#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::upload {

inline constexpr int kPixelsPerModule = 8;

// A square grey-scale picture, one byte per pixel, rows top to bottom.
struct GreyImage {
  std::uint32_t side = 0;
  std::vector<std::uint8_t> pixels;
};

// The QR code of `text` at error-correction level M in the smallest version
// that holds it, 8 pixels per module, black on white, no quiet zone.
// Throws Failure "Failed to generate QR code: {cause}".
GreyImage draw_qr_code(const std::string& text);

// "data:image/png;base64," and the PNG of the text's QR code.
std::string qr_png_data_url(const std::string& text);

}  // namespace vexlo::upload
