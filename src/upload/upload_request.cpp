#include "upload/upload_request.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "core/json_text.hpp"
#include "core/utc_time.hpp"
#include "core/utf8.hpp"
#include "core/uuid.hpp"
#include "image/header_check.hpp"
#include "upload/stored_name.hpp"

namespace vexlo::upload {
namespace {

std::string now_text() {
  return current_utc_time(UtcSuffix::z);
}

// Creates the file new: an existing path, or a link in its place, is never
// written through.
bool write_new_file(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  while (ok && !bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  ok = ::close(fd) == 0 && ok;
  if (!ok) ::unlink(path.c_str());
  return ok;
}

bool is_image(std::string_view bytes) {
  const auto coder = image_coder_for(bytes);
  return coder && image::has_readable_header(bytes, *coder);
}

void announce(const AppState& state, std::string_view event, const OrderedJson& payload) {
  try {
    state.events->emit(event, payload);
  } catch (...) {
    // An event that cannot be sent does not stop the upload.
  }
}

}  // namespace

UploadRequest::Outcome UploadRequest::begin_part(const PartHeader& header) {
  part_.reset();
  if (header.name.value_or("unknown") != "file") return Outcome::kContinue;
  if (++file_parts_ > kFilePartLimit) return Outcome::kTooManyParts;
  Part part;
  part.id = new_uuid_v4();
  part.filename = to_valid_utf8(header.filename.value_or("unknown"));
  part.path =
      state_.upload_dir / (part.id + "." + stored_extension(header.filename.value_or("unknown")));
  part.file_path = to_valid_utf8(part.path.string());
  announce(state_, "file-upload-started",
           OrderedJson{{"file_id", part.id},
                       {"file_path", part.file_path},
                       {"filename", part.filename},
                       {"start_time", now_text()}});
  part_ = std::move(part);
  return Outcome::kContinue;
}

void UploadRequest::add_data(std::string_view bytes) {
  if (!part_) return;
  part_->size += bytes.size();
  // Past the limit the part is refused anyway; its bytes need not be held.
  if (part_->bytes.size() <= kFileLimit) {
    part_->bytes.append(bytes.substr(0, kFileLimit + 1 - part_->bytes.size()));
  }
}

UploadRequest::Outcome UploadRequest::end_part() {
  if (!part_) return Outcome::kContinue;
  Part part = std::move(*part_);
  part_.reset();
  if (part.size > kFileLimit) return Outcome::kTooLarge;
  // Every stored file goes to the image library: anything it cannot read is
  // treated like an empty part.
  if (part.size == 0 || !is_image(part.bytes)) return Outcome::kContinue;

  std::error_code error;
  std::filesystem::create_directories(state_.upload_dir, error);
  if (error) return Outcome::kFailed;
  if (!write_new_file(part.path, part.bytes)) return Outcome::kFailed;

  UploadedFile record{part.id, part.filename, part.file_path, now_text()};
  state_.uploaded_files->insert(record);
  stored_.push_back(record);
  announce(state_, "file-uploaded",
           OrderedJson{{"file_id", part.id},
                       {"file_path", part.file_path},
                       {"filename", part.filename},
                       {"upload_time", now_text()}});
  return Outcome::kContinue;
}

std::optional<std::string> UploadRequest::summary() const {
  if (stored_.empty()) return std::nullopt;
  Json files = Json::array();
  for (const auto& file : stored_) {
    files.push_back(Json{{"file_path", file.file_path},
                         {"filename", file.filename},
                         {"id", file.id},
                         {"upload_time", file.upload_time}});
  }
  const Json reply{
      {"file_count", static_cast<std::int32_t>(stored_.size())},
      {"files", std::move(files)},
      {"message", "Successfully uploaded " + std::to_string(stored_.size()) + " file(s)"},
      {"success", true}};
  return to_json_text(reply);
}

}  // namespace vexlo::upload
