#pragma once
// The text a failing call throws, for tests that compare error texts.
#include <gtest/gtest.h>

#include <string>

#include "core/failure.hpp"

namespace vexlo::test {

// The text of the Failure that `call` throws; a call that succeeds fails
// the test.
template <class Call>
std::string failure_text(Call call) {
  try {
    call();
  } catch (const Failure& failure) {
    return failure.what();
  }
  ADD_FAILURE() << "expected a Failure";
  return {};
}

}  // namespace vexlo::test
