#include "image/ops/resize.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/failure.hpp"
#include "image/magick/magick_compat.hpp"
#include "image/ops/saturate.hpp"

namespace vexlo::image {
namespace {

constexpr auto kFilters = std::to_array<std::pair<std::string_view, FilterTypes>>({
    {"Undefined", UndefinedFilter},
    {"Point", PointFilter},
    {"Box", BoxFilter},
    {"Triangle", TriangleFilter},
    {"Hermite", HermiteFilter},
    {"Hanning", magick::HannFilter},
    {"Hamming", HammingFilter},
    {"Blackman", BlackmanFilter},
    {"Gaussian", GaussianFilter},
    {"Quadratic", QuadraticFilter},
    {"Cubic", CubicFilter},
    {"Catrom", CatromFilter},
    {"Mitchell", MitchellFilter},
    {"Jinc", JincFilter},
    {"Sinc", SincFilter},
    {"SincFast", SincFastFilter},
    {"Kaiser", KaiserFilter},
    {"Welch", magick::WelchFilter},
    {"Parzen", ParzenFilter},
    {"Bohman", BohmanFilter},
    {"Bartlett", BartlettFilter},
    {"Lagrange", LagrangeFilter},
    {"Lanczos", LanczosFilter},
    {"LanczosSharp", LanczosSharpFilter},
    {"Lanczos2", Lanczos2Filter},
    {"Lanczos2Sharp", Lanczos2SharpFilter},
    {"Robidoux", RobidouxFilter},
    {"RobidouxSharp", RobidouxSharpFilter},
    {"Cosine", CosineFilter},
    {"Spline", SplineFilter},
    {"LanczosRadius", LanczosRadiusFilter},
    // "CubicSpline" has no filter in this library version and takes the
    // default below like any unknown name.
});

void resize_current(MagickWand* wand, Size size, FilterTypes filter) {
  if (magick::ResizeImage(wand, size.width, size.height, filter) == MagickFalse) {
    throw Failure("Failed to resize image: " + wand_error(wand));
  }
}

void crop(MagickWand* wand, Size size, std::uint32_t x, std::uint32_t y) {
  if (MagickCropImage(wand, size.width, size.height, x, y) == MagickFalse) {
    throw Failure("Failed to crop image: " + wand_error(wand));
  }
  // A crop keeps the old canvas geometry; the output is the cropped picture.
  MagickResetImagePage(wand, "0x0+0+0");
}

// The centre of the image in the box's proportions.
void trim_to_proportions(MagickWand* wand, Size box) {
  const Size image = current_image_size(wand);
  const double box_ratio = static_cast<double>(box.width) / box.height;
  Size keep = image;
  if (image.width > image.height * box_ratio) {
    keep.width = std::clamp<std::uint32_t>(
        saturate_cast<std::uint32_t>(std::round(image.height * box_ratio)), 1, image.width);
  } else {
    keep.height = std::clamp<std::uint32_t>(
        saturate_cast<std::uint32_t>(std::round(image.width / box_ratio)), 1, image.height);
  }
  if (keep == image) return;
  crop(wand, keep, (image.width - keep.width) / 2, (image.height - keep.height) / 2);
}

void fill(MagickWand* wand, Size box, FilterTypes filter) {
  // Scaling keeps the aspect ratio and covers the box. The overflow is trimmed
  // before scaling rather than after, which gives the same picture without
  // ever holding an image larger than both the source and the box.
  trim_to_proportions(wand, box);
  resize_current(wand, box, filter);

  const Size scaled = current_image_size(wand);
  const std::uint32_t x = scaled.width > box.width ? (scaled.width - box.width) / 2 : 0;
  const std::uint32_t y = scaled.height > box.height ? (scaled.height - box.height) / 2 : 0;
  crop(wand, box, x, y);
}

void fit(MagickWand* wand, Size box) {
  const Size size = fit_size(current_image_size(wand), box);
  const ssize_t current = MagickGetIteratorIndex(wand);
  MagickResetIterator(wand);
  while (MagickNextImage(wand) != MagickFalse) {
    // A frame the library refuses to resize stays as it was.
    if (magick::ResizeImage(wand, size.width, size.height, LanczosFilter) == MagickFalse) {
      wand_error(wand);
    }
  }
  // The frame that was current (the one prepared for the output format) is
  // the one written later.
  MagickSetIteratorIndex(wand, current);
}

}  // namespace

Size current_image_size(MagickWand* wand) {
  return {static_cast<std::uint32_t>(MagickGetImageWidth(wand)),
          static_cast<std::uint32_t>(MagickGetImageHeight(wand))};
}

FilterTypes resize_filter_from_name(std::string_view name) {
  for (const auto& [filter_name, filter] : kFilters) {
    if (filter_name == name) return filter;
  }
  return LanczosFilter;
}

Size fit_size(Size image, Size box) {
  const double rw = static_cast<double>(box.width) / image.width;
  const double rh = static_cast<double>(box.height) / image.height;
  if (rw < rh) return {box.width, saturate_cast<std::uint32_t>(image.height * rw)};
  return {saturate_cast<std::uint32_t>(image.width * rh), box.height};
}

void apply_resize(MagickWand* wand, const ProcessingSettings& settings) {
  const FilterTypes filter = resize_filter_from_name(settings.resize_filter);
  const Size box{settings.resize_width, settings.resize_height};
  if (settings.resize_mode == "stretch") {
    resize_current(wand, box, filter);
  } else if (settings.resize_mode == "fill") {
    fill(wand, box, filter);
  } else {
    fit(wand, box);
  }
}

}  // namespace vexlo::image
