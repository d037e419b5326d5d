/*
 * Hands out upload places under two caps, one on all uploads and one per client address, and when
 * a cap is reached evicts the slowest judged upload below the give-way rate. Each place is a
 * shared Holder kept in holders_ and also held by one movable Slot. remove clears holding before
 * dropping the holder from the list, so a Slot whose upload was evicted frees nothing when it is
 * released.
 */
#include "upload/upload_slots.hpp"

#include <algorithm>
#include <utility>

namespace vexlo::upload {

UploadSlots::Slot::Slot(Slot&& other) noexcept
    : slots_(std::exchange(other.slots_, nullptr)), holder_(std::move(other.holder_)) {}

// Frees this slot's own place before taking the other's, so moving onto a held slot does not leave
// its place taken.
UploadSlots::Slot& UploadSlots::Slot::operator=(Slot&& other) noexcept {
  if (this != &other) {
    release();
    slots_ = std::exchange(other.slots_, nullptr);
    holder_ = std::move(other.holder_);
  }
  return *this;
}

void UploadSlots::Slot::add_received(std::uint64_t bytes) {
  if (holder_) holder_->received += bytes;
}

void UploadSlots::Slot::release() {
  // An upload evicted by take already has holding false and is out of the list, so only a place
  // still held is removed.
  if (holder_ && holder_->holding) slots_->remove(holder_);
  holder_.reset();
}

void UploadSlots::remove(const std::shared_ptr<Holder>& holder) {
  holder->holding = false;
  holders_.remove(holder);
}

UploadSlots::Slot UploadSlots::take(const std::string& address, Clock::time_point now,
                                    std::function<void()> give_way) {
  const auto same_address = [&address](const std::shared_ptr<Holder>& holder) {
    return holder->address == address;
  };
  const bool address_full =
      static_cast<std::size_t>(std::count_if(holders_.begin(), holders_.end(), same_address)) >=
      rules_.max_per_address;
  const bool all_full = holders_.size() >= rules_.max_uploads;
  if (address_full || all_full) {
    // The one to make room: among the address's own uploads when its share
    // is taken, else among all.
    std::shared_ptr<Holder> slowest;
    double slowest_rate = 0;
    for (const auto& holder : holders_) {
      if (address_full && !same_address(holder)) continue;
      const auto ran = std::chrono::duration<double>(now - holder->start);
      // Skipping a zero or negative run time keeps the division valid when judged_after is zero.
      // Example: 300000 bytes after 3 s is 100000 bytes/s, below the default 262144, so that
      // upload may give way.
      if (ran < rules_.judged_after || ran.count() <= 0) continue;
      const double rate = static_cast<double>(holder->received) / ran.count();
      if (rate >= static_cast<double>(rules_.give_way_rate)) continue;
      if (!slowest || rate < slowest_rate) {
        slowest = holder;
        slowest_rate = rate;
      }
    }
    // No upload qualifies, so the caller gets an empty slot.
    if (!slowest) return {};
    remove(slowest);
    // Called after removal, so the evicted upload's Slot no longer holds a place.
    if (slowest->give_way) slowest->give_way();
  }
  auto holder = std::make_shared<Holder>(Holder{address, now, 0, std::move(give_way), true});
  holders_.push_back(holder);
  return Slot(this, std::move(holder));
}

}  // namespace vexlo::upload
