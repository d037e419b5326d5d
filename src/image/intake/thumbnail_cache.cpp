/*
 * Serves thumbnails from a per-image JPEG cache in the thumbs folder. generate_thumbnail_file
 * takes a name from the supplied source and refuses it unless it is plain. It returns an existing
 * file as is; otherwise it generates the bytes, makes sure the folder exists, and writes them to a
 * temporary file renamed onto the target. Either way the result is a JPEG data URL.
 */
#include "image/intake/thumbnail_cache.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "core/failure.hpp"
#include "core/file_bytes.hpp"
#include "image/intake/image_info.hpp"
#include "image/intake/thumbnail.hpp"
#include "image/io/file_checks.hpp"
#include "image/io/jpeg_output.hpp"
#include "image/magick/magick_env.hpp"

namespace vexlo::image {
namespace {

std::error_code write_all(int fd, const std::string& bytes) {
  std::size_t written = 0;
  // write() may take fewer bytes than asked, so the loop continues from where the last call
  // stopped.
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      // A signal interrupted the call before it wrote anything, so it is retried without
      // advancing.
      if (errno == EINTR) continue;
      return {errno, std::generic_category()};
    }
    written += static_cast<std::size_t>(count);
  }
  return {};
}

// Written beside the target and renamed into place, so a request running at
// the same time never reads half a thumbnail.
std::error_code replace_file(const std::filesystem::path& target, const std::string& bytes) {
  // mkstemp replaces the six X's with a unique suffix; the temporary file sits in the target's
  // folder, so the rename stays within one file system.
  std::string temp = target.string() + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return {errno, std::generic_category()};
  std::error_code error = write_all(fd, bytes);
  // A close error is kept only when writing succeeded, so the first error is the one returned.
  if (::close(fd) != 0 && !error) error = {errno, std::generic_category()};
  if (!error && ::rename(temp.c_str(), target.c_str()) != 0) {
    error = {errno, std::generic_category()};
  }
  // After a successful rename the temporary name no longer exists; on any failure it is removed.
  if (error) ::unlink(temp.c_str());
  return error;
}

}  // namespace

bool is_plain_thumbnail_name(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (const char c : name) {
    // Explicit ASCII ranges, so '.', '/' and any locale-dependent letters never pass.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

std::string generate_thumbnail_file(const AppDir& app_dir, const std::string& path,
                                    std::uint64_t size, const ThumbnailNameSource& thumbnail_name) {
  require_imagemagick(app_dir);
  require_file(path);
  const std::filesystem::path thumbs = get_thumbs_dir(app_dir);
  const std::string name = thumbnail_name();
  // The store hands out plain names only; one that is not would lead out of
  // the thumbs folder.
  if (!is_plain_thumbnail_name(name)) {
    throw Failure("Failed to get thumbnail name: not a plain file name");
  }
  const std::filesystem::path cache_file = thumbs / (name + ".jpg");

  std::error_code error;
  // status sets `error` when the file is missing or cannot be inspected; any existing entry counts
  // as cached.
  static_cast<void>(std::filesystem::status(cache_file, error));
  if (!error) {
    std::string cached;
    if (const auto read_error = read_file_bytes(cache_file.string(), cached)) {
      throw Failure("Failed to read existing thumbnail file: " + read_error.message());
    }
    return jpeg_data_url(cached);
  }

  const std::string bytes = generate_thumbnail_blob(app_dir, path, size);
  static_cast<void>(std::filesystem::status(thumbs, error));
  // Creation is tried only when the folder's status failed; on success it clears `error`, so the
  // next line throws only if creation failed.
  if (error) std::filesystem::create_directories(thumbs, error);
  if (error) throw Failure("Failed to create thumbnail directory: " + error.message());
  if (const auto write_error = replace_file(cache_file, bytes)) {
    throw Failure("Failed to save thumbnail to " + cache_file.string() + ": " +
                  write_error.message());
  }
  // exists reports false on an error too, so an inspection failure also ends here.
  if (!std::filesystem::exists(cache_file, error)) {
    throw Failure("Thumbnail file was not created at: " + cache_file.string());
  }
  return jpeg_data_url(bytes);
}

}  // namespace vexlo::image
