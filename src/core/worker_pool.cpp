#include "core/worker_pool.hpp"

#include <system_error>

namespace vexlo {

WorkerPool::WorkerPool(std::chrono::milliseconds idle_timeout) : idle_timeout_(idle_timeout) {}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

void WorkerPool::submit(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(task));
  ++running_;
  if (idle_workers_ >= queue_.size()) {
    wake_.notify_one();
    return;
  }
  // Reap workers that ended by idling out before starting a new one.
  std::erase_if(threads_, [](std::thread& t) { return !t.joinable(); });
  try {
    threads_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
    // Out of threads: a busy worker takes the task when it is free. With no
    // worker at all nobody would, so the task is handed back.
    if (!threads_.empty()) return;
    queue_.pop_back();
    --running_;
    throw;
  }
}

void WorkerPool::wait_idle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return running_ == 0; });
}

void WorkerPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (queue_.empty()) {
      if (stopping_) return;
      ++idle_workers_;
      const bool woke =
          wake_.wait_for(lock, idle_timeout_, [this] { return !queue_.empty() || stopping_; });
      --idle_workers_;
      if (!woke) {
        // Idle too long: leave. Detach so the vector entry can be reaped.
        for (auto& thread : threads_) {
          if (thread.get_id() == std::this_thread::get_id()) {
            thread.detach();
            break;
          }
        }
        return;
      }
      continue;
    }
    auto task = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    try {
      task();
    } catch (...) {
      // Tasks answer their own failures; nothing may end a worker.
    }
    lock.lock();
    if (--running_ == 0) idle_.notify_all();
  }
}

}  // namespace vexlo
