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

// Why the library must not read this path (a folder, a device, a pipe), or
// nothing for a regular file. Special files would reach readers that never
// end or were never meant for them.
std::string not_a_regular_file_cause(const struct stat& metadata);

}  // namespace vexlo::image
