#include "image/io/library_read.hpp"

#include <vector>

#include "core/failure.hpp"
#include "image/magick/cancel_watch.hpp"
#include "image/magick/format_name.hpp"

namespace vexlo::image {
namespace {

struct ImageInfoDeleter {
  void operator()(ImageInfo* info) const { DestroyImageInfo(info); }
};
using ImageInfoPtr = std::unique_ptr<ImageInfo, ImageInfoDeleter>;

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The library's read of the bytes, of `scenes` frames from the first, with
// only the headers when `ping`.
DecodedImages library_read(const LibraryRead& read, bool ping, std::size_t scenes) {
  const ImageInfoPtr info(CloneImageInfo(nullptr));
  CopyMagickString(info->filename, read.format_hint.c_str(), MaxTextExtent);
  info->ping = ping ? MagickTrue : MagickFalse;
  // The decoders stop after the frames asked for. (A frame range in the name
  // would do the same, but the library then copies the frames out one list
  // walk each.)
  info->scene = 0;
  info->number_scenes = scenes;
  if (!read.jpeg_size.empty()) SetImageOption(info.get(), "jpeg:size", read.jpeg_size.c_str());
  if (!ping && read.watch != nullptr) read.watch->watch_reads(info.get());

  DecodedImages decoded{ImageListPtr(), ExceptionPtr(AcquireExceptionInfo())};
  decoded.frames.reset(
      BlobToImage(info.get(), read.bytes.data(), read.bytes.size(), decoded.exception.get()));
  return decoded;
}

Failure too_many_frames() {
  return Failure("image has more than " + std::to_string(kMaxFrames) + " frames");
}

std::vector<FrameHeader> frame_headers(const Image* frames, std::size_t count) {
  std::vector<FrameHeader> headers;
  for (const Image* frame = frames; frame != nullptr && headers.size() < count;
       frame = GetNextImageInList(frame)) {
    headers.push_back({frame->columns, frame->rows, frame->page.width, frame->page.height});
  }
  return headers;
}

// Reads every frame's header (cheap: no pixel is decoded) and refuses the
// read before its pixels are allocated. Layers and frames are coalesced into
// copies, so their pixels count twice. Returns the frames in the file, or 0
// when even the headers cannot be read: the decode then names the cause.
std::size_t check_before_decoding(const LibraryRead& read) {
  const DecodedImages header = library_read(read, true, kMaxFrames + 1);
  if (!header.frames) return 0;
  const std::size_t count = GetImageListLength(header.frames.get());
  if (count > kMaxFrames) throw too_many_frames();
  const std::string format = header.frames->magick;
  const std::vector<FrameHeader> decoded =
      frame_headers(header.frames.get(), read.frames == FramesToRead::kFirst ? 1 : count);
  require_declared_fits_file(read.path, format, decoded, read.bytes.size());
  // Only a still picture is coalesced.
  const bool coalesced = read.frames == FramesToRead::kFirst && still_is_coalesced(format, count);
  require_within_budget(read.path, decoded, coalesced, read.budget);
  return count;
}

}  // namespace

bool still_is_coalesced(const std::string& format, std::size_t frame_count) {
  return frame_count > 1 || lower_format_name(format) == "psd";
}

std::string exception_text(const ExceptionInfo& exception) {
  std::string text = exception.reason != nullptr ? exception.reason : "";
  if (exception.description != nullptr && *exception.description != '\0') {
    text += std::string(" (") + exception.description + ")";
  }
  return text;
}

std::string naming_path(std::string text, const std::string& format_hint, const std::string& path) {
  replace_all(text, "`" + format_hint + "'", "`" + path + "'");
  return text;
}

DecodedImages decode_bounded(const LibraryRead& read) {
  const bool first_only = read.frames == FramesToRead::kFirst && !read.header_only;
  std::size_t frame_count = 0;
  if (!read.header_only) frame_count = check_before_decoding(read);

  DecodedImages decoded = library_read(read, read.header_only, first_only ? 1 : kMaxFrames + 1);
  if (!decoded.frames) {
    throw Failure(naming_path(exception_text(*decoded.exception), read.format_hint, read.path));
  }
  if (GetImageListLength(decoded.frames.get()) > kMaxFrames) throw too_many_frames();
  decoded.first_of_several = first_only && frame_count > 1;
  // Texts of later steps name the frame's file too.
  for (Image* frame = decoded.frames.get(); frame != nullptr; frame = GetNextImageInList(frame)) {
    CopyMagickString(frame->filename, read.path.c_str(), MaxTextExtent);
  }
  return decoded;
}

MagickWandPtr into_wand(DecodedImages decoded) {
  if (decoded.first_of_several) {
    // As the first of all the frames coalesced: on its canvas, at its offset.
    ImageListPtr coalesced(CoalesceImages(decoded.frames.get(), decoded.exception.get()));
    if (!coalesced) throw Failure("Failed to coalesce image layers: failed to coalesce images");
    decoded.frames = std::move(coalesced);
  }
  // A wand made from an image takes a copy of that one frame only; the
  // frames after it are handed over as they are.
  Image* first = decoded.frames.get();
  ImageListPtr rest(SplitImageList(first));
  MagickWandPtr wand(NewMagickWandFromImage(first));
  if (!wand || MagickGetNumberImages(wand.get()) == 0) {
    throw Failure(wand ? wand_error(wand.get()) : "image could not be kept in memory");
  }
  if (rest) {
    Image* kept = GetImageFromMagickWand(wand.get());
    AppendImageToList(&kept, rest.release());
  }
  MagickSetLastIterator(wand.get());
  return wand;
}

}  // namespace vexlo::image
