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
    test::write_textured(photo_, 1200, 900, "MIFF");
    test::write_textured(mark_, 1000, 1000, "MIFF");
  }
  void TearDown() override { cancel_requested = false; }

  test::TempDir dir_;
  fs::path photo_ = dir_ / "photo.miff";
  fs::path mark_ = dir_ / "mark.miff";
};

// One operation on the photo; true when it ran to its end.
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

std::vector<Operation> operations(const fs::path& mark) {
  return {
      {"resize", resized},
      {"image mark",
       [mark](MagickWand* wand) {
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
       }},
      {"PNG encoding",
       [](MagickWand* wand) {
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
       }},
  };
}

TEST_F(Cancelling, AWatchedOperationStopsPartWayOnceTheFlagIsSet) {
  for (const auto& operation : operations(mark_)) {
    SCOPED_TRACE(operation.name);
    {
      cancel_requested = false;
      CancelWatch watch;
      const MagickWandPtr wand = test::read_wand(photo_);
      watch.watch_frames(wand.get());
      EXPECT_TRUE(operation.run(wand.get()));
      EXPECT_FALSE(watch.stopped());
    }
    {
      cancel_requested = true;
      CancelWatch watch;
      const MagickWandPtr wand = test::read_wand(photo_);
      watch.watch_frames(wand.get());
      operation.run(wand.get());
      EXPECT_TRUE(watch.stopped());
    }
    {
      // Nothing watches a preview's image.
      cancel_requested = true;
      const MagickWandPtr wand = test::read_wand(photo_);
      EXPECT_TRUE(operation.run(wand.get()));
    }
  }
}

}  // namespace
}  // namespace vexlo::image
