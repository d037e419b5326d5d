#pragma once
// When an upload in progress must have brought its next bytes.
//
// Every read of a body also restarts the idle timer, so without this a
// client sending one byte every few seconds could hold an upload slot for
// as long as it liked. A whole-request deadline grown from the stated
// length would not help: a client stating 30 MiB would still get a long
// one, and chunked bodies state none. So an upload gets a grace period (a
// slow start, the phone reading its photo) and from then on must have
// received at least a minimum average rate over its whole time. A phone on
// a poor link sends far faster than that rate and never runs into the
// deadline; a trickling client misses it soon after the grace period and
// its slot is freed.
#include <chrono>
#include <cstdint>

namespace vexlo::upload {

class UploadDeadline {
 public:
  using Clock = std::chrono::steady_clock;

  // `min_rate` in bytes per second (at least 1 counts).
  UploadDeadline(Clock::time_point start, std::chrono::milliseconds grace, std::uint64_t min_rate);

  // The moment by which more than `received` body bytes must have come.
  Clock::time_point after(std::uint64_t received) const;

 private:
  Clock::time_point start_;
  std::chrono::milliseconds grace_;
  std::uint64_t min_rate_;
};

}  // namespace vexlo::upload
