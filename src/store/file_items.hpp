#pragma once
// The library list: the table `file_items`, one row per image file, keyed by
// its path, and the record `FileItemView` in which an entry travels.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/record.hpp"
#include "store/database.hpp"

namespace vexlo::store {

struct FileItemView {
  std::optional<std::int64_t> id;
  std::string filename;
  std::string filepath;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint64_t size = 0;
  std::string format;
  std::string file_created_at;
  std::string thumbnail_name;
  std::string processing_status;
  std::optional<std::string> processing_error;
  std::string created_at;
  std::string updated_at;
};

inline constexpr std::array<RecordField<FileItemView>, 13> kFileItemViewFields{{
    field<&FileItemView::id>("id"),
    field<&FileItemView::filename>("filename"),
    field<&FileItemView::filepath>("filepath"),
    field<&FileItemView::width>("width"),
    field<&FileItemView::height>("height"),
    field<&FileItemView::size>("size"),
    field<&FileItemView::format>("format"),
    field<&FileItemView::file_created_at>("file_created_at"),
    field<&FileItemView::thumbnail_name>("thumbnail_name"),
    field<&FileItemView::processing_status>("processing_status"),
    field<&FileItemView::processing_error>("processing_error"),
    field<&FileItemView::created_at>("created_at"),
    field<&FileItemView::updated_at>("updated_at"),
}};

inline OrderedJson to_json_record(const FileItemView& item) {
  return write_record(item, kFileItemViewFields);
}

// Each function below works on a ready connection and throws Failure with
// the database error's text (no prefix).

// Every entry, newest (largest id) first.
std::vector<FileItemView> get_all_file_items(Database& db);

// One page (1-based) of `per_page` entries, newest first, and the total.
// A limit or offset outside the signed 64-bit range fails with "out of
// range integral type conversion attempted".
std::pair<std::vector<FileItemView>, std::uint64_t> get_file_items_page(Database& db,
                                                                        std::uint64_t page,
                                                                        std::uint64_t per_page);

std::optional<FileItemView> get_file_item_by_path(Database& db, const std::string& filepath);

// Upserts every entry by path in one transaction; ids and both times are the
// store's own.
void save_file_items(Database& db, const std::vector<FileItemView>& items);

// An absent error is stored as the empty text.
void update_file_processing_status(Database& db, const std::string& filepath,
                                   const std::string& status,
                                   const std::optional<std::string>& error);

// One statement with one parameter per path (at most 32766).
void delete_file_items(Database& db, const std::vector<std::string>& filepaths);

// Removes every entry (the thumbs folder is the caller's).
void clear_file_items(Database& db);

// A new version-4 UUID in lower-case hyphenated text.
std::string make_thumbnail_name();

// Letters, digits, "-" and "_", 1 to 64 characters: a name that can only
// name a file directly inside the thumbs folder.
bool is_plain_thumbnail_name(std::string_view name);

}  // namespace vexlo::store

namespace vexlo {
template <>
inline store::FileItemView read_json<store::FileItemView>(const Json& value) {
  return read_record(value, "FileItemView", store::kFileItemViewFields);
}
template <>
inline std::vector<store::FileItemView> read_json<std::vector<store::FileItemView>>(
    const Json& value) {
  return read_record_list<store::FileItemView>(value, read_json<store::FileItemView>);
}
}  // namespace vexlo
