/*
 * Prepares a freshly read image for writing. PSD input and any multi-frame input are coalesced
 * into full frames. For a JPEG target, an image with alpha is flattened onto white, since JPEG
 * stores no transparency.
 */
#include "image/ops/layers.hpp"

#include <string>

#include "core/failure.hpp"
#include "image/magick/format_name.hpp"
#include "image/magick/magick_compat.hpp"

namespace vexlo::image {
namespace {

// Example: "PSD" gives "psd"; a null format gives an empty string, which matches no check.
std::string image_format_lower(MagickWand* wand) {
  char* format = MagickGetImageFormat(wand);
  std::string out = format != nullptr ? format : "";
  if (format != nullptr) MagickRelinquishMemory(format);
  return lower_format_name(out);
}

}  // namespace

void prepare_layers_for_format(MagickWandPtr& wand, std::string_view target_format) {
  if (image_format_lower(wand.get()) == "psd" || MagickGetNumberImages(wand.get()) > 1) {
    MagickWandPtr coalesced(MagickCoalesceImages(wand.get()));
    if (!coalesced) throw Failure("Failed to coalesce image layers: failed to coalesce images");
    // The old handle is released only once coalescing succeeded; on failure `wand` is untouched.
    wand = std::move(coalesced);
  }

  const std::string target = lower_format_name(target_format);
  if (target != "jpeg" && target != "jpg") return;
  if (MagickGetImageAlphaChannel(wand.get()) == MagickFalse) return;

  PixelWandPtr white = new_pixel_wand();
  if (PixelSetColor(white.get(), "white") == MagickFalse) {
    throw Failure("Failed to set background color: " + wand_error(white.get()));
  }
  // The background has to be set before alpha removal, because RemoveAlphaChannel blends over it.
  if (MagickSetImageBackgroundColor(wand.get(), white.get()) == MagickFalse) {
    throw Failure("Failed to set image background: " + wand_error(wand.get()));
  }
  if (magick::SetImageAlphaChannel(wand.get(), RemoveAlphaChannel) == MagickFalse) {
    throw Failure("Failed to remove alpha channel: MagickSetImageAlphaChannel invocation failed");
  }
}

}  // namespace vexlo::image
