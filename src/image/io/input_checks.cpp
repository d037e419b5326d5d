#include "image/io/input_checks.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/failure.hpp"

namespace vexlo::image {
namespace {

struct FrameSize {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
};

// Corrupt-data warnings after which every pixel is still in place: libjpeg's
// notes on stray bytes between segments, unusual but readable scan headers,
// and metadata it cannot use.
constexpr std::array<std::string_view, 6> kHarmlessCorruptionNotes{
    "extraneous bytes before marker",
    "invalid sos parameters for sequential jpeg",
    "unknown jfif revision number",
    "unknown adobe color transform code",
    "application transferred too many scanlines",
    "bad icc marker",
};

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return text;
}

bool is_harmless_note(const ExceptionInfo& exception) {
  const std::string text = lower(exception_text(exception));
  return std::any_of(kHarmlessCorruptionNotes.begin(), kHarmlessCorruptionNotes.end(),
                     [&](std::string_view note) { return text.find(note) != std::string::npos; });
}

// An error (the decoder gave up part-way and kept what it had), or a
// corrupt-data warning (missing or garbled data: "Premature end of JPEG
// file", "Using code not yet in table") that is not a harmless note.
bool means_damage(const ExceptionInfo& exception) {
  if (exception.severity >= ErrorException) return true;
  return exception.severity == CorruptImageWarning && !is_harmless_note(exception);
}

// The first exception in `all` that means damage. Decoders report to the
// read's own exception and to each frame's.
std::optional<std::string> damage_in(const ExceptionInfo& all) {
  if (all.severity == UndefinedException) return std::nullopt;
  auto* list = static_cast<LinkedListInfo*>(all.exceptions);
  if (list == nullptr) return means_damage(all) ? std::optional(exception_text(all)) : std::nullopt;
  ResetLinkedListIterator(list);
  while (const auto* one = static_cast<const ExceptionInfo*>(GetNextValueInLinkedList(list))) {
    if (means_damage(*one)) return exception_text(*one);
  }
  return std::nullopt;
}

std::uint32_t big_endian_32(std::string_view bytes) {
  std::uint32_t value = 0;
  for (const char c : bytes.substr(0, 4)) value = (value << 8) | static_cast<unsigned char>(c);
  return value;
}

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// The PNG reader drops its own text when a chunk is damaged, so the chunks
// are walked here: the first one that is cut short or fails its checksum.
std::optional<std::string> png_chunk_damage(std::string_view bytes) {
  if (!bytes.starts_with(kPngSignature)) return std::nullopt;
  for (size_t at = kPngSignature.size(); at < bytes.size();) {
    if (bytes.size() - at < 8) return "PNG data ends inside a chunk header";
    const std::uint64_t length = big_endian_32(bytes.substr(at));
    const std::string type(bytes.substr(at + 4, 4));
    if (bytes.size() - at - 8 < length + 4) return "PNG data ends inside chunk " + type;
    const std::string_view body = bytes.substr(at + 4, 4 + length);
    const auto crc =
        ::crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    if (crc != big_endian_32(bytes.substr(at + 8 + length))) return type + ": CRC error";
    if (type == "IEND") return std::nullopt;
    at += 12 + length;
  }
  return "PNG data ends before its IEND chunk";
}

// The frame sizes the header claims. The PNG reader refuses an image over the
// width or height limit even when only pinged, so its header is read here.
std::vector<FrameSize> claimed_sizes(std::string_view bytes, const std::string& format_hint) {
  std::vector<FrameSize> sizes;
  try {
    const DecodedImages header = decode_bounded({.bytes = bytes,
                                                 .format_hint = format_hint,
                                                 .path = "",
                                                 .header_only = true,
                                                 .jpeg_size = ""});
    for (const Image* frame = header.frames.get(); frame != nullptr;
         frame = GetNextImageInList(frame)) {
      sizes.push_back({frame->columns, frame->rows});
    }
    return sizes;
  } catch (const Failure&) {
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

void require_whole_image(const DecodedImages& decoded) {
  if (auto damage = damage_in(*decoded.exception)) throw Failure(*damage);
  bool has_pixels = false;
  for (const Image* frame = decoded.frames.get(); frame != nullptr;
       frame = GetNextImageInList(frame)) {
    if (auto damage = damage_in(frame->exception)) throw Failure(*damage);
    has_pixels = has_pixels || (frame->columns != 0 && frame->rows != 0);
  }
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
  if (auto damage = png_chunk_damage(bytes)) return *damage;
  return "image data could not be decoded";
}

}  // namespace vexlo::image
