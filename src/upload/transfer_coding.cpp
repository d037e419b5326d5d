/*
 * Accepts a request's Transfer-Encoding only when it is absent or is one field value that, with
 * spaces and tabs trimmed, reads chunked in any letter case.
 */
#include "upload/transfer_coding.hpp"

#include <algorithm>
#include <cctype>

namespace vexlo::upload {
namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool is_chunked(std::string_view coding) {
  constexpr std::string_view kChunked = "chunked";
  // The four-iterator std::equal also requires equal lengths, and only the request's letter is
  // lowered: "Chunked" matches, "chunked, gzip" does not.
  return std::equal(
      coding.begin(), coding.end(), kChunked.begin(), kChunked.end(),
      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

bool is_accepted_transfer_coding(const std::vector<std::string_view>& values) {
  if (values.empty()) return true;
  return values.size() == 1 && is_chunked(trimmed(values.front()));
}

}  // namespace vexlo::upload
