#pragma once
#include <stdexcept>

namespace vexlo {

// The error text a command answers with, unchanged.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vexlo
