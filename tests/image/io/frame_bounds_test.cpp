// Inputs of very many frames: every read is bounded in frames, with the
// cause named, and the upload's header check reads two frames at most.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/failure.hpp"
#include "fixtures.hpp"
#include "image/intake/image_info.hpp"
#include "image/intake/preview.hpp"
#include "image/intake/thumbnail.hpp"
#include "image/io/header_check.hpp"
#include "image/run/batch.hpp"
#include "image/run/pipeline.hpp"
#include "output_folder_test.hpp"
#include "support/batch_progress_events.hpp"
#include "support/failure_text.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::image {
namespace {

namespace fs = std::filesystem;

// Writes the lowest bytes bytes of value, least significant first: 9 with 4 gives 09 00 00 00.
std::string little_endian(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  return out;
}

// A GIF of 1 x 1 with no colour table, then `frames` copies of the 15-byte
// block of one 1 x 1 frame, then `tail` (the trailer by default).
std::string tiny_frames_gif(std::size_t frames, const std::string& tail = "\x3b") {
  const std::string header = std::string("GIF89a\x01\0\x01\0\0\0\0", 13);
  const std::string frame("\x2c\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0", 15);
  std::string gif = header;
  // Reserved once, because 5000 frames of 15 bytes each make about 75,000 bytes.
  gif.reserve(header.size() + frames * frame.size() + tail.size());
  for (std::size_t i = 0; i < frames; ++i) gif += frame;
  return gif + tail;
}

// A little-endian TIFF of `directories` directories, each a 1 x 1 grey
// image whose strip is the one byte after the header.
std::string tiff_of_directories(std::size_t directories) {
  struct Entry {
    std::uint16_t tag, type;
    std::uint32_t value;
  };
  constexpr Entry kEntries[] = {{256, 3, 1}, {257, 3, 1}, {258, 3, 8}, {259, 3, 1},
                                {262, 3, 1}, {273, 4, 8}, {278, 3, 1}, {279, 4, 1}};
  // A 2-byte entry count, 12 bytes per entry and a 4-byte offset to the next directory: 2 + 96 + 4
  // = 102 bytes.
  constexpr std::size_t kDirectorySize = 2 + 12 * std::size(kEntries) + 4;
  // An 8-byte header that puts the first directory at offset 9, then the single zero byte at
  // offset 8 used as every directory's strip.
  std::string tiff = std::string("II*\0", 4) + little_endian(9, 4) + std::string(1, '\0');
  for (std::size_t i = 0; i < directories; ++i) {
    // Each directory points to where the next will be appended, so the first at 9 points to 111.
    // The last points to 0, which ends the chain.
    const std::size_t next = i + 1 < directories ? tiff.size() + kDirectorySize : 0;
    tiff += little_endian(std::size(kEntries), 2);
    for (const Entry& e : kEntries) {
      tiff += little_endian(e.tag, 2) + little_endian(e.type, 2) + little_endian(1, 4) +
              little_endian(e.value, 4);
    }
    tiff += little_endian(static_cast<std::uint32_t>(next), 4);
  }
  return tiff;
}

class FrameBounds : public test::OutputFolderTest {
 protected:
  // Both inputs exceed the 3000-frame bound: 5000 GIF frames and 4000 TIFF directories.
  void SetUp() override {
    test::write_file(dir_ / "many.gif", tiny_frames_gif(5000));
    test::write_file(dir_ / "many.tif", tiff_of_directories(4000));
  }
};

// Every entry point reports the same cause under its own prefix: processing, preview, thumbnail
// and image info.
TEST_F(FrameBounds, EveryReadOfTooManyFramesFailsWithTheCause) {
  const std::string cause = "image has more than 3000 frames";
  const AppDir& app = test::magick_app_dir();
  for (const char* name : {"many.gif", "many.tif"}) {
    const std::string path = (dir_ / name).string();
    EXPECT_EQ(process_single_image(app, path, settings_, 0).errorMessage,
              "Failed to open image: " + cause + " (Path: " + path + ")");
    EXPECT_EQ(test::failure_text([&] { generate_preview_image(app, path, settings_); }),
              "Failed to open image: " + cause);
    EXPECT_EQ(test::failure_text([&] { generate_thumbnail_blob(app, path, 64); }),
              "Failed to open image for thumbnail: " + cause);
    EXPECT_EQ(test::failure_text([&] { read_image_info(app, path); }),
              "Failed to read image '" + std::string(name) + "': " + cause +
                  ". This may indicate ImageMagick is not properly configured or the image "
                  "format is not supported.");
  }

  // Copies side by side in one batch each fail alone.
  const std::vector<std::string> copies(4, (dir_ / "many.gif").string());
  test::BatchProgressEvents events([](const OrderedJson&) {});
  // Four copies of the same file in one batch each fail with the cause, and nothing is written to
  // the output folder.
  const auto results = process_images_batch(app, events, copies, settings_);
  ASSERT_EQ(results.size(), copies.size());
  for (const auto& result : results) {
    EXPECT_FALSE(result.success);
    EXPECT_NE(result.errorMessage.value_or("").find(cause), std::string::npos);
  }
  EXPECT_TRUE(fs::is_empty(out_));
}

// Exactly 3000 frames is read, so only more than 3000 is refused.
TEST_F(FrameBounds, AnAnimationWithinTheBoundIsRead) {
  test::write_file(dir_ / "long.gif", tiny_frames_gif(3000));
  const ImageFileInfo info = read_image_info(test::magick_app_dir(), (dir_ / "long.gif").string());
  EXPECT_EQ(info.format, "gif");
  EXPECT_EQ(info.width, 1u);
  EXPECT_EQ(info.height, 1u);
}

// 20000 frames and 5000 directories pass because only two frames are looked at. Bytes cut after
// the second frame still pass, while a file cut during or after the first frame fails, and so does
// a GIF read with the PNG coder.
TEST_F(FrameBounds, TheHeaderCheckReadsTwoFramesAtMost) {
  test::magick_app_dir();
  const struct {
    const char* label;
    std::string bytes;
    const char* coder;
    bool readable;
  } cases[] = {
      {"many frames", tiny_frames_gif(20000), "GIF", true},
      {"many directories", tiff_of_directories(5000), "TIFF", true},
      // What follows the second frame is never looked at.
      {"cut after two frames", tiny_frames_gif(2, std::string("\x2c\0\0", 3)), "GIF", true},
      {"cut after the first frame", tiny_frames_gif(1, std::string("\x2c\0\0", 3)), "GIF", false},
      {"first frame cut", tiny_frames_gif(0, std::string("\x2c\0\0", 3)), "GIF", false},
      {"read as another format", tiny_frames_gif(1), "PNG", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readable_header_format(c.bytes, c.coder).has_value(), c.readable) << c.label;
  }
}

}  // namespace
}  // namespace vexlo::image
