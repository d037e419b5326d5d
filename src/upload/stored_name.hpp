#pragma once
// How a photo from the phone is named in the upload folder and which of the
// image library's coders must be able to read it.
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::upload {

// The extension of the name's final component ("/" and "\" both separate),
// or "jpg" when it has none; made safe for a file name: only letters,
// digits, "-" and "_" stay, others become "_", at most 32 bytes.
std::string stored_extension(std::string_view filename);

// The image library's coder for bytes that begin like a JPEG, PNG, GIF,
// BMP, WebP or TIFF file; nothing for any other beginning.
std::optional<std::string> image_coder_for(std::string_view bytes);

}  // namespace vexlo::upload
