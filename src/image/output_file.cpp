#include "image/output_file.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include "core/failure.hpp"
#include "image/path_name.hpp"

namespace vexlo::image {
namespace {

[[noreturn]] void fail_with_errno(int error) {
  throw Failure(std::strerror(error));
}

std::string folder_of(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? "" : std::string(path.substr(0, slash + 1));
}

// A temporary file in the target's folder (a move never crosses file
// systems); removed again unless it was moved into place.
class TempFile {
 public:
  explicit TempFile(const std::string& target) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = folder_of(target) + ".vexlo-" + std::to_string(random()) + ".tmp";
      // Created with the usual mode, so the output's permissions follow the umask.
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) fail_with_errno(errno);
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!placed_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void write_all(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail_with_errno(errno);
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) fail_with_errno(errno);
  }

  const std::string& path() const { return path_; }
  void mark_placed() { placed_ = true; }

 private:
  std::string path_;
  int fd_ = -1;
  bool placed_ = false;
};

// Moves without replacing; false when the name is taken.
bool move_if_free(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) fail_with_errno(errno);
  // File systems without no-replace moves: a hard link fails on a taken name.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) return false;
    fail_with_errno(errno);
  }
  ::unlink(from.c_str());
  return true;
}

}  // namespace

std::string numbered_path(std::string_view path, unsigned long n) {
  const std::string folder = folder_of(path);
  const NameParts parts = split_file_name(path.substr(folder.size()));
  return folder + parts.stem + "_" + std::to_string(n) + "." + parts.extension;
}

std::string place_output_file(const std::string& target, std::string_view bytes, bool overwrite) {
  TempFile temp(target);
  temp.write_all(bytes);
  if (overwrite) {
    if (::rename(temp.path().c_str(), target.c_str()) != 0) fail_with_errno(errno);
    temp.mark_placed();
    return target;
  }
  std::string candidate = target;
  for (unsigned long n = 1; !move_if_free(temp.path(), candidate); ++n) {
    candidate = numbered_path(target, n);
  }
  temp.mark_placed();
  return candidate;
}

}  // namespace vexlo::image
