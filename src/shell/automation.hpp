#pragma once
// Driving the program with WebDriver, the way WebKitGTK programs are driven:
// WebKitWebDriver starts the program with "--automation" and connects to
// the web engine's inspector server. Only then does the shell allow
// automation on its web context; a session that asks for a browsing
// context gets the main window's view. Main thread only.
#include <webkit2/webkit2.h>

#include <array>
#include <functional>
#include <string_view>

#include "config/app_context.hpp"
#include "shell/gobject_ptr.hpp"

namespace vexlo::shell {

class Automation {
 public:
  // The main window's view, or null when there is none.
  using MainView = std::function<WebKitWebView*()>;

  Automation(WebKitWebContext* context, const config::ProductInfo& product, MainView main_view);
  ~Automation();
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

 private:
  static void on_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer self);

  WebKitWebContext* context_;
  const config::ProductInfo& product_;
  MainView main_view_;
  GObjectPtr<WebKitAutomationSession> session_;  // the latest; the driver runs one at a time
};

// "1.0.0" as major, minor and micro; parts that are missing or not numbers
// are 0.
std::array<guint64, 3> version_parts(std::string_view version);

}  // namespace vexlo::shell
