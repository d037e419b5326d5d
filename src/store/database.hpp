#pragma once
// The database file beside the executable. Every database command opens its
// own connection, runs the schema set-up on it, does its work and closes it.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/app_dir.hpp"
#include "core/failure.hpp"

namespace vexlo::store {

// One open connection; closed when destroyed.
class Database {
 public:
  Database(Database&& other) noexcept;
  Database& operator=(Database&&) = delete;
  ~Database();

  sqlite3* handle() const { return handle_; }

 private:
  friend Database open_database(const std::filesystem::path& file);
  explicit Database(sqlite3* handle) : handle_(handle) {}
  sqlite3* handle_;
};

// Throws Failure with the cause text (no prefix).
Database open_database(const std::filesystem::path& file);

// Makes sure of the tables, indexes and the "Default" preset. Throws Failure
// with the engine's message (no prefix).
void init_database(Database& db);

// The frame every database command follows: open (failure: "Failed to connect
// to database: {e}"), then set up (failure: "Failed to initialize database:
// {e}"). Returns the ready connection.
Database open_ready_database(const AppDir& app_dir);

// The whole frame: a ready connection, the command's own work on it (whose
// Failure gets `prefix` in front), and the connection closed on every path.
template <class Work>
auto with_ready_database(const AppDir& app_dir, std::string_view prefix, Work&& work) {
  Database db = open_ready_database(app_dir);
  return with_prefix(prefix, [&] { return work(db); });
}

// The entry's thumbnail name for `file_path`, assigning and storing a new one
// when it has none. Throws Failure with the database error text (no prefix).
std::string fetch_or_create_thumbnail_name(Database& db, const std::string& file_path);

}  // namespace vexlo::store
