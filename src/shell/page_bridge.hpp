#pragma once
// One message from a page: {id, cmd, args}. Service commands ("plugin:")
// pass the permission check and are answered by the shell; every other
// name goes to the dispatcher. Replies reach the calling page on the main
// thread, on the same ordered channel as events.
#include <gdk/gdk.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "commands/dispatcher.hpp"
#include "config/permissions.hpp"
#include "shell/event_hub.hpp"
#include "shell/main_thread.hpp"
#include "shell/window_set.hpp"

namespace vexlo::shell {

class PageBridge {
 public:
  using Reply = std::function<void(const std::string& json_text)>;  // runs on the main thread

  PageBridge(const config::Permissions& permissions, Dispatcher& dispatcher, EventHub& events,
             WindowSet& windows, MainThread& main)
      : permissions_(permissions),
        dispatcher_(dispatcher),
        events_(events),
        windows_(windows),
        main_(main) {}

  // Main thread. `text` is the page's message; a message without a usable
  // id cannot be answered and is dropped.
  void handle(const config::Caller& caller, std::string_view text, Reply reply);

 private:
  Answer run_service(const config::Caller& caller, const std::string& command, const Json& args);

  const config::Permissions& permissions_;
  Dispatcher& dispatcher_;
  EventHub& events_;
  WindowSet& windows_;
  MainThread& main_;
};

// The edge that `plugin:window|start_resize_dragging` names ("East", "SouthWest", ...).
std::optional<GdkWindowEdge> resize_edge_named(std::string_view name);

// {"id":N,"ok":true,"value":V} or {"id":N,"ok":false,"error":"TEXT"}.
std::string reply_message(unsigned long long id, const Answer& answer);

}  // namespace vexlo::shell
