#pragma once
// A small incremental reader of "multipart/form-data" bodies. Bytes are fed
// as they arrive; next() walks through the parts. Part headers are limited
// so that no request can make it buffer more than a few KiB of them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::upload {

inline constexpr std::size_t kPartHeaderLimit = 8 * 1024;

// The boundary of a "multipart/form-data" content type, or nothing when the
// type is another one or names no usable boundary.
std::optional<std::string> form_data_boundary(std::string_view content_type);

struct PartHeader {
  std::optional<std::string> name;
  std::optional<std::string> filename;
};

class MultipartReader {
 public:
  enum class Event { kNeedMore, kPartBegin, kPartData, kPartEnd, kDone, kError };

  explicit MultipartReader(std::string_view boundary);

  void feed(std::string_view bytes);
  // No more bytes will come: a body cut short becomes an error.
  void finish();
  Event next();

  // After kPartBegin, until the next part begins.
  const PartHeader& part() const { return part_; }
  // After kPartData, until the next call of feed() or next().
  std::string_view data() const { return data_; }
  // After kError.
  const std::string& error() const { return error_; }

 private:
  enum class State { kPreamble, kAfterDelimiter, kHeaders, kBody, kDone, kError };

  std::string_view pending() const { return std::string_view(buffer_).substr(pos_); }
  Event fail(std::string text);
  Event need_more(const char* cut_short_text);
  Event read_headers();

  std::string delimiter_;  // CRLF "--" boundary
  std::string buffer_;
  std::size_t pos_ = 0;
  bool finished_ = false;
  State state_ = State::kPreamble;
  PartHeader part_;
  std::string_view data_;
  std::string error_;
};

}  // namespace vexlo::upload
