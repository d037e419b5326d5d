#pragma once
// Who may upload while others do.
//
// A few uploads run at once, and one client address holds at most a share
// of them, so one computer alone cannot shut every phone out. Many slow
// clients from several addresses still could: an upload only has to beat a
// low minimum rate to keep its slot (see upload_deadline.hpp). So when an
// upload finds no slot free (or its address's share taken), the slowest
// upload in progress makes room for it, provided that upload has run long
// enough to be judged and its average rate is below one that no phone on a
// local network is that slow. A phone's upload is never that slow, so it
// never gives way; a trickling client does, each time someone needs its
// place.
//
// Used from the server's network thread only.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

namespace vexlo::upload {

struct SlotRules {
  std::size_t max_uploads = 4;
  std::size_t max_per_address = 2;
  // An upload's rate is judged only after it ran this long.
  std::chrono::milliseconds judged_after{2'000};
  // Bytes per second on average below which a judged upload gives way.
  std::uint64_t give_way_rate = 256 * 1024;
};

class UploadSlots {
 public:
  using Clock = std::chrono::steady_clock;

 private:
  struct Holder {
    std::string address;
    Clock::time_point start;
    std::uint64_t received = 0;
    std::function<void()> give_way;
    bool holding = true;
  };

 public:
  // One upload's place; an empty one was refused. Destroying it frees the
  // place unless the upload already gave it away.
  class Slot {
   public:
    Slot() = default;
    ~Slot() { release(); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    Slot(Slot&& other) noexcept;
    Slot& operator=(Slot&& other) noexcept;

    explicit operator bool() const { return holder_ != nullptr; }
    // Body bytes the upload has received so far, which its rate is judged by.
    void add_received(std::uint64_t bytes);
    // Frees the place now (the upload no longer needs it).
    void release();

   private:
    friend class UploadSlots;
    Slot(UploadSlots* slots, std::shared_ptr<Holder> holder)
        : slots_(slots), holder_(std::move(holder)) {}
    UploadSlots* slots_ = nullptr;
    std::shared_ptr<Holder> holder_;
  };

  explicit UploadSlots(SlotRules rules) : rules_(rules) {}

  // A place for an upload from `address` starting `now`, after the slowest
  // judged upload below the give-way rate made room if it had to; an empty
  // slot when none can. `give_way` is called (from within a later take) when
  // this upload must end to free its place; its slot is then already empty
  // of the place.
  Slot take(const std::string& address, Clock::time_point now, std::function<void()> give_way);

  std::size_t in_use() const { return holders_.size(); }

 private:
  void remove(const std::shared_ptr<Holder>& holder);

  SlotRules rules_;
  std::list<std::shared_ptr<Holder>> holders_;
};

}  // namespace vexlo::upload
