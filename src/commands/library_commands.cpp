/*
 * Serves the page's file library: listing, paging, saving, updating and deleting stored file
 * items, and handing out thumbnail names. Every handler reads its arguments first, then runs its
 * store call inside store::with_ready_database with a message prefix for that command. Handlers
 * with nothing to answer return JSON null. clear_file_items also touches the disk, emptying the
 * thumbs folder after the database rows are cleared.
 */
#include <filesystem>
#include <system_error>

#include "commands/handlers.hpp"
#include "image/intake/image_info.hpp"
#include "store/database.hpp"
#include "store/file_items.hpp"

namespace vexlo::commands {
namespace {

// Converts in order; empty input gives an empty array.
OrderedJson items_json(const std::vector<store::FileItemView>& items) {
  OrderedJson out = OrderedJson::array();
  for (const auto& item : items) out.push_back(store::to_json_record(item));
  return out;
}

// Deletes every regular file directly inside the thumbs folder (links
// followed for the test); subfolders stay. No failure here reaches the caller.
void sweep_thumbs_dir(const AppDir& app_dir) {
  std::filesystem::path dir;
  try {
    dir = image::get_thumbs_dir(app_dir);
  } catch (const std::exception&) {
    // If the thumbs folder cannot be resolved there is nothing to sweep, so the error is dropped.
    return;
  }
  std::error_code error;
  // The error_code overloads are used throughout so nothing here throws; a failed existence check
  // is treated like a missing folder.
  if (!std::filesystem::exists(dir, error) || error) return;
  std::filesystem::directory_iterator it(dir, error);
  if (error) return;
  // increment(error) is used instead of ++ so that a failing advance sets error rather than
  // throwing; the loop then stops at the first such error and leaves later files in place.
  for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    // Each entry gets its own error code, so a file that cannot be tested or removed is skipped
    // without ending the sweep.
    std::error_code entry_error;
    if (std::filesystem::is_regular_file(it->path(), entry_error)) {
      std::filesystem::remove(it->path(), entry_error);
    }
  }
}

}  // namespace

OrderedJson get_all_file_items(const CommandContext& context, const Args&) {
  return store::with_ready_database(context.app_dir,
                                    "Failed to get all file items: ", [](store::Database& db) {
                                      return items_json(store::get_all_file_items(db));
                                    });
}

OrderedJson get_file_item_by_path(const CommandContext& context, const Args& args) {
  const auto filepath = args.required<std::string>("filepath");
  return store::with_ready_database(
      context.app_dir, "Failed to get file item: ", [&](store::Database& db) -> OrderedJson {
        const auto item = store::get_file_item_by_path(db, filepath);
        // An unknown path answers JSON null, not an error.
        if (!item) return nullptr;
        return store::to_json_record(*item);
      });
}

OrderedJson get_file_items_paginated(const CommandContext& context, const Args& args) {
  const auto page = args.required<std::uint64_t>("page");
  const auto per_page = args.required<std::uint64_t>("perPage");
  return store::with_ready_database(
      context.app_dir, "Failed to get file items: ", [&](store::Database& db) {
        const auto [items, total] = store::get_file_items_page(db, page, per_page);
        OrderedJson out = OrderedJson::array();
        // The answer is a two-element array, [items, total], not an object: the items of the page
        // are at index 0 and the store's total at index 1.
        out.push_back(items_json(items));
        out.push_back(total);
        return out;
      });
}

OrderedJson save_file_items(const CommandContext& context, const Args& args) {
  const auto items = args.required<std::vector<store::FileItemView>>("items");
  return store::with_ready_database(
      context.app_dir, "Failed to save file items: ", [&](store::Database& db) -> OrderedJson {
        store::save_file_items(db, items);
        return nullptr;
      });
}

OrderedJson update_file_processing_status(const CommandContext& context, const Args& args) {
  const auto filepath = args.required<std::string>("filepath");
  const auto status = args.required<std::string>("status");
  const auto error = args.optional<std::string>("error");
  return store::with_ready_database(
      context.app_dir, "Failed to update file status: ", [&](store::Database& db) -> OrderedJson {
        store::update_file_processing_status(db, filepath, status, error);
        return nullptr;
      });
}

OrderedJson delete_file_items(const CommandContext& context, const Args& args) {
  const auto filepaths = args.required<std::vector<std::string>>("filepaths");
  return store::with_ready_database(
      context.app_dir, "Failed to delete file items: ", [&](store::Database& db) -> OrderedJson {
        store::delete_file_items(db, filepaths);
        return nullptr;
      });
}

OrderedJson clear_file_items(const CommandContext& context, const Args&) {
  // The sweep runs only after with_ready_database returns; if it throws, the sweep is skipped and
  // the thumbnails stay on disk.
  store::with_ready_database(context.app_dir, "Failed to clear file items: ",
                             [](store::Database& db) { store::clear_file_items(db); });
  sweep_thumbs_dir(context.app_dir);
  return nullptr;
}

OrderedJson get_or_generate_thumbnail_name(const CommandContext& context, const Args& args) {
  const auto filepath = args.required<std::string>("filepath");
  return store::with_ready_database(context.app_dir, "Failed to get or generate thumbnail name: ",
                                    [&](store::Database& db) -> OrderedJson {
                                      // generate_thumbnail_file in the preview commands uses this
                                      // same store call, so both paths hand out the same name for
                                      // a file.
                                      return store::fetch_or_create_thumbnail_name(db, filepath);
                                    });
}

}  // namespace vexlo::commands
