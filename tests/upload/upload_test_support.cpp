#include "upload_test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace vexlo::test {

UploadFixture::UploadFixture(upload::ServerOptions options) {
  if (!options.local_address) options.local_address = [] { return std::string("127.0.0.1"); };
  runner.server_state.set_options(std::move(options));
}

void UploadFixture::start() {
  port = free_port();
  EXPECT_EQ(runner.value("start_http_server", port_args()),
            "http://localhost:" + std::to_string(port));
}

std::vector<std::filesystem::path> UploadFixture::stored_files() const {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "uploads", error)) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> UploadFixture::event_names() {
  std::vector<std::string> names;
  for (const auto& [name, payload] : runner.events.take()) names.push_back(name);
  return names;
}

}  // namespace vexlo::test
