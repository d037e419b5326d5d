/*
 * Lets WebDriver sessions drive the program. The constructor allows automation on the context and
 * listens for new sessions; each new session is told the product's name and numeric version, and
 * gets the main view when it asks for one.
 */
#include "shell/automation.hpp"

#include <charconv>

namespace vexlo::shell {

std::array<guint64, 3> version_parts(std::string_view version) {
  std::array<guint64, 3> parts{0, 0, 0};
  for (auto& part : parts) {
    const auto dot = version.find('.');
    const std::string_view text = version.substr(0, dot);
    guint64 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A part counts only when all of its text is a number, so "1.x.3" gives 1, 0, 3 and an empty
    // string gives 0, 0, 0; anything after a third dot is never read.
    if (error == std::errc() && end == text.data() + text.size()) part = value;
    if (dot == std::string_view::npos) break;
    version.remove_prefix(dot + 1);
  }
  return parts;
}

Automation::Automation(WebKitWebContext* context, const config::ProductInfo& product,
                       MainView main_view)
    : context_(context), product_(product), main_view_(std::move(main_view)) {
  webkit_web_context_set_automation_allowed(context_, TRUE);
  g_signal_connect(context_, "automation-started", G_CALLBACK(on_started), this);
}

Automation::~Automation() {
  // The context and the held session may still emit after this object goes, so every handler bound
  // to it is cut off.
  g_signal_handlers_disconnect_by_data(context_, this);
  if (session_) g_signal_handlers_disconnect_by_data(session_.get(), this);
}

void Automation::on_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  auto* self = static_cast<Automation*>(data);
  // The driver matches the session's browserName and browserVersion
  // against these.
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, self->product_.name.c_str());
  const auto version = version_parts(self->product_.version);
  webkit_application_info_set_version(info, version[0], version[1], version[2]);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // Only the latest session is served: the previous session's handler is cut off before its handle
  // is replaced.
  if (self->session_) g_signal_handlers_disconnect_by_data(self->session_.get(), self);
  // The signal only lends the session, so a reference is taken before the handle owns it.
  self->session_.reset(WEBKIT_AUTOMATION_SESSION(g_object_ref(session)));
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), self);
}

WebKitWebView* Automation::on_create_web_view(WebKitAutomationSession*, gpointer data) {
  // The program has one page to drive; it never opens a window for a session.
  return static_cast<Automation*>(data)->main_view_();
}

}  // namespace vexlo::shell
