/*
 * Lists one level of a folder's image files, choosing them by a lower-cased extension from a fixed
 * table and keeping only entries that are, or link to, regular files. The fast scan builds records
 * from names alone; the full scan requires the image library, passes each listed path through
 * read_image_info and drops files it rejects. Both return the records sorted by filename bytes.
 */
#include "image/intake/folder_scan.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <string_view>
#include <system_error>

#include "core/failure.hpp"
#include "core/utf8.hpp"
#include "image/io/file_checks.hpp"
#include "image/magick/magick_env.hpp"

namespace vexlo::image {

// Membership is a linear search, so the order of entries does not matter; each entry must already
// be lower case to match.
const std::array<std::string_view, 66> kImageExtensions{
    "aai",     "art",   "ashlar",   "avs",       "bayer", "bmp",  "bgr",  "braille", "cals",
    "caption", "cin",   "cip",      "clipboard", "clip",  "cmyk", "cube", "cut",     "dcm",
    "dds",     "debug", "dib",      "djvu",      "dmr",   "dot",  "dps",  "dpx",     "dng",
    "emf",     "ept",   "exr",      "farbfeld",  "fax",   "fits", "fl32", "flif",    "fpx",
    "ftxt",    "gif",   "gradient", "gray",      "hald",  "hdr",  "heic", "heif",    "histogram",
    "hrz",     "html",  "ico",      "jpg",       "jpeg",  "jp2",  "j2k",  "msl",     "pcx",
    "pbm",     "pgm",   "pnm",      "ppm",       "png",   "psd",  "svg",  "tga",     "tiff",
    "tif",     "webp",  "xcf",
};

namespace {

// Full Unicode lower-casing, as far as it can lead to an ASCII extension:
// ASCII letters, and the Kelvin sign, whose lower case is "k".
std::string lower_for_extension(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The Kelvin sign is three bytes in UTF-8: i += 2 plus the loop's ++i steps past all of them.
    // Other non-ASCII bytes pass through unchanged and so never match the table.
    if (text.substr(i).starts_with("\u212a")) {
      out.push_back('k');
      i += 2;
    } else {
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
  }
  return out;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

[[noreturn]] void fail_with_errno(int error) {
  throw Failure(std::error_code(error, std::generic_category()).message());
}

// A folder's regular files (links followed) that carry an image extension.
std::vector<ImageFileInfo> list_image_files(const std::string& folder_path) {
  struct stat metadata {};
  // A missing path and a path that is not a directory get the same message.
  if (stat_path(folder_path, metadata) || !S_ISDIR(metadata.st_mode)) {
    throw Failure("Folder does not exist or is not a directory");
  }
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder_path.c_str()));
  if (!dir) fail_with_errno(errno);
  const bool ends_in_separator = folder_path.ends_with('/');
  std::vector<ImageFileInfo> files;
  while (true) {
    // readdir returns null both at the end and on error; only an errno set during the call tells
    // them apart.
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) {
      if (errno != 0) fail_with_errno(errno);
      break;
    }
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const auto extension = image_extension(name);
    if (!extension) continue;
    // Avoids a doubled separator: folder /pics/ and name a.png give /pics/a.png.
    std::string path = folder_path + (ends_in_separator ? "" : "/") + name;
    bool regular = entry->d_type == DT_REG;
    // Links and file systems that report no type need a look at the target;
    // a broken link is simply no file.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat target {};
      // stat follows the link, so a link counts only when its target is a regular file.
      regular = !stat_path(path, target) && S_ISREG(target.st_mode);
    }
    if (!regular) continue;
    // Width, height and size stay 0; only name, path and extension are set.
    files.push_back({name, std::move(path), 0, 0, 0, *extension});
  }
  return files;
}

void sort_by_name(std::vector<ImageFileInfo>& files) {
  // std::string compares bytes as unsigned values, so this is UTF-8 order.
  std::stable_sort(files.begin(), files.end(),
                   [](const auto& a, const auto& b) { return a.filename < b.filename; });
}

}  // namespace

std::optional<std::string> image_extension(const std::string& file_name) {
  if (!is_valid_utf8(file_name)) return std::nullopt;
  // A dot at 0 means a hidden name such as .png, which has no extension; a.PNG gives png, and a
  // trailing dot leaves an empty extension that no table entry matches.
  const auto dot = file_name.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  std::string extension = lower_for_extension(std::string_view(file_name).substr(dot + 1));
  if (std::find(kImageExtensions.begin(), kImageExtensions.end(), extension) ==
      kImageExtensions.end()) {
    return std::nullopt;
  }
  return extension;
}

std::vector<ImageFileInfo> scan_folder_fast(const std::string& folder_path) {
  auto files = list_image_files(folder_path);
  sort_by_name(files);
  return files;
}

std::vector<ImageFileInfo> get_image_files_in_folder(const AppDir& app_dir,
                                                     const std::string& folder_path) {
  // The library is required before the folder is even opened.
  require_imagemagick(app_dir);
  std::vector<ImageFileInfo> files;
  for (const auto& listed : list_image_files(folder_path)) {
    try {
      files.push_back(read_image_info(app_dir, listed.filepath));
    } catch (const Failure&) {
      // A file the library cannot read is left out without a word.
    }
  }
  sort_by_name(files);
  return files;
}

}  // namespace vexlo::image
