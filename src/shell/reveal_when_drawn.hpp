#pragma once
// Shows a window with its page already drawn. A web view draws nothing while
// its window is unmapped, so a window shown plainly is a blank box until the
// page's first frame arrives, which can take a second. A window asked to draw
// unseen is mapped with its shape cut down to the one pixel at its centre
// (where the splash, centred and above it, covers it): the view, mapped,
// draws, and showing the window lifts the shape once the page has presented
// a frame, or kLongestWait after the show at the latest. Displays without
// shapes show the window plainly. Main thread only.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>

namespace vexlo::shell {

class RevealWhenDrawn {
 public:
  static constexpr std::chrono::milliseconds kLongestWait{2000};

  RevealWhenDrawn(GtkWindow* window, WebKitWebView* view, bool skip_taskbar);
  ~RevealWhenDrawn();
  RevealWhenDrawn(const RevealWhenDrawn&) = delete;
  RevealWhenDrawn& operator=(const RevealWhenDrawn&) = delete;

  // Maps the hidden window out of sight so its page draws.
  void draw_unseen();
  // Shows the window: one drawing unseen is revealed with its page drawn,
  // a hidden one is shown at once.
  void show();
  // Focuses the window now, or when it is revealed.
  void focus();
  // The window is being hidden: nothing is revealed any more.
  void cancel();

 private:
  void reveal();
  void stop_waiting();
  static void on_frame_presented(GObject* view, GAsyncResult* result, gpointer self);
  static gboolean on_wait_over(gpointer self);

  GtkWindow* window_;
  WebKitWebView* view_;
  bool skip_taskbar_;
  bool unseen_ = false;  // mapped with the one-pixel shape
  bool focus_on_reveal_ = false;
  // While unseen: the page has drawn once this is null again, and a show
  // waits for that while the wait-over timer runs.
  GCancellable* frame_wait_ = nullptr;
  guint wait_over_source_ = 0;
};

}  // namespace vexlo::shell
