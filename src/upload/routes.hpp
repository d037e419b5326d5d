#pragma once
// The answers of the routes that need no request body.
#include <string>

#include "upload/server_state.hpp"

namespace vexlo::upload {

struct Reply {
  unsigned status = 200;
  std::string content_type;  // empty: no content type
  std::string body;
};

Reply empty_reply(unsigned status);
Reply page_reply();
Reply uploaded_files_reply(const AppState& state);
// Blocking: reads the icon file.
Reply icon_reply();

}  // namespace vexlo::upload
