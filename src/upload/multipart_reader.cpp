/*
 * Parses a multipart/form-data body incrementally. feed appends bytes, and next walks a state
 * machine from the preamble through delimiter lines, part headers and part data up to the closing
 * delimiter. finish marks the input as ended, so a body cut short becomes an error instead of a
 * wait. Consumed bytes are counted by pos_ and dropped on the next feed, so a data view from next
 * lasts only until then. The same parameter parsing also serves form_data_boundary.
 */
#include "upload/multipart_reader.hpp"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace vexlo::upload {
namespace {

// Boundaries are 1 to 70 characters long.
constexpr std::size_t kBoundaryLimit = 70;
// Spaces and tabs allowed after a delimiter, before its line end.
constexpr std::size_t kPaddingLimit = 256;

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

struct Parameter {
  std::string name;
  std::string value;
};

// "type; key=value; key="quoted value"" into the type and its parameters.
// Inside quotes only \" is an escape: file names from some browsers carry
// Windows paths whose backslashes must stay as sent.
std::pair<std::string_view, std::vector<Parameter>> split_parameters(std::string_view text) {
  const auto semicolon = text.find(';');
  const std::string_view type = trim(text.substr(0, semicolon));
  std::vector<Parameter> parameters;
  // With no semicolon the whole text is the type and no parameters are read.
  std::size_t i = semicolon == std::string_view::npos ? text.size() : semicolon + 1;
  while (i < text.size()) {
    const auto end_of_name = text.find_first_of("=;", i);
    Parameter parameter;
    parameter.name = std::string(trim(text.substr(i, end_of_name - i)));
    // A name without '=' is skipped and never recorded.
    if (end_of_name == std::string_view::npos || text[end_of_name] == ';') {
      i = end_of_name == std::string_view::npos ? text.size() : end_of_name + 1;
      continue;
    }
    i = end_of_name + 1;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && text[i] == '"') {
      ++i;
      while (i < text.size() && text[i] != '"') {
        // Only a backslash before a quote is dropped, so a\"b gives a"b while C:\a\b keeps both
        // backslashes.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') ++i;
        parameter.value += text[i++];
      }
      // Steps past the closing quote, or stays at the end when it is missing; anything after it up
      // to the next semicolon is ignored.
      i = std::min(text.size(), i + 1);
      const auto next = text.find(';', i);
      i = next == std::string_view::npos ? text.size() : next + 1;
    } else {
      const auto next = text.find(';', i);
      parameter.value = std::string(trim(text.substr(i, next - i)));
      i = next == std::string_view::npos ? text.size() : next + 1;
    }
    parameters.push_back(std::move(parameter));
  }
  return {type, std::move(parameters)};
}

const std::string* find_parameter(const std::vector<Parameter>& parameters, std::string_view name) {
  for (const auto& p : parameters) {
    // The first match wins, so a repeated parameter keeps its first value.
    if (equals_ignoring_case(p.name, name)) return &p.value;
  }
  return nullptr;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// filename*=UTF-8''%e5%86%99.jpg (RFC 5987); other character sets are not
// understood and leave the plain filename in charge.
std::optional<std::string> decode_extended_value(std::string_view value) {
  // The charset is the text before the first quote; the language tag between the two quotes is
  // ignored.
  const auto first = value.find('\'');
  if (first == std::string_view::npos) return std::nullopt;
  const auto second = value.find('\'', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  if (!equals_ignoring_case(value.substr(0, first), "utf-8")) return std::nullopt;
  std::string out;
  for (std::size_t i = second + 1; i < value.size(); ++i) {
    // A percent sign without two hex digits after it is copied as is: %e5 adds one byte, while %zz
    // stays three characters.
    if (value[i] == '%' && i + 2 < value.size() && hex_value(value[i + 1]) >= 0 &&
        hex_value(value[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(value[i + 1]) * 16 + hex_value(value[i + 2]));
      i += 2;
    } else {
      out += value[i];
    }
  }
  return out;
}

void read_content_disposition(std::string_view value, PartHeader& part) {
  const auto [type, parameters] = split_parameters(value);
  if (const auto* name = find_parameter(parameters, "name")) part.name = *name;
  if (const auto* extended = find_parameter(parameters, "filename*")) {
    // A decoded filename* returns at once, so a plain filename cannot overwrite it; one that fails
    // to decode falls through.
    if (auto decoded = decode_extended_value(*extended)) {
      part.filename = std::move(decoded);
      return;
    }
  }
  if (const auto* filename = find_parameter(parameters, "filename")) part.filename = *filename;
}

}  // namespace

std::optional<std::string> form_data_boundary(std::string_view content_type) {
  const auto [type, parameters] = split_parameters(content_type);
  if (!equals_ignoring_case(type, "multipart/form-data")) return std::nullopt;
  const auto* boundary = find_parameter(parameters, "boundary");
  if (boundary == nullptr || boundary->empty() || boundary->size() > kBoundaryLimit) {
    return std::nullopt;
  }
  return *boundary;
}

// The body is read as if it began with a line end, so that a delimiter at
// its very start is found like every later one.
MultipartReader::MultipartReader(std::string_view boundary)
    : delimiter_("\r\n--" + std::string(boundary)), buffer_("\r\n") {}

void MultipartReader::feed(std::string_view bytes) {
  // After the closing delimiter or an error, further bytes are ignored.
  if (state_ == State::kDone || state_ == State::kError) return;
  // Dropping consumed bytes moves the buffer, so any view from the last next() is gone, which is
  // why data_ is cleared too.
  buffer_.erase(0, pos_);
  pos_ = 0;
  data_ = {};
  buffer_.append(bytes);
}

void MultipartReader::finish() {
  finished_ = true;
}

MultipartReader::Event MultipartReader::fail(std::string text) {
  state_ = State::kError;
  error_ = std::move(text);
  buffer_.clear();
  pos_ = 0;
  return Event::kError;
}

MultipartReader::Event MultipartReader::need_more(const char* cut_short_text) {
  // Before finish() a shortfall means waiting for bytes; after it the same shortfall is final and
  // becomes this error.
  return finished_ ? fail(cut_short_text) : Event::kNeedMore;
}

MultipartReader::Event MultipartReader::next() {
  data_ = {};
  for (;;) {
    switch (state_) {
      case State::kPreamble: {
        const auto found = pending().find(delimiter_);
        if (found == std::string_view::npos) {
          // Keep only what could still begin a delimiter.
          const std::size_t keep = std::min(pending().size(), delimiter_.size() - 1);
          pos_ = buffer_.size() - keep;
          return need_more("no multipart boundary found");
        }
        pos_ += found + delimiter_.size();
        state_ = State::kAfterDelimiter;
        break;
      }
      case State::kAfterDelimiter: {
        const std::string_view rest = pending();
        // Two dashes right after a delimiter make it the closing one; whatever follows is dropped.
        if (rest.starts_with("--")) {
          state_ = State::kDone;
          buffer_.clear();
          pos_ = 0;
          return Event::kDone;
        }
        // A lone dash may be the start of the closing dashes, so the reader waits.
        if (rest == "-") return need_more("multipart body cut short");
        std::size_t i = 0;
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
        // Padding is measured before the line end is checked, so too many spaces fail even while
        // more bytes are awaited.
        if (i > kPaddingLimit) return fail("malformed multipart boundary line");
        if (i == rest.size()) return need_more("multipart body cut short");
        if (rest[i] != '\r') return fail("malformed multipart boundary line");
        if (i + 1 == rest.size()) return need_more("multipart body cut short");
        if (rest[i + 1] != '\n') return fail("malformed multipart boundary line");
        pos_ += i + 2;
        state_ = State::kHeaders;
        break;
      }
      case State::kHeaders:
        return read_headers();
      case State::kBody: {
        const std::string_view rest = pending();
        const auto found = rest.find(delimiter_);
        // The delimiter carries the line end in front of it, so the CRLF that ends a part's data
        // is never handed out as data.
        if (found == 0) {
          pos_ += delimiter_.size();
          state_ = State::kAfterDelimiter;
          return Event::kPartEnd;
        }
        // Data before a found delimiter can be released. Without one, all but delimiter size minus
        // one bytes can: 10 unread bytes and a 6-byte delimiter release 5, holding back what may
        // begin a delimiter split across feeds.
        const std::size_t safe = found != std::string_view::npos ? found
                                 : rest.size() >= delimiter_.size()
                                     ? rest.size() - (delimiter_.size() - 1)
                                     : 0;
        if (safe == 0) return need_more("multipart body cut short");
        data_ = rest.substr(0, safe);
        pos_ += safe;
        return Event::kPartData;
      }
      case State::kDone:
        return Event::kDone;
      case State::kError:
        return Event::kError;
    }
  }
}

MultipartReader::Event MultipartReader::read_headers() {
  const std::string_view rest = pending();
  std::size_t end = 0;
  std::size_t block_size = 0;
  // A blank line at once means a part without headers.
  if (rest.starts_with("\r\n")) {
    end = 2;
  } else {
    const auto found = rest.find("\r\n\r\n");
    if (found == std::string_view::npos) {
      // Fails early when unfinished headers already pass the limit, so they are never buffered
      // without bound.
      if (rest.size() > kPartHeaderLimit) return fail("multipart part headers too large");
      return need_more("multipart body cut short");
    }
    // The block keeps the last header's CRLF so every line in it ends with one; end also skips the
    // blank line.
    block_size = found + 2;
    end = found + 4;
  }
  if (block_size > kPartHeaderLimit) return fail("multipart part headers too large");

  // Cleared so that a name or filename from an earlier part never carries over.
  part_ = {};
  std::string_view block = rest.substr(0, block_size);
  while (!block.empty()) {
    const auto line_end = block.find("\r\n");
    const std::string_view line = block.substr(0, line_end);
    block.remove_prefix(line_end + 2);
    const auto colon = line.find(':');
    // A line with no colon or an empty name fails the whole body; headers other than
    // Content-Disposition are read but ignored.
    if (colon == std::string_view::npos || colon == 0) {
      return fail("malformed multipart part header");
    }
    if (equals_ignoring_case(trim(line.substr(0, colon)), "content-disposition")) {
      read_content_disposition(trim(line.substr(colon + 1)), part_);
    }
  }
  pos_ += end;
  state_ = State::kBody;
  return Event::kPartBegin;
}

}  // namespace vexlo::upload
