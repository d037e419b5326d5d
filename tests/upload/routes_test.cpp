/*
 * Exercises the upload server's HTTP routes over loopback sockets. Each test starts its own
 * UploadFixture and talks to it through http_exchange, http_get or a kept Connection. Every answer
 * is checked for status, content type, body and the cross-origin headers all routes add, including
 * 404 and 405 answers. The tests also cover OPTIONS preflights, the icon lookup, keep-alive with
 * HEAD, the request header bound and the idle timeout.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "upload/upload_page.hpp"
#include "upload_test_support.hpp"

namespace vexlo {
namespace {

using test::UploadFixture;

// The exact vary value every answer must carry, whatever its status.
constexpr const char* kVary =
    "origin, access-control-request-method, access-control-request-headers";

// A query string does not change the route. Wrong methods on known paths get 405, while unknown
// paths get 404. Empty expected strings mean no content type and no body.
TEST(UploadRoutes, AnswersEachRouteWithCrossOriginHeaders) {
  const struct {
    std::string request;
    int status;
    std::string content_type;
    std::string body;
  } cases[] = {
      {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", 200, "text/html; charset=utf-8",
       std::string(upload::upload_page())},
      {"GET /api/uploaded-files HTTP/1.1\r\nHost: x\r\n\r\n", 200, "application/json", "[]"},
      {"GET /api/uploaded-files?x=1 HTTP/1.1\r\nHost: x\r\nOrigin: http://phone\r\n\r\n", 200,
       "application/json", "[]"},
      {"GET /nowhere HTTP/1.1\r\nHost: x\r\n\r\n", 404, "", ""},
      {"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405, "", ""},
      {"GET /upload HTTP/1.1\r\nHost: x\r\n\r\n", 405, "", ""},
      {"DELETE /api/uploaded-files HTTP/1.1\r\nHost: x\r\n\r\n", 405, "", ""},
  };
  UploadFixture f;
  f.start();
  for (const auto& c : cases) {
    const auto answer = test::http_exchange(f.port, c.request);
    EXPECT_EQ(answer.status, c.status) << c.request;
    EXPECT_EQ(answer.header("content-type"), c.content_type) << c.request;
    EXPECT_EQ(answer.body, c.body) << c.request;
    EXPECT_EQ(answer.header("access-control-allow-origin"), "*") << c.request;
    EXPECT_EQ(answer.header("access-control-expose-headers"), "*") << c.request;
    EXPECT_EQ(answer.count("vary"), 1u);
    EXPECT_EQ(answer.header("vary"), kVary);
    // Since allow-origin is "*", no credentials header may appear.
    EXPECT_EQ(answer.count("access-control-allow-credentials"), 0u);
  }
}

TEST(UploadRoutes, AnswersAnyOptionsRequestAsAPreflight) {
  UploadFixture f;
  f.start();
  // Any path, even one with no route, gets the same preflight answer.
  for (const char* path : {"/upload", "/", "/anything/else"}) {
    const auto answer =
        test::http_exchange(f.port, std::string("OPTIONS ") + path +
                                        " HTTP/1.1\r\nHost: x\r\nOrigin: http://phone\r\n"
                                        "Access-Control-Request-Method: POST\r\n\r\n");
    EXPECT_EQ(answer.status, 200) << path;
    EXPECT_EQ(answer.body, "");
    EXPECT_EQ(answer.header("access-control-allow-origin"), "*");
    EXPECT_EQ(answer.header("access-control-allow-methods"), "*");
    EXPECT_EQ(answer.header("access-control-allow-headers"), "*");
    EXPECT_EQ(answer.header("vary"), kVary);
    EXPECT_EQ(answer.count("access-control-max-age"), 0u);
  }
  // A preflight stores nothing and raises no event.
  EXPECT_TRUE(f.event_names().empty());
  EXPECT_TRUE(f.stored_files().empty());
}

TEST(UploadRoutes, ServesTheIconFromTheWorkingDirectory) {
  UploadFixture f;
  f.start();
  // The icon is looked up relative to the process's current directory. The test changes that
  // directory for the whole process and restores it at the end; using EXPECT rather than ASSERT
  // means a failure cannot skip the restore.
  const auto old_dir = std::filesystem::current_path();
  std::filesystem::current_path(f.dir.path());
  EXPECT_EQ(test::http_get(f.port, "/icon.png").status, 404);
  std::filesystem::create_directories(f.dir / "icons/icon.png");  // a folder is passed over
  test::write_file(f.dir / "icon.png", "plain icon");
  auto answer = test::http_get(f.port, "/icon.png");
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.header("content-type"), "image/png");
  EXPECT_EQ(answer.body, "plain icon");
  // A copy under src/config/icons takes precedence over the one at the top of the directory.
  std::filesystem::create_directories(f.dir / "src/config/icons");
  test::write_file(f.dir / "src/config/icons/icon.png", "checkout icon");
  EXPECT_EQ(test::http_get(f.port, "/icon.png").body, "checkout icon");
  std::filesystem::current_path(old_dir);
}

TEST(UploadRoutes, KeepsConnectionsAliveAndServesHead) {
  UploadFixture f;
  f.start();
  test::Connection connection(f.port);
  connection.send("GET /api/uploaded-files HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(connection.read_answer().body, "[]");
  connection.send("HEAD / HTTP/1.1\r\nHost: x\r\n\r\n");
  // head=true stops read_answer from waiting for the content-length bytes a HEAD answer never
  // sends.
  const auto head = connection.read_answer(10'000, true);
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.header("content-length"), std::to_string(upload::upload_page().size()));
  // If the server had sent the page after the HEAD answer, those bytes would be read here as the
  // next answer and the body would not be "[]".
  connection.send("GET /api/uploaded-files HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(connection.read_answer().body, "[]") << "no body followed the HEAD answer";
}

TEST(UploadRoutes, RefusesOversizeRequestHeaders) {
  UploadFixture f;
  f.start();
  // The header limit lies between these two sizes: a 9000-byte field gets 431, while a 7000-byte
  // one is served.
  const auto answer = test::http_exchange(
      f.port, "GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(9000, 'h') + "\r\n\r\n");
  EXPECT_EQ(answer.status, 431);
  const auto fits = test::http_exchange(
      f.port, "GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(7000, 'h') + "\r\n\r\n");
  EXPECT_EQ(fits.status, 200);
}

TEST(UploadRoutes, ClosesIdleConnections) {
  upload::ServerOptions options;
  // With a 200 ms idle timeout, both a silent connection and one stopped mid-request line must be
  // closed well within the 3-second wait.
  options.idle_timeout = std::chrono::milliseconds(200);
  UploadFixture f(options);
  f.start();
  test::Connection idle(f.port);
  EXPECT_TRUE(idle.closed_by_server(3000));
  test::Connection half(f.port);
  half.send("GET / HTTP/1.1\r\nHost");
  EXPECT_TRUE(half.closed_by_server(3000));
}

}  // namespace
}  // namespace vexlo
