/*
 * Stores presets as one settings row plus one setting_details row per encoded setting, and reads
 * them back through decode_settings, so any absent or unparsable detail falls back to its default.
 * Writes run inside a Transaction, whose destructor rolls back if a step throws before commit. The
 * legacy pair works on the older key/value settings table, which is detected by its schema text.
 */
#include "store/presets.hpp"

#include <map>

#include "core/utc_time.hpp"
#include "store/preset_values.hpp"
#include "store/statement.hpp"

namespace vexlo::store {

std::int64_t save_setting(Database& db, const SettingDetail& detail) {
  // Taken once so the preset row and all of its detail rows carry the same timestamp.
  const std::string now = current_utc_time(UtcSuffix::zero_offset);
  Transaction transaction(db, "BEGIN DEFERRED");
  std::int64_t id = 0;
  if (detail.id) {
    id = *detail.id;
    Statement update(db,
                     "UPDATE settings SET name = ?, description = ?, updated_at = ? WHERE id = ?");
    update.bind_text(1, detail.name);
    update.bind_text(2, detail.description);
    update.bind_text(3, now);
    update.bind_int(4, id);
    update.finish();
    // Replacing drops all old detail rows first; the inserts below then write the full current
    // set.
    Statement remove(db, "DELETE FROM setting_details WHERE setting_id = ?");
    remove.bind_int(1, id);
    remove.finish();
  } else {
    Statement insert(db,
                     "INSERT INTO settings (name, description, created_at, updated_at) "
                     "VALUES (?, ?, ?, ?)");
    insert.bind_text(1, detail.name);
    insert.bind_text(2, detail.description);
    insert.bind_text(3, now);
    insert.bind_text(4, now);
    insert.finish();
    // Read right after the insert, before the detail inserts change the connection's last rowid.
    id = sqlite3_last_insert_rowid(db.handle());
  }
  {
    Statement insert(db,
                     "INSERT INTO setting_details (setting_id, key, value, created_at, updated_at) "
                     "VALUES (?, ?, ?, ?, ?)");
    for (const auto& [key, value] : encode_settings(detail.settings)) {
      // One prepared statement serves every pair; reset rewinds it and clears the previous pair's
      // bindings.
      insert.reset();
      insert.bind_int(1, id);
      insert.bind_text(2, key);
      insert.bind_text(3, value);
      insert.bind_text(4, now);
      insert.bind_text(5, now);
      insert.finish();
    }
  }
  transaction.commit();
  return id;
}

std::optional<SettingDetail> load_setting_detail(Database& db, std::int64_t id) {
  SettingDetail detail;
  {
    Statement row(
        db, "SELECT id, name, description, created_at, updated_at FROM settings WHERE id = ?");
    row.bind_int(1, id);
    // When no settings row has the id, the result is nothing and the details are not queried.
    if (!row.step()) return std::nullopt;
    detail.id = row.integer(0);
    detail.name = row.text(1);
    detail.description = row.text(2);
    detail.created_at = row.text(3);
    detail.updated_at = row.text(4);
  }
  std::map<std::string, std::string> values;
  Statement rows(db, "SELECT key, value FROM setting_details WHERE setting_id = ?");
  rows.bind_int(1, id);
  while (rows.step()) {
    std::string key = rows.text(0);
    // A key repeated in the details keeps the value of the row read last.
    values[std::move(key)] = rows.text(1);
  }
  detail.settings = decode_settings(values);
  return detail;
}

std::vector<SettingOverview> get_settings_overview(Database& db) {
  Statement rows(db,
                 "SELECT id, name, description, created_at, updated_at FROM settings "
                 "ORDER BY updated_at DESC, id DESC");
  std::vector<SettingOverview> out;
  while (rows.step()) {
    // text() throws on a NULL or non-text column, which fails the whole list rather than skipping
    // the row.
    out.push_back({rows.integer(0), rows.text(1), rows.text(2), rows.text(3), rows.text(4)});
  }
  return out;
}

void delete_setting(Database& db, std::int64_t id) {
  Statement statement(db, "DELETE FROM settings WHERE id = ?");
  statement.bind_int(1, id);
  // An id with no row deletes nothing and does not fail.
  statement.finish();
}

std::optional<image::ProcessingSettings> load_legacy_processing_settings(Database& db) {
  try {
    // Matches only a settings table whose CREATE text declares key as TEXT PRIMARY KEY, which
    // tells the older layout apart from the current one.
    Statement layout(db,
                     "SELECT name FROM sqlite_master WHERE type='table' AND name='settings' "
                     "AND sql LIKE '%key TEXT PRIMARY KEY%'");
    if (!layout.step()) return std::nullopt;
  } catch (const Failure&) {
    // An unreadable schema table counts as no older table.
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  Statement rows(db, "SELECT key, value FROM settings WHERE key IS NOT NULL");
  while (rows.step()) {
    std::string key = rows.text(0);
    values[std::move(key)] = rows.text(1);
  }
  if (values.empty()) return std::nullopt;
  return decode_settings(values);
}

void save_legacy_processing_settings(Database& db, const image::ProcessingSettings& settings) {
  const std::string now = current_utc_time(UtcSuffix::zero_offset);
  Transaction transaction(db, "BEGIN DEFERRED");
  {
    // OR REPLACE overwrites the row of an existing key, so saving again updates the values instead
    // of failing on the primary key.
    Statement insert(db,
                     "INSERT OR REPLACE INTO settings (key, value, updated_at) VALUES (?, ?, ?)");
    for (const auto& [key, value] : encode_settings(settings)) {
      insert.reset();
      insert.bind_text(1, key);
      insert.bind_text(2, value);
      insert.bind_text(3, now);
      insert.finish();
    }
  }
  transaction.commit();
}

}  // namespace vexlo::store
