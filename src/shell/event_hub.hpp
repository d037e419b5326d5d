#pragma once
// Events between the pages and the native side. A page listens by event
// name; an event goes to every view that listens to it (once per view) and
// to the native listeners, each in emission order.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/event_sink.hpp"
#include "shell/main_thread.hpp"

namespace vexlo::shell {

class EventHub final : public EventSink {
 public:
  using Deliver = std::function<void(std::string_view label, const std::string& json_text)>;
  using NativeListener = std::function<void(const std::string& payload_text)>;

  EventHub(MainThread& main, Deliver deliver) : main_(main), deliver_(std::move(deliver)) {}

  // Main thread only.
  std::int64_t listen(std::string_view label, const std::string& event);
  void unlisten(std::string_view label, const std::string& event, std::int64_t id);
  void forget_view(std::string_view label);
  void add_native_listener(std::string event, NativeListener listener);
  // To every listening view (or only to `target`) and to native listeners.
  void publish(const std::string& event, const std::string& payload_text,
               std::optional<std::string_view> target = std::nullopt);

  // Any thread.
  void emit(std::string_view event, const OrderedJson& payload) override;

 private:
  struct Listener {
    std::int64_t id;
    std::string label;
    std::string event;
  };

  MainThread& main_;
  Deliver deliver_;
  std::int64_t next_id_ = 1;
  std::vector<Listener> listeners_;
  std::multimap<std::string, NativeListener, std::less<>> native_;
};

// {"event":NAME,"payload":PAYLOAD} with the payload's JSON text as it is.
std::string event_message(std::string_view event, const std::string& payload_text);

}  // namespace vexlo::shell
