// The database file, the connection, the schema and the seeded preset.
#include "store/database.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <regex>
#include <thread>

#include "core/json_text.hpp"
#include "store/preset_values.hpp"
#include "store/statement.hpp"
#include "store_fixture.hpp"

namespace vexlo::test {
namespace {

using DatabaseTest = StoreTest;

// The default preset settings as JSON text, written with the processing-settings field list. It is
// used as a valid save_processing_settings argument.
std::string default_settings_json() {
  return to_json_text(
      write_record(store::default_preset_settings(), image::kProcessingSettingsFields));
}

// The file is created by the first command, not before. The check covers the tables in creation
// order, the explicit indexes, the column counts, and the one preset whose rows all share a single
// timestamp.
TEST_F(DatabaseTest, FreshFileGetsTablesIndexesAndTheSeededPresetWithOneTimestamp) {
  EXPECT_FALSE(std::filesystem::exists(db_file()));
  EXPECT_EQ(runner.value("get_all_file_items"), Json::array());
  ASSERT_TRUE(std::filesystem::exists(db_file()));

  // sqlite_sequence is created by SQLite itself for AUTOINCREMENT tables, so it is left out.
  // Ordering by rowid gives creation order.
  EXPECT_EQ(sql().rows("SELECT name FROM sqlite_master WHERE type='table' AND name != "
                       "'sqlite_sequence' ORDER BY rowid"),
            (std::vector<std::vector<std::string>>{{"settings"},
                                                   {"setting_details"},
                                                   {"file_items"},
                                                   {"processing_logs"},
                                                   {"processing_log_items"}}));
  // `sql IS NOT NULL` leaves out the automatic indexes that SQLite makes for UNIQUE constraints.
  EXPECT_EQ(sql().rows("SELECT name, sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL "
                       "ORDER BY rowid"),
            (std::vector<std::vector<std::string>>{
                {"idx_file_items_filepath",
                 "CREATE INDEX idx_file_items_filepath ON file_items(filepath)"},
                {"idx_file_items_status",
                 "CREATE INDEX idx_file_items_status ON file_items(processing_status)"},
                {"idx_file_items_created_at",
                 "CREATE INDEX idx_file_items_created_at ON file_items(created_at DESC)"}}));
  // The declarations, one per line, as the Part states them.
  const std::string settings_sql =
      sql().scalar("SELECT sql FROM sqlite_master WHERE name = 'setting_details'");
  EXPECT_EQ(settings_sql,
            "CREATE TABLE setting_details (\n"
            "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
            "    setting_id INTEGER NOT NULL,\n"
            "    key TEXT NOT NULL,\n"
            "    value TEXT NOT NULL,\n"
            "    created_at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
            "    updated_at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
            "    FOREIGN KEY (setting_id) REFERENCES settings (id) ON DELETE CASCADE,\n"
            "    UNIQUE(setting_id, key)\n"
            ")");
  // Only the column counts are checked for these three tables.
  EXPECT_EQ(sql().rows("PRAGMA table_info(file_items)").size(), 13u);
  EXPECT_EQ(sql().rows("PRAGMA table_info(processing_log_items)").size(), 13u);
  EXPECT_EQ(sql().rows("PRAGMA table_info(processing_logs)").size(), 9u);

  const auto preset =
      sql().rows("SELECT id, name, description, created_at, updated_at FROM settings");
  ASSERT_EQ(preset.size(), 1u);
  EXPECT_EQ(preset[0][1], "Default");
  EXPECT_EQ(preset[0][2], "Default image processing settings");
  const std::string stamp = preset[0][3];
  // The pattern is a UTC time with "T" and "+00:00", plus 3, 6 or 9 optional fraction digits.
  EXPECT_TRUE(std::regex_match(
      stamp, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{3}|\.\d{6}|\.\d{9})?\+00:00)")))
      << stamp;
  // updated_at equals created_at: one stamp for the whole seed.
  EXPECT_EQ(preset[0][4], stamp);

  const auto details = sql().rows(
      "SELECT setting_id, key, value, created_at, updated_at, typeof(setting_id) "
      "FROM setting_details ORDER BY id");
  // The 24 detail rows come in a fixed key order, matched to the values below by position.
  ASSERT_EQ(details.size(), 24u);
  const char* keys[] = {"resize_enabled",
                        "resize_preset",
                        "resize_width",
                        "resize_height",
                        "resize_mode",
                        "resize_filter",
                        "dpi",
                        "watermark_enabled",
                        "watermark_type",
                        "watermark_text",
                        "watermark_font_family",
                        "watermark_font_size",
                        "watermark_color",
                        "watermark_position",
                        "watermark_opacity",
                        "watermark_rotation",
                        "watermark_image_path",
                        "output_format",
                        "output_quality",
                        "output_folder",
                        "remove_exif",
                        "rename_enabled",
                        "rename_pattern",
                        "overwrite_existing"};
  const char* values[] = {"true",
                          "custom",
                          "1920",
                          "1080",
                          "fit",
                          "Lanczos",
                          "72",
                          "false",
                          "text",
                          "COPYRIGHT",
                          "Arial",
                          "24",
                          "#FFFFFF",
                          "bottom-right",
                          "70",
                          "0",
                          "",
                          "jpg",
                          "85",
                          "./output",
                          "false",
                          "false",
                          "{original_name}",
                          "false"};
  // Every detail row belongs to the preset and carries the same stamp. Its setting_id is stored as
  // an integer, not as text.
  for (size_t i = 0; i < 24; ++i) {
    EXPECT_EQ(details[i][0], preset[0][0]);
    EXPECT_EQ(details[i][1], keys[i]);
    EXPECT_EQ(details[i][2], values[i]) << keys[i];
    EXPECT_EQ(details[i][3], stamp);
    EXPECT_EQ(details[i][4], stamp);
    EXPECT_EQ(details[i][5], "integer");
  }
}

// Repeated commands must not seed again or touch any row or timestamp. The five chosen detail
// columns match the settings table's five columns, as UNION ALL needs.
TEST_F(DatabaseTest, ASecondCommandSeedsNothingAndChangesNothing) {
  runner.value("get_settings_overview");
  const auto before = sql().rows(
      "SELECT * FROM settings UNION ALL SELECT id, key, value, "
      "created_at, updated_at FROM setting_details");
  runner.value("get_processing_logs_count");
  runner.value("get_settings_overview");
  EXPECT_EQ(sql().rows("SELECT * FROM settings UNION ALL SELECT id, key, value, created_at, "
                       "updated_at FROM setting_details"),
            before);
}

// Reseeding follows from no setting being named exactly "Default". A case-sensitive rename counts
// as gone, so a new "Default" is added next to it.
TEST_F(DatabaseTest, DefaultComesBackAfterDeletionOrRenamingButNotForOtherCase) {
  const Json first = runner.value("get_settings_overview");
  const auto default_id = first[0]["id"].get<std::int64_t>();

  // Deleted: the next command of any kind seeds it again, with a larger id.
  runner.value("delete_setting", R"({"settingId":)" + std::to_string(default_id) + "}");
  runner.value("get_all_file_items");
  auto rows = sql().rows("SELECT id, name FROM settings");
  ASSERT_EQ(rows.size(), 1u);
  // The new id is larger because AUTOINCREMENT does not reuse the deleted id.
  EXPECT_GT(std::stoll(rows[0][0]), default_id);
  EXPECT_EQ(sql().scalar("SELECT COUNT(*) FROM setting_details"), "24");

  // Renamed, also to "default": a second "Default" is seeded, the renamed stays.
  const Json detail = runner.value("get_setting_detail", R"({"settingId":)" + rows[0][0] + "}");
  Json renamed = detail;
  renamed["name"] = "default";
  runner.value("save_setting", Json{{"setting", renamed}}.dump());
  const Json list = runner.value("get_settings_overview");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["name"], "Default");
  EXPECT_EQ(list[1]["name"], "default");
  EXPECT_GT(list[0]["id"].get<std::int64_t>(), list[1]["id"].get<std::int64_t>());
  EXPECT_EQ(sql().scalar("SELECT COUNT(*) FROM setting_details"), "50");
}

// Four rounds, each with a fresh folder. Eight different first commands start together, and all
// must succeed while only one Default with 24 detail rows is made.
TEST_F(DatabaseTest, EightConcurrentFirstCommandsAllSucceedWithOneDefault) {
  for (int round = 0; round < 4; ++round) {
    TempDir fresh;
    CommandRunner concurrent(fresh.path());
    const std::vector<std::pair<std::string, std::string>> calls = {
        {"get_settings_overview", "{}"},
        {"get_all_file_items", "{}"},
        {"save_file_items", R"({"items":[)" + item("/a") + "]}"},
        {"get_processing_logs_count", "{}"},
        {"get_setting_detail", R"({"settingId":1})"},
        {"get_file_items_paginated", R"({"page":1,"perPage":20})"},
        {"save_processing_log",
         R"({"log":{"totalFiles":1,"processedFiles":1,"successfulFiles":1,"failedFiles":0,)"
         R"("startTime":"s","endTime":"e","settingsSummary":"x"}})"},
        {"get_processing_settings", "{}"},
    };
    // Each thread arrives once, and none runs its command until all eight have arrived.
    std::latch start(static_cast<std::ptrdiff_t>(calls.size()));
    std::vector<Answer> answers(calls.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < calls.size(); ++i) {
      threads.emplace_back([&, i] {
        start.arrive_and_wait();
        // Each thread writes only its own slot, and the joins below come before any slot is read.
        answers[i] = concurrent.run(calls[i].first, calls[i].second);
      });
    }
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_TRUE(answers[i].ok) << calls[i].first << ": " << answers[i].text;
    }
    RawSql raw(fresh.path() / "vexlo.db");
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM settings WHERE name = 'Default'"), "1");
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM setting_details"), "24");
  }
}

TEST_F(DatabaseTest, ASeedCutOffHalfWayLeavesNothingBehind) {
  runner.value("get_settings_overview");
  // The schema already exists. Emptying both tables makes the next command seed again, and the
  // trigger aborts that seed at output_format, partway through the keys.
  sql().exec(
      "DELETE FROM setting_details; DELETE FROM settings;"
      "CREATE TRIGGER cut_seed BEFORE INSERT ON setting_details WHEN NEW.key = 'output_format' "
      "BEGIN SELECT RAISE(ABORT, 'seed cut off'); END;");
  EXPECT_EQ(runner.error("get_all_file_items"), "Failed to initialize database: seed cut off");
  // Neither table keeps a row, so the seed's inserts are undone as one.
  EXPECT_EQ(sql().scalar("SELECT COUNT(*) FROM settings"), "0");
  EXPECT_EQ(sql().scalar("SELECT COUNT(*) FROM setting_details"), "0");

  sql().exec("DROP TRIGGER cut_seed");
  // Once the trigger is gone, the next command seeds the full preset.
  EXPECT_EQ(runner.value("get_settings_overview").size(), 1u);
  EXPECT_EQ(sql().scalar("SELECT COUNT(*) FROM setting_details"), "24");
}

// Deleting a log or a setting removes their child rows through ON DELETE CASCADE, which relies on
// foreign_keys being on for the connection.
TEST_F(DatabaseTest, DeletesCascadeThroughTheForeignKeys) {
  const Json id = runner.value(
      "save_processing_log",
      R"({"log":{"totalFiles":2,"processedFiles":2,"successfulFiles":2,"failedFiles":0,)"
      R"("startTime":"a","endTime":"b","settingsSummary":"c"}})");
  for (int i = 0; i < 2; ++i) {
    runner.value("save_processing_log_item",
                 R"({"item":{"logId":)" + id.dump() +
                     R"(,"filename":"a","filepath":"/a","fileSize":1,"resizeApplied":true,)"
                     R"("watermarkApplied":false,"success":true}})");
  }
  EXPECT_EQ(sql().scalar("SELECT COUNT(*) FROM processing_log_items"), "2");
  runner.value("delete_processing_log", R"({"logId":)" + id.dump() + "}");
  EXPECT_EQ(sql().scalar("SELECT COUNT(*) FROM processing_log_items"), "0");

  const auto preset_id = runner.value("get_settings_overview")[0]["id"].dump();
  runner.value("delete_setting", R"({"settingId":)" + preset_id + "}");
  EXPECT_EQ(sql().scalar("SELECT COUNT(*) FROM setting_details WHERE setting_id = " + preset_id),
            "0");
}

TEST_F(DatabaseTest, EveryConnectionHasForeignKeysOnAndTheVariableLimit) {
  auto db = store::open_database(db_file());
  store::Statement check(db, "PRAGMA foreign_keys");
  ASSERT_TRUE(check.step());
  EXPECT_EQ(check.integer(0), 1);
  // A negative new value makes sqlite3_limit only report the current limit.
  EXPECT_EQ(sqlite3_limit(db.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1), 32766);
  EXPECT_EQ(sqlite3_busy_timeout(db.handle(), 5000), SQLITE_OK);
}

// A folder at the file's path fails the connect step. Every command reports the same error with
// the full path.
TEST_F(DatabaseTest, AFolderWhereTheFileShouldBe) {
  std::filesystem::create_directory(db_file());
  const std::string expected =
      "Failed to connect to database: unable to open database file: " + db_file().string();
  EXPECT_EQ(runner.error("get_all_file_items"), expected);
  EXPECT_EQ(runner.error("get_settings_overview"), expected);
  EXPECT_EQ(runner.error("save_file_items", R"({"items":[]})"), expected);
}

// The missing parent folders are not created, so opening fails with the path inside them.
TEST_F(DatabaseTest, AMissingFolderCannotHoldTheFile) {
  CommandRunner nowhere(dir.path() / "missing" / "deeper");
  EXPECT_EQ(nowhere.error("get_all_file_items"),
            "Failed to connect to database: unable to open database file: " +
                (dir.path() / "missing" / "deeper" / "vexlo.db").string());
}

// An empty executable folder is refused before anything is opened, so no vexlo.db appears in the
// working directory.
TEST_F(DatabaseTest, NoExecutableFolderOpensNothing) {
  CommandRunner no_folder{std::filesystem::path()};
  EXPECT_EQ(no_folder.error("get_all_file_items"),
            "Failed to connect to database: exe directory not found");
  EXPECT_FALSE(std::filesystem::exists("vexlo.db"));
}

TEST_F(DatabaseTest, AFileThatIsNotADatabase) {
  // 4096 bytes without an SQLite header: the connect step passes, and the error shows up at setup.
  write_file(db_file(), std::string(4096, 'x'));
  EXPECT_EQ(runner.error("get_all_file_items"),
            "Failed to initialize database: file is not a database");
  EXPECT_EQ(runner.error("delete_setting", R"({"settingId":1})"),
            "Failed to initialize database: file is not a database");
}

// Another connection holds the write lock. The write then waits about the 5000 ms busy timeout
// before failing, hence the 4900 to 9000 ms window.
TEST_F(DatabaseTest, AHeldWriteLockGivesDatabaseIsLockedAfterTheBusyTimeout) {
  runner.value("get_all_file_items");
  sql().exec("BEGIN IMMEDIATE");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(runner.error("save_file_items", R"({"items":[)" + item("/a") + "]}"),
            "Failed to save file items: database is locked");
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_GE(waited, std::chrono::milliseconds(4900));
  EXPECT_LT(waited, std::chrono::milliseconds(9000));
  // Reads go on meanwhile.
  EXPECT_EQ(runner.value("get_all_file_items"), Json::array());
  sql().exec("ROLLBACK");
  // Once the lock is released, the same save succeeds.
  save_items({"/a"});
  EXPECT_EQ(runner.value("get_all_file_items").size(), 1u);
}

// An existing settings table of a different shape stays in place, so setting up fails on its
// missing name column for both reads and writes.
TEST_F(DatabaseTest, AnOlderSettingsTableWithoutNameFailsTheSetUp) {
  sql().exec("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL, updated_at TEXT)");
  EXPECT_EQ(runner.error("get_processing_settings"),
            "Failed to initialize database: table settings has no column named name");
  EXPECT_EQ(
      runner.error("save_processing_settings", R"({"settings":)" + default_settings_json() + "}"),
      "Failed to initialize database: table settings has no column named name");
}

}  // namespace
}  // namespace vexlo::test
