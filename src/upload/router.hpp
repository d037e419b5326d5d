#pragma once
// Which handler answers a request, and the cross-origin headers that every
// answer carries.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexlo::upload {

enum class Route {
  kPage,
  kUpload,
  kUploadedFiles,
  kIcon,
  kPreflight,
  kNotFound,
  kMethodNotAllowed
};

// HEAD is served like GET. Any OPTIONS request is a preflight.
Route route_request(std::string_view method, std::string_view target);

// Any origin is allowed; a preflight allows any method and request header.
std::vector<std::pair<std::string, std::string>> cors_headers(bool preflight);

}  // namespace vexlo::upload
