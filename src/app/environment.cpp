/*
 * Builds the environment that points the image library at the executable's folder, then writes it
 * into the process. imagemagick_environment only computes the list; apply_environment sets each
 * entry with setenv, replacing any earlier value.
 */
#include "app/environment.hpp"

#include <cstdlib>

namespace vexlo {

std::vector<EnvAssignment> imagemagick_environment(const std::filesystem::path& exe_dir,
                                                   const char* old_path) {
  const std::string folder = exe_dir.string();
  const std::string library = (exe_dir / "ImageMagick-7").string();
  // The executable folder goes first so its programs are found before the old ones: exe_dir
  // "/opt/v" with old PATH "/usr/bin" gives "/opt/v:/usr/bin", and a null or empty old PATH gives
  // "/opt/v".
  std::string path = folder;
  // An empty entry would put the working folder on the search path.
  if (old_path != nullptr && *old_path != '\0') path += ":" + std::string(old_path);
  return {
      {"PATH", path},
      {"MAGICK_CONFIGURE_PATH", library},
      {"MAGICK_HOME", library},
  };
}

void apply_environment(const std::vector<EnvAssignment>& assignments) {
  for (const auto& [name, value] : assignments) ::setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace vexlo
