#include "shell/gio_opener.hpp"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace vexlo {
namespace {

struct GFree {
  void operator()(void* p) const { g_free(p); }
};
struct GUnref {
  void operator()(void* p) const { g_object_unref(p); }
};

void launch(const char* uri) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri, nullptr, &error)) {
    std::string text = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    throw ServiceError(text);
  }
}

}  // namespace

void GioOpener::open_path(const std::string& path) {
  // The handler would report a missing folder later and out of sight; the
  // system's reason is what the user needs.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw ServiceError(std::strerror(errno));
  // A file URI keeps quotes, ";" or a leading "-" as data.
  std::unique_ptr<GFile, GUnref> file(g_file_new_for_path(path.c_str()));
  std::unique_ptr<char, GFree> uri(g_file_get_uri(file.get()));
  launch(uri.get());
}

void GioOpener::open_url(const std::string& url) {
  launch(url.c_str());
}

}  // namespace vexlo
