// The page lists the processing settings in one table file
// (web/src/presets/processingSettings.json): keys, types and defaults. The
// native side has its own record; these checks keep the two the same.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>

#include "core/json_text.hpp"
#include "store/preset_values.hpp"
#include "store_fixture.hpp"

namespace vexlo::test {
namespace {

using image::kProcessingSettingsFields;
using image::kProcessingSettingsMembers;
using image::ProcessingSettings;

// The "settings" array of the table file, parsed on first use and kept for the rest of the
// process. An unopenable file is reported as a test failure.
const Json& table_rows() {
  static const Json rows = [] {
    std::ifstream in(VEXLO_SETTINGS_TABLE_JSON, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << VEXLO_SETTINGS_TABLE_JSON;
    std::ostringstream text;
    text << in.rdbuf();
    return Json::parse(text.str()).at("settings");
  }();
  return rows;
}

// The table's name of a member's type.
std::string type_name(const image::SettingMember& member) {
  // The visitor receives the member pointer held in the variant, and the member's own type picks
  // the name at compile time.
  return std::visit(
      [](auto pointer) -> std::string {
        using Member = std::remove_reference_t<decltype(ProcessingSettings{}.*pointer)>;
        if constexpr (std::is_same_v<Member, bool>) return "boolean";
        if constexpr (std::is_same_v<Member, std::string>) return "text";
        if constexpr (std::is_same_v<Member, std::uint32_t>) return "u32";
        if constexpr (std::is_same_v<Member, std::uint8_t>) return "u8";
        if constexpr (std::is_same_v<Member, double>) return "f64";
        if constexpr (std::is_same_v<Member, float>) return "f32";
      },
      member);
}

// A record whose settings are the table's column, each read as the native
// side reads that setting from a command.
ProcessingSettings settings_from_column(const char* column) {
  ProcessingSettings settings;
  for (size_t i = 0; i < table_rows().size(); ++i) {
    // Row i is read by field i, which relies on the table and the field table having the same
    // order; the first test checks that order.
    kProcessingSettingsFields[i].read(settings, table_rows()[i].at(column));
  }
  return settings;
}

TEST(SettingsTable, ListsTheRecordsSettingsInItsOrderWithTheirTypes) {
  // Counts must match, and each row must name the same key and type as the record member at the
  // same position.
  ASSERT_EQ(table_rows().size(), kProcessingSettingsMembers.size());
  for (size_t i = 0; i < kProcessingSettingsMembers.size(); ++i) {
    const auto& row = table_rows()[i];
    const auto& member = kProcessingSettingsMembers[i];
    EXPECT_EQ(row.at("storedKey"), member.key) << i;
    EXPECT_EQ(row.at("type"), type_name(member.member)) << member.key;
  }
}

TEST(SettingsTable, EveryDefaultReadsAsItsSettingsType) {
  for (const char* column : {"storedDefault", "pageDefault", "preferenceDefault"}) {
    // Every one of the three default columns must be readable by each field's reader without
    // throwing.
    EXPECT_NO_THROW(settings_from_column(column)) << column;
  }
}

TEST(SettingsTable, StoredDefaultsAreTheDefaultPresetsSettings) {
  EXPECT_EQ(
      to_json_text(write_record(settings_from_column("storedDefault"), kProcessingSettingsFields)),
      to_json_text(write_record(store::default_preset_settings(), kProcessingSettingsFields)));
}

using SeededPreset = StoreTest;

TEST_F(SeededPreset, StoresTheSeededRowsOfTheTableAndReadsAsItsStoredDefaults) {
  // Running a command opens the store, and its Default setting must exist before the raw rows are
  // read.
  const Json detail = runner.value("get_setting_detail", R"({"settingId":1})");
  ASSERT_EQ(detail.at("name"), "Default");
  const auto stored = sql().rows("SELECT key, value FROM setting_details ORDER BY id");
  std::vector<std::vector<std::string>> expected;
  const auto seeded = store::encode_settings(settings_from_column("storedDefault"));
  for (size_t i = 0; i < table_rows().size(); ++i) {
    const auto& row = table_rows()[i];
    const std::string key = row.at("storedKey");
    // Only rows marked seeded are expected in setting_details, in table order and as encoded text.
    // Every key, seeded or not, must still appear in the detail with its stored default.
    if (row.at("seeded").get<bool>()) expected.push_back({seeded[i].first, seeded[i].second});
    EXPECT_EQ(detail.at(key), row.at("storedDefault")) << key;
  }
  EXPECT_EQ(stored, expected);
}

}  // namespace
}  // namespace vexlo::test
