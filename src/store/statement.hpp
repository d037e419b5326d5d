#pragma once
// Owning handles for prepared statements and transactions on a Database.
// Every failure throws Failure with the engine's message (no prefix).
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/failure.hpp"
#include "store/database.hpp"

namespace vexlo::store {

// The connection's current error message as a Failure.
[[noreturn]] void throw_engine_error(sqlite3* handle);

// Runs one statement without parameters to completion, ignoring its rows.
void execute(Database& db, std::string_view sql);

class Statement {
 public:
  Statement(Database& db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are numbered from 1.
  void bind_text(int index, std::string_view text);
  void bind_int(int index, std::int64_t value);
  void bind_null(int index);
  void bind_optional_text(int index, const std::optional<std::string>& text);

  // True when a row is ready, false when the statement is done.
  bool step();
  // Steps until the statement is done, so every effect (a RETURNING insert's
  // commit included) has happened and been checked.
  void finish();
  // Makes the statement ready to run again with new parameters.
  void reset();

  // Column readers; a value of another storage class than expected throws a
  // conversion error naming the column. Columns are numbered from 0.
  std::int64_t integer(int column) const;
  std::int32_t integer32(int column) const;
  std::optional<std::int64_t> optional_integer(int column) const;
  std::string text(int column) const;
  std::optional<std::string> optional_text(int column) const;

 private:
  [[noreturn]] void wrong_type(int column) const;
  void check_bind(int rc) const;

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// A transaction that rolls back when it is left without commit().
class Transaction {
 public:
  // `begin` is the statement that opens it ("BEGIN DEFERRED", "BEGIN IMMEDIATE").
  Transaction(Database& db, std::string_view begin);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit();

 private:
  Database& db_;
};

}  // namespace vexlo::store
