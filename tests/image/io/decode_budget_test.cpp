// The memory budget of a read: counted from the frame headers before any
// pixel is allocated, a still picture of an animation decoding its first
// frame only, and frame headers that declare more than the file can hold.
#include "image/io/decode_budget.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>

#include "fixtures.hpp"
#include "image/intake/preview.hpp"
#include "image/intake/thumbnail.hpp"
#include "image/io/library_read.hpp"
#include "image/run/batch.hpp"
#include "image/run/pipeline.hpp"
#include "output_folder_test.hpp"
#include "support/batch_progress_events.hpp"
#include "support/failure_text.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::image {
namespace {

namespace fs = std::filesystem;

std::size_t gif_body_start(const std::string& gif) {
  const auto flags = static_cast<unsigned char>(gif[10]);
  return 13 + ((flags & 0x80) != 0 ? 3u << ((flags & 7) + 1) : 0);
}

// The frames of `gif` written `times` times into one file, as a tool that
// joins animations writes them.
std::string repeated_frames(const std::string& gif, int times) {
  const std::size_t start = gif_body_start(gif);
  std::string out = gif.substr(0, start);
  for (int i = 0; i < times; ++i) out += gif.substr(start, gif.size() - 1 - start);
  return out + "\x3b";
}

// Where the first frame's image descriptor starts.
std::size_t first_descriptor(const std::string& gif) {
  std::size_t at = gif_body_start(gif);
  while (gif[at] == '\x21') {
    at += 2;
    while (gif[at] != '\0') at += static_cast<unsigned char>(gif[at]) + 1;
    ++at;
  }
  EXPECT_EQ(gif[at], '\x2c');
  return at;
}

void put_16_le(std::string& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xff);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

void put_32_be(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A GIF whose first frame header claims `width` x `height`.
std::string gif_declaring(std::string gif, std::uint16_t width, std::uint16_t height) {
  const std::size_t at = first_descriptor(gif);
  put_16_le(gif, at + 5, width);
  put_16_le(gif, at + 7, height);
  return gif;
}

// A PNG whose header claims `width` x `height`, its checksum made right.
std::string png_declaring(std::string png, std::uint32_t width, std::uint32_t height) {
  put_32_be(png, 16, width);
  put_32_be(png, 20, height);
  const auto* chunk = reinterpret_cast<const Bytef*>(png.data() + 12);
  put_32_be(png, 29, static_cast<std::uint32_t>(::crc32(0, chunk, 17)));
  return png;
}

// An animation of 300 frames: a red 20 x 10 frame at (5, 5) on a 40 x 30
// canvas, then a blue one over the whole canvas, and so on.
std::string long_animation(const fs::path& dir) {
  auto wand = test::solid_wand(20, 10, "red");
  MagickSetImagePage(wand.get(), 40, 30, 5, 5);
  auto blue = test::solid_wand(40, 30, "blue");
  MagickAddImage(wand.get(), blue.get());
  test::write_image(wand.get(), dir / "two.gif", "GIF");
  return repeated_frames(test::read_file(dir / "two.gif"), 150);
}

DecodedImages decode(const std::string& bytes, FramesToRead frames, std::uint64_t budget) {
  test::magick_app_dir();
  return decode_bounded({.bytes = bytes,
                         .format_hint = "",
                         .path = "/pics/long.gif",
                         .header_only = false,
                         .jpeg_size = "",
                         .frames = frames,
                         .budget = budget});
}

class DecodeBudget : public test::OutputFolderTest {
 protected:
};

TEST(DecodeBudgetFigures, APhotoOf100MegapixelsFitsAndLongAnimationsDoNot) {
  const FrameHeader photo{10000, 10000, 0, 0};
  const FrameHeader animation_frame{660, 666, 660, 666};
  const struct {
    const char* label;
    std::vector<FrameHeader> frames;
    bool coalesced;
    std::string refusal;  // empty: within the budget
  } cases[] = {
      {"100-megapixel photo", {photo}, false, ""},
      {"200-megapixel photo", {{20000, 10000, 0, 0}}, false, ""},
      {"its first frame on its canvas", {animation_frame}, true, ""},
      {"900 frames, coalesced", std::vector<FrameHeader>(900, animation_frame), true,
       "/pics/a.gif: its 900 frames need 7.9 GB, more than the 2 GB this program allows"},
      {"765 frames", std::vector<FrameHeader>(765, animation_frame), false,
       "/pics/a.gif: its 765 frames need 3.4 GB, more than the 2 GB this program allows"},
      {"a small frame on a huge canvas",
       {{24, 24, 30000, 30000}},
       true,
       "/pics/a.gif: its frame on a canvas of 30000x30000 needs 9 GB, more than the 2 GB this "
       "program allows"},
      {"a 300-megapixel photo",
       {{20000, 15000, 0, 0}},
       false,
       "/pics/a.gif: its 20000x15000 pixels need 3 GB, more than the 2 GB this program allows"},
  };
  for (const auto& c : cases) {
    if (c.refusal.empty()) {
      EXPECT_NO_THROW(
          require_within_budget("/pics/a.gif", c.frames, c.coalesced, kDecodeBudgetBytes))
          << c.label;
    } else {
      EXPECT_EQ(test::failure_text([&] {
                  require_within_budget("/pics/a.gif", c.frames, c.coalesced, kDecodeBudgetBytes);
                }),
                c.refusal)
          << c.label;
    }
  }
}

TEST(DecodeBudgetFigures, TheLibrarysOwnLimitsAgreeWithTheBudget) {
  test::magick_app_dir();
  // No frame past the budget, pixels in memory never past it, and none mapped
  // into memory beyond it.
  EXPECT_EQ(MagickGetResourceLimit(AreaResource), kDecodeBudgetBytes / sizeof(PixelPacket));
  EXPECT_EQ(MagickGetResourceLimit(MemoryResource), kDecodeBudgetBytes);
  EXPECT_EQ(MagickGetResourceLimit(MapResource), 0u);
}

TEST_F(DecodeBudget, AReadPastItsBudgetIsRefusedAndAStillReadsOneFrame) {
  const std::string animation = long_animation(dir_.path());
  // 300 frames of 200 and 1200 pixels at 10 bytes: 2.1 MB; the first frame
  // with its coalesced canvas 14 KB.
  constexpr std::uint64_t kBudget = 1'000'000;
  EXPECT_EQ(test::failure_text([&] { decode(animation, FramesToRead::kAll, kBudget); }),
            "/pics/long.gif: its 300 frames need 2.1 MB, more than the 1 MB this program allows");

  DecodedImages still = decode(animation, FramesToRead::kFirst, kBudget);
  EXPECT_EQ(GetImageListLength(still.frames.get()), 1u);
  EXPECT_TRUE(still.first_of_several);
  const MagickWandPtr wand = into_wand(std::move(still));
  ASSERT_EQ(MagickGetNumberImages(wand.get()), 1u);
  // The first frame on its canvas, as the animation starts.
  EXPECT_EQ(MagickGetImageWidth(wand.get()), 40u);
  EXPECT_EQ(MagickGetImageHeight(wand.get()), 30u);
  EXPECT_EQ(test::pixel_at(wand.get(), 10, 10).r, 255);
  EXPECT_EQ(test::pixel_at(wand.get(), 1, 1).a, 0);
}

TEST_F(DecodeBudget, EveryStillOfAnAnimationShowsItsFirstFrameAndReadsNoOther) {
  // The last frame is cut short: only a read of every frame meets it.
  std::string animation = long_animation(dir_.path());
  animation.resize(animation.size() - 8);
  const fs::path path = dir_ / "long.gif";
  test::write_file(path, animation);
  const AppDir& app = test::magick_app_dir();

  const std::string thumbnail = generate_thumbnail_blob(app, path.string(), 40);
  MagickWandPtr shown = new_magick_wand();
  ASSERT_TRUE(MagickReadImageBlob(shown.get(), thumbnail.data(), thumbnail.size()));
  const test::Rgba centre = test::pixel_at(shown.get(), 15, 10);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.b, 60);

  EXPECT_NO_THROW(generate_preview_image(app, path.string(), settings_));

  for (const char* format : {"jpg", "gif", "png"}) {
    settings_.output_format = format;
    const ProcessResult result = process_single_image(app, path.string(), settings_, 0);
    ASSERT_TRUE(result.success) << format << ": " << result.errorMessage.value_or("");
    const test::ImageFacts facts = test::read_facts(result.outputPath);
    EXPECT_EQ(facts.frames, 1u) << format;
    EXPECT_EQ(facts.width, 40u) << format;
    EXPECT_EQ(facts.height, 30u) << format;
    const MagickWandPtr written = test::read_wand(result.outputPath);
    EXPECT_GT(test::pixel_at(written.get(), 15, 10).r, 200) << format;
    EXPECT_LT(test::pixel_at(written.get(), 15, 10).b, 60) << format;
  }
}

TEST_F(DecodeBudget, EveryReadPastTheBudgetIsRefusedNamingTheFileAndTheBound) {
  // Two frames of 24 x 24 on a canvas of 30000 x 30000: the first frame's
  // coalesced copy alone would take 9 GB.
  test::write_two_frame_gif(dir_ / "small.gif");
  std::string gif = test::read_file(dir_ / "small.gif");
  put_16_le(gif, 6, 30000);
  put_16_le(gif, 8, 30000);
  const fs::path path = dir_ / "canvas.gif";
  test::write_file(path, gif);
  const std::string cause = path.string() +
                            ": its frame on a canvas of 30000x30000 needs 9 GB, more than the "
                            "2 GB this program allows";
  const AppDir& app = test::magick_app_dir();

  EXPECT_EQ(test::failure_text([&] { generate_thumbnail_blob(app, path.string(), 64); }),
            "Failed to open image for thumbnail: " + cause);
  EXPECT_EQ(test::failure_text([&] { generate_preview_image(app, path.string(), settings_); }),
            "Failed to open image: " + cause);
  EXPECT_EQ(process_single_image(app, path.string(), settings_, 0).errorMessage,
            "Failed to open image: " + cause + " (Path: " + path.string() + ")");
  test::BatchProgressEvents events([](const OrderedJson&) {});
  const auto results = process_images_batch(app, events, {path.string()}, settings_);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].errorMessage,
            "Failed to open image: " + cause + " (Path: " + path.string() + ")");
  EXPECT_TRUE(fs::is_empty(out_));
}

TEST_F(DecodeBudget, AFrameHeaderDeclaringMoreThanTheFileHoldsIsRefusedFromTheHeader) {
  test::write_two_frame_gif(dir_ / "small.gif");
  test::write_solid(dir_ / "small.png", 24, 24, "red", "PNG");
  const std::string gif = test::read_file(dir_ / "small.gif");
  const std::string png = test::read_file(dir_ / "small.png");
  const struct {
    const char* name;
    std::string bytes;
    const char* declared;
  } cases[] = {
      // 16 megapixels: no LZW data of this length encodes them.
      {"declares.gif", gif_declaring(gif, 4000, 4000), "4000x4000"},
      // 193 megapixels, 1.9 GB decoded.
      {"large.gif", gif_declaring(gif, 14000, 13800), "14000x13800"},
      {"declares.png", png_declaring(png, 14000, 13800), "14000x13800"},
  };
  const AppDir& app = test::magick_app_dir();
  for (const auto& c : cases) {
    const fs::path path = dir_ / c.name;
    test::write_file(path, c.bytes);
    const std::string cause = path.string() + ": its frame header declares " + c.declared +
                              " pixels, more than its " + std::to_string(c.bytes.size()) +
                              " bytes can hold";
    EXPECT_EQ(test::failure_text([&] { generate_thumbnail_blob(app, path.string(), 64); }),
              "Failed to open image for thumbnail: " + cause);
    EXPECT_EQ(process_single_image(app, path.string(), settings_, 0).errorMessage,
              "Failed to open image: " + cause + " (Path: " + path.string() + ")");
  }
}

TEST_F(DecodeBudget, FilesAsSmallAsTheirCodingAllowsAreRead) {
  // One colour compresses the most: the bound on pixels per byte is met, and
  // never passed, by valid files.
  const AppDir& app = test::magick_app_dir();
  for (const char* format : {"GIF", "PNG"}) {
    const fs::path path = dir_ / (std::string("flat.") + format);
    test::write_solid(path, 3000, 2000, "black", format);
    EXPECT_TRUE(process_single_image(app, path.string(), settings_, 0).success) << format;
  }
}

}  // namespace
}  // namespace vexlo::image
