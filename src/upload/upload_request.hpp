#pragma once
// One POST of photos, part by part: names each "file" part, announces it,
// stores image content as a new file and records it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "upload/multipart_reader.hpp"
#include "upload/server_state.hpp"

namespace vexlo::upload {

inline constexpr std::uint64_t kFileLimit = 20'971'520;
// "file" parts taken up per request. The phone page sends one photo per
// request; a few more leave room for another form client, while one body
// of tiny parts can no longer create thousands of files and events.
inline constexpr std::size_t kFilePartLimit = 10;

class UploadRequest {
 public:
  enum class Outcome { kContinue, kTooLarge, kTooManyParts, kFailed };

  explicit UploadRequest(AppState state) : state_(std::move(state)) {}

  // A part begins; one named "file" is announced with "file-upload-started".
  // A "file" part past kFilePartLimit is refused unannounced (kTooManyParts).
  Outcome begin_part(const PartHeader& part);
  void add_data(std::string_view bytes);
  // The part is complete; it is stored only when the image library reads
  // its header. Blocking (the header read, folder creation and the write):
  // run it off the network thread.
  Outcome end_part();
  // The reply once no further part is read: the JSON summary, or nothing
  // when no file was stored (400).
  std::optional<std::string> summary() const;

 private:
  struct Part {
    std::string id;
    std::string filename;
    std::filesystem::path path;
    std::string file_path;  // the path as valid UTF-8 text
    std::string bytes;      // at most kFileLimit + 1 kept
    std::uint64_t size = 0;
  };

  AppState state_;
  std::optional<Part> part_;
  std::size_t file_parts_ = 0;
  std::vector<UploadedFile> stored_;
};

}  // namespace vexlo::upload
