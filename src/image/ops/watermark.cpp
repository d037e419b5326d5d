#include "image/ops/watermark.hpp"

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "core/failure.hpp"
#include "image/io/input_file.hpp"
#include "image/magick/magick_compat.hpp"
#include "image/ops/watermark_geometry.hpp"

namespace vexlo::image {
namespace {

bool has_nul(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

PixelWandPtr make_color(std::string_view color, const std::string& prefix) {
  if (has_nul(color)) throw Failure(prefix + "could not convert to cstring");
  PixelWandPtr pixel = new_pixel_wand();
  if (PixelSetColor(pixel.get(), std::string(color).c_str()) == MagickFalse) {
    throw Failure(prefix + wand_error(pixel.get()));
  }
  return pixel;
}

// Only a font the library lists is used, so the setting can never name an
// arbitrary file for the library to open.
bool font_is_listed(const std::string& family) {
  if (family.empty() || has_nul(family)) return false;
  size_t count = 0;
  char** fonts = MagickQueryFonts("*", &count);
  if (fonts == nullptr) return false;
  bool found = false;
  for (size_t i = 0; i < count; ++i) {
    if (fonts[i] != nullptr && family == fonts[i]) found = true;
    MagickRelinquishMemory(fonts[i]);
  }
  MagickRelinquishMemory(fonts);
  return found;
}

// Multiplies the mark by the opacity factor and turns it counter-clockwise.
void fade_and_rotate(MagickWand* mark, const ProcessingSettings& settings,
                     const char* rotate_failure) {
  if (magick::EvaluateImage(mark, MultiplyEvaluateOperator, settings.watermark_opacity) ==
      MagickFalse) {
    throw Failure("Failed to set watermark opacity: " + wand_error(mark));
  }
  if (!(settings.watermark_rotation > 0)) return;
  PixelWandPtr transparent =
      make_color("transparent", "Failed to set background color for rotation: ");
  if (MagickRotateImage(mark, transparent.get(),
                        -static_cast<double>(settings.watermark_rotation)) == MagickFalse) {
    throw Failure(rotate_failure + wand_error(mark));
  }
}

void composite(MagickWand* wand, MagickWand* mark, Offset at, const char* failure) {
  // Offsets stay non-negative: a mark pushed past the edge is simply not drawn.
  if (magick::CompositeImage(wand, mark, OverCompositeOp, MagickTrue, std::int64_t{at.x},
                             std::int64_t{at.y}) == MagickFalse) {
    throw Failure(failure + wand_error(wand));
  }
}

void apply_text_mark(MagickWand* wand, const ProcessingSettings& settings) {
  MagickWandPtr canvas = new_magick_wand();
  const std::string_view text = trim_white_space(settings.watermark_text);
  if (text.empty()) return;

  PixelWandPtr color = make_color(settings.watermark_color, "Failed to set text color: ");
  PixelWandPtr transparent = make_color("transparent", "Failed to set background color: ");
  const float font_size = settings.watermark_font_size;
  const Size size = text_canvas_size(text, font_size);
  if (MagickNewImage(canvas.get(), size.width, size.height, transparent.get()) == MagickFalse) {
    throw Failure("Failed to create text image: " + wand_error(canvas.get()));
  }

  DrawingWandPtr drawing = new_drawing_wand();
  DrawSetFillColor(drawing.get(), color.get());
  DrawSetFontSize(drawing.get(), font_size);
  if (font_is_listed(settings.watermark_font_family)) {
    DrawSetFont(drawing.get(), settings.watermark_font_family.c_str());
  }
  if (has_nul(text)) throw Failure("Failed to annotate text: could not convert to cstring");
  if (MagickAnnotateImage(canvas.get(), drawing.get(), 0, font_size, 0,
                          std::string(text).c_str()) == MagickFalse) {
    throw Failure("Failed to annotate text: " + wand_error(canvas.get()));
  }

  fade_and_rotate(canvas.get(), settings, "Failed to rotate text watermark: ");
  const Offset at = watermark_offset(current_image_size(wand), size, settings.watermark_position);
  composite(wand, canvas.get(), at, "Failed to composite text watermark: ");
}

void apply_image_mark(MagickWand* wand, const ProcessingSettings& settings) {
  const std::string& path = settings.watermark_image_path;
  struct stat info {};
  if (has_nul(path) || ::stat(path.c_str(), &info) != 0) {
    throw Failure("Watermark image file does not exist");
  }
  // Read like every input: a pipe or device named as the mark must not hold
  // the run, and no reader the library picks by name is reachable.
  MagickWandPtr mark =
      with_prefix("Failed to open watermark image: ", [&] { return read_input_image(path); });

  const Size image = current_image_size(wand);
  const Size size = image_mark_size(image, current_image_size(mark.get()));
  if (magick::ResizeImage(mark.get(), size.width, size.height, LanczosFilter) == MagickFalse) {
    throw Failure("Failed to resize watermark: " + wand_error(mark.get()));
  }

  fade_and_rotate(mark.get(), settings, "Failed to rotate image watermark: ");
  const Offset at = watermark_offset(image, size, settings.watermark_position);
  composite(wand, mark.get(), at, "Failed to composite image watermark: ");
}

}  // namespace

void apply_watermark(MagickWand* wand, const ProcessingSettings& settings) {
  if (settings.watermark_type == "image" && !settings.watermark_image_path.empty()) {
    apply_image_mark(wand, settings);
  } else if (settings.watermark_type == "text") {
    apply_text_mark(wand, settings);
  }
}

}  // namespace vexlo::image
