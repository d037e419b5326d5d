/*
 * Drives PageBridge with JSON messages of the form {id, cmd, args}, as the page of a labelled
 * window would send them, and checks every text that reaches a page. "plugin:" commands are
 * checked against the app's permissions for the caller's label, while other commands go to the
 * Dispatcher. The fixture has no windows: EventHub's sink and each reply's callback both append to
 * one `delivered` list. This list shows the order of events and answers per label. Replies to
 * refused or invalid messages arrive during send itself, while task commands need the main loop
 * pumped.
 */
#include "shell/page_bridge.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "commands/headless_services.hpp"
#include "config/permissions.hpp"
#include "support/command_runner.hpp"
#include "upload/server_state.hpp"

namespace vexlo::shell {
namespace {

// The bridge without windows: what would reach each page is recorded.
class PageBridgeTest : public ::testing::Test {
 protected:
  // Delivery pairs the receiving page's label with the exact text it would get. The defaulted ==
  // lets whole lists be compared.
  struct Delivery {
    std::string label;
    std::string text;
    bool operator==(const Delivery&) const = default;
  };

  // The declaration order is the construction order, and each later member is built from earlier
  // ones. For example, context takes hub, windows, dialogs, opener and server_state, so this order
  // must be kept.
  MainThread main;
  WindowSet windows{main};
  std::vector<Delivery> delivered;
  // Instead of reaching a web view, each event text is recorded under the label of the page it was
  // sent to.
  EventHub hub{main, [this](std::string_view label, const std::string& text) {
                 delivered.push_back({std::string(label), text});
               }};
  NoDisplayDialogs dialogs;
  test::RecordingOpener opener;
  upload::ServerState server_state;
  CommandContext context{hub, windows, dialogs, opener, server_state, AppDir{"/nonexistent"}};
  WorkerPool pool;
  Dispatcher dispatcher{context, pool};
  // These are the program's own permissions, so the refusals checked below are the ones the app
  // itself makes.
  config::Permissions permissions = config::app_permissions();
  PageBridge bridge{permissions, dispatcher, hub, windows, main};

  // Sends one message from the page of `label`; its reply joins `delivered`.
  void send(const std::string& label, const std::string& text) {
    // The reply is recorded under the sender's label in the same list as events, so their relative
    // order can be checked.
    bridge.handle(config::Caller{label, true}, text, [this, label](const std::string& reply) {
      delivered.push_back({label, reply});
    });
  }

  // Runs the main loop until `count` deliveries have arrived (or 10 s).
  void pump_until(std::size_t count) {
    // After 10 s it stops. Callers assert the size afterwards, so a slow or missing answer fails
    // the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (delivered.size() < count && std::chrono::steady_clock::now() < deadline) {
      g_main_context_iteration(nullptr, FALSE);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

// No pumping is needed, because refusals are answered during send. The splash page may not emit,
// and even the main page may not resize or open dialogs.
TEST_F(PageBridgeTest, ServiceCommandsPassThePermissionCheckFirst) {
  send("splash", R"({"id":1,"cmd":"plugin:event|emit","args":{"event":"frontend-ready"}})");
  send("main", R"({"id":2,"cmd":"plugin:window|set_size","args":{}})");
  send("main", R"({"id":3,"cmd":"plugin:dialog|open","args":{}})");
  const std::vector<Delivery> expected = {
      {"splash", R"({"id":1,"ok":false,"error":"Command plugin:event|emit not allowed by ACL"})"},
      {"main",
       R"({"id":2,"ok":false,"error":"Command plugin:window|set_size not allowed by ACL"})"},
      {"main", R"({"id":3,"ok":false,"error":"Command plugin:dialog|open not allowed by ACL"})"},
  };
  EXPECT_EQ(delivered, expected);
}

// A message with no "args" key at all (id 7) is still run: the error comes from the command, which
// finds no main window in this fixture.
TEST_F(PageBridgeTest, ProgramCommandsGoToTheDispatcherFromAnyWindow) {
  send("splash", R"({"id":4,"cmd":"get_platform_info","args":{}})");
  send("main", R"({"id":5,"cmd":"no_such_command","args":{}})");
  send("main", R"({"id":6,"cmd":"check_dir_exists","args":{}})");
  send("main", R"({"id":7,"cmd":"close_window"})");
  const std::vector<Delivery> expected = {
      {"splash", R"({"id":4,"ok":true,"value":"windows"})"},
      {"main", R"({"id":5,"ok":false,"error":"Command no_such_command not found"})"},
      {"main",
       R"({"id":6,"ok":false,"error":"invalid args `path` for command `check_dir_exists`: command check_dir_exists missing required key path"})"},
      {"main", R"({"id":7,"ok":false,"error":"Main window not found"})"},
  };
  EXPECT_EQ(delivered, expected);
}

TEST_F(PageBridgeTest, TaskAnswersArriveOnTheMainLoop) {
  // This command answers only after the main loop runs, so one delivery is awaited. The opener
  // records the URL instead of opening it.
  send("main", R"({"id":8,"cmd":"open_url_in_browser","args":{"url":"https://example.com/"}})");
  pump_until(1);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0], (Delivery{"main", R"({"id":8,"ok":true,"value":null})"}));
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.com/"});
}

// Listening twice from the same view still gives one delivery per event. A page's emit reaches the
// listening main view with a null payload and reaches the native listener. emit_to with target
// "splash" reaches only the native listener, since splash has no listener.
TEST_F(PageBridgeTest, EventsReachEveryListeningViewOnceAndNativeListeners) {
  std::vector<std::string> native;
  hub.add_native_listener("frontend-ready",
                          [&native](const std::string& payload) { native.push_back(payload); });
  send("main", R"({"id":1,"cmd":"plugin:event|listen","args":{"event":"batch-progress"}})");
  send("main", R"({"id":2,"cmd":"plugin:event|listen","args":{"event":"batch-progress"}})");
  send("main", R"({"id":3,"cmd":"plugin:event|listen","args":{"event":"frontend-ready"}})");
  // The listen replies are dropped, so only the deliveries caused by the emits remain.
  delivered.clear();

  hub.emit("batch-progress", OrderedJson{{"current", 1}, {"total", 2}, {"file_name", "a.png"}});
  // Events nobody listens for are dropped, and nothing is recorded.
  hub.emit("file-uploaded", OrderedJson::object());  // nobody listens
  send("main", R"({"id":4,"cmd":"plugin:event|emit","args":{"event":"frontend-ready"}})");
  send(
      "main",
      R"({"id":5,"cmd":"plugin:event|emit_to","args":{"target":"splash","event":"frontend-ready","payload":[1]}})");
  const std::vector<Delivery> expected = {
      {"main",
       R"({"event":"batch-progress","payload":{"current":1,"total":2,"file_name":"a.png"}})"},
      {"main", R"({"event":"frontend-ready","payload":null})"},
      {"main", R"({"id":4,"ok":true,"value":null})"},
      {"main", R"({"id":5,"ok":true,"value":null})"},
  };
  EXPECT_EQ(delivered, expected);
  // The native listener gets the payload as JSON text: "null" when none was given, and "[1]" from
  // emit_to.
  EXPECT_EQ(native, (std::vector<std::string>{"null", "[1]"}));
}

TEST_F(PageBridgeTest, UnlistenEndsDeliveryToThatView) {
  send("main", R"({"id":1,"cmd":"plugin:event|listen","args":{"event":"file-uploaded"}})");
  ASSERT_EQ(delivered.size(), 1u);
  // The listen reply's value is the listener id. It is turned back into JSON text to use as
  // eventId.
  const std::string id = Json::parse(delivered[0].text)["value"].dump();
  send("main",
       R"({"id":2,"cmd":"plugin:event|unlisten","args":{"event":"file-uploaded","eventId":)" + id +
           "}}");
  delivered.clear();
  hub.emit("file-uploaded", OrderedJson::object());
  EXPECT_TRUE(delivered.empty());
}

TEST_F(PageBridgeTest, EventsEmittedBeforeAnAnswerReachThePageFirst) {
  send("main", R"({"id":1,"cmd":"plugin:event|listen","args":{"event":"batch-progress"}})");
  delivered.clear();
  // As a task does it: events from its worker, then its answer.
  std::thread worker([this] {
    // The events are emitted off the main thread, and the answer is posted after them. Seeing all
    // 50 arrive before the answer shows that events go through the main loop in emit order.
    for (int i = 0; i < 50; ++i) hub.emit("batch-progress", OrderedJson{{"current", i}});
    main.post([this] { delivered.push_back({"main", "answer"}); });
  });
  worker.join();
  pump_until(51);
  ASSERT_EQ(delivered.size(), 51u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(delivered[i].text,
              R"({"event":"batch-progress","payload":{"current":)" + std::to_string(i) + "}}");
  }
  EXPECT_EQ(delivered.back().text, "answer");
}

TEST_F(PageBridgeTest, MalformedMessagesAreDroppedOrAnsweredWithAnError) {
  // None of these gets an answer. Each one is empty, not JSON, not an object, has no id, has an id
  // that is not a positive integer, or has bytes that are not UTF-8, so there is no id to reply
  // to.
  for (const char* unanswerable :
       {"", "not json", "[1,2]", R"({"cmd":"get_platform_info"})", R"({"id":0,"cmd":"x"})",
        R"({"id":-3,"cmd":"x"})", R"({"id":1.5,"cmd":"x"})", R"({"id":"1","cmd":"x"})",
        "{\"id\":1,\"cmd\":\"\xff\"}"}) {
    send("main", unanswerable);
  }
  EXPECT_TRUE(delivered.empty());

  // Once the id is usable, a missing cmd, args that are not an object, or an argument of the wrong
  // type is answered with an error naming the problem.
  send("main", R"({"id":9,"args":{}})");
  send("main", R"({"id":10,"cmd":"get_platform_info","args":[1]})");
  send("main", R"({"id":11,"cmd":"plugin:event|listen","args":{"event":5}})");
  const std::vector<Delivery> expected = {
      {"main", R"({"id":9,"ok":false,"error":"Invalid message: `cmd` must be a command name"})"},
      {"main",
       R"({"id":10,"ok":false,"error":"Invalid command arguments: expected a JSON object"})"},
      {"main",
       R"({"id":11,"ok":false,"error":"invalid args `event` for command `plugin:event|listen`: invalid type: integer `5`, expected a string"})"},
  };
  EXPECT_EQ(delivered, expected);
}

TEST_F(PageBridgeTest, ResizeDragsNameOneOfTheEightEdges) {
  const std::pair<const char*, GdkWindowEdge> named[] = {
      {"North", GDK_WINDOW_EDGE_NORTH},
      {"South", GDK_WINDOW_EDGE_SOUTH},
      {"East", GDK_WINDOW_EDGE_EAST},
      {"West", GDK_WINDOW_EDGE_WEST},
      {"NorthEast", GDK_WINDOW_EDGE_NORTH_EAST},
      {"NorthWest", GDK_WINDOW_EDGE_NORTH_WEST},
      {"SouthEast", GDK_WINDOW_EDGE_SOUTH_EAST},
      {"SouthWest", GDK_WINDOW_EDGE_SOUTH_WEST},
  };
  // The names are exact and case-sensitive: one name for each of the eight edges.
  for (const auto& [name, edge] : named) EXPECT_EQ(resize_edge_named(name), edge) << name;
  // A lower-case name, an empty name, an unknown name and an impossible combination all give
  // nullopt.
  for (const char* unknown : {"", "east", "Centre", "SouthNorth"}) {
    EXPECT_EQ(resize_edge_named(unknown), std::nullopt) << unknown;
  }

  // Without a window the request is answered and does nothing; a bad edge is refused.
  send("main", R"({"id":1,"cmd":"plugin:window|start_resize_dragging","args":{"value":"East"}})");
  send("main", R"({"id":2,"cmd":"plugin:window|start_resize_dragging","args":{"value":"Up"}})");
  send("splash", R"({"id":3,"cmd":"plugin:window|start_resize_dragging","args":{"value":"East"}})");
  const std::vector<Delivery> expected = {
      {"main", R"({"id":1,"ok":true,"value":null})"},
      {"main", R"({"id":2,"ok":false,"error":"Invalid resize direction: Up"})"},
      {"splash",
       R"({"id":3,"ok":false,"error":"Command plugin:window|start_resize_dragging not allowed by ACL"})"},
  };
  EXPECT_EQ(delivered, expected);
}

}  // namespace
}  // namespace vexlo::shell
