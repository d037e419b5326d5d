#pragma once
// A fresh folder beside the "executable" per test, commands run through the
// real dispatcher, and a plain connection for looking at the rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "raw_sql.hpp"
#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::test {

class StoreTest : public ::testing::Test {
 protected:
  std::filesystem::path db_file() const { return dir.path() / "vexlo.db"; }

  // A plain connection to the test's file, opened on first use.
  RawSql& sql() {
    if (!raw_) raw_ = std::make_unique<RawSql>(db_file());
    return *raw_;
  }

  // One library entry in the form the page sends.
  static std::string item(const std::string& path, const std::string& extra = "") {
    return R"({"filename":"f.jpg","filepath":")" + path +
           R"(","width":640,"height":480,"size":1234,"format":"jpg",)"
           R"("file_created_at":"2025-01-01T00:00:00Z","thumbnail_name":"",)"
           R"("processing_status":"pending","created_at":"","updated_at":"")" +
           extra + "}";
  }

  void save_items(const std::vector<std::string>& paths) {
    std::string items;
    for (const auto& p : paths) items += (items.empty() ? "" : ",") + item(p);
    runner.value("save_file_items", R"({"items":[)" + items + "]}");
  }

  TempDir dir;
  CommandRunner runner{dir.path()};

 private:
  std::unique_ptr<RawSql> raw_;
};

}  // namespace vexlo::test
