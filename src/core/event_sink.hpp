#pragma once
// Where commands send their events: every web view that listens, or the
// output of the command-line caller.
#include <string_view>

#include "core/json.hpp"

namespace vexlo {

class EventSink {
 public:
  virtual ~EventSink() = default;
  // May be called from any thread; events reach each view in emission order.
  virtual void emit(std::string_view event, const OrderedJson& payload) = 0;
};

}  // namespace vexlo
