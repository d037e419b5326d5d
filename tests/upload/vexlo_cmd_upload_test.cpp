#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <sstream>
#include <thread>

#include "core/json.hpp"
#include "upload/png_writer.hpp"
#include "upload_test_support.hpp"

namespace vexlo {
namespace {

// A vexlo-cmd session whose input stays open while the test talks to the
// server it started.
class Session {
 public:
  // `in_child` runs in the new process just before the program starts.
  explicit Session(const std::filesystem::path& dir, const std::function<void()>& in_child = {})
      : out_(dir / "session.out") {
    int in[2];
    EXPECT_EQ(::pipe(in), 0);
    const std::string program = (test::bin_dir() / "vexlo-cmd").string();
    const std::string dir_text = dir.string();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(out, 1);
      ::close(in[1]);
      if (in_child) in_child();
      ::execl(program.c_str(), program.c_str(), "--dir", dir_text.c_str(), "-", nullptr);
      ::_exit(127);
    }
    ::close(in[0]);
    input_ = in[1];
  }

  ~Session() {
    if (input_ >= 0) ::close(input_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }

  // Sends one call; its line number, which its answer carries.
  int send(const std::string& line) {
    const std::string text = line + "\n";
    EXPECT_EQ(::write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    return ++lines_;
  }

  // "ok N " for the answer to line N.
  static std::string ok(int line) { return "ok " + std::to_string(line) + " "; }

  // Starts the upload server on a free port: another program may take a
  // port between our finding it free and the server binding it, so a taken
  // port is followed by another. 0 when the server does not start.
  std::uint16_t start_server() {
    for (int attempt = 0; attempt < 20; ++attempt) {
      const std::uint16_t port = test::free_port();
      const int line = send("start_http_server {\"port\":" + std::to_string(port) + "}");
      const std::string err = "err " + std::to_string(line) + " ";
      for (int i = 0; i < 500; ++i) {
        const std::string text = output();
        if (text.find(ok(line)) != std::string::npos) {
          EXPECT_EQ(line_after(ok(line)), "\"http://localhost:" + std::to_string(port) + "\"");
          return port;
        }
        if (text.find(err) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (line_after(err) != "Failed to start HTTP server: Address already in use") break;
    }
    ADD_FAILURE() << "the server did not start: " << output();
    return 0;
  }

  // Waits (bounded) until the output holds `text`.
  bool wait_for(const std::string& text) {
    for (int i = 0; i < 500; ++i) {
      if (output().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Ends the input and waits for the program to exit.
  int finish() {
    ::close(input_);
    input_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string output() const { return test::read_file(out_); }
  pid_t pid() const { return pid_; }

  // The first output line that starts with `prefix`, without the prefix.
  std::string line_after(const std::string& prefix) const {
    std::istringstream lines(output());
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with(prefix)) return line.substr(prefix.size());
    }
    return {};
  }

 private:
  std::filesystem::path out_;
  pid_t pid_ = -1;
  int input_ = -1;
  int lines_ = 0;
};

// Sends one photo with curl; the answer's status code.
std::string curl_upload(const std::filesystem::path& photo, std::uint16_t port) {
  const std::string command = "curl -s -m 10 -o /dev/null -w '%{http_code}' -F 'file=@" +
                              photo.string() + "' http://127.0.0.1:" + std::to_string(port) +
                              "/upload";
  std::unique_ptr<FILE, int (*)(FILE*)> curl(::popen(command.c_str(), "r"), ::pclose);
  char code[8] = {};
  if (std::fgets(code, sizeof code, curl.get()) == nullptr) return "";
  return code;
}

TEST(VexloCmdUpload, PhoneUploadLandsWithBothEvents) {
  test::TempDir dir;
  test::link_imagemagick(dir.path());
  Session session(dir.path());
  const std::uint16_t port = session.start_server();
  ASSERT_NE(port, 0);

  test::write_file(dir / "photo.jpg", test::jpeg_bytes(5000));
  EXPECT_EQ(curl_upload(dir / "photo.jpg", port), "200");

  const int listed = session.send("get_uploaded_files");
  ASSERT_TRUE(session.wait_for(Session::ok(listed) + "[{\"id\":")) << session.output();
  const int stopped = session.send("stop_http_server");
  EXPECT_EQ(session.finish(), 0);

  const std::string output = session.output();
  const auto started = output.find("event file-upload-started {");
  const auto uploaded = output.find("event file-uploaded {");
  EXPECT_NE(started, std::string::npos) << output;
  EXPECT_LT(started, uploaded) << output;
  EXPECT_NE(output.find("\"filename\":\"photo.jpg\""), std::string::npos);
  EXPECT_NE(output.find(Session::ok(stopped) + "null"), std::string::npos) << output;

  std::vector<std::filesystem::path> stored;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "uploads")) {
    stored.push_back(entry.path());
  }
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(test::read_file(stored[0]), test::jpeg_bytes(5000));
  EXPECT_TRUE(test::connection_refused(port));
}

TEST(VexloCmdUpload, WithoutTheImageLibraryNoPhotoIsKept) {
  test::TempDir dir;  // no ImageMagick-7 folder: nothing can check a photo
  Session session(dir.path());
  const std::uint16_t port = session.start_server();
  ASSERT_NE(port, 0);
  test::write_file(dir / "photo.jpg", test::jpeg_bytes(5000));
  EXPECT_EQ(curl_upload(dir / "photo.jpg", port), "400");
  EXPECT_EQ(session.finish(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "uploads"));
}

// What the library page does with an announced photo, through the real server:
// the path of "file-uploaded" is read by get_image_file_info and saved as a
// pending entry of the library list.
TEST(VexloCmdUpload, AnnouncedPathIsTakenIntoTheLibrary) {
  test::TempDir dir;
  test::link_imagemagick(dir.path());
  Session session(dir.path());
  const std::uint16_t port = session.start_server();
  ASSERT_NE(port, 0);

  const std::vector<std::uint8_t> pixels(24 * 24, 128);
  test::write_file(dir / "IMG_0001.PNG", upload::encode_grey_png(pixels, 24));
  EXPECT_EQ(curl_upload(dir / "IMG_0001.PNG", port), "200");

  ASSERT_TRUE(session.wait_for("event file-uploaded {")) << session.output();
  const Json announced = Json::parse(session.line_after("event file-uploaded "));
  const std::string path = announced.at("file_path");
  EXPECT_EQ(std::filesystem::path(path).parent_path(), dir / "uploads");

  const int read = session.send("get_image_file_info " + Json{{"filePath", path}}.dump());
  ASSERT_TRUE(session.wait_for(Session::ok(read))) << session.output();
  const Json info = Json::parse(session.line_after(Session::ok(read)));
  EXPECT_EQ(info.at("filepath"), path);
  EXPECT_EQ(info.at("filename"), std::filesystem::path(path).filename().string());
  EXPECT_EQ(info.at("width"), 24);
  EXPECT_EQ(info.at("height"), 24);
  EXPECT_EQ(info.at("format"), "png");

  Json entry = info;
  entry.update(Json{{"file_created_at", "2026-01-01T00:00:00.000Z"},
                    {"thumbnail_name", ""},
                    {"processing_status", "pending"},
                    {"created_at", "2026-01-01T00:00:00.000Z"},
                    {"updated_at", "2026-01-01T00:00:00.000Z"}});
  const int saved = session.send("save_file_items " + Json{{"items", Json::array({entry})}}.dump());
  ASSERT_TRUE(session.wait_for(Session::ok(saved) + "null")) << session.output();
  const int paged = session.send("get_file_items_paginated {\"page\":1,\"perPage\":20}");
  ASSERT_TRUE(session.wait_for(Session::ok(paged))) << session.output();
  session.send("stop_http_server");
  EXPECT_EQ(session.finish(), 0);

  const Json page = Json::parse(session.line_after(Session::ok(paged)));
  ASSERT_EQ(page.at(1), 1);
  EXPECT_EQ(page.at(0).at(0).at("filepath"), path);
  EXPECT_EQ(page.at(0).at(0).at("processing_status"), "pending");
  EXPECT_EQ(page.at(0).at(0).at("width"), 24);
}

TEST(VexloCmdUpload, AWriteFailingMidRequestKeepsNoPhoto) {
  constexpr rlim_t kMiB = 1024 * 1024;
  test::TempDir dir;
  test::link_imagemagick(dir.path());
  // No file of the program may grow past 1 MiB: writing a bigger photo
  // fails as it would on a full disk.
  Session session(dir.path(), [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kMiB, kMiB};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  const std::uint16_t port = session.start_server();
  ASSERT_NE(port, 0);

  const test::FormPart small{"file", "small.jpg", test::jpeg_bytes(2000)};
  const auto failed = test::http_exchange(
      port, test::upload_request(test::multipart_body(
                {small, small, {"file", "big.jpg", test::jpeg_bytes(3 * kMiB)}, small})));
  EXPECT_EQ(failed.status, 500);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "uploads"));
  const int listed = session.send("get_uploaded_files");
  ASSERT_TRUE(session.wait_for(Session::ok(listed))) << session.output();
  EXPECT_EQ(session.line_after(Session::ok(listed)), "[]");
  EXPECT_EQ(session.output().find("event file-uploaded "), std::string::npos);

  const auto kept =
      test::http_exchange(port, test::upload_request(test::multipart_body({small, small})));
  EXPECT_EQ(kept.status, 200);
  EXPECT_EQ(session.finish(), 0);
  std::size_t stored = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "uploads")) {
    EXPECT_EQ(test::read_file(entry.path()), small.bytes);
    ++stored;
  }
  EXPECT_EQ(stored, 2u);
}

// With the usual desktop soft limit, idle connections soon use up every
// descriptor and new uploads fail; the program takes what the hard limit
// allows.
TEST(VexloCmdUpload, RunsWithTheHardLimitOfOpenFiles) {
  rlimit start{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &start), 0);
  ASSERT_GT(start.rlim_max, 256u);
  test::TempDir dir;
  Session session(dir.path(), [max = start.rlim_max] {
    const rlimit low{256, max};
    ::setrlimit(RLIMIT_NOFILE, &low);
  });
  ASSERT_NE(session.start_server(), 0);
  std::istringstream limits(test::read_file("/proc/" + std::to_string(session.pid()) + "/limits"));
  std::string soft;
  for (std::string line; std::getline(limits, line);) {
    if (!line.starts_with("Max open files")) continue;
    std::istringstream fields(line.substr(std::string("Max open files").size()));
    fields >> soft;
  }
  EXPECT_EQ(soft, std::to_string(start.rlim_max));
  EXPECT_EQ(session.finish(), 0);
}

TEST(VexloCmdUpload, EndOfInputEndsARunningServer) {
  test::TempDir dir;
  Session session(dir.path());
  const std::uint16_t port = session.start_server();
  ASSERT_NE(port, 0);
  EXPECT_EQ(test::http_get(port, "/").status, 200);
  EXPECT_EQ(session.finish(), 0);
  EXPECT_TRUE(test::connection_refused(port));
}

}  // namespace
}  // namespace vexlo
