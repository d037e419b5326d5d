#include "commands/handlers.hpp"
#include "image/processing_settings.hpp"

namespace vexlo::commands {

OrderedJson process_image(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson process_images_batch(const CommandContext&, const Args& args) {
  args.required<std::vector<std::string>>("inputPaths");
  args.required<image::ProcessingSettings>("settings");
  not_available(args);
}

}  // namespace vexlo::commands
