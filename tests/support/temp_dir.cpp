/*
 * Makes a unique folder under the system temporary folder with mkdtemp and deletes it with all its
 * contents on destruction. Also provides small whole-file read and write helpers and a listing of
 * a folder's entry names.
 */
#include "support/temp_dir.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vexlo::test {

TempDir::TempDir() {
  // mkdtemp replaces the trailing XXXXXX in place, so the pattern string ends up holding the
  // created folder's name.
  std::string pattern = (std::filesystem::temp_directory_path() / "vexlo-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code error;
  // Tests may leave folders without permissions behind; give them back first.
  for (auto it = std::filesystem::recursive_directory_iterator(
           path_, std::filesystem::directory_options::skip_permission_denied, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // Only real directories get owner read, write and search added, so remove_all can enter and
    // empty them. Symlinks are skipped so nothing outside the folder changes.
    if (it->is_directory(error) && !it->is_symlink(error)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, error);
    }
  }
  // Errors go into error_code rather than being thrown, so the destructor never throws, and a
  // failed removal leaves the folder behind silently.
  std::filesystem::remove_all(path_, error);
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // The stream state is checked after writing, so a file that cannot be opened or a failed write
  // throws.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string read_file(const std::filesystem::path& path) {
  // A file that cannot be opened reads as empty text, without an error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::set<std::string> names_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  // The std::set returns the names sorted and without duplicates.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace vexlo::test
