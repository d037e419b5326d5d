/*
 * Builds the app's grant list from a table of allowed commands for each shell service, and checks
 * each shell-service call against that list. app_permissions expands each service and command pair
 * into one grant named prefix + service + "|" + command. Each such grant is limited to the window
 * "main" and to local-origin pages. Permissions::refusal scans the grants for one whose name,
 * origin rule and window label all match the caller. Calls outside the service prefix pass without
 * a check.
 */
#include "config/permissions.hpp"

#include <algorithm>

namespace vexlo::config {
namespace {

// The allowed commands of one service, as bare names without the prefix or the service part.
struct ServiceCommands {
  std::string_view service;
  std::vector<std::string_view> commands;
};

// Built once, on first call, as a function-local static, so every later call shares one table; the
// string views point at literals, so they stay valid for the program's whole life.
const std::vector<ServiceCommands>& granted_commands() {
  static const std::vector<ServiceCommands> kGranted = {
      {"app",
       {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "version",
        "shell_version"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append",
        "create_default",
        "get",
        "insert",
        "is_checked",
        "is_enabled",
        "items",
        "new",
        "popup",
        "prepend",
        "remove",
        "remove_at",
        "set_accelerator",
        "set_as_app_menu",
        "set_as_help_menu_for_nsapp",
        "set_as_window_menu",
        "set_as_windows_menu_for_nsapp",
        "set_checked",
        "set_enabled",
        "set_icon",
        "set_text",
        "text"}},
      {"opener", {"open_url", "reveal_item_in_dir"}},
      {"path",
       {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
        "resolve_directory"}},
      {"resources", {"close"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
        "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip",
        "set_visible"}},
      {"webview",
       {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window",
       {"available_monitors", "current_monitor", "cursor_position", "get_all_windows",
        "inner_position", "inner_size", "internal_toggle_maximize", "is_always_on_top",
        "is_closable", "is_decorated", "is_enabled", "is_focused", "is_fullscreen",
        "is_maximizable", "is_maximized", "is_minimizable", "is_minimized", "is_resizable",
        "is_visible", "monitor_from_point", "outer_position", "outer_size", "primary_monitor",
        "scale_factor", "theme", "title",
        // The web view does not treat the title bar's drag styling as a
        // caption, so the bar asks the shell to move the window instead;
        // the frameless window's edge bands ask it to resize the same way.
        "start_dragging", "start_resize_dragging"}},
  };
  return kGranted;
}

}  // namespace

// The exact text a refused call is answered with, e.g. "Command plugin:event|emit not allowed by
// ACL".
std::string not_allowed_text(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}

// A grant matches only when its full name equals the command exactly, the caller is local whenever
// the grant demands it, and the caller's window label appears verbatim among its patterns. Any one
// matching grant allows the call; with no grants at all, every prefixed command is refused.
std::optional<std::string> Permissions::refusal(std::string_view command,
                                                const Caller& caller) const {
  // Commands outside the service namespace belong to the program itself and are never refused
  // here.
  if (!command.starts_with(kServicePrefix)) return std::nullopt;
  const auto granted = std::any_of(grants_.begin(), grants_.end(), [&](const CommandGrant& grant) {
    if (grant.command != command) return false;
    if (grant.local_only && !caller.local_origin) return false;
    return std::find(grant.window_patterns.begin(), grant.window_patterns.end(),
                     caller.window_label) != grant.window_patterns.end();
  });
  if (granted) return std::nullopt;
  return not_allowed_text(command);
}

// For example, service "event" with command "emit" becomes the grant "plugin:event|emit" for
// window "main", local pages only; a name repeated in the table just yields a duplicate grant,
// which refusal tolerates.
Permissions app_permissions() {
  std::vector<CommandGrant> grants;
  for (const auto& service : granted_commands()) {
    for (const auto command : service.commands) {
      grants.push_back(
          {std::string(kServicePrefix) + std::string(service.service) + "|" + std::string(command),
           {"main"},
           true});
    }
  }
  return Permissions(std::move(grants));
}

}  // namespace vexlo::config
