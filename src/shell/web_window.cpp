/*
 * Builds one top-level GTK window around a WebKit view that loads the app origin, with the bridge
 * script injected. Everything the owner must know goes through the WebWindowEvents callbacks: page
 * strings, shell events and destruction. When GTK destroys the window, on_destroy nulls window_,
 * view_ and frame_, so every later command is a no-op. Navigation is kept to the app origin, and
 * new windows and responses the view cannot display are refused. File drags are taken from the
 * view and reported as shell:drag-enter, -over, -leave and -drop events; other drags stay the
 * view's.
 */
#include "shell/web_window.hpp"

#include <utility>

#include "shell/app_web_context.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/page_script.hpp"

namespace vexlo::shell {
namespace {

// The atom is interned from a static string, so each call returns the same atom cheaply.
GdkAtom uri_list_atom() {
  return gdk_atom_intern_static_string("text/uri-list");
}

bool offers_uri_list(GdkDragContext* context) {
  for (GList* target = gdk_drag_context_list_targets(context); target != nullptr;
       target = target->next) {
    if (GDK_POINTER_TO_ATOM(target->data) == uri_list_atom()) return true;
  }
  return false;
}

// Completion for deliver. It takes no user data, only frees what the call returned, and ignores
// errors.
void finish_delivery(GObject* view, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value != nullptr) g_object_unref(value);
  // A page that is loading or gone has no receiver; the message is dropped.
  if (error != nullptr) g_error_free(error);
}

// Where the pointer is on the screen: a drag the page asked for starts there.
std::pair<int, int> pointer_position(GtkWindow* window) {
  // Root-window coordinates of the default seat's pointer, as the begin-drag calls expect.
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window)));
  int x = 0;
  int y = 0;
  gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
  return {x, y};
}

}  // namespace

std::vector<std::string> paths_from_uris(const char* const* uris) {
  std::vector<std::string> paths;
  for (; uris != nullptr && *uris != nullptr; ++uris) {
    GCharPtr path(g_filename_from_uri(*uris, nullptr, nullptr));
    if (path) paths.emplace_back(path.get());
  }
  return paths;
}

WebWindow::WebWindow(WebKitWebContext* context, const config::WindowConfig& config, GdkPixbuf* icon,
                     WebWindowEvents events, bool controlled_by_automation)
    : label_(config.label), events_(std::move(events)) {
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window_, config.title.c_str());
  // The role tells the windows apart for the window manager (and tests).
  gtk_window_set_role(window_, label_.c_str());
  gtk_window_set_decorated(window_, config.decorations);
  gtk_window_set_resizable(window_, config.resizable);
  gtk_window_set_keep_above(window_, config.always_on_top);
  gtk_window_set_skip_taskbar_hint(window_, config.skip_taskbar);
  gtk_window_set_skip_pager_hint(window_, config.skip_taskbar);
  gtk_window_set_focus_on_map(window_, config.focus);
  if (config.center) gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
  if (icon != nullptr) gtk_window_set_icon(window_, icon);

  content_ = webkit_user_content_manager_new();
  // The handler is connected before it is registered, so the first message finds it. The detail in
  // the signal name limits it to this handler's messages.
  g_signal_connect(content_,
                   (std::string("script-message-received::") + kMessageHandlerName).c_str(),
                   G_CALLBACK(on_script_message), this);
  webkit_user_content_manager_register_script_message_handler(content_, kMessageHandlerName);
  // The script is injected only into top frames whose URL matches the app origin followed by any
  // path.
  const std::string origin_pattern = std::string(config::kAppOrigin) + "/*";
  const char* allow[] = {origin_pattern.c_str(), nullptr};
  WebKitUserScript* script =
      webkit_user_script_new(bridge_script(label_).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(content_, script);
  webkit_user_script_unref(script);

  // is-controlled-by-automation can only be set while the view is being built, so it is passed
  // here.
  view_ = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content_,
      "is-controlled-by-automation", static_cast<gboolean>(controlled_by_automation), nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  // Developer tools are off, and script cannot open windows on its own.
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);

  // build_frame runs first because paint_background styles frame_ and connect_drag_and_drop uses
  // view_.
  build_frame(config);
  paint_background(config.background);
  connect_view();
  if (config.drag_drop_enabled) connect_drag_and_drop();
  // Ending a WebDriver session closes its view.
  if (controlled_by_automation) g_signal_connect(view_, "close", G_CALLBACK(on_view_close), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);

  webkit_web_view_load_uri(view_, (std::string(config::kAppOrigin) + config.url).c_str());
  // Realized but not shown: the page loads and runs its scripts unseen.
  gtk_widget_show_all(frame_);
  gtk_widget_realize(GTK_WIDGET(window_));
  reveal_ = std::make_unique<RevealWhenDrawn>(window_, view_, config.skip_taskbar);
  if (config.visible) gtk_widget_show(GTK_WIDGET(window_));
}

WebWindow::~WebWindow() {
  // reveal_ goes first so its pending timer and frame wait end while the window still exists. The
  // idle leave source would otherwise run on a deleted object. Handlers are disconnected before
  // the destroy, so on_destroy and the destroyed callback do not run for a window the owner itself
  // is deleting.
  reveal_.reset();
  if (leave_source_ != 0) g_source_remove(leave_source_);
  g_signal_handlers_disconnect_by_data(content_, this);
  // A null window_ means on_destroy already ran and GTK has destroyed the widgets. Only content_,
  // created here, remains to release.
  if (window_ != nullptr) {
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(frame_, this);
    gtk_widget_destroy(GTK_WIDGET(window_));
  }
  g_object_unref(content_);
}

// The event box sits between the window and the view.
void WebWindow::build_frame(const config::WindowConfig& config) {
  frame_ = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(frame_), GTK_WIDGET(view_));
  gtk_container_add(GTK_CONTAINER(window_), frame_);
  if (config.resizable) {
    gtk_window_set_default_size(window_, config.width, config.height);
    // Only the limits that are set count. For example, min_width 400 with no min_height gives
    // minimum hints of 400×0.
    if (config.min_width || config.min_height) {
      GdkGeometry geometry{};
      geometry.min_width = config.min_width.value_or(0);
      geometry.min_height = config.min_height.value_or(0);
      gtk_window_set_geometry_hints(window_, nullptr, &geometry, GDK_HINT_MIN_SIZE);
    }
    // Undecorated, the window gets no border from the window manager: the
    // page's edge bands ask for the resize (begin_resize_drag), since the
    // presses on them reach the view and no GTK widget around it.
  } else {
    // A fixed window takes its size from the view's size request.
    gtk_widget_set_size_request(GTK_WIDGET(view_), config.width, config.height);
  }
}

void WebWindow::paint_background(const std::string& colour) {
  GdkRGBA rgba{};
  // An empty or unparsable colour leaves both view and window with their defaults. Only a colour
  // that gdk_rgba_parse accepts reaches the CSS rule.
  if (colour.empty() || !gdk_rgba_parse(&rgba, colour.c_str())) return;
  // The view paints it until the page's first frame, the window wherever
  // the view has not drawn yet.
  webkit_web_view_set_background_color(view_, &rgba);
  GObjectPtr<GtkCssProvider> css(gtk_css_provider_new());
  const std::string rule = "* { background-color: " + colour + "; }";
  gtk_css_provider_load_from_data(css.get(), rule.c_str(), -1, nullptr);
  // The provider is added to these two widgets' own style contexts, so the rule styles the window
  // and frame, not the view inside them.
  for (GtkWidget* widget : {GTK_WIDGET(window_), frame_}) {
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                   GTK_STYLE_PROVIDER(css.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
}

void WebWindow::connect_view() {
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(on_configure), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(on_window_state), this);
}

void WebWindow::connect_drag_and_drop() {
  g_signal_connect(view_, "drag-motion", G_CALLBACK(on_drag_motion), this);
  g_signal_connect(view_, "drag-leave", G_CALLBACK(on_drag_leave), this);
  g_signal_connect(view_, "drag-drop", G_CALLBACK(on_drag_drop), this);
  g_signal_connect(view_, "drag-data-received", G_CALLBACK(on_drag_data), this);
}

// The text is passed as the argument "message" to the fixed kDeliverFunctionBody, never as script.
// g_variant_new_string requires valid UTF-8, so invalid bytes are first replaced. The result is
// not awaited.
void WebWindow::deliver(const std::string& json_text) {
  if (view_ == nullptr) return;
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
  if (g_utf8_validate(json_text.data(), static_cast<gssize>(json_text.size()), nullptr)) {
    g_variant_builder_add(&arguments, "{sv}", "message", g_variant_new_string(json_text.c_str()));
  } else {
    GCharPtr valid(g_utf8_make_valid(json_text.data(), static_cast<gssize>(json_text.size())));
    g_variant_builder_add(&arguments, "{sv}", "message", g_variant_new_string(valid.get()));
  }
  webkit_web_view_call_async_javascript_function(view_, kDeliverFunctionBody, -1,
                                                 g_variant_builder_end(&arguments), nullptr,
                                                 nullptr, nullptr, finish_delivery, nullptr);
}

// Each of these forwards to reveal_ only while the window lives.
void WebWindow::draw_unseen() {
  if (window_ != nullptr) reveal_->draw_unseen();
}

void WebWindow::show() {
  if (window_ != nullptr) reveal_->show();
}

void WebWindow::hide() {
  if (window_ == nullptr) return;
  reveal_->cancel();
  gtk_widget_hide(GTK_WIDGET(window_));
}

void WebWindow::focus() {
  if (window_ != nullptr) reveal_->focus();
}

void WebWindow::minimize() {
  if (window_ != nullptr) gtk_window_iconify(window_);
}

void WebWindow::maximize() {
  if (window_ == nullptr) return;
  // The requested state is kept until a window-state event reports the real one.
  requested_maximized_ = true;
  gtk_window_maximize(window_);
}

void WebWindow::unmaximize() {
  if (window_ == nullptr) return;
  requested_maximized_ = false;
  gtk_window_unmaximize(window_);
}

// Between maximize() and the window manager's event, this answers true even though maximized_ is
// still false.
bool WebWindow::is_maximized() const {
  return requested_maximized_.value_or(maximized_);
}

// The destroy signal then runs on_destroy, which clears the pointers.
void WebWindow::close() {
  if (window_ != nullptr) gtk_widget_destroy(GTK_WIDGET(window_));
}

void WebWindow::eval(const std::string& script) {
  if (view_ == nullptr) return;
  // No callback is given, so the script's result and errors are dropped.
  webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
}

void WebWindow::begin_move_drag() {
  if (window_ == nullptr) return;
  const auto [x, y] = pointer_position(window_);
  gtk_window_begin_move_drag(window_, GDK_BUTTON_PRIMARY, x, y, GDK_CURRENT_TIME);
}

void WebWindow::begin_resize_drag(GdkWindowEdge edge, std::optional<std::pair<int, int>> pressed) {
  if (window_ == nullptr) return;
  // A press position sent by the page, when given, starts the drag there; otherwise the current
  // pointer position is used.
  const auto [x, y] = pressed.value_or(pointer_position(window_));
  gtk_window_begin_resize_drag(window_, edge, GDK_BUTTON_PRIMARY, x, y, GDK_CURRENT_TIME);
}

void WebWindow::report_size() {
  if (window_ == nullptr) return;
  int width = 0;
  int height = 0;
  gtk_window_get_size(window_, &width, &height);
  // Reports only changes. Two configure events at 800×600, unmaximized, send one
  // shell:window-resized.
  const auto size = std::make_tuple(width, height, maximized_);
  if (reported_size_ == size) return;
  reported_size_ = size;
  OrderedJson payload;
  payload["width"] = width;
  payload["height"] = height;
  payload["maximized"] = maximized_;
  events_.shell_event("shell:window-resized", payload);
}

void WebWindow::on_destroy(GtkWidget*, gpointer data) {
  auto* self = static_cast<WebWindow*>(data);
  // View handlers are cut before the pointers are cleared. Resetting reveal_ cancels its waits,
  // and the nulled pointers turn every command into a no-op. The owner's destroyed callback runs
  // last.
  g_signal_handlers_disconnect_by_data(self->view_, self);
  self->reveal_.reset();
  self->window_ = nullptr;
  self->view_ = nullptr;
  self->frame_ = nullptr;
  if (self->events_.destroyed) self->events_.destroyed();
}

void WebWindow::on_view_close(WebKitWebView*, gpointer data) {
  static_cast<WebWindow*>(data)->close();
}

void WebWindow::on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                  gpointer data) {
  auto* self = static_cast<WebWindow*>(data);
  // Only pages of the app origin may talk to the shell.
  if (self->view_ == nullptr || !is_app_uri(webkit_web_view_get_uri(self->view_))) return;
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (!jsc_value_is_string(value)) return;
  GCharPtr text(jsc_value_to_string(value));
  if (text && self->events_.message) self->events_.message(text.get());
}

gboolean WebWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type, gpointer) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      // No frame of the window may leave the app origin (a dropped file or a
      // link included).
      WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
          WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      if (is_app_uri(uri)) {
        webkit_policy_decision_use(decision);
      } else {
        webkit_policy_decision_ignore(decision);
      }
      // Returning TRUE marks the decision as taken here.
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
      if (!webkit_response_policy_decision_is_mime_type_supported(
              WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
        webkit_policy_decision_ignore(decision);  // never a download
        return TRUE;
      }
      // Displayable responses get WebKit's default handling.
      return FALSE;
  }
  return FALSE;
}

gboolean WebWindow::on_configure(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<WebWindow*>(data)->report_size();
  return FALSE;
}

gboolean WebWindow::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  auto* self = static_cast<WebWindow*>(data);
  // Only changes to the maximized bit count. They replace any requested state with the real one
  // and report it.
  if ((event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) != 0) {
    self->maximized_ = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    self->requested_maximized_.reset();
    self->report_size();
  }
  return FALSE;
}

// A drag of files is the shell's: the view never sees it, so a dropped file
// cannot open in it. Other drags (inside the page) stay the view's.
gboolean WebWindow::on_drag_motion(GtkWidget* widget, GdkDragContext* context, gint, gint,
                                   guint time, gpointer data) {
  auto* self = static_cast<WebWindow*>(data);
  // Drags without a URI list return FALSE and go on to the view.
  if (!offers_uri_list(context)) return FALSE;
  // A new motion means the drag came back, so a leave still pending is dropped unreported.
  if (self->leave_source_ != 0) {
    g_source_remove(self->leave_source_);
    self->leave_source_ = 0;
  }
  // A new context asks for the paths, and drag-enter is sent when they arrive. Later motions of
  // the same drag send drag-over.
  if (self->drag_ != context) {
    self->drag_ = context;
    self->dropping_ = false;
    gtk_drag_get_data(widget, context, uri_list_atom(), time);  // enter, once the paths come
  } else {
    self->events_.shell_event("shell:drag-over", OrderedJson::object());
  }
  // Copy is chosen whenever the source allows it; otherwise the source's suggested action is used.
  const GdkDragAction action = (gdk_drag_context_get_actions(context) & GDK_ACTION_COPY) != 0
                                   ? GDK_ACTION_COPY
                                   : gdk_drag_context_get_suggested_action(context);
  gdk_drag_status(context, action, time);
  return TRUE;
}

void WebWindow::on_drag_leave(GtkWidget* widget, GdkDragContext* context, guint, gpointer data) {
  auto* self = static_cast<WebWindow*>(data);
  // Stopping the emission keeps the view from seeing the leave.
  if (context != self->drag_) return;
  g_signal_stop_emission_by_name(widget, "drag-leave");
  // GTK sends a leave right before a drop; only a leave that no drop
  // follows is reported.
  if (self->leave_source_ == 0) {
    // The leave is reported one idle turn later, unless a drop has set dropping_ or removed the
    // source by then.
    self->leave_source_ = g_idle_add(
        [](gpointer data) -> gboolean {
          auto* self = static_cast<WebWindow*>(data);
          self->leave_source_ = 0;
          if (!self->dropping_) {
            self->drag_ = nullptr;
            self->events_.shell_event("shell:drag-leave", OrderedJson::object());
          }
          return G_SOURCE_REMOVE;
        },
        self);
  }
}

gboolean WebWindow::on_drag_drop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time,
                                 gpointer data) {
  auto* self = static_cast<WebWindow*>(data);
  if (!offers_uri_list(context)) return FALSE;
  // This cancels the leave GTK sent just before the drop.
  if (self->leave_source_ != 0) {
    g_source_remove(self->leave_source_);
    self->leave_source_ = 0;
  }
  self->drag_ = context;
  self->dropping_ = true;
  gtk_drag_get_data(widget, context, uri_list_atom(), time);
  return TRUE;
}

void WebWindow::on_drag_data(GtkWidget* widget, GdkDragContext* context, gint, gint,
                             GtkSelectionData* selection, guint, guint time, gpointer data) {
  auto* self = static_cast<WebWindow*>(data);
  // Data for other contexts is left to the view. Stopping the emission keeps the paths from the
  // view.
  if (context != self->drag_) return;
  g_signal_stop_emission_by_name(widget, "drag-data-received");
  char** uris = gtk_selection_data_get_uris(selection);
  OrderedJson payload;
  payload["paths"] = paths_from_uris(uris);
  g_strfreev(uris);
  // The same signal answers both requests. While dropping, the drop is finished as successful
  // without deleting the source, and shell:drag-drop is sent. Otherwise the data is the first
  // answer of a new drag and is reported as shell:drag-enter.
  if (self->dropping_) {
    self->drag_ = nullptr;
    self->dropping_ = false;
    gtk_drag_finish(context, TRUE, FALSE, time);
    self->events_.shell_event("shell:drag-drop", payload);
  } else {
    self->events_.shell_event("shell:drag-enter", payload);
  }
}

}  // namespace vexlo::shell
