/*
 * Checks WorkerPool. submit queues tasks and wait_idle blocks until they have all finished. The
 * second test passes a 10 ms duration to the constructor and checks that work submitted after a
 * pause still runs.
 */
#include "core/worker_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace vexlo {
namespace {

TEST(WorkerPool, ABlockedTaskNeverStarvesTheNext) {
  WorkerPool pool;
  std::promise<void> release;
  auto released = release.get_future().share();
  std::atomic<int> done{0};
  // Each task waits for one that is submitted after it.
  for (int i = 0; i < 16; ++i) {
    pool.submit([released, &done] {
      released.wait();
      ++done;
    });
  }
  // Only this seventeenth task releases the sixteen blocked ones. A pool that ran at most sixteen
  // tasks at once would hang here, so each new task must start even while all earlier ones wait.
  pool.submit([&release] { release.set_value(); });
  pool.wait_idle();
  EXPECT_EQ(done.load(), 16);
}

TEST(WorkerPool, IdleWorkersRetireAndNewTasksStillRun) {
  WorkerPool pool(std::chrono::milliseconds(10));
  std::atomic<int> done{0};
  pool.submit([&done] { ++done; });
  pool.wait_idle();
  // The sleep is five times the 10 ms given to the constructor. It gives idle workers time to
  // retire before the second task arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  pool.submit([&done] { ++done; });
  pool.wait_idle();
  EXPECT_EQ(done.load(), 2);
}

}  // namespace
}  // namespace vexlo
