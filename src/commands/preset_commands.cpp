#include "commands/handlers.hpp"

namespace vexlo::commands {

OrderedJson save_setting(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_setting_detail(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_settings_overview(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson delete_setting(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_processing_settings(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson save_processing_settings(const CommandContext&, const Args& args) {
  not_available(args);
}

}  // namespace vexlo::commands
