#include "commands/handlers.hpp"

namespace vexlo::commands {

OrderedJson save_processing_log(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson save_processing_log_item(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_processing_logs(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_processing_logs_count(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_processing_log_items(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_processing_log_items_paginated(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_processing_log_items_count(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson delete_processing_log(const CommandContext&, const Args& args) {
  not_available(args);
}

}  // namespace vexlo::commands
