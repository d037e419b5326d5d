#pragma once
// Presets: one row of `settings` (id, name, description, times) and one row
// of `setting_details` per setting, its value stored as text
// (store/preset_values.hpp). Also the two commands of the older layout of
// `settings`, which held one row per setting.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/record.hpp"
#include "image/ops/processing_settings.hpp"
#include "store/database.hpp"

namespace vexlo::store {

struct SettingDetail {
  std::optional<std::int64_t> id;
  std::string name;
  std::string description;
  image::ProcessingSettings settings;  // watermark_opacity as a percentage
  std::optional<std::string> created_at;
  std::optional<std::string> updated_at;
};

namespace preset_detail {

// The record's fields 4 to 29 are the settings record's own fields, read
// and written through its table.
template <std::size_t I>
constexpr RecordField<SettingDetail> setting_field() {
  return {
      image::kProcessingSettingsFields[I].key,
      image::kProcessingSettingsFields[I].optional,
      [](SettingDetail& record, const Json& value) {
        image::kProcessingSettingsFields[I].read(record.settings, value);
      },
      [](const SettingDetail& record) {
        return image::kProcessingSettingsFields[I].write(record.settings);
      },
  };
}

template <std::size_t... I>
constexpr auto make_setting_detail_fields(std::index_sequence<I...>) {
  return std::array<RecordField<SettingDetail>, 5 + sizeof...(I)>{{
      field<&SettingDetail::id>("id"),
      field<&SettingDetail::name>("name"),
      field<&SettingDetail::description>("description"),
      setting_field<I>()...,
      field<&SettingDetail::created_at>("created_at"),
      field<&SettingDetail::updated_at>("updated_at"),
  }};
}

}  // namespace preset_detail

inline constexpr auto kSettingDetailFields = preset_detail::make_setting_detail_fields(
    std::make_index_sequence<image::kProcessingSettingsFields.size()>{});
static_assert(kSettingDetailFields.size() == 31);

inline OrderedJson to_json_record(const SettingDetail& detail) {
  return write_record(detail, kSettingDetailFields);
}

// One entry of the preset list; written only.
struct SettingOverview {
  std::int64_t id = 0;
  std::string name;
  std::string description;
  std::string created_at;
  std::string updated_at;
};

inline constexpr std::array<RecordField<SettingOverview>, 5> kSettingOverviewFields{{
    field<&SettingOverview::id>("id"),
    field<&SettingOverview::name>("name"),
    field<&SettingOverview::description>("description"),
    field<&SettingOverview::created_at>("createdAt"),
    field<&SettingOverview::updated_at>("updatedAt"),
}};

inline OrderedJson to_json_record(const SettingOverview& overview) {
  return write_record(overview, kSettingOverviewFields);
}

// Each function works on a ready connection and throws Failure with the
// database error's text (no prefix).

// Creates (no id) or replaces (with id) a preset and its 26 settings in one
// transaction; returns the preset's id. An unknown id fails on the foreign
// key and stores nothing.
std::int64_t save_setting(Database& db, const SettingDetail& detail);

// The preset with all 26 settings (defaults for missing or unreadable
// values), or nothing when no preset has that id.
std::optional<SettingDetail> load_setting_detail(Database& db, std::int64_t id);

// Every preset, most recently updated first (ties: larger id first).
std::vector<SettingOverview> get_settings_overview(Database& db);

// Removes the preset and, through the foreign key, its settings.
void delete_setting(Database& db, std::int64_t id);

// The older one-row-per-setting layout of `settings`. Nothing when the
// table is not of that layout (or the test cannot run) or holds no rows.
std::optional<image::ProcessingSettings> load_legacy_processing_settings(Database& db);
// Writes the 26 rows in one transaction.
void save_legacy_processing_settings(Database& db, const image::ProcessingSettings& settings);

}  // namespace vexlo::store

namespace vexlo {
template <>
inline store::SettingDetail read_json<store::SettingDetail>(const Json& value) {
  return read_record(value, "SettingDetail", store::kSettingDetailFields);
}
}  // namespace vexlo
