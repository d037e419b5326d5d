/*
 * Finds which local IPv4 address the routing table would use for a destination. It binds a UDP
 * socket to any address, connects it to the target and reads back the address that was chosen.
 * Socket owns the descriptor, so every early return closes it.
 */
#include "upload/local_address.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vexlo::upload {
namespace {

// Closes its descriptor when it leaves scope, leaving a negative one alone. Copying is deleted, so
// the descriptor is closed only once.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Any public address reached through the default route serves; nothing is
// ever sent to it.
constexpr const char* kPublicAddress = "8.8.8.8";

}  // namespace

std::optional<std::string> route_address_towards(const char* target) {
  const Socket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (socket.fd() < 0) return std::nullopt;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    return std::nullopt;
  }
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  // The destination needs some port, but only the address decides which route is chosen.
  remote.sin_port = htons(80);
  if (::inet_pton(AF_INET, target, &remote.sin_addr) != 1) return std::nullopt;
  if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
    return std::nullopt;
  }
  sockaddr_in chosen{};
  socklen_t length = sizeof chosen;
  // After connect, the socket's local address is the one picked for that route.
  if (::getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&chosen), &length) != 0) {
    return std::nullopt;
  }
  char text[INET_ADDRSTRLEN];
  if (::inet_ntop(AF_INET, &chosen.sin_addr, text, sizeof text) == nullptr) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> default_route_address() {
  return route_address_towards(kPublicAddress);
}

}  // namespace vexlo::upload
