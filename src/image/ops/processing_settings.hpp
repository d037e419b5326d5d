#pragma once
// The 26 options of one processing run, in declaration order (the order of
// the JSON keys, of the array form, of missing-field reports and of a
// preset's stored rows).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "core/json.hpp"
#include "core/record.hpp"

namespace vexlo::image {

struct ProcessingSettings {
  bool resize_enabled = false;
  std::string resize_preset;
  std::uint32_t resize_width = 0;
  std::uint32_t resize_height = 0;
  std::string resize_mode;
  std::string resize_filter;
  double dpi = 0;
  bool watermark_enabled = false;
  std::string watermark_type;
  std::string watermark_text;
  std::string watermark_font_family;
  float watermark_font_size = 0;
  std::string watermark_color;
  std::string watermark_position;
  // A factor in the settings of a run, a percentage in a stored preset.
  float watermark_opacity = 0;
  float watermark_rotation = 0;
  std::string watermark_image_path;
  std::string output_format;
  std::uint8_t output_quality = 0;
  std::string output_folder;
  bool remove_exif = false;
  bool rename_enabled = false;
  std::string rename_pattern;
  bool overwrite_existing = false;
  bool open_output_folder_after_process = false;
  bool clear_list_after_process = false;
};

// A pointer to one member of the record, whatever its type.
using SettingMember =
    std::variant<bool ProcessingSettings::*, std::string ProcessingSettings::*,
                 std::uint32_t ProcessingSettings::*, std::uint8_t ProcessingSettings::*,
                 double ProcessingSettings::*, float ProcessingSettings::*>;

struct SettingField {
  std::string_view key;
  SettingMember member;
};

// The one list of the settings: the JSON reading and writing below and the
// store's text rows all go through it. The page's table of the same settings
// (web/src/presets/processingSettings.json) is checked against it by a test.
inline constexpr std::array<SettingField, 26> kProcessingSettingsMembers{{
    {"resize_enabled", &ProcessingSettings::resize_enabled},
    {"resize_preset", &ProcessingSettings::resize_preset},
    {"resize_width", &ProcessingSettings::resize_width},
    {"resize_height", &ProcessingSettings::resize_height},
    {"resize_mode", &ProcessingSettings::resize_mode},
    {"resize_filter", &ProcessingSettings::resize_filter},
    {"dpi", &ProcessingSettings::dpi},
    {"watermark_enabled", &ProcessingSettings::watermark_enabled},
    {"watermark_type", &ProcessingSettings::watermark_type},
    {"watermark_text", &ProcessingSettings::watermark_text},
    {"watermark_font_family", &ProcessingSettings::watermark_font_family},
    {"watermark_font_size", &ProcessingSettings::watermark_font_size},
    {"watermark_color", &ProcessingSettings::watermark_color},
    {"watermark_position", &ProcessingSettings::watermark_position},
    {"watermark_opacity", &ProcessingSettings::watermark_opacity},
    {"watermark_rotation", &ProcessingSettings::watermark_rotation},
    {"watermark_image_path", &ProcessingSettings::watermark_image_path},
    {"output_format", &ProcessingSettings::output_format},
    {"output_quality", &ProcessingSettings::output_quality},
    {"output_folder", &ProcessingSettings::output_folder},
    {"remove_exif", &ProcessingSettings::remove_exif},
    {"rename_enabled", &ProcessingSettings::rename_enabled},
    {"rename_pattern", &ProcessingSettings::rename_pattern},
    {"overwrite_existing", &ProcessingSettings::overwrite_existing},
    {"open_output_folder_after_process", &ProcessingSettings::open_output_folder_after_process},
    {"clear_list_after_process", &ProcessingSettings::clear_list_after_process},
}};

namespace settings_detail {

template <std::size_t I>
constexpr RecordField<ProcessingSettings> record_field() {
  constexpr SettingField setting = kProcessingSettingsMembers[I];
  return field<std::get<setting.member.index()>(setting.member)>(setting.key);
}

template <std::size_t... I>
constexpr auto make_record_fields(std::index_sequence<I...>) {
  return std::array<RecordField<ProcessingSettings>, sizeof...(I)>{{record_field<I>()...}};
}

}  // namespace settings_detail

// The settings as record fields, for reading and writing JSON.
inline constexpr auto kProcessingSettingsFields = settings_detail::make_record_fields(
    std::make_index_sequence<kProcessingSettingsMembers.size()>{});

// Throws ReadError with the cause text.
ProcessingSettings deserialize_processing_settings(const Json& value);

OrderedJson to_json_record(const ProcessingSettings& settings);

}  // namespace vexlo::image

namespace vexlo {
template <>
inline image::ProcessingSettings read_json<image::ProcessingSettings>(const Json& value) {
  return image::deserialize_processing_settings(value);
}
}  // namespace vexlo
