#pragma once
// Images made at test time through the library, and the library set up from
// the build's own ImageMagick-7 folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/failure_text.hpp"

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

// A JPEG carrying a comment (metadata that stripping removes).
void make_jpeg_with_comment(const std::filesystem::path& path, size_t width, size_t height,
                            const std::string& comment);

struct ImageSize {
  size_t width = 0;
  size_t height = 0;
  std::string format;
  bool operator==(const ImageSize&) const = default;
};
ImageSize image_size_of_blob(const std::string& bytes);

// What a JPEG blob says about itself.
struct JpegFacts {
  size_t quality = 0;
  double x_resolution = 0;
  std::string comment;
};
JpegFacts jpeg_facts(const std::string& bytes);

// The bytes behind "data:image/jpeg;base64,..." (empty when the prefix is missing).
std::string data_url_bytes(const std::string& url);

}  // namespace vexlo::test
