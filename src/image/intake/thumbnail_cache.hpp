#pragma once
// One cached JPEG thumbnail per image in the thumbs folder, named by the
// image's thumbnail name.
#include <cstdint>
#include <functional>
#include <string>

#include "core/app_dir.hpp"

namespace vexlo::image {

// Gives the image's thumbnail name (the data store's), or throws Failure
// with the whole message.
using ThumbnailNameSource = std::function<std::string()>;

// The data URL of the cached thumbnail, made and stored first when there is
// none; a cached file is returned whatever `size` asks. Throws Failure.
std::string generate_thumbnail_file(const AppDir& app_dir, const std::string& path,
                                    std::uint64_t size, const ThumbnailNameSource& thumbnail_name);

// Letters, digits, "-" and "_", 1 to 64 characters: a name that stays
// inside the thumbs folder.
bool is_plain_thumbnail_name(const std::string& name);

}  // namespace vexlo::image
