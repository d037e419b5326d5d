#include "core/file_bytes.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vexlo {
namespace {

struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::error_code read_up_to(const std::string& path, std::size_t limit, std::string& bytes) {
  if (path.find('\0') != std::string::npos)
    return std::make_error_code(std::errc::invalid_argument);
  const FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return {errno, std::generic_category()};
  std::string out;
  char buffer[1 << 16];
  while (out.size() < limit) {
    const ssize_t count = ::read(file.fd, buffer, std::min(sizeof buffer, limit - out.size()));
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

}  // namespace

std::error_code read_file_bytes(const std::string& path, std::string& bytes) {
  return read_up_to(path, std::string::npos, bytes);
}

std::error_code read_file_prefix(const std::string& path, std::size_t count, std::string& bytes) {
  return read_up_to(path, count, bytes);
}

}  // namespace vexlo
