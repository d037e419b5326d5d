#include "store/database.hpp"

#include <string_view>

#include "core/utc_time.hpp"
#include "core/utf8.hpp"
#include "store/preset_values.hpp"
#include "store/statement.hpp"

namespace vexlo::store {
namespace {

constexpr int kBusyTimeoutMs = 5000;
constexpr int kVariableLimit = 32766;

// The schema, each statement exactly as the Part states it.
constexpr std::string_view kSchema[] = {
    "CREATE TABLE IF NOT EXISTS settings (\n"
    "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "    name TEXT NOT NULL UNIQUE,\n"
    "    description TEXT NOT NULL,\n"
    "    created_at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
    "    updated_at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP\n"
    ")",
    "CREATE TABLE IF NOT EXISTS setting_details (\n"
    "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "    setting_id INTEGER NOT NULL,\n"
    "    key TEXT NOT NULL,\n"
    "    value TEXT NOT NULL,\n"
    "    created_at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
    "    updated_at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
    "    FOREIGN KEY (setting_id) REFERENCES settings (id) ON DELETE CASCADE,\n"
    "    UNIQUE(setting_id, key)\n"
    ")",
    "CREATE TABLE IF NOT EXISTS file_items (\n"
    "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "    filename TEXT NOT NULL,\n"
    "    filepath TEXT NOT NULL UNIQUE,\n"
    "    width INTEGER NOT NULL,\n"
    "    height INTEGER NOT NULL,\n"
    "    size INTEGER NOT NULL,\n"
    "    format TEXT NOT NULL,\n"
    "    file_created_at DATETIME NOT NULL,\n"
    "    thumbnail_name TEXT NOT NULL,\n"
    "    processing_status TEXT NOT NULL DEFAULT 'pending',\n"
    "    processing_error TEXT,\n"
    "    created_at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
    "    updated_at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP\n"
    ")",
    "CREATE TABLE IF NOT EXISTS processing_logs (\n"
    "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "    total_files INTEGER NOT NULL,\n"
    "    processed_files INTEGER NOT NULL,\n"
    "    successful_files INTEGER NOT NULL,\n"
    "    failed_files INTEGER NOT NULL,\n"
    "    start_time DATETIME NOT NULL,\n"
    "    end_time DATETIME NOT NULL,\n"
    "    settings_summary TEXT NOT NULL,\n"
    "    created_at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP\n"
    ")",
    "CREATE TABLE IF NOT EXISTS processing_log_items (\n"
    "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "    log_id INTEGER NOT NULL,\n"
    "    filename TEXT NOT NULL,\n"
    "    filepath TEXT NOT NULL,\n"
    "    file_size INTEGER NOT NULL,\n"
    "    original_width INTEGER,\n"
    "    original_height INTEGER,\n"
    "    resize_applied BOOLEAN NOT NULL DEFAULT FALSE,\n"
    "    watermark_applied BOOLEAN NOT NULL DEFAULT FALSE,\n"
    "    output_format TEXT,\n"
    "    success BOOLEAN NOT NULL,\n"
    "    error_message TEXT,\n"
    "    created_at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
    "    FOREIGN KEY (log_id) REFERENCES processing_logs (id) ON DELETE CASCADE\n"
    ")",
    "CREATE INDEX IF NOT EXISTS idx_file_items_filepath ON file_items(filepath)",
    "CREATE INDEX IF NOT EXISTS idx_file_items_status ON file_items(processing_status)",
    "CREATE INDEX IF NOT EXISTS idx_file_items_created_at ON file_items(created_at DESC)",
};

// True when a preset named exactly "Default" exists. A failing count is
// not reported: it only leads to the seeding (whose insert then reports).
bool default_preset_exists(Database& db) {
  try {
    Statement count(db, "SELECT COUNT(*) FROM settings WHERE name = 'Default'");
    if (!count.step()) return false;
    return count.integer32(0) > 0;
  } catch (const Failure&) {
    return false;
  }
}

void seed_default_preset(Database& db) {
  // One immediate transaction that counts again inside it: connections that
  // set up a new file at once wait for each other's write lock, and only the
  // first seeds; a seed cut off part-way leaves nothing behind.
  Transaction transaction(db, "BEGIN IMMEDIATE");
  if (default_preset_exists(db)) {
    transaction.commit();
    return;
  }
  const std::string now = current_utc_time(UtcSuffix::zero_offset);
  {
    Statement insert(db,
                     "INSERT INTO settings (name, description, created_at, updated_at) "
                     "VALUES (?, ?, ?, ?)");
    insert.bind_text(1, "Default");
    insert.bind_text(2, "Default image processing settings");
    insert.bind_text(3, now);
    insert.bind_text(4, now);
    insert.finish();
  }
  const std::int64_t id = sqlite3_last_insert_rowid(db.handle());
  const auto rows = encode_settings(default_preset_settings());
  Statement insert(db,
                   "INSERT INTO setting_details (setting_id, key, value, created_at, updated_at) "
                   "VALUES (?, ?, ?, ?, ?)");
  for (std::size_t i = 0; i < kSeededSettingCount; ++i) {
    insert.reset();
    insert.bind_text(1, std::to_string(id));
    insert.bind_text(2, rows[i].first);
    insert.bind_text(3, rows[i].second);
    insert.bind_text(4, now);
    insert.bind_text(5, now);
    insert.finish();
  }
  transaction.commit();
}

}  // namespace

Database::Database(Database&& other) noexcept : handle_(other.handle_) {
  other.handle_ = nullptr;
}

Database::~Database() {
  // A failure to close is ignored.
  if (handle_ != nullptr) sqlite3_close_v2(handle_);
}

Database open_database(const std::filesystem::path& file) {
  const std::string path = file.string();
  if (!is_valid_utf8(path)) throw Failure("Invalid path: " + path);
  sqlite3* handle = nullptr;
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
  if (handle == nullptr) throw Failure(sqlite3_errstr(rc));
  Database db(handle);  // closes the half-opened connection on every failure below
  if (rc != SQLITE_OK) {
    std::string message = sqlite3_errmsg(handle);
    if ((rc & 0xFF) == SQLITE_CANTOPEN) message += ": " + path;
    throw Failure(message);
  }
  sqlite3_extended_result_codes(handle, 1);
  if (sqlite3_busy_timeout(handle, kBusyTimeoutMs) != SQLITE_OK) throw_engine_error(handle);

  // Foreign keys on, and checked: the cascading deletes rely on them.
  execute(db, "PRAGMA foreign_keys = ON");
  {
    Statement check(db, "PRAGMA foreign_keys");
    if (!check.step() || check.integer(0) != 1) {
      throw Failure("foreign key enforcement could not be switched on");
    }
  }
  // The engine's default limit of parameters per statement, whatever the
  // build's own maximum is.
  sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, kVariableLimit);
  if (sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, -1) != kVariableLimit) {
    throw Failure("the limit of SQL variables could not be set to 32766");
  }
  return db;
}

void init_database(Database& db) {
  for (const auto& statement : kSchema) execute(db, statement);
  if (!default_preset_exists(db)) seed_default_preset(db);
}

Database open_ready_database(const AppDir& app_dir) {
  Database db = with_prefix("Failed to connect to database: ", [&] {
    // An empty root means the executable's folder was not found; the file
    // must not land in whatever the working folder happens to be.
    if (app_dir.root.empty()) throw Failure("exe directory not found");
    return open_database(app_dir.database_file());
  });
  with_prefix("Failed to initialize database: ", [&] { init_database(db); });
  return db;
}

}  // namespace vexlo::store
