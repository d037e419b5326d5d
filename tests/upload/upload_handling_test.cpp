/*
 * Tests how the upload server handles POST /upload, mostly end to end. A body built with
 * multipart_body and upload_request goes over loopback, and the test then inspects the HTTP
 * answer, the files in the fixture's uploads folder and the events the runner recorded. Stored
 * files are named by a version 4 UUID with an extension taken from the image format found in the
 * bytes; the sent filename is only reported. Refusals cover bodies without images, wrong content
 * or transfer codings, and limits on part count, file size, body size and part headers, each
 * leaving no file. Other tests cover the bound on uploads at once, deadlines for slow senders,
 * giving way to new uploads, and UploadRequest called directly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <random>
#include <regex>
#include <thread>

#include "upload/upload_request.hpp"
#include "upload_test_support.hpp"

namespace vexlo {
namespace {

using test::FormPart;
using test::UploadFixture;

constexpr std::size_t kMiB = 1024 * 1024;

// A lowercase version 4 UUID: the third group starts with 4 and the fourth with 8, 9, a or b.
const std::regex kUuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

TEST(UploadHandling, StoresOnePhotoAnnouncesItAndAnswersTheSummary) {
  UploadFixture f;
  f.start();
  const std::string bytes = test::jpeg_bytes(1000);
  const auto answer = test::http_exchange(
      f.port, test::upload_request(test::multipart_body({{"file", "IMG_0001.JPG", bytes}})));
  ASSERT_EQ(answer.status, 200);
  EXPECT_EQ(answer.header("content-type"), "application/json");

  const auto files = f.stored_files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(test::read_file(files[0]), bytes);
  // The stored file's stem is the id that the summary and the events report.
  const std::string id = files[0].stem().string();
  EXPECT_TRUE(std::regex_match(id, kUuid)) << id;
  EXPECT_EQ(files[0].extension(), ".jpg");

  const Json reply = Json::parse(answer.body);
  // The raw text is checked because key order matters here: file_count comes first, and each file
  // record starts with file_path.
  EXPECT_TRUE(answer.body.starts_with("{\"file_count\":1,\"files\":[{\"file_path\":"))
      << answer.body;
  EXPECT_EQ(reply["message"], "Successfully uploaded 1 file(s)");
  EXPECT_EQ(reply["success"], true);
  EXPECT_EQ(reply["files"][0]["id"], id);
  EXPECT_EQ(reply["files"][0]["file_path"], files[0].string());
  EXPECT_EQ(reply["files"][0]["filename"], "IMG_0001.JPG");

  const auto events = f.runner.events.take();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "file-upload-started");
  EXPECT_EQ(events[1].first, "file-uploaded");
  // Both events list their keys in exactly this order and differ only in the last one, start_time
  // or upload_time.
  const std::vector<std::string> started_keys{"file_id", "file_path", "filename", "start_time"};
  const std::vector<std::string> uploaded_keys{"file_id", "file_path", "filename", "upload_time"};
  std::vector<std::string> keys;
  for (const auto& [key, value] : events[0].second.items()) keys.push_back(key);
  EXPECT_EQ(keys, started_keys);
  keys.clear();
  for (const auto& [key, value] : events[1].second.items()) keys.push_back(key);
  EXPECT_EQ(keys, uploaded_keys);
  EXPECT_EQ(events[1].second["file_path"], files[0].string());
  // The trailing Z marks a UTC time.
  EXPECT_TRUE(std::string(events[1].second["upload_time"]).ends_with("Z"));
}

// The stored extension follows the detected format, never the sent name: HTML after JPEG bytes
// stays .jpg, and PNG bytes named .JPG become .png. Sent names are reported as sent, except that
// the invalid byte 0xFF becomes U+FFFD (EF BF BD). A part without a filename is reported as
// "unknown".
TEST(UploadHandling, NamesStoredFilesByTheFormatReadAndKeepsTheSentName) {
  const std::string web_page = "<html><script>alert(1)</script></html>";
  const struct {
    FormPart part;
    std::string filename;
    std::string extension;  // of the stored name, with its dot
  } cases[] = {
      {{"file", "", test::jpeg_bytes(10), false}, "unknown", ".jpg"},
      {{"file", "photo", test::jpeg_bytes(10)}, "photo", ".jpg"},
      {{"file", ".profile", test::jpeg_bytes(10)}, ".profile", ".jpg"},
      {{"file", "archive.tar.gz", test::jpeg_bytes(10)}, "archive.tar.gz", ".jpg"},
      {{"file", "C:\\pictures\\a.png", test::jpeg_bytes(10)}, "C:\\pictures\\a.png", ".jpg"},
      {{"file", "../../evil.j:p/g", test::jpeg_bytes(10)}, "../../evil.j:p/g", ".jpg"},
      {{"file", "x.we:ird", test::jpeg_bytes(10)}, "x.we:ird", ".jpg"},
      {{"file", "bad\xff.jpg", test::jpeg_bytes(10)}, "bad\xEF\xBF\xBD.jpg", ".jpg"},
      {{"file", "x.html", test::jpeg_bytes(10) + web_page}, "x.html", ".jpg"},
      {{"file", "IMG_1.JPG", test::image_bytes("PNG") + web_page}, "IMG_1.JPG", ".png"},
  };
  UploadFixture f;
  f.start();
  for (const auto& c : cases) {
    const auto answer =
        test::http_exchange(f.port, test::upload_request(test::multipart_body({c.part})));
    ASSERT_EQ(answer.status, 200) << c.filename;
    const Json file = Json::parse(answer.body)["files"][0];
    EXPECT_EQ(file["filename"], c.filename);
    const std::filesystem::path stored = std::string(file["file_path"]);
    // Even names with .., colons or separators are stored directly inside the uploads folder.
    EXPECT_EQ(stored.parent_path(), f.dir / "uploads") << c.filename;
    EXPECT_EQ(stored.extension(), c.extension) << c.filename;
    EXPECT_EQ(test::read_file(stored), c.part.bytes) << c.filename;
  }
  EXPECT_EQ(f.stored_files().size(), std::size(cases));
}

// Only parts named exactly "file" are stored, so "note" and "File" are skipped, and the two kept
// photos keep their order in the summary.
TEST(UploadHandling, StoresOnlyFilePartsInTheirOrder) {
  UploadFixture f;
  f.start();
  const auto answer = test::http_exchange(
      f.port,
      test::upload_request(test::multipart_body({{"file", "one.jpg", test::jpeg_bytes(2000)},
                                                 {"note", "", "some text", false},
                                                 {"File", "case.jpg", test::jpeg_bytes(5)},
                                                 {"file", "two.jpg", test::jpeg_bytes(3000)}})));
  ASSERT_EQ(answer.status, 200);
  const Json reply = Json::parse(answer.body);
  EXPECT_EQ(reply["file_count"], 2);
  EXPECT_EQ(reply["message"], "Successfully uploaded 2 file(s)");
  EXPECT_EQ(reply["files"][0]["filename"], "one.jpg");
  EXPECT_EQ(reply["files"][1]["filename"], "two.jpg");
  EXPECT_EQ(f.stored_files().size(), 2u);
  // Photos are announced as kept only once the whole request is in.
  EXPECT_EQ(f.event_names(), (std::vector<std::string>{"file-upload-started", "file-upload-started",
                                                       "file-uploaded", "file-uploaded"}));
}

// Bytes from a fixed seed, so a failure can be repeated.
std::string random_bytes(std::size_t size) {
  // Each char keeps the low 8 bits of one 32-bit draw.
  std::mt19937 generator(16);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator());
  return bytes;
}

// The third field counts expected announcements. A part named "file" is announced even when it
// holds no image, so those cases expect one file-upload-started event. Without such a part, none
// is expected.
TEST(UploadHandling, RefusesPartsWithNothingToStore) {
  const std::string noise = random_bytes(4000);
  const struct {
    const char* what;
    std::vector<FormPart> parts;
    int started;
  } cases[] = {
      {"empty part", {{"file", "a.jpg", ""}}, 1},
      {"not an image", {{"file", "a.jpg", "just some text, no picture"}}, 1},
      {"BMP signature and text", {{"file", "a.bmp", "BM and then some text, no picture"}}, 1},
      {"JPEG signature and noise", {{"file", "a.jpg", "\xFF\xD8\xFF" + noise}}, 1},
      {"PNG signature and noise", {{"file", "a.png", "\x89PNG\r\n\x1A\n" + noise}}, 1},
      {"GIF signature and noise", {{"file", "a.gif", "GIF89a" + noise}}, 1},
      {"TIFF signature and noise", {{"file", "a.tif", std::string("II*\0", 4) + noise}}, 1},
      {"JPEG cut inside its header",
       {{"file", "a.jpg", test::image_bytes("JPEG").substr(0, 60)}},
       1},
      {"PNG behind a JPEG signature",
       {{"file", "a.jpg", "\xFF\xD8\xFF" + test::image_bytes("PNG")}},
       1},
      {"no file part", {{"photo", "a.jpg", test::jpeg_bytes(10)}}, 0},
      {"no parts", {}, 0},
  };
  for (const auto& c : cases) {
    // A fresh fixture per case keeps one case's files and events out of the next case.
    UploadFixture f;
    f.start();
    const auto answer =
        test::http_exchange(f.port, test::upload_request(test::multipart_body(c.parts)));
    // Every case must get 400 with an empty body.
    EXPECT_EQ(answer.status, 400) << c.what;
    EXPECT_EQ(answer.body, "") << c.what;
    EXPECT_TRUE(f.stored_files().empty()) << c.what;
    EXPECT_EQ(f.event_names(), std::vector<std::string>(c.started, "file-upload-started"))
        << c.what;
  }
}

TEST(UploadHandling, StoresEveryImageFormatTheLibraryReads) {
  // Each variant the library writes of the six formats; some read back under
  // a name of their own (BMP2, BMP3).
  const struct {
    const char* written_as;
    const char* extension;
  } cases[] = {
      {"JPEG", ".jpg"},   {"PJPEG", ".jpg"}, {"PNG", ".png"},   {"PNG8", ".png"},
      {"PNG24", ".png"},  {"PNG32", ".png"}, {"PNG48", ".png"}, {"PNG64", ".png"},
      {"PNG00", ".png"},  {"GIF", ".gif"},   {"GIF87", ".gif"}, {"BMP", ".bmp"},
      {"BMP2", ".bmp"},   {"BMP3", ".bmp"},  {"WEBP", ".webp"}, {"TIFF", ".tif"},
      {"TIFF64", ".tif"}, {"PTIF", ".tif"},
  };
  UploadFixture f;
  f.start();
  for (const auto& c : cases) {
    // image_bytes gives a sample in the named variant. The sent name x.html has no bearing on the
    // stored extension.
    const std::string bytes = test::image_bytes(c.written_as);
    const auto answer = test::http_exchange(
        f.port, test::upload_request(test::multipart_body({{"file", "x.html", bytes}})));
    // Taking the events each round keeps each case's pair apart, and the continue avoids parsing a
    // body that holds no summary.
    const auto events = f.runner.events.take();
    EXPECT_EQ(answer.status, 200) << c.written_as;
    if (answer.status != 200) continue;
    const std::string path = Json::parse(answer.body)["files"][0]["file_path"];
    EXPECT_EQ(test::read_file(path), bytes) << c.written_as;
    EXPECT_EQ(std::filesystem::path(path).extension(), c.extension) << c.written_as;
    ASSERT_EQ(events.size(), 2u) << c.written_as;
    // The started event already names the final path.
    EXPECT_EQ(events[0].second["file_path"], path) << "announced where it is kept";
  }
  EXPECT_EQ(f.stored_files().size(), std::size(cases));
}

TEST(UploadHandling, StoresAtMostTheFilePartLimitPerRequest) {
  UploadFixture f;
  f.start();
  // 1000 parts, far past kFilePartLimit; jpeg_bytes(0) keeps the body small.
  const std::vector<FormPart> parts(1000, FormPart{"file", "tiny.jpg", test::jpeg_bytes(0)});
  const auto answer =
      test::http_exchange(f.port, test::upload_request(test::multipart_body(parts)));
  EXPECT_EQ(answer.status, 413);
  EXPECT_EQ(answer.body, "");
  EXPECT_TRUE(f.stored_files().empty());
  EXPECT_EQ(f.runner.value("get_uploaded_files").size(), 0u);
  // Exactly kFilePartLimit parts are announced before the next one fails the request, and nothing
  // is stored or listed.
  EXPECT_EQ(f.event_names(),
            std::vector<std::string>(upload::kFilePartLimit, "file-upload-started"))
      << "the parts past the limit are not announced, and no photo is";

  // Up to the limit, one request stores every part.
  const auto full = test::http_exchange(
      f.port, test::upload_request(
                  test::multipart_body(std::vector<FormPart>(upload::kFilePartLimit, parts[0]))));
  EXPECT_EQ(full.status, 200);
  EXPECT_EQ(Json::parse(full.body)["file_count"], upload::kFilePartLimit);
}

TEST(UploadHandling, RefusesNonMultipartRequestsWithAReason) {
  UploadFixture f;
  f.start();
  // The three cases are a JSON type, multipart without a boundary, and a boundary on a
  // non-multipart type. Each must get 400 with a plain-text reason and raise no event.
  for (const char* type : {"application/json", "multipart/form-data", "text/plain; boundary=x"}) {
    const std::string body = "{\"file\":1}";
    const auto answer = test::http_exchange(
        f.port, std::string("POST /upload HTTP/1.1\r\nHost: x\r\nContent-Type: ") + type +
                    "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_EQ(answer.status, 400) << type;
    EXPECT_EQ(answer.header("content-type"), "text/plain; charset=utf-8");
    EXPECT_FALSE(answer.body.empty());
  }
  EXPECT_TRUE(f.event_names().empty());
}

TEST(UploadHandling, HoldsThePerFileLimit) {
  UploadFixture f;
  f.start();
  // jpeg_bytes(20 * kMiB) is accepted and one byte more gets 413, so the per-file limit sits
  // exactly at the first size.
  const auto exact = test::http_exchange(
      f.port,
      test::upload_request(test::multipart_body({{"file", "a.jpg", test::jpeg_bytes(20 * kMiB)}})));
  EXPECT_EQ(exact.status, 200);
  // Clears the accepted upload's events so the next check sees only those of the refused one.
  f.runner.events.take();

  const auto over = test::http_exchange(
      f.port, test::upload_request(
                  test::multipart_body({{"file", "b.jpg", test::jpeg_bytes(20 * kMiB + 1)}})));
  EXPECT_EQ(over.status, 413);
  EXPECT_EQ(over.body, "");
  // The refused part is announced, then not kept; the earlier photo stays stored and listed.
  EXPECT_EQ(f.event_names(), std::vector<std::string>{"file-upload-started"});

  EXPECT_EQ(f.stored_files().size(), 1u);
  EXPECT_EQ(f.runner.value("get_uploaded_files").size(), 1u);
}

TEST(UploadHandling, HoldsTheBodyLimitForLengthAndChunks) {
  UploadFixture f;
  f.start();
  // One photo of 31 MiB, past both the per-file and the body limit. With a stated length and in
  // chunks alike, the answer is 413 after the part was announced.
  const std::string body =
      test::multipart_body({{"file", "huge.jpg", test::jpeg_bytes(31 * kMiB)}});
  for (const bool chunked : {false, true}) {
    const auto answer = test::http_exchange(f.port, test::upload_request(body, chunked));
    EXPECT_EQ(answer.status, 413) << "chunked " << chunked;
    EXPECT_EQ(f.event_names(), std::vector<std::string>{"file-upload-started"});
  }
  EXPECT_TRUE(f.stored_files().empty());
}

// Each case fails after at least one part was begun, yet nothing may be stored, listed or reported
// as uploaded. Two 20 MiB and 10 MiB photos pass the body limit only inside the second one. The
// malformed case cuts the one-part body at its closing delimiter, found by rfind, and appends the
// broken part.
TEST(UploadHandling, AFailedRequestKeepsAndAnnouncesNoPhoto) {
  const FormPart small{"file", "small.jpg", test::jpeg_bytes(1024)};
  // A boundary line followed by a line with no header field, so the part cannot be parsed.
  const std::string broken_part = std::string("--") + test::kBoundary + "\r\nno header\r\n\r\n";
  const struct {
    const char* what;
    std::string body;
    bool chunked;
    int status;
  } cases[] = {
      {"a part past the count limit",
       test::multipart_body(std::vector<FormPart>(upload::kFilePartLimit + 1, small)), false, 413},
      {"a photo over the size limit after a small one",
       test::multipart_body({small, {"file", "big.jpg", test::jpeg_bytes(21 * kMiB)}}), false, 413},
      {"20 MiB and 10 MiB: the body passes its limit in the second photo",
       test::multipart_body({{"file", "a.jpg", test::jpeg_bytes(20 * kMiB)},
                             {"file", "b.jpg", test::jpeg_bytes(10 * kMiB)}}),
       false, 413},
      {"the same in chunks",
       test::multipart_body({{"file", "a.jpg", test::jpeg_bytes(20 * kMiB)},
                             {"file", "b.jpg", test::jpeg_bytes(10 * kMiB)}}),
       true, 413},
      {"a malformed part after a photo",
       test::multipart_body({small}).substr(
           0, test::multipart_body({small}).rfind(std::string("\r\n--") + test::kBoundary)) +
           "\r\n" + broken_part,
       false, 400},
  };
  UploadFixture f;
  f.start();
  for (const auto& c : cases) {
    const auto answer = test::http_exchange(f.port, test::upload_request(c.body, c.chunked));
    EXPECT_EQ(answer.status, c.status) << c.what;
    EXPECT_TRUE(f.stored_files().empty()) << c.what;
    EXPECT_EQ(f.runner.value("get_uploaded_files"), Json::array()) << c.what;
    // Only file-upload-started may appear; a file-uploaded event would mean a photo was reported
    // as kept.
    for (const auto& name : f.event_names()) EXPECT_EQ(name, "file-upload-started") << c.what;
  }
  // What a failed request leaves changes nothing for the next one.
  const auto answer =
      test::http_exchange(f.port, test::upload_request(test::multipart_body({small, small})));
  // Two small photos sent after all the failures must still get 200 and two stored files.
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(Json::parse(answer.body)["file_count"], 2);
  EXPECT_EQ(f.stored_files().size(), 2u);
}

// The cases are an unknown coding, chunked not last, identity, gzip before chunked, chunked given
// twice, a trailing comma and an empty value; several also carry Content-Length. Each must get
// 400.
TEST(UploadHandling, RefusesEveryTransferCodingButALoneChunked) {
  const std::string body = test::multipart_body({{"file", "a.jpg", test::jpeg_bytes(100)}});
  const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
  // What follows the body is a second request if the server misjudges where
  // the body ends.
  const std::string smuggled = "GET /api/uploaded-files HTTP/1.1\r\nHost: x\r\n\r\n";
  const struct {
    std::string fields;
    std::string body;
  } cases[] = {
      {"Transfer-Encoding: xchunked\r\n" + length, body},
      {"Transfer-Encoding: chunked, identity\r\n", "0\r\n\r\n" + smuggled},
      {"Transfer-Encoding: identity\r\n" + length, body},
      {"Transfer-Encoding: gzip, chunked\r\n", "0\r\n\r\n"},
      {"Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", "0\r\n\r\n"},
      {"Transfer-Encoding: chunked,\r\n", "0\r\n\r\n"},
      {"Transfer-Encoding: \r\n" + length, body},
  };
  UploadFixture f;
  f.start();
  for (const auto& c : cases) {
    // A new connection per case, since after the 400 the test waits on the same connection for an
    // answer that must not come.
    test::Connection connection(f.port);
    connection.send(std::string("POST /upload HTTP/1.1\r\nHost: x\r\n") +
                    "Content-Type: multipart/form-data; boundary=" + test::kBoundary + "\r\n" +
                    c.fields + "\r\n" + c.body + smuggled);
    EXPECT_EQ(connection.read_answer().status, 400) << c.fields;
    // An answer within 500 ms would mean the trailing GET was served as a request of its own.
    EXPECT_EQ(connection.read_answer(500).status, 0) << c.fields << " no second answer";
  }
  EXPECT_TRUE(f.stored_files().empty());
  EXPECT_TRUE(f.event_names().empty());

  // The coding's name is read in any letter case.
  const std::string chunked = test::upload_request(body, true);
  std::string mixed_case = chunked;
  // Only the first occurrence of "chunked" in the built request is replaced.
  mixed_case.replace(mixed_case.find("chunked"), 7, "Chunked");
  EXPECT_EQ(test::http_exchange(f.port, mixed_case).status, 200);
}

TEST(UploadHandling, LimitsPartHeaders) {
  UploadFixture f;
  f.start();
  // A 9000-byte field inside the part's headers exceeds the part header limit, so the request gets
  // 400 and nothing is stored.
  std::string body = std::string("--") + test::kBoundary +
                     "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.jpg\"\r\n" +
                     "X-Padding: " + std::string(9000, 'p') + "\r\n\r\n" + test::jpeg_bytes(10) +
                     "\r\n--" + test::kBoundary + "--\r\n";
  const auto answer = test::http_exchange(f.port, test::upload_request(body));
  EXPECT_EQ(answer.status, 400);
  EXPECT_TRUE(f.stored_files().empty());
}

TEST(UploadHandling, ServesTwoUploadsAtOnce) {
  UploadFixture f;
  f.start();
  test::HttpAnswer answers[2];
  std::thread uploads[2];
  for (int i = 0; i < 2; ++i) {
    // Each thread writes only its own slot of answers, and joining both threads before the checks
    // makes their results visible.
    uploads[i] = std::thread([&, i] {
      answers[i] = test::http_exchange(
          f.port, test::upload_request(test::multipart_body(
                      {{"file", "p" + std::to_string(i) + ".jpg", test::jpeg_bytes(4 * kMiB)}})));
    });
  }
  for (auto& t : uploads) t.join();
  EXPECT_EQ(answers[0].status, 200);
  EXPECT_EQ(answers[1].status, 200);
  EXPECT_EQ(f.stored_files().size(), 2u);
  EXPECT_EQ(f.runner.value("get_uploaded_files").size(), 2u);
}

TEST(UploadHandling, AnswersBusyBeyondTheUploadBound) {
  upload::ServerOptions options;
  // Only one upload may run at a time.
  options.max_concurrent_uploads = 1;
  UploadFixture f(options);
  f.start();
  const std::string body = test::multipart_body({{"file", "slow.jpg", test::jpeg_bytes(4096)}});
  const std::string request = test::upload_request(body);
  test::Connection slow(f.port);
  // Everything but the last 100 bytes, so this upload is begun and holds the only slot.
  slow.send(request.substr(0, request.size() - 100));
  // The first upload is in progress once its part is announced.
  for (int i = 0; i < 200 && f.runner.events.take().empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A second upload while the slot is held gets 503.
  EXPECT_EQ(test::http_exchange(f.port, request).status, 503);
  // Sending the rest completes the first upload.
  slow.send(request.substr(request.size() - 100));
  EXPECT_EQ(slow.read_answer().status, 200);
  EXPECT_EQ(test::http_exchange(f.port, request).status, 200) << "the slot is free again";
}

// Deadlines short enough for a test: a second of grace, then 1000 bytes a
// second on average.
upload::ServerOptions quick_deadline() {
  upload::ServerOptions options;
  options.upload_grace = std::chrono::milliseconds(1000);
  options.min_upload_rate = 1000;
  return options;
}

TEST(UploadHandling, EndsTricklingUploadsAndFreesTheirSlots) {
  using namespace std::chrono_literals;
  upload::ServerOptions options = quick_deadline();
  // Here only the deadline may end an upload.
  options.give_way_rate = 0;
  UploadFixture f(options);
  f.start();
  const std::string request =
      test::upload_request(test::multipart_body({{"file", "slow.jpg", test::jpeg_bytes(4096)}}));
  // The request's headers, the part's own and the photo's first bytes (past
  // what the reader holds back in case a boundary begins): the part is then
  // announced.
  const std::size_t head = request.find("\r\n\r\n", request.find("\r\n\r\n") + 4) + 4 + 100;
  std::vector<std::unique_ptr<test::Connection>> tricklers;
  // max_concurrent_uploads keeps its default here, giving one trickler per slot.
  for (std::size_t i = 0; i < options.max_concurrent_uploads; ++i) {
    // Each from an address of its own, within the share of one address.
    tricklers.push_back(
        std::make_unique<test::Connection>(f.port, "127.0.0." + std::to_string(2 + i)));
    tricklers.back()->send(request.substr(0, head));
  }
  std::size_t started = 0;
  // Waits up to 500 × 10 ms for one announcement per trickler, adding whatever arrived since the
  // last take.
  for (int i = 0; i < 500 && started < tricklers.size(); ++i) {
    started += f.runner.events.take().size();
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(started, tricklers.size());
  EXPECT_EQ(test::http_exchange(f.port, request).status, 503) << "every slot is taken";

  // One byte from each every 200 ms, on and on: each read restarts the idle
  // timer, so only the deadline ends them.
  std::atomic<bool> stop{false};
  std::thread trickle([&] {
    // One byte per connection every 200 ms is 5 bytes a second, far below 1000. Stopping one byte
    // short of the end means no trickler ever completes its request.
    for (std::size_t at = head; !stop && at + 1 < request.size(); ++at) {
      for (auto& connection : tricklers) connection->send(request.substr(at, 1));
      // Sleeping in 10 ms steps lets stop end the thread quickly.
      for (int i = 0; i < 20 && !stop; ++i) std::this_thread::sleep_for(10ms);
    }
  });
  const auto began = std::chrono::steady_clock::now();
  int status = 0;
  // A fresh upload is retried every 100 ms for up to 10 s, until a slot frees.
  while (status != 200 && std::chrono::steady_clock::now() - began < 10s) {
    status = test::http_exchange(f.port, request).status;
    if (status != 200) std::this_thread::sleep_for(100ms);
  }
  stop = true;
  trickle.join();
  EXPECT_EQ(status, 200) << "a fifth upload gets in once the tricklers miss their deadline";
  // The server must then have closed each trickler's connection.
  for (auto& connection : tricklers) EXPECT_TRUE(connection->closed_by_server(2000));
}

TEST(UploadHandling, APhoneGetsInPastSlowClientsHoldingEverySlot) {
  using namespace std::chrono_literals;
  // Scaled down: slow clients send twice the minimum rate, far below the
  // rate that makes a judged upload give way.
  upload::ServerOptions options = quick_deadline();
  // Scales give_way_after and give_way_rate down to 300 ms and 64 KiB a second.
  options.give_way_after = 300ms;
  options.give_way_rate = 64 * 1024;
  const struct {
    const char* what;
    std::vector<std::string> slow;
    std::string phone;
  } cases[] = {
      {"four slow clients from one address", std::vector<std::string>(4, "127.0.0.2"), "127.0.0.9"},
      {"four slow clients from four addresses",
       {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"},
       "127.0.0.9"},
      {"the phone on the slow clients' address", std::vector<std::string>(4, "127.0.0.2"),
       "127.0.0.2"},
  };
  // Each slow client states a body of 30 MiB and begins a photo.
  const std::string slow_head =
      std::string("POST /upload HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; ") +
      "boundary=" + test::kBoundary + "\r\nContent-Length: 31457280\r\n\r\n--" + test::kBoundary +
      "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"slow.jpg\"\r\n\r\n" +
      test::jpeg_bytes(0);
  const std::string photo =
      test::upload_request(test::multipart_body({{"file", "phone.jpg", test::jpeg_bytes(kMiB)}}));
  // 31457280 is 30 × 1024 × 1024 bytes, far more than the slow clients ever send, so their
  // requests never finish. The cases send the phone from another address or from the slow clients'
  // own address.
  for (const auto& c : cases) {
    UploadFixture f(options);
    f.start();
    std::vector<std::unique_ptr<test::Connection>> slow;
    for (const auto& from : c.slow) {
      slow.push_back(std::make_unique<test::Connection>(f.port, from));
      ASSERT_TRUE(slow.back()->connected()) << from;
      // Only the head goes now; the trickle thread sends the rest.
      slow.back()->send(slow_head);
    }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
      while (!stop) {
        // 200 bytes each per 100 ms comes to 2000 bytes a second per client.
        for (auto& connection : slow) connection->send(std::string(200, 's'));
        std::this_thread::sleep_for(100ms);
      }
    });
    // The phone tries again after a 503, as the upload page does.
    const auto began = std::chrono::steady_clock::now();
    int status = 0;
    while (status != 200 && std::chrono::steady_clock::now() - began < 15s) {
      // Sent from c.phone, so the source address is the one each case names.
      status = test::http_exchange(f.port, photo, c.phone).status;
      if (status != 200) std::this_thread::sleep_for(100ms);
    }
    stop = true;
    trickle.join();
    EXPECT_EQ(status, 200) << c.what;
    // Only the phone's photo is stored, since the slow uploads never complete.
    EXPECT_EQ(f.stored_files().size(), 1u) << c.what;
  }
}

TEST(UploadHandling, ASlowSteadyUploadOutlastsTheGracePeriod) {
  UploadFixture f(quick_deadline());
  f.start();
  const std::string bytes = test::jpeg_bytes(8000);
  const std::string request =
      test::upload_request(test::multipart_body({{"file", "steady.jpg", bytes}}));
  // About 4000 bytes a second for over two seconds: four times the rate,
  // twice the grace period.
  test::Connection phone(f.port);
  // 1000 bytes every 250 ms.
  for (std::size_t at = 0; at < request.size(); at += 1000) {
    phone.send(request.substr(at, 1000));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  // A rate above min_upload_rate keeps the upload alive past the one-second grace.
  EXPECT_EQ(phone.read_answer().status, 200);
  const auto files = f.stored_files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(test::read_file(files[0]), bytes);
}

TEST(UploadRequest, NeverWritesThroughAnExistingPath) {
  test::TempDir dir;
  test::RecordingEvents events;
  // UploadRequest is driven by hand, without HTTP, over the folder, an empty file list and the
  // recording events.
  const upload::AppState state{dir.path(), std::make_shared<upload::UploadedFiles>(), &events};
  test::write_file(dir / "target", "keep me");
  upload::UploadRequest request(state);
  request.begin_part({"file", "a.jpg"});
  request.add_data(test::jpeg_bytes(100));
  // add_data announces the part, and the event already names the final path, so a link can be put
  // there before commit.
  const std::string path = events.take().at(0).second["file_path"];
  // Something appears at the stored name before the photo is named: a link.
  std::filesystem::create_symlink(dir / "target", path);
  // end_part still continues; the clash must show at commit, which fails without writing through
  // the link.
  EXPECT_EQ(request.end_part(), upload::UploadRequest::Outcome::kContinue);
  EXPECT_FALSE(request.commit());
  EXPECT_EQ(test::read_file(dir / "target"), "keep me");
  EXPECT_TRUE(std::filesystem::is_symlink(path)) << "what was there stays";
  // A failed commit gives no summary and no file-uploaded event.
  EXPECT_FALSE(request.summary().has_value());
  EXPECT_TRUE(events.take().empty());
}

}  // namespace
}  // namespace vexlo
