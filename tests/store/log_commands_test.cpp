// Parts 3.105 and 3.106: processing logs and their items.
#include <gtest/gtest.h>

#include <regex>

#include "store/database.hpp"
#include "store/processing_logs.hpp"
#include "store_fixture.hpp"

namespace vexlo::test {
namespace {

using LogsTest = StoreTest;

// Builds save_processing_log arguments with fixed counts and times. The summary is spliced into
// the JSON text as is, so it must contain no quote or backslash. extra is appended inside the log
// object and must start with a comma.
std::string log_json(const std::string& summary, const std::string& extra = "") {
  return R"({"log":{"totalFiles":3,"processedFiles":3,"successfulFiles":2,"failedFiles":1,)"
         R"("startTime":"2025-03-01T08:00:00Z","endTime":"2025-03-01T08:01:00Z",)"
         R"("settingsSummary":")" +
         summary + "\"" + extra + "}}";
}

// Builds save_processing_log_item arguments without originalWidth, originalHeight, outputFormat or
// errorMessage, so those read back as null. extra lands inside the item object, and a key it
// repeats, such as fileSize, takes the later value.
std::string item_json(std::int64_t log_id, const std::string& name, const std::string& extra = "") {
  return R"({"item":{"logId":)" + std::to_string(log_id) + R"(,"filename":")" + name +
         R"(","filepath":"/in/)" + name +
         R"(","fileSize":2048,"resizeApplied":true,"watermarkApplied":false,"success":true)" +
         extra + "}}";
}

// Collects one string field from each entry of a list, keeping the list's order.
std::vector<std::string> names_of(const Json& list, const char* key) {
  std::vector<std::string> out;
  for (const auto& e : list) out.push_back(e[key].get<std::string>());
  return out;
}

// With no logs, both lists are empty, both counts are 0, and deleting an unknown id answers null.
TEST_F(LogsTest, NoLogs) {
  EXPECT_EQ(runner.value("get_processing_logs", R"({"offset":0,"limit":100})"), Json::array());
  EXPECT_EQ(runner.value("get_processing_logs_count"), 0);
  EXPECT_EQ(runner.value("get_processing_log_items", R"({"logId":5})"), Json::array());
  EXPECT_EQ(runner.value("get_processing_log_items_count", R"({"logId":5})"), 0);
  EXPECT_EQ(runner.value("delete_processing_log", R"({"logId":5})"), Json(nullptr));
}

// The supplied id of 500 and createdAt are ignored: the returned id is the new row's 1, and
// createdAt reads back as "YYYY-MM-DD HH:MM:SS" with a space, not the ISO T form.
TEST_F(LogsTest, SavingIgnoresIdAndCreationTimeAndReadsBackEveryKey) {
  const Json id = runner.value("save_processing_log",
                               log_json("s", R"(,"id":500,"createdAt":"1999-01-01 00:00:00")"));
  EXPECT_EQ(id, 1);
  const auto text = runner.run("get_processing_logs", R"({"offset":0,"limit":100})").text;
  const std::regex form(
      R"re(\[\{"id":1,"totalFiles":3,"processedFiles":3,"successfulFiles":2,"failedFiles":1,)re"
      R"re("startTime":"2025-03-01T08:00:00Z","endTime":"2025-03-01T08:01:00Z",)re"
      R"re("settingsSummary":"s","createdAt":"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d"\}\])re");
  EXPECT_TRUE(std::regex_match(text, form)) << text;

  // The item's own id of 9 is ignored too, and it becomes item 1.
  const Json item_id =
      runner.value("save_processing_log_item", item_json(1, "a.jpg", R"(,"id":9)"));
  EXPECT_EQ(item_id, 1);
  runner.value("save_processing_log_item",
               item_json(1, "b.jpg",
                         R"(,"originalWidth":0,"originalHeight":4294967295,"outputFormat":"",)"
                         R"("errorMessage":"bad","fileSize":18446744073709551615)"));
  // Omitted optional fields read back as null, while an explicit 0 or "" is kept as a value. The
  // u32 and u64 maxima round-trip unchanged.
  const auto items_text = runner.run("get_processing_log_items", R"({"logId":1})").text;
  const std::regex items_form(
      R"re(\[\{"id":1,"logId":1,"filename":"a.jpg","filepath":"/in/a.jpg","fileSize":2048,)re"
      R"re("originalWidth":null,"originalHeight":null,"resizeApplied":true,)re"
      R"re("watermarkApplied":false,"outputFormat":null,"success":true,"errorMessage":null,)re"
      R"re("createdAt":"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d"\},)re"
      R"re(\{"id":2,"logId":1,"filename":"b.jpg","filepath":"/in/b.jpg",)re"
      R"re("fileSize":18446744073709551615,"originalWidth":0,"originalHeight":4294967295,)re"
      R"re("resizeApplied":true,"watermarkApplied":false,"outputFormat":"","success":true,)re"
      R"re("errorMessage":"bad","createdAt":"[^"]+"\}\])re");
  EXPECT_TRUE(std::regex_match(items_text, items_form)) << items_text;
}

// Counts are stored as given, including negatives and the i32 extremes.
TEST_F(LogsTest, CountsAreStoredUncheckedAndIdsOnlyGrow) {
  runner.value("save_processing_log",
               R"({"log":{"totalFiles":1,"processedFiles":-5,"successfulFiles":2147483647,)"
               R"("failedFiles":-2147483648,"startTime":"","endTime":"","settingsSummary":""}})");
  const Json second = runner.value("save_processing_log", log_json("x"));
  runner.value("delete_processing_log", R"({"logId":)" + second.dump() + "}");
  const Json third = runner.value("save_processing_log", log_json("y"));
  // The id saved after deleting the second log is larger than the deleted one, so a freed id is
  // not handed out again.
  EXPECT_GT(third.get<std::int64_t>(), second.get<std::int64_t>());
  const Json logs = runner.value("get_processing_logs", R"({"offset":0,"limit":10})");
  ASSERT_EQ(logs.size(), 2u);
  // Logs come newest first, so logs[1] is the first one saved.
  EXPECT_EQ(logs[1]["processedFiles"], -5);
  EXPECT_EQ(logs[1]["successfulFiles"], 2147483647);
  EXPECT_EQ(logs[1]["failedFiles"], -2147483648LL);
}

TEST_F(LogsTest, NewestFirstWithTiesBrokenByIdAndWindows) {
  for (const char* s : {"one", "two", "three"}) runner.value("save_processing_log", log_json(s));
  // Saved within one second or not: newest first, by time, then id.
  EXPECT_EQ(names_of(runner.value("get_processing_logs", R"({"offset":0,"limit":100})"),
                     "settingsSummary"),
            (std::vector<std::string>{"three", "two", "one"}));
  // With every created_at equal, the order falls back to id, descending.
  sql().exec("UPDATE processing_logs SET created_at = '2025-01-01 00:00:00'");
  EXPECT_EQ(names_of(runner.value("get_processing_logs", R"({"offset":0,"limit":100})"),
                     "settingsSummary"),
            (std::vector<std::string>{"three", "two", "one"}));
  // Making log 3 the oldest moves it to the end, so time decides the order before id does.
  sql().exec("UPDATE processing_logs SET created_at = '2024-01-01 00:00:00' WHERE id = 3");
  EXPECT_EQ(names_of(runner.value("get_processing_logs", R"({"offset":0,"limit":100})"),
                     "settingsSummary"),
            (std::vector<std::string>{"two", "one", "three"}));
  sql().exec("UPDATE processing_logs SET created_at = '2025-01-01 00:00:00'");

  // A limit of 0 returns nothing.
  EXPECT_EQ(runner.value("get_processing_logs", R"({"offset":0,"limit":0})"), Json::array());
  // A limit of −1 sets no upper bound, so offset 1 returns every log after the newest.
  EXPECT_EQ(names_of(runner.value("get_processing_logs", R"({"offset":1,"limit":-1})"),
                     "settingsSummary"),
            (std::vector<std::string>{"two", "one"}));
  // A negative offset behaves like 0.
  EXPECT_EQ(runner.value("get_processing_logs", R"({"offset":-5,"limit":2})"),
            runner.value("get_processing_logs", R"({"offset":0,"limit":2})"));
  EXPECT_EQ(runner.value("get_processing_logs", R"({"offset":3,"limit":2})"), Json::array());
  // The count ignores any window and counts all three logs.
  EXPECT_EQ(runner.value("get_processing_logs_count"), 3);
}

TEST_F(LogsTest, ItemsComeOldestFirstInPages) {
  const auto log_id = runner.value("save_processing_log", log_json("run")).get<std::int64_t>();
  const auto other = runner.value("save_processing_log", log_json("other")).get<std::int64_t>();
  for (int i = 1; i <= 45; ++i) {
    runner.value("save_processing_log_item", item_json(log_id, "f" + std::to_string(i)));
  }
  // An item under a second log checks that counts and lists are scoped to one logId.
  runner.value("save_processing_log_item", item_json(other, "elsewhere"));
  // Equal creation times: oldest (smallest id) first.
  sql().exec("UPDATE processing_log_items SET created_at = '2025-01-01 00:00:00'");

  EXPECT_EQ(runner.value("get_processing_log_items_count", Json{{"logId", log_id}}.dump()), 45);
  const Json all = runner.value("get_processing_log_items", Json{{"logId", log_id}}.dump());
  ASSERT_EQ(all.size(), 45u);
  EXPECT_EQ(all[0]["filename"], "f1");
  EXPECT_EQ(all[44]["filename"], "f45");
  // Offset 40 with limit 20 returns only the 5 items left of 45.
  const Json last = runner.value("get_processing_log_items_paginated",
                                 Json{{"logId", log_id}, {"offset", 40}, {"limit", 20}}.dump());
  EXPECT_EQ(names_of(last, "filename"),
            (std::vector<std::string>{"f41", "f42", "f43", "f44", "f45"}));
  const Json first = runner.value("get_processing_log_items_paginated",
                                  Json{{"logId", log_id}, {"offset", 0}, {"limit", 20}}.dump());
  EXPECT_EQ(first.size(), 20u);
  EXPECT_EQ(first[0]["filename"], "f1");
  // Offset 60 is past all 45 items, so the page is empty.
  EXPECT_EQ(runner.value("get_processing_log_items_paginated",
                         Json{{"logId", log_id}, {"offset", 60}, {"limit", 20}}.dump()),
            Json::array());

  // Deleting the log takes its items with it.
  runner.value("delete_processing_log", Json{{"logId", log_id}}.dump());
  // Deleting the log removes its items as well, while the other log and its one item remain.
  EXPECT_EQ(runner.value("get_processing_log_items_count", Json{{"logId", log_id}}.dump()), 0);
  EXPECT_EQ(names_of(runner.value("get_processing_logs", R"({"offset":0,"limit":100})"),
                     "settingsSummary"),
            std::vector<std::string>{"other"});
  EXPECT_EQ(runner.value("get_processing_log_items_count", Json{{"logId", other}}.dump()), 1);
}

// Item 42 names no existing log, so the insert fails on the foreign key and no row is written.
TEST_F(LogsTest, AnItemOfNoLogFailsOnTheForeignKey) {
  EXPECT_EQ(runner.error("save_processing_log_item", item_json(42, "a")),
            "Failed to save processing log item: FOREIGN KEY constraint failed");
  EXPECT_EQ(sql().scalar("SELECT COUNT(*) FROM processing_log_items"), "0");
}

TEST_F(LogsTest, RowsThatCannotBeMappedAreLeftOut) {
  runner.value("save_processing_log", log_json("fine"));
  // A start time that reads as a number is stored as one by the DATETIME
  // column's affinity; such a row cannot be mapped.
  runner.value("save_processing_log",
               R"({"log":{"totalFiles":1,"processedFiles":1,"successfulFiles":1,"failedFiles":0,)"
               R"("startTime":"42","endTime":"e","settingsSummary":"numeric"}})");
  runner.value("save_processing_log", log_json("also fine"));
  EXPECT_EQ(names_of(runner.value("get_processing_logs", R"({"offset":0,"limit":100})"),
                     "settingsSummary"),
            (std::vector<std::string>{"also fine", "fine"}));
  // The count reads rows without mapping them, so the numeric row is still counted.
  EXPECT_EQ(runner.value("get_processing_logs_count"), 3);
  // The left-out row still takes its place in the window.
  EXPECT_EQ(runner.value("get_processing_logs", R"({"offset":0,"limit":2})").size(), 1u);

  runner.value("save_processing_log_item", item_json(1, "a"));
  runner.value("save_processing_log_item", item_json(1, "b"));
  // 4294967296 exceeds u32, so item "a" no longer maps. 2147483648 exceeds i32, so log 3 ("also
  // fine") is dropped too, leaving only "fine".
  sql().exec("UPDATE processing_log_items SET original_width = 4294967296 WHERE filename = 'a'");
  sql().exec("UPDATE processing_logs SET total_files = 2147483648 WHERE id = 3");
  EXPECT_EQ(names_of(runner.value("get_processing_log_items", R"({"logId":1})"), "filename"),
            std::vector<std::string>{"b"});
  EXPECT_EQ(names_of(runner.value("get_processing_logs", R"({"offset":0,"limit":100})"),
                     "settingsSummary"),
            std::vector<std::string>{"fine"});
}

// The Part's list reading hid a failure while stepping; here it is reported.
TEST_F(LogsTest, ALockedDatabaseIsReportedNotAnsweredAsAPartialList) {
  runner.value("save_processing_log", log_json("one"));
  runner.value("save_processing_log_item", item_json(1, "a"));
  // This test opens its own handle and calls the store functions directly, so failures arrive as
  // Failure exceptions instead of command answers. The 100 ms busy timeout keeps each wait short.
  auto db = store::open_ready_database(AppDir{dir.path()});
  sqlite3_busy_timeout(db.handle(), 100);
  // The fixture connection's exclusive transaction makes every read on db fail, as the
  // expectations below require.
  sql().exec("BEGIN EXCLUSIVE");
  for (auto query : std::initializer_list<std::function<void()>>{
           [&] { store::get_processing_logs(db, 0, 100); },
           [&] { store::get_processing_log_items(db, 1, std::nullopt); },
           [&] {
             // Window{0, 20} takes the paged path, while nullopt above takes the unpaged one, so
             // both are covered.
             store::get_processing_log_items(db, 1, store::Window{0, 20});
           },
           [&] { store::get_processing_logs_count(db); },
           [&] { store::get_processing_log_items_count(db, 1); },
       }) {
    try {
      query();
      // Reached only if the query returned instead of throwing.
      ADD_FAILURE() << "answered while the database was locked";
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), "database is locked");
    }
  }
  sql().exec("ROLLBACK");
  // After the rollback, the same handle reads normally again.
  EXPECT_EQ(store::get_processing_logs(db, 0, 100).size(), 1u);
}

// RETURNING inserts are stepped to their end: a commit that cannot happen
// is an error, not a new id.
TEST_F(LogsTest, AFailedCommitOfAReturningInsertIsReported) {
  runner.value("save_processing_log", log_json("one"));
  auto db = store::open_ready_database(AppDir{dir.path()});
  sqlite3_busy_timeout(db.handle(), 100);
  sql().exec("BEGIN");
  // While this read lock is held, the insert's commit cannot finish.
  sql().rows("SELECT COUNT(*) FROM processing_logs");  // holds a read lock
  // Only the text fields are set; the counts keep their defaults.
  store::ProcessingLog log;
  log.start_time = log.end_time = log.settings_summary = "x";
  try {
    store::save_processing_log(db, log);
    ADD_FAILURE() << "reported success";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "database is locked");
  }
  store::ProcessingLogItem item;
  // Log 1 exists, so the item fails on the lock, not on its foreign key.
  item.log_id = 1;
  try {
    store::save_processing_log_item(db, item);
    ADD_FAILURE() << "reported success";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "database is locked");
  }
  sql().exec("COMMIT");
  // The failed save added no log, and no item was stored.
  EXPECT_EQ(runner.value("get_processing_logs_count"), 1);
  EXPECT_EQ(runner.value("get_processing_log_items_count", R"({"logId":1})"), 0);
}

// Each case is rejected while decoding. Ids, offsets and limits expect i64, counts i32, widths u32
// and fileSize u64. A log given as an array needs exactly 9 elements: 4 is reported as too short
// and 10 as too many. An item array needs 13.
TEST_F(LogsTest, ArgumentErrors) {
  const struct {
    const char* command;
    std::string args;
    const char* text;
  } cases[] = {
      {"get_processing_logs", "{}",
       "invalid args `offset` for command `get_processing_logs`: command get_processing_logs "
       "missing required key offset"},
      {"get_processing_logs", R"({"offset":0,"limit":20.0})",
       "invalid args `limit` for command `get_processing_logs`: invalid type: floating point "
       "`20.0`, expected i64"},
      {"get_processing_log_items", R"({"logId":1.5})",
       "invalid args `logId` for command `get_processing_log_items`: invalid type: floating "
       "point `1.5`, expected i64"},
      {"get_processing_log_items_paginated", R"({"logId":"1","offset":0,"limit":1})",
       R"(invalid args `logId` for command `get_processing_log_items_paginated`: invalid type: string "1", expected i64)"},
      {"get_processing_log_items_count", R"({"logId":9223372036854775808})",
       "invalid args `logId` for command `get_processing_log_items_count`: invalid value: integer "
       "`9223372036854775808`, expected i64"},
      {"delete_processing_log", "{}",
       "invalid args `logId` for command `delete_processing_log`: command delete_processing_log "
       "missing required key logId"},
      {"save_processing_log", R"({"log":5})",
       "invalid args `log` for command `save_processing_log`: invalid type: integer `5`, expected "
       "struct ProcessingLog"},
      {"save_processing_log", R"({"log":[null,1,1,1]})",
       "invalid args `log` for command `save_processing_log`: invalid length 4, expected struct "
       "ProcessingLog with 9 elements"},
      {"save_processing_log", R"({"log":[null,1,1,1,1,"a","b","c",null,1]})",
       "invalid args `log` for command `save_processing_log`: invalid length 10, expected fewer "
       "elements in array"},
      {"save_processing_log", R"({"log":{"totalFiles":2147483648}})",
       "invalid args `log` for command `save_processing_log`: invalid value: integer "
       "`2147483648`, expected i32"},
      {"save_processing_log", R"({"log":{"totalFiles":1}})",
       "invalid args `log` for command `save_processing_log`: missing field `processedFiles`"},
      {"save_processing_log", log_json("x", R"(,"id":"7")"),
       R"(invalid args `log` for command `save_processing_log`: invalid type: string "7", expected i64)"},
      {"save_processing_log_item", item_json(1, "a", R"(,"fileSize":-1)"),
       "invalid args `item` for command `save_processing_log_item`: invalid value: integer `-1`, "
       "expected u64"},
      {"save_processing_log_item", item_json(1, "a", R"(,"fileSize":1.5)"),
       "invalid args `item` for command `save_processing_log_item`: invalid type: floating point "
       "`1.5`, expected u64"},
      {"save_processing_log_item", item_json(1, "a", R"(,"originalWidth":4294967296)"),
       "invalid args `item` for command `save_processing_log_item`: invalid value: integer "
       "`4294967296`, expected u32"},
      {"save_processing_log_item", item_json(1, "a", R"(,"resizeApplied":1)"),
       "invalid args `item` for command `save_processing_log_item`: invalid type: integer `1`, "
       "expected a boolean"},
      {"save_processing_log_item",
       R"({"item":{"logId":1,"filename":"a","filepath":"b","fileSize":0,"resizeApplied":true,"watermarkApplied":true}})",
       "invalid args `item` for command `save_processing_log_item`: missing field `success`"},
      {"save_processing_log_item", R"({"item":[null,1,"a","b",0,null,null,true,true,null,true]})",
       "invalid args `item` for command `save_processing_log_item`: invalid length 11, expected "
       "struct ProcessingLogItem with 13 elements"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runner.error(c.command, c.args), c.text) << c.command << " " << c.args;
  }
  // None of the rejected calls created the database file.
  EXPECT_FALSE(std::filesystem::exists(db_file()));
}

// Array positions follow the read-back key order: for an item, position 5 is originalWidth, 9
// outputFormat, 10 success and 11 errorMessage. The unknown key in the third save is ignored
// rather than rejected.
TEST_F(LogsTest, ArrayFormsAndUnknownKeysAreAccepted) {
  const Json log_id =
      runner.value("save_processing_log", R"({"log":[null,1,1,1,0,"s","e","summary",null]})");
  EXPECT_EQ(log_id, 1);
  EXPECT_EQ(
      runner.value("save_processing_log_item",
                   R"({"item":[null,1,"a","/a",0,10,null,true,false,"jpg",false,"why",null]})"),
      1);
  EXPECT_EQ(runner.value("save_processing_log_item", item_json(1, "b", R"(,"unknown":{"x":1})")),
            2);
  const Json items = runner.value("get_processing_log_items", R"({"logId":1})");
  EXPECT_EQ(items[0]["originalWidth"], 10);
  EXPECT_EQ(items[0]["originalHeight"], nullptr);
  EXPECT_EQ(items[0]["errorMessage"], "why");
  EXPECT_EQ(items[0]["success"], false);
}

}  // namespace
}  // namespace vexlo::test
