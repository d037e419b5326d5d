// Parts 3.107 to 3.109: presets and the older single-settings commands.
#include <gtest/gtest.h>

#include "core/json_text.hpp"
#include "store/preset_values.hpp"
#include "store_fixture.hpp"

namespace vexlo::test {
namespace {

using PresetsTest = StoreTest;

// Builds the expected full settings object by writing the default preset settings as a record over
// the processing-settings field list and parsing that text back, so every comparison uses the same
// fields and value forms that write_record gives.
Json settings_json() {
  return Json::parse(to_json_text(
      write_record(store::default_preset_settings(), image::kProcessingSettingsFields)));
}

// Gives a complete preset: every default setting plus a name and a description derived from it, so
// "Mine" gets "about Mine"; with no id field, saving it adds a new preset.
Json preset(const std::string& name) {
  Json p = settings_json();
  p["name"] = name;
  p["description"] = "about " + name;
  return p;
}

// Wraps the preset under the "setting" key that save_setting takes and returns the command's
// value, which is the id of the preset it wrote.
Json save(CommandRunner& runner, const Json& setting) {
  return runner.value("save_setting", Json{{"setting", setting}}.dump());
}

// Argument text for the commands keyed by settingId; for example, id 2 gives {"settingId":2}.
std::string detail_args(std::int64_t id) {
  return Json{{"settingId", id}}.dump();
}

// A fresh store holds exactly one preset, with id 1, and its overview entry carries id, name,
// description and two time fields.
TEST_F(PresetsTest, ANewFileListsOnlyTheDefaultPreset) {
  const Json list = runner.value("get_settings_overview");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["name"], "Default");
  EXPECT_EQ(list[0]["description"], "Default image processing settings");
  std::vector<std::string> keys;
  for (const auto& [key, value] : list[0].items()) keys.push_back(key);
  // Json sorts keys; the text keeps the record's order.
  const auto text = runner.run("get_settings_overview").text;
  // The overview's times are camelCase (createdAt, updatedAt), unlike the snake_case created_at
  // and updated_at that get_setting_detail writes.
  EXPECT_TRUE(text.starts_with(R"([{"id":1,"name":"Default","description":"Default image )"
                               R"(processing settings","createdAt":")"))
      << text;
  EXPECT_NE(text.find(R"(","updatedAt":")"), std::string::npos);
}

// The detail for id 1 matches the defaults field by field and also carries the two options checked
// below, read as true and false.
TEST_F(PresetsTest, TheDefaultPresetReadsWithItsTwoUnstoredOptions) {
  const auto text = runner.run("get_setting_detail", R"({"settingId":1})").text;
  const Json detail = Json::parse(text);
  Json expected = settings_json();
  for (const auto& [key, value] : expected.items()) EXPECT_EQ(detail[key], value) << key;
  EXPECT_EQ(detail["open_output_folder_after_process"], true);
  EXPECT_EQ(detail["clear_list_after_process"], false);
  // Float fields are written with a decimal point even when whole, so dpi 72 appears as 72.0 and
  // opacity 70 as 70.0.
  EXPECT_NE(text.find(R"("dpi":72.0,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("watermark_font_size":24.0,)"), std::string::npos);
  EXPECT_NE(text.find(R"("watermark_opacity":70.0,"watermark_rotation":0.0,)"), std::string::npos);
  EXPECT_TRUE(text.starts_with(R"({"id":1,"name":"Default","description":"Default image )"
                               R"(processing settings","resize_enabled":true,"resize_preset")"));
  // The times come after the last setting; the search for updated_at starts at created_at's
  // position, so their order is pinned as well.
  const auto created = text.find(R"(,"clear_list_after_process":false,"created_at":")");
  EXPECT_NE(created, std::string::npos);
  EXPECT_NE(text.find(R"(","updated_at":")", created), std::string::npos);
}

// Whole numbers sent for float fields, a negative rotation, a zero width and a false flag check
// the text each value is stored as.
TEST_F(PresetsTest, SavingANewPresetWritesIt26RowsWithOneTime) {
  Json p = preset("Mine");
  p["dpi"] = 72;
  p["watermark_opacity"] = 0.7;
  p["watermark_font_size"] = 24.5;
  p["watermark_rotation"] = -45;
  p["output_quality"] = 85;
  p["resize_width"] = 0;
  p["remove_exif"] = false;
  // The client's times are not kept: both stored times are checked below to be one generated
  // value, and neither is "1999".
  p["created_at"] = "1999";
  p["updated_at"] = "whatever";
  // Saving without an id returns the new row id, which is 2 after the Default preset's 1.
  const Json id = save(runner, p);
  ASSERT_TRUE(id.is_number_integer());
  EXPECT_EQ(id, 2);

  const auto row = sql().rows("SELECT created_at, updated_at FROM settings WHERE id = 2");
  ASSERT_EQ(row.size(), 1u);
  // On insert, created_at equals updated_at, and the +00:00 suffix shows the time is written with
  // a UTC offset.
  EXPECT_EQ(row[0][0], row[0][1]);
  EXPECT_TRUE(row[0][0].ends_with("+00:00"));
  const auto details = sql().rows(
      "SELECT key, value, created_at, updated_at FROM setting_details WHERE setting_id = 2 "
      "ORDER BY id");
  // There is one row per processing field, in the field list's order by row id, and each carries
  // the preset's own time.
  ASSERT_EQ(details.size(), 26u);
  for (size_t i = 0; i < 26; ++i) {
    EXPECT_EQ(details[i][0], image::kProcessingSettingsFields[i].key);
    EXPECT_EQ(details[i][2], row[0][0]);
    EXPECT_EQ(details[i][3], row[0][0]);
  }
  std::map<std::string, std::string> values;
  for (const auto& d : details) values[d[0]] = d[1];
  // Stored texts drop a zero fraction ("72" for dpi), keep 0.7 as "0.7", and write flags as "true"
  // and "false".
  EXPECT_EQ(values["dpi"], "72");
  EXPECT_EQ(values["watermark_opacity"], "0.7");
  EXPECT_EQ(values["watermark_font_size"], "24.5");
  EXPECT_EQ(values["watermark_rotation"], "-45");
  EXPECT_EQ(values["output_quality"], "85");
  EXPECT_EQ(values["resize_width"], "0");
  EXPECT_EQ(values["remove_exif"], "false");
  EXPECT_EQ(values["open_output_folder_after_process"], "true");

  // Reading back turns the stored "72" into the float 72.0 again.
  const auto text = runner.run("get_setting_detail", detail_args(2)).text;
  EXPECT_NE(text.find(R"("watermark_opacity":0.7,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("dpi":72.0,)"), std::string::npos) << text;
  // The saved preset heads the list.
  EXPECT_EQ(runner.value("get_settings_overview")[0]["name"], "Mine");
}

// An id in the preset turns the save into an update of that preset.
TEST_F(PresetsTest, SavingWithAnIdReplacesNameSettingsAndUpdateTime) {
  const auto id = save(runner, preset("First")).get<std::int64_t>();
  const Json before = runner.value("get_setting_detail", detail_args(id));
  // Row ids taken before the update show later whether the detail rows were replaced or changed in
  // place.
  const auto old_rows = sql().rows(
      "SELECT id FROM setting_details WHERE setting_id = " + std::to_string(id) + " ORDER BY id");

  Json changed = preset("Renamed");
  changed["id"] = id;
  changed["resize_width"] = 800;
  // An empty string is a valid value and must survive the round trip unchanged.
  changed["watermark_text"] = "";
  EXPECT_EQ(save(runner, changed), id);
  const Json after = runner.value("get_setting_detail", detail_args(id));
  EXPECT_EQ(after["name"], "Renamed");
  EXPECT_EQ(after["description"], "about Renamed");
  EXPECT_EQ(after["resize_width"], 800);
  EXPECT_EQ(after["watermark_text"], "");
  // created_at stays as it was while updated_at moves on.
  EXPECT_EQ(after["created_at"], before["created_at"]);
  EXPECT_NE(after["updated_at"], before["updated_at"]);
  const auto new_rows = sql().rows(
      "SELECT id FROM setting_details WHERE setting_id = " + std::to_string(id) + " ORDER BY id");
  ASSERT_EQ(new_rows.size(), 26u);
  // All 26 rows now have ids above the old last one, old_rows[25], so every detail row was written
  // afresh rather than updated.
  EXPECT_GT(std::stoll(new_rows[0][0]), std::stoll(old_rows[25][0]));

  // Under its own unchanged name again: fine.
  EXPECT_EQ(save(runner, changed), id);
}

TEST_F(PresetsTest, ADuplicateNameOrAnUnknownIdStoresNothing) {
  const auto id = save(runner, preset("Taken")).get<std::int64_t>();
  // Snapshots every preset row and every detail row, tagged 's' and 'd' and ordered by tag and id,
  // so the failing saves below can be shown to leave the store unchanged.
  const auto snapshot = [&] {
    return sql().rows(
        "SELECT 's', id, name, description, created_at, updated_at FROM settings UNION ALL "
        "SELECT 'd', id, setting_id, key, value, updated_at FROM setting_details ORDER BY 1, 2");
  };
  const auto before = snapshot();

  // A new preset under a taken name fails on the unique name, with the database message after a
  // fixed prefix.
  EXPECT_EQ(runner.error("save_setting", Json{{"setting", preset("Taken")}}.dump()),
            "Failed to save setting: UNIQUE constraint failed: settings.name");
  // Renaming an existing preset to another preset's name fails in the same way.
  Json renamed = preset("Default");
  renamed["id"] = id;
  EXPECT_EQ(runner.error("save_setting", Json{{"setting", renamed}}.dump()),
            "Failed to save setting: UNIQUE constraint failed: settings.name");
  // Ids 0, 999 and -1 name no preset; each save fails with the foreign-key message instead of
  // creating one.
  for (std::int64_t unknown : {std::int64_t{0}, std::int64_t{999}, std::int64_t{-1}}) {
    Json ghost = preset("Ghost");
    ghost["id"] = unknown;
    EXPECT_EQ(runner.error("save_setting", Json{{"setting", ghost}}.dump()),
              "Failed to save setting: FOREIGN KEY constraint failed");
  }
  // Neither kind of failure leaves a partial write behind.
  EXPECT_EQ(snapshot(), before);
  // Only Default and Taken remain.
  EXPECT_EQ(runner.value("get_settings_overview").size(), 2u);

  // Names that differ only in letter case are different names.
  EXPECT_TRUE(save(runner, preset("taken")).is_number_integer());
}

TEST_F(PresetsTest, TheIdOfADeletedPresetIsUnknown) {
  const auto id = save(runner, preset("Gone")).get<std::int64_t>();
  // Deleting returns null and also removes the preset's detail rows.
  EXPECT_EQ(runner.value("delete_setting", detail_args(id)), Json(nullptr));
  EXPECT_EQ(runner.value("get_setting_detail", detail_args(id)), Json(nullptr));
  EXPECT_EQ(
      sql().scalar("SELECT COUNT(*) FROM setting_details WHERE setting_id = " + std::to_string(id)),
      "0");
  Json again = preset("Gone");
  again["id"] = id;
  // A deleted id is treated like any unknown id, so saving with it does not bring the preset back.
  EXPECT_EQ(runner.error("save_setting", Json{{"setting", again}}.dump()),
            "Failed to save setting: FOREIGN KEY constraint failed");
  // Deleting or reading an id that does not exist is not an error; each gives null.
  EXPECT_EQ(runner.value("delete_setting", R"({"settingId":12345})"), Json(nullptr));
  EXPECT_EQ(runner.value("get_setting_detail", R"({"settingId":0})"), Json(nullptr));
  EXPECT_EQ(runner.value("get_setting_detail", R"({"settingId":-3})"), Json(nullptr));
}

// The detail of id 1 is sent back unchanged except for its name, and because it carries id 1 the
// save updates that preset. The overview then shows a new Default with id 2 listed first, while
// the renamed preset keeps id 1.
TEST_F(PresetsTest, RenamingTheDefaultPresetBringsANewDefault) {
  Json renamed = runner.value("get_setting_detail", R"({"settingId":1})");
  renamed["name"] = "Old default";
  EXPECT_EQ(save(runner, renamed), 1);
  const Json list = runner.value("get_settings_overview");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["name"], "Default");
  EXPECT_EQ(list[0]["id"], 2);
  EXPECT_EQ(list[1]["name"], "Old default");
  EXPECT_EQ(list[1]["id"], 1);
}

// With distinct times the most recent save comes first, and B was saved after A.
TEST_F(PresetsTest, TheListIsMostRecentlyUpdatedFirstWithTiesByNewestId) {
  save(runner, preset("A"));
  save(runner, preset("B"));
  std::vector<std::string> names;
  for (const auto& e : runner.value("get_settings_overview")) names.push_back(e["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"B", "A", "Default"}));
  // With all times equal, the order falls back to id descending: B (3), then A (2), then Default
  // (1).
  sql().exec("UPDATE settings SET updated_at = '2025-01-01T00:00:00+00:00'");
  names.clear();
  for (const auto& e : runner.value("get_settings_overview")) names.push_back(e["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"B", "A", "Default"}));
  // A later time lifts A above B despite A's lower id.
  sql().exec("UPDATE settings SET updated_at = '2026-01-01T00:00:00+00:00' WHERE name = 'A'");
  names.clear();
  for (const auto& e : runner.value("get_settings_overview")) names.push_back(e["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "Default"}));
}

TEST_F(PresetsTest, StoredTextsReadByTheirTypeWithDefaults) {
  const auto id = save(runner, preset("Odd")).get<std::int64_t>();
  // Writes raw text into one detail row of this preset, bypassing save_setting's typing; the value
  // is spliced into the SQL, so the cases use no quote characters.
  const auto set = [&](const std::string& key, const std::string& value) {
    sql().exec("UPDATE setting_details SET value = '" + value +
               "' WHERE setting_id = " + std::to_string(id) + " AND key = '" + key + "'");
  };
  // Reads one field back through a full get_setting_detail call.
  const auto read = [&](const std::string& key) {
    return runner.value("get_setting_detail", detail_args(id))[key];
  };
  // The cases agree with flags reading only "true" and "false", with every other text taking the
  // key's default (resize_enabled gives true for "TRUE" and ""). Integers accept a plus sign and
  // leading zeros, reject spaces, signs, fractions, suffixes and values past u32 (width then
  // 1920), and quality stays within 0 to 255. Floats accept exponents, but infinities, NaN and
  // 1e40, which is beyond single precision, read as null.
  const struct {
    const char* key;
    const char* stored;
    Json expected;
  } cases[] = {
      {"resize_enabled", "TRUE", true},
      {"resize_enabled", "false", false},
      {"resize_enabled", "", true},
      {"open_output_folder_after_process", "1", true},
      {"open_output_folder_after_process", "false", false},
      {"watermark_enabled", "yes", false},
      {"watermark_enabled", "true", true},
      {"remove_exif", "TRUE", false},
      {"rename_enabled", "1", false},
      {"overwrite_existing", "", false},
      {"clear_list_after_process", "true", true},
      {"resize_width", "+800", 800},
      {"resize_width", "0800", 800},
      {"resize_width", "0", 0},
      {"resize_width", "800.0", 1920},
      {"resize_width", "-800", 1920},
      {"resize_width", " 800", 1920},
      {"resize_width", "800px", 1920},
      {"resize_width", "4294967296", 1920},
      {"resize_width", "", 1920},
      {"resize_height", "4294967295", 4294967295u},
      {"output_quality", "255", 255},
      {"output_quality", "0", 0},
      {"output_quality", "256", 85},
      {"output_quality", "90.5", 85},
      {"output_quality", "-1", 85},
      {"dpi", "300", 300.0},
      {"dpi", "3e2", 300.0},
      {"dpi", "72dpi", 72.0},
      {"dpi", "abc", 72.0},
      {"watermark_rotation", "-45", -45.0},
      {"watermark_rotation", "x", 0.0},
      {"watermark_font_size", "inf", nullptr},
      {"watermark_opacity", "NaN", nullptr},
      {"watermark_font_size", "1e40", nullptr},
      {"dpi", "-INFINITY", nullptr},
      {"watermark_opacity", "33.3", 33.3},
      {"watermark_text", "", ""},
      {"resize_mode", "FILL", "FILL"},
  };
  // Every case rewrites the same row, so each result depends only on its own stored text.
  for (const auto& c : cases) {
    set(c.key, c.stored);
    EXPECT_EQ(read(c.key), c.expected) << c.key << " stored as '" << c.stored << "'";
  }
  // 33.3 is written as the single-precision value's shortest text.
  set("watermark_opacity", "33.3");
  // The raw text must show 33.3, not a longer double expansion of the single-precision value.
  EXPECT_NE(
      runner.run("get_setting_detail", detail_args(id)).text.find(R"("watermark_opacity":33.3,)"),
      std::string::npos);

  // Unknown keys are ignored, also one differing only in case; a missing
  // key takes its default.
  sql().exec("DELETE FROM setting_details WHERE key = 'resize_width' AND setting_id = " +
             std::to_string(id));
  // 'Resize_Width' does not match resize_width, which has just been deleted, so the width falls
  // back to 1920.
  sql().exec("INSERT INTO setting_details (setting_id, key, value) VALUES (" + std::to_string(id) +
             ", 'Resize_Width', '640'), (" + std::to_string(id) + ", 'surplus', 'x')");
  EXPECT_EQ(read("resize_width"), 1920);
  // The unknown key is left out of the output rather than passed through.
  EXPECT_FALSE(runner.value("get_setting_detail", detail_args(id)).contains("surplus"));
}

// With no detail rows at all, the read still succeeds and every field takes its default.
TEST_F(PresetsTest, APresetWithoutRowsReadsAllDefaults) {
  const auto id = save(runner, preset("Bare")).get<std::int64_t>();
  sql().exec("DELETE FROM setting_details WHERE setting_id = " + std::to_string(id));
  const Json detail = runner.value("get_setting_detail", detail_args(id));
  const Json expected = settings_json();
  for (const auto& [key, value] : expected.items()) EXPECT_EQ(detail[key], value) << key;
}

TEST_F(PresetsTest, AValueOfTheWrongStorageClassFailsTheRead) {
  const auto id = save(runner, preset("Broken")).get<std::int64_t>();
  // TEXT affinity turns numbers into text; a blob keeps its own class.
  sql().exec(
      "UPDATE setting_details SET value = x'41' WHERE key = 'resize_mode' AND setting_id = " +
      std::to_string(id));
  // The error names the storage class, the column index and the column name, and value is at index
  // 1 of the detail select.
  EXPECT_EQ(runner.error("get_setting_detail", detail_args(id)),
            "Failed to get setting detail: Invalid column type Blob at index: 1, name: value");
  // The overview fails in the same way on a blob description, which is at index 2.
  sql().exec("UPDATE settings SET description = x'41' WHERE id = " + std::to_string(id));
  EXPECT_EQ(runner.error("get_settings_overview"),
            "Failed to get settings overview: Invalid column type Blob at index: 2, name: "
            "description");
}

// Argument decoding fails before the store is touched; the last check shows that no database file
// was created.
TEST_F(PresetsTest, ArgumentErrors) {
  Json no_name = preset("x");
  no_name.erase("name");
  Json no_description_no_dpi = preset("x");
  no_description_no_dpi.erase("description");
  // Two fields are missing, but only description is reported, so decoding stops at the first
  // problem it meets.
  no_description_no_dpi.erase("dpi");
  Json float_id = preset("x");
  // 5.0 is a float even though it is whole, so it is rejected for the i64 id.
  float_id["id"] = 5.0;
  Json string_time = preset("x");
  string_time["created_at"] = 5;
  Json big_width = preset("x");
  // One more than the u32 maximum, so the width is out of range.
  big_width["resize_width"] = 4294967296LL;
  const struct {
    const char* command;
    std::string args;
    std::string text;
  } cases[] = {
      {"save_setting", Json{{"setting", no_name}}.dump(),
       "invalid args `setting` for command `save_setting`: missing field `name`"},
      {"save_setting", Json{{"setting", no_description_no_dpi}}.dump(),
       "invalid args `setting` for command `save_setting`: missing field `description`"},
      {"save_setting", Json{{"setting", float_id}}.dump(),
       "invalid args `setting` for command `save_setting`: invalid type: floating point `5.0`, "
       "expected i64"},
      {"save_setting", Json{{"setting", string_time}}.dump(),
       "invalid args `setting` for command `save_setting`: invalid type: integer `5`, expected a "
       "string"},
      {"save_setting", Json{{"setting", big_width}}.dump(),
       "invalid args `setting` for command `save_setting`: invalid value: integer `4294967296`, "
       "expected u32"},
      {"save_setting", R"({"setting":null})",
       "invalid args `setting` for command `save_setting`: invalid type: null, expected struct "
       "SettingDetail"},
      {"save_setting", R"({"setting":[1,2]})",
       "invalid args `setting` for command `save_setting`: invalid type: integer `2`, expected a "
       "string"},
      {"get_setting_detail", R"({"settingId":"1"})",
       R"(invalid args `settingId` for command `get_setting_detail`: invalid type: string "1", expected i64)"},
      {"delete_setting", "{}",
       "invalid args `settingId` for command `delete_setting`: command delete_setting missing "
       "required key settingId"},
      {"save_processing_settings", R"({"settings":{}})",
       "invalid args `settings` for command `save_processing_settings`: missing field "
       "`resize_enabled`"},
  };
  // Each error's text is checked exactly, including which argument key and which command it names.
  for (const auto& c : cases) {
    EXPECT_EQ(runner.error(c.command, c.args), c.text) << c.command << " " << c.args;
  }
  // None of these calls may create the database file.
  EXPECT_FALSE(std::filesystem::exists(db_file()));
}

// The array form is positional: a null id, then name and description, then the 26 fields in list
// order, then the two times, 31 elements in all.
TEST_F(PresetsTest, TheArrayFormHas31Elements) {
  Json array = Json::array({nullptr, "Arr", "d"});
  const Json s = settings_json();
  for (const auto& f : image::kProcessingSettingsFields) array.push_back(s[std::string(f.key)]);
  Json short_array = array;  // without the two times
  // At 29 elements, with the two times left off, the length error names the expected 31.
  EXPECT_EQ(runner.error("save_setting", Json{{"setting", short_array}}.dump()),
            "invalid args `setting` for command `save_setting`: invalid length 29, expected "
            "struct SettingDetail with 31 elements");
  // Null times are accepted, so 31 elements with two nulls save and read back by name.
  array.push_back(nullptr);
  array.push_back(nullptr);
  const Json id = runner.value("save_setting", Json{{"setting", array}}.dump());
  EXPECT_EQ(runner.value("get_setting_detail", detail_args(id.get<std::int64_t>()))["name"], "Arr");
  // A 32nd element fails with a different message from the short array.
  array.push_back(1);
  EXPECT_EQ(runner.error("save_setting", Json{{"setting", array}}.dump()),
            "invalid args `setting` for command `save_setting`: invalid length 32, expected "
            "fewer elements in array");
}

// On the preset schema, the single-settings read gives null, and the save fails because settings
// has no key column, leaving the table unchanged.
TEST_F(PresetsTest, LegacyCommandsOnTheCurrentSchema) {
  EXPECT_EQ(runner.value("get_processing_settings"), Json(nullptr));
  const auto before = sql().rows("SELECT * FROM settings");
  EXPECT_EQ(runner.error("save_processing_settings", Json{{"settings", settings_json()}}.dump()),
            "Failed to save settings: table settings has no column named key");
  EXPECT_EQ(sql().rows("SELECT * FROM settings"), before);
}

// An older one-row-per-setting table that also carries the columns the
// set-up uses, so that the set-up accepts it.
class LegacyTest : public StoreTest {
 protected:
  // Builds the older key-value table with the preset columns added; its one preset row has a null
  // key, which is why later counts filter on key IS NOT NULL.
  void SetUp() override {
    sql().exec(
        "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT, updated_at TEXT, "
        "id INTEGER UNIQUE, name TEXT UNIQUE, description TEXT, created_at TEXT);"
        "INSERT INTO settings (id, name, description) VALUES (1, 'Default', 'kept');");
  }
};

// With no key-value rows beside the preset row, the read gives null rather than defaults.
TEST_F(LegacyTest, AnEmptyOlderTableGivesNull) {
  EXPECT_EQ(runner.value("get_processing_settings"), Json(nullptr));
}

TEST_F(LegacyTest, ReadingTakesDefaultsForMissingAndUnreadableValues) {
  // 'yes' and 'TRUE' fail as flags and take their defaults, ' 720' fails on its space and gives
  // 1080, 256 is too large for quality and gives 85, '1e2' reads as 100.0, 'abc' gives rotation
  // 0.0, and the unknown key is ignored.
  sql().exec(
      "INSERT INTO settings (key, value) VALUES ('resize_enabled', 'yes'), "
      "('watermark_enabled', 'TRUE'), ('resize_width', '+800'), ('resize_height', ' 720'), "
      "('output_quality', '256'), ('dpi', '1e2'), ('watermark_opacity', '0.7'), "
      "('watermark_image_path', ''), ('watermark_rotation', 'abc'), ('unknown', 'x')");
  const auto text = runner.run("get_processing_settings").text;
  const Json settings = Json::parse(text);
  EXPECT_EQ(settings["resize_enabled"], true);
  EXPECT_EQ(settings["watermark_enabled"], false);
  EXPECT_EQ(settings["resize_width"], 800);
  EXPECT_EQ(settings["resize_height"], 1080);
  EXPECT_EQ(settings["output_quality"], 85);
  EXPECT_EQ(settings["watermark_image_path"], "");
  EXPECT_EQ(settings["watermark_rotation"], 0.0);
  EXPECT_EQ(settings["open_output_folder_after_process"], true);
  // The result always has exactly the 26 processing fields, whatever keys are stored.
  EXPECT_EQ(settings.size(), 26u);
  EXPECT_NE(text.find(R"("dpi":100.0,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("watermark_opacity":0.7,)"), std::string::npos) << text;
  // Fields are written in the field list's order, starting with resize_enabled and resize_preset.
  EXPECT_TRUE(text.starts_with(R"({"resize_enabled":true,"resize_preset":"custom",)"));

  // A key row whose value is NULL fails the whole read, and the error names the Null class.
  sql().exec("INSERT INTO settings (key, value) VALUES ('broken', NULL)");
  EXPECT_EQ(runner.error("get_processing_settings"),
            "Failed to get settings: Invalid column type Null at index: 1, name: value");
}

// Any key row, even an unknown one, makes the read give a full default object instead of null.
TEST_F(LegacyTest, OnlyUnknownKeysGiveAllDefaults) {
  sql().exec("INSERT INTO settings (key, value) VALUES ('something', 'else')");
  EXPECT_EQ(runner.value("get_processing_settings"), settings_json());
}

TEST_F(LegacyTest, SavingWritesOneRowPerKeyAndReadsBack) {
  Json s = settings_json();
  s["watermark_opacity"] = 0.7;
  s["dpi"] = 72.0;
  s["watermark_font_size"] = 24.0;
  // The save returns null as its value.
  EXPECT_EQ(runner.value("save_processing_settings", Json{{"settings", s}}.dump()), Json(nullptr));
  s["resize_width"] = 640;
  EXPECT_EQ(runner.value("save_processing_settings", Json{{"settings", s}}.dump()), Json(nullptr));
  // After two saves there are still 26 key rows, so the second save overwrote each key's row
  // instead of adding one.
  EXPECT_EQ(sql().scalar("SELECT COUNT(*) FROM settings WHERE key IS NOT NULL"), "26");
  EXPECT_EQ(sql().scalar("SELECT value FROM settings WHERE key = 'watermark_opacity'"), "0.7");
  // The float 72.0 is stored as "72", without its zero fraction.
  EXPECT_EQ(sql().scalar("SELECT value FROM settings WHERE key = 'dpi'"), "72");
  EXPECT_EQ(sql().scalar("SELECT value FROM settings WHERE key = 'resize_width'"), "640");
  // All rows written by one save share a single time.
  EXPECT_EQ(sql().scalar("SELECT COUNT(DISTINCT updated_at) FROM settings WHERE key IS NOT NULL"),
            "1");
  // Reading back gives exactly the object that was saved last.
  EXPECT_EQ(runner.value("get_processing_settings"), s);
}

}  // namespace
}  // namespace vexlo::test
