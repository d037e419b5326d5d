// Every database command through the command-line caller, on a fresh
// folder and then again on the used one.
#include <gtest/gtest.h>

#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::test {
namespace {

// One expected vexlo-cmd run: the command and its JSON arguments, the exit code, and the output
// expected on stdout for success or on stderr for failure.
struct Call {
  std::string command;
  std::string args;
  int exit_code;
  std::string out;  // the whole output when it is stable, else a prefix
  bool prefix_only = false;
};

// Each call starts a new process on the same folder, in list order, so each call sees what the
// earlier ones stored.
void run_all(const std::filesystem::path& dir, const std::vector<Call>& calls) {
  for (const auto& c : calls) {
    const auto result = run_vexlo_cmd({"--dir", dir.string(), c.command, c.args});
    EXPECT_EQ(result.exit_code, c.exit_code) << c.command << ": " << result.out << result.err;
    // stdout is checked only when exit code 0 is expected; otherwise stderr is checked.
    const std::string& text = c.exit_code == 0 ? result.out : result.err;
    if (c.prefix_only) {
      EXPECT_TRUE(text.starts_with(c.out)) << c.command << ": " << text;
    } else {
      EXPECT_EQ(text, c.out) << c.command;
    }
  }
}

const char* kItem =
    R"({"items":[{"filename":"a.jpg","filepath":"/pics/a.jpg","width":4000,"height":3000,)"
    R"("size":123456,"format":"jpg","file_created_at":"2025-01-01T00:00:00Z",)"
    R"("thumbnail_name":"","processing_status":"pending","created_at":"","updated_at":""}]})";

const char* kLog =
    R"({"log":{"totalFiles":1,"processedFiles":1,"successfulFiles":1,"failedFiles":0,)"
    R"("startTime":"2025-01-01T00:00:00Z","endTime":"2025-01-01T00:00:05Z","settingsSummary":"s"}})";

TEST(VexloCmdStore, EveryDatabaseCommandAnswersOnAFreshAndOnAUsedFolder) {
  TempDir dir;
  // The seeded Default setting is read first and turned into two argument sets. copy drops the id
  // and is renamed to "Copy" for save_setting. plain keeps only the setting members for
  // save_processing_settings.
  const Json detail = Json::parse(
      run_vexlo_cmd({"--dir", dir.path().string(), "get_setting_detail", R"({"settingId":1})"})
          .out);
  ASSERT_EQ(detail["name"], "Default");
  Json copy = detail;
  copy.erase("id");
  copy["name"] = "Copy";
  const std::string setting = Json{{"setting", copy}}.dump();
  Json plain = detail;
  for (const char* key : {"id", "name", "description", "created_at", "updated_at"}) {
    plain.erase(key);
  }
  const std::string settings = Json{{"settings", plain}}.dump();

  // The same sequence runs twice on one folder, so the second round meets data the first left
  // behind.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The list was cleared at the end of round 1, so the entry is new again.
    const std::string item_id = std::to_string(round);
    const std::string log_id = std::to_string(round);
    // In round 2, save_setting must fail with the UNIQUE error because "Copy" already exists.
    // save_processing_settings must fail with the same column error in both rounds.
    // clear_file_items then leaves the list empty.
    run_all(dir.path(),
            {
                {"save_file_items", kItem, 0, "null\n"},
                {"get_all_file_items", "{}", 0, R"([{"id":)" + item_id + R"(,"filename":"a.jpg",)",
                 true},
                {"get_file_item_by_path", R"({"filepath":"/pics/a.jpg"})", 0,
                 R"({"id":)" + item_id + R"(,"filename":"a.jpg","filepath":"/pics/a.jpg",)", true},
                {"get_file_items_paginated", R"({"page":1,"perPage":20})", 0, R"([[{"id":)", true},
                {"update_file_processing_status",
                 R"({"filepath":"/pics/a.jpg","status":"completed"})", 0, "null\n"},
                {"get_or_generate_thumbnail_name", R"({"filepath":"/pics/a.jpg"})", 0, "\"", true},
                {"delete_file_items", R"({"filepaths":["/nothing"]})", 0, "null\n"},
                {"save_processing_log", kLog, 0, log_id + "\n"},
                {"save_processing_log_item",
                 R"({"item":{"logId":)" + log_id +
                     R"(,"filename":"a.jpg","filepath":"/pics/a.jpg","fileSize":1,)"
                     R"("resizeApplied":true,"watermarkApplied":false,"success":true}})",
                 0, log_id + "\n"},
                {"get_processing_logs", R"({"offset":0,"limit":100})", 0,
                 R"([{"id":)" + log_id + R"(,"totalFiles":1,)", true},
                {"get_processing_logs_count", "{}", 0, log_id + "\n"},
                {"get_processing_log_items", R"({"logId":)" + log_id + "}", 0,
                 R"([{"id":)" + log_id + R"(,"logId":)" + log_id + ",", true},
                {"get_processing_log_items_paginated",
                 R"({"logId":)" + log_id + R"(,"offset":0,"limit":20})", 0, "[{", true},
                {"get_processing_log_items_count", R"({"logId":)" + log_id + "}", 0, "1\n"},
                {"save_setting", setting, round == 1 ? 0 : 1,
                 round == 1 ? "2\n"
                            : "Failed to save setting: UNIQUE constraint failed: settings.name\n"},
                {"get_settings_overview", "{}", 0, R"([{"id":2,"name":"Copy",)", true},
                {"get_setting_detail", R"({"settingId":2})", 0, R"({"id":2,"name":"Copy",)", true},
                {"get_processing_settings", "{}", 0, "null\n"},
                {"save_processing_settings", settings, 1,
                 "Failed to save settings: table settings has no column named key\n"},
                {"clear_file_items", "{}", 0, "null\n"},
                {"get_all_file_items", "{}", 0, "[]\n"},
            });
  }
  // Deleting setting 2 and log 1 leaves round 2's log as the only one, and Default as the first
  // overview entry.
  run_all(dir.path(), {
                          {"delete_setting", R"({"settingId":2})", 0, "null\n"},
                          {"delete_processing_log", R"({"logId":1})", 0, "null\n"},
                          {"get_processing_logs_count", "{}", 0, "1\n"},
                          {"get_settings_overview", "{}", 0, R"([{"id":1,"name":"Default",)", true},
                      });
}

}  // namespace
}  // namespace vexlo::test
