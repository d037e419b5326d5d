#pragma once
// A command runner with the upload server's probe kept on loopback, and
// helpers to look at what an upload left behind.
#include <filesystem>
#include <string>
#include <vector>

#include "http_client.hpp"
#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::test {

class UploadFixture {
 public:
  explicit UploadFixture(upload::ServerOptions options = {});

  // Starts the server on a free port through the command.
  void start();
  std::string port_args() const { return "{\"port\":" + std::to_string(port) + "}"; }
  std::vector<std::filesystem::path> stored_files() const;
  // Names of the events so far, in order; clears them.
  std::vector<std::string> event_names();

  TempDir dir;
  CommandRunner runner{dir.path()};
  std::uint16_t port = 0;
};

}  // namespace vexlo::test
