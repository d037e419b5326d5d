#pragma once
// The upload server: HTTP on every IPv4 interface, one network thread and a
// small pool for blocking file work. Construction binds the port; the
// destructor ends every connection and frees the port.
#include <cstdint>
#include <memory>

#include "upload/server_state.hpp"

namespace vexlo::upload {

class UploadServer {
 public:
  // Throws Failure "Failed to start HTTP server: {cause}" when the port
  // cannot be bound.
  UploadServer(AppState state, std::uint16_t port, const ServerOptions& options);
  ~UploadServer();
  UploadServer(const UploadServer&) = delete;
  UploadServer& operator=(const UploadServer&) = delete;

  // The bound port (the system's choice when 0 was asked for).
  std::uint16_t port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vexlo::upload
