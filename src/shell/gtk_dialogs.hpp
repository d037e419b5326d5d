#pragma once
// The native file and folder pickers. A command's worker asks; the dialog
// runs on the main thread while the worker waits for its answer.
#include <gtk/gtk.h>

#include <functional>
#include <mutex>

#include "commands/services.hpp"
#include "shell/main_thread.hpp"

namespace vexlo::shell {

class GtkDialogs final : public Dialogs {
 public:
  explicit GtkDialogs(MainThread& main) : main_(main) {}

  // The window the pickers belong to, looked up when one opens.
  void set_parent(std::function<GtkWindow*()> parent) { parent_ = std::move(parent); }

  std::optional<std::vector<std::string>> pick_files(
      const std::vector<FileFilter>& filters) override;
  // Opens in `start`, else in the last folder picked, else in the home
  // folder (passing over folders that are gone). Left to itself GTK may open
  // on "Recent", where a typed path cannot be chosen.
  std::optional<std::string> pick_folder(const std::optional<std::string>& start) override;

 private:
  std::string folder_to_start_in(const std::optional<std::string>& start);

  MainThread& main_;
  std::function<GtkWindow*()> parent_;
  // Pickers answer on the workers that asked, which may run side by side.
  std::mutex last_folder_mutex_;
  std::optional<std::string> last_folder_;
};

// A glob that matches the extension in any letter case, e.g. "*.[jJ][pP][gG]".
std::string any_case_pattern(const std::string& extension);

}  // namespace vexlo::shell
