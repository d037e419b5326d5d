/*
 * Maps a request's method and path to a Route by scanning a fixed table, and builds the
 * cross-origin response headers.
 */
#include "upload/router.hpp"

#include <array>

namespace vexlo::upload {
namespace {

struct RouteEntry {
  std::string_view method;
  std::string_view path;
  Route route;
};

constexpr std::array<RouteEntry, 4> kRoutes{{
    {"GET", "/", Route::kPage},
    {"POST", "/upload", Route::kUpload},
    {"GET", "/api/uploaded-files", Route::kUploadedFiles},
    {"GET", "/icon.png", Route::kIcon},
}};

}  // namespace

Route route_request(std::string_view method, std::string_view target) {
  // Checked before anything else, so OPTIONS on any target, even an unknown one, is a preflight.
  if (method == "OPTIONS") return Route::kPreflight;
  if (method == "HEAD") method = "GET";
  // The query is cut off; without a '?' find gives npos and the whole target is kept.
  const std::string_view path = target.substr(0, target.find('?'));
  bool known_path = false;
  for (const auto& entry : kRoutes) {
    if (entry.path != path) continue;
    if (entry.method == method) return entry.route;
    // Path known but method not: e.g. POST / ends as kMethodNotAllowed rather than kNotFound.
    known_path = true;
  }
  return known_path ? Route::kMethodNotAllowed : Route::kNotFound;
}

std::vector<std::pair<std::string, std::string>> cors_headers(bool preflight) {
  std::vector<std::pair<std::string, std::string>> headers{{"access-control-allow-origin", "*"}};
  if (preflight) {
    headers.emplace_back("access-control-allow-methods", "*");
    headers.emplace_back("access-control-allow-headers", "*");
  } else {
    headers.emplace_back("access-control-expose-headers", "*");
  }
  headers.emplace_back("vary",
                       "origin, access-control-request-method, access-control-request-headers");
  return headers;
}

}  // namespace vexlo::upload
