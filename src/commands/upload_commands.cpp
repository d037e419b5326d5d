#include "commands/handlers.hpp"

namespace vexlo::commands {

OrderedJson start_http_server(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson stop_http_server(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_uploaded_files(const CommandContext&, const Args& args) {
  not_available(args);
}

OrderedJson get_server_qr_code(const CommandContext&, const Args& args) {
  not_available(args);
}

}  // namespace vexlo::commands
