#include "app/run_app.hpp"

#include <gtk/gtk.h>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "app/environment.hpp"
#include "app/single_instance.hpp"
#include "app/splash_handover.hpp"
#include "config/app_context.hpp"
#include "core/app_dir.hpp"
#include "core/open_file_limit.hpp"
#include "image/magick/magick_env.hpp"
#include "shell/gio_opener.hpp"
#include "shell/gtk_dialogs.hpp"
#include "shell/main_thread.hpp"
#include "shell/shell.hpp"
#include "upload/server_state.hpp"

namespace vexlo {
namespace {

constexpr std::size_t kConfigStackSize = 8 * 1024 * 1024;
constexpr int kConfigFailedExit = 101;

struct ConfigJob {
  std::optional<config::AppContext> context;
  std::string error;
};

void* build_config(void* data) {
  auto& job = *static_cast<ConfigJob*>(data);
  try {
    job.context.emplace(config::build_app_context());
  } catch (const std::exception& e) {
    job.error = e.what();
  } catch (...) {
    job.error = "unknown error";
  }
  return nullptr;
}

// Builds the configuration on its own thread with an 8 MiB stack and waits
// for it; nothing when the thread cannot be made or the build fails.
std::optional<int> run_config_thread(ConfigJob& job) {
  pthread_attr_t attributes;
  pthread_t thread;
  if (pthread_attr_init(&attributes) != 0 ||
      pthread_attr_setstacksize(&attributes, kConfigStackSize) != 0 ||
      pthread_create(&thread, &attributes, &build_config, &job) != 0) {
    std::cerr << "unable to create thread with 8MiB stack\n";
    return kConfigFailedExit;
  }
  pthread_attr_destroy(&attributes);
  pthread_join(thread, nullptr);
  if (!job.context) {
    std::cerr << "The generated configuration failed during creation: " << job.error << '\n';
    return kConfigFailedExit;
  }
  return std::nullopt;
}

}  // namespace

int run_app(const LaunchOptions& options) {
  raise_open_file_limit();
  // A second instance ends at once, silently; so does one that cannot take
  // the lock at all.
  if (acquire_single_instance_lock(default_lock_file()) != InstanceLock::kAcquired) return 1;

  const auto exe_dir = executable_dir();
  if (exe_dir) apply_environment(imagemagick_environment(*exe_dir, std::getenv("PATH")));
  const AppDir app_dir{exe_dir.value_or(std::filesystem::path())};
  image::init_imagemagick_env_once(app_dir);

  if (!gtk_init_check(nullptr, nullptr)) {
    std::cerr << "The application cannot run: cannot open the display\n";
    return 1;
  }
  shell::MainThread main_thread;
  GioOpener opener;
  shell::GtkDialogs dialogs(main_thread);
  upload::ServerState server_state;

  ConfigJob job;
  if (const auto failed = run_config_thread(job)) return *failed;

  shell::Shell shell(*job.context, main_thread, dialogs, opener, server_state, app_dir,
                     options.automation);
  SplashHandover handover(shell.windows(), shell.timers());
  const int code = shell.run([&](shell::Shell& running) {
    handover.setup_splash();
    running.events().add_native_listener(
        std::string(kFrontendReadyEvent),
        [&handover](const std::string&) { handover.on_frontend_ready(); });
  });
  // No exit handler: running tasks (a batch mid-file, the upload server)
  // end with the process instead of being waited for.
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace vexlo
