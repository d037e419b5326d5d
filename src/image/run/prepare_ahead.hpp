#pragma once
// Prepares the images of a run on several threads, ahead of the one thread
// that takes them in input order. Only preparing runs ahead; whatever is
// placed or reported stays with the taking thread.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "image/run/batch_bounds.hpp"
#include "image/run/pipeline_stages.hpp"

namespace vexlo::image {

class PrepareAhead {
 public:
  using Prepare = std::function<PreparedImage(std::size_t index)>;
  using Estimate = std::function<std::uint64_t(std::size_t index)>;

  // Starts up to `bounds.workers` threads at once. An image starts only
  // within `bounds.ahead` of the next one to be taken, and only while the
  // estimates of the images in work and the encoded bytes waiting to be taken
  // fit `bounds.memory_budget`; the next image to be taken always starts.
  // Both functions must not throw.
  PrepareAhead(std::size_t count, const BatchBounds& bounds, Prepare prepare, Estimate estimate);
  // Starts nothing more, waits for the images in work, and drops every
  // prepared image not taken.
  ~PrepareAhead();
  PrepareAhead(const PrepareAhead&) = delete;
  PrepareAhead& operator=(const PrepareAhead&) = delete;

  // The prepared image at `index`, waiting for it. Call with 0, 1, 2...
  // When no thread could be started, the calling thread prepares it.
  PreparedImage take(std::size_t index);

 private:
  enum class State { kWaiting, kStarted, kDone };
  struct Slot {
    State state = State::kWaiting;
    std::uint64_t held = 0;  // bytes counted against the budget until taken
    PreparedImage image;
  };

  void work();
  // Prepares the image at `index`, already claimed; the lock is held on entry
  // and on return.
  void prepare_claimed(std::size_t index, std::unique_lock<std::mutex>& lock);

  const BatchBounds bounds_;
  const Prepare prepare_;
  const Estimate estimate_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Slot> slots_;
  std::size_t next_claim_ = 0;
  std::size_t next_take_ = 0;
  std::uint64_t reserved_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;  // last: joined before the rest goes
};

}  // namespace vexlo::image
