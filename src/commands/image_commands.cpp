#include "commands/handlers.hpp"
#include "image/io/output_file.hpp"
#include "image/ops/processing_settings.hpp"
#include "image/run/batch.hpp"
#include "image/run/pipeline.hpp"

namespace vexlo::commands {

OrderedJson process_image(const CommandContext& context, const Args& args) {
  const auto input_path = args.required<std::string>("inputPath");
  const auto settings = args.required<image::ProcessingSettings>("settings");
  const auto batch_index = args.optional<std::uint64_t>("batchIndex");
  return image::to_json_record(
      image::process_single_image(context.app_dir, input_path, settings, batch_index));
}

OrderedJson process_images_batch(const CommandContext& context, const Args& args) {
  const auto input_paths = args.required<std::vector<std::string>>("inputPaths");
  const auto settings = args.required<image::ProcessingSettings>("settings");
  // Once a run, not once an image: a killed earlier writer may have left its
  // hidden file here where the file system refused unnamed files.
  image::remove_stale_temp_files(settings.output_folder);
  OrderedJson results = OrderedJson::array();
  for (const auto& result :
       image::process_images_batch(context.app_dir, context.events, input_paths, settings)) {
    results.push_back(image::to_json_record(result));
  }
  return results;
}

}  // namespace vexlo::commands
