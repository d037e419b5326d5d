/*
 * Reads an input image's bytes from a regular file and decodes them from memory through
 * decode_file, which gives the library only an extension-based format hint and never the path.
 * Four entry points share this path: the full read, which may carry a JPEG shrink hint; the
 * header-only read; the processing read, which takes the first frame only, requires it whole and
 * turns it upright; and the pixel count from the header. A library refusal without text gets a
 * cause of its own, and library texts name the person's path.
 */
#include "image/io/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/failure.hpp"
#include "image/io/file_checks.hpp"
#include "image/io/input_checks.hpp"
#include "image/io/jpeg_shrink.hpp"
#include "image/io/library_read.hpp"
#include "image/io/orientation.hpp"
#include "image/io/path_name.hpp"

namespace vexlo::image {
namespace {

// Only the system's text is thrown; neither the path nor the failing call is named.
[[noreturn]] void fail_with_errno(int error) {
  throw Failure(std::strerror(error));
}

// Closes the descriptor when read_regular_file returns, including when fstat, the regular-file
// check or a read throws.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() { ::close(fd); }
};

// Reads to end of file in 64 KiB chunks; `expected_size` only reserves, so a file that changes
// size while being read still yields whatever was read. An EINTR read is retried.
std::string read_all(int fd, size_t expected_size) {
  std::string bytes;
  bytes.reserve(expected_size);
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail_with_errno(errno);
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

// Formats without a signature are recognised by their extension; the hint
// carries only a plain extension, nothing the library could interpret.
std::string format_hint(const std::string& path) {
  // A path without a last component gets no hint. For example, "shots/cat.PNG" gives "input.PNG",
  // while an extension with a '-' or more than 16 characters gives "".
  const auto name = last_component(path);
  if (!name) return "";
  const std::string extension = split_file_name(*name).extension;
  if (extension.empty() || extension.size() > 16) return "";
  for (char c : extension) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!plain) return "";
  }
  return "input." + extension;
}

std::string read_regular_file(const std::string& path) {
  // c_str() would end at the NUL, so a different and shorter path would be opened.
  if (path.find('\0') != std::string::npos) throw Failure("path string contains null byte");
  // Non-blocking, so a named pipe cannot stall the run before it is refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) fail_with_errno(errno);
  const FileDescriptor file{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) fail_with_errno(errno);
  // An empty cause means the file is accepted.
  if (const auto cause = not_a_regular_file_cause(info); !cause.empty()) throw Failure(cause);
  // st_size only sizes the reservation; read_all stops at end of file.
  return read_all(fd, static_cast<size_t>(info.st_size));
}

// The library's decode of the file's bytes. A read refused without a text
// gets a cause of our own, and every text names the person's path.
DecodedImages decode_file(const std::string& path, const std::string& bytes, bool header_only,
                          FramesToRead frames, std::string jpeg_size = "",
                          CancelWatch* watch = nullptr) {
  // The hint is built once here, so the fallback cause below sees the same hint the library was
  // given. `bytes` is held as a view, so the caller's string must outlive the decode.
  const LibraryRead read{.bytes = bytes,
                         .format_hint = format_hint(path),
                         .path = path,
                         .header_only = header_only,
                         .jpeg_size = std::move(jpeg_size),
                         .frames = frames,
                         .watch = watch};
  try {
    return decode_bounded(read);
  } catch (const Failure& failure) {
    // A failure with text is rethrown unchanged; only an empty text is replaced.
    if (*failure.what() != '\0') throw;
    throw Failure(silent_refusal_cause(bytes, read.format_hint));
  }
}

}  // namespace

MagickWandPtr read_input_image(const std::string& path, FramesToRead frames,
                               std::uint64_t thumbnail_size) {
  // With a thumbnail_size of 0, or bytes that are not a JPEG, the shrink hint is empty and the
  // image decodes at full size.
  const std::string bytes = read_regular_file(path);
  // Decoded from memory: the library would copy a handed-over open file to a
  // temporary file first.
  return into_wand(
      decode_file(path, bytes, false, frames, jpeg_shrink_hint(bytes, thumbnail_size)));
}

MagickWandPtr read_input_header(const std::string& path) {
  // Because header_only is set, decode_bounded skips the frame and budget check and decodes no
  // pixels.
  return into_wand(decode_file(path, read_regular_file(path), true, FramesToRead::kAll));
}

MagickWandPtr read_image_to_process(const std::string& path, CancelWatch* watch) {
  const std::string bytes = read_regular_file(path);
  DecodedImages decoded = decode_file(path, bytes, false, FramesToRead::kFirst, "", watch);
  try {
    require_whole_image(decoded);
  } catch (const Failure& failure) {
    // The text may name the internal "input.ext"; naming_path swaps it for the person's path.
    throw Failure(naming_path(failure.what(), format_hint(path), path));
  }
  MagickWandPtr wand = into_wand(std::move(decoded));
  // Runs after into_wand, because orient_upright works on the wand's frames.
  orient_upright(wand.get());
  return wand;
}

std::uint64_t input_pixel_count(const std::string& path) {
  try {
    const DecodedImages header =
        decode_file(path, read_regular_file(path), true, FramesToRead::kAll);
    // decode_bounded throws when no image was made, so `first` is non-null here.
    const Image* first = header.frames.get();
    // Only the first frame is measured, as the processing read decodes only that one.
    const FrameHeader frame{first->columns, first->rows, first->page.width, first->page.height};
    const bool coalesced = still_is_coalesced(first->magick, GetImageListLength(first));
    // held_bytes gives bytes, so dividing by kBytesPerPixel turns them back into pixels; a
    // coalesced still counts with its copy.
    return held_bytes({frame}, coalesced) / kBytesPerPixel;
  } catch (const Failure&) {
    // Every Failure, including one for too many frames, becomes 0. Other exception types still
    // propagate.
    return 0;
  }
}

}  // namespace vexlo::image
