/*
 * Runs GTK native file choosers for callers on worker threads. `run_dialog` posts the dialog's
 * construction to the main thread and blocks on a promise; `on_response` fulfils it with the
 * chosen paths or with nothing, then frees the pending record and the dialog. The folder picker
 * also remembers the last folder picked, under a mutex, as a later starting point.
 */
#include "shell/gtk_dialogs.hpp"

#include <cctype>
#include <future>
#include <memory>

#include "shell/gobject_ptr.hpp"

namespace vexlo::shell {
namespace {

using Picked = std::optional<std::vector<std::string>>;

struct PendingDialog {
  GtkFileChooserNative* dialog;
  std::promise<Picked> answer;
};

std::vector<std::string> chosen_paths(GtkFileChooser* chooser) {
  std::vector<std::string> paths;
  GSList* files = gtk_file_chooser_get_filenames(chooser);
  for (GSList* item = files; item != nullptr; item = item->next) {
    paths.emplace_back(static_cast<char*>(item->data));
  }
  g_slist_free_full(files, g_free);
  return paths;
}

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  // The pending record was handed to the dialog's signal; taking it back here deletes it once the
  // answer is set.
  std::unique_ptr<PendingDialog> pending(static_cast<PendingDialog*>(data));
  if (response == GTK_RESPONSE_ACCEPT) {
    pending->answer.set_value(chosen_paths(GTK_FILE_CHOOSER(dialog)));
  } else {
    pending->answer.set_value(std::nullopt);
  }
  // Drops the reference the chooser was created with.
  g_object_unref(dialog);
}

// Shows `dialog` on the main thread and waits, on the calling worker, for
// its answer.
Picked run_dialog(MainThread& main, const std::function<GtkFileChooserNative*()>& make) {
  // Waiting here on the main thread would block the very loop that must show the picker and
  // deliver its answer.
  if (main.is_current()) throw ServiceError("A file picker cannot wait on the main thread");
  auto pending = std::make_unique<PendingDialog>();
  auto answer = pending->answer.get_future();
  // `make` is captured by reference; the caller stays blocked in `answer.get()` until the promise
  // is set, and that happens only after `make` has run.
  main.post([&make, pending = pending.release()] {
    try {
      pending->dialog = make();
    } catch (...) {
      // A failing `make` reaches the waiting worker as the exception thrown from `answer.get()`.
      pending->answer.set_exception(std::current_exception());
      delete pending;
      return;
    }
    // Modal to the main window, as a desktop picker is: the window takes no
    // input while the picker is open.
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(pending->dialog), TRUE);
    g_signal_connect(pending->dialog, "response", G_CALLBACK(on_response), pending);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(pending->dialog));
  });
  return answer.get();
}

}  // namespace

std::string any_case_pattern(const std::string& extension) {
  if (extension == "*") return "*";
  std::string pattern = "*.";
  for (const char c : extension) {
    // std::isalpha, std::tolower and std::toupper need a non-negative value, hence the cast to
    // unsigned char.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalpha(byte)) {
      pattern += '[';
      pattern += static_cast<char>(std::tolower(byte));
      pattern += static_cast<char>(std::toupper(byte));
      pattern += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']') {
      pattern += '[';
      pattern += c;
      pattern += ']';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

Picked GtkDialogs::pick_files(const std::vector<FileFilter>& filters) {
  return run_dialog(main_, [this, &filters] {
    GtkWindow* parent = parent_ ? parent_() : nullptr;
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        nullptr, parent, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), TRUE);
    for (const auto& filter : filters) {
      GtkFileFilter* gtk_filter = gtk_file_filter_new();
      gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
      for (const auto& extension : filter.extensions) {
        gtk_file_filter_add_pattern(gtk_filter, any_case_pattern(extension).c_str());
      }
      gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), gtk_filter);
    }
    return dialog;
  });
}

std::string GtkDialogs::folder_to_start_in(const std::optional<std::string>& start) {
  std::optional<std::string> last;
  {
    const std::lock_guard lock(last_folder_mutex_);
    // The remembered folder is copied under the lock, and the folder tests run without it.
    last = last_folder_;
  }
  for (const auto& folder : {start, last}) {
    if (folder && g_file_test(folder->c_str(), G_FILE_TEST_IS_DIR)) return *folder;
  }
  return g_get_home_dir();
}

std::optional<std::string> GtkDialogs::pick_folder(const std::optional<std::string>& start) {
  const std::string opening_folder = folder_to_start_in(start);
  const Picked picked = run_dialog(main_, [this, &opening_folder] {
    GtkWindow* parent = parent_ ? parent_() : nullptr;
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        nullptr, parent, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, nullptr, nullptr);
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), opening_folder.c_str());
    return dialog;
  });
  // A cancelled picker, or one that accepts with no folder, leaves the remembered folder as it
  // was.
  if (!picked || picked->empty()) return std::nullopt;
  const std::lock_guard lock(last_folder_mutex_);
  last_folder_ = picked->front();
  return last_folder_;
}

}  // namespace vexlo::shell
