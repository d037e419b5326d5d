#include "image/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/failure.hpp"
#include "image/jpeg_shrink.hpp"
#include "image/path_name.hpp"

namespace vexlo::image {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

[[noreturn]] void fail_with_errno(int error) {
  throw Failure(std::strerror(error));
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

}  // namespace

MagickWandPtr read_input_image(const std::string& path, std::uint64_t thumbnail_size) {
  if (path.find('\0') != std::string::npos) throw Failure("path string contains null byte");
  // Non-blocking, so a named pipe cannot stall the run before it is refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) fail_with_errno(errno);
  std::unique_ptr<std::FILE, FileCloser> file(::fdopen(fd, "rb"));
  if (!file) {
    const int error = errno;
    ::close(fd);
    fail_with_errno(error);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) fail_with_errno(errno);
  if (S_ISDIR(info.st_mode)) fail_with_errno(EISDIR);
  if (!S_ISREG(info.st_mode)) fail_with_errno(EINVAL);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

  MagickWandPtr wand = new_magick_wand();
  hint_jpeg_shrink(wand.get(), file.get(), thumbnail_size);
  MagickSetFilename(wand.get(), format_hint(path).c_str());
  const bool read = MagickReadImageFile(wand.get(), file.get()) != MagickFalse;
  // Cleared so that the hint cannot decide the output format later.
  MagickSetFilename(wand.get(), "");
  if (!read) throw Failure(wand_error(wand.get()));
  return wand;
}

}  // namespace vexlo::image
