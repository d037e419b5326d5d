#pragma once
// A clock and one-shot timers, so that timed logic can run on virtual time
// in tests and on the GUI loop in the program.
#include <chrono>
#include <functional>

namespace vexlo {

class Timers {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~Timers() = default;
  virtual Clock::time_point now() = 0;
  // Runs `task` once after `delay`.
  virtual void after(std::chrono::milliseconds delay, std::function<void()> task) = 0;
};

}  // namespace vexlo
