// The scheduling of work ahead, with stand-in work: how many images are in
// work at once, how far ahead of the taker, and within which memory.
#include "image/run/prepare_ahead.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace vexlo::image {
namespace {

using namespace std::chrono_literals;

// Stand-in preparation that records what was in work at the same time.
class Recorder {
 public:
  PrepareAhead::Prepare prepare(std::chrono::milliseconds first, std::chrono::milliseconds rest) {
    return [this, first, rest](std::size_t index) {
      const int running = ++running_;
      {
        const std::lock_guard lock(mutex_);
        max_running_ = std::max(max_running_, running);
        started_.insert(index);
      }
      std::this_thread::sleep_for(index == 0 ? first : rest);
      if (index == 0) {
        const std::lock_guard lock(mutex_);
        started_while_first_ = started_.size();
      }
      --running_;
      return PreparedImage{"image " + std::to_string(index), std::nullopt, {"", "bytes"}};
    };
  }
  int max_running() {
    const std::lock_guard lock(mutex_);
    return max_running_;
  }
  // How many images had started when the first one was done.
  std::size_t started_while_first() {
    const std::lock_guard lock(mutex_);
    return started_while_first_;
  }
  std::set<std::size_t> started() {
    const std::lock_guard lock(mutex_);
    return started_;
  }

 private:
  std::atomic<int> running_{0};
  std::mutex mutex_;
  int max_running_ = 0;
  std::set<std::size_t> started_;
  std::size_t started_while_first_ = 0;
};

TEST(PrepareAhead, WorksOnNoMoreImagesThanTheCoresAndTheBudgetAllow) {
  struct Case {
    const char* what;
    BatchBounds bounds;
    std::uint64_t estimate;
    int most_at_once;
  };
  const Case cases[] = {
      {"cores", {4, 8, 1 << 30, 1}, 100, 4},
      // Two fit the budget, and the image to be taken next always starts.
      {"budget", {4, 8, 250, 1}, 100, 3},
      {"every image beyond the budget", {4, 8, 50, 1}, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder recorder;
    const std::size_t count = 16;
    PrepareAhead ahead(count, c.bounds, recorder.prepare(10ms, 10ms),
                       [&](std::size_t) { return c.estimate; });
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_EQ(ahead.take(i).input_path, "image " + std::to_string(i));
    }
    EXPECT_LE(recorder.max_running(), c.most_at_once);
    // Work did overlap where the bounds let it.
    if (c.most_at_once > 1) {
      EXPECT_GE(recorder.max_running(), 2);
    }
  }
}

TEST(PrepareAhead, RunsAheadOfASlowImageOnlyAsFarAsAllowed) {
  Recorder recorder;
  const BatchBounds bounds{2, 5, 1 << 30, 1};
  {
    PrepareAhead ahead(20, bounds, recorder.prepare(200ms, 1ms), [](std::size_t) { return 1; });
    EXPECT_EQ(ahead.take(0).input_path, "image 0");
    // While the first was in work the other thread went on, up to the window.
    EXPECT_EQ(recorder.started_while_first(), bounds.ahead);
    EXPECT_EQ(ahead.take(1).input_path, "image 1");
  }
  // Dropped early: nothing beyond the window of the last image taken started.
  const auto started = recorder.started();
  EXPECT_LT(*started.rbegin(), 2u + bounds.ahead);
}

}  // namespace
}  // namespace vexlo::image
