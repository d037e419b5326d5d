/*
 * Queues work from any thread and runs it on the GLib main loop, where one idle source empties the
 * queue in posting order.
 */
#include "shell/main_thread.hpp"

#include <glib.h>

namespace vexlo::shell {

MainThread::MainThread() : owner_(std::this_thread::get_id()) {}

void MainThread::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
  if (!scheduled_) {
    scheduled_ = true;
    // One idle source drains the whole queue, so order holds across posts.
    g_idle_add_full(G_PRIORITY_DEFAULT, &MainThread::drain, this, nullptr);
  }
}

int MainThread::drain(void* self) {
  auto& thread = *static_cast<MainThread*>(self);
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(thread.mutex_);
    batch.swap(thread.queue_);
    thread.scheduled_ = false;
  }
  // Work runs outside the lock, so it may post more; that goes into the fresh queue and, with
  // `scheduled_` reset, gets its own idle source.
  for (auto& work : batch) work();
  return G_SOURCE_REMOVE;
}

}  // namespace vexlo::shell
