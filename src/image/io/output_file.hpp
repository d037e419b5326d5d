#pragma once
// Puts an encoded output file in place. The bytes go to a file without a name
// in the target's folder, which is linked under the target's name once
// complete: a process killed while writing leaves nothing behind, and without
// overwriting an existing file is never replaced, since a link refuses a taken
// name. The next free numbered name ("name_1.ext", ...) is taken at the moment
// of the link, so runs at the same time cannot collide. Where the file system
// makes no unnamed files, a hidden temporary file (".vexlo-{pid}-{n}.tmp")
// is written and moved into place instead.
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

// "dir/name_n.ext" for "dir/name.ext", by the stem and extension rule of
// input names (either part may be empty).
std::string numbered_path(std::string_view path, unsigned long n);

// Removes the hidden temporary files that a killed run left in `folder`:
// those whose writer no longer runs, and those from before names carried the
// writer. Errors are ignored; what cannot be removed stays.
void remove_stale_temp_files(const std::string& folder);

}  // namespace vexlo::image
