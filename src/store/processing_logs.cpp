/*
 * Writes run logs and their per-file items with INSERT ... RETURNING id, and reads them back in
 * pages or as counts. Each read maps a row by column index, so a mapper's indices must match its
 * SELECT's column order. Mapping is strict: a wrong storage class, a NULL where text is required,
 * or an out-of-range integer throws Failure. collect_mappable drops such a row, while an error
 * from stepping ends the call.
 */
#include "store/processing_logs.hpp"

#include "core/failure.hpp"
#include "store/statement.hpp"

namespace vexlo::store {
namespace {

// Indices follow the column list of the query in get_processing_logs. integer32 throws for a count
// outside int32, which drops the row.
ProcessingLog map_log(const Statement& row) {
  ProcessingLog log;
  log.id = row.integer(0);
  log.total_files = row.integer32(1);
  log.processed_files = row.integer32(2);
  log.successful_files = row.integer32(3);
  log.failed_files = row.integer32(4);
  log.start_time = row.text(5);
  log.end_time = row.text(6);
  log.settings_summary = row.text(7);
  log.created_at = row.text(8);
  return log;
}

std::optional<std::uint32_t> optional_u32(const Statement& row, int column) {
  const auto value = row.optional_integer(column);
  if (!value) return std::nullopt;
  // Stored integers are 64-bit. Anything below 0 or above 4294967295, the uint32 maximum, throws;
  // for example, -1 drops the whole item from a list.
  if (*value < 0 || *value > 4294967295LL) {
    throw Failure("Integer " + std::to_string(*value) + " out of range at index " +
                  std::to_string(column));
  }
  return static_cast<std::uint32_t>(*value);
}

ProcessingLogItem map_item(const Statement& row) {
  ProcessingLogItem item;
  item.id = row.integer(0);
  item.log_id = row.integer(1);
  item.filename = row.text(2);
  item.filepath = row.text(3);
  item.file_size = static_cast<std::uint64_t>(row.integer(4));
  item.original_width = optional_u32(row, 5);
  item.original_height = optional_u32(row, 6);
  // Any nonzero integer counts as true (for example, 2); a non-integer value throws.
  item.resize_applied = row.integer(7) != 0;
  item.watermark_applied = row.integer(8) != 0;
  item.output_format = row.optional_text(9);
  item.success = row.integer(10) != 0;
  item.error_message = row.optional_text(11);
  item.created_at = row.text(12);
  return item;
}

// Steps through every row: a row that cannot be mapped is left out, while a
// failure of the stepping itself ends the list with its error.
template <class Record, class Map>
std::vector<Record> collect_mappable(Statement& statement, Map map) {
  std::vector<Record> out;
  // The try wraps only the mapping, so a Failure from step() leaves the loop and the rows already
  // gathered are dropped with it.
  while (statement.step()) {
    try {
      out.push_back(map(statement));
    } catch (const Failure&) {
      // Left out, as the Part says.
    }
  }
  return out;
}

std::int64_t count_of(Statement& statement) {
  // COUNT(*) yields exactly one row, 0 for an empty table; finish() then steps the statement to
  // its end.
  if (!statement.step()) throw Failure("Query returned no rows");
  const std::int64_t count = statement.integer(0);
  statement.finish();
  return count;
}

// Reads the one row of a RETURNING insert and steps it to completion, so a
// failure at the end of the statement (its commit) is never lost.
std::int64_t returned_id(Statement& statement) {
  if (!statement.step()) throw Failure("Query returned no rows");
  const std::int64_t id = statement.integer(0);
  statement.finish();
  return id;
}

// Parameter 1 is always the log id. get_processing_log_items appends LIMIT ? OFFSET ? as
// parameters 2 and 3 when a window is given.
constexpr const char* kItemColumns =
    "SELECT id, log_id, filename, filepath, file_size, original_width, original_height, "
    "resize_applied, watermark_applied, output_format, success, error_message, created_at "
    "FROM processing_log_items WHERE log_id = ? ORDER BY created_at ASC, id ASC";

}  // namespace

std::int64_t save_processing_log(Database& db, const ProcessingLog& log) {
  Statement insert(db,
                   "INSERT INTO processing_logs (total_files, processed_files, successful_files, "
                   "failed_files, start_time, end_time, settings_summary) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id");
  insert.bind_int(1, log.total_files);
  insert.bind_int(2, log.processed_files);
  insert.bind_int(3, log.successful_files);
  insert.bind_int(4, log.failed_files);
  insert.bind_text(5, log.start_time);
  insert.bind_text(6, log.end_time);
  insert.bind_text(7, log.settings_summary);
  return returned_id(insert);
}

std::int64_t save_processing_log_item(Database& db, const ProcessingLogItem& item) {
  Statement insert(db,
                   "INSERT INTO processing_log_items (log_id, filename, filepath, file_size, "
                   "original_width, original_height, resize_applied, watermark_applied, "
                   "output_format, success, error_message) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
  insert.bind_int(1, item.log_id);
  insert.bind_text(2, item.filename);
  insert.bind_text(3, item.filepath);
  // file_size goes in as a signed 64-bit integer, and map_item casts it back to unsigned.
  insert.bind_int(4, static_cast<std::int64_t>(item.file_size));
  // A missing width or height is stored as NULL, which optional_u32 reads back as nothing.
  if (item.original_width) {
    insert.bind_int(5, *item.original_width);
  } else {
    insert.bind_null(5);
  }
  if (item.original_height) {
    insert.bind_int(6, *item.original_height);
  } else {
    insert.bind_null(6);
  }
  // Booleans go in as 0 or 1.
  insert.bind_int(7, item.resize_applied ? 1 : 0);
  insert.bind_int(8, item.watermark_applied ? 1 : 0);
  insert.bind_optional_text(9, item.output_format);
  insert.bind_int(10, item.success ? 1 : 0);
  insert.bind_optional_text(11, item.error_message);
  return returned_id(insert);
}

std::vector<ProcessingLog> get_processing_logs(Database& db, std::int64_t offset,
                                               std::int64_t limit) {
  Statement statement(db,
                      "SELECT id, total_files, processed_files, successful_files, failed_files, "
                      "start_time, end_time, settings_summary, created_at FROM processing_logs "
                      "ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?");
  // LIMIT comes before OFFSET in the SQL, so limit binds first despite the argument order. In
  // SQLite a negative limit means no upper bound.
  statement.bind_int(1, limit);
  statement.bind_int(2, offset);
  return collect_mappable<ProcessingLog>(statement, map_log);
}

std::int64_t get_processing_logs_count(Database& db) {
  Statement statement(db, "SELECT COUNT(*) FROM processing_logs");
  return count_of(statement);
}

std::vector<ProcessingLogItem> get_processing_log_items(Database& db, std::int64_t log_id,
                                                        std::optional<Window> window) {
  Statement statement(
      db, window ? std::string(kItemColumns) + " LIMIT ? OFFSET ?" : std::string(kItemColumns));
  statement.bind_int(1, log_id);
  if (window) {
    statement.bind_int(2, window->limit);
    statement.bind_int(3, window->offset);
  }
  return collect_mappable<ProcessingLogItem>(statement, map_item);
}

std::int64_t get_processing_log_items_count(Database& db, std::int64_t log_id) {
  Statement statement(db, "SELECT COUNT(*) FROM processing_log_items WHERE log_id = ?");
  statement.bind_int(1, log_id);
  return count_of(statement);
}

void delete_processing_log(Database& db, std::int64_t log_id) {
  Statement statement(db, "DELETE FROM processing_logs WHERE id = ?");
  statement.bind_int(1, log_id);
  // A missing id is not an error; the statement simply changes no rows.
  statement.finish();
}

}  // namespace vexlo::store
