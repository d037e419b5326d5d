#pragma once
// What one image file is: its name, size, dimensions and format.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/app_dir.hpp"
#include "core/json.hpp"

namespace vexlo::image {

struct ImageFileInfo {
  std::string filename;
  std::string filepath;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint64_t size = 0;
  std::string format;
};

OrderedJson to_json_record(const ImageFileInfo& info);

// Reads the file's header through the library (no pixel is decoded); the
// size is the upright one. Throws Failure with the exact text.
ImageFileInfo read_image_info(const AppDir& app_dir, const std::string& path);

// The thumbnail cache folder, created on demand. Throws Failure.
std::filesystem::path get_thumbs_dir(const AppDir& app_dir);

}  // namespace vexlo::image
