#pragma once
// JSON types used across the native side. Input is parsed into `Json`, whose
// objects keep their keys in ascending byte order; output records are built as
// `OrderedJson`, which keeps field order as written.
#include <nlohmann/json.hpp>

namespace vexlo {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

}  // namespace vexlo
