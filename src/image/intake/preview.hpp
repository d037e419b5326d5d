#pragma once
// The processed preview of one image, in memory only.
#include <string>

#include "core/app_dir.hpp"
#include "image/ops/processing_settings.hpp"

namespace vexlo::image {

// Runs the enabled steps of `settings` (metadata stripping, resize,
// watermark) and returns the JPEG data URL (quality 85). Writes nothing.
// Throws Failure with the exact text.
std::string generate_preview_image(const AppDir& app_dir, const std::string& path,
                                   const ProcessingSettings& settings);

}  // namespace vexlo::image
