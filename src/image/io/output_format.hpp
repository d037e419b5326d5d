#pragma once
// The output format of a run: the file extension and the library's format
// name, from `output_format`; unknown texts give JPEG.
#include <wand/MagickWand.h>

#include <string_view>

namespace vexlo::image {

struct OutputFormat {
  std::string_view extension;
  std::string_view magick_name;
  // Whether the library is given the run's compression quality.
  bool takes_quality = false;
};

OutputFormat output_format_for(std::string_view output_format);

// Readies the current image for the format's encoder. The library writes a
// colour-mapped image as an indexed PSD that it cannot read back itself, so a
// PSD gets full colour. Throws "Failed to set image type: {e}".
void prepare_for_encoder(MagickWand* wand, const OutputFormat& format);

// Sets the output resolution in pixels per inch; a `dpi` that is not
// positive means 72. Throws
// "Failed to set DPI: {e}".
void set_output_resolution(MagickWand* wand, double dpi);

}  // namespace vexlo::image
