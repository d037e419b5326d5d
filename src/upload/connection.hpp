#pragma once
// Serving one accepted connection: requests one after another, each read
// within the header, body and idle limits (an upload also within its
// deadline) and answered through the router.
// clang-format off
#include <utility>  // Boost 1.74's awaitable.hpp uses std::exchange unincluded
// clang-format on
#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <cstddef>

#include "upload/server_state.hpp"
#include "upload/upload_slots.hpp"

namespace vexlo::upload {

inline constexpr std::uint64_t kBodyLimit = 31'457'280;
inline constexpr std::size_t kRequestHeaderLimit = 8 * 1024;

struct ServerContext {
  ServerContext(AppState state, const ServerOptions& options, boost::asio::thread_pool& blocking)
      : state(std::move(state)),
        options(options),
        blocking(blocking),
        upload_slots(SlotRules{options.max_concurrent_uploads, options.max_uploads_per_address,
                               options.give_way_after, options.give_way_rate}) {}

  AppState state;
  ServerOptions options;
  boost::asio::thread_pool& blocking;
  UploadSlots upload_slots;
};

boost::asio::awaitable<void> serve_connection(ServerContext& server,
                                              boost::asio::ip::tcp::socket socket);

}  // namespace vexlo::upload
