/*
 * Finds the executable's folder through the /proc/self/exe link; any failure gives nothing.
 */
#include "core/app_dir.hpp"

#include <system_error>

namespace vexlo {

std::optional<std::filesystem::path> executable_dir() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !exe.has_parent_path()) return std::nullopt;
  return exe.parent_path();
}

}  // namespace vexlo
