// The native pickers, driven on a real display (skips without one).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "shell/gtk_dialogs.hpp"
#include "shell/main_thread.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::shell {
namespace {

// Each picker call blocks until it is answered, so the test starts it on another thread and keeps
// pumping the default main context on the test thread. That is where the dialog shows up, is found
// among the toplevels and is answered with gtk_dialog_response.
class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // gtk_init_check fails when there is no display, and the test is then skipped rather than
    // failed.
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }

  // A picker's window on screen other than `previous`, if there is one.
  static GtkFileChooserDialog* shown_dialog(GtkFileChooserDialog* previous = nullptr) {
    // The list is newly allocated, but the windows in it are not referenced, so only the list
    // itself is freed below.
    GList* toplevels = gtk_window_list_toplevels();
    GtkFileChooserDialog* found = nullptr;
    for (GList* item = toplevels; item != nullptr; item = item->next) {
      // Hidden dialogs are skipped, so a picker that has been answered but is still listed is not
      // taken for the open one. When several match, the last one wins.
      if (GTK_IS_FILE_CHOOSER_DIALOG(item->data) && item->data != previous &&
          gtk_widget_get_visible(GTK_WIDGET(item->data)))
        found = GTK_FILE_CHOOSER_DIALOG(item->data);
    }
    g_list_free(toplevels);
    return found;
  }

  // The picker's own window, once it is on screen.
  // `previous` may still be on screen while it closes.
  GtkFileChooserDialog* wait_for_dialog(GtkFileChooserDialog* previous = nullptr) {
    // After 20 s it gives up and returns nullptr, so the caller's assertion fails instead of
    // hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      // The iteration does not block (FALSE), so the deadline is checked every round. The 5 ms
      // sleep keeps the loop from spinning.
      g_main_context_iteration(nullptr, FALSE);
      if (GtkFileChooserDialog* found = shown_dialog(previous)) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return nullptr;
  }

  // Returns done() once more after the loop, so the caller learns whether the condition holds even
  // when the deadline ran out.
  static bool pump_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      g_main_context_iteration(nullptr, FALSE);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }

  template <class T>
  T wait_for_answer(std::future<T>& answer) {
    // No deadline here. The main context is pumped while waiting, so main-loop work that the
    // picker's answer may depend on still runs.
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
      g_main_context_iteration(nullptr, FALSE);
    }
    return answer.get();
  }

  // The folder the open picker shows, once it has one ("" if none comes).
  static std::string current_folder(GtkFileChooserDialog* dialog) {
    std::string current;
    pump_until([&] {
      // The chooser returns a newly allocated path, or NULL until it has loaded a folder. An empty
      // result keeps the loop pumping.
      char* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog));
      current = folder != nullptr ? folder : "";
      g_free(folder);
      return !current.empty();
    });
    return current;
  }

  // opened_in is the folder shown before answering ("" if none appeared). answer is what the
  // picker returned, and it is empty on cancel.
  struct FolderPick {
    std::string opened_in;
    std::optional<std::string> answer;
  };

  // Opens the folder picker from `start` and answers it with `response`
  // where it opened.
  FolderPick pick_folder_from(const std::optional<std::string>& start, GtkResponseType response) {
    // std::launch::async forces a real thread. A deferred task would never report ready from
    // wait_for, so wait_for_answer would loop forever.
    auto picked =
        std::async(std::launch::async, [this, start] { return dialogs.pick_folder(start); });
    GtkFileChooserDialog* dialog = wait_for_dialog();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no picker";
      return {};
    }
    FolderPick pick{current_folder(dialog), std::nullopt};
    gtk_dialog_response(GTK_DIALOG(dialog), response);
    pick.answer = wait_for_answer(picked);
    // The next picker is told apart from this one by this one being gone.
    pump_until([] { return shown_dialog() == nullptr; });
    return pick;
  }

  // main is declared before dialogs because dialogs is built from it, and members are constructed
  // in declaration order.
  MainThread main;
  GtkDialogs dialogs{main};
};

TEST_F(DialogsTest, FilePickerAnswersThePickedFilesAndNothingOnCancel) {
  test::TempDir dir;
  // The extension is upper case while the filter lists "jpg". The upper-case file can be selected
  // only because the filter patterns ignore letter case.
  test::write_file(dir / "A.JPG", "x");

  auto picked = std::async(std::launch::async, [this] {
    return dialogs.pick_files({{"JPEG", {"jpg", "jpeg"}}, {"PNG", {"png"}}});
  });
  GtkFileChooserDialog* dialog = wait_for_dialog();
  ASSERT_NE(dialog, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  EXPECT_TRUE(gtk_file_chooser_get_select_multiple(chooser));
  // The filters come back in the order they were given, so the first one is "JPEG". Only the list
  // is freed, not the filters.
  GSList* filters = gtk_file_chooser_list_filters(chooser);
  ASSERT_EQ(g_slist_length(filters), 2u);
  EXPECT_STREQ(gtk_file_filter_get_name(GTK_FILE_FILTER(filters->data)), "JPEG");
  g_slist_free(filters);
  ASSERT_TRUE(gtk_file_chooser_select_filename(chooser, (dir / "A.JPG").c_str()));
  // The chooser loads the folder before the selection takes hold.
  ASSERT_TRUE(pump_until([chooser] {
    // Only whether a file name exists matters here, so the string is freed at once.
    char* selected = gtk_file_chooser_get_filename(chooser);
    g_free(selected);
    return selected != nullptr;
  }));
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  const auto files = wait_for_answer(picked);
  ASSERT_TRUE(files);
  EXPECT_EQ(*files, std::vector<std::string>{(dir / "A.JPG").string()});

  // With no filters given and a cancel, the answer is an empty optional.
  auto cancelled = std::async(std::launch::async, [this] { return dialogs.pick_files({}); });
  // Passing the first dialog keeps it from being mistaken for the new one while it may still be
  // visible as it closes.
  dialog = wait_for_dialog(dialog);
  ASSERT_NE(dialog, nullptr);
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  EXPECT_FALSE(wait_for_answer(cancelled));
}

TEST_F(DialogsTest, FolderPickerStartsInTheGivenFolder) {
  test::TempDir dir;
  auto picked = std::async(std::launch::async, [this, start = dir.path().string()] {
    return dialogs.pick_folder(start);
  });
  GtkFileChooserDialog* dialog = wait_for_dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gtk_file_chooser_get_action(GTK_FILE_CHOOSER(dialog)),
            GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER);
  // current_folder keeps pumping until the chooser reports a folder, since it loads the folder
  // after appearing.
  EXPECT_EQ(current_folder(dialog), dir.path().string());
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  EXPECT_FALSE(wait_for_answer(picked));
}

// GTK left to itself may open on "Recent", where a typed path cannot be
// chosen: the picker always opens in a folder.
TEST_F(DialogsTest, FolderPickerOpensInTheGivenFolderElseTheLastPickedElseHome) {
  test::TempDir picked_dir;
  test::TempDir given_dir;
  const std::string home = g_get_home_dir();
  // The "gone" folder is never created, so a start in a missing folder falls back like no start at
  // all.
  const std::string gone = (given_dir / "gone").string();
  const std::string picked = picked_dir.path().string();
  const std::string given = given_dir.path().string();
  struct Step {
    std::optional<std::string> start;
    GtkResponseType response;
    std::string opens_in;
  };
  // Trace of the steps: nothing has been picked yet, so the first two open in home. Accepting
  // `picked` makes it the fallback, so the next nothing and gone open there. An existing `given`
  // wins over the fallback. The final cancel shows that `given` did not become the fallback.
  const Step steps[] = {
      {std::nullopt, GTK_RESPONSE_CANCEL, home},
      {gone, GTK_RESPONSE_CANCEL, home},
      {picked, GTK_RESPONSE_ACCEPT, picked},
      {std::nullopt, GTK_RESPONSE_CANCEL, picked},
      {gone, GTK_RESPONSE_CANCEL, picked},
      {given, GTK_RESPONSE_CANCEL, given},
      // A cancelled picker leaves the last folder picked as it was.
      {std::nullopt, GTK_RESPONSE_CANCEL, picked},
  };
  for (const auto& step : steps) {
    const auto pick = pick_folder_from(step.start, step.response);
    EXPECT_EQ(pick.opened_in, step.opens_in) << "from " << step.start.value_or("nothing");
    if (step.response == GTK_RESPONSE_ACCEPT) {
      // The response is given without moving away, so an accepted pick answers the folder it
      // opened in.
      EXPECT_EQ(pick.answer, step.opens_in);
    } else {
      EXPECT_FALSE(pick.answer);
    }
  }
}

TEST(DialogFilters, ExtensionsMatchInAnyLetterCase) {
  // Each letter becomes a bracket of its lower- and upper-case forms, while digits stay as they
  // are. For example, "fl32" gives "*.[fF][lL]32". A lone "*" stays "*" and gets no "*." prefix.
  const std::pair<const char*, const char*> cases[] = {
      {"jpg", "*.[jJ][pP][gG]"}, {"fl32", "*.[fF][lL]32"}, {"j2k", "*.[jJ]2[kK]"}, {"*", "*"}};
  for (const auto& [extension, pattern] : cases) EXPECT_EQ(any_case_pattern(extension), pattern);

  GtkFileFilter* filter = gtk_file_filter_new();
  // A new filter starts with a floating reference. ref_sink makes it owned, so the unref below
  // frees it.
  g_object_ref_sink(filter);
  gtk_file_filter_add_pattern(filter, any_case_pattern("jpeg").c_str());
  for (const auto& [name, matches] :
       std::vector<std::pair<const char*, bool>>{{"a.jpeg", true},
                                                 {"B.JPEG", true},
                                                 {"c.JpEg", true},
                                                 {"d.jpg", false},
                                                 {"jpeg", false},
                                                 {"e.jpeg.txt", false}}) {
    // Only the display name is filled in, so the pattern is matched against the name alone. "jpeg"
    // has no dot and "e.jpeg.txt" ends otherwise, so neither matches.
    GtkFileFilterInfo info{};
    info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    info.display_name = name;
    EXPECT_EQ(gtk_file_filter_filter(filter, &info), matches) << name;
  }
  g_object_unref(filter);
}

}  // namespace
}  // namespace vexlo::shell
