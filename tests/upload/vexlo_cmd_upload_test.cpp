#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
  explicit Session(const std::filesystem::path& dir) : out_(dir / "session.out") {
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

  void send(const std::string& line) {
    const std::string text = line + "\n";
    EXPECT_EQ(::write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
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
  const std::uint16_t port = test::free_port();
  Session session(dir.path());
  session.send("start_http_server {\"port\":" + std::to_string(port) + "}");
  ASSERT_TRUE(session.wait_for("ok 1 \"http://localhost:" + std::to_string(port) + "\""))
      << session.output();

  test::write_file(dir / "photo.jpg", test::jpeg_bytes(5000));
  EXPECT_EQ(curl_upload(dir / "photo.jpg", port), "200");

  session.send("get_uploaded_files");
  ASSERT_TRUE(session.wait_for("ok 2 [{\"id\":")) << session.output();
  session.send("stop_http_server");
  EXPECT_EQ(session.finish(), 0);

  const std::string output = session.output();
  const auto started = output.find("event file-upload-started {");
  const auto uploaded = output.find("event file-uploaded {");
  EXPECT_NE(started, std::string::npos) << output;
  EXPECT_LT(started, uploaded) << output;
  EXPECT_NE(output.find("\"filename\":\"photo.jpg\""), std::string::npos);
  EXPECT_NE(output.find("ok 3 null"), std::string::npos) << output;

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
  const std::uint16_t port = test::free_port();
  Session session(dir.path());
  session.send("start_http_server {\"port\":" + std::to_string(port) + "}");
  ASSERT_TRUE(session.wait_for("ok 1 ")) << session.output();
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
  const std::uint16_t port = test::free_port();
  Session session(dir.path());
  session.send("start_http_server {\"port\":" + std::to_string(port) + "}");
  ASSERT_TRUE(session.wait_for("ok 1 ")) << session.output();

  const std::vector<std::uint8_t> pixels(24 * 24, 128);
  test::write_file(dir / "IMG_0001.PNG", upload::encode_grey_png(pixels, 24));
  EXPECT_EQ(curl_upload(dir / "IMG_0001.PNG", port), "200");

  ASSERT_TRUE(session.wait_for("event file-uploaded {")) << session.output();
  const Json announced = Json::parse(session.line_after("event file-uploaded "));
  const std::string path = announced.at("file_path");
  EXPECT_EQ(std::filesystem::path(path).parent_path(), dir / "uploads");

  session.send("get_image_file_info " + Json{{"filePath", path}}.dump());
  ASSERT_TRUE(session.wait_for("ok 2 ")) << session.output();
  const Json info = Json::parse(session.line_after("ok 2 "));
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
  session.send("save_file_items " + Json{{"items", Json::array({entry})}}.dump());
  ASSERT_TRUE(session.wait_for("ok 3 null")) << session.output();
  session.send("get_file_items_paginated {\"page\":1,\"perPage\":20}");
  ASSERT_TRUE(session.wait_for("ok 4 ")) << session.output();
  session.send("stop_http_server");
  EXPECT_EQ(session.finish(), 0);

  const Json page = Json::parse(session.line_after("ok 4 "));
  ASSERT_EQ(page.at(1), 1);
  EXPECT_EQ(page.at(0).at(0).at("filepath"), path);
  EXPECT_EQ(page.at(0).at(0).at("processing_status"), "pending");
  EXPECT_EQ(page.at(0).at(0).at("width"), 24);
}

TEST(VexloCmdUpload, EndOfInputEndsARunningServer) {
  test::TempDir dir;
  const std::uint16_t port = test::free_port();
  Session session(dir.path());
  session.send("start_http_server {\"port\":" + std::to_string(port) + "}");
  ASSERT_TRUE(session.wait_for("ok 1 "));
  EXPECT_EQ(test::http_get(port, "/").status, 200);
  EXPECT_EQ(session.finish(), 0);
  EXPECT_TRUE(test::connection_refused(port));
}

}  // namespace
}  // namespace vexlo
