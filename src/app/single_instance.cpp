/*
 * Picks the lock file's path and takes an exclusive, non-blocking flock on it. The open descriptor
 * is what holds the lock, so it is never closed on success. The answer tells a running instance
 * apart from a failed open or lock.
 */
#include "app/single_instance.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace vexlo {

std::filesystem::path default_lock_file() {
  constexpr const char* kName = "vexlo-single-instance";
  // The runtime folder is used only when the variable is set, non-empty and names a directory; the
  // error_code overload turns a failed check into "not a directory" instead of an exception.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
    std::error_code error;
    if (std::filesystem::is_directory(runtime, error))
      return std::filesystem::path(runtime) / kName;
  }
  // Example: uid 1000 gives "vexlo-single-instance-1000", so different users never share a lock
  // file.
  return std::filesystem::temp_directory_path() /
         (std::string(kName) + "-" + std::to_string(::getuid()));
}

InstanceLock acquire_single_instance_lock(const std::filesystem::path& lock_file) {
  // Close-on-exec: programs started by the opener must not inherit the lock.
  const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return InstanceLock::kFailed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // errno is read before close, which could overwrite it.
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? InstanceLock::kHeldElsewhere : InstanceLock::kFailed;
  }
  return InstanceLock::kAcquired;  // the descriptor stays open on purpose
}

}  // namespace vexlo
