#pragma once
// Resizing by the resize settings of a run: fit, fill or stretch.
#include <cstdint>
#include <string_view>

#include "image/magick/wand.hpp"
#include "image/ops/processing_settings.hpp"

namespace vexlo::image {

// Exact, case-sensitive filter names; anything else selects Lanczos.
FilterTypes resize_filter_from_name(std::string_view name);

struct Size {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const Size&) const = default;
};

// The size of the handle's current image.
Size current_image_size(MagickWand* wand);

// The largest size of the image's aspect ratio inside the box (fit also
// enlarges). `image` must not be empty.
Size fit_size(Size image, Size box);

// Resizes by `resize_mode`, `resize_filter`, `resize_width` and
// `resize_height`; the caller decides whether to resize at all. Fit resizes
// every frame and leaves the current frame where it was. Throws Failure with
// the whole message.
void apply_resize(MagickWand* wand, const ProcessingSettings& settings);

}  // namespace vexlo::image
