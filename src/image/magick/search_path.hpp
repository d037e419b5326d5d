#pragma once
// The PATH rewrite of the image library's set-up.
#include <string>

namespace vexlo::image {

// `old_path` split at ":" with empty entries dropped (an empty entry would
// search the working folder), `folder` put first unless an entry already
// names it, joined again with ":".
std::string path_with_folder_first(const std::string& old_path, const std::string& folder);

// Two paths name the same place: equal components, ignoring repeated "/",
// "." components and a trailing "/". Case and "\" count as written.
bool same_path(const std::string& a, const std::string& b);

}  // namespace vexlo::image
