/*
 * Turns an input path and the run's settings into the output file name. Without renaming, the
 * input's stem simply gets the output format's extension. With renaming, the pattern is filled in
 * a fixed order: the input's stem and extension, then the sequence number from the image's index,
 * then today's UTC date, then the photo fields. The format's extension is appended last in both
 * cases.
 */
#include "image/run/output_name.hpp"

#include <charconv>
#include <chrono>
#include <optional>

#include "image/io/output_format.hpp"
#include "image/io/path_name.hpp"

namespace vexlo::image {
namespace {

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  size_t start = 0;
  for (size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
    out.append(text, start, at - start).append(to);
  }
  // A match at position 0 still moves start past it, so start stays 0 only when nothing matched,
  // and the text is then left untouched.
  if (start == 0) return;
  out.append(text, start);
  text = std::move(out);
}

// One "{#…#:digits}" token: where it is, its width and its start text.
struct SequenceToken {
  size_t begin = 0;
  size_t end = 0;
  size_t width = 0;
  std::string_view digits;
};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// begin is the position of a '{'; the run of '#' after it gives the width, and a ':', at least one
// digit and a '}' must follow, so "{###:7}" gives width 3 and digits "7".
std::optional<SequenceToken> token_at(std::string_view text, size_t begin) {
  size_t i = begin + 1;
  while (i < text.size() && text[i] == '#') ++i;
  const size_t width = i - begin - 1;
  if (width == 0 || i >= text.size() || text[i] != ':') return std::nullopt;
  const size_t digits_begin = ++i;
  while (i < text.size() && is_digit(text[i])) ++i;
  if (i == digits_begin || i >= text.size() || text[i] != '}') return std::nullopt;
  return SequenceToken{begin, i + 1, width, text.substr(digits_begin, i - digits_begin)};
}

// A hand scanner rather than a regular expression: patterns of any length
// (tens of thousands of "#") are scanned in linear time without recursion.
std::vector<SequenceToken> find_tokens(std::string_view text) {
  std::vector<SequenceToken> tokens;
  for (size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at)) {
    if (auto token = token_at(text, at)) {
      tokens.push_back(*token);
      // Scanning resumes after a whole token, or one past a '{' that starts none, so tokens never
      // overlap.
      at = token->end;
    } else {
      ++at;
    }
  }
  return tokens;
}

// The number is the index plus the start digits' value, zero-padded to the width: "{###:7}" at
// index 4 gives 11, written "011".
std::string sequence_text(const SequenceToken& token, std::uint64_t index) {
  std::uint64_t start = 1;
  const auto [end, error] =
      std::from_chars(token.digits.data(), token.digits.data() + token.digits.size(), start);
  // Digits too large for 64 bits make from_chars fail, and the sequence then starts at 1.
  if (error != std::errc() || end != token.digits.data() + token.digits.size()) start = 1;
  std::string number = std::to_string(index + start);
  // Any width pads: it is bounded by the pattern's own length.
  if (number.size() < token.width) number.insert(0, token.width - number.size(), '0');
  return number;
}

void replace_sequence(std::string& text, std::uint64_t index) {
  const std::vector<SequenceToken> tokens = find_tokens(text);
  // With a sequence token present, "{index}" is not replaced and stays in the name as written.
  if (tokens.empty()) {
    // Without a number token, "{index}" is the image's 1-based position.
    replace_all(text, "{index}", std::to_string(index + 1));
    return;
  }
  // Every token gets the first token's text, so a second token with another width or start shows
  // the same number.
  const std::string number = sequence_text(tokens.front(), index);
  std::string out;
  size_t start = 0;
  for (const auto& token : tokens) {
    out.append(text, start, token.begin - start).append(number);
    start = token.end;
  }
  out.append(text, start);
  text = std::move(out);
}

std::string two_digits(unsigned value) {
  return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

CalendarDate current_utc_date() {
  // Flooring system_clock time to whole days gives the UTC calendar day, because system_clock
  // counts from the UTC epoch.
  const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day date{days};
  return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
          static_cast<unsigned>(date.day())};
}

std::string build_output_file_name(std::string_view input_path, const ProcessingSettings& settings,
                                   std::uint64_t index) {
  return build_output_file_name(input_path, settings, index, current_utc_date());
}

std::string build_output_file_name(std::string_view input_path, const ProcessingSettings& settings,
                                   std::uint64_t index, const CalendarDate& today) {
  const std::optional<std::string> file_name = last_component(input_path);
  // A path with no last component is named as if it were "image" with no extension.
  const NameParts input = file_name ? split_file_name(*file_name) : NameParts{"image", ""};
  const std::string_view extension = output_format_for(settings.output_format).extension;

  // An empty pattern counts as renaming switched off.
  if (!settings.rename_enabled || settings.rename_pattern.empty()) {
    return input.stem + "." + std::string(extension);
  }
  std::string name = settings.rename_pattern;
  replace_all(name, "{original_name}", input.stem);
  replace_all(name, "{original_ext}", input.extension);
  replace_sequence(name, index);
  replace_all(name, "{year}", std::to_string(today.year));
  replace_all(name, "{month}", two_digits(today.month));
  replace_all(name, "{day}", two_digits(today.day));
  // These photo fields are not read from the image; each becomes the text "Unknown".
  for (const char* photo_data :
       {"{camera}", "{lens}", "{aperture}", "{shutter}", "{iso}", "{focal_length}"}) {
    replace_all(name, photo_data, "Unknown");
  }
  return name + "." + std::string(extension);
}

}  // namespace vexlo::image
