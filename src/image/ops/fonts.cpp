#include "image/ops/fonts.hpp"

#include <wand/MagickWand.h>

#include "core/failure.hpp"
#include "image/magick/magick_env.hpp"

namespace vexlo::image {

std::vector<std::string> get_system_fonts(const AppDir& app_dir) {
  require_imagemagick(app_dir);
  size_t count = 0;
  char** fonts = MagickQueryFonts("*", &count);
  if (fonts == nullptr) {
    throw Failure("Failed to query fonts: null ptr returned by magick_query_fonts");
  }
  // Bytes that are no UTF-8 are replaced when the reply is written.
  std::vector<std::string> names(fonts, fonts + count);
  for (size_t i = 0; i < count; ++i) MagickRelinquishMemory(fonts[i]);
  MagickRelinquishMemory(fonts);
  return names;
}

}  // namespace vexlo::image
