#pragma once
// The image library's one-time set-up and the rule every image operation
// follows: enter the set-up, then refuse to touch the library when it is
// missing.
#include <string_view>

#include "core/app_dir.hpp"

namespace vexlo::image {

inline constexpr std::string_view kImagemagickMissingMessage =
    "ImageMagick configuration files are missing in the application directory (ImageMagick-7). "
    "Please reinstall or repair the application.";

// Runs the set-up once per process (the first caller's folder counts);
// later callers pass straight through.
void init_imagemagick_env_once(const AppDir& app_dir);

// True when the set-up found no ImageMagick-7 folder.
bool imagemagick_missing();

// Enters the set-up and throws Failure(kImagemagickMissingMessage) when the
// library is missing.
void require_imagemagick(const AppDir& app_dir);

}  // namespace vexlo::image
