#pragma once
#include <string_view>

namespace vexlo::upload {

// The self-contained upload page served at "/", compiled in.
std::string_view upload_page();

}  // namespace vexlo::upload
