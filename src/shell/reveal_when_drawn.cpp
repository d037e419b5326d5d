#include "shell/reveal_when_drawn.hpp"

namespace vexlo::shell {
namespace {

// Settles once a frame drawn after the call has been presented: the second
// animation frame starts only after the first frame is out.
constexpr const char* kFramePresentedFunction =
    "return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => "
    "done(true))));";

void cut_shape_to_centre(GtkWindow* window) {
  // An empty shape would not do: GTK then draws nothing, and the page waits
  // for its first frame to be drawn before it draws the next.
  int width = 0;
  int height = 0;
  gtk_window_get_size(window, &width, &height);
  const cairo_rectangle_int_t centre{width / 2, height / 2, 1, 1};
  cairo_region_t* region = cairo_region_create_rectangle(&centre);
  gtk_widget_shape_combine_region(GTK_WIDGET(window), region);
  cairo_region_destroy(region);
}

void set_unseen_hints(GtkWindow* window, bool unseen, bool skip_taskbar) {
  // Unseen, the window takes no focus and no place in the task bar.
  gtk_window_set_accept_focus(window, !unseen);
  gtk_window_set_skip_taskbar_hint(window, unseen || skip_taskbar);
  gtk_window_set_skip_pager_hint(window, unseen || skip_taskbar);
}

}  // namespace

RevealWhenDrawn::RevealWhenDrawn(GtkWindow* window, WebKitWebView* view, bool skip_taskbar)
    : window_(window), view_(view), skip_taskbar_(skip_taskbar) {}

RevealWhenDrawn::~RevealWhenDrawn() {
  stop_waiting();
}

void RevealWhenDrawn::draw_unseen() {
  GtkWidget* widget = GTK_WIDGET(window_);
  if (gtk_widget_get_visible(widget)) return;
  if (!gdk_display_supports_shapes(gtk_widget_get_display(widget))) return;
  unseen_ = true;
  focus_on_reveal_ = false;
  cut_shape_to_centre(window_);
  set_unseen_hints(window_, true, skip_taskbar_);
  gtk_widget_show(widget);

  frame_wait_ = g_cancellable_new();
  webkit_web_view_call_async_javascript_function(view_, kFramePresentedFunction, -1, nullptr,
                                                 nullptr, nullptr, frame_wait_, on_frame_presented,
                                                 this);
}

void RevealWhenDrawn::show() {
  if (!unseen_) {
    gtk_widget_show(GTK_WIDGET(window_));
    return;
  }
  if (wait_over_source_ != 0) return;  // asked before, waiting for the frame
  if (frame_wait_ == nullptr) {
    reveal();  // drawn already
  } else {
    wait_over_source_ = g_timeout_add(static_cast<guint>(kLongestWait.count()), on_wait_over, this);
  }
}

void RevealWhenDrawn::focus() {
  if (unseen_) {
    focus_on_reveal_ = true;
    return;
  }
  gtk_window_present(window_);
}

void RevealWhenDrawn::cancel() {
  stop_waiting();
  if (!unseen_) return;
  unseen_ = false;
  set_unseen_hints(window_, false, skip_taskbar_);
  gtk_widget_shape_combine_region(GTK_WIDGET(window_), nullptr);
}

void RevealWhenDrawn::reveal() {
  const bool focus = unseen_ && focus_on_reveal_;
  cancel();
  if (focus) gtk_window_present(window_);
}

void RevealWhenDrawn::stop_waiting() {
  if (wait_over_source_ != 0) {
    g_source_remove(wait_over_source_);
    wait_over_source_ = 0;
  }
  if (frame_wait_ != nullptr) {
    // The answer still comes, cancelled, and finds nobody waiting.
    g_cancellable_cancel(frame_wait_);
    g_object_unref(frame_wait_);
    frame_wait_ = nullptr;
  }
}

void RevealWhenDrawn::on_frame_presented(GObject* view, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value != nullptr) g_object_unref(value);
  const bool cancelled =
      error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  if (error != nullptr) g_error_free(error);
  // Cancelled, the window may be gone. A page that failed to answer counts
  // as drawn: it is shown as it is.
  if (cancelled) return;
  auto* self = static_cast<RevealWhenDrawn*>(data);
  g_clear_object(&self->frame_wait_);                // drawn
  if (self->wait_over_source_ != 0) self->reveal();  // the show waits for it
}

gboolean RevealWhenDrawn::on_wait_over(gpointer data) {
  auto* self = static_cast<RevealWhenDrawn*>(data);
  self->wait_over_source_ = 0;
  self->reveal();
  return G_SOURCE_REMOVE;
}

}  // namespace vexlo::shell
