/*
 * Tests MultipartReader and the stored-name helpers. read_body drives the reader as an event loop:
 * it feeds the body in fixed-size pieces whenever the reader asks for more, builds a part from
 * each begin, data and end event, and stops at done or error. The tests check that piece size
 * never changes the parts read. They also check how Content-Disposition parameters are parsed and
 * that faulty bodies end in an error that keeps only the parts completed before it. The remaining
 * tests cover boundary lookup in a Content-Type and the mapping of format names and leading bytes.
 */
#include <gtest/gtest.h>

#include "upload/multipart_reader.hpp"
#include "upload/stored_name.hpp"

namespace vexlo {
namespace {

using upload::MultipartReader;
using Event = MultipartReader::Event;

// One part as the reader reported it; name and filename stay nullopt when the header lacks them,
// and bytes joins every kPartData chunk.
struct ReadPart {
  std::optional<std::string> name;
  std::optional<std::string> filename;
  std::string bytes;
};

// The loop returns only from kDone or kError, so each result has either done set or the reader's
// error text.
struct ReadResult {
  std::vector<ReadPart> parts;  // complete parts only
  bool done = false;
  std::string error;
};

// Feeds the body in pieces of `piece` bytes, then ends it.
ReadResult read_body(const std::string& body, std::size_t piece) {
  // The boundary is fixed, so every body in these tests must use --XYZ delimiters.
  MultipartReader reader("XYZ");
  ReadResult result;
  // kPartData and kPartEnd dereference this, so the reader must report kPartBegin before either of
  // them.
  std::optional<ReadPart> current;
  std::size_t at = 0;
  for (;;) {
    const Event event = reader.next();
    switch (event) {
      case Event::kNeedMore:
        // Once every byte is fed, finish is called; the loop has no exit but kDone or kError.
        if (at >= body.size()) {
          reader.finish();
        } else {
          // substr clamps at the end, so the last piece may be short: a 10-byte body in pieces of
          // 7 feeds 0..7, then 7..10, leaves at at 14 and then finishes.
          reader.feed(std::string_view(body).substr(at, piece));
          at += piece;
        }
        break;
      case Event::kPartBegin:
        current = ReadPart{reader.part().name, reader.part().filename, ""};
        break;
      case Event::kPartData:
        current->bytes += reader.data();
        break;
      case Event::kPartEnd:
        // A part whose end never arrives is left out, which is what the malformed-body test
        // counts.
        result.parts.push_back(*current);
        break;
      case Event::kDone:
        result.done = true;
        return result;
      case Event::kError:
        result.error = reader.error();
        return result;
    }
  }
}

// The body holds a preamble and an epilogue, escaped quotes and backslashes in the filename, a
// line that begins like the boundary, trailing spaces after a delimiter, a lower-case header name,
// an unquoted name and an empty part.
const std::string kTwoParts =
    "preamble\r\n--XYZ\r\n"
    "Content-Disposition: form-data; name=\"file\"; filename=\"C:\\\\dir\\\\a \\\"b\\\".jpg\"\r\n"
    "Content-Type: image/jpeg\r\n\r\n"
    "line\r\n--XY not yet\r\n--XYZ  \r\n"
    "content-disposition: form-data; name=note\r\n\r\n"
    "\r\n--XYZ--\r\nepilogue";

TEST(MultipartReader, ReadsTheSamePartsWhateverThePieces) {
  // Pieces of 1, 2 and 7 bytes split delimiters and headers at many points, and the full size
  // feeds everything at once.
  for (const std::size_t piece :
       {std::size_t{1}, std::size_t{2}, std::size_t{7}, kTwoParts.size()}) {
    const ReadResult result = read_body(kTwoParts, piece);
    EXPECT_TRUE(result.done) << piece << " " << result.error;
    ASSERT_EQ(result.parts.size(), 2u) << piece;
    EXPECT_EQ(result.parts[0].name, "file");
    // A backslash-quote becomes a quote, but each doubled backslash stays as two backslashes.
    EXPECT_EQ(result.parts[0].filename, "C:\\\\dir\\\\a \"b\".jpg");
    // The CRLF before a real delimiter belongs to the delimiter, while "\r\n--XY" stays in the
    // data because no full boundary follows it.
    EXPECT_EQ(result.parts[0].bytes, "line\r\n--XY not yet");
    EXPECT_EQ(result.parts[1].name, "note");
    EXPECT_EQ(result.parts[1].filename, std::nullopt);
    EXPECT_EQ(result.parts[1].bytes, "");
  }
}

// Parameter names match in any case, with or without quotes, and an empty filename stays "" rather
// than nullopt. A UTF-8 filename* wins over filename, but one in another charset is ignored. A
// semicolon inside quotes does not split parameters.
TEST(MultipartReader, ReadsFileNameForms) {
  const struct {
    std::string disposition;
    std::optional<std::string> name;
    std::optional<std::string> filename;
  } cases[] = {
      {"form-data; name=\"file\"; filename=\"a.jpg\"", "file", "a.jpg"},
      {"form-data; NAME=file; FILENAME=a.jpg", "file", "a.jpg"},
      {"form-data; name=\"file\"; filename=\"\"", "file", ""},
      {"form-data; name=\"file\"; filename=\"x.jpg\"; filename*=UTF-8''%E5%86%99.jpg", "file",
       "\xE5\x86\x99.jpg"},
      {"form-data; name=\"file\"; filename=\"x.jpg\"; filename*=latin1''y.jpg", "file", "x.jpg"},
      {"form-data; filename=\"only.jpg\"", std::nullopt, "only.jpg"},
      {"form-data; name=\"a;b\"", "a;b", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string body =
        "--XYZ\r\nContent-Disposition: " + c.disposition + "\r\n\r\nbytes\r\n--XYZ--";
    // The whole body goes in one piece, and its closing delimiter has no trailing CRLF.
    const ReadResult result = read_body(body, body.size());
    ASSERT_EQ(result.parts.size(), 1u) << c.disposition << result.error;
    EXPECT_EQ(result.parts[0].name, c.name) << c.disposition;
    EXPECT_EQ(result.parts[0].filename, c.filename) << c.disposition;
  }
}

// The cases are empty input, no delimiter, a body cut short, a header line without a colon, junk
// after a delimiter, and a header block past kPartHeaderLimit.
TEST(MultipartReader, ReportsMalformedAndShortBodies) {
  const struct {
    std::string body;
    std::size_t complete_parts;
  } cases[] = {
      {"", 0},
      {"no boundary at all", 0},
      {"--XYZ\r\nContent-Disposition: form-data; name=a\r\n\r\ncut", 0},
      {"--XYZ\r\nContent-Disposition: form-data; name=a\r\n\r\nok\r\n--XYZ\r\nbroken "
       "header\r\n\r\n",
       1},
      {"--XYZ\r\nContent-Disposition: form-data; name=a\r\n\r\nok\r\n--XYZx\r\n", 1},
      {"--XYZ\r\nX: " + std::string(upload::kPartHeaderLimit, 'h') + "\r\n\r\nbody\r\n--XYZ--", 0},
  };
  for (const auto& c : cases) {
    // The body is fed both in 3-byte pieces and in one piece larger than itself.
    for (const std::size_t piece : {std::size_t{3}, c.body.size() + 1}) {
      const ReadResult result = read_body(c.body, piece);
      EXPECT_FALSE(result.done) << c.body.substr(0, 60);
      EXPECT_FALSE(result.error.empty()) << c.body.substr(0, 60);
      EXPECT_EQ(result.parts.size(), c.complete_parts) << c.body.substr(0, 60);
    }
  }
}

// The media type matches in any case and a quoted boundary is unquoted. A missing or empty
// boundary, another multipart subtype and a non-multipart type all give nullopt.
TEST(MultipartReader, FindsTheBoundaryOfFormData) {
  const struct {
    const char* content_type;
    std::optional<std::string> boundary;
  } cases[] = {
      {"multipart/form-data; boundary=abc", "abc"},
      {"Multipart/Form-Data; charset=utf-8; boundary=\"a b\"", "a b"},
      {"multipart/form-data", std::nullopt},
      {"multipart/form-data; boundary=", std::nullopt},
      {"multipart/mixed; boundary=abc", std::nullopt},
      {"application/json", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(upload::form_data_boundary(c.content_type), c.boundary) << c.content_type;
  }
  // A boundary of 71 characters is refused.
  EXPECT_EQ(upload::form_data_boundary("multipart/form-data; boundary=" + std::string(71, 'b')),
            std::nullopt);
}

// Only these exact upper-case names map to an extension, several variants share one, and a
// lower-case or unlisted name gives nullopt.
TEST(StoredName, NamesTheExtensionByTheFormatRead) {
  const struct {
    const char* format;
    std::optional<std::string> extension;
  } cases[] = {
      {"JPEG", "jpg"},        {"PNG", "png"},         {"GIF", "gif"},        {"BMP", "bmp"},
      {"BMP2", "bmp"},        {"BMP3", "bmp"},        {"WEBP", "webp"},      {"TIFF", "tif"},
      {"TIFF64", "tif"},      {"HTML", std::nullopt}, {"SVG", std::nullopt}, {"PNG8", std::nullopt},
      {"jpeg", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(upload::stored_extension(c.format), c.extension) << c.format;
  }
}

// The coder is chosen from leading bytes alone; a RIFF container counts only with its WEBP tag,
// and a truncated prefix or empty input gives nullopt.
TEST(StoredName, PicksTheCoderByTheFirstBytes) {
  const struct {
    std::string bytes;
    std::optional<std::string> coder;
  } cases[] = {
      {"\xFF\xD8\xFF\xE1....", "JPEG"},
      {"\x89PNG\r\n\x1A\n....", "PNG"},
      {"GIF87a", "GIF"},
      {"BM", "BMP"},
      {std::string("RIFF\0\0\0\0WEBPVP8 ", 16), "WEBP"},
      {std::string("MM\0*", 4), "TIFF"},
      {std::string("II+\0", 4), "TIFF"},
      {std::string("MM\0+", 4), "TIFF"},
      {std::string("RIFF\0\0\0\0WAVEfmt ", 16), std::nullopt},
      {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>", std::nullopt},
      {"%!PS-Adobe-3.0", std::nullopt},
      {"\xFF\xD8", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(upload::image_coder_for(c.bytes), c.coder) << c.bytes;
}

}  // namespace
}  // namespace vexlo
