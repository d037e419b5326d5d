#pragma once
// Whole-file reading with the system's own error.
#include <string>
#include <system_error>

namespace vexlo {

// Reads every byte of the file at `path` (as given; a NUL byte names no
// file) into `bytes`. Returns the system's error on failure.
std::error_code read_file_bytes(const std::string& path, std::string& bytes);

}  // namespace vexlo
