#pragma once
// The desktop shell: builds the windows from the configuration on the
// loop's first turn, wires each page to the bridge, and runs the GTK loop
// until no window is left.
#include <functional>
#include <optional>
#include <string_view>

#include "commands/dispatcher.hpp"
#include "config/app_context.hpp"
#include "core/worker_pool.hpp"
#include "shell/app_web_context.hpp"
#include "shell/automation.hpp"
#include "shell/event_hub.hpp"
#include "shell/gtk_dialogs.hpp"
#include "shell/main_loop_timers.hpp"
#include "shell/main_thread.hpp"
#include "shell/page_bridge.hpp"
#include "shell/window_set.hpp"

namespace vexlo::upload {
class ServerState;
}

namespace vexlo::shell {

class Shell {
 public:
  using SetupHook = std::function<void(Shell&)>;

  // `config` and the services must outlive the shell. Only with
  // `allow_automation` may a WebDriver session drive the main window.
  Shell(const config::AppContext& config, MainThread& main, GtkDialogs& dialogs, Opener& opener,
        upload::ServerState& server_state, AppDir app_dir, bool allow_automation = false);
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Creates the configured windows in order, then calls `setup` once, then
  // runs the loop; answers the loop's exit code.
  int run(SetupHook setup);

  WindowSet& windows() { return windows_; }
  EventHub& events() { return events_; }
  Timers& timers() { return timers_; }

  // Handles one message as the page of window `label` would send it.
  void handle_message(std::string_view label, std::string_view text, PageBridge::Reply reply);

 private:
  // Once; a WebDriver session that asks for the main view before the
  // loop's first turn has it made early.
  void create_windows();
  WebKitWebView* main_view();

  const config::AppContext& config_;
  MainThread& main_;
  AppWebContext web_context_;
  WindowSet windows_;
  EventHub events_;
  WorkerPool pool_;
  CommandContext context_;
  Dispatcher dispatcher_;
  PageBridge bridge_;
  MainLoopTimers timers_;
  SetupHook setup_;
  bool windows_created_ = false;
  std::optional<Automation> automation_;
};

}  // namespace vexlo::shell
