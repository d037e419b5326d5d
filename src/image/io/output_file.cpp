#include "image/io/output_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <random>
#include <utility>

#include "core/failure.hpp"
#include "image/io/path_name.hpp"

namespace vexlo::image {
namespace {

constexpr std::string_view kTempStart = ".vexlo-";
constexpr std::string_view kTempEnd = ".tmp";

[[noreturn]] void fail_with_errno(int error) {
  throw Failure(std::strerror(error));
}

std::string folder_of(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? "" : std::string(path.substr(0, slash + 1));
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  void write_all(std::string_view bytes) const {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail_with_errno(errno);
      bytes.remove_prefix(static_cast<size_t>(n));
    }
  }
  // Closes now, so a late write error is reported rather than lost.
  void close() {
    if (::close(std::exchange(fd_, -1)) != 0) fail_with_errno(errno);
  }

 private:
  int fd_;
};

// "folder/.vexlo-{pid}-{random}.tmp": the writer's process id tells a later
// run whether the file is still being written.
std::string temp_path(const std::string& folder) {
  std::random_device random;
  return folder + std::string(kTempStart) + std::to_string(::getpid()) + "-" +
         std::to_string(random()) + std::string(kTempEnd);
}

// The outcome of giving a complete file a name that may be taken.
enum class Naming { named, taken };

// A hidden file in the target's folder (a move never crosses file systems),
// for file systems that refuse unnamed files; removed again unless it was
// moved into place.
class HiddenTempFile {
 public:
  explicit HiddenTempFile(const std::string& folder) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = temp_path(folder);
      // Created with the usual mode, so the output's permissions follow the umask.
      const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        file_ = std::make_unique<FileDescriptor>(fd);
        return;
      }
      if (errno != EEXIST) break;
    }
    fail_with_errno(errno);
  }
  ~HiddenTempFile() {
    file_.reset();
    if (!placed_) ::unlink(path_.c_str());
  }
  HiddenTempFile(const HiddenTempFile&) = delete;
  HiddenTempFile& operator=(const HiddenTempFile&) = delete;

  void write_all(std::string_view bytes) {
    file_->write_all(bytes);
    file_->close();
  }

  void replace(const std::string& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) fail_with_errno(errno);
    placed_ = true;
  }

  Naming name_if_free(const std::string& to) {
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
      placed_ = true;
      return Naming::named;
    }
    if (errno == EEXIST) return Naming::taken;
    if (errno != EINVAL && errno != ENOSYS) fail_with_errno(errno);
    // File systems without no-replace moves: a hard link fails on a taken name.
    if (::link(path_.c_str(), to.c_str()) != 0) {
      if (errno == EEXIST) return Naming::taken;
      fail_with_errno(errno);
    }
    ::unlink(path_.c_str());
    placed_ = true;
    return Naming::named;
  }

 private:
  std::string path_;
  std::unique_ptr<FileDescriptor> file_;
  bool placed_ = false;
};

// A file without a name in the target's folder: it gets one only when
// complete, so a process killed while writing leaves nothing behind.
class UnnamedFile {
 public:
  // Nothing when the folder's file system does not make unnamed files.
  static std::unique_ptr<UnnamedFile> open_in(const std::string& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) return std::unique_ptr<UnnamedFile>(new UnnamedFile(fd));
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return nullptr;
    fail_with_errno(errno);
  }

  void write_all(std::string_view bytes) { file_.write_all(bytes); }

  // Links the file under `to` (a link never replaces a name, so a taken name
  // is refused in the same call). Nothing when the system offers no way to
  // link an open file.
  std::optional<Naming> name_if_free(const std::string& to) {
    const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return Naming::named;
    }
    if (errno == EEXIST) return Naming::taken;
    if (errno != ENOENT) fail_with_errno(errno);
    // Without /proc, linking the descriptor itself needs a privilege.
    if (::linkat(file_.get(), "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH) == 0) return Naming::named;
    if (errno == EEXIST) return Naming::taken;
    if (errno == ENOENT || errno == EPERM) return std::nullopt;
    fail_with_errno(errno);
  }

  // Linked under a hidden name first, then moved onto the target, which a
  // link cannot replace. Nothing when the file cannot be linked.
  std::optional<std::string> replace(const std::string& target) {
    const auto direct = name_if_free(target);
    if (!direct) return std::nullopt;
    if (*direct == Naming::named) return target;
    std::string hidden;
    std::optional<Naming> naming;
    for (int attempt = 0; attempt < 100 && naming != Naming::named; ++attempt) {
      hidden = temp_path(folder_of(target));
      naming = name_if_free(hidden);
      if (!naming) return std::nullopt;
    }
    if (naming != Naming::named) fail_with_errno(EEXIST);
    if (::rename(hidden.c_str(), target.c_str()) != 0) {
      const int error = errno;
      ::unlink(hidden.c_str());
      fail_with_errno(error);
    }
    return target;
  }

 private:
  explicit UnnamedFile(int fd) : file_(fd) {}
  FileDescriptor file_;
};

// Tries `target`, then "name_1.ext", "name_2.ext", ... until one is free.
// Nothing when `name_if_free` gives up.
template <class NameIfFree>
std::optional<std::string> first_free_name(const std::string& target, NameIfFree name_if_free) {
  std::string candidate = target;
  for (unsigned long n = 1;; ++n) {
    const std::optional<Naming> naming = name_if_free(candidate);
    if (!naming) return std::nullopt;
    if (*naming == Naming::named) return candidate;
    candidate = numbered_path(target, n);
  }
}

std::string place_through_hidden_file(const std::string& target, std::string_view bytes,
                                      bool overwrite) {
  HiddenTempFile temp(folder_of(target));
  temp.write_all(bytes);
  if (overwrite) {
    temp.replace(target);
    return target;
  }
  return *first_free_name(target, [&](const std::string& candidate) {
    return std::optional<Naming>(temp.name_if_free(candidate));
  });
}

std::optional<std::string> place_through_unnamed_file(const std::string& target,
                                                      std::string_view bytes, bool overwrite) {
  const auto file = UnnamedFile::open_in(folder_of(target));
  if (!file) return std::nullopt;
  file->write_all(bytes);
  if (overwrite) return file->replace(target);
  return first_free_name(
      target, [&](const std::string& candidate) { return file->name_if_free(candidate); });
}

// The writer's process id in "{pid}-{digits}"; nothing for the
// "{digits}" of files written before names carried one.
std::optional<pid_t> writer_of(std::string_view middle) {
  const size_t dash = middle.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(middle.data(), middle.data() + dash, pid);
  if (error != std::errc() || end != middle.data() + dash || pid <= 0) return std::nullopt;
  return pid;
}

bool all_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool is_stale_temp_name(std::string_view name) {
  if (!name.starts_with(kTempStart) || !name.ends_with(kTempEnd)) return false;
  name.remove_prefix(kTempStart.size());
  name.remove_suffix(kTempEnd.size());
  if (all_digits(name)) return true;  // no writer named: from before names carried one
  const auto pid = writer_of(name);
  if (!pid || !all_digits(name.substr(name.find('-') + 1))) return false;
  // A writer that still runs (this process included) may be mid-write.
  return ::kill(*pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

struct StagedFile::Impl {
  std::unique_ptr<UnnamedFile> unnamed;
  std::unique_ptr<HiddenTempFile> hidden;
};

StagedFile::StagedFile(const std::string& folder, std::string_view bytes)
    : impl_(std::make_unique<Impl>()) {
  const std::string prefix = folder.empty() || folder.ends_with('/') ? folder : folder + "/";
  impl_->unnamed = UnnamedFile::open_in(prefix);
  if (impl_->unnamed) {
    impl_->unnamed->write_all(bytes);
    return;
  }
  impl_->hidden = std::make_unique<HiddenTempFile>(prefix);
  impl_->hidden->write_all(bytes);
}

StagedFile::~StagedFile() = default;

bool StagedFile::place(const std::string& target) {
  if (impl_->hidden) return impl_->hidden->name_if_free(target) == Naming::named;
  const auto naming = impl_->unnamed->name_if_free(target);
  // The file is already written without a name; a system that cannot link
  // it cannot place it.
  if (!naming) fail_with_errno(EPERM);
  return *naming == Naming::named;
}

std::string numbered_path(std::string_view path, unsigned long n) {
  const std::string folder = folder_of(path);
  const NameParts parts = split_file_name(path.substr(folder.size()));
  return folder + parts.stem + "_" + std::to_string(n) + "." + parts.extension;
}

std::string place_output_file(const std::string& target, std::string_view bytes, bool overwrite,
                              TempFileKind kind) {
  if (kind == TempFileKind::unnamed_where_possible) {
    if (auto placed = place_through_unnamed_file(target, bytes, overwrite)) return *placed;
  }
  return place_through_hidden_file(target, bytes, overwrite);
}

void remove_stale_temp_files(const std::string& folder) {
  // A NUL would make the system see a shorter, other folder.
  if (folder.find('\0') != std::string::npos) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (!is_stale_temp_name(entry->d_name)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
      ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
    }
  }
}

}  // namespace vexlo::image
