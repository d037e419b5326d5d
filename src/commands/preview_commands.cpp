#include "commands/handlers.hpp"

namespace vexlo::commands {

OrderedJson generate_preview_image(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson generate_thumbnail_file(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson generate_thumbnail_base64(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson read_file_as_base64(const CommandContext&, const Args& args) {
  not_available(args);
}

}  // namespace vexlo::commands
