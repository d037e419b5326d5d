/*
 * Turns a ProcessingSettings record into (key, text) pairs and back, walking the settings table so
 * that both directions use the same keys in the same order. Writing picks a text form by the
 * member's type. Reading starts from the default preset and overwrites only members whose stored
 * text parses, so a missing or bad value falls back to its default. The defaults are built once
 * and shared by reference.
 */
#include "store/preset_values.hpp"

#include <limits>
#include <type_traits>
#include <variant>

#include "core/decimal_text.hpp"

namespace vexlo::store {
namespace {

using image::kProcessingSettingsFields;
using image::ProcessingSettings;

// Visits every setting in the order of the record's field table, with its
// key and its member.
template <class Settings, class Visit>
void for_each_setting(Settings& settings, Visit&& visit) {
  for (const auto& setting : image::kProcessingSettingsMembers) {
    // std::visit hands the lambda the member pointer held by this entry's alternative.
    // settings.*member is then a reference, so with a non-const Settings the visitor can assign
    // through it.
    std::visit([&](auto member) { visit(setting.key, settings.*member); }, setting.member);
  }
}

template <class Member>
std::string encode_member(const Member& value) {
  if constexpr (std::is_same_v<Member, bool>) {
    return encode_bool(value);
  } else if constexpr (std::is_same_v<Member, std::string>) {
    return value;
  } else if constexpr (std::is_floating_point_v<Member>) {
    return format_plain_decimal(value);
  } else {
    // Only unsigned integers reach this branch; a signed integer or any other member type stops
    // the build here.
    static_assert(std::is_unsigned_v<Member>);
    return std::to_string(value);
  }
}

template <class Member>
std::optional<Member> decode_member(const std::string& text) {
  if constexpr (std::is_same_v<Member, bool>) {
    return decode_bool(text);
  } else if constexpr (std::is_same_v<Member, std::string>) {
    return text;
  } else if constexpr (std::is_same_v<Member, double>) {
    return parse_decimal_double(text);
  } else if constexpr (std::is_same_v<Member, float>) {
    return parse_decimal_float(text);
  } else {
    static_assert(std::is_unsigned_v<Member>);
    // The limit is the member type's own maximum, so a value that would not fit reads as nothing
    // and the default stays instead of being truncated.
    const auto value = parse_decimal_unsigned(text, std::numeric_limits<Member>::max());
    if (!value) return std::nullopt;
    return static_cast<Member>(*value);
  }
}

ProcessingSettings make_default_settings() {
  ProcessingSettings s;
  s.resize_enabled = true;
  s.resize_preset = "custom";
  s.resize_width = 1920;
  s.resize_height = 1080;
  s.resize_mode = "fit";
  s.resize_filter = "Lanczos";
  s.dpi = 72.0;
  s.watermark_enabled = false;
  s.watermark_type = "text";
  s.watermark_text = "COPYRIGHT";
  s.watermark_font_family = "Arial";
  s.watermark_font_size = 24.0f;
  s.watermark_color = "#FFFFFF";
  s.watermark_position = "bottom-right";
  s.watermark_opacity = 70.0f;  // a percentage, as in every stored preset
  s.watermark_rotation = 0.0f;
  s.watermark_image_path = "";
  s.output_format = "jpg";
  s.output_quality = 85;
  s.output_folder = "./output";
  s.remove_exif = false;
  s.rename_enabled = false;
  s.rename_pattern = "{original_name}";
  s.overwrite_existing = false;
  s.open_output_folder_after_process = true;
  s.clear_list_after_process = false;
  return s;
}

}  // namespace

const ProcessingSettings& default_preset_settings() {
  // A function-local static, built on the first call and kept for the program's life, so the
  // returned reference stays valid.
  static const ProcessingSettings settings = make_default_settings();
  return settings;
}

std::string encode_bool(bool value) {
  return value ? "true" : "false";
}

std::optional<bool> decode_bool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> encode_settings(
    const ProcessingSettings& settings) {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(kProcessingSettingsFields.size());
  for_each_setting(settings, [&](std::string_view key, const auto& member) {
    out.emplace_back(std::string(key), encode_member(member));
  });
  return out;
}

ProcessingSettings decode_settings(const std::map<std::string, std::string>& values) {
  ProcessingSettings settings = default_preset_settings();
  for_each_setting(settings, [&](std::string_view key, auto& member) {
    const auto it = values.find(std::string(key));
    // A missing key keeps the default already copied in, and a text that does not parse does the
    // same below. Example: {"dpi": "abc"} leaves dpi at 72.
    if (it == values.end()) return;
    using Member = std::remove_reference_t<decltype(member)>;
    if (auto value = decode_member<Member>(it->second)) member = std::move(*value);
  });
  return settings;
}

}  // namespace vexlo::store
