/*
 * Keeps page listeners as id, view label and event records, and native listeners in a multimap by
 * event name. `publish` builds one message per event and sends it once to each matching view
 * through the deliver function, then calls the native listeners with the bare payload text. `emit`
 * reaches `publish` from any thread by posting to the main thread.
 */
#include "shell/event_hub.hpp"

#include <algorithm>

#include "core/json_text.hpp"

namespace vexlo::shell {

std::string event_message(std::string_view event, const std::string& payload_text) {
  return "{\"event\":" + to_json_text(OrderedJson(std::string(event))) +
         ",\"payload\":" + payload_text + "}";
}

std::int64_t EventHub::listen(std::string_view label, const std::string& event) {
  // Ids start at 1 and only grow, so each listen call gets its own id.
  const std::int64_t id = next_id_++;
  listeners_.push_back({id, std::string(label), event});
  return id;
}

void EventHub::unlisten(std::string_view label, const std::string& event, std::int64_t id) {
  std::erase_if(listeners_, [&](const Listener& listener) {
    // All three must match, so an id given with another view's label or event removes nothing.
    return listener.id == id && listener.label == label && listener.event == event;
  });
}

void EventHub::forget_view(std::string_view label) {
  std::erase_if(listeners_, [&](const Listener& listener) { return listener.label == label; });
}

void EventHub::add_native_listener(std::string event, NativeListener listener) {
  native_.emplace(std::move(event), std::move(listener));
}

void EventHub::publish(const std::string& event, const std::string& payload_text,
                       std::optional<std::string_view> target) {
  const std::string message = event_message(event, payload_text);
  std::set<std::string, std::less<>> reached;
  for (const auto& listener : listeners_) {
    if (listener.event != event || (target && listener.label != *target)) continue;
    // A view that listens to the event more than once still gets the message once.
    if (reached.insert(listener.label).second) deliver_(listener.label, message);
  }
  const auto [first, last] = native_.equal_range(event);
  // Copies, so a listener may add listeners while it runs.
  std::vector<NativeListener> natives;
  for (auto it = first; it != last; ++it) natives.push_back(it->second);
  for (const auto& listener : natives) listener(payload_text);
}

void EventHub::emit(std::string_view event, const OrderedJson& payload) {
  std::string name(event);
  std::string payload_text = to_json_text(payload);
  if (main_.is_current()) {
    publish(name, payload_text);
    return;
  }
  // Name and text are captured by value because the caller's arguments may be gone by the time the
  // main loop runs the work.
  main_.post([this, name = std::move(name), payload_text = std::move(payload_text)] {
    publish(name, payload_text);
  });
}

}  // namespace vexlo::shell
