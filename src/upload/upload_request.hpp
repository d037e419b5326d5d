#pragma once
// One POST of photos, part by part: names each "file" part, announces it,
// writes image content as a file without a name yet, and, once the whole
// request has been read, names, records and announces every photo together.
// A request that fails on the way keeps nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "upload/multipart_reader.hpp"
#include "upload/server_state.hpp"

namespace vexlo::image {
class StagedFile;
}

namespace vexlo::upload {

inline constexpr std::uint64_t kFileLimit = 20'971'520;
// "file" parts taken up per request. The phone page sends one photo per
// request; a few more leave room for another form client, while one body
// of tiny parts can no longer create thousands of files and events.
inline constexpr std::size_t kFilePartLimit = 10;

class UploadRequest {
 public:
  enum class Outcome { kContinue, kTooLarge, kTooManyParts, kFailed };

  explicit UploadRequest(AppState state);
  // Whatever was written and not kept goes with the request.
  ~UploadRequest();
  UploadRequest(const UploadRequest&) = delete;
  UploadRequest& operator=(const UploadRequest&) = delete;

  // A part begins. A "file" part past kFilePartLimit is refused (kTooManyParts).
  Outcome begin_part(const PartHeader& part);
  // A "file" part is announced with "file-upload-started" once its first
  // bytes show the name it would be kept under.
  void add_data(std::string_view bytes);
  // The part is complete; it is written, still without a name, only when
  // the image library reads its header. Blocking (the header read, folder
  // creation and the write): run it off the network thread.
  Outcome end_part();
  // Once the whole request has been read: names every written photo, then
  // records and announces each with "file-uploaded". False, with none of
  // them kept, when one cannot be named. Blocking.
  bool commit();
  // The reply after a commit: the JSON summary, or nothing when no file was
  // kept (400).
  std::optional<std::string> summary() const;

 private:
  struct Part {
    std::string id;
    std::string filename;
    std::filesystem::path path;  // as announced
    std::string bytes;           // at most kFileLimit + 1 kept
    std::uint64_t size = 0;
    bool announced = false;
  };
  struct Written {
    std::string id;
    std::string filename;
    std::filesystem::path path;
    std::unique_ptr<image::StagedFile> file;
  };

  void announce_start(Part& part);

  AppState state_;
  std::optional<Part> part_;
  std::size_t file_parts_ = 0;
  std::vector<Written> written_;
  std::vector<UploadedFile> stored_;
};

}  // namespace vexlo::upload
