#pragma once
// The process environment that the image library reads, pointed at the
// folder beside the executable.
#include <filesystem>
#include <string>
#include <vector>

namespace vexlo {

struct EnvAssignment {
  std::string name;
  std::string value;
};

// PATH gets the executable folder in front (joined with ":", no empty entry,
// the old value's bytes kept); MAGICK_CONFIGURE_PATH and MAGICK_HOME name the
// ImageMagick-7 folder whether or not it exists. The coder and filter module
// paths stay unset so the installed library keeps its own modules.
std::vector<EnvAssignment> imagemagick_environment(const std::filesystem::path& exe_dir,
                                                   const char* old_path);

// Sets them in the process environment, in order.
void apply_environment(const std::vector<EnvAssignment>& assignments);

}  // namespace vexlo
