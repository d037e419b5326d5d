#include "image/magick/library_temp_dir.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

namespace vexlo::image {
namespace {

// Each process's folder "run-{random}" goes with the lock file
// "run-{random}.lock" beside it, held locked for the life of the process.
constexpr std::string_view kLockEnd = ".lock";

std::string random_name() {
  std::random_device random;
  std::uniform_int_distribution<unsigned long long> digits;
  return "run-" + std::to_string(digits(random));
}

// Locks the lock file if no process holds it; -1 otherwise.
int lock_if_free(const std::filesystem::path& lock_file) {
  const int fd = ::open(lock_file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

void clear_ended_temp_dirs(const std::filesystem::path& root) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
    const auto& path = entry.path();
    const std::string name = path.filename().string();
    if (name.ends_with(kLockEnd) && entry.is_regular_file(error)) {
      const int lock = lock_if_free(path);
      if (lock < 0) continue;  // its process still runs
      std::error_code ignored;
      std::filesystem::remove_all(root / name.substr(0, name.size() - kLockEnd.size()), ignored);
      std::filesystem::remove(path, ignored);
      ::close(lock);
    } else if (entry.is_directory(error) && !entry.is_symlink(error)) {
      // A folder is made only after its lock file is held; one without its
      // lock file is left over from an interrupted clearing.
      std::error_code ignored;
      if (!std::filesystem::exists(root / (name + std::string(kLockEnd)), ignored) && !ignored) {
        std::filesystem::remove_all(path, ignored);
      }
    }
  }
}

std::unique_ptr<LibraryTempDir> LibraryTempDir::open(const std::filesystem::path& root) {
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (error) return nullptr;
  clear_ended_temp_dirs(root);
  for (int attempt = 0; attempt < 10; ++attempt) {
    const std::string name = random_name();
    const auto lock_file = root / (name + std::string(kLockEnd));
    const int lock =
        ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    // Another process clearing the folder may have taken the fresh lock file
    // before us and removed it: then start again under a new name.
    struct stat info {};
    if (::flock(lock, LOCK_EX) != 0 || ::fstat(lock, &info) != 0 || info.st_nlink == 0) {
      ::close(lock);
      continue;
    }
    const auto folder = root / name;
    if (!std::filesystem::create_directory(folder, error) || error) {
      std::filesystem::remove(lock_file, error);
      ::close(lock);
      return nullptr;
    }
    return std::unique_ptr<LibraryTempDir>(new LibraryTempDir(folder, lock_file, lock));
  }
  return nullptr;
}

LibraryTempDir::LibraryTempDir(std::filesystem::path folder, std::filesystem::path lock_file,
                               int lock)
    : folder_(std::move(folder)), lock_file_(std::move(lock_file)), lock_(lock) {}

LibraryTempDir::~LibraryTempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
  std::filesystem::remove(lock_file_, ignored);
  ::close(lock_);
}

}  // namespace vexlo::image
