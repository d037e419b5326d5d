#pragma once
// Which of the image library's coders must be able to read a photo from the
// phone, and the extension it is stored under.
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::upload {

// The image library's coder for bytes that begin like a JPEG, PNG, GIF,
// BMP, WebP or TIFF file; nothing for any other beginning.
std::optional<std::string> image_coder_for(std::string_view bytes);

// How many first bytes image_coder_for needs to decide.
inline constexpr std::size_t kSignatureLength = 12;

// The extension ("jpg", "png", "gif", "bmp", "webp", "tif") of a photo in
// one of those formats, as the library names the format it read; nothing
// for any other format. The sender's name plays no part: a photo with
// something else appended is opened as the picture it was read as.
std::optional<std::string> stored_extension(std::string_view format);

}  // namespace vexlo::upload
