#pragma once
// The upload server's slot: an optional AppState behind a lock, owned by
// whoever runs commands (the application, vexlo-cmd, tests). Destroying the
// slot ends a running server.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/event_sink.hpp"
#include "core/json.hpp"

namespace vexlo::upload {

struct UploadedFile {
  std::string id;
  std::string filename;
  std::string file_path;
  std::string upload_time;
};

// Keys in declared order: id, filename, file_path, upload_time.
OrderedJson to_json_record(const UploadedFile& file);

// The photos received by one started server, shared by every copy of its
// state. The lock is held only to insert or copy records.
class UploadedFiles {
 public:
  void insert(UploadedFile file);
  std::vector<UploadedFile> list() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, UploadedFile> files_;
};

struct AppState {
  std::filesystem::path upload_dir;
  std::shared_ptr<UploadedFiles> uploaded_files;
  // Where uploads are announced; must outlive the slot.
  EventSink* events = nullptr;
};

// The computer's address on its local network, or nothing when unknown.
using AddressProbe = std::function<std::optional<std::string>()>;

struct ServerOptions {
  // A connection that sends or takes nothing for this long is closed.
  std::chrono::milliseconds idle_timeout{30'000};
  // Uploads received at once, and from one client address; more are
  // answered 503 unless a slow upload gives way (see upload_slots.hpp).
  std::size_t max_concurrent_uploads = 4;
  std::size_t max_uploads_per_address = 2;
  // When an upload finds no place, the slowest upload that has run at least
  // give_way_after at an average below give_way_rate ends to make room.
  std::chrono::milliseconds give_way_after{2'000};
  std::uint64_t give_way_rate = 256 * 1024;  // bytes per second
  // An upload's body, once this time has passed, must keep arriving at
  // min_upload_rate on average, or the upload is ended (see
  // upload_deadline.hpp).
  std::chrono::milliseconds upload_grace{10'000};
  std::uint64_t min_upload_rate = 16 * 1024;  // bytes per second
  // Empty: the address of the interface that carries the default route.
  AddressProbe local_address;
};

class UploadServer;

class ServerState {
 public:
  ServerState();
  ~ServerState();
  ServerState(const ServerState&) = delete;
  ServerState& operator=(const ServerState&) = delete;

  // Applies to servers started afterwards, and to the QR code.
  void set_options(ServerOptions options);

  // Ends the running server, if any, and serves `state` on `port` (0: a
  // port of the system's choice). When the port cannot be bound, throws
  // Failure "Failed to start HTTP server: {cause}" and leaves the slot empty.
  void start(AppState state, std::uint16_t port);
  // Ends the running server, freeing its port, and empties the slot.
  void stop();
  // Throws Failure "HTTP server not started" when the slot is empty.
  std::vector<UploadedFile> uploaded_files() const;
  // A PNG data URL of a QR code carrying http://{local address}:{port}.
  std::string qr_code_data_url() const;
  // The port the running server listens on (the system's choice when 0 was
  // asked for); nothing when the slot is empty.
  std::optional<std::uint16_t> port() const;

 private:
  mutable std::mutex mutex_;
  ServerOptions options_;
  std::optional<AppState> state_;
  std::unique_ptr<UploadServer> server_;
};

}  // namespace vexlo::upload
