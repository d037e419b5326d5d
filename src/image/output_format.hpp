#pragma once
// The output format of a run: the file extension and the library's format
// name, from `output_format`; unknown texts give JPEG.
#include <string_view>

namespace vexlo::image {

struct OutputFormat {
  std::string_view extension;
  std::string_view magick_name;
  // Whether the library is given the run's compression quality.
  bool takes_quality = false;
};

OutputFormat output_format_for(std::string_view output_format);

}  // namespace vexlo::image
