#pragma once
// The web context every window's view shares: the app's own scheme serving
// the embedded assets at one fixed origin, and website data (localStorage)
// kept in a per-user data folder so it survives a restart.
#include <webkit2/webkit2.h>

#include <filesystem>

#include "config/assets.hpp"
#include "shell/gobject_ptr.hpp"

namespace vexlo::shell {

class AppWebContext {
 public:
  AppWebContext(const config::AssetTable& assets, const std::filesystem::path& data_dir,
                const std::filesystem::path& cache_dir);
  AppWebContext(const AppWebContext&) = delete;
  AppWebContext& operator=(const AppWebContext&) = delete;

  WebKitWebContext* get() const { return context_.get(); }

 private:
  static void serve(WebKitURISchemeRequest* request, gpointer self);

  const config::AssetTable& assets_;
  GObjectPtr<WebKitWebContext> context_;
};

// True for addresses of the app's own origin, "vexlo://localhost/...".
bool is_app_uri(const char* uri);

}  // namespace vexlo::shell
