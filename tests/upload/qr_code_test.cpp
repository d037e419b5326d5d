/*
 * Checks the QR code the server shows to phones. The get_server_qr_code command answers with a PNG
 * data URL. qr_image strips the data URL prefix, base64_decode turns the text back into bytes, and
 * read_png converts them to one grey byte per pixel while taking bit depth and colour type from
 * the raw header. read_back puts a white frame around the pixels, writes them with encode_grey_png
 * and has zbarimg read the URL back. The last two tests call draw_qr_code and
 * route_address_towards directly.
 */
#include "upload/qr_code.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <memory>

#include "core/failure.hpp"
#include "upload/local_address.hpp"
#include "upload/png_writer.hpp"
#include "upload_test_support.hpp"

namespace vexlo {
namespace {

// Each character adds 6 bits to value, and a byte is emitted whenever 8 or more are held. For
// example, "TWE=" gives 'M' after the second character and 'a' after the third. The first
// character outside the alphabet, such as '=' padding, ends decoding, and any leftover bits are
// dropped.
std::string base64_decode(const std::string& text) {
  std::string out;
  int bits = 0;
  unsigned value = 0;
  for (char c : text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto index = alphabet.find(c);
    if (index == std::string::npos) break;
    value = value << 6 | static_cast<unsigned>(index);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>(value >> bits & 0xff);
    }
  }
  return out;
}

struct Decoded {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int color_type = -1;
  int bit_depth = 0;
  std::vector<unsigned char> pixels;
};

// libpng's simplified reader converts whatever the file stores into 8-bit grey, so the pixel
// checks need not handle palettes or other depths. If reading cannot begin, an empty Decoded with
// color_type -1 is returned.
Decoded read_png(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Decoded out;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
  out.width = image.width;
  out.height = image.height;
  image.format = PNG_FORMAT_GRAY;
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr);
  // The header's own fields: IHDR starts at byte 16.
  out.bit_depth = static_cast<unsigned char>(bytes[24]);
  // Width and height fill bytes 16 to 23, so bit depth is byte 24 and colour type is byte 25.
  out.color_type = static_cast<unsigned char>(bytes[25]);
  return out;
}

// Runs zbarimg on the file, joins everything it prints and drops trailing newlines. When nothing
// decodes, the result is empty and fails the comparison with the expected URL.
std::string zbar_read(const std::filesystem::path& png) {
  const std::string command = "zbarimg --quiet --raw '" + png.string() + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string out;
  std::array<char, 256> buffer{};
  while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// What a phone's reader sees. Readers want a quiet zone around the code,
// which the picture leaves to the page; a framed copy gets one.
std::string read_back(const test::UploadFixture& f, const Decoded& image) {
  // Adds a 32-pixel white margin on every side: a 200-pixel code becomes a 264-pixel square, and
  // source row y lands at row y + 32, column 32. The side is taken from width alone, which the
  // first test checks equals height.
  const png_uint_32 border = 32;
  const png_uint_32 side = image.width + 2 * border;
  std::vector<unsigned char> framed(static_cast<std::size_t>(side) * side, 255);
  for (png_uint_32 y = 0; y < image.height; ++y) {
    std::copy_n(&image.pixels[y * image.width], image.width, &framed[(y + border) * side + border]);
  }
  test::write_file(f.dir / "qr.png", upload::encode_grey_png(framed, side));
  return zbar_read(f.dir / "qr.png");
}

// EXPECT rather than ASSERT, so a wrong prefix still reaches the decoder and yields an empty
// image.
Decoded qr_image(test::UploadFixture& f) {
  const std::string url = f.runner.value("get_server_qr_code");
  const std::string prefix = "data:image/png;base64,";
  EXPECT_TRUE(url.starts_with(prefix)) << url;
  return read_png(base64_decode(url.substr(prefix.size())));
}

TEST(QrCode, CarriesTheServersAddressAndStartedPort) {
  test::UploadFixture f({.local_address = [] { return std::string("127.0.0.1"); }});
  f.start();
  const Decoded image = qr_image(f);
  // Colour type 0 is plain greyscale in PNG, and a width divisible by 8 fits eight pixels per
  // module.
  EXPECT_EQ(image.color_type, 0);
  EXPECT_EQ(image.bit_depth, 8);
  EXPECT_EQ(image.width, image.height);
  EXPECT_GT(image.width, 0u);
  EXPECT_EQ(image.width % 8, 0u);
  for (unsigned char pixel : image.pixels) ASSERT_TRUE(pixel == 0 || pixel == 255);
  // No quiet zone: the finder pattern's corner module is dark.
  EXPECT_EQ(image.pixels[0], 0);

  EXPECT_EQ(read_back(f, image), "http://127.0.0.1:" + std::to_string(f.port));
}

TEST(QrCode, FallsBackToLocalhostWhenNoAddressIsFound) {
  // An empty optional means no local address was found.
  test::UploadFixture f({.local_address = [] { return std::optional<std::string>(); }});
  f.start();
  EXPECT_EQ(read_back(f, qr_image(f)), "http://localhost:" + std::to_string(f.port));
}

TEST(QrCode, DrawsEightPixelsPerModuleInTheSmallestVersion) {
  // 23 bytes fit version 2 at level M: 25 modules, 200 pixels.
  const auto image = upload::draw_qr_code("http://192.168.1.5:9188");
  EXPECT_EQ(image.side, 200u);
  // Each module is a solid 8 x 8 block.
  for (std::uint32_t y = 0; y < image.side; ++y) {
    for (std::uint32_t x = 0; x < image.side; ++x) {
      // Each pixel must equal the top-left pixel of its block, found by rounding x and y down to a
      // multiple of 8.
      ASSERT_EQ(image.pixels[y * image.side + x],
                image.pixels[(y / 8 * 8) * image.side + x / 8 * 8]);
    }
  }
  // 4000 bytes exceed what any QR version holds, so drawing fails with Failure.
  EXPECT_THROW(upload::draw_qr_code(std::string(4000, 'x')), vexlo::Failure);
}

TEST(QrCode, ProbeFindsTheAddressTowardsATarget) {
  // Text that is not an address gives no route rather than an error.
  EXPECT_EQ(upload::route_address_towards("127.0.0.1"), "127.0.0.1");
  EXPECT_EQ(upload::route_address_towards("not an address"), std::nullopt);
}

}  // namespace
}  // namespace vexlo
