#pragma once
// Every command handler, grouped by area; each group lives in its own file.
#include "commands/args.hpp"
#include "commands/services.hpp"
#include "core/json.hpp"

namespace vexlo::commands {

#define VEXLO_HANDLER(name) OrderedJson name(const CommandContext& context, const Args& args)

// system_commands.cpp: windows, flags, platform, opener
VEXLO_HANDLER(close_window);
VEXLO_HANDLER(minimize_window);
VEXLO_HANDLER(toggle_maximize);
VEXLO_HANDLER(is_window_maximized);
VEXLO_HANDLER(get_platform_info);
VEXLO_HANDLER(check_dir_exists);
VEXLO_HANDLER(cancel_processing);
VEXLO_HANDLER(reset_cancel_flag);
VEXLO_HANDLER(reset_batch_counter);
VEXLO_HANDLER(open_url_in_browser);
VEXLO_HANDLER(open_output_folder);

// image_commands.cpp: processing
VEXLO_HANDLER(process_image);
VEXLO_HANDLER(process_images_batch);

// preview_commands.cpp: previews, thumbnails, base64
VEXLO_HANDLER(generate_preview_image);
VEXLO_HANDLER(generate_thumbnail_file);
VEXLO_HANDLER(generate_thumbnail_base64);
VEXLO_HANDLER(read_file_as_base64);

// intake_commands.cpp: fonts, file information, folder scans, pickers
VEXLO_HANDLER(get_system_fonts);
VEXLO_HANDLER(get_file_metadata);
VEXLO_HANDLER(get_image_file_info);
VEXLO_HANDLER(scan_folder_fast);
VEXLO_HANDLER(get_image_files_in_folder);
VEXLO_HANDLER(open_file_dialog);
VEXLO_HANDLER(open_folder_dialog);

// library_commands.cpp: the library list
VEXLO_HANDLER(get_all_file_items);
VEXLO_HANDLER(get_file_item_by_path);
VEXLO_HANDLER(get_file_items_paginated);
VEXLO_HANDLER(save_file_items);
VEXLO_HANDLER(update_file_processing_status);
VEXLO_HANDLER(delete_file_items);
VEXLO_HANDLER(clear_file_items);
VEXLO_HANDLER(get_or_generate_thumbnail_name);

// log_commands.cpp: processing logs
VEXLO_HANDLER(save_processing_log);
VEXLO_HANDLER(save_processing_log_item);
VEXLO_HANDLER(get_processing_logs);
VEXLO_HANDLER(get_processing_logs_count);
VEXLO_HANDLER(get_processing_log_items);
VEXLO_HANDLER(get_processing_log_items_paginated);
VEXLO_HANDLER(get_processing_log_items_count);
VEXLO_HANDLER(delete_processing_log);

// preset_commands.cpp: presets and the older single-settings commands
VEXLO_HANDLER(save_setting);
VEXLO_HANDLER(get_setting_detail);
VEXLO_HANDLER(get_settings_overview);
VEXLO_HANDLER(delete_setting);
VEXLO_HANDLER(get_processing_settings);
VEXLO_HANDLER(save_processing_settings);

// upload_commands.cpp: the phone upload server
VEXLO_HANDLER(start_http_server);
VEXLO_HANDLER(stop_http_server);
VEXLO_HANDLER(get_uploaded_files);
VEXLO_HANDLER(get_server_qr_code);

#undef VEXLO_HANDLER

}  // namespace vexlo::commands
