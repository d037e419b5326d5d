/*
 * Gives the command layer a window host with no windows and file pickers that always refuse.
 * exists always answers false; every other window request throws ServiceError("window not found").
 * Both pickers throw a ServiceError with kNoDisplayText, so picker commands fail with that text
 * rather than block. Code that checks exists first, as SplashHandover's try_window does, therefore
 * issues no requests at all.
 */
#pragma once
// Services for running commands without a display: no windows exist and
// pickers cannot be shown.
#include "commands/services.hpp"

namespace vexlo {

inline constexpr const char* kNoDisplayText = "No display is available to show a file picker";

class NoWindows final : public WindowHost {
 public:
  bool exists(std::string_view) override { return false; }
  void close(std::string_view) override { missing(); }
  void minimize(std::string_view) override { missing(); }
  // missing() never returns, so this bool function needs no return statement.
  bool is_maximized(std::string_view) override { missing(); }
  void maximize(std::string_view) override { missing(); }
  void unmaximize(std::string_view) override { missing(); }
  void draw_unseen(std::string_view) override { missing(); }
  void show(std::string_view) override { missing(); }
  void hide(std::string_view) override { missing(); }
  void focus(std::string_view) override { missing(); }
  void eval(std::string_view, std::string_view) override { missing(); }

 private:
  [[noreturn]] static void missing() { throw ServiceError("window not found"); }
};

class NoDisplayDialogs final : public Dialogs {
 public:
  std::optional<std::vector<std::string>> pick_files(const std::vector<FileFilter>&) override {
    throw ServiceError(kNoDisplayText);
  }
  std::optional<std::string> pick_folder(const std::optional<std::string>&) override {
    throw ServiceError(kNoDisplayText);
  }
};

}  // namespace vexlo
