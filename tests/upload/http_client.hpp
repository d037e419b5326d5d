#pragma once
// A small HTTP/1.1 client on raw sockets for loopback tests: it sends the
// exact bytes a test builds and reads one answer, with a time bound.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vexlo::test {

struct HttpAnswer {
  int status = 0;                                   // 0: no answer (connection closed or timed out)
  std::multimap<std::string, std::string> headers;  // names in lower case
  std::string body;

  std::string header(const std::string& name) const;
  std::size_t count(const std::string& name) const { return headers.count(name); }
};

// A port on 127.0.0.1 that was free a moment ago.
std::uint16_t free_port();

// Sends `request` (sent from its own thread, so an early answer can be read
// while the rest goes out) and reads one answer. `from`: the loopback
// address to send from ("127.0.0.2", ...; empty: the system's choice).
HttpAnswer http_exchange(std::uint16_t port, const std::string& request,
                         const std::string& from = {});

HttpAnswer http_get(std::uint16_t port, const std::string& target);

struct FormPart {
  std::string name;
  std::string filename;  // empty: no filename parameter
  std::string bytes;
  bool has_filename = true;
};

inline constexpr const char* kBoundary = "vexloTestBoundary7MA4YWxkTrZu0gW";

std::string multipart_body(const std::vector<FormPart>& parts);
// A POST of the body to /upload, with a stated length or in chunks.
std::string upload_request(const std::string& body, bool chunked = false);

// A connected socket to 127.0.0.1:port, from the loopback address `from`
// when given, closed with the object.
class Connection {
 public:
  explicit Connection(std::uint16_t port, const std::string& from = {});
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  bool connected() const { return fd_ >= 0; }
  void send(const std::string& bytes);
  // Reads one answer; status 0 when the server closed or nothing came.
  // The answer to a HEAD request has no body, whatever its length says.
  HttpAnswer read_answer(int timeout_ms = 10'000, bool head = false);
  // True when the server closes the connection within the time.
  bool closed_by_server(int timeout_ms);

 private:
  int fd_ = -1;
  std::string pending_;
};

// True when nothing accepts connections on the port.
bool connection_refused(std::uint16_t port);

}  // namespace vexlo::test
