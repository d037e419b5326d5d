/*
 * Holds each application window by label and carries out the WindowHost requests on the main
 * thread. A request runs through on_window, which uses main_.call to find the live window and
 * apply one operation to it. Work left for later goes through main_.post. A window's destroyed
 * event leads to window_destroyed, which erases the entry on a later loop turn and then calls the
 * all-closed callback once the map is empty.
 */
#include "shell/window_set.hpp"

namespace vexlo::shell {

// A label already present is replaced, and its previous window object is destroyed. The label is
// copied out first so the key does not depend on the object being moved.
void WindowSet::add(std::unique_ptr<WebWindow> window) {
  const std::string label = window->label();
  windows_[label] = std::move(window);
}

WebWindow* WindowSet::find(std::string_view label) const {
  const auto it = windows_.find(label);
  // An entry whose GTK window is gone but has not yet been erased counts as absent.
  return it != windows_.end() && it->second->alive() ? it->second.get() : nullptr;
}

void WindowSet::deliver(std::string_view label, const std::string& json_text) {
  if (WebWindow* window = find(label)) window->deliver(json_text);
}

void WindowSet::window_destroyed(std::string_view label) {
  // The window object goes after the signal that reported it has returned.
  main_.post([this, name = std::string(label)] {
    const auto it = windows_.find(name);
    // The entry is erased only if it is still dead, so a live window added under the same label in
    // the meantime stays.
    if (it != windows_.end() && !it->second->alive()) windows_.erase(it);
    if (windows_.empty() && all_closed_) all_closed_();
  });
}

template <class Operation>
auto WindowSet::on_window(std::string_view label, Operation operation) {
  return main_.call([this, name = std::string(label), operation] {
    WebWindow* window = find(name);
    // Thrown inside the main-thread call, so a request on an unknown label and one on a dead label
    // fail the same way.
    if (window == nullptr) throw ServiceError("window not found");
    return operation(*window);
  });
}

bool WindowSet::exists(std::string_view label) {
  return main_.call([this, name = std::string(label)] { return find(name) != nullptr; });
}

void WindowSet::close(std::string_view label) {
  // The no-op operation checks now that the window exists, so the caller gets the not-found error.
  // The posted close looks the label up again, because the window may be gone by then.
  on_window(label, [](WebWindow&) {});
  // Carried out on the loop after the caller has answered.
  main_.post([this, name = std::string(label)] {
    if (WebWindow* window = find(name)) window->close();
  });
}

void WindowSet::minimize(std::string_view label) {
  on_window(label, [](WebWindow& window) { window.minimize(); });
}

bool WindowSet::is_maximized(std::string_view label) {
  return on_window(label, [](WebWindow& window) { return window.is_maximized(); });
}

void WindowSet::maximize(std::string_view label) {
  on_window(label, [](WebWindow& window) { window.maximize(); });
}

void WindowSet::unmaximize(std::string_view label) {
  on_window(label, [](WebWindow& window) { window.unmaximize(); });
}

void WindowSet::draw_unseen(std::string_view label) {
  on_window(label, [](WebWindow& window) { window.draw_unseen(); });
}

void WindowSet::show(std::string_view label) {
  on_window(label, [](WebWindow& window) { window.show(); });
}

void WindowSet::hide(std::string_view label) {
  on_window(label, [](WebWindow& window) { window.hide(); });
}

void WindowSet::focus(std::string_view label) {
  on_window(label, [](WebWindow& window) { window.focus(); });
}

void WindowSet::eval(std::string_view label, std::string_view script) {
  on_window(label, [text = std::string(script)](WebWindow& window) { window.eval(text); });
}

}  // namespace vexlo::shell
