#pragma once
// How a photo from the phone is named in the upload folder and whether its
// bytes may be stored at all.
#include <string>
#include <string_view>

namespace vexlo::upload {

// The extension of the name's final component ("/" and "\" both separate),
// or "jpg" when it has none; made safe for a file name: only letters,
// digits, "-" and "_" stay, others become "_", at most 32 bytes.
std::string stored_extension(std::string_view filename);

// True when the bytes begin like a JPEG, PNG, GIF, BMP, WebP or TIFF file.
bool looks_like_image(std::string_view bytes);

}  // namespace vexlo::upload
