#pragma once
// Images made at test time through the library, and the library set up from
// the build's own ImageMagick-7 folder.
#include <filesystem>
#include <string>

namespace vexlo::test {

// Points the process's one-time set-up at the built folder (with its
// policy), before any test's own app folder can claim it.
void use_built_imagemagick();

// A solid image of the given size written in `format` ("JPEG", "PNG", ...).
void make_image(const std::filesystem::path& path, size_t width, size_t height,
                const std::string& format);

// A GIF with two frames of different sizes.
void make_two_frame_gif(const std::filesystem::path& path, size_t first_width, size_t first_height,
                        size_t second_width, size_t second_height);

struct ImageSize {
  size_t width = 0;
  size_t height = 0;
  std::string format;
  bool operator==(const ImageSize&) const = default;
};
ImageSize image_size_of_blob(const std::string& bytes);

}  // namespace vexlo::test
