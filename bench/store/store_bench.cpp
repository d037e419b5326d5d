// vexlo-store-bench: the three figures of the data store, each through the
// real command path (argument reading, connection, set-up, work, reply).
//
//   1. save_file_items of 10,000 new entries in one call (median of 5
//      calls, each on a fresh folder);
//   2. get_file_items_paginated page 1 of 20 on a 100,000-entry list
//      (median of 200 calls);
//   3. the fixed cost of one database command: open, schema set-up, close
//      (median of 1,000 in one process), and for comparison the whole
//      get_processing_logs_count command.
//
// Targets on the development machine: under 1 s, under 10 ms, under 1 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/dispatcher.hpp"
#include "commands/headless_services.hpp"
#include "store/database.hpp"
#include "upload/server_state.hpp"

namespace vexlo {
namespace {

using Clock = std::chrono::steady_clock;

// Drops every event, so commands that emit progress run with no listener.
class NoEvents final : public EventSink {
 public:
  void emit(std::string_view, const OrderedJson&) override {}
};

class NoOpener final : public Opener {
 public:
  void open_path(const std::string&) override {}
  void open_url(const std::string&) override {}
};

// mkdtemp replaces the trailing XXXXXX with unique characters and creates the folder; the bench
// aborts if it cannot.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexlo-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  // Removes the whole tree, database included, so each Folder starts and ends empty.
  ~Folder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Members are built in declaration order, so the services come before context and context and pool
// before dispatcher; reordering them would pass references to unbuilt objects.
struct Harness {
  explicit Harness(const std::filesystem::path& dir)
      : context{events, windows, dialogs, opener, server_state, AppDir{dir}},
        dispatcher(context, pool) {}

  // run_now runs on this thread, so the time covers lookup, argument reading, the handler and the
  // reply text. Any failed command ends the bench with exit code 1 instead of printing a figure.
  double run_ms(std::string_view command, const Json& args) {
    const auto start = Clock::now();
    const Answer answer = dispatcher.run_now(command, args);
    const auto elapsed = Clock::now() - start;
    if (!answer.ok) {
      std::fprintf(stderr, "%.*s failed: %s\n", static_cast<int>(command.size()), command.data(),
                   answer.text.c_str());
      std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(elapsed).count();
  }

  NoEvents events;
  NoWindows windows;
  NoDisplayDialogs dialogs;
  NoOpener opener;
  upload::ServerState server_state;
  CommandContext context;
  WorkerPool pool;
  Dispatcher dispatcher;
};

// Each index gives distinct names, so items(20000, 3) makes IMG_20000 to IMG_20002, and the chunks
// below never repeat an entry.
Json items(int first, int count) {
  Json list = Json::array();
  for (int i = first; i < first + count; ++i) {
    list.push_back({{"filename", "IMG_" + std::to_string(i) + ".jpg"},
                    {"filepath", "/home/user/Pictures/2025/IMG_" + std::to_string(i) + ".jpg"},
                    {"width", 4032},
                    {"height", 3024},
                    {"size", 3456789},
                    {"format", "jpg"},
                    {"file_created_at", "2025-06-01T10:00:00Z"},
                    {"thumbnail_name", ""},
                    {"processing_status", "pending"},
                    {"created_at", ""},
                    {"updated_at", ""}});
  }
  return Json{{"items", list}};
}

// Takes a copy to sort. For 5 values this picks index 2; for 200 it averages indexes 99 and 100.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace
}  // namespace vexlo

int main() {
  using namespace vexlo;

  {
    std::vector<double> times;
    // The arguments are built once, outside the timed calls.
    const Json args = items(0, 10000);
    for (int i = 0; i < 5; ++i) {
      // A fresh folder each round means every timed save inserts into an empty list.
      Folder folder;
      Harness harness(folder.path());
      harness.run_ms("get_settings_overview", Json::object());  // file and schema first
      times.push_back(harness.run_ms("save_file_items", args));
    }
    std::printf("save_file_items, 10,000 new entries in one call: %.1f ms (median of 5)\n",
                median(times));
  }

  {
    Folder folder;
    Harness harness(folder.path());
    // Ten chunks of 10,000 starting at 0, 10,000 and so on give 100,000 distinct entries before
    // any read is timed.
    for (int chunk = 0; chunk < 10; ++chunk) {
      harness.run_ms("save_file_items", items(chunk * 10000, 10000));
    }
    const Json args{{"page", 1}, {"perPage", 20}};
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) times.push_back(harness.run_ms("get_file_items_paginated", args));
    std::printf(
        "get_file_items_paginated, page 1 of 20 on 100,000 entries: %.3f ms (median of 200)\n",
        median(times));
  }

  {
    Folder folder;
    Harness harness(folder.path());
    // The database file and schema exist before the loop, so each timed open finds an existing
    // file.
    harness.run_ms("get_settings_overview", Json::object());
    const AppDir app_dir{folder.path()};
    std::vector<double> frame;
    for (int i = 0; i < 1000; ++i) {
      const auto start = Clock::now();
      { store::Database db = store::open_ready_database(app_dir); }
      frame.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::vector<double> command;
    // For comparison, this adds dispatch, argument reading, the query and the reply text to the
    // same open and close.
    for (int i = 0; i < 1000; ++i) {
      command.push_back(harness.run_ms("get_processing_logs_count", Json::object()));
    }
    std::printf(
        "fixed cost of one database command (open, schema set-up, close): %.3f ms "
        "(median of 1,000)\n",
        median(frame));
    std::printf("  whole get_processing_logs_count command: %.3f ms (median of 1,000)\n",
                median(command));
  }
  return 0;
}
