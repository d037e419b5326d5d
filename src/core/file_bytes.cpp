/*
 * Reads a whole file through POSIX open and read in 64 KiB chunks, reporting errno as a generic
 * error code.
 */
#include "core/file_bytes.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vexlo {
namespace {

// Closes the descriptor on every return path of the read.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// `bytes` is assigned only after the whole file has been read, so a failure leaves the caller's
// string untouched. A path with a NUL is refused because c_str would cut it short and name another
// file.
std::error_code read_file_bytes(const std::string& path, std::string& bytes) {
  if (path.find('\0') != std::string::npos)
    return std::make_error_code(std::errc::invalid_argument);
  const FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return {errno, std::generic_category()};
  std::string out;
  char buffer[1 << 16];
  while (true) {
    const ssize_t count = ::read(file.fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return {errno, std::generic_category()};
    }
    if (count == 0) break;
    out.append(buffer, static_cast<std::size_t>(count));
  }
  bytes = std::move(out);
  return {};
}

}  // namespace vexlo
