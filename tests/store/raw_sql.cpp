/*
 * Gives tests a plain SQLite connection to the store's file. Each SQLite error becomes a non-fatal
 * test failure and the call carries on. rows and scalar hand back every value as text.
 */
#include "raw_sql.hpp"

#include <gtest/gtest.h>

namespace vexlo::test {

RawSql::RawSql(const std::filesystem::path& file) {
  EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
  // Waits up to 10 s on a locked file instead of failing at once with SQLITE_BUSY.
  sqlite3_busy_timeout(db_, 10000);
}

RawSql::~RawSql() {
  // sqlite3_close_v2 defers the real close until any statements still open are finalized.
  sqlite3_close_v2(db_);
}

void RawSql::exec(const std::string& sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
  sqlite3_free(error);
}

std::vector<std::vector<std::string>> RawSql::rows(const std::string& sql) {
  std::vector<std::vector<std::string>> out;
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK)
      << sql << ": " << sqlite3_errmsg(db_);
  // If preparing failed, no rows are returned.
  if (stmt == nullptr) return out;
  int rc = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      const auto* text = sqlite3_column_text(stmt, i);
      // SQLite converts numeric values to text here. A NULL value becomes the word "NULL", which
      // looks the same as a stored text "NULL".
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
    }
    out.push_back(std::move(row));
  }
  EXPECT_EQ(rc, SQLITE_DONE) << sql << ": " << sqlite3_errmsg(db_);
  sqlite3_finalize(stmt);
  return out;
}

std::string RawSql::scalar(const std::string& sql) {
  const auto all = rows(sql);
  // Empty text when the query gives no row or a row with no columns.
  return all.empty() || all[0].empty() ? "" : all[0][0];
}

}  // namespace vexlo::test
