#include "image/magick/magick_env.hpp"

#include <wand/MagickWand.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "core/failure.hpp"
#include "image/magick/library_temp_dir.hpp"
#include "image/magick/search_path.hpp"

namespace vexlo::image {
namespace {

std::once_flag env_once;
std::atomic<bool> missing{false};

void set_env(const char* name, const std::string& value) {
  // The system accepts these in practice; a refusal leaves the old value and
  // the library then falls back to its own configuration.
  ::setenv(name, value.c_str(), 1);
}

void init_imagemagick_env(const AppDir& app_dir) {
  std::error_code error;
  std::filesystem::path base = std::filesystem::canonical(app_dir.root, error);
  if (error) base = app_dir.root;

  const char* old_path = std::getenv("PATH");
  set_env("PATH", path_with_folder_first(old_path != nullptr ? old_path : "", base.string()));

  const std::filesystem::path library = base / "ImageMagick-7";
  // Anything of that name counts as present, a plain file included.
  static_cast<void>(std::filesystem::status(library, error));
  if (error) {
    missing.store(true);
    return;
  }
  // The coder and filter module paths stay unset: pointing them at our folder
  // would hide the installed library's own modules and lose every format.
  set_env("MAGICK_CONFIGURE_PATH", library.string());
  set_env("MAGICK_HOME", library.string());
  // Held for the life of the process. Without it (a folder that cannot be
  // written) the library keeps the system's temporary folder.
  static const std::unique_ptr<LibraryTempDir> temp_dir =
      LibraryTempDir::open(AppDir{base}.imagemagick_temp_dir());
  if (temp_dir) set_env("MAGICK_TEMPORARY_PATH", temp_dir->path().string());
  if (IsMagickWandInstantiated() == MagickFalse) MagickWandGenesis();
}

}  // namespace

void init_imagemagick_env_once(const AppDir& app_dir) {
  std::call_once(env_once, [&app_dir] { init_imagemagick_env(app_dir); });
}

bool imagemagick_missing() {
  return missing.load();
}

void require_imagemagick(const AppDir& app_dir) {
  init_imagemagick_env_once(app_dir);
  if (imagemagick_missing()) throw Failure(std::string(kImagemagickMissingMessage));
}

}  // namespace vexlo::image
