#pragma once
#include <stdexcept>

namespace vexlo {

// A failed step, carrying the exact text the caller reports. Library code
// throws it; the command layer answers with its text unchanged.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vexlo
