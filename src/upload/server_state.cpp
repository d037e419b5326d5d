/*
 * Implements the upload server slot and the shared store of received files. ServerState keeps the
 * options, the running UploadServer and its AppState under one mutex; start replaces both, stop
 * clears both, and the queries read them under the same lock. UploadedFiles is a map from file id
 * to record, guarded by its own mutex.
 */
#include "upload/server_state.hpp"

#include <utility>

#include "core/failure.hpp"
#include "core/record.hpp"
#include "upload/http_server.hpp"
#include "upload/local_address.hpp"
#include "upload/qr_code.hpp"

namespace vexlo::upload {
namespace {

constexpr std::array kUploadedFileFields{
    field<&UploadedFile::id>("id"),
    field<&UploadedFile::filename>("filename"),
    field<&UploadedFile::file_path>("file_path"),
    field<&UploadedFile::upload_time>("upload_time"),
};

constexpr const char* kNotStarted = "HTTP server not started";

}  // namespace

OrderedJson to_json_record(const UploadedFile& file) {
  return write_record(file, kUploadedFileFields);
}

void UploadedFiles::insert(UploadedFile file) {
  std::lock_guard lock(mutex_);
  // The key is copied first so the stored record keeps its own id while the key is moved into the
  // map; a repeated id replaces the earlier record.
  auto id = file.id;
  files_.insert_or_assign(std::move(id), std::move(file));
}

std::vector<UploadedFile> UploadedFiles::list() const {
  std::lock_guard lock(mutex_);
  std::vector<UploadedFile> out;
  out.reserve(files_.size());
  for (const auto& [id, file] : files_) out.push_back(file);
  return out;
}

ServerState::ServerState() = default;

ServerState::~ServerState() {
  stop();
}

void ServerState::set_options(ServerOptions options) {
  std::lock_guard lock(mutex_);
  options_ = std::move(options);
}

void ServerState::start(AppState state, std::uint16_t port) {
  std::lock_guard lock(mutex_);
  // The old server goes first, so that a restart on its port can bind.
  server_.reset();
  state_.reset();
  // state_ is set only after the server is built, so a constructor that throws leaves the slot
  // empty.
  server_ = std::make_unique<UploadServer>(state, port, options_);
  state_ = std::move(state);
}

void ServerState::stop() {
  std::lock_guard lock(mutex_);
  server_.reset();
  state_.reset();
}

std::vector<UploadedFile> ServerState::uploaded_files() const {
  std::lock_guard lock(mutex_);
  if (!state_) throw Failure(kNotStarted);
  return state_->uploaded_files->list();
}

std::string ServerState::qr_code_data_url() const {
  std::lock_guard lock(mutex_);
  if (!state_ || !server_) throw Failure(kNotStarted);
  const auto address = options_.local_address ? options_.local_address() : default_route_address();
  const std::string url =
      "http://" + address.value_or("localhost") + ":" + std::to_string(server_->port());
  return qr_png_data_url(url);
}

std::optional<std::uint16_t> ServerState::port() const {
  std::lock_guard lock(mutex_);
  if (!server_) return std::nullopt;
  return server_->port();
}

}  // namespace vexlo::upload
