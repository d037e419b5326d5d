#include "image/io/library_read.hpp"

#include "core/failure.hpp"
#include "image/magick/cancel_watch.hpp"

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

}  // namespace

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
  const ImageInfoPtr info(CloneImageInfo(nullptr));
  CopyMagickString(info->filename, read.format_hint.c_str(), MaxTextExtent);
  info->ping = read.header_only ? MagickTrue : MagickFalse;
  // The decoders stop after the frames asked for, so one frame past the
  // bound is all that is ever read. (A frame range in the name would do the
  // same, but the library then copies the frames out one list walk each.)
  info->scene = 0;
  info->number_scenes = kMaxFrames + 1;
  if (!read.jpeg_size.empty()) SetImageOption(info.get(), "jpeg:size", read.jpeg_size.c_str());
  if (read.watch != nullptr) read.watch->watch_reads(info.get());

  DecodedImages decoded{ImageListPtr(), ExceptionPtr(AcquireExceptionInfo())};
  decoded.frames.reset(
      BlobToImage(info.get(), read.bytes.data(), read.bytes.size(), decoded.exception.get()));
  if (!decoded.frames) {
    throw Failure(naming_path(exception_text(*decoded.exception), read.format_hint, read.path));
  }
  if (GetImageListLength(decoded.frames.get()) > kMaxFrames) {
    throw Failure("image has more than " + std::to_string(kMaxFrames) + " frames");
  }
  // Texts of later steps name the frame's file too.
  for (Image* frame = decoded.frames.get(); frame != nullptr; frame = GetNextImageInList(frame)) {
    CopyMagickString(frame->filename, read.path.c_str(), MaxTextExtent);
  }
  return decoded;
}

MagickWandPtr into_wand(DecodedImages decoded) {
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
