#pragma once
// An event sink for batch runs: every event must be "batch-progress", and
// each payload goes to the test's callback as it is emitted.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/event_sink.hpp"

namespace vexlo::test {

class BatchProgressEvents final : public EventSink {
 public:
  explicit BatchProgressEvents(std::function<void(const OrderedJson&)> on_progress)
      : on_progress_(std::move(on_progress)) {}
  void emit(std::string_view event, const OrderedJson& payload) override {
    EXPECT_EQ(event, "batch-progress");
    on_progress_(payload);
  }

 private:
  std::function<void(const OrderedJson&)> on_progress_;
};

}  // namespace vexlo::test
