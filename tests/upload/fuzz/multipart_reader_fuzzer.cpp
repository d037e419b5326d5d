// libFuzzer target for the multipart reader: any body, fed in pieces of a
// size taken from the input, must end in done or an error without reading
// out of bounds, and never yield more bytes than it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "upload/multipart_reader.hpp"

using vexlo::upload::MultipartReader;
using Event = MultipartReader::Event;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t piece = data[0] % 64 + 1;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The first line doubles as a content type.
  const auto line_end = rest.find('\n');
  (void)vexlo::upload::form_data_boundary(rest.substr(0, line_end));
  const std::string_view body =
      line_end == std::string_view::npos ? rest : rest.substr(line_end + 1);

  MultipartReader reader("XYZ");
  std::size_t fed = 0;
  std::size_t yielded = 0;
  bool in_part = false;
  for (;;) {
    const Event event = reader.next();
    if (event == Event::kDone || event == Event::kError) {
      if (reader.next() != event) std::abort();
      break;
    }
    switch (event) {
      case Event::kNeedMore:
        if (fed >= body.size()) {
          reader.finish();
        } else {
          reader.feed(body.substr(fed, piece));
          fed += piece;
        }
        break;
      case Event::kPartBegin:
        if (in_part) std::abort();
        in_part = true;
        break;
      case Event::kPartData:
        if (!in_part || reader.data().empty()) std::abort();
        yielded += reader.data().size();
        if (yielded > body.size()) std::abort();
        break;
      case Event::kPartEnd:
        if (!in_part) std::abort();
        in_part = false;
        break;
      default:
        break;
    }
  }
  return 0;
}
