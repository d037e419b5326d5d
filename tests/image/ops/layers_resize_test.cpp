/*
 * Runs the layer preparation and resize steps through the MagickWand API on real images written to
 * a temporary directory. prepare_layers_for_format takes the wand smart pointer by reference and
 * may swap in a new wand: it coalesces layered or multi-frame input and flattens transparency for
 * JPEG targets. apply_resize works on the wand's current frame and iterator position. The tests
 * check which frames each mode touches, which size it takes, and where the iterator is left.
 */
#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "image/ops/layers.hpp"
#include "image/ops/resize.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::image {
namespace {

using test::pixel_at;
using test::solid_wand;

// Only the four resize fields are set; every other setting keeps its default.
ProcessingSettings resize_settings(const char* mode, std::uint32_t w, std::uint32_t h,
                                   const char* filter = "Lanczos") {
  ProcessingSettings s;
  s.resize_mode = mode;
  s.resize_filter = filter;
  s.resize_width = w;
  s.resize_height = h;
  return s;
}

// A changed wand pointer shows that coalescing replaced the wand. The PSD and the two-frame GIF
// are replaced, while the single-frame PNG keeps its wand.
TEST(Layers, LayeredAndMultiFrameImagesAreCoalesced) {
  test::TempDir dir;
  test::write_solid(dir / "one.psd", 8, 6, "red", "PSD");
  test::write_solid(dir / "one.png", 8, 6, "red", "PNG");
  test::write_two_frame_gif(dir / "two.gif");

  for (const char* name : {"one.psd", "two.gif", "one.png"}) {
    MagickWandPtr wand = test::read_wand(dir / name);
    MagickWand* before = wand.get();
    prepare_layers_for_format(wand, "png");
    EXPECT_EQ(wand.get() != before, std::string(name) != "one.png") << name;
  }
  // Coalesced frames are full frames, the second on the first's canvas.
  MagickWandPtr gif = test::read_wand(dir / "two.gif");
  prepare_layers_for_format(gif, "png");
  // Frame 1 is 20x10 as read, but coalescing draws it onto the first frame's 30x20 canvas.
  MagickSetIteratorIndex(gif.get(), 1);
  EXPECT_EQ(current_image_size(gif.get()), (Size{30, 20}));
}

// The target name is matched without regard to case. Half-transparent red over white blends the
// green channel to about 255*0.5 = 128, and the alpha becomes opaque.
TEST(Layers, TransparencyIsFlattenedOntoWhiteOnlyForJpeg) {
  const struct {
    const char* target;
    bool keeps_alpha;
  } cases[] = {{"jpg", false}, {"JPG", false}, {"jpeg", false}, {"png", true}, {"webp", true}};
  for (const auto& c : cases) {
    MagickWandPtr wand = solid_wand(4, 4, "rgba(255,0,0,0.5)");
    MagickSetImageAlphaChannel(wand.get(), ActivateAlphaChannel);
    prepare_layers_for_format(wand, c.target);
    EXPECT_EQ(MagickGetImageAlphaChannel(wand.get()) != MagickFalse, c.keeps_alpha) << c.target;
    const test::Rgba p = pixel_at(wand.get(), 1, 1);
    if (!c.keeps_alpha) {
      EXPECT_EQ(p.r, 255);
      EXPECT_NEAR(p.g, 128, 1) << c.target;
      EXPECT_EQ(p.a, 255);
    }
  }
}

TEST(Resize, FitResizesEveryFrameWithTheCurrentFramesSize) {
  test::TempDir dir;
  test::write_two_frame_gif(dir / "two.gif");
  MagickWandPtr wand = test::read_wand(dir / "two.gif");
  MagickSetIteratorIndex(wand.get(), 1);  // 20 × 10
  // The filter does not matter for fit.
  apply_resize(wand.get(), resize_settings("Fit", 10, 10, "Point"));
  // The iterator is left on the frame that was current before the resize.
  EXPECT_EQ(MagickGetIteratorIndex(wand.get()), 1);
  for (ssize_t i : {0, 1}) {
    MagickSetIteratorIndex(wand.get(), i);
    EXPECT_EQ(current_image_size(wand.get()), (Size{10, 5})) << "frame " << i;
  }
}

// Only frame 0, which is current, changes to 7x9; frame 1 keeps its 20x10.
TEST(Resize, StretchAndFillResizeOnlyTheCurrentFrame) {
  test::TempDir dir;
  test::write_two_frame_gif(dir / "two.gif");
  for (const char* mode : {"stretch", "fill"}) {
    MagickWandPtr wand = test::read_wand(dir / "two.gif");
    MagickSetIteratorIndex(wand.get(), 0);
    apply_resize(wand.get(), resize_settings(mode, 7, 9));
    EXPECT_EQ(current_image_size(wand.get()), (Size{7, 9})) << mode;
    MagickSetIteratorIndex(wand.get(), 1);
    EXPECT_EQ(current_image_size(wand.get()), (Size{20, 10})) << mode;
  }
}

TEST(Resize, FillCoversTheBoxAndCropsTheMiddle) {
  // Red, green and blue thirds: filling a square keeps the green middle.
  MagickWandPtr wand = solid_wand(60, 20, "red");
  MagickWandPtr green = solid_wand(20, 20, "lime");
  MagickWandPtr blue = solid_wand(20, 20, "blue");
  MagickCompositeImage(wand.get(), green.get(), OverCompositeOp, 20, 0);
  MagickCompositeImage(wand.get(), blue.get(), OverCompositeOp, 40, 0);

  // 60x20 scaled to cover 20x20 stays 60x20, and the middle 20 columns, the green third, are
  // cropped out. Samples at x = 2, 10 and 17 must all be green.
  apply_resize(wand.get(), resize_settings("fill", 20, 20));
  EXPECT_EQ(current_image_size(wand.get()), (Size{20, 20}));
  for (int x : {2, 10, 17}) EXPECT_EQ(pixel_at(wand.get(), x, 10).g, 255) << x;
  size_t w = 0, h = 0;
  ssize_t px = 0, py = 0;
  MagickGetImagePage(wand.get(), &w, &h, &px, &py);
  // A zero page x offset shows that the crop offset is not left in the image's page geometry.
  EXPECT_EQ(px, 0);

  // Already the box's size: nothing is trimmed.
  MagickWandPtr exact = solid_wand(20, 20, "blue");
  // An image already at the box's size stays the same size and keeps its colour at the corner.
  apply_resize(exact.get(), resize_settings("fill", 20, 20));
  EXPECT_EQ(current_image_size(exact.get()), (Size{20, 20}));
  EXPECT_EQ(pixel_at(exact.get(), 0, 0).b, 255);
}

}  // namespace
}  // namespace vexlo::image
