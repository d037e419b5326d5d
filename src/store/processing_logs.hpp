#pragma once
// Processing logs: one row per run in `processing_logs` and one per file in
// `processing_log_items`, which goes with its log (ON DELETE CASCADE).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.hpp"
#include "store/database.hpp"

namespace vexlo::store {

struct ProcessingLog {
  std::optional<std::int64_t> id;
  std::int32_t total_files = 0;
  std::int32_t processed_files = 0;
  std::int32_t successful_files = 0;
  std::int32_t failed_files = 0;
  std::string start_time;
  std::string end_time;
  std::string settings_summary;
  std::optional<std::string> created_at;
};

inline constexpr std::array<RecordField<ProcessingLog>, 9> kProcessingLogFields{{
    field<&ProcessingLog::id>("id"),
    field<&ProcessingLog::total_files>("totalFiles"),
    field<&ProcessingLog::processed_files>("processedFiles"),
    field<&ProcessingLog::successful_files>("successfulFiles"),
    field<&ProcessingLog::failed_files>("failedFiles"),
    field<&ProcessingLog::start_time>("startTime"),
    field<&ProcessingLog::end_time>("endTime"),
    field<&ProcessingLog::settings_summary>("settingsSummary"),
    field<&ProcessingLog::created_at>("createdAt"),
}};

struct ProcessingLogItem {
  std::optional<std::int64_t> id;
  std::int64_t log_id = 0;
  std::string filename;
  std::string filepath;
  std::uint64_t file_size = 0;
  std::optional<std::uint32_t> original_width;
  std::optional<std::uint32_t> original_height;
  bool resize_applied = false;
  bool watermark_applied = false;
  std::optional<std::string> output_format;
  bool success = false;
  std::optional<std::string> error_message;
  std::optional<std::string> created_at;
};

inline constexpr std::array<RecordField<ProcessingLogItem>, 13> kProcessingLogItemFields{{
    field<&ProcessingLogItem::id>("id"),
    field<&ProcessingLogItem::log_id>("logId"),
    field<&ProcessingLogItem::filename>("filename"),
    field<&ProcessingLogItem::filepath>("filepath"),
    field<&ProcessingLogItem::file_size>("fileSize"),
    field<&ProcessingLogItem::original_width>("originalWidth"),
    field<&ProcessingLogItem::original_height>("originalHeight"),
    field<&ProcessingLogItem::resize_applied>("resizeApplied"),
    field<&ProcessingLogItem::watermark_applied>("watermarkApplied"),
    field<&ProcessingLogItem::output_format>("outputFormat"),
    field<&ProcessingLogItem::success>("success"),
    field<&ProcessingLogItem::error_message>("errorMessage"),
    field<&ProcessingLogItem::created_at>("createdAt"),
}};

inline OrderedJson to_json_record(const ProcessingLog& log) {
  return write_record(log, kProcessingLogFields);
}
inline OrderedJson to_json_record(const ProcessingLogItem& item) {
  return write_record(item, kProcessingLogItemFields);
}

// Each function works on a ready connection and throws Failure with the
// database error's text (no prefix).

// The new log's id; `id` and `created_at` of the record are not used.
std::int64_t save_processing_log(Database& db, const ProcessingLog& log);
std::int64_t save_processing_log_item(Database& db, const ProcessingLogItem& item);

// A window of the logs, newest first (ties: larger id first). A row that
// cannot be mapped is left out; a failure while reading is reported.
std::vector<ProcessingLog> get_processing_logs(Database& db, std::int64_t offset,
                                               std::int64_t limit);
std::int64_t get_processing_logs_count(Database& db);

struct Window {
  std::int64_t offset;
  std::int64_t limit;
};

// The items of one log, oldest first (ties: smaller id first), all of them
// or a window.
std::vector<ProcessingLogItem> get_processing_log_items(Database& db, std::int64_t log_id,
                                                        std::optional<Window> window);
std::int64_t get_processing_log_items_count(Database& db, std::int64_t log_id);

// Removes the log and, through the foreign key, its items.
void delete_processing_log(Database& db, std::int64_t log_id);

}  // namespace vexlo::store

namespace vexlo {
template <>
inline store::ProcessingLog read_json<store::ProcessingLog>(const Json& value) {
  return read_record(value, "ProcessingLog", store::kProcessingLogFields);
}
template <>
inline store::ProcessingLogItem read_json<store::ProcessingLogItem>(const Json& value) {
  return read_record(value, "ProcessingLogItem", store::kProcessingLogItemFields);
}
}  // namespace vexlo
