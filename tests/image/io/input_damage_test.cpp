// Damaged inputs: the read fails with the decoder's cause and nothing is
// written, and every failure text names the person's own file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/failure.hpp"
#include "fixtures.hpp"
#include "image/intake/image_info.hpp"
#include "image/intake/preview.hpp"
#include "image/intake/thumbnail.hpp"
#include "image/run/pipeline.hpp"
#include "output_folder_test.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::image {
namespace {

namespace fs = std::filesystem;

std::uint32_t little_endian_at(const std::string& bytes, size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::uint32_t big_endian_at(const std::string& bytes, size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A picture of w x h with detail everywhere (the same on every run), encoded
// as `format` ("TIFF" with LZW strips).
std::string textured(const fs::path& dir, std::uint32_t width, std::uint32_t height,
                     const std::string& format) {
  std::string pixels(std::size_t{width} * height * 3, '\0');
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    const std::size_t x = (i / 3) % width, y = (i / 3) / width;
    pixels[i] = static_cast<char>((x * (i % 3 + 1) + y * 2) / 3 + (state >> 28));
  }
  MagickWandPtr wand = test::solid_wand(width, height, "black");
  MagickImportImagePixels(wand.get(), 0, 0, width, height, "RGB", CharPixel, pixels.data());
  if (format == "TIFF") MagickSetImageCompression(wand.get(), LZWCompression);
  const fs::path encoded = dir / ("source." + format);
  test::write_image(wand.get(), encoded, format);
  return test::read_file(encoded);
}

// The offset of the first strip of a little-endian TIFF.
size_t first_strip(const std::string& tiff) {
  const size_t directory = little_endian_at(tiff, 4, 4);
  const size_t entries = little_endian_at(tiff, directory, 2);
  for (size_t i = 0; i < entries; ++i) {
    const size_t entry = directory + 2 + 12 * i;
    if (little_endian_at(tiff, entry, 2) != 273) continue;
    const bool one = little_endian_at(tiff, entry + 4, 4) == 1;
    const size_t value = little_endian_at(tiff, entry + 8, 4);
    return one ? value : little_endian_at(tiff, value, 4);
  }
  ADD_FAILURE() << "no strip offsets";
  return 0;
}

// The GIF cut right after its first image descriptor (and local colour
// table): the picture is declared, its data missing.
std::string without_image_data(const std::string& gif) {
  const auto table_size = [](unsigned char flags) -> size_t {
    return (flags & 0x80) != 0 ? 3u << ((flags & 7) + 1) : 0;
  };
  size_t at = 13 + table_size(static_cast<unsigned char>(gif[10]));
  while (gif[at] == '\x21') {  // extensions: label, then sized blocks
    at += 2;
    while (gif[at] != '\0') at += 1 + static_cast<unsigned char>(gif[at]);
    ++at;
  }
  EXPECT_EQ(gif[at], '\x2c');
  return gif.substr(0, at + 10 + table_size(static_cast<unsigned char>(gif[at + 9])));
}

// The PNG with one bit of its first IDAT chunk's CRC flipped.
std::string with_broken_idat_crc(std::string png) {
  const size_t type = png.find("IDAT");
  png[type + 4 + big_endian_at(png, type - 4)] ^= 1;
  return png;
}

struct DamagedInput {
  std::string name;
  std::string bytes;
  std::string cause;  // what the message says after its prefix
};

class InputDamage : public test::OutputFolderTest {
 protected:
  void SetUp() override {
    test::magick_app_dir();
    fs::create_directory(work_);
  }
  std::string path_of(const std::string& name) const { return (dir_ / name).string(); }

  std::vector<DamagedInput> damaged_inputs() {
    const std::string jpeg = textured(work_, 300, 200, "JPEG");
    std::string tiff = textured(work_, 600, 400, "TIFF");
    tiff.replace(first_strip(tiff) + 200, 100, std::string(100, '\0'));
    const std::string webp = textured(work_, 300, 200, "WEBP");
    const std::string cut_jpeg = jpeg.substr(0, jpeg.size() * 2 / 3);
    return {
        {"cut.jpg", cut_jpeg, "Premature end of JPEG file `" + path_of("cut.jpg") + "'"},
        // Read by its signature alone: the library's name for it was empty.
        {"cut", cut_jpeg, "Premature end of JPEG file `" + path_of("cut") + "'"},
        {"zeroed-strip.tif", tiff, "Not enough data at scanline"},
        {"broken-crc.png", with_broken_idat_crc(textured(work_, 300, 200, "PNG")),
         "IDAT: CRC error"},
        {"cut.webp", webp.substr(0, webp.size() / 2),
         "insufficient image data in file `" + path_of("cut.webp") + "'"},
        {"no-data.gif", without_image_data(textured(work_, 300, 200, "GIF")),
         "corrupt image `" + path_of("no-data.gif") + "'"},
    };
  }

  fs::path work_ = dir_ / "work";
};

// No internal name, and no empty one, in place of the person's file.
void expect_names_no_internal_file(const std::string& message) {
  EXPECT_EQ(message.find("`input"), std::string::npos) << message;
  EXPECT_EQ(message.find("`'"), std::string::npos) << message;
}

TEST_F(InputDamage, ADamagedInputFailsWithItsCauseAndWritesNothing) {
  for (const DamagedInput& input : damaged_inputs()) {
    test::write_file(dir_ / input.name, input.bytes);
    const std::string path = path_of(input.name);
    const ProcessResult result = process_single_image(test::magick_app_dir(), path, settings_, 0);
    EXPECT_FALSE(result.success) << input.name << " " << result.outputPath;
    const std::string message = result.errorMessage.value_or("");
    EXPECT_TRUE(message.starts_with("Failed to open image: " + input.cause)) << message;
    EXPECT_TRUE(message.ends_with(" (Path: " + path + ")")) << message;
    expect_names_no_internal_file(message);

    std::string preview_error;
    try {
      generate_preview_image(test::magick_app_dir(), path, settings_);
    } catch (const Failure& failure) {
      preview_error = failure.what();
    }
    EXPECT_TRUE(preview_error.starts_with("Failed to open image: " + input.cause)) << preview_error;
  }
  EXPECT_TRUE(fs::is_empty(out_));
}

TEST_F(InputDamage, EveryFailureTextNamesThePersonsOwnFile) {
  std::vector<std::string> texts;
  const auto failure_of = [&](auto call) {
    try {
      call();
    } catch (const Failure& failure) {
      texts.push_back(failure.what());
    }
  };
  for (const DamagedInput& input : damaged_inputs()) {
    test::write_file(dir_ / input.name, input.bytes);
    const std::string path = path_of(input.name);
    // Facts and thumbnails come from what the decoder kept, so only some of
    // them fail; processing and previews fail for every one.
    failure_of([&] { read_image_info(test::magick_app_dir(), path); });
    failure_of([&] { generate_thumbnail_blob(test::magick_app_dir(), path, 64); });
    failure_of([&] { generate_preview_image(test::magick_app_dir(), path, settings_); });
    texts.push_back(
        process_single_image(test::magick_app_dir(), path, settings_, 0).errorMessage.value_or(""));
  }
  // A refused WebP and GIF at the least fail in the facts and the thumbnail.
  EXPECT_GE(texts.size(), 2 * damaged_inputs().size() + 4);
  for (const std::string& text : texts) expect_names_no_internal_file(text);
}

TEST_F(InputDamage, WarningsThatLeaveEveryPixelPass) {
  const std::string jpeg = textured(work_, 300, 200, "JPEG");
  const size_t scan = jpeg.find("\xff\xda");
  ASSERT_NE(scan, std::string::npos);
  test::write_file(dir_ / "stray.jpg", jpeg.substr(0, scan) + "\x01\x02\x03" + jpeg.substr(scan));
  const ProcessResult kept =
      process_single_image(test::magick_app_dir(), path_of("stray.jpg"), settings_, 0);
  ASSERT_TRUE(kept.success) << *kept.errorMessage;
  EXPECT_EQ(test::read_facts(kept.outputPath).width, 300u);
}

}  // namespace
}  // namespace vexlo::image
