#pragma once
// Direct access to a test's database file, beside the commands: a plain
// connection (foreign keys off, as the engine starts) for looking at rows
// and for arranging what the commands cannot make.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vexlo::test {

class RawSql {
 public:
  explicit RawSql(const std::filesystem::path& file);
  ~RawSql();
  RawSql(const RawSql&) = delete;
  RawSql& operator=(const RawSql&) = delete;

  // Runs statements; fails the test on an error.
  void exec(const std::string& sql);
  // Every row of one query, each value as text ("NULL" for NULL).
  std::vector<std::vector<std::string>> rows(const std::string& sql);
  // The first column of the first row.
  std::string scalar(const std::string& sql);

  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace vexlo::test
