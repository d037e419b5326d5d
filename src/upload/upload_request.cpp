/*
 * Carries one upload request from its multipart parts to stored photos. For each part begin_part,
 * add_data and end_part are called in turn: "file" parts get a fresh id, their bytes are held up
 * to one past kFileLimit, a start event goes out once the first bytes are seen, and at the end the
 * image library must read the header before the bytes are handed to a StagedFile in upload_dir.
 * commit then places every staged file at its name, undoing all of them if one fails, and records
 * and announces each; summary builds the reply from what commit stored.
 */
#include "upload/upload_request.hpp"

#include <chrono>
#include <system_error>

#include "core/failure.hpp"
#include "core/json_text.hpp"
#include "core/uuid.hpp"
#include "image/io/header_check.hpp"
#include "image/io/output_file.hpp"
#include "upload/stored_name.hpp"
#include "upload/upload_time.hpp"
#include "upload/utf8_text.hpp"

namespace vexlo::upload {
namespace {

std::string now_text() {
  return format_upload_time(std::chrono::system_clock::now());
}

// The extension of the format the library reads the bytes as; nothing when
// they hold no picture it reads.
std::optional<std::string> image_extension(std::string_view bytes) {
  // The signature picks the coder, the library confirms the header with it, and the format it
  // reports maps to an extension; a format missing from that table gives nothing.
  const auto coder = image_coder_for(bytes);
  if (!coder) return std::nullopt;
  const auto format = image::readable_header_format(bytes, *coder);
  return format ? stored_extension(*format) : std::nullopt;
}

std::filesystem::path stored_path(const AppState& state, const std::string& id,
                                  const std::optional<std::string>& extension) {
  // For example upload_dir/<id>.jpg, or just upload_dir/<id> when there is no extension.
  return state.upload_dir / (extension ? id + "." + *extension : id);
}

std::string path_text(const std::filesystem::path& path) {
  return to_valid_utf8(path.string());
}

void announce(const AppState& state, std::string_view event, const OrderedJson& payload) {
  try {
    state.events->emit(event, payload);
  } catch (...) {
    // An event that cannot be sent does not stop the upload.
  }
}

}  // namespace

UploadRequest::UploadRequest(AppState state) : state_(std::move(state)) {}

UploadRequest::~UploadRequest() = default;

UploadRequest::Outcome UploadRequest::begin_part(const PartHeader& header) {
  // A part not ended before the next one begins is dropped.
  part_.reset();
  if (header.name.value_or("unknown") != "file") return Outcome::kContinue;
  // The counter rises before the test, so the eleventh "file" part is the first refused.
  if (++file_parts_ > kFilePartLimit) return Outcome::kTooManyParts;
  Part part;
  part.id = new_uuid_v4();
  part.filename = to_valid_utf8(header.filename.value_or("unknown"));
  part_ = std::move(part);
  return Outcome::kContinue;
}

void UploadRequest::announce_start(Part& part) {
  // The name follows the format the first bytes show; bytes of no known
  // format would be kept under no name, and are not kept at all.
  const auto coder = image_coder_for(part.bytes);
  // Called from end_part with fewer than kSignatureLength bytes, only the shorter signatures can
  // match; no match gives a path without extension.
  part.path = stored_path(state_, part.id, coder ? stored_extension(*coder) : std::nullopt);
  part.announced = true;
  announce(state_, "file-upload-started",
           OrderedJson{{"file_id", part.id},
                       {"file_path", path_text(part.path)},
                       {"filename", part.filename},
                       {"start_time", now_text()}});
}

void UploadRequest::add_data(std::string_view bytes) {
  if (!part_) return;
  part_->size += bytes.size();
  // Past the limit the part is refused anyway; its bytes need not be held.
  if (part_->bytes.size() <= kFileLimit) {
    // Keeps at most kFileLimit + 1 bytes: one byte past the limit is enough for end_part to see
    // the part is too large, while size still counts every byte.
    part_->bytes.append(bytes.substr(0, kFileLimit + 1 - part_->bytes.size()));
  }
  if (!part_->announced && part_->bytes.size() >= kSignatureLength) announce_start(*part_);
}

UploadRequest::Outcome UploadRequest::end_part() {
  if (!part_) return Outcome::kContinue;
  Part part = std::move(*part_);
  part_.reset();
  // A part shorter than kSignatureLength was never announced in add_data, so it is announced here.
  if (!part.announced) announce_start(part);
  if (part.size > kFileLimit) return Outcome::kTooLarge;
  // Every kept file goes to the image library: anything it cannot read is
  // treated like an empty part.
  const auto extension = part.size == 0 ? std::nullopt : image_extension(part.bytes);
  if (!extension) return Outcome::kContinue;

  std::error_code error;
  std::filesystem::create_directories(state_.upload_dir, error);
  if (error) return Outcome::kFailed;
  try {
    written_.push_back(
        Written{part.id, part.filename, stored_path(state_, part.id, extension),
                std::make_unique<image::StagedFile>(state_.upload_dir.string(), part.bytes)});
  } catch (const Failure&) {
    return Outcome::kFailed;
  }
  return Outcome::kContinue;
}

bool UploadRequest::commit() {
  std::vector<std::filesystem::path> placed;
  for (const auto& file : written_) {
    bool named = false;
    try {
      named = file.file->place(file.path.string());
    } catch (const Failure&) {
    }
    if (!named) {
      // Files already named are removed again, so a failed commit keeps none of them.
      for (const auto& path : placed) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
      }
      written_.clear();
      return false;
    }
    placed.push_back(file.path);
  }
  for (const auto& file : written_) {
    UploadedFile record{file.id, file.filename, path_text(file.path), now_text()};
    state_.uploaded_files->insert(record);
    // Records reach stored_, and so summary, only after every file of the request has been named.
    stored_.push_back(record);
    announce(state_, "file-uploaded",
             OrderedJson{{"file_id", record.id},
                         {"file_path", record.file_path},
                         {"filename", record.filename},
                         {"upload_time", now_text()}});
  }
  written_.clear();
  return true;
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
