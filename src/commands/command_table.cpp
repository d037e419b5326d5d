/*
 * Holds the fixed list of commands that the dispatcher looks up by name. Each entry pairs a name
 * with where it runs and a plain function pointer to its handler from handlers.hpp. The table is
 * constexpr and never changes at run time, so lookups need no locking. Ten commands run
 * synchronously on the calling thread; the other forty go to the worker pool.
 */
#include "commands/command_table.hpp"

#include <array>

#include "commands/handlers.hpp"

namespace vexlo {
namespace {

// The array size must match the number of entries: an extra entry without a larger size does not
// compile, while a larger size without entries leaves trailing entries with an empty name and a
// null handler. find_command's length test already rejects an empty name. A new command needs a
// handler declared in handlers.hpp and should be kSync only if it stays short, because kSync
// commands block the GUI thread. Its name must also fit the length bounds in find_command, or
// lookups will never reach it.
constexpr std::array<CommandEntry, 50> kCommands{{
    {"close_window", CommandKind::kSync, commands::close_window},
    {"minimize_window", CommandKind::kSync, commands::minimize_window},
    {"toggle_maximize", CommandKind::kSync, commands::toggle_maximize},
    {"is_window_maximized", CommandKind::kSync, commands::is_window_maximized},
    {"get_platform_info", CommandKind::kSync, commands::get_platform_info},
    {"check_dir_exists", CommandKind::kSync, commands::check_dir_exists},
    {"cancel_processing", CommandKind::kSync, commands::cancel_processing},
    {"reset_cancel_flag", CommandKind::kSync, commands::reset_cancel_flag},
    {"reset_batch_counter", CommandKind::kSync, commands::reset_batch_counter},
    {"open_url_in_browser", CommandKind::kAsync, commands::open_url_in_browser},
    {"open_output_folder", CommandKind::kAsync, commands::open_output_folder},
    {"get_system_fonts", CommandKind::kSync, commands::get_system_fonts},
    {"process_image", CommandKind::kAsync, commands::process_image},
    {"process_images_batch", CommandKind::kAsync, commands::process_images_batch},
    {"generate_preview_image", CommandKind::kAsync, commands::generate_preview_image},
    {"generate_thumbnail_file", CommandKind::kAsync, commands::generate_thumbnail_file},
    {"generate_thumbnail_base64", CommandKind::kAsync, commands::generate_thumbnail_base64},
    {"read_file_as_base64", CommandKind::kAsync, commands::read_file_as_base64},
    {"get_file_metadata", CommandKind::kAsync, commands::get_file_metadata},
    {"get_image_file_info", CommandKind::kAsync, commands::get_image_file_info},
    {"scan_folder_fast", CommandKind::kAsync, commands::scan_folder_fast},
    {"get_image_files_in_folder", CommandKind::kAsync, commands::get_image_files_in_folder},
    {"open_file_dialog", CommandKind::kAsync, commands::open_file_dialog},
    {"open_folder_dialog", CommandKind::kAsync, commands::open_folder_dialog},
    {"get_all_file_items", CommandKind::kAsync, commands::get_all_file_items},
    {"get_file_item_by_path", CommandKind::kAsync, commands::get_file_item_by_path},
    {"get_file_items_paginated", CommandKind::kAsync, commands::get_file_items_paginated},
    {"save_file_items", CommandKind::kAsync, commands::save_file_items},
    {"update_file_processing_status", CommandKind::kAsync, commands::update_file_processing_status},
    {"delete_file_items", CommandKind::kAsync, commands::delete_file_items},
    {"clear_file_items", CommandKind::kAsync, commands::clear_file_items},
    {"get_or_generate_thumbnail_name", CommandKind::kAsync,
     commands::get_or_generate_thumbnail_name},
    {"save_processing_log", CommandKind::kAsync, commands::save_processing_log},
    {"save_processing_log_item", CommandKind::kAsync, commands::save_processing_log_item},
    {"get_processing_logs", CommandKind::kAsync, commands::get_processing_logs},
    {"get_processing_logs_count", CommandKind::kAsync, commands::get_processing_logs_count},
    {"get_processing_log_items", CommandKind::kAsync, commands::get_processing_log_items},
    {"get_processing_log_items_paginated", CommandKind::kAsync,
     commands::get_processing_log_items_paginated},
    {"get_processing_log_items_count", CommandKind::kAsync,
     commands::get_processing_log_items_count},
    {"delete_processing_log", CommandKind::kAsync, commands::delete_processing_log},
    {"save_setting", CommandKind::kAsync, commands::save_setting},
    {"get_setting_detail", CommandKind::kAsync, commands::get_setting_detail},
    {"get_settings_overview", CommandKind::kAsync, commands::get_settings_overview},
    {"delete_setting", CommandKind::kAsync, commands::delete_setting},
    {"get_processing_settings", CommandKind::kAsync, commands::get_processing_settings},
    {"save_processing_settings", CommandKind::kAsync, commands::save_processing_settings},
    {"start_http_server", CommandKind::kAsync, commands::start_http_server},
    {"stop_http_server", CommandKind::kAsync, commands::stop_http_server},
    {"get_uploaded_files", CommandKind::kAsync, commands::get_uploaded_files},
    {"get_server_qr_code", CommandKind::kAsync, commands::get_server_qr_code},
}};

}  // namespace

// The span views the static array, so it stays valid for the whole program.
std::span<const CommandEntry> command_table() {
  return kCommands;
}

// The bounds must be widened if a shorter or longer name is added, or that command becomes
// unreachable. For example, "get_processing_log_items_paginated" is exactly 34 bytes, the current
// upper bound.
const CommandEntry* find_command(std::string_view name) {
  // Names are 12 to 34 bytes long; the length test rules most strings out.
  if (name.size() < 12 || name.size() > 34) return nullptr;
  // A linear scan in table order: the first entry with an equal name wins, so a duplicated name
  // would hide every later copy.
  for (const auto& entry : kCommands) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace vexlo
