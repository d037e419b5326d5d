#pragma once
// What commands may reach outside themselves. The desktop shell implements
// these with GTK; the command-line caller and the tests implement them
// without a display.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_dir.hpp"
#include "core/event_sink.hpp"

namespace vexlo {

namespace upload {
class ServerState;
}

// A failure reported by the shell or a platform service, with its own text.
class ServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The application's windows, looked up by label ("main", "splash"). Every
// call may come from any thread; implementations carry it out on the GUI
// thread. Operations throw ServiceError with the shell's text on failure.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  virtual bool exists(std::string_view label) = 0;
  virtual void close(std::string_view label) = 0;
  virtual void minimize(std::string_view label) = 0;
  virtual bool is_maximized(std::string_view label) = 0;
  virtual void maximize(std::string_view label) = 0;
  virtual void unmaximize(std::string_view label) = 0;
  // Lets a hidden window's page draw out of sight, so that show() puts
  // the drawn page on screen rather than an empty window.
  virtual void draw_unseen(std::string_view label) = 0;
  virtual void show(std::string_view label) = 0;
  virtual void hide(std::string_view label) = 0;
  virtual void focus(std::string_view label) = 0;
  virtual void eval(std::string_view label, std::string_view script) = 0;
};

struct FileFilter {
  std::string name;
  // Lower-case extensions without the dot, matched in any letter case;
  // "*" alone means every file, dot or not.
  std::vector<std::string> extensions;
};

// Native pickers. Each call blocks its (worker) thread until the dialog
// closes; nothing is answered on cancel. Throws ServiceError when no picker
// can be shown.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual std::optional<std::vector<std::string>> pick_files(
      const std::vector<FileFilter>& filters) = 0;
  virtual std::optional<std::string> pick_folder(const std::optional<std::string>& start) = 0;
};

// Hands a path or URL to the system's default handler. Throws ServiceError.
class Opener {
 public:
  virtual ~Opener() = default;
  virtual void open_path(const std::string& path) = 0;
  virtual void open_url(const std::string& url) = 0;
};

struct CommandContext {
  EventSink& events;
  WindowHost& windows;
  Dialogs& dialogs;
  Opener& opener;
  upload::ServerState& server_state;
  AppDir app_dir;
};

}  // namespace vexlo
