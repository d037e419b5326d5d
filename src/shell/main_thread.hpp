#pragma once
// Work for the GTK thread. Any thread may post; posted work runs on the main
// loop in the order it was posted. `call` runs inline on the main thread and
// otherwise posts and waits for the result.
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>

namespace vexlo::shell {

class MainThread {
 public:
  MainThread();  // construct on the thread that will run the main loop
  MainThread(const MainThread&) = delete;
  MainThread& operator=(const MainThread&) = delete;

  bool is_current() const { return std::this_thread::get_id() == owner_; }

  void post(std::function<void()> work);

  template <class Work>
  auto call(Work work) -> std::invoke_result_t<Work> {
    using Result = std::invoke_result_t<Work>;
    if (is_current()) return work();
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    auto result = task->get_future();
    post([task] { (*task)(); });
    return result.get();
  }

 private:
  static int drain(void* self);

  std::thread::id owner_;
  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
  bool scheduled_ = false;
};

}  // namespace vexlo::shell
