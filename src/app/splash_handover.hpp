#pragma once
// The hand-over from the splash window to the main window: the splash stays
// up at least 3 s from set-up; the page's first "frontend-ready" starts the
// fade and lets the main page draw unseen, then the splash is hidden and
// closed and "main" is shown and focused.
// Free of GTK: time and windows come through interfaces.
#include <atomic>
#include <chrono>
#include <functional>
#include <string_view>

#include "commands/services.hpp"
#include "core/timers.hpp"

namespace vexlo {

inline constexpr std::string_view kFrontendReadyEvent = "frontend-ready";
inline constexpr std::string_view kFadeScript =
    "document.documentElement.classList.add('vexlo-splash-fade-out');";

class SplashHandover {
 public:
  static constexpr int kSplashLookupTries = 80;
  static constexpr std::chrono::milliseconds kLookupPause{25};
  static constexpr std::chrono::milliseconds kMinimumSplashTime{3000};
  static constexpr std::chrono::milliseconds kFadeTime{250};
  static constexpr std::chrono::milliseconds kHideToClose{50};

  SplashHandover(WindowHost& windows, Timers& timers) : windows_(windows), timers_(timers) {}

  // The set-up hook: called once after both windows exist.
  void setup_splash();
  // For every "frontend-ready"; only the first starts the fade.
  void on_frontend_ready();

 private:
  void show_splash(int tries_left);
  void fade_out_splash(std::chrono::milliseconds remaining);
  // Runs one window request; a missing window or a failed request is skipped.
  void try_window(std::string_view label, const std::function<void()>& request);

  WindowHost& windows_;
  Timers& timers_;
  Timers::Clock::time_point start_{};
  std::atomic<bool> first_event_seen_{false};
};

}  // namespace vexlo
