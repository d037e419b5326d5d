#pragma once
// The text forms in which a preset's settings are stored (one row per key in
// `setting_details`, and in the older single-settings table), and the
// reading rules that turn them back into typed settings with defaults.
// Numbers are written and read as plain decimal text (core/decimal_text.hpp).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "image/ops/processing_settings.hpp"

namespace vexlo::store {

// The settings of the seeded "Default" preset. They are also the defaults
// that reading takes for a missing or unreadable value (the two options the
// seeded preset does not store read as true and false).
const image::ProcessingSettings& default_preset_settings();

// The keys that the seeded preset stores: the first 24 settings.
inline constexpr std::size_t kSeededSettingCount = 24;

// "true" or "false".
std::string encode_bool(bool value);

// Exactly "true" or "false"; nothing for any other text.
std::optional<bool> decode_bool(std::string_view text);

// The 26 (key, value text) pairs in declaration order.
std::vector<std::pair<std::string, std::string>> encode_settings(
    const image::ProcessingSettings& settings);

// The settings from stored texts by key (exact match); a key that is missing
// or whose text does not read takes its default. Other keys are ignored.
image::ProcessingSettings decode_settings(const std::map<std::string, std::string>& values);

}  // namespace vexlo::store
