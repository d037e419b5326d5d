#pragma once
// A command runner with the upload server's probe kept on loopback, photos
// made at test time, and helpers to look at what an upload left behind.
#include <filesystem>
#include <string>
#include <vector>

#include "http_client.hpp"
#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::test {

// Sets the image library up from the build's ImageMagick-7 folder, once per
// process, so uploads can be checked whatever folder a server is given.
void use_built_imagemagick();

// A small picture (8 × 6) in the library's `coder` format ("JPEG", ...).
std::string image_bytes(const std::string& coder);

// A real JPEG padded after its end to `size` bytes in all (at least the
// picture's own few hundred bytes).
std::string jpeg_bytes(std::size_t size);

// Links the build's ImageMagick-7 folder into `dir`, as an installed
// program has it beside the executable.
void link_imagemagick(const std::filesystem::path& dir);

class UploadFixture {
 public:
  explicit UploadFixture(upload::ServerOptions options = {});

  // Starts the server through the command on a port of the system's
  // choice, so no other program can take it between choosing and binding.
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
