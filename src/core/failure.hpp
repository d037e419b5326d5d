#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace vexlo {

// A failed step, carrying the exact text the caller reports. Library code
// throws it; the command layer answers with its text unchanged.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs one step whose failure is reported with `prefix` in front of its own
// text ("Failed to resize image: " + cause).
template <class Step>
auto with_prefix(std::string_view prefix, Step&& step) {
  try {
    return step();
  } catch (const Failure& failure) {
    throw Failure(std::string(prefix) + failure.what());
  }
}

}  // namespace vexlo
