#pragma once
// Puts an encoded output file in place. The bytes go to a file without a name
// in the target's folder, which is linked under the target's name once
// complete: a process killed while writing leaves nothing behind, and without
// overwriting an existing file is never replaced, since a link refuses a taken
// name. The next free numbered name ("name_1.ext", ...) is taken at the moment
// of the link, so runs at the same time cannot collide. Where the file system
// makes no unnamed files, a hidden temporary file (".vexlo-{pid}-{n}.tmp")
// is written and moved into place instead.
#include <memory>
#include <string>
#include <string_view>

namespace vexlo::image {

enum class TempFileKind {
  unnamed_where_possible,
  hidden,  // what file systems without unnamed files get
};

// Returns the path the file was placed under. Throws Failure with the
// system's error text.
std::string place_output_file(const std::string& target, std::string_view bytes, bool overwrite,
                              TempFileKind kind = TempFileKind::unnamed_where_possible);

// A complete file that has no name yet: its bytes are written when it is
// made, and it appears in its folder only when placed, so several files can
// be written first and named together once all of them were written. One
// never placed leaves nothing behind (a hidden temporary file, where the
// file system makes no unnamed files, is removed with the object).
class StagedFile {
 public:
  // Writes `bytes` in `folder`. Throws Failure with the system's error text.
  StagedFile(const std::string& folder, std::string_view bytes);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Gives the file the name `target` in its folder; false when the name is
  // taken (nothing there is replaced or written through). Throws Failure
  // with the system's error text.
  bool place(const std::string& target);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// "dir/name_n.ext" for "dir/name.ext", by the stem and extension rule of
// input names (either part may be empty).
std::string numbered_path(std::string_view path, unsigned long n);

// Removes the hidden temporary files that a killed run left in `folder`:
// those whose writer no longer runs, and those from before names carried the
// writer. Errors are ignored; what cannot be removed stays.
void remove_stale_temp_files(const std::string& folder);

}  // namespace vexlo::image
