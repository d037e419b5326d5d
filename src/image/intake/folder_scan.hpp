#pragma once
// Listing a folder's image files, one level deep, sorted by name bytes.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_dir.hpp"
#include "image/intake/image_info.hpp"

namespace vexlo::image {

// The extensions, lower-cased, that name a file as an image in a folder.
extern const std::array<std::string_view, 66> kImageExtensions;

// The extension that names a file as an image when listed from a folder,
// lower-cased, or nothing: no ".", a leading "." as the only one, "..", or a
// name that is no UTF-8.
std::optional<std::string> image_extension(const std::string& file_name);

// Records from the names alone (no file is opened; sizes are 0). Throws
// Failure with the exact text.
std::vector<ImageFileInfo> scan_folder_fast(const std::string& folder_path);

// The same files, each read through the library; files it cannot read are
// left out.
std::vector<ImageFileInfo> get_image_files_in_folder(const AppDir& app_dir,
                                                     const std::string& folder_path);

}  // namespace vexlo::image
