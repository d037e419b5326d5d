/*
 * Looks at every argument after the program name for an exact "--automation"; its position,
 * repeats and null entries make no difference.
 */
#include "app/launch_options.hpp"

#include <string_view>

namespace vexlo {

LaunchOptions read_launch_options(int argc, const char* const* argv) {
  LaunchOptions options;
  for (int i = 1; i < argc && argv != nullptr; ++i) {
    if (argv[i] != nullptr && std::string_view(argv[i]) == "--automation") {
      options.automation = true;
    }
  }
  return options;
}

}  // namespace vexlo
