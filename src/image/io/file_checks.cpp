/*
 * Wraps stat() for the image code, which follows symbolic links. stat_path returns errors as
 * codes; the other functions turn them into Failure texts or into a cause for non-regular files.
 */
#include "image/io/file_checks.hpp"

#include <cerrno>

#include "core/failure.hpp"

namespace vexlo::image {

std::error_code stat_path(const std::string& path, struct stat& metadata) {
  // c_str() would end at the NUL and stat a shorter path, so such a path is refused.
  if (path.find('\0') != std::string::npos)
    return std::make_error_code(std::errc::invalid_argument);
  if (::stat(path.c_str(), &metadata) != 0) return {errno, std::generic_category()};
  return {};
}

struct stat metadata_or_system_error(const std::string& path) {
  struct stat metadata {};
  if (const auto error = stat_path(path, metadata)) throw Failure(error.message());
  return metadata;
}

struct stat require_file(const std::string& path) {
  struct stat metadata {};
  // Any stat error, permission denied included, is reported as "File does not exist"; devices and
  // pipes pass.
  if (stat_path(path, metadata)) throw Failure("File does not exist");
  if (S_ISDIR(metadata.st_mode)) throw Failure("Path is a directory, not a file");
  return metadata;
}

std::string not_a_regular_file_cause(const struct stat& metadata) {
  if (S_ISREG(metadata.st_mode)) return {};
  if (S_ISDIR(metadata.st_mode)) return std::make_error_code(std::errc::is_a_directory).message();
  return std::make_error_code(std::errc::invalid_argument).message();
}

}  // namespace vexlo::image
