// Each long library operation of a run stops part-way once the user
// cancels, when its image is watched; work nobody watches (previews,
// thumbnails) runs whole whatever the flag says.
#include "image/magick/cancel_watch.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/failure.hpp"
#include "core/run_flags.hpp"
#include "fixtures.hpp"
#include "image/io/input_file.hpp"
#include "image/ops/resize.hpp"
#include "image/ops/watermark.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::image {
namespace {

namespace fs = std::filesystem;

class Cancelling : public ::testing::Test {
 protected:
  void SetUp() override {
    cancel_requested = false;
    // Photo formats report their decoding row by row.
    test::write_textured(photo_, 1200, 900, "JPEG");
    test::write_textured(mark_, 1000, 1000, "MIFF");
  }
  void TearDown() override { cancel_requested = false; }

  test::TempDir dir_;
  fs::path photo_ = dir_ / "photo.jpg";
  fs::path mark_ = dir_ / "mark.miff";
};

// One operation of a run's image work; true when it ran to its end.
struct Operation {
  std::string name;
  std::function<bool(MagickWand*)> run;
};

bool resized(MagickWand* wand) {
  ProcessingSettings settings = test::plain_settings("/");
  settings.resize_mode = "stretch";
  settings.resize_width = 1100;
  settings.resize_height = 800;
  try {
    apply_resize(wand, settings);
  } catch (const Failure&) {
    return false;
  }
  return current_image_size(wand) == Size{1100, 800};
}

bool marked(MagickWand* wand, const fs::path& mark) {
  ProcessingSettings settings = test::plain_settings("/");
  settings.watermark_type = "image";
  settings.watermark_image_path = mark.string();
  settings.watermark_opacity = 0.5;
  try {
    apply_watermark(wand, settings);
  } catch (const Failure&) {
    return false;
  }
  return true;
}

bool encoded_as_png(MagickWand* wand) {
  MagickSetImageFormat(wand, "PNG");
  MagickSetCompressionQuality(wand, 95);
  size_t length = 0;
  unsigned char* blob = MagickGetImageBlob(wand, &length);
  if (blob == nullptr) return false;
  const MagickWandPtr back = new_magick_wand();
  const bool whole = MagickReadImageBlob(back.get(), blob, length) != MagickFalse &&
                     current_image_size(back.get()) == Size{1200, 900};
  MagickRelinquishMemory(blob);
  return whole;
}

TEST_F(Cancelling, AWatchedOperationStopsPartWayOnceTheFlagIsSet) {
  // The photo's decoding is watched through the read; every other operation
  // on the frames the read made.
  const auto read = [&](CancelWatch* watch) {
    MagickWandPtr wand;
    try {
      wand = read_image_to_process(photo_.string(), watch);
    } catch (const Failure&) {
      return wand;
    }
    if (watch != nullptr) watch->watch_frames(wand.get());
    return wand;
  };
  const std::vector<Operation> operations{
      {"decoding",
       [](MagickWand* wand) {
         return current_image_size(wand) == Size{1200, 900};
       }},
      {"resize", resized},
      {"image mark", [&](MagickWand* wand) { return marked(wand, mark_); }},
      {"PNG encoding", encoded_as_png},
  };
  // Reads and works on the photo; true when everything ran to its end.
  const auto work = [&](const Operation& operation, CancelWatch* watch) {
    const MagickWandPtr wand = read(watch);
    if (!wand) return false;
    return operation.run(wand.get());
  };
  for (const auto& operation : operations) {
    SCOPED_TRACE(operation.name);
    {
      cancel_requested = false;
      CancelWatch watch;
      EXPECT_TRUE(work(operation, &watch));
      EXPECT_FALSE(watch.stopped());
    }
    {
      // Set only now, so the decoding runs whole when another step is meant.
      const bool decoding = operation.name == "decoding";
      cancel_requested = decoding;
      CancelWatch watch;
      const MagickWandPtr wand = read(&watch);
      cancel_requested = true;
      if (wand) operation.run(wand.get());
      EXPECT_TRUE(watch.stopped());
      if (!decoding) EXPECT_TRUE(wand);
    }
    {
      // Nothing watches a preview's image.
      cancel_requested = true;
      EXPECT_TRUE(work(operation, nullptr));
    }
  }
}

}  // namespace
}  // namespace vexlo::image
