/*
 * Wraps a SQLite connection's prepared statements and transactions so that every engine error
 * becomes a Failure carrying sqlite3_errmsg text. A Statement owns its compiled statement and
 * finalizes it on destruction. Binds, steps and strict typed column reads all throw instead of
 * returning codes. Transaction begins in its constructor and, unless commit succeeded, rolls back
 * in its destructor.
 */
#include "store/statement.hpp"

#include <limits>

#include "core/utf8.hpp"

namespace vexlo::store {
namespace {

// Names the storage class for error messages; any code not listed, such as SQLITE_BLOB, reads as
// Blob.
const char* storage_class_name(int type) {
  switch (type) {
    case SQLITE_NULL:
      return "Null";
    case SQLITE_INTEGER:
      return "Integer";
    case SQLITE_FLOAT:
      return "Real";
    case SQLITE_TEXT:
      return "Text";
    default:
      return "Blob";
  }
}

}  // namespace

void throw_engine_error(sqlite3* handle) {
  throw Failure(sqlite3_errmsg(handle));
}

void execute(Database& db, std::string_view sql) {
  Statement statement(db, sql);
  statement.finish();
}

Statement::Statement(Database& db, std::string_view sql) : db_(db.handle()) {
  const char* tail = nullptr;
  // Only the first statement in sql is compiled; tail is ignored, so any text after it never runs.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail) !=
      SQLITE_OK) {
    // The destructor does not run when the constructor throws, so the partly built statement is
    // finalized here.
    sqlite3_finalize(stmt_);
    throw_engine_error(db_);
  }
  // SQLite leaves stmt_ null without an error for text that holds no statement, such as only
  // whitespace or comments.
  if (stmt_ == nullptr) throw Failure("not a statement: " + std::string(sql));
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

void Statement::check_bind(int rc) const {
  if (rc != SQLITE_OK) throw_engine_error(db_);
}

void Statement::bind_text(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end right after the call.
  check_bind(
      sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::bind_int(int index, std::int64_t value) {
  check_bind(sqlite3_bind_int64(stmt_, index, value));
}

void Statement::bind_null(int index) {
  check_bind(sqlite3_bind_null(stmt_, index));
}

void Statement::bind_optional_text(int index, const std::optional<std::string>& text) {
  if (text) {
    bind_text(index, *text);
  } else {
    bind_null(index);
  }
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw_engine_error(db_);
}

void Statement::finish() {
  while (step()) {
  }
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  // Clearing sets every parameter to NULL, so one left unbound on the next run is NULL rather than
  // the previous value.
  sqlite3_clear_bindings(stmt_);
}

void Statement::wrong_type(int column) const {
  const char* name = sqlite3_column_name(stmt_, column);
  throw Failure("Invalid column type " +
                std::string(storage_class_name(sqlite3_column_type(stmt_, column))) +
                " at index: " + std::to_string(column) + ", name: " + (name ? name : ""));
}

std::int64_t Statement::integer(int column) const {
  // There is no coercion: a REAL, TEXT or NULL value throws rather than converting, so a stored
  // 5.0 fails.
  if (sqlite3_column_type(stmt_, column) != SQLITE_INTEGER) wrong_type(column);
  return sqlite3_column_int64(stmt_, column);
}

std::int32_t Statement::integer32(int column) const {
  const std::int64_t value = integer(column);
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    throw Failure("Integer " + std::to_string(value) + " out of range at index " +
                  std::to_string(column));
  }
  return static_cast<std::int32_t>(value);
}

std::optional<std::int64_t> Statement::optional_integer(int column) const {
  if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
  return integer(column);
}

std::string Statement::text(int column) const {
  if (sqlite3_column_type(stmt_, column) != SQLITE_TEXT) wrong_type(column);
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // The byte count is used instead of the terminator, so embedded NUL bytes are kept and then
  // checked as UTF-8 with the rest.
  std::string value(data, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
  if (!is_valid_utf8(value)) {
    throw Failure("Conversion error from type Text at index: " + std::to_string(column) +
                  ", invalid utf-8 sequence");
  }
  return value;
}

std::optional<std::string> Statement::optional_text(int column) const {
  if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
  return text(column);
}

Transaction::Transaction(Database& db, std::string_view begin) : db_(db) {
  execute(db_, begin);
}

Transaction::~Transaction() {
  // Still inside the transaction after a failure (or a failed commit):
  // roll back; a failure of the rollback is ignored.
  if (sqlite3_get_autocommit(db_.handle()) == 0) {
    // Autocommit is off only while a transaction is open, so this is skipped after a successful
    // commit.
    sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void Transaction::commit() {
  execute(db_, "COMMIT");
}

}  // namespace vexlo::store
