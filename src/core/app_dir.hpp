#pragma once
// The folder beside the executable, which holds the database file and the
// thumbs, uploads, ImageMagick-7 and ImageMagick-temp folders. Resolved here and nowhere else.
#include <filesystem>
#include <optional>

namespace vexlo {

// The running executable's folder, or nothing when it cannot be determined.
std::optional<std::filesystem::path> executable_dir();

struct AppDir {
  std::filesystem::path root;

  std::filesystem::path database_file() const { return root / "vexlo.db"; }
  std::filesystem::path thumbs_dir() const { return root / "thumbs"; }
  std::filesystem::path uploads_dir() const { return root / "uploads"; }
  std::filesystem::path imagemagick_dir() const { return root / "ImageMagick-7"; }
  // Where the image library puts its temporary files.
  std::filesystem::path imagemagick_temp_dir() const { return root / "ImageMagick-temp"; }
};

}  // namespace vexlo
