#pragma once
// The image library's own temporary folder. The library moves pixels of
// large pictures to files on disk; a process killed meanwhile would leave
// them, gigabytes at times, in the system's temporary folder for good. So
// each process gets a folder of its own under the program's temporary
// folder, marked as in use by a lock that the system drops when the process
// ends however it ends, and every start clears the folders whose lock is
// free.
#include <filesystem>
#include <memory>

namespace vexlo::image {

class LibraryTempDir {
 public:
  // Clears what ended processes left in `root`, then makes this process's
  // folder there. Nothing when `root` cannot be written.
  static std::unique_ptr<LibraryTempDir> open(const std::filesystem::path& root);
  // Removes the folder.
  ~LibraryTempDir();
  LibraryTempDir(const LibraryTempDir&) = delete;
  LibraryTempDir& operator=(const LibraryTempDir&) = delete;

  const std::filesystem::path& path() const { return folder_; }

 private:
  LibraryTempDir(std::filesystem::path folder, std::filesystem::path lock_file, int lock);

  std::filesystem::path folder_;
  std::filesystem::path lock_file_;
  int lock_;
};

// Removes the folders in `root` whose process has ended. Errors are ignored;
// what cannot be removed stays for a later start.
void clear_ended_temp_dirs(const std::filesystem::path& root);

}  // namespace vexlo::image
