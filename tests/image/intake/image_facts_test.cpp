// Image facts come from the file's header: the same answers as a read of
// every pixel, for every format that intake lists, and the upright size of
// photos that say they are turned.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "image/intake/folder_scan.hpp"
#include "image/intake/image_info.hpp"
#include "image/magick/wand.hpp"
#include "image_fixtures.hpp"
#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

class ImageFacts : public ::testing::Test {
 protected:
  void SetUp() override { test::use_built_imagemagick(); }
  test::TempDir dir;
  AppDir app{test::bin_dir()};
};

struct Facts {
  std::uint32_t width = 0, height = 0;
  std::string format;
  bool operator==(const Facts&) const = default;
};

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A full decode of the file's bytes, current frame the last, as a reference.
Facts decoded_facts(const fs::path& path) {
  const std::string bytes = test::read_file(path);
  const auto wand = image::new_magick_wand();
  MagickSetFilename(wand.get(), ("input" + path.extension().string()).c_str());
  if (MagickReadImageBlob(wand.get(), bytes.data(), bytes.size()) == MagickFalse) return {};
  char* format = MagickGetImageFormat(wand.get());
  Facts facts{static_cast<std::uint32_t>(MagickGetImageWidth(wand.get())),
              static_cast<std::uint32_t>(MagickGetImageHeight(wand.get())),
              format != nullptr ? lower(format) : ""};
  MagickRelinquishMemory(format);
  return facts;
}

// Writes a 7 x 5 picture in the format its extension names; false when the
// library here cannot write that format.
bool write_sample(const fs::path& path) {
  const auto wand = image::new_magick_wand();
  if (MagickReadImage(wand.get(), "xc:#3366cc[7x5!]") == MagickFalse) return false;
  std::string format = path.extension().string().substr(1);
  for (char& c : format) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string target = format + ":" + path.string();
  if (MagickWriteImage(wand.get(), target.c_str()) == MagickFalse) return false;
  return fs::exists(path) && fs::file_size(path) > 0;
}

TEST_F(ImageFacts, HeaderFactsMatchAFullReadInEveryListedFormat) {
  std::size_t compared = 0;
  // Every extension that intake lists.
  for (const std::string_view extension : image::kImageExtensions) {
    const fs::path path = dir / ("sample." + std::string(extension));
    if (!write_sample(path)) continue;
    const Facts full = decoded_facts(path);
    if (full.width == 0) continue;  // written but not read back here
    const auto info = image::read_image_info(app, path.string());
    EXPECT_EQ((Facts{info.width, info.height, info.format}), full) << extension;
    ++compared;
  }
  // The common formats at the least.
  EXPECT_GE(compared, 20u);

  test::make_two_frame_gif(dir / "two.gif", 20, 10, 6, 4);
  const auto info = image::read_image_info(app, (dir / "two.gif").string());
  EXPECT_EQ((Facts{info.width, info.height, info.format}), decoded_facts(dir / "two.gif"));
}

// "Exif\0\0", a little-endian TIFF header and one directory holding only the
// orientation tag.
std::string exif_orientation(std::uint8_t orientation) {
  std::string exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0?\0\0\0\0\0\0\0", 32);
  exif[24] = static_cast<char>(orientation);
  return exif;
}

TEST_F(ImageFacts, TurnedPhotosReportTheirUprightSize) {
  for (std::uint8_t orientation = 1; orientation <= 8; ++orientation) {
    const fs::path path = dir / ("tagged-" + std::to_string(orientation) + ".jpg");
    test::make_image(path, 60, 40, "JPEG");
    auto wand = image::new_magick_wand();
    ASSERT_NE(MagickReadImage(wand.get(), path.c_str()), MagickFalse);
    const std::string exif = exif_orientation(orientation);
    MagickSetImageProfile(wand.get(), "exif", exif.data(), exif.size());
    MagickSetImageOrientation(wand.get(), static_cast<OrientationType>(orientation));
    ASSERT_NE(MagickWriteImage(wand.get(), path.c_str()), MagickFalse);

    const auto info = image::read_image_info(app, path.string());
    const bool sideways = orientation >= 5;
    EXPECT_EQ(info.width, sideways ? 40u : 60u) << int{orientation};
    EXPECT_EQ(info.height, sideways ? 60u : 40u) << int{orientation};
  }
}

// A PNG whose pixel data fails its checksum: the header still tells the
// facts, and no pixel is decoded to learn them.
TEST_F(ImageFacts, FactsNeedNoPixel) {
  test::make_image(dir / "a.png", 30, 20, "PNG");
  std::string png = test::read_file(dir / "a.png");
  const size_t type = png.find("IDAT");
  ASSERT_NE(type, std::string::npos);
  const std::uint32_t length = (std::uint32_t{static_cast<unsigned char>(png[type - 4])} << 24) |
                               (static_cast<unsigned char>(png[type - 3]) << 16) |
                               (static_cast<unsigned char>(png[type - 2]) << 8) |
                               static_cast<unsigned char>(png[type - 1]);
  png[type + 4 + length] ^= 1;
  test::write_file(dir / "damaged-pixels.png", png);
  const auto info = image::read_image_info(app, (dir / "damaged-pixels.png").string());
  EXPECT_EQ(info.width, 30u);
  EXPECT_EQ(info.height, 20u);
  EXPECT_EQ(info.format, "png");
}

}  // namespace
}  // namespace vexlo
