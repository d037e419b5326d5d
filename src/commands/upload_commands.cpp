#include <filesystem>
#include <memory>

#include "commands/command_error.hpp"
#include "commands/handlers.hpp"
#include "image/magick/magick_env.hpp"
#include "upload/server_state.hpp"

namespace vexlo::commands {

OrderedJson start_http_server(const CommandContext& context, const Args& args) {
  const auto port = args.required<std::uint16_t>("port");
  // Without the executable's folder, "uploads" would land in whatever
  // folder the process happens to run in.
  if (context.app_dir.root.empty()) throw CommandError("Failed to get exe directory");
  upload::AppState state{context.app_dir.uploads_dir(), std::make_shared<upload::UploadedFiles>(),
                         &context.events};
  // The handler creates the folder again before each write.
  std::error_code ignored;
  std::filesystem::create_directories(state.upload_dir, ignored);
  // Every received part is checked by the image library before it is kept.
  image::init_imagemagick_env_once(context.app_dir);
  context.server_state.start(std::move(state), port);
  return "http://localhost:" + std::to_string(port);
}

OrderedJson stop_http_server(const CommandContext& context, const Args&) {
  context.server_state.stop();
  return nullptr;
}

OrderedJson get_uploaded_files(const CommandContext& context, const Args&) {
  OrderedJson list = OrderedJson::array();
  for (const auto& file : context.server_state.uploaded_files()) {
    list.push_back(upload::to_json_record(file));
  }
  return list;
}

OrderedJson get_server_qr_code(const CommandContext& context, const Args&) {
  return context.server_state.qr_code_data_url();
}

}  // namespace vexlo::commands
