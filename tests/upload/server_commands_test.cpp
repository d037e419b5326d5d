/*
 * Drives the upload server through the fixture's command runner: start_http_server,
 * stop_http_server, get_uploaded_files and get_server_qr_code. The tests check the error texts
 * these give before start, after stop and on bad arguments. Between commands, loopback requests
 * and connection_refused confirm whether a server really listens on the port. Listener holds a
 * port the way another program would, to produce conflicts. Uploads go through real HTTP requests
 * so the command's listing can be compared with what is stored on disk.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "upload_test_support.hpp"

namespace vexlo {
namespace {

using test::UploadFixture;

// A listening socket on 0.0.0.0:port (0: a port of the system's choice), as
// another program would hold it.
class Listener {
 public:
  // bound_ is true only when both bind and listen succeed. With port 0, getsockname reports the
  // port the system picked. When binding fails, port_ keeps the requested port, read back
  // unchanged from address.
  Listener(std::uint16_t port, bool reuse_address) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    // SO_REUSEADDR is set only when the caller asks for it.
    if (reuse_address) ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
             ::listen(fd_, 4) == 0;
    socklen_t length = sizeof address;
    if (bound_) ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { ::close(fd_); }
  bool bound() const { return bound_; }
  std::uint16_t port() const { return port_; }

 private:
  int fd_;
  bool bound_;
  std::uint16_t port_ = 0;
};

TEST(UploadCommands, SlotIsEmptyBeforeStartAndAfterStop) {
  UploadFixture f;
  // Both query commands give the same error until a server runs, while stop with nothing running
  // still answers null.
  EXPECT_EQ(f.runner.error("get_uploaded_files"), "HTTP server not started");
  EXPECT_EQ(f.runner.error("get_server_qr_code"), "HTTP server not started");
  EXPECT_TRUE(f.runner.value("stop_http_server").is_null());

  f.start();
  EXPECT_EQ(f.runner.value("get_uploaded_files"), Json::array());
  EXPECT_EQ(test::http_get(f.port, "/api/uploaded-files").status, 200);

  EXPECT_TRUE(f.runner.value("stop_http_server").is_null());
  // A second stop does nothing and still answers null.
  EXPECT_TRUE(f.runner.value("stop_http_server").is_null());
  EXPECT_EQ(f.runner.error("get_uploaded_files"), "HTTP server not started");
  EXPECT_EQ(f.runner.error("get_server_qr_code"), "HTTP server not started");
  EXPECT_TRUE(test::connection_refused(f.port)) << "the stop frees the port";
}

TEST(UploadCommands, RefusesPortsOutsideSixteenBits) {
  UploadFixture f;
  // 65536 is past 16 bits, -1 is negative, 1.5 is not whole and {} lacks the port. Each must get
  // the invalid-args prefix naming the field and the command.
  for (const char* args : {R"({"port":65536})", R"({"port":-1})", R"({"port":1.5})", "{}"}) {
    EXPECT_TRUE(f.runner.error("start_http_server", args)
                    .starts_with("invalid args `port` for command `start_http_server`: "))
        << args;
  }
}

TEST(UploadCommands, RefusesToStartWithoutTheExecutablesFolder) {
  // An empty executable folder makes the start fail before any server exists, so the query still
  // reports that no server was started.
  test::CommandRunner runner{std::filesystem::path()};
  EXPECT_EQ(runner.error("start_http_server", R"({"port":0})"), "Failed to get exe directory");
  EXPECT_EQ(runner.error("get_uploaded_files"), "HTTP server not started");
}

TEST(UploadCommands, RestartsOnTheSamePortAfterConnectionsWereServed) {
  UploadFixture f;
  f.start();
  // The server closes first here, leaving its side in TIME_WAIT.
  const auto answer =
      test::http_exchange(f.port, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(answer.status, 200);
  f.runner.value("stop_http_server");
  EXPECT_TRUE(test::connection_refused(f.port));

  // start_http_server answers with the localhost URL of the port it bound.
  EXPECT_EQ(f.runner.value("start_http_server", f.port_args()),
            "http://localhost:" + std::to_string(f.port));
  EXPECT_EQ(test::http_get(f.port, "/").status, 200);
  // Starting again while it runs replaces the server on the same port.
  f.runner.value("start_http_server", f.port_args());
  EXPECT_EQ(test::http_get(f.port, "/").status, 200);
}

TEST(UploadCommands, SecondStartEndsTheFirstServer) {
  UploadFixture f;
  f.start();
  const std::uint16_t first = f.port;
  f.start();
  // The system may hand the freed port out again: a listener on it then
  // proves the first one closed, as two cannot share it.
  if (first != f.port) EXPECT_TRUE(test::connection_refused(first));
  EXPECT_EQ(test::http_get(f.port, "/api/uploaded-files").body, "[]");
}

TEST(UploadCommands, ReportsAPortHeldByAnotherProgram) {
  UploadFixture f;
  // Bound on all interfaces without SO_REUSEADDR, so the server cannot take the port. The failed
  // start must leave no server behind.
  const Listener other(0, false);
  ASSERT_TRUE(other.bound());
  EXPECT_EQ(f.runner.error("start_http_server", "{\"port\":" + std::to_string(other.port()) + "}"),
            "Failed to start HTTP server: Address already in use");
  EXPECT_EQ(f.runner.error("get_uploaded_files"), "HTTP server not started");
}

TEST(UploadCommands, ASecondListenerIsRefusedWhileServing) {
  UploadFixture f;
  f.start();
  // SO_REUSEADDR alone does not let a socket bind a port that another socket is listening on, so
  // this bind must fail while the server keeps answering.
  EXPECT_FALSE(Listener(f.port, true).bound()) << "no SO_REUSEPORT sharing";
  EXPECT_EQ(test::http_get(f.port, "/").status, 200);
}

TEST(UploadCommands, DestroyingTheSlotEndsTheServer) {
  std::uint16_t port = 0;
  {
    UploadFixture f;
    f.start();
    port = f.port;
    EXPECT_EQ(test::http_get(port, "/").status, 200);
  }
  EXPECT_TRUE(test::connection_refused(port));
}

TEST(UploadCommands, ListsUploadsOfTheRunningServerOnly) {
  UploadFixture f;
  f.start();
  for (const char* name : {"a.jpg", "b.jpg"}) {
    const auto answer = test::http_exchange(
        f.port, test::upload_request(test::multipart_body({{"file", name, test::jpeg_bytes(64)}})));
    EXPECT_EQ(answer.status, 200);
  }
  const Json files = f.runner.value("get_uploaded_files");
  ASSERT_EQ(files.size(), 2u);
  std::vector<std::string> names;
  // Uploads may finish in either order, so the names are sorted before comparing.
  for (const auto& file : files) names.push_back(file["filename"]);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.jpg", "b.jpg"}));

  // The records keep their declared key order in the command's answer.
  const Answer raw = f.runner.run("get_uploaded_files");
  // Expected order within each record: id first, then filename, file_path and upload_time.
  EXPECT_TRUE(raw.text.starts_with("[{\"id\":\"")) << raw.text;
  const auto filename_at = raw.text.find("\"filename\"");
  EXPECT_LT(filename_at, raw.text.find("\"file_path\""));
  EXPECT_LT(raw.text.find("\"file_path\""), raw.text.find("\"upload_time\""));

  f.runner.value("stop_http_server");
  f.runner.value("start_http_server", f.port_args());
  // A restarted server begins with an empty list, although the files on disk remain.
  EXPECT_EQ(f.runner.value("get_uploaded_files"), Json::array());
  EXPECT_EQ(f.stored_files().size(), 2u) << "stored photos stay";
}

TEST(UploadCommands, StartsWhenTheUploadFolderCannotBeMadeAndAnswers500) {
  UploadFixture f;
  // A plain file where the uploads folder belongs makes creating the folder fail. The server must
  // still start, and the upload then fails with 500 after its part was announced, with no
  // file-uploaded event.
  test::write_file(f.dir / "uploads", "a file where the folder belongs");
  f.start();
  const auto answer = test::http_exchange(
      f.port,
      test::upload_request(test::multipart_body({{"file", "a.jpg", test::jpeg_bytes(64)}})));
  EXPECT_EQ(answer.status, 500);
  EXPECT_EQ(answer.body, "");
  EXPECT_EQ(f.event_names(), std::vector<std::string>{"file-upload-started"});
}

}  // namespace
}  // namespace vexlo
