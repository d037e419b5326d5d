/*
 * Schedules one-shot tasks on the GLib main loop after a delay in milliseconds.
 */
#include "shell/main_loop_timers.hpp"

#include <glib.h>

namespace vexlo::shell {

void MainLoopTimers::after(std::chrono::milliseconds delay, std::function<void()> task) {
  auto* owned = new std::function<void()>(std::move(task));
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, static_cast<guint>(delay.count()),
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        // The task runs once; removing the source then calls the destroy function, which deletes
        // the heap-held task.
        return G_SOURCE_REMOVE;
      },
      owned, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace vexlo::shell
