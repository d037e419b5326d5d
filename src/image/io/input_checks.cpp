#include "image/io/input_checks.hpp"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/failure.hpp"
#include "image/magick/wand.hpp"

namespace vexlo::image {
namespace {

struct FrameSize {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
};

// Every frame of the wand, first to last, without moving its iterator (the
// current frame after a read is the last one, and stays so).
template <class Visit>
void for_each_frame(MagickWand* wand, Visit visit) {
  const Image* current = GetImageFromMagickWand(wand);
  if (current == nullptr) return;
  for (const Image* frame = GetFirstImageInList(current); frame != nullptr;
       frame = GetNextImageInList(frame)) {
    visit(*frame);
  }
}

// As the wand reports an exception: the reason, then the description in
// parentheses.
std::string exception_text(const ExceptionInfo& exception) {
  std::string text = exception.reason != nullptr ? exception.reason : "";
  if (exception.description != nullptr && *exception.description != '\0') {
    text += std::string(" (") + exception.description + ")";
  }
  return text;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The decoders' words for input that stops before the image does: libjpeg's
// "Premature end of JPEG file" and "premature end of data segment", and the
// library's own end-of-file and missing-data texts.
bool says_data_ended_early(const ExceptionInfo& exception) {
  static constexpr std::array<std::string_view, 4> kEndedEarly{
      "premature end", "unexpected end", "end-of-file", "insufficient image data"};
  const std::string text = lower(exception_text(exception));
  for (const auto words : kEndedEarly) {
    if (text.find(words) != std::string::npos) return true;
  }
  return false;
}

// The first exception of a frame that means its pixels are not all there:
// an error (the decoder gave up part-way and kept what it had), or a
// corrupt-image warning about data that ended early. Other warnings, such as
// extraneous bytes before a JPEG marker, leave the image whole.
std::optional<std::string> broken_frame_cause(const Image& frame) {
  const ExceptionInfo& all = frame.exception;
  if (all.severity == UndefinedException) return std::nullopt;
  auto* list = static_cast<LinkedListInfo*>(all.exceptions);
  if (list == nullptr) return std::nullopt;
  ResetLinkedListIterator(list);
  while (const auto* one = static_cast<const ExceptionInfo*>(GetNextValueInLinkedList(list))) {
    if (one->severity >= ErrorException ||
        (one->severity == CorruptImageWarning && says_data_ended_early(*one))) {
      return exception_text(*one);
    }
  }
  return std::nullopt;
}

std::uint32_t big_endian_32(std::string_view bytes) {
  std::uint32_t value = 0;
  for (const char c : bytes.substr(0, 4)) value = (value << 8) | static_cast<unsigned char>(c);
  return value;
}

// The frame sizes the header claims. The PNG reader refuses an image over the
// width or height limit even when only pinged, so its header is read here.
std::vector<FrameSize> claimed_sizes(std::string_view bytes, const std::string& format_hint) {
  std::vector<FrameSize> sizes;
  MagickWandPtr header = new_magick_wand();
  MagickSetFilename(header.get(), format_hint.c_str());
  if (MagickPingImageBlob(header.get(), bytes.data(), bytes.size()) != MagickFalse) {
    for_each_frame(header.get(), [&](const Image& frame) {
      sizes.push_back({frame.columns, frame.rows});
    });
    return sizes;
  }
  constexpr std::string_view kPngStart("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  if (bytes.size() >= 24 && bytes.starts_with(kPngStart)) {
    sizes.push_back({big_endian_32(bytes.substr(16)), big_endian_32(bytes.substr(20))});
  }
  return sizes;
}

std::string size_text(const FrameSize& size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace

void require_whole_image(MagickWand* wand) {
  std::optional<std::string> broken;
  bool has_pixels = false;
  for_each_frame(wand, [&](const Image& frame) {
    if (!broken) broken = broken_frame_cause(frame);
    has_pixels = has_pixels || (frame.columns != 0 && frame.rows != 0);
  });
  if (broken) throw Failure(*broken);
  if (!has_pixels) throw Failure("image has no frame with pixels");
}

std::string silent_refusal_cause(std::string_view bytes, const std::string& format_hint) {
  const MagickSizeType max_width = MagickGetResourceLimit(WidthResource);
  const MagickSizeType max_height = MagickGetResourceLimit(HeightResource);
  const MagickSizeType max_area = MagickGetResourceLimit(AreaResource);
  for (const FrameSize& size : claimed_sizes(bytes, format_hint)) {
    const std::string claimed = " (" + size_text(size) + ")";
    if (size.width > max_width) {
      return "image is larger than the allowed " + std::to_string(max_width) + " pixels wide" +
             claimed;
    }
    if (size.height > max_height) {
      return "image is larger than the allowed " + std::to_string(max_height) + " pixels high" +
             claimed;
    }
    if (size.width * size.height > max_area) {
      return "image is larger than the allowed " + std::to_string(max_area) + " pixels in all" +
             claimed;
    }
  }
  return "image data could not be decoded";
}

}  // namespace vexlo::image
