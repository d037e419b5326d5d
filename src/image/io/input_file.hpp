#pragma once
// Reads an input image from an existing regular file. The library only sees
// the file's bytes, never the path, so its special readers ("coder:" names,
// "[...]" frame suffixes, "@" lists) cannot be reached through a path.
#include <cstdint>
#include <string>

#include "image/io/library_read.hpp"
#include "image/magick/wand.hpp"

namespace vexlo::image {

class CancelWatch;  // image/magick/cancel_watch.hpp

// Throws Failure("{cause}") with the system's or the library's text, which
// names `path` where the library names a file. At most kMaxFrames frames are
// read, within the memory budget (image/io/library_read.hpp). With a
// `thumbnail_size`, a large JPEG is decoded shrunk (image/io/jpeg_shrink.hpp).
MagickWandPtr read_input_image(const std::string& path, FramesToRead frames,
                               std::uint64_t thumbnail_size = 0);

// The same read from the header alone: sizes, format and tags of every frame,
// no pixels.
MagickWandPtr read_input_header(const std::string& path);

// The read step of processing and previews: the first frame only, as every
// output is one picture; it must have decoded whole
// (image/io/input_checks.hpp) and is turned upright by its orientation tag.
// Throws Failure("{cause}"). With a `watch`, the decoding stops part-way
// when the user cancels (image/magick/cancel_watch.hpp).
MagickWandPtr read_image_to_process(const std::string& path, CancelWatch* watch = nullptr);

// The pixels that the read step of processing holds, from the image's header
// alone (the pixels are not decoded); 0 when the file or its header cannot
// be read or it has too many frames.
std::uint64_t input_pixel_count(const std::string& path);

}  // namespace vexlo::image
