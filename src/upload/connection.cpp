#include "upload/connection.hpp"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <limits>
#include <vector>

#include "upload/multipart_reader.hpp"
#include "upload/router.hpp"
#include "upload/routes.hpp"
#include "upload/transfer_coding.hpp"
#include "upload/upload_deadline.hpp"
#include "upload/upload_request.hpp"

namespace vexlo::upload {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using boost::system::error_code;
using Parser = http::request_parser<http::buffer_body>;

// Bounds what a request line, header or chunk line can make us buffer.
constexpr std::size_t kReadBufferLimit = 16 * 1024;
constexpr std::size_t kBodyChunk = 64 * 1024;
// After an answer sent before the whole body was read, the rest is taken
// and dropped for a short while, so the client sees the answer, not a reset.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr std::uint64_t kLingerBytes = std::uint64_t{64} << 20;

std::string_view text_of(beast::string_view text) {
  return {text.data(), text.size()};
}

constexpr const char* kNotMultipartText = "Invalid `boundary` for `multipart/form-data` request";

// Runs `work` on the pool for blocking work and resumes the caller with its
// result on the caller's own executor.
template <class T, class Work>
asio::awaitable<T> run_blocking(asio::thread_pool& pool, Work work) {
  return asio::async_initiate<const asio::use_awaitable_t<>&, void(T)>(
      [&pool](auto handler, Work work) {
        asio::post(pool, [handler = std::move(handler), work = std::move(work)]() mutable {
          T result = work();
          auto executor = asio::get_associated_executor(handler);
          asio::post(executor,
                     [handler = std::move(handler), result = std::move(result)]() mutable {
                       std::move(handler)(std::move(result));
                     });
        });
      },
      asio::use_awaitable, std::move(work));
}

class Connection {
 public:
  Connection(ServerContext& server, asio::ip::tcp::socket socket)
      : server_(server), stream_(std::move(socket)), buffer_(kReadBufferLimit) {}

  asio::awaitable<void> run();

 private:
  asio::awaitable<Reply> receive_upload(Parser& parser);
  // Reads more body bytes into `chunk` by `due` at the latest; false when
  // the body cannot be read or comes too late (the connection is then closed).
  asio::awaitable<bool> read_body(Parser& parser, std::vector<char>& chunk, std::size_t& got,
                                  UploadDeadline::Clock::time_point due);
  asio::awaitable<void> send(const Reply& reply, const Parser& parser, bool preflight,
                             bool keep_alive);
  asio::awaitable<void> linger_close();

  void expire_when_idle() { stream_.expires_after(server_.options.idle_timeout); }
  void expire_by(UploadDeadline::Clock::time_point due) {
    stream_.expires_at(std::min(UploadDeadline::Clock::now() + server_.options.idle_timeout, due));
  }

  ServerContext& server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
};

asio::awaitable<void> Connection::run() {
  for (;;) {
    Parser parser;
    parser.header_limit(kRequestHeaderLimit);
    // The body limit is counted by the upload route itself, the same way
    // for a stated length and for chunks.
    // (Boost 1.74 treats an empty limit as exceeded, hence the largest value.)
    parser.body_limit(std::numeric_limits<std::uint64_t>::max());
    error_code ec;
    expire_when_idle();
    co_await http::async_read_header(stream_, buffer_, parser,
                                     asio::redirect_error(asio::use_awaitable, ec));
    if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
      co_await send(empty_reply(431), parser, false, false);
      co_return;
    }
    if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
        ec == asio::error::operation_aborted || ec == asio::error::connection_reset ||
        ec == asio::error::eof) {
      co_return;
    }
    if (ec) {
      co_await send(empty_reply(400), parser, false, false);
      co_return;
    }

    const auto& request = parser.get();
    std::vector<std::string_view> codings;
    const auto [first, last] = request.equal_range(http::field::transfer_encoding);
    for (auto field = first; field != last; ++field) codings.push_back(text_of(field->value()));
    if (!is_accepted_transfer_coding(codings)) {
      co_await send(empty_reply(400), parser, false, false);
      co_return;
    }
    const Route route = route_request(text_of(request.method_string()), text_of(request.target()));
    Reply reply;
    switch (route) {
      case Route::kPage:
        reply = page_reply();
        break;
      case Route::kUpload:
        reply = co_await receive_upload(parser);
        break;
      case Route::kUploadedFiles:
        reply = uploaded_files_reply(server_.state);
        break;
      case Route::kIcon:
        reply = co_await run_blocking<Reply>(server_.blocking, [] {
          try {
            return icon_reply();
          } catch (...) {
            return empty_reply(404);
          }
        });
        break;
      case Route::kPreflight:
        reply = empty_reply(200);
        break;
      case Route::kNotFound:
        reply = empty_reply(404);
        break;
      case Route::kMethodNotAllowed:
        reply = empty_reply(405);
        break;
    }
    // A body left unread ends the connection after the answer.
    const bool keep_alive = request.keep_alive() && parser.is_done();
    co_await send(reply, parser, route == Route::kPreflight, keep_alive);
    if (!keep_alive) co_return;
  }
}

asio::awaitable<bool> Connection::read_body(Parser& parser, std::vector<char>& chunk,
                                            std::size_t& got,
                                            UploadDeadline::Clock::time_point due) {
  auto& body = parser.get().body();
  body.data = chunk.data();
  body.size = chunk.size();
  error_code ec;
  expire_by(due);
  co_await http::async_read_some(stream_, buffer_, parser,
                                 asio::redirect_error(asio::use_awaitable, ec));
  if (ec == http::error::need_buffer) ec = {};
  got = chunk.size() - body.size;
  co_return !ec;
}

asio::awaitable<Reply> Connection::receive_upload(Parser& parser) {
  const auto boundary = form_data_boundary(text_of(parser.get()[http::field::content_type]));
  if (!boundary) co_return Reply{400, "text/plain; charset=utf-8", kNotMultipartText};
  // Set when a slower upload must make room for another: this one then
  // ends at once, answered 503 and keeping nothing.
  bool gave_way = false;
  error_code address_error;
  const auto peer = stream_.socket().remote_endpoint(address_error);
  UploadSlots::Slot slot =
      server_.upload_slots.take(address_error ? std::string() : peer.address().to_string(),
                                UploadDeadline::Clock::now(), [this, &gave_way] {
                                  gave_way = true;
                                  stream_.cancel();
                                });
  if (!slot) co_return empty_reply(503);
  const UploadDeadline deadline(UploadDeadline::Clock::now(), server_.options.upload_grace,
                                server_.options.min_upload_rate);

  if (beast::iequals(parser.get()[http::field::expect], "100-continue")) {
    http::response<http::empty_body> go_on{http::status::continue_, parser.get().version()};
    error_code ec;
    expire_by(deadline.after(0));
    co_await http::async_write(stream_, go_on, asio::redirect_error(asio::use_awaitable, ec));
    if (gave_way) co_return empty_reply(503);
    if (ec) co_return empty_reply(400);
  }

  MultipartReader reader(*boundary);
  UploadRequest upload(server_.state);
  std::vector<char> chunk(kBodyChunk);
  std::uint64_t received = 0;
  bool past_limit = false;
  bool complete = false;
  // A request that fails anywhere keeps none of its photos: each one is
  // written without a name, and all are named only once the body was read.
  for (;;) {
    // Work through every part event the bytes so far allow.
    MultipartReader::Event event;
    while ((event = reader.next()) != MultipartReader::Event::kNeedMore &&
           event != MultipartReader::Event::kDone && event != MultipartReader::Event::kError) {
      if (event == MultipartReader::Event::kPartBegin) {
        if (upload.begin_part(reader.part()) == UploadRequest::Outcome::kTooManyParts) {
          co_return empty_reply(413);
        }
      } else if (event == MultipartReader::Event::kPartData) {
        upload.add_data(reader.data());
      } else {
        const auto outcome =
            co_await run_blocking<UploadRequest::Outcome>(server_.blocking, [&upload] {
              try {
                return upload.end_part();
              } catch (...) {
                return UploadRequest::Outcome::kFailed;
              }
            });
        if (gave_way) co_return empty_reply(503);
        if (outcome == UploadRequest::Outcome::kTooLarge) co_return empty_reply(413);
        if (outcome == UploadRequest::Outcome::kFailed) co_return empty_reply(500);
      }
    }
    if (event == MultipartReader::Event::kError) break;
    if (event == MultipartReader::Event::kDone) {
      complete = true;
      // Every part is in: nothing makes this upload give way any more.
      slot.release();
      // Take the epilogue too, so the connection can serve another request.
      // (g++ 12 mishandles co_await inside && chains, hence the plain loop.)
      while (!parser.is_done() && received <= kBodyLimit) {
        std::size_t got = 0;
        const bool read = co_await read_body(parser, chunk, got, deadline.after(received));
        if (!read) break;
        received += got;
      }
      break;
    }
    // The body passed its limit before its last part ended.
    if (past_limit) co_return empty_reply(413);
    if (parser.is_done()) {
      reader.finish();
      continue;
    }
    std::size_t got = 0;
    const bool read = co_await read_body(parser, chunk, got, deadline.after(received));
    if (gave_way) co_return empty_reply(503);
    if (!read) {
      reader.finish();
      continue;
    }
    slot.add_received(got);
    const std::uint64_t allowed = kBodyLimit - received;
    if (got > allowed) {
      past_limit = true;
      got = static_cast<std::size_t>(allowed);
    }
    received += got;
    reader.feed(std::string_view(chunk.data(), got));
  }
  if (!complete) co_return empty_reply(400);
  const bool kept = co_await run_blocking<bool>(server_.blocking, [&upload] {
    try {
      return upload.commit();
    } catch (...) {
      return false;
    }
  });
  if (!kept) co_return empty_reply(500);
  if (auto summary = upload.summary())
    co_return Reply{200, "application/json", std::move(*summary)};
  co_return empty_reply(400);
}

asio::awaitable<void> Connection::send(const Reply& reply, const Parser& parser, bool preflight,
                                       bool keep_alive) {
  const auto& request = parser.get();
  http::response<http::string_body> response{static_cast<http::status>(reply.status),
                                             request.version() == 10 ? 10u : 11u};
  if (!reply.content_type.empty()) response.set(http::field::content_type, reply.content_type);
  for (const auto& [name, value] : cors_headers(preflight)) response.insert(name, value);
  response.body() = reply.body;
  response.prepare_payload();
  if (request.method() == http::verb::head) {
    response.body().clear();
    response.content_length(reply.body.size());
  }
  response.keep_alive(keep_alive);
  error_code ec;
  expire_when_idle();
  co_await http::async_write(stream_, response, asio::redirect_error(asio::use_awaitable, ec));
  if (!ec && !keep_alive) co_await linger_close();
}

asio::awaitable<void> Connection::linger_close() {
  error_code ec;
  stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ec);
  stream_.expires_after(kLingerTime);
  std::vector<char> sink(kBodyChunk);
  std::uint64_t drained = 0;
  while (!ec && drained < kLingerBytes) {
    const std::size_t n = co_await stream_.async_read_some(
        asio::buffer(sink), asio::redirect_error(asio::use_awaitable, ec));
    drained += n;
  }
  stream_.socket().close(ec);
}

}  // namespace

asio::awaitable<void> serve_connection(ServerContext& server, asio::ip::tcp::socket socket) {
  Connection connection(server, std::move(socket));
  try {
    co_await connection.run();
  } catch (...) {
    // One connection's failure ends only that connection.
  }
}

}  // namespace vexlo::upload
