/*
 * Turns text into a QR code bitmap and from there into a PNG data URL. draw_qr_code encodes with
 * libqrencode, then scales each module to a kPixelsPerModule square on a white GreyImage;
 * qr_png_data_url passes that image through encode_grey_png and base64.
 */
#include "upload/qr_code.hpp"

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "core/base64.hpp"
#include "core/failure.hpp"
#include "upload/png_writer.hpp"

namespace vexlo::upload {
namespace {

struct QrCodeFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

GreyImage draw_qr_code(const std::string& text) {
  // The encoder splits the text into numeric, alphanumeric and byte
  // segments; case-sensitive, so lower-case letters stay as they are.
  errno = 0;
  const std::unique_ptr<QRcode, QrCodeFree> code(
      QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
  // errno was cleared before encoding, so a failure that sets none reports EINVAL rather than a
  // stale code.
  if (!code) {
    throw Failure(std::string("Failed to generate QR code: ") +
                  std::strerror(errno != 0 ? errno : EINVAL));
  }
  const auto modules = static_cast<std::uint32_t>(code->width);
  GreyImage image;
  // A version 1 code has 21 modules per side, giving 168 pixels.
  image.side = modules * kPixelsPerModule;
  image.pixels.assign(static_cast<std::size_t>(image.side) * image.side, 255);
  for (std::uint32_t y = 0; y < modules; ++y) {
    for (std::uint32_t x = 0; x < modules; ++x) {
      // Bit 0 of each module byte marks a dark module; light ones keep the 255 fill.
      if ((code->data[y * modules + x] & 1) == 0) continue;
      for (int dy = 0; dy < kPixelsPerModule; ++dy) {
        auto* row =
            &image.pixels[(static_cast<std::size_t>(y) * kPixelsPerModule + dy) * image.side];
        std::memset(row + x * kPixelsPerModule, 0, kPixelsPerModule);
      }
    }
  }
  return image;
}

std::string qr_png_data_url(const std::string& text) {
  const GreyImage image = draw_qr_code(text);
  return "data:image/png;base64," + base64_encode(encode_grey_png(image.pixels, image.side));
}

}  // namespace vexlo::upload
