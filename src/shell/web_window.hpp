#pragma once
// One application window: a frameless GTK window holding a web view that
// shows a page of the app origin. Main thread only.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/app_context.hpp"
#include "core/json.hpp"
#include "shell/reveal_when_drawn.hpp"

namespace vexlo::shell {

struct WebWindowEvents {
  // One message text from the page; only pages of the app origin get here.
  std::function<void(const std::string& text)> message;
  // A shell event for this window's own page ("shell:window-resized", "shell:drag-*").
  std::function<void(std::string_view event, const OrderedJson& payload)> shell_event;
  // The GTK window is gone.
  std::function<void()> destroyed;
};

class WebWindow {
 public:
  // A window `controlled_by_automation` shows a WebDriver session's page:
  // the session may close it, which closes the window.
  WebWindow(WebKitWebContext* context, const config::WindowConfig& config, GdkPixbuf* icon,
            WebWindowEvents events, bool controlled_by_automation = false);
  ~WebWindow();
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  const std::string& label() const { return label_; }
  bool alive() const { return window_ != nullptr; }
  GtkWindow* gtk_window() const { return window_; }
  WebKitWebView* view() const { return view_; }

  // Hands one JSON text to the page's delivery function; texts reach the
  // page in the order they are delivered.
  void deliver(const std::string& json_text);

  // Maps the hidden window out of sight so its page draws; show() then
  // reveals it with that frame (see RevealWhenDrawn).
  void draw_unseen();
  void show();
  void hide();
  void focus();
  void minimize();
  void maximize();
  void unmaximize();
  // The state asked for last until the window manager confirms it.
  bool is_maximized() const;
  void close();
  void eval(const std::string& script);
  // Moves the window with the pointer, as a caption drag would.
  void begin_move_drag();
  // Resizes the window from `edge` with the pointer, as a frame's border
  // would; `pressed` is the screen point of the press (else the pointer's).
  void begin_resize_drag(GdkWindowEdge edge, std::optional<std::pair<int, int>> pressed);

 private:
  void build_frame(const config::WindowConfig& config);
  void paint_background(const std::string& colour);
  void connect_view();
  void connect_drag_and_drop();
  void report_size();

  static void on_destroy(GtkWidget*, gpointer self);
  static void on_view_close(WebKitWebView*, gpointer self);
  static void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static gboolean on_drag_motion(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time,
                                 gpointer self);
  static void on_drag_leave(GtkWidget*, GdkDragContext* context, guint time, gpointer self);
  static gboolean on_drag_drop(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time,
                               gpointer self);
  static void on_drag_data(GtkWidget*, GdkDragContext* context, gint x, gint y,
                           GtkSelectionData* data, guint info, guint time, gpointer self);

  std::string label_;
  GtkWindow* window_ = nullptr;
  GtkWidget* frame_ = nullptr;  // holds the view
  WebKitWebView* view_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  WebWindowEvents events_;
  std::unique_ptr<RevealWhenDrawn> reveal_;

  bool maximized_ = false;
  std::optional<bool> requested_maximized_;
  std::optional<std::tuple<int, int, bool>> reported_size_;

  // The file drag in progress over the view, if any.
  GdkDragContext* drag_ = nullptr;
  bool dropping_ = false;
  guint leave_source_ = 0;
};

// Local paths of a text/uri-list; other URIs are left out.
std::vector<std::string> paths_from_uris(const char* const* uris);

}  // namespace vexlo::shell
