/*
 * Reads and writes the file_items table through Statement on a connection the caller has opened.
 * Every read selects the same thirteen columns and turns each row into a FileItemView with
 * map_row, so the column list and its indices must change together. Writes upsert entries by path
 * in one transaction, update the status or the thumbnail name in place, or delete by path.
 * Thumbnail names are version-4 UUIDs, and a stored name is used only when it passes
 * is_plain_thumbnail_name.
 */
#include "store/file_items.hpp"

#include <cstdio>
#include <limits>

#include "core/failure.hpp"
#include "core/utc_time.hpp"
#include "core/uuid.hpp"
#include "store/statement.hpp"

namespace vexlo::store {
namespace {

// The column order fixes the indices map_row reads: 0 is id, 2 is filepath, 8 is thumbnail_name
// and 12 is updated_at.
constexpr const char* kSelectColumns =
    "SELECT id, filename, filepath, width, height, size, format, file_created_at, "
    "thumbnail_name, processing_status, processing_error, created_at, updated_at "
    "FROM file_items";

constexpr const char* kOutOfRange = "out of range integral type conversion attempted";

FileItemView map_row(const Statement& row) {
  FileItemView item;
  item.id = row.integer(0);
  item.filename = row.text(1);
  item.filepath = row.text(2);
  // The values the store writes always fit; no range check, as specified.
  item.width = static_cast<std::uint32_t>(row.integer(3));
  item.height = static_cast<std::uint32_t>(row.integer(4));
  item.size = static_cast<std::uint64_t>(row.integer(5));
  item.format = row.text(6);
  item.file_created_at = row.text(7);
  item.thumbnail_name = row.text(8);
  item.processing_status = row.text(9);
  item.processing_error = row.optional_text(10);
  item.created_at = row.text(11);
  item.updated_at = row.text(12);
  return item;
}

// Steps until no row is left; a query with no rows gives an empty vector.
std::vector<FileItemView> collect(Statement& statement) {
  std::vector<FileItemView> items;
  while (statement.step()) items.push_back(map_row(statement));
  return items;
}

}  // namespace

std::vector<FileItemView> get_all_file_items(Database& db) {
  Statement statement(db, std::string(kSelectColumns) + " ORDER BY id DESC");
  return collect(statement);
}

std::pair<std::vector<FileItemView>, std::uint64_t> get_file_items_page(Database& db,
                                                                        std::uint64_t page,
                                                                        std::uint64_t per_page) {
  // The total counts every entry, whatever page is asked for, and stays 0 if the count yields no
  // row.
  std::uint64_t total = 0;
  {
    Statement count(db, "SELECT COUNT(*) FROM file_items");
    if (count.step()) total = static_cast<std::uint64_t>(count.integer(0));
    count.finish();
  }

  // The offset per_page × (page − 1), computed exactly, must fit a signed
  // 64-bit parameter, and so must the limit.
  constexpr auto kMax = static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max());
  if (per_page > kMax) throw Failure(kOutOfRange);
  // Page 0 is accepted only with per_page 0, which gives offset 0, limit 0 and an empty page; page
  // 0 with any other size fails.
  if (page == 0 && per_page > 0) throw Failure(kOutOfRange);
  // For example, page 3 with per_page 20 gives offset 40. Page 3 with per_page 2^62 gives 2^63,
  // one above the signed maximum, and fails at the next check. The 128-bit product cannot wrap,
  // because both factors are below 2^64.
  const unsigned __int128 offset =
      page == 0 ? 0 : static_cast<unsigned __int128>(per_page) * (page - 1);
  if (offset > kMax) throw Failure(kOutOfRange);

  Statement statement(db, std::string(kSelectColumns) + " ORDER BY id DESC LIMIT ? OFFSET ?");
  statement.bind_int(1, static_cast<std::int64_t>(per_page));
  statement.bind_int(2, static_cast<std::int64_t>(offset));
  return {collect(statement), total};
}

std::optional<FileItemView> get_file_item_by_path(Database& db, const std::string& filepath) {
  Statement statement(db, std::string(kSelectColumns) + " WHERE filepath = ?");
  statement.bind_text(1, filepath);
  if (!statement.step()) return std::nullopt;
  return map_row(statement);
}

void save_file_items(Database& db, const std::vector<FileItemView>& items) {
  // The commit comes only after every entry is written; with no items the transaction commits
  // empty.
  Transaction transaction(db, "BEGIN DEFERRED");
  // One statement for the whole call, bound afresh for each entry.
  Statement upsert(db,
                   "INSERT INTO file_items (filename, filepath, width, height, size, format, "
                   "file_created_at, thumbnail_name, processing_status, processing_error, "
                   "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                   "ON CONFLICT(filepath) DO UPDATE SET "
                   "filename = excluded.filename, "
                   "width = excluded.width, "
                   "height = excluded.height, "
                   "size = excluded.size, "
                   "format = excluded.format, "
                   "file_created_at = excluded.file_created_at, "
                   "thumbnail_name = excluded.thumbnail_name, "
                   "processing_status = excluded.processing_status, "
                   "processing_error = excluded.processing_error, "
                   "updated_at = excluded.updated_at");
  // On a path already stored, the upsert keeps the row's id and created_at and overwrites every
  // other column; the item's own id is never bound.
  for (const auto& item : items) {
    // Each entry takes its own timestamp, so entries saved in one call may differ in created_at
    // and updated_at.
    const std::string now = current_utc_time(UtcSuffix::zero_offset);
    upsert.reset();
    upsert.bind_text(1, item.filename);
    upsert.bind_text(2, item.filepath);
    upsert.bind_int(3, item.width);
    upsert.bind_int(4, item.height);
    // The same 64 bits: a size above the signed range is stored negative
    // and read back unchanged.
    upsert.bind_int(5, static_cast<std::int64_t>(item.size));
    upsert.bind_text(6, item.format);
    upsert.bind_text(7, item.file_created_at);
    upsert.bind_text(8, item.thumbnail_name);
    upsert.bind_text(9, item.processing_status);
    upsert.bind_optional_text(10, item.processing_error);
    upsert.bind_text(11, now);
    upsert.bind_text(12, now);
    upsert.finish();
  }
  transaction.commit();
}

void update_file_processing_status(Database& db, const std::string& filepath,
                                   const std::string& status,
                                   const std::optional<std::string>& error) {
  Statement statement(db,
                      "UPDATE file_items SET processing_status = ?, processing_error = ?, "
                      "updated_at = ? WHERE filepath = ?");
  statement.bind_text(1, status);
  statement.bind_text(2, error.value_or(""));
  statement.bind_text(3, current_utc_time(UtcSuffix::zero_offset));
  statement.bind_text(4, filepath);
  // A path with no entry updates no row.
  statement.finish();
}

void delete_file_items(Database& db, const std::vector<std::string>& filepaths) {
  // For example, three paths give "IN (?,?,?)", bound as parameters 1 to 3. More paths than the
  // connection's variable limit of 32766 cannot be prepared.
  std::string sql = "DELETE FROM file_items WHERE filepath IN (";
  for (size_t i = 0; i < filepaths.size(); ++i) sql += i == 0 ? "?" : ",?";
  sql += ")";
  Statement statement(db, sql);
  for (size_t i = 0; i < filepaths.size(); ++i) {
    statement.bind_text(static_cast<int>(i + 1), filepaths[i]);
  }
  statement.finish();
}

void clear_file_items(Database& db) {
  execute(db, "DELETE FROM file_items");
}

std::string make_thumbnail_name() {
  return new_uuid_v4();
}

bool is_plain_thumbnail_name(std::string_view name) {
  // Only ASCII letters, digits, "-" and "_" pass, and "." and "/" never do. For example, "../x"
  // fails at its first character, and "a.png" fails at the dot.
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

std::string fetch_or_create_thumbnail_name(Database& db, const std::string& file_path) {
  // Both lookups yield nothing for a missing entry and also for a stored name that is not plain.
  const auto stored_name = [&]() -> std::optional<std::string> {
    Statement lookup(db, "SELECT thumbnail_name FROM file_items WHERE filepath = ?");
    lookup.bind_text(1, file_path);
    if (!lookup.step()) return std::nullopt;
    std::string name = lookup.text(0);
    // A name that is not plain (it may have come from the page) is never
    // used: it counts as empty and is replaced.
    if (!is_plain_thumbnail_name(name)) return std::nullopt;
    return name;
  };

  // The first look runs without a transaction, so a path that already has a plain name costs no
  // write lock.
  if (auto name = stored_name()) return *name;

  // Look again and assign inside one write transaction, so two calls at
  // once for the same path agree on one name.
  Transaction transaction(db, "BEGIN IMMEDIATE");
  // BEGIN IMMEDIATE takes the write lock before this second look. A concurrent caller for the same
  // path therefore waits, up to the connection's busy timeout, and then finds the name stored
  // here.
  if (auto name = stored_name()) {
    transaction.commit();
    return *name;
  }
  // A fresh UUID of hex digits and hyphens, which always passes is_plain_thumbnail_name.
  std::string name = make_thumbnail_name();
  Statement update(db,
                   "UPDATE file_items SET thumbnail_name = ?, updated_at = ? WHERE filepath = ?");
  update.bind_text(1, name);
  update.bind_text(2, current_utc_time(UtcSuffix::zero_offset));
  update.bind_text(3, file_path);
  update.finish();
  transaction.commit();
  return name;
}

}  // namespace vexlo::store
