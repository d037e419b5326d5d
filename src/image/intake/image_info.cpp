/*
 * Builds the record for one image path: name, path and byte size from the file system, then width,
 * height and format from the image library, and writes it through a fixed field table. Width and
 * height are swapped when the orientation turns the image sideways, so they describe the upright
 * result. Library read errors are rewrapped with the file name and a setup hint. get_thumbs_dir
 * returns the thumbnail folder, creating it when its status cannot be read.
 */
#include "image/intake/image_info.hpp"

#include <algorithm>
#include <array>
#include <system_error>

#include "core/failure.hpp"
#include "core/record.hpp"
#include "image/io/file_checks.hpp"
#include "image/io/input_file.hpp"
#include "image/io/orientation.hpp"
#include "image/io/path_name.hpp"
#include "image/magick/magick_env.hpp"
#include "image/magick/wand.hpp"

namespace vexlo::image {
namespace {

// Declaration order here is the key order of the written object and the element order of the array
// form.
constexpr std::array<RecordField<ImageFileInfo>, 6> kImageFileInfoFields{
    field<&ImageFileInfo::filename>("filename"), field<&ImageFileInfo::filepath>("filepath"),
    field<&ImageFileInfo::width>("width"),       field<&ImageFileInfo::height>("height"),
    field<&ImageFileInfo::size>("size"),         field<&ImageFileInfo::format>("format"),
};

std::string lower_ascii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The current frame's format in lower case, or "unknown".
std::string format_of(MagickWand* wand) {
  char* format = MagickGetImageFormat(wand);
  // A null or an empty format string both become unknown; a non-null string is freed either way.
  std::string lowered = format != nullptr && *format != '\0' ? lower_ascii(format) : "unknown";
  if (format != nullptr) MagickRelinquishMemory(format);
  return lowered;
}

}  // namespace

OrderedJson to_json_record(const ImageFileInfo& info) {
  return write_record(info, kImageFileInfoFields);
}

ImageFileInfo read_image_info(const AppDir& app_dir, const std::string& path) {
  require_imagemagick(app_dir);
  ImageFileInfo info;
  info.filename = last_component(path).value_or("unknown");
  info.filepath = path;
  // Runs outside the try below, so a missing file fails with the system's text alone, not the
  // wrapped read message.
  const struct stat metadata = metadata_or_system_error(path);
  info.size = static_cast<std::uint64_t>(metadata.st_size);

  const auto read_failure = [&info](const std::string& cause) {
    return Failure("Failed to read image '" + info.filename + "': " + cause +
                   ". This may indicate ImageMagick is not properly configured or the image "
                   "format is not supported.");
  };
  MagickWandPtr wand;
  try {
    wand = read_input_header(path);
    // A fax page's header has no height: the decoder learns it from the data.
    if (format_of(wand.get()) == "fax") wand = read_input_image(path, FramesToRead::kAll);
  } catch (const Failure& failure) {
    throw read_failure(failure.what());
  }
  info.width = static_cast<std::uint32_t>(MagickGetImageWidth(wand.get()));
  info.height = static_cast<std::uint32_t>(MagickGetImageHeight(wand.get()));
  // The size the image has once processing has turned it upright.
  if (turns_sideways(MagickGetImageOrientation(wand.get()))) std::swap(info.width, info.height);
  info.format = format_of(wand.get());
  return info;
}

std::filesystem::path get_thumbs_dir(const AppDir& app_dir) {
  const std::filesystem::path thumbs = app_dir.thumbs_dir();
  std::error_code error;
  // Anything of that name counts, a plain file included.
  static_cast<void>(std::filesystem::status(thumbs, error));
  // Any status error, not only a missing path, leads to an attempt to create the folder and its
  // missing parents.
  if (!error) return thumbs;
  std::filesystem::create_directories(thumbs, error);
  if (error) {
    throw Failure("Failed to create thumbs directory at " + thumbs.string() + ": " +
                  error.message());
  }
  return thumbs;
}

}  // namespace vexlo::image
