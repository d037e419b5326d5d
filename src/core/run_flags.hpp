#pragma once
// The two process-wide values that steer batch runs.
#include <atomic>
#include <cstdint>

namespace vexlo {

// Set by the cancel command, cleared before each run; read between steps.
inline std::atomic<bool> cancel_requested{false};

// Gives an image its number when its caller passes no index.
inline std::atomic<std::uint64_t> batch_counter{0};

inline bool is_cancel_requested() {
  return cancel_requested.load(std::memory_order_relaxed);
}

}  // namespace vexlo
