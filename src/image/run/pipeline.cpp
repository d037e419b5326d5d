#include "image/run/pipeline.hpp"

#include <sys/stat.h>

#include "core/failure.hpp"
#include "core/run_flags.hpp"
#include "image/io/input_file.hpp"
#include "image/io/output_file.hpp"
#include "image/io/output_format.hpp"
#include "image/magick/cancel_watch.hpp"
#include "image/magick/format_support.hpp"
#include "image/magick/magick_env.hpp"
#include "image/ops/layers.hpp"
#include "image/ops/metadata_strip.hpp"
#include "image/ops/resize.hpp"
#include "image/ops/watermark.hpp"
#include "image/run/output_name.hpp"
#include "image/run/pipeline_stages.hpp"

namespace vexlo::image {
namespace {

// A failure whose text names the input path, which may hold any byte (a NUL
// included), so it is carried as a whole string rather than as a C string.
struct OpenFailure {
  std::string message;
};

// Also ends an image whose last library operation the watch stopped
// part-way, whatever that operation answered.
void cancel_point(const CancelWatch& watch) {
  if (watch.stopped() || is_cancel_requested()) {
    throw Failure(std::string(kProcessingCancelledMessage));
  }
}

void check_output_folder(const std::string& folder) {
  if (folder.empty()) throw Failure("Output folder is not set. Please configure it in Settings.");
  struct stat info {};
  if (folder.find('\0') != std::string::npos || ::stat(folder.c_str(), &info) != 0) {
    throw Failure("Output folder does not exist. Please set a valid output folder in Settings.");
  }
  if (!S_ISDIR(info.st_mode)) {
    throw Failure(
        "Output folder path is not a directory. Please set a valid folder path in Settings.");
  }
}

// The name comes from a user's pattern; it may name a sub-folder but never
// leave the output folder.
void check_name_stays_inside(std::string_view name) {
  bool leaves = name.starts_with('/');
  for (size_t start = 0; !leaves && start <= name.size();) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    leaves = name.substr(start, end - start) == "..";
    start = end + 1;
  }
  if (leaves) {
    throw Failure(
        "Output file name leaves the output folder. Please check the rename pattern in Settings.");
  }
}

std::string join_path(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

void set_output_properties(MagickWand* wand, const ProcessingSettings& settings) {
  const OutputFormat format = output_format_for(settings.output_format);
  if (MagickSetImageFormat(wand, std::string(format.magick_name).c_str()) == MagickFalse) {
    throw Failure("Failed to set output format: set_image_format returned false");
  }
  prepare_for_encoder(wand, format);
  if (format.takes_quality) {
    // The PNG and WebP encoders read the quality from the write settings, the
    // others from the image; both carry it.
    if (MagickSetImageCompressionQuality(wand, settings.output_quality) == MagickFalse ||
        MagickSetCompressionQuality(wand, settings.output_quality) == MagickFalse) {
      throw Failure("Failed to set quality: set_image_compression_quality returned false");
    }
  }
  set_output_resolution(wand, settings.dpi);
}

// The encoder's failure, told apart from a format that this machine's library
// cannot write at all: that one is a limit of the installation, not of the image.
Failure encode_failure(MagickWand* wand, std::string_view magick_name) {
  const std::string cause = wand_error(wand);
  if (!library_can_write(magick_name)) {
    return Failure("Failed to save image: the image library on this system cannot write the " +
                   std::string(magick_name) + " format (" + cause + ")");
  }
  return Failure("Failed to save image: " + cause);
}

// Encodes the current image only, as writing a single file does.
std::string encode_current_image(MagickWand* wand, std::string_view magick_name) {
  // A single frame is encoded in place; a copy of the full-size image would
  // cost time and memory for nothing.
  MagickWandPtr current;
  if (MagickGetNumberImages(wand) > 1) {
    current.reset(MagickGetImage(wand));
    if (!current) throw Failure("Failed to save image: " + wand_error(wand));
  }
  MagickWand* source = current ? current.get() : wand;
  size_t length = 0;
  unsigned char* blob = MagickGetImageBlob(source, &length);
  if (blob == nullptr) throw encode_failure(source, magick_name);
  std::string bytes(reinterpret_cast<const char*>(blob), length);
  MagickRelinquishMemory(blob);
  return bytes;
}

// Everything up to the encoded bytes; the output folder is left untouched.
// The watch stops the library's operations part-way once the user cancels.
EncodedOutput encode_output(const AppDir& app_dir, const std::string& input_path,
                            const ProcessingSettings& settings, std::uint64_t index,
                            CancelWatch& watch) {
  require_imagemagick(app_dir);

  MagickWandPtr wand;
  try {
    wand = read_image_to_process(input_path, &watch);
  } catch (const Failure& failure) {
    throw OpenFailure{"Failed to open image: " + std::string(failure.what()) +
                      " (Path: " + input_path + ")"};
  }
  watch.watch_frames(wand.get());
  prepare_layers_for_format(wand, settings.output_format);
  // Coalescing may have made new frames.
  watch.watch_frames(wand.get());
  cancel_point(watch);

  if (settings.remove_exif) strip_metadata(app_dir, wand.get());
  cancel_point(watch);

  if (settings.resize_enabled && settings.resize_width != 0 && settings.resize_height != 0) {
    with_prefix("Failed to resize image: ", [&] { apply_resize(wand.get(), settings); });
  }
  cancel_point(watch);

  if (settings.watermark_enabled) {
    with_prefix("Failed to add watermark: ", [&] { apply_watermark(wand.get(), settings); });
  }
  cancel_point(watch);

  const std::string name = build_output_file_name(input_path, settings, index);
  check_output_folder(settings.output_folder);
  check_name_stays_inside(name);
  const std::string target = join_path(settings.output_folder, name);

  set_output_properties(wand.get(), settings);
  cancel_point(watch);

  if (target.find('\0') != std::string::npos) {
    throw Failure("Failed to save image: name string contains null byte");
  }
  EncodedOutput output{
      target,
      encode_current_image(wand.get(), output_format_for(settings.output_format).magick_name)};
  // An encoder stopped part-way may have handed back the bytes it had.
  cancel_point(watch);
  return output;
}

}  // namespace

OrderedJson to_json_record(const ProcessResult& result) {
  return write_record(result, kProcessResultFields);
}

ProcessResult process_single_image(const AppDir& app_dir, const std::string& input_path,
                                   const ProcessingSettings& settings,
                                   std::optional<std::uint64_t> index) {
  // Taken before any check, so a call that fails still uses up its number.
  const std::uint64_t image_index = index ? *index : batch_counter.fetch_add(1);
  return place_prepared_image(prepare_image(app_dir, input_path, settings, image_index), settings);
}

PreparedImage prepare_image(const AppDir& app_dir, const std::string& input_path,
                            const ProcessingSettings& settings, std::uint64_t index) {
  CancelWatch watch;
  // A step that the watch stopped part-way fails in its own words, or not at
  // all; it was cancelled.
  const auto failed = [&](std::string message) -> PreparedImage {
    if (watch.stopped()) message = kProcessingCancelledMessage;
    return {input_path, std::move(message), {}};
  };
  try {
    return {input_path, std::nullopt, encode_output(app_dir, input_path, settings, index, watch)};
  } catch (const OpenFailure& failure) {
    return failed(failure.message);
  } catch (const std::exception& failure) {
    return failed(failure.what());
  }
}

ProcessResult place_prepared_image(PreparedImage prepared, const ProcessingSettings& settings) {
  if (prepared.failure) return {false, std::move(prepared.input_path), "", prepared.failure};
  try {
    // Checked again at the moment of placing: an image prepared ahead of its
    // turn must meet the folder as a one-at-a-time run would.
    check_output_folder(settings.output_folder);
    const EncodedOutput& output = prepared.output;
    std::string placed = with_prefix("Failed to save image: ", [&] {
      return place_output_file(output.target, output.bytes, settings.overwrite_existing);
    });
    return {true, std::move(prepared.input_path), std::move(placed), std::nullopt};
  } catch (const std::exception& failure) {
    return {false, std::move(prepared.input_path), "", failure.what()};
  }
}

}  // namespace vexlo::image
