/*
 * Handles window control, platform and folder queries, the processing cancel flag and batch
 * counter, and opening folders and links. Window commands first check that the main window exists.
 * They then make their call through service_call, so shell failures reach the page with the
 * shell's text. The two open commands add their own prefix to that text instead.
 */
#include <sys/stat.h>

#include <cstring>

#include "commands/handlers.hpp"
#include "commands/service_call.hpp"
#include "core/run_flags.hpp"

namespace vexlo::commands {
namespace {

constexpr std::string_view kMainWindow = "main";

// Throws before any window call when there is no main window, so every window handler fails with
// this one message instead of the shell's.
WindowHost& main_window(const CommandContext& context) {
  if (!context.windows.exists(kMainWindow)) throw CommandError("Main window not found");
  return context.windows;
}

}  // namespace

OrderedJson close_window(const CommandContext& context, const Args&) {
  auto& windows = main_window(context);
  service_call([&] { windows.close(kMainWindow); });
  return nullptr;
}

OrderedJson minimize_window(const CommandContext& context, const Args&) {
  auto& windows = main_window(context);
  service_call([&] { windows.minimize(kMainWindow); });
  return nullptr;
}

OrderedJson toggle_maximize(const CommandContext& context, const Args&) {
  auto& windows = main_window(context);
  // The check and the toggle run inside one service_call, so a failure in either is reported the
  // same way.
  service_call([&] {
    if (windows.is_maximized(kMainWindow)) {
      windows.unmaximize(kMainWindow);
    } else {
      windows.maximize(kMainWindow);
    }
  });
  return nullptr;
}

OrderedJson is_window_maximized(const CommandContext& context, const Args&) {
  auto& windows = main_window(context);
  return service_call([&] { return windows.is_maximized(kMainWindow); });
}

OrderedJson get_platform_info(const CommandContext&, const Args&) {
  return "windows";
}

OrderedJson check_dir_exists(const CommandContext&, const Args& args) {
  const auto path = args.required<std::string>("path");
  // A text with a NUL byte names no path the system could look up.
  if (path.empty() || std::memchr(path.data(), '\0', path.size()) != nullptr) return false;
  struct stat info {};
  // stat follows links, so a link to a folder counts as a folder; any stat failure answers false.
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

OrderedJson cancel_processing(const CommandContext&, const Args&) {
  // Only this flag is set here and nothing else is published with it, so relaxed ordering is used.
  cancel_requested.store(true, std::memory_order_relaxed);
  return nullptr;
}

OrderedJson reset_cancel_flag(const CommandContext&, const Args&) {
  cancel_requested.store(false, std::memory_order_relaxed);
  return nullptr;
}

OrderedJson reset_batch_counter(const CommandContext&, const Args&) {
  // exchange uses sequentially consistent ordering, unlike the relaxed stores on the cancel flag;
  // the old value is discarded.
  batch_counter.exchange(0);
  return nullptr;
}

OrderedJson open_output_folder(const CommandContext& context, const Args& args) {
  const auto path = args.required<std::string>("path");
  try {
    context.opener.open_path(path);
  } catch (const ServiceError& error) {
    // The shell's text follows a folder-specific prefix, unlike the window commands which pass it
    // through bare.
    throw CommandError(std::string("Failed to open folder: ") + error.what());
  }
  return nullptr;
}

OrderedJson open_url_in_browser(const CommandContext& context, const Args& args) {
  const auto url = args.required<std::string>("url");
  try {
    context.opener.open_url(url);
  } catch (const ServiceError& error) {
    throw CommandError(std::string("Failed to open URL: ") + error.what());
  }
  return nullptr;
}

}  // namespace vexlo::commands
