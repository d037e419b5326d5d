/*
 * Builds the Reply of each route that reads no request body: a bare status, the compiled-in page,
 * the JSON list of uploaded files, and the icon read from the first candidate path that holds a
 * readable file.
 */
#include "upload/routes.hpp"

#include <array>
#include <fstream>
#include <iterator>

#include "core/json_text.hpp"
#include "upload/upload_page.hpp"

namespace vexlo::upload {
namespace {

// Relative to the working directory: a development checkout first.
constexpr std::array<const char*, 3> kIconPaths{"src/config/icons/icon.png", "icons/icon.png",
                                                "icon.png"};

}  // namespace

Reply empty_reply(unsigned status) {
  return Reply{status, {}, {}};
}

Reply page_reply() {
  return Reply{200, "text/html; charset=utf-8", std::string(upload_page())};
}

Reply uploaded_files_reply(const AppState& state) {
  OrderedJson list = OrderedJson::array();
  // list() copies the records under its lock, so the JSON is built unlocked; the order follows the
  // unordered map and is unspecified.
  for (const auto& file : state.uploaded_files->list()) list.push_back(to_json_record(file));
  return Reply{200, "application/json", to_json_text(list)};
}

Reply icon_reply() {
  for (const char* path : kIconPaths) {
    std::error_code error;
    // The error_code overload makes a path that cannot be checked get skipped instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) continue;
    std::ifstream file(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.bad() && file.is_open()) return Reply{200, "image/png", std::move(bytes)};
  }
  return empty_reply(404);
}

}  // namespace vexlo::upload
