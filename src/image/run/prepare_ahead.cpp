#include "image/run/prepare_ahead.hpp"

#include <system_error>
#include <utility>

namespace vexlo::image {

PrepareAhead::PrepareAhead(std::size_t count, const BatchBounds& bounds, Prepare prepare,
                           Estimate estimate)
    : bounds_(bounds), prepare_(std::move(prepare)), estimate_(std::move(estimate)), slots_(count) {
  const std::size_t workers = std::min(bounds.workers, count);
  for (std::size_t i = 0; i < workers; ++i) {
    try {
      workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // Fewer threads only mean less ahead; with none, `take` prepares each
      // image itself.
      break;
    }
  }
}

PrepareAhead::~PrepareAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void PrepareAhead::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] {
      return stopping_ || next_claim_ >= slots_.size() || next_claim_ < next_take_ + bounds_.ahead;
    });
    if (stopping_ || next_claim_ >= slots_.size()) return;
    prepare_claimed(next_claim_++, lock);
  }
}

void PrepareAhead::prepare_claimed(std::size_t index, std::unique_lock<std::mutex>& lock) {
  Slot& slot = slots_[index];
  slot.state = State::kStarted;
  lock.unlock();
  const std::uint64_t estimate = estimate_(index);
  lock.lock();
  // The image to be taken next is never held back, so a run cannot stall on
  // the budget however large its images are.
  changed_.wait(lock, [&] {
    return stopping_ || index == next_take_ || reserved_ + estimate <= bounds_.memory_budget;
  });
  if (stopping_) return;
  reserved_ += estimate;
  lock.unlock();
  PreparedImage image = prepare_(index);
  lock.lock();
  // From here on the image holds only its encoded bytes.
  slot.held = image.output.bytes.size();
  reserved_ = reserved_ - estimate + slot.held;
  slot.image = std::move(image);
  slot.state = State::kDone;
  changed_.notify_all();
}

PreparedImage PrepareAhead::take(std::size_t index) {
  std::unique_lock lock(mutex_);
  Slot& slot = slots_[index];
  // With threads, one of them takes the image up: preparing it here as well
  // would put one image more in work than the bounds allow.
  if (workers_.empty() && slot.state == State::kWaiting) {
    next_claim_ = index + 1;
    prepare_claimed(index, lock);
  }
  changed_.wait(lock, [&] { return slot.state == State::kDone; });
  reserved_ -= slot.held;
  next_take_ = index + 1;
  changed_.notify_all();
  return std::move(slot.image);
}

}  // namespace vexlo::image
