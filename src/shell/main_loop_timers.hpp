#pragma once
// Timers on the GTK main loop: tasks run on the main thread.
#include "core/timers.hpp"

namespace vexlo::shell {

class MainLoopTimers final : public Timers {
 public:
  Clock::time_point now() override { return Clock::now(); }
  void after(std::chrono::milliseconds delay, std::function<void()> task) override;
};

}  // namespace vexlo::shell
