#pragma once
// The application's windows by label, and the window host that commands and
// the splash hand-over use. Requests from any thread are carried out on the
// main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "commands/services.hpp"
#include "shell/main_thread.hpp"
#include "shell/web_window.hpp"

namespace vexlo::shell {

class WindowSet final : public WindowHost {
 public:
  explicit WindowSet(MainThread& main) : main_(main) {}

  // Main thread only.
  void add(std::unique_ptr<WebWindow> window);
  WebWindow* find(std::string_view label) const;  // a live window or null
  void deliver(std::string_view label, const std::string& json_text);
  // Called once no window is left.
  void on_all_closed(std::function<void()> callback) { all_closed_ = std::move(callback); }
  // To be called by a window's `destroyed` event.
  void window_destroyed(std::string_view label);

  bool exists(std::string_view label) override;
  void close(std::string_view label) override;
  void minimize(std::string_view label) override;
  bool is_maximized(std::string_view label) override;
  void maximize(std::string_view label) override;
  void unmaximize(std::string_view label) override;
  void draw_unseen(std::string_view label) override;
  void show(std::string_view label) override;
  void hide(std::string_view label) override;
  void focus(std::string_view label) override;
  void eval(std::string_view label, std::string_view script) override;

 private:
  template <class Operation>
  auto on_window(std::string_view label, Operation operation);

  MainThread& main_;
  std::map<std::string, std::unique_ptr<WebWindow>, std::less<>> windows_;
  std::function<void()> all_closed_;
};

}  // namespace vexlo::shell
