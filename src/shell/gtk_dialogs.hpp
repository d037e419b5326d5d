#pragma once
// The native file and folder pickers. A command's worker asks; the dialog
// runs on the main thread while the worker waits for its answer.
#include <gtk/gtk.h>

#include <functional>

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
  std::optional<std::string> pick_folder(const std::optional<std::string>& start) override;

 private:
  MainThread& main_;
  std::function<GtkWindow*()> parent_;
};

// A glob that matches the extension in any letter case, e.g. "*.[jJ][pP][gG]".
std::string any_case_pattern(const std::string& extension);

}  // namespace vexlo::shell
