#include "image/io/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/failure.hpp"
#include "image/io/file_checks.hpp"
#include "image/io/input_checks.hpp"
#include "image/io/jpeg_shrink.hpp"
#include "image/io/orientation.hpp"
#include "image/io/path_name.hpp"

namespace vexlo::image {
namespace {

[[noreturn]] void fail_with_errno(int error) {
  throw Failure(std::strerror(error));
}

struct FileDescriptor {
  int fd;
  ~FileDescriptor() { ::close(fd); }
};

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
  if (path.find('\0') != std::string::npos) throw Failure("path string contains null byte");
  // Non-blocking, so a named pipe cannot stall the run before it is refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) fail_with_errno(errno);
  const FileDescriptor file{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) fail_with_errno(errno);
  if (const auto cause = not_a_regular_file_cause(info); !cause.empty()) throw Failure(cause);
  return read_all(fd, static_cast<size_t>(info.st_size));
}

}  // namespace

MagickWandPtr read_input_image(const std::string& path, std::uint64_t thumbnail_size) {
  const std::string bytes = read_regular_file(path);

  // Decoded from memory: the library would copy a handed-over open file to a
  // temporary file first.
  MagickWandPtr wand = new_magick_wand();
  hint_jpeg_shrink(wand.get(), bytes, thumbnail_size);
  const std::string hint = format_hint(path);
  MagickSetFilename(wand.get(), hint.c_str());
  const bool read = MagickReadImageBlob(wand.get(), bytes.data(), bytes.size()) != MagickFalse;
  // Cleared so that the hint cannot decide the output format later.
  MagickSetFilename(wand.get(), "");
  if (!read) {
    // Some readers (PNG's among them) refuse an image over the size limits
    // and leave no text behind.
    std::string cause = wand_error(wand.get());
    throw Failure(cause.empty() ? silent_refusal_cause(bytes, hint) : cause);
  }
  return wand;
}

MagickWandPtr read_image_to_process(const std::string& path) {
  MagickWandPtr wand = read_input_image(path);
  require_whole_image(wand.get());
  orient_upright(wand.get());
  return wand;
}

std::uint64_t input_pixel_count(const std::string& path) {
  try {
    const std::string bytes = read_regular_file(path);
    MagickWandPtr wand = new_magick_wand();
    MagickSetFilename(wand.get(), format_hint(path).c_str());
    if (MagickPingImageBlob(wand.get(), bytes.data(), bytes.size()) == MagickFalse) return 0;
    std::uint64_t pixels = 0;
    MagickResetIterator(wand.get());
    while (MagickNextImage(wand.get()) != MagickFalse) {
      // A frame smaller than its canvas becomes a whole canvas when frames
      // are coalesced.
      size_t canvas_width = 0, canvas_height = 0;
      ssize_t x = 0, y = 0;
      MagickGetImagePage(wand.get(), &canvas_width, &canvas_height, &x, &y);
      pixels += std::max<std::uint64_t>(
          std::uint64_t{MagickGetImageWidth(wand.get())} * MagickGetImageHeight(wand.get()),
          std::uint64_t{canvas_width} * canvas_height);
    }
    return pixels;
  } catch (const Failure&) {
    return 0;
  }
}

}  // namespace vexlo::image
