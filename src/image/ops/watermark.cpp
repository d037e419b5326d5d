#include "image/ops/watermark.hpp"

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "core/failure.hpp"
#include "image/io/input_file.hpp"
#include "image/magick/cancel_watch.hpp"
#include "image/magick/magick_compat.hpp"
#include "image/ops/font_choice.hpp"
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

// Makes the mark see-through by the opacity factor (its colours stay as they
// are) and turns it counter-clockwise.
void fade_and_rotate(MagickWand* mark, const ProcessingSettings& settings,
                     const char* rotate_failure) {
  // An opaque mark (a JPEG logo) gets an alpha channel to scale first.
  if (MagickSetImageAlphaChannel(mark, SetAlphaChannel) == MagickFalse ||
      magick::EvaluateAlpha(mark, MultiplyEvaluateOperator, settings.watermark_opacity) ==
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

// Places the mark by its final size, rotation included; what passes the
// image's edge is clipped.
void composite(MagickWand* wand, MagickWand* mark, const std::string& position,
               const char* failure) {
  const Offset at = watermark_offset(current_image_size(wand), current_image_size(mark), position);
  if (magick::CompositeImage(wand, mark, OverCompositeOp, MagickTrue, std::int64_t{at.x},
                             std::int64_t{at.y}) == MagickFalse) {
    throw Failure(failure + wand_error(wand));
  }
}

TextExtent measure_text(MagickWand* wand, DrawingWand* drawing, const std::string& text) {
  double* metrics = MagickQueryMultilineFontMetrics(wand, drawing, text.c_str());
  if (metrics == nullptr) throw Failure("Failed to create text image: " + wand_error(wand));
  // Widest line, all lines' height, ascent: entries 4, 5 and 2.
  const TextExtent extent{metrics[4], metrics[5], metrics[2]};
  MagickRelinquishMemory(metrics);
  return extent;
}

// The canvas is the text's measured extent in the font that draws it, with
// room for glyphs that reach past their advance; it is cut down to the ink
// once drawn, so the mark's ink is what gets placed.
MagickWandPtr draw_text(MagickWand* wand, std::string_view text,
                        const ProcessingSettings& settings) {
  PixelWandPtr color = make_color(settings.watermark_color, "Failed to set text color: ");
  PixelWandPtr transparent = make_color("transparent", "Failed to set background color: ");
  if (has_nul(text)) throw Failure("Failed to annotate text: could not convert to cstring");
  const std::string line(text);
  const float font_size = settings.watermark_font_size;

  DrawingWandPtr drawing = new_drawing_wand();
  DrawSetFillColor(drawing.get(), color.get());
  DrawSetFontSize(drawing.get(), font_size);
  const std::string font = font_for_text(settings.watermark_font_family, line);
  if (!font.empty()) DrawSetFont(drawing.get(), font.c_str());

  const TextExtent extent = measure_text(wand, drawing.get(), line);
  const TextCanvas layout = text_canvas(extent, font_size);
  MagickWandPtr canvas = new_magick_wand();
  if (MagickNewImage(canvas.get(), layout.size.width, layout.size.height, transparent.get()) ==
      MagickFalse) {
    throw Failure("Failed to create text image: " + wand_error(canvas.get()));
  }
  if (MagickAnnotateImage(canvas.get(), drawing.get(), layout.origin_x, layout.origin_y, 0,
                          line.c_str()) == MagickFalse) {
    throw Failure("Failed to annotate text: " + wand_error(canvas.get()));
  }
  return canvas;
}

// Cuts the canvas down to the pixels that show; a mark with none leaves a
// single transparent pixel.
void trim_to_ink(MagickWand* canvas) {
  if (MagickTrimImage(canvas, 0) == MagickFalse) {
    throw Failure("Failed to create text image: " + wand_error(canvas));
  }
  MagickResetImagePage(canvas, "0x0+0+0");
}

void apply_text_mark(MagickWand* wand, const ProcessingSettings& settings) {
  const std::string_view text = trim_white_space(settings.watermark_text);
  if (text.empty()) return;
  MagickWandPtr canvas = draw_text(wand, text, settings);
  fade_and_rotate(canvas.get(), settings, "Failed to rotate text watermark: ");
  trim_to_ink(canvas.get());
  composite(wand, canvas.get(), settings.watermark_position,
            "Failed to composite text watermark: ");
}

void apply_image_mark(MagickWand* wand, const ProcessingSettings& settings) {
  const std::string& path = settings.watermark_image_path;
  struct stat info {};
  if (has_nul(path) || ::stat(path.c_str(), &info) != 0) {
    throw Failure("Watermark image file does not exist");
  }
  // Read like every input: a pipe or device named as the mark must not hold
  // the run, and no reader the library picks by name is reachable.
  MagickWandPtr mark = with_prefix("Failed to open watermark image: ",
                                   [&] { return read_input_image(path, FramesToRead::kAll); });
  // A large mark's resize and rotation stop with the image's work.
  share_watch(wand, mark.get());

  const Size image = current_image_size(wand);
  const Size size = image_mark_size(image, current_image_size(mark.get()));
  if (magick::ResizeImage(mark.get(), size.width, size.height, LanczosFilter) == MagickFalse) {
    throw Failure("Failed to resize watermark: " + wand_error(mark.get()));
  }

  fade_and_rotate(mark.get(), settings, "Failed to rotate image watermark: ");
  composite(wand, mark.get(), settings.watermark_position, "Failed to composite image watermark: ");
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
