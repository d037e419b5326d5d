#include "commands/handlers.hpp"
#include "image/fonts.hpp"

namespace vexlo::commands {

OrderedJson get_system_fonts(const CommandContext& context, const Args&) {
  OrderedJson names = OrderedJson::array();
  for (auto& name : image::get_system_fonts(context.app_dir)) names.push_back(std::move(name));
  return names;
}

OrderedJson get_file_metadata(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_image_file_info(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson scan_folder_fast(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_image_files_in_folder(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson open_file_dialog(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson open_folder_dialog(const CommandContext&, const Args& args) {
  not_available(args);
}

}  // namespace vexlo::commands
