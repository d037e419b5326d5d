#pragma once
// The text forms in which a preset's settings are stored (one row per key in
// `setting_details`, and in the older single-settings table), and the
// reading rules that turn them back into typed settings with defaults.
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
// Decimal digits.
std::string encode_unsigned(std::uint64_t value);
// The shortest digits that read back to the same value, in plain decimal
// notation (no exponent, no fraction on whole values): 72, 0.7, 0.0000001.
// Negative zero is -0; non-finite values are inf, -inf and NaN.
std::string encode_double(double value);
std::string encode_float(float value);

// Each gives nothing when the text does not read as its type.
// Exactly "true" or "false".
std::optional<bool> decode_bool(std::string_view text);
// An optional "+", then one or more ASCII digits, the value at most `max`.
std::optional<std::uint64_t> decode_unsigned(std::string_view text, std::uint64_t max);
// An optional sign, digits with an optional point (at least one digit), an
// optional exponent; or inf, infinity, nan in any letter case. Rounded
// correctly to the type; beyond its range gives an infinite value.
std::optional<double> decode_double(std::string_view text);
std::optional<float> decode_float(std::string_view text);

// The 26 (key, value text) pairs in declaration order.
std::vector<std::pair<std::string, std::string>> encode_settings(
    const image::ProcessingSettings& settings);

// The settings from stored texts by key (exact match); a key that is missing
// or whose text does not read takes its default. Other keys are ignored.
image::ProcessingSettings decode_settings(const std::map<std::string, std::string>& values);

}  // namespace vexlo::store
