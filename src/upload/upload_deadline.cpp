#include "upload/upload_deadline.hpp"

#include <algorithm>

namespace vexlo::upload {

UploadDeadline::UploadDeadline(Clock::time_point start, std::chrono::milliseconds grace,
                               std::uint64_t min_rate)
    : start_(start), grace_(grace), min_rate_(std::max<std::uint64_t>(min_rate, 1)) {}

UploadDeadline::Clock::time_point UploadDeadline::after(std::uint64_t received) const {
  // Bodies are bounded by the request limit, so the product cannot overflow.
  return start_ + grace_ + std::chrono::milliseconds(received * 1000 / min_rate_);
}

}  // namespace vexlo::upload
