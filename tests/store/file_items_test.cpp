// Parts 3.102 to 3.104: the library list.
#include <gtest/gtest.h>

#include <latch>
#include <regex>
#include <set>
#include <thread>

#include "store_fixture.hpp"

namespace vexlo::test {
namespace {

using FileItemsTest = StoreTest;

// Matches a lowercase version-4 UUID: the third group must start with 4 and the fourth with 8, 9,
// a or b. The thumbnail tests use it to tell a freshly generated name from one that was kept.
const std::regex kUuid4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

// Collects each record's filepath in the order returned, so a whole list's order can be checked
// against one vector; a record whose filepath is missing or not a string makes the JSON library
// throw.
std::vector<std::string> paths_of(const Json& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i["filepath"].get<std::string>());
  return out;
}

// On a fresh store each reader answers with its empty form: an empty array, a page of no records
// with a total of 0, and null for an unknown path.
TEST_F(FileItemsTest, AnEmptyList) {
  EXPECT_EQ(runner.value("get_all_file_items"), Json::array());
  EXPECT_EQ(runner.value("get_file_items_paginated", R"({"page":1,"perPage":20})"),
            Json::parse("[[],0]"));
  EXPECT_EQ(runner.value("get_file_item_by_path", R"({"filepath":"/a"})"), Json(nullptr));
}

// Checks the raw response text rather than parsed JSON, so key order is pinned down. The saved
// item carries its own id of 99, yet the stored row comes back with id 1.
TEST_F(FileItemsTest, RecordsCarryAllThirteenKeysInOrder) {
  runner.value("save_file_items",
               R"({"items":[)" + item("/a", R"(,"id":99,"processing_error":null)") + "]}");
  const auto text = runner.run("get_file_item_by_path", R"({"filepath":"/a"})").text;
  // Every field before created_at is what the fixture's item helper writes; the two timestamps are
  // captured as groups 1 and 2 so they can be compared with each other.
  const std::regex form(
      R"re(\{"id":1,"filename":"f.jpg","filepath":"/a","width":640,"height":480,"size":1234,)re"
      R"re("format":"jpg","file_created_at":"2025-01-01T00:00:00Z","thumbnail_name":"",)re"
      R"re("processing_status":"pending","processing_error":null,"created_at":"([^"]+)",)re"
      R"re("updated_at":"([^"]+)"\})re");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(text, match, form)) << text;
  // A freshly inserted row has identical created_at and updated_at, and that value ends in a
  // +00:00 offset.
  EXPECT_EQ(match[1], match[2]);
  EXPECT_TRUE(match[1].str().ends_with("+00:00"));
}

// Paths /1 to /45 are saved in order, so id order matches number order and newest first means /45
// leads.
TEST_F(FileItemsTest, PagesComeNewestFirstWithTheTotal) {
  std::vector<std::string> paths;
  for (int i = 1; i <= 45; ++i) paths.push_back("/" + std::to_string(i));
  save_items(paths);

  // Page 1 with 20 per page holds ids 45 down to 26. Page 3 holds the last 5, since 45 = 20 + 20 +
  // 5. The second element of every answer is the full row count, whatever the window.
  const Json page1 = runner.value("get_file_items_paginated", R"({"page":1,"perPage":20})");
  ASSERT_EQ(page1[0].size(), 20u);
  EXPECT_EQ(page1[0][0]["filepath"], "/45");
  EXPECT_EQ(page1[0][19]["filepath"], "/26");
  EXPECT_EQ(page1[1], 45);
  const Json page3 = runner.value("get_file_items_paginated", R"({"page":3,"perPage":20})");
  EXPECT_EQ(paths_of(page3[0]), (std::vector<std::string>{"/5", "/4", "/3", "/2", "/1"}));
  EXPECT_EQ(page3[1], 45);
  // Page 4 starts at offset 60, past all 45 rows. A perPage of 0 gives an empty window on page 1,
  // and also on page 0, even though page 0 with a positive perPage fails in the next test.
  EXPECT_EQ(runner.value("get_file_items_paginated", R"({"page":4,"perPage":20})"),
            Json::parse("[[],45]"));
  EXPECT_EQ(runner.value("get_file_items_paginated", R"({"page":1,"perPage":0})"),
            Json::parse("[[],45]"));
  EXPECT_EQ(runner.value("get_file_items_paginated", R"({"page":0,"perPage":0})"),
            Json::parse("[[],45]"));
  // Page 2^63 with perPage 1 gives an offset of 2^63 − 1, the largest signed 64-bit value, so the
  // query still runs and simply finds nothing.
  EXPECT_EQ(runner.value("get_file_items_paginated", R"({"page":9223372036854775808,"perPage":1})"),
            Json::parse("[[],45]"));

  // Newest first by id, even with equal creation times.
  sql().exec("UPDATE file_items SET created_at = 'same'");
  // Once every created_at is equal, only the id can decide the order. All 45 rows still come back,
  // so the odd timestamp text breaks nothing.
  const Json all = runner.value("get_all_file_items");
  ASSERT_EQ(all.size(), 45u);
  EXPECT_EQ(all[0]["filepath"], "/45");
  EXPECT_EQ(all[44]["filepath"], "/1");
}

// Every pair decodes as u64, yet the limit or the offset (page − 1) × perPage falls outside the
// signed 64-bit range. Worked cases: page 2^63 + 1 with perPage 1 gives an offset of 2^63; page 3
// with perPage 2^62 gives 2 × 2^62 = 2^63; a perPage of 2^63 fails as a limit on its own.
TEST_F(FileItemsTest, BoundsOutsideTheSigned64BitRangeFailBeforeTheQuery) {
  save_items({"/a"});
  const std::string out_of_range =
      "Failed to get file items: out of range integral type conversion attempted";
  for (const char* args : {
           R"({"page":0,"perPage":20})",
           R"({"page":0,"perPage":1})",
           R"({"page":1,"perPage":9223372036854775808})",
           R"({"page":1,"perPage":18446744073709551615})",
           R"({"page":9223372036854775809,"perPage":1})",
           R"({"page":3,"perPage":4611686018427387904})",
           R"({"page":18446744073709551615,"perPage":18446744073709551615})",
       }) {
    // The "Failed to get file items" prefix shows these pass argument decoding and fail later in
    // the command. Streaming args names the failing pair in the output.
    EXPECT_EQ(runner.error("get_file_items_paginated", args), out_of_range) << args;
  }
  // The largest offset that fits.
  EXPECT_EQ(runner.value("get_file_items_paginated", R"({"page":2,"perPage":9223372036854775807})"),
            Json::parse("[[],1]"));
}

// Every case fails while its arguments are decoded. The messages name the argument and the
// command, and show the expected types: u64 for page, perPage and size, u32 for width, and exactly
// 13 positions for an item given as an array.
TEST_F(FileItemsTest, ArgumentErrorsComeBeforeAnyDatabaseWork) {
  const struct {
    const char* command;
    const char* args;
    const char* text;
  } cases[] = {
      {"get_file_items_paginated", R"({"page":"1","perPage":20})",
       R"(invalid args `page` for command `get_file_items_paginated`: invalid type: string "1", expected u64)"},
      {"get_file_items_paginated", R"({"page":-1,"perPage":20})",
       "invalid args `page` for command `get_file_items_paginated`: invalid value: integer `-1`, "
       "expected u64"},
      {"get_file_items_paginated", R"({"page":1,"perPage":2.5})",
       "invalid args `perPage` for command `get_file_items_paginated`: invalid type: floating "
       "point `2.5`, expected u64"},
      {"get_file_items_paginated", R"({})",
       "invalid args `page` for command `get_file_items_paginated`: command "
       "get_file_items_paginated missing required key page"},
      {"get_file_item_by_path", R"({"filepath":1})",
       "invalid args `filepath` for command `get_file_item_by_path`: invalid type: integer `1`, "
       "expected a string"},
      {"save_file_items", R"({"items":{}})",
       "invalid args `items` for command `save_file_items`: invalid type: map, expected a "
       "sequence"},
      {"save_file_items", R"({"items":[1]})",
       "invalid args `items` for command `save_file_items`: invalid type: integer `1`, expected "
       "struct FileItemView"},
      {"save_file_items", R"({"items":[[null,"a"]]})",
       "invalid args `items` for command `save_file_items`: invalid length 2, expected struct "
       "FileItemView with 13 elements"},
      {"save_file_items", R"({"items":[{"filename":"a"}]})",
       "invalid args `items` for command `save_file_items`: missing field `filepath`"},
      {"save_file_items",
       R"({"items":[{"filename":"f","filepath":"/a","width":-1,"height":1,"size":1,"format":"",)"
       R"("file_created_at":"","thumbnail_name":"","processing_status":"","created_at":"","updated_at":""}]})",
       "invalid args `items` for command `save_file_items`: invalid value: integer `-1`, expected "
       "u32"},
      {"save_file_items",
       R"({"items":[{"filename":"f","filepath":"/a","width":1,"height":1,"size":1.0,"format":"",)"
       R"("file_created_at":"","thumbnail_name":"","processing_status":"","created_at":"","updated_at":""}]})",
       "invalid args `items` for command `save_file_items`: invalid type: floating point `1.0`, "
       "expected u64"},
      {"update_file_processing_status", R"({"status":"x"})",
       "invalid args `filepath` for command `update_file_processing_status`: command "
       "update_file_processing_status missing required key filepath"},
      {"update_file_processing_status", R"({"filepath":"/a","status":"x","error":5})",
       "invalid args `error` for command `update_file_processing_status`: invalid type: integer "
       "`5`, expected a string"},
      {"delete_file_items", R"({"filepaths":"/a"})",
       R"(invalid args `filepaths` for command `delete_file_items`: invalid type: string "/a", expected a sequence)"},
  };
  // Streaming the command and args into the output names the case that fails.
  for (const auto& c : cases) {
    EXPECT_EQ(runner.error(c.command, c.args), c.text) << c.command << " " << c.args;
  }
  // None of the 14 rejected calls created the database file, so decoding finishes before the store
  // is opened.
  EXPECT_FALSE(std::filesystem::exists(db_file()));
}

// The upsert keys on filepath. A second save of /a carries a new id of 77 and an older created_at;
// both are ignored, updated_at moves, and every other field is replaced.
TEST_F(FileItemsTest, TheUpsertKeepsIdAndCreationTime) {
  runner.value("save_file_items", R"({"items":[)" +
                                      item("/a", R"(,"processing_error":"old failure")") + "," +
                                      item("/b") + "]}");
  const Json before = runner.value("get_file_item_by_path", R"({"filepath":"/a"})");
  EXPECT_EQ(before["processing_error"], "old failure");

  // item("/a") alone carries no processing_error key, unlike the first save of /a.
  Json changed = Json::parse(item("/a"));
  changed["filename"] = "renamed.png";
  // Width is set to the u32 maximum and size to the u64 maximum, to show both round-trip without
  // loss.
  changed["width"] = 4294967295u;
  changed["size"] = 18446744073709551615u;
  changed["thumbnail_name"] = "thumb";
  changed["processing_status"] = "completed";
  changed["created_at"] = "1999-01-01T00:00:00+00:00";
  changed["id"] = 77;
  runner.value("save_file_items", Json{{"items", {changed}}}.dump());
  const Json after = runner.value("get_file_item_by_path", R"({"filepath":"/a"})");
  EXPECT_EQ(after["id"], before["id"]);
  EXPECT_EQ(after["created_at"], before["created_at"]);
  EXPECT_NE(after["updated_at"], before["updated_at"]);
  EXPECT_EQ(after["filename"], "renamed.png");
  EXPECT_EQ(after["width"], 4294967295u);
  EXPECT_EQ(after["size"], 18446744073709551615u);
  EXPECT_EQ(after["thumbnail_name"], "thumb");
  EXPECT_EQ(after["processing_status"], "completed");
  EXPECT_EQ(after["processing_error"], nullptr);  // an absent error clears the stored one
  // Still two rows, /a and /b: the upsert updated a row and added none.
  EXPECT_EQ(runner.value("get_all_file_items").size(), 2u);

  // Another case is another path; the same path twice in one call is one row.
  runner.value("save_file_items", R"({"items":[)" + item("/A") + "," + item("/c") + "," +
                                      item("/c", R"(,"format":"later")") + "]}");
  // The later of the two /c entries wins, so the entries of one call are applied in order.
  EXPECT_EQ(runner.value("get_file_item_by_path", R"({"filepath":"/c"})")["format"], "later");
  // /A got id 3 and /c id 4, and the repeated /c kept id 4, so newest first gives /c, /A, /b, /a.
  EXPECT_EQ(paths_of(runner.value("get_all_file_items")),
            (std::vector<std::string>{"/c", "/A", "/b", "/a"}));
  // The lookup is case-sensitive: /B is not found even though /b is listed.
  EXPECT_EQ(runner.value("get_file_item_by_path", R"({"filepath":"/B"})"), Json(nullptr));
}

// The 13 array positions follow the record's key order shown in the regex above: id, filename,
// filepath, width, height, size, format, and so on. So 3 lands in size and "png" in format.
TEST_F(FileItemsTest, AnEntryGivenAsAnArrayIsSavedLikeAnObject) {
  runner.value("save_file_items",
               R"({"items":[[null,"n","/arr",1,2,3,"png","t","","pending",null,"",""]]})");
  const Json stored = runner.value("get_file_item_by_path", R"({"filepath":"/arr"})");
  EXPECT_EQ(stored["format"], "png");
  EXPECT_EQ(stored["size"], 3);
}

// A trigger aborts the insert of /3 with the full-disk message. /1 and /2 were written earlier in
// the same call, and their absence afterwards shows the whole call runs in one transaction that is
// rolled back.
TEST_F(FileItemsTest, AFailingEntryRollsTheWholeCallBack) {
  save_items({"/earlier"});
  sql().exec(
      "CREATE TRIGGER full_disk BEFORE INSERT ON file_items WHEN NEW.filepath = '/3' "
      "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
  std::string items;
  for (int i = 1; i <= 5; ++i) items += (i > 1 ? "," : "") + item("/" + std::to_string(i));
  EXPECT_EQ(runner.error("save_file_items", R"({"items":[)" + items + "]}"),
            "Failed to save file items: database or disk is full");
  // Only the row saved before the failing call remains.
  EXPECT_EQ(paths_of(runner.value("get_all_file_items")), std::vector<std::string>{"/earlier"});
  // An empty call still begins and commits.
  EXPECT_EQ(runner.value("save_file_items", R"({"items":[]})"), Json(nullptr));
}

TEST_F(FileItemsTest, ACommitThatFailsIsReportedAndStoresNothing) {
  save_items({"/earlier"});
  // An open read on another connection keeps the commit from taking its
  // exclusive lock; the busy timeout runs out at the COMMIT.
  sql().exec("BEGIN");
  // A deferred BEGIN takes no lock until a read; this SELECT is what takes the shared lock that
  // blocks the writer.
  sql().rows("SELECT COUNT(*) FROM file_items");
  EXPECT_EQ(runner.error("save_file_items", R"({"items":[)" + item("/new") + "]}"),
            "Failed to save file items: database is locked");
  // The lock is released first, or the read-back below could wait on it too.
  sql().exec("COMMIT");
  // /new was not kept, so a failed COMMIT leaves nothing behind.
  EXPECT_EQ(paths_of(runner.value("get_all_file_items")), std::vector<std::string>{"/earlier"});
}

// A status update sets the status and the error text and moves updated_at, but keeps created_at.
TEST_F(FileItemsTest, StatusUpdates) {
  save_items({"/a"});
  const Json before = runner.value("get_file_item_by_path", R"({"filepath":"/a"})");
  EXPECT_EQ(runner.value("update_file_processing_status",
                         R"({"filepath":"/a","status":"error","error":"boom"})"),
            Json(nullptr));
  Json now = runner.value("get_file_item_by_path", R"({"filepath":"/a"})");
  EXPECT_EQ(now["processing_status"], "error");
  EXPECT_EQ(now["processing_error"], "boom");
  EXPECT_NE(now["updated_at"], before["updated_at"]);
  EXPECT_EQ(now["created_at"], before["created_at"]);

  // Absent or null error: the empty text, not NULL.
  runner.value("update_file_processing_status", R"({"filepath":"/a","status":"processing"})");
  EXPECT_EQ(runner.value("get_file_item_by_path", R"({"filepath":"/a"})")["processing_error"], "");
  runner.value("update_file_processing_status",
               R"({"filepath":"/a","status":"whatever it is","error":null})");
  now = runner.value("get_file_item_by_path", R"({"filepath":"/a"})");
  EXPECT_EQ(now["processing_status"], "whatever it is");
  EXPECT_EQ(now["processing_error"], "");
  // typeof shows the stored value is TEXT. This differs from the upsert, where an absent error
  // stored NULL.
  EXPECT_EQ(sql().scalar("SELECT typeof(processing_error) FROM file_items"), "text");

  // A path that is not listed changes nothing.
  EXPECT_EQ(
      runner.value("update_file_processing_status", R"({"filepath":"/nope","status":"error"})"),
      Json(nullptr));
  // Still one row: the update inserts no missing path and answers null just as a successful one
  // does.
  EXPECT_EQ(runner.value("get_all_file_items").size(), 1u);
}

// Duplicates and unknown paths in the list are accepted, an empty list changes nothing, and
// deleting rows leaves files in the thumbs folder untouched.
TEST_F(FileItemsTest, DeletionByPaths) {
  save_items({"/a", "/b", "/c"});
  std::filesystem::create_directories(dir / "thumbs");
  write_file(dir / "thumbs" / "keep.jpg", "x");
  EXPECT_EQ(runner.value("delete_file_items", R"({"filepaths":["/a","/zzz","/a","/c"]})"),
            Json(nullptr));
  EXPECT_EQ(paths_of(runner.value("get_all_file_items")), std::vector<std::string>{"/b"});
  EXPECT_EQ(runner.value("delete_file_items", R"({"filepaths":[]})"), Json(nullptr));
  EXPECT_EQ(runner.value("get_all_file_items").size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(dir / "thumbs" / "keep.jpg"));
}

TEST_F(FileItemsTest, MoreThan32766PathsAreTooManySqlVariables) {
  save_items({"/a"});
  Json paths = Json::array();
  // 32765 unknown paths plus /a make exactly 32766 paths; that call still runs and deletes /a.
  for (int i = 0; i < 32765; ++i) paths.push_back("/x" + std::to_string(i));
  paths.push_back("/a");
  EXPECT_EQ(runner.value("delete_file_items", Json{{"filepaths", paths}}.dump()), Json(nullptr));
  EXPECT_EQ(runner.value("get_all_file_items"), Json::array());
  // One more path makes 32767, and the whole call fails with SQLite's "too many SQL variables"
  // text.
  paths.push_back("/one-too-many");
  EXPECT_EQ(runner.error("delete_file_items", Json{{"filepaths", paths}}.dump()),
            "Failed to delete file items: too many SQL variables");
}

TEST_F(FileItemsTest, ThumbnailNamesAreStableAndAssignedOnce) {
  save_items({"/a", "/b"});
  // The first request for a listed path generates a v4 UUID and stores it as that row's
  // thumbnail_name.
  const Json first = runner.value("get_or_generate_thumbnail_name", R"({"filepath":"/a"})");
  ASSERT_TRUE(first.is_string());
  EXPECT_TRUE(std::regex_match(first.get<std::string>(), kUuid4)) << first;
  const Json stored = runner.value("get_file_item_by_path", R"({"filepath":"/a"})");
  EXPECT_EQ(stored["thumbnail_name"], first);

  // Asked again: the same name, and updated_at stays.
  EXPECT_EQ(runner.value("get_or_generate_thumbnail_name", R"({"filepath":"/a"})"), first);
  // The repeat call returns the stored name without writing, so updated_at is unchanged.
  EXPECT_EQ(runner.value("get_file_item_by_path", R"({"filepath":"/a"})")["updated_at"],
            stored["updated_at"]);
  // Each listed path gets its own generated name.
  const Json other = runner.value("get_or_generate_thumbnail_name", R"({"filepath":"/b"})");
  EXPECT_NE(other, first);

  // A path that is not listed: a new name every time, nothing stored.
  const Json loose1 = runner.value("get_or_generate_thumbnail_name", R"({"filepath":"/none"})");
  // An unlisted path gets a fresh name on every call, and no row is added for it.
  const Json loose2 = runner.value("get_or_generate_thumbnail_name", R"({"filepath":"/none"})");
  EXPECT_NE(loose1, loose2);
  EXPECT_TRUE(std::regex_match(loose1.get<std::string>(), kUuid4));
  EXPECT_EQ(runner.value("get_all_file_items").size(), 2u);
}

// The cases show what is kept: up to 64 characters drawn from ASCII letters, digits, '_' and '-'.
// A 65th character, a slash, a dot, a space or a non-ASCII byte makes the stored name get
// replaced.
TEST_F(FileItemsTest, OnlyAPlainStoredNameIsUsed) {
  const std::string plain64(64, 'a');
  const struct {
    std::string stored;
    bool kept;
  } cases[] = {
      {"custom_Name-1", true},
      {plain64, true},
      {"x", true},
      {plain64 + "b", false},
      {"../../outside", false},
      {"/etc/passwd", false},
      {"sub/name", false},
      {"name.jpg", false},
      {"..", false},
      {"a b", false},
      {"\xc3\xa9t\xc3\xa9", false},
  };
  // Each case re-saves the same /p row through the upsert, so only the thumbnail name differs
  // between rounds.
  for (const auto& c : cases) {
    Json entry = Json::parse(item("/p"));
    entry["thumbnail_name"] = c.stored;
    runner.value("save_file_items", Json{{"items", {entry}}}.dump());
    const auto name =
        runner.value("get_or_generate_thumbnail_name", R"({"filepath":"/p"})").get<std::string>();
    const auto stored =
        runner.value("get_file_item_by_path", R"({"filepath":"/p"})")["thumbnail_name"];
    // A kept name comes back exactly as stored. A rejected one is replaced by a new UUID that is
    // written back, so the stored value then equals the returned name.
    if (c.kept) {
      EXPECT_EQ(name, c.stored);
    } else {
      EXPECT_TRUE(std::regex_match(name, kUuid4)) << c.stored << " gave " << name;
      EXPECT_EQ(stored, name) << c.stored;
    }
  }
}

// Eight concurrent calls for one listed path must all succeed and return the same text, so they
// agree on one stored name.
TEST_F(FileItemsTest, CallsAtOnceForOnePathAgreeOnOneName) {
  save_items({"/same"});
  constexpr int kCalls = 8;
  // The latch counts eight arrivals. arrive_and_wait holds each thread until all eight have
  // arrived, so the calls start as close together as possible.
  std::latch start(kCalls);
  std::vector<Answer> answers(kCalls);
  std::vector<std::thread> threads;
  for (int i = 0; i < kCalls; ++i) {
    // i is copied into each thread and the rest is captured by reference. Each thread writes only
    // answers[i], so the vector needs no lock.
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      answers[i] = runner.run("get_or_generate_thumbnail_name", R"({"filepath":"/same"})");
    });
  }
  // All threads are joined before answers is read.
  for (auto& t : threads) t.join();
  std::set<std::string> names;
  for (const auto& a : answers) {
    EXPECT_TRUE(a.ok) << a.text;
    names.insert(a.text);
  }
  EXPECT_EQ(names.size(), 1u);
}

// Clearing empties the table and deletes the plain files and links directly inside thumbs,
// whatever their extension. It leaves subfolders alone, and for a link it removes the link itself
// rather than its target.
TEST_F(FileItemsTest, ClearingRemovesEveryEntryAndTheThumbnailFiles) {
  save_items({"/a", "/b"});
  const auto thumbs = dir / "thumbs";
  std::filesystem::create_directories(thumbs / "sub");
  write_file(thumbs / "one.jpg", "x");
  write_file(thumbs / "two.txt", "x");
  write_file(thumbs / "noext", "x");
  write_file(thumbs / "sub" / "kept.jpg", "x");
  write_file(dir / "outside.jpg", "x");
  // This link inside thumbs points at a file outside it.
  std::filesystem::create_symlink(dir / "outside.jpg", thumbs / "link.jpg");

  EXPECT_EQ(runner.value("clear_file_items"), Json(nullptr));
  EXPECT_EQ(runner.value("get_all_file_items"), Json::array());
  EXPECT_FALSE(std::filesystem::exists(thumbs / "one.jpg"));
  EXPECT_FALSE(std::filesystem::exists(thumbs / "two.txt"));
  EXPECT_FALSE(std::filesystem::exists(thumbs / "noext"));
  EXPECT_FALSE(std::filesystem::is_symlink(thumbs / "link.jpg"));
  EXPECT_TRUE(std::filesystem::exists(dir / "outside.jpg"));  // the link went, not its target
  EXPECT_TRUE(std::filesystem::exists(thumbs / "sub" / "kept.jpg"));

  // On an empty table, and with the thumbs folder missing: null, folder made.
  std::filesystem::remove_all(thumbs);
  EXPECT_EQ(runner.value("clear_file_items"), Json(nullptr));
  // With no rows and no thumbs folder, the command still answers null and creates the folder.
  EXPECT_TRUE(std::filesystem::is_directory(thumbs));

  // A plain file where the folder should be: the sweep is skipped.
  std::filesystem::remove_all(thumbs);
  // A regular file now sits at the thumbs path.
  write_file(thumbs, "not a folder");
  save_items({"/c"});
  EXPECT_EQ(runner.value("clear_file_items"), Json(nullptr));
  EXPECT_EQ(runner.value("get_all_file_items"), Json::array());
  // The rows are cleared while the file at the thumbs path keeps its content.
  EXPECT_EQ(read_file(thumbs), "not a folder");
}

// A 4096-byte file of 'x' where the database belongs makes opening fail with "file is not a
// database". The thumbnail that survives shows the database step runs before any folder sweep.
TEST_F(FileItemsTest, ClearingFailsBeforeTouchingTheThumbsFolder) {
  std::filesystem::create_directories(dir / "thumbs");
  write_file(dir / "thumbs" / "one.jpg", "x");
  write_file(db_file(), std::string(4096, 'x'));
  EXPECT_EQ(runner.error("clear_file_items"),
            "Failed to initialize database: file is not a database");
  EXPECT_TRUE(std::filesystem::exists(dir / "thumbs" / "one.jpg"));
}

// Text in the integer width column fails each reader rather than being coerced. The error gives
// the 0-based index 3 (id, filename, filepath, width) and the column name, behind a prefix of its
// own for each reader.
TEST_F(FileItemsTest, AStoredValueOfAnotherStorageClassFailsTheRead) {
  save_items({"/a"});
  sql().exec("UPDATE file_items SET width = 'wide'");
  EXPECT_EQ(runner.error("get_all_file_items"),
            "Failed to get all file items: Invalid column type Text at index: 3, name: width");
  EXPECT_EQ(runner.error("get_file_items_paginated", R"({"page":1,"perPage":5})"),
            "Failed to get file items: Invalid column type Text at index: 3, name: width");
  EXPECT_EQ(runner.error("get_file_item_by_path", R"({"filepath":"/a"})"),
            "Failed to get file item: Invalid column type Text at index: 3, name: width");
}

}  // namespace
}  // namespace vexlo::test
