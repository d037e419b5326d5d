/*
 * A small blocking HTTP/1.1 client over IPv4 loopback for the upload server tests. A Connection
 * owns one socket. read_answer keeps received bytes in pending_ and cuts one response from them
 * using the header block and Content-Length; bytes left over wait for the next call. http_exchange
 * sends on a second thread while the main thread reads. The remaining helpers build multipart
 * bodies and upload requests, plain or chunked.
 */
#include "http_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

namespace vexlo::test {
namespace {

sockaddr_in loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::string HttpAnswer::header(const std::string& name) const {
  const auto found = headers.find(name);
  // Exact match against the stored names, which read_answer lowercases, so callers must ask in
  // lowercase.
  return found == headers.end() ? std::string() : found->second;
}

std::uint16_t free_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Binding to port 0 lets the kernel pick a free port; getsockname reads it back before the
  // socket is closed.
  sockaddr_in address = loopback(0);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

Connection::Connection(std::uint16_t port, const std::string& from) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // Binding a source first lets a test connect from a chosen local address. A bad address or
  // failed bind leaves the connection unconnected.
  if (!from.empty()) {
    sockaddr_in source = loopback(0);
    if (::inet_pton(AF_INET, from.c_str(), &source.sin_addr) != 1 ||
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0) {
      ::close(fd_);
      // fd_ of -1 marks an unconnected connection; send and read_answer check for it.
      fd_ = -1;
      return;
    }
  }
  const sockaddr_in address = loopback(port);
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

Connection::~Connection() {
  if (fd_ >= 0) ::close(fd_);
}

void Connection::send(const std::string& bytes) {
  std::size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    // MSG_NOSIGNAL keeps a peer that closed early from raising SIGPIPE in the test process. Any
    // send error ends the loop without a report.
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

HttpAnswer Connection::read_answer(int timeout_ms, bool head_request) {
  HttpAnswer answer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  std::size_t header_end = std::string::npos;
  std::size_t body_length = 0;
  for (;;) {
    if (header_end == std::string::npos) {
      header_end = pending_.find("\r\n\r\n");
      if (header_end != std::string::npos) {
        const std::string head = pending_.substr(0, header_end);
        // The status code is the three characters at offset 9 of a status line such as "HTTP/1.1
        // 200 OK".
        answer.status = std::stoi(head.substr(9, 3));
        std::size_t line = head.find("\r\n");
        // Header lines start after the status line. Each is split at its first colon, its name
        // lowercased and leading spaces removed from its value.
        while (line != std::string::npos) {
          const std::size_t next = head.find("\r\n", line + 2);
          const std::string text = head.substr(line + 2, next - line - 2);
          const auto colon = text.find(':');
          std::string value = text.substr(colon + 1);
          value.erase(0, value.find_first_not_of(' '));
          answer.headers.emplace(lower(text.substr(0, colon)), value);
          line = next;
        }
        const std::string length = answer.header("content-length");
        // A HEAD answer has no body even when it carries Content-Length, and a missing length
        // means an empty body.
        body_length = length.empty() || head_request ? 0 : std::stoul(length);
        // An interim 100 answer is dropped together with its header block, and parsing starts
        // again on the final answer.
        if (answer.status == 100) {
          pending_.erase(0, header_end + 4);
          answer = {};
          header_end = std::string::npos;
          continue;
        }
      }
    }
    // Returns only once the whole body is buffered; anything past it stays in pending_.
    if (header_end != std::string::npos && pending_.size() >= header_end + 4 + body_length) {
      answer.body = pending_.substr(header_end + 4, body_length);
      pending_.erase(0, header_end + 4 + body_length);
      return answer;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd watch{fd_, POLLIN, 0};
    // Being unconnected, passing the deadline, or a poll that fails or times out all give an empty
    // HttpAnswer.
    if (fd_ < 0 || left.count() <= 0 || ::poll(&watch, 1, static_cast<int>(left.count())) <= 0) {
      return {};
    }
    char buffer[65536];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    // A peer that closes before the answer is complete also gives an empty HttpAnswer.
    if (n <= 0) return {};
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

// True only if recv reports end of stream or an error before the timeout. Data that arrives is
// discarded and the wait goes on.
bool Connection::closed_by_server(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd watch{fd_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&watch, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    if (::recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
  }
}

HttpAnswer http_exchange(std::uint16_t port, const std::string& request, const std::string& from) {
  Connection connection(port, from);
  if (!connection.connected()) return {};
  // Reading starts while the request is still being sent, so a server that answers before taking
  // the whole body does not leave both sides blocked.
  std::thread sender([&] { connection.send(request); });
  HttpAnswer answer = connection.read_answer();
  // The sender thread refers to connection, so it is joined before connection is destroyed.
  sender.join();
  return answer;
}

HttpAnswer http_get(std::uint16_t port, const std::string& target) {
  return http_exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

std::string multipart_body(const std::vector<FormPart>& parts) {
  std::string body;
  for (const auto& part : parts) {
    // Each part is a boundary line, a disposition with its name and optional filename, a fixed
    // content type, a blank line, then the raw bytes followed by CRLF.
    body += std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"" +
            part.name + "\"";
    if (part.has_filename) body += "; filename=\"" + part.filename + "\"";
    body += "\r\nContent-Type: application/octet-stream\r\n\r\n" + part.bytes + "\r\n";
  }
  return body + "--" + kBoundary + "--\r\n";
}

std::string upload_request(const std::string& body, bool chunked) {
  std::string request = std::string("POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
                        "Content-Type: multipart/form-data; boundary=" + kBoundary + "\r\n";
  if (!chunked)
    return request + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  request += "Transfer-Encoding: chunked\r\n\r\n";
  // Chunks are 1 MiB with hex size lines. A 2621440-byte body becomes chunks of sizes 100000,
  // 100000 and 80000 in hex, then the zero-size terminator.
  constexpr std::size_t kChunk = 1 << 20;
  char size_text[32];
  for (std::size_t at = 0; at < body.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, body.size() - at);
    std::snprintf(size_text, sizeof size_text, "%zx\r\n", n);
    request += size_text;
    request.append(body, at, n);
    request += "\r\n";
  }
  return request + "0\r\n\r\n";
}

bool connection_refused(std::uint16_t port) {
  // The temporary Connection closes its socket as soon as the check is done.
  return !Connection(port).connected();
}

}  // namespace vexlo::test
