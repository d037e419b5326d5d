#pragma once
// The file-system checks in front of every image operation: metadata
// following links, and which paths may reach the image library.
#include <sys/stat.h>

#include <string>
#include <system_error>

namespace vexlo::image {

// stat() of the path as given. A path holding a NUL byte names no file.
std::error_code stat_path(const std::string& path, struct stat& metadata);

// The system's error description for the path's metadata; throws Failure
// with that text and no prefix.
struct stat metadata_or_system_error(const std::string& path);

// Throws "File does not exist" or "Path is a directory, not a file".
struct stat require_file(const std::string& path);

}  // namespace vexlo::image
