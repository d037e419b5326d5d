#include "commands/handlers.hpp"

namespace vexlo::commands {

OrderedJson get_all_file_items(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_file_item_by_path(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_file_items_paginated(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson save_file_items(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson update_file_processing_status(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson delete_file_items(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson clear_file_items(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_or_generate_thumbnail_name(const CommandContext&, const Args& args) {
  not_available(args);
}

}  // namespace vexlo::commands
