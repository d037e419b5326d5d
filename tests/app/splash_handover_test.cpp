/*
 * Drives SplashHandover against virtual timers and a recording window host, and checks the exact
 * virtual time of each window request. VirtualTimers keeps tasks keyed by due time and scheduling
 * order, and runs them only when run_until moves the clock, so every timing is fixed. FakeWindows
 * logs each request with its elapsed virtual time and can be made to throw for one request name.
 * The expected logs show the splash shown at the start and main drawn unseen on the first ready
 * event. The fade comes no earlier than 3000 ms, then hide 250 ms later, then close and the
 * showing of main 50 ms after that.
 */
#include "app/splash_handover.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vexlo {
namespace {

using std::chrono::milliseconds;

class VirtualTimers final : public Timers {
 public:
  Clock::time_point now() override { return now_; }
  void after(milliseconds delay, std::function<void()> task) override {
    // The counter breaks ties, so tasks due at the same time run in the order they were scheduled.
    due_.emplace(std::make_pair(now_ + delay, next_++), std::move(task));
  }
  long elapsed_ms() const {
    return std::chrono::duration_cast<milliseconds>(now_ - start_).count();
  }
  // Runs every task due up to `ms` after the start, in time order.
  void run_until(long ms) {
    const auto end = start_ + milliseconds(ms);
    while (!due_.empty() && due_.begin()->first.first <= end) {
      // Taking the task out of the map before running it lets the task schedule new ones; any of
      // those due by end run in this same loop.
      auto node = due_.extract(due_.begin());
      // Set before the task runs, so a delay the task schedules counts from the task's own due
      // time.
      now_ = node.key().first;
      node.mapped()();
    }
    // Ends at end even when no task was due there, so later delays count from that point.
    now_ = end;
  }

 private:
  // elapsed_ms measures from this point, so recorded times start at 0.
  Clock::time_point start_{std::chrono::hours(1)};
  Clock::time_point now_ = start_;
  long next_ = 0;
  std::map<std::pair<Clock::time_point, long>, std::function<void()>> due_;
};

struct Call {
  long at_ms;
  std::string what;
  bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& call) {
  return out << call.at_ms << "ms " << call.what;
}

// Windows that record every request with its virtual time.
class FakeWindows final : public WindowHost {
 public:
  explicit FakeWindows(VirtualTimers& timers) : timers_(timers) {}

  std::set<std::string, std::less<>> open{"splash", "main"};
  std::vector<Call> calls;
  int lookups = 0;
  std::string failing;  // a request name that throws

  bool exists(std::string_view label) override {
    ++lookups;
    return open.contains(label);
  }
  void close(std::string_view label) override {
    record("close", label);
    open.erase(open.find(label));
  }
  void minimize(std::string_view label) override { record("minimize", label); }
  bool is_maximized(std::string_view) override { return false; }
  void maximize(std::string_view label) override { record("maximize", label); }
  void unmaximize(std::string_view label) override { record("unmaximize", label); }
  void draw_unseen(std::string_view label) override { record("draw_unseen", label); }
  void show(std::string_view label) override { record("show", label); }
  void hide(std::string_view label) override { record("hide", label); }
  void focus(std::string_view label) override { record("focus", label); }
  void eval(std::string_view label, std::string_view script) override {
    record("eval", label);
    EXPECT_EQ(script, "document.documentElement.classList.add('vexlo-splash-fade-out');");
  }

 private:
  void record(const std::string& request, std::string_view label) {
    calls.push_back({timers_.elapsed_ms(), request + " " + std::string(label)});
    // The request is recorded before it throws, so a failing call still shows up in calls.
    if (request == failing) throw ServiceError("request failed");
  }
  VirtualTimers& timers_;
};

class SplashHandoverTest : public ::testing::Test {
 protected:
  VirtualTimers timers;
  FakeWindows windows{timers};
  SplashHandover handover{windows, timers};

  // Advances the clock to ms and delivers the ready event at that virtual time.
  void ready_at(long ms) {
    timers.run_until(ms);
    handover.on_frontend_ready();
  }
};

TEST_F(SplashHandoverTest, ReadyAtOneSecondFadesAtThreeThenShowsMain) {
  handover.setup_splash();
  ready_at(1000);
  timers.run_until(10000);
  const std::vector<Call> expected = {
      {0, "show splash"},    {0, "focus splash"},   {1000, "draw_unseen main"},
      {3000, "eval splash"}, {3250, "hide splash"}, {3300, "close splash"},
      {3300, "show main"},   {3300, "focus main"},
  };
  EXPECT_EQ(windows.calls, expected);
}

TEST_F(SplashHandoverTest, ReadyAfterThreeSecondsFadesAtOnce) {
  handover.setup_splash();
  ready_at(5000);
  timers.run_until(10000);
  // Ready at 5000 ms is already past the 3000 ms point, so the fade starts at once and the rest
  // follows with the same 250 and 50 ms gaps.
  const std::vector<Call> expected = {
      {0, "show splash"},    {0, "focus splash"},   {5000, "draw_unseen main"},
      {5000, "eval splash"}, {5250, "hide splash"}, {5300, "close splash"},
      {5300, "show main"},   {5300, "focus main"},
  };
  EXPECT_EQ(windows.calls, expected);
}

TEST_F(SplashHandoverTest, OnlyTheFirstReadyEventCounts) {
  handover.setup_splash();
  ready_at(1000);
  // Later ready events, before and after the fade, add nothing.
  ready_at(2000);
  ready_at(3100);
  ready_at(8000);
  timers.run_until(20000);
  int main_drawn = 0;
  int main_shown = 0;
  int fades = 0;
  for (const auto& call : windows.calls) {
    main_drawn += call.what == "draw_unseen main";
    main_shown += call.what == "show main";
    fades += call.what == "eval splash";
  }
  EXPECT_EQ(main_drawn, 1);
  EXPECT_EQ(main_shown, 1);
  EXPECT_EQ(fades, 1);
}

TEST_F(SplashHandoverTest, WithoutReadyTheMainWindowIsNeverShown) {
  handover.setup_splash();
  // Ten minutes of virtual time pass with no ready event.
  timers.run_until(600000);
  const std::vector<Call> expected = {{0, "show splash"}, {0, "focus splash"}};
  EXPECT_EQ(windows.calls, expected);
}

TEST_F(SplashHandoverTest, ASplashClosedEarlierIsSkippedAndMainStillShows) {
  handover.setup_splash();
  timers.run_until(500);
  windows.open.erase("splash");
  ready_at(1000);
  timers.run_until(10000);
  // With the splash gone none of its fade requests are made, yet main still shows at 3300 ms, as
  // if the fade had run.
  const std::vector<Call> expected = {
      {0, "show splash"},  {0, "focus splash"},  {1000, "draw_unseen main"},
      {3300, "show main"}, {3300, "focus main"},
  };
  EXPECT_EQ(windows.calls, expected);
}

TEST_F(SplashHandoverTest, AFailedRequestDoesNotStopTheHandOver) {
  windows.failing = "eval";
  handover.setup_splash();
  ready_at(0);
  timers.run_until(10000);
  ASSERT_FALSE(windows.calls.empty());
  // The throwing eval stops none of the later steps: main is focused last at 3300 ms and the
  // splash is closed.
  EXPECT_EQ(windows.calls.back(), (Call{3300, "focus main"}));
  EXPECT_FALSE(windows.open.contains("splash"));
}

TEST_F(SplashHandoverTest, LooksForTheSplashEvery25MsUpTo80Times) {
  windows.open.erase("splash");
  handover.setup_splash();
  timers.run_until(60);
  // Lookups at 0, 25 and 50 ms miss it; the one at 75 ms finds it.
  windows.open.insert("splash");  // appears between the 3rd and 4th lookup
  timers.run_until(10000);
  const std::vector<Call> found = {{75, "show splash"}, {75, "focus splash"}};
  EXPECT_EQ(windows.calls, found);

  VirtualTimers other_timers;
  FakeWindows none(other_timers);
  none.open.clear();
  SplashHandover never(none, other_timers);
  never.setup_splash();
  other_timers.run_until(60000);
  // After 80 misses, which span 2000 ms of lookups, the search stops and nothing is shown.
  EXPECT_EQ(none.lookups, 80);
  EXPECT_TRUE(none.calls.empty());
}

}  // namespace
}  // namespace vexlo
