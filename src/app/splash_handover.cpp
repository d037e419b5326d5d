/*
 * Drives the splash-to-main hand-over only through timer callbacks. Set-up records the start time
 * and looks for the splash window. The first ready event draws the main page unseen and waits out
 * the rest of the minimum splash time. Then the splash fades, hides and closes, and the main
 * window is shown. Each window request goes through try_window.
 */
#include "app/splash_handover.hpp"

namespace vexlo {
namespace {

constexpr std::string_view kSplash = "splash";
constexpr std::string_view kMain = "main";

}  // namespace

void SplashHandover::setup_splash() {
  start_ = timers_.now();
  // A zero delay runs the first lookup from the timer rather than inside set-up.
  timers_.after(std::chrono::milliseconds(0), [this] { show_splash(kSplashLookupTries); });
}

void SplashHandover::show_splash(int tries_left) {
  bool found = false;
  try {
    found = windows_.exists(kSplash);
  } catch (...) {
  }
  if (found) {
    try_window(kSplash, [this] { windows_.show(kSplash); });
    try_window(kSplash, [this] { windows_.focus(kSplash); });
    return;
  }
  // With 80 tries 25 ms apart, lookups span about 1,975 ms, then stop without error.
  if (tries_left > 1) {
    timers_.after(kLookupPause, [this, tries_left] { show_splash(tries_left - 1); });
  }
}

void SplashHandover::on_frontend_ready() {
  // exchange returns the earlier value, so only the first event continues, even when two arrive on
  // different threads.
  if (first_event_seen_.exchange(true)) return;
  // The main page draws under the splash while it stays up.
  try_window(kMain, [this] { windows_.draw_unseen(kMain); });
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(timers_.now() - start_);
  // Example: ready 1,200 ms after set-up leaves 1,800 ms; ready at 3,500 ms leaves 0.
  const auto remaining =
      elapsed >= kMinimumSplashTime ? std::chrono::milliseconds(0) : kMinimumSplashTime - elapsed;
  fade_out_splash(remaining);
}

void SplashHandover::fade_out_splash(std::chrono::milliseconds remaining) {
  // Chained delays: the fade starts after `remaining`, the hide 250 ms later, the close and
  // main-window show 50 ms after that.
  timers_.after(remaining, [this] {
    try_window(kSplash, [this] { windows_.eval(kSplash, kFadeScript); });
    timers_.after(kFadeTime, [this] {
      try_window(kSplash, [this] { windows_.hide(kSplash); });
      timers_.after(kHideToClose, [this] {
        try_window(kSplash, [this] { windows_.close(kSplash); });
        try_window(kMain, [this] { windows_.show(kMain); });
        try_window(kMain, [this] { windows_.focus(kMain); });
      });
    });
  });
}

void SplashHandover::try_window(std::string_view label, const std::function<void()>& request) {
  try {
    if (windows_.exists(label)) request();
  } catch (...) {
    // The hand-over never reports a failed window request.
  }
}

}  // namespace vexlo
