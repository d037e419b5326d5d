#pragma once
// The compiled-in application configuration from which the shell is built:
// identity, windows in creation order, page permissions and web assets.
#include <optional>
#include <string>
#include <vector>

#include "config/assets.hpp"
#include "config/permissions.hpp"

namespace vexlo::config {

struct ProductInfo {
  std::string name;
  std::string version;
  std::string identifier;
  std::string description;
  std::string authors;
};

struct WindowConfig {
  std::string label;
  std::string url;  // path below the app origin
  std::string title;
  int width = 0;
  int height = 0;
  std::optional<int> min_width;
  std::optional<int> min_height;
  bool center = true;
  bool resizable = true;
  bool decorations = false;
  bool transparent = false;
  // What the window shows before its page has drawn (a CSS colour): the
  // page's own background, so the first frames are not the toolkit's grey.
  std::string background;
  bool visible = true;
  bool focus = true;
  bool always_on_top = false;
  bool skip_taskbar = false;
  bool drag_drop_enabled = true;
  bool create = true;
};

struct AppContext {
  ProductInfo product;
  std::vector<WindowConfig> windows;
  Permissions permissions;
  AssetTable assets;
};

// The one origin every page of the app is served from.
inline constexpr std::string_view kAppScheme = "vexlo";
inline constexpr std::string_view kAppOrigin = "vexlo://localhost";

AppContext build_app_context();

}  // namespace vexlo::config
