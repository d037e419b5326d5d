#include "upload/http_server.hpp"

#include <fcntl.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <thread>

#include "core/failure.hpp"
#include "upload/connection.hpp"

namespace vexlo::upload {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

constexpr std::size_t kBlockingThreads = 2;
constexpr auto kAcceptBackOff = std::chrono::milliseconds(100);

// Programs started by the application (a browser, a file manager) must not
// inherit our sockets and keep the port after a stop.
template <class Socket>
void close_on_exec(Socket& socket) {
  const int fd = socket.native_handle();
  ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

}  // namespace

struct UploadServer::Impl {
  Impl(AppState state, const ServerOptions& options)
      : context{std::move(state), options, blocking} {}

  asio::awaitable<void> accept_loop();

  asio::thread_pool blocking{kBlockingThreads};
  ServerContext context;
  asio::io_context io;
  tcp::acceptor acceptor{io};
  std::thread thread;
};

asio::awaitable<void> UploadServer::Impl::accept_loop() {
  for (;;) {
    error_code ec;
    tcp::socket socket =
        co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, ec));
    if (ec == asio::error::operation_aborted || !acceptor.is_open()) co_return;
    if (ec) {
      // Out of descriptors and the like: a failed accept does not end the
      // server.
      asio::steady_timer pause(io, kAcceptBackOff);
      co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, ec));
      continue;
    }
    close_on_exec(socket);
    asio::co_spawn(io, serve_connection(context, std::move(socket)), asio::detached);
  }
}

UploadServer::UploadServer(AppState state, std::uint16_t port, const ServerOptions& options)
    : impl_(std::make_unique<Impl>(std::move(state), options)) {
  const tcp::endpoint endpoint(asio::ip::address_v4::any(), port);
  auto& acceptor = impl_->acceptor;
  error_code ec;
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) close_on_exec(acceptor);
  // SO_REUSEADDR lets a restart bind past connections in TIME_WAIT; without
  // SO_REUSEPORT a second listener on the port is still refused.
  if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    impl_->blocking.join();
    throw Failure("Failed to start HTTP server: " + ec.message());
  }
  asio::co_spawn(impl_->io, impl_->accept_loop(), asio::detached);
  impl_->thread = std::thread([&io = impl_->io] { io.run(); });
}

UploadServer::~UploadServer() {
  // Stop the network thread first; then let blocking work finish, whose
  // results land in the stopped context and are dropped with it.
  impl_->io.stop();
  impl_->thread.join();
  impl_->blocking.join();
  error_code ec;
  impl_->acceptor.close(ec);
}

std::uint16_t UploadServer::port() const {
  error_code ec;
  const auto endpoint = impl_->acceptor.local_endpoint(ec);
  return ec ? 0 : endpoint.port();
}

}  // namespace vexlo::upload
