#pragma once
// What a page may ask of the shell's own services ("plugin:<service>|<cmd>").
// The program's own commands are not subject to the check.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::config {

struct Caller {
  std::string_view window_label;
  bool local_origin;  // the page is served from the app's own origin
};

struct CommandGrant {
  std::string command;                       // full name, "plugin:event|emit"
  std::vector<std::string> window_patterns;  // exact labels
  bool local_only;
};

class Permissions {
 public:
  explicit Permissions(std::vector<CommandGrant> grants) : grants_(std::move(grants)) {}

  // Nothing when the call may go on, else the text it is refused with.
  std::optional<std::string> refusal(std::string_view command, const Caller& caller) const;

  const std::vector<CommandGrant>& grants() const { return grants_; }

 private:
  std::vector<CommandGrant> grants_;
};

inline constexpr std::string_view kServicePrefix = "plugin:";

std::string not_allowed_text(std::string_view command);

// The resolved grant of the app: the core default sets, the opener's default
// set and the title bar's drag request, for the window "main", local pages only.
Permissions app_permissions();

}  // namespace vexlo::config
