/*
 * Serves the page's processing history: saving a run's log and its items, reading them back whole
 * or a window at a time, counting them and deleting a log. Each handler parses its arguments by
 * name before the database is touched. It then runs one store call inside
 * store::with_ready_database with a prefix for that command. Lists go through records_json, counts
 * and saves return the store's value as JSON, and deletion answers null.
 */
#include "commands/handlers.hpp"
#include "store/database.hpp"
#include "store/processing_logs.hpp"

namespace vexlo::commands {
namespace {

// Works for any record type that has a store::to_json_record overload; both logs and log items use
// it.
template <class Record>
OrderedJson records_json(const std::vector<Record>& records) {
  OrderedJson out = OrderedJson::array();
  for (const auto& record : records) out.push_back(store::to_json_record(record));
  return out;
}

}  // namespace

OrderedJson save_processing_log(const CommandContext& context, const Args& args) {
  const auto log = args.required<store::ProcessingLog>("log");
  return store::with_ready_database(
      context.app_dir, "Failed to save processing log: ", [&](store::Database& db) -> OrderedJson {
        // Whatever save_processing_log returns is converted to OrderedJson and sent back as the
        // answer.
        return store::save_processing_log(db, log);
      });
}

OrderedJson save_processing_log_item(const CommandContext& context, const Args& args) {
  const auto item = args.required<store::ProcessingLogItem>("item");
  return store::with_ready_database(context.app_dir, "Failed to save processing log item: ",
                                    [&](store::Database& db) -> OrderedJson {
                                      return store::save_processing_log_item(db, item);
                                    });
}

OrderedJson get_processing_logs(const CommandContext& context, const Args& args) {
  // offset and limit are signed 64-bit values passed to the store unchecked, so any range rules
  // belong to get_processing_logs.
  const auto offset = args.required<std::int64_t>("offset");
  const auto limit = args.required<std::int64_t>("limit");
  return store::with_ready_database(
      context.app_dir, "Failed to get processing logs: ", [&](store::Database& db) {
        return records_json(store::get_processing_logs(db, offset, limit));
      });
}

OrderedJson get_processing_logs_count(const CommandContext& context, const Args&) {
  return store::with_ready_database(
      context.app_dir, "Failed to get processing logs count: ",
      [](store::Database& db) -> OrderedJson { return store::get_processing_logs_count(db); });
}

OrderedJson get_processing_log_items(const CommandContext& context, const Args& args) {
  const auto log_id = args.required<std::int64_t>("logId");
  return store::with_ready_database(
      context.app_dir, "Failed to get processing log items: ", [&](store::Database& db) {
        // A value-initialised window is passed here, whereas the paginated handler below passes
        // Window{offset, limit}; both share one store call.
        return records_json(store::get_processing_log_items(db, log_id, {}));
      });
}

OrderedJson get_processing_log_items_paginated(const CommandContext& context, const Args& args) {
  const auto log_id = args.required<std::int64_t>("logId");
  const auto offset = args.required<std::int64_t>("offset");
  const auto limit = args.required<std::int64_t>("limit");
  return store::with_ready_database(
      context.app_dir, "Failed to get processing log items: ", [&](store::Database& db) {
        return records_json(
            store::get_processing_log_items(db, log_id, store::Window{offset, limit}));
      });
}

OrderedJson get_processing_log_items_count(const CommandContext& context, const Args& args) {
  const auto log_id = args.required<std::int64_t>("logId");
  return store::with_ready_database(context.app_dir, "Failed to get processing log items count: ",
                                    [&](store::Database& db) -> OrderedJson {
                                      return store::get_processing_log_items_count(db, log_id);
                                    });
}

OrderedJson delete_processing_log(const CommandContext& context, const Args& args) {
  // Only the log id is sent; whether the log's items are removed as well is left to
  // store::delete_processing_log.
  const auto log_id = args.required<std::int64_t>("logId");
  return store::with_ready_database(context.app_dir, "Failed to delete processing log: ",
                                    [&](store::Database& db) -> OrderedJson {
                                      store::delete_processing_log(db, log_id);
                                      return nullptr;
                                    });
}

}  // namespace vexlo::commands
