// Pages in a real web view: needs a display (scripts/test-desktop runs it
// under Xvfb) and skips without one.
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "config/app_context.hpp"
#include "core/json_text.hpp"
#include "shell/app_web_context.hpp"
#include "shell/web_window.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::shell {
namespace {

// Brotli at quality 5 with the default window. The buffer is sized for the worst case, the encoder
// writes the real length back into `size`, and the string is cut to that length.
std::string compress(const std::string& text) {
  std::string out(BrotliEncoderMaxCompressedSize(text.size()), '\0');
  size_t size = out.size();
  BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                        reinterpret_cast<const uint8_t*>(text.data()), &size,
                        reinterpret_cast<uint8_t*>(out.data()));
  out.resize(size);
  return out;
}

class PageViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // gtk_init_check fails without a display, and the test is then skipped.
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  }

  // Opens a hidden window on a start page holding `body_script`, and
  // records what the page posts. Website data goes to `data_name` in the
  // test's folder.
  void open_page(const std::string& body_script, const std::string& data_name = "data") {
    // page_ is the start page as served, and packed_ is its compressed form. entry_ gives the
    // path, the compressed bytes and size, and then the uncompressed size.
    page_ = "<!doctype html><html><head><meta charset=\"utf-8\"></head><body><script>" +
            body_script + "</script></body></html>";
    packed_ = compress(page_);
    entry_ = {"/index.html", reinterpret_cast<const unsigned char*>(packed_.data()), packed_.size(),
              page_.size()};
    // The table views entry_ in place, and the context uses the table. All three are members, so
    // they stay alive as long as the window does.
    table_.emplace(std::span<const config::EmbeddedAsset>(&entry_, 1));
    // Each data_name gets its own website-data folder, while the cache folder is shared.
    context_.emplace(*table_, dir_ / data_name, dir_ / "cache");
    config::WindowConfig config;
    config.label = "main";
    config.url = "/";
    config.width = 400;
    config.height = 300;
    config.visible = false;
    WebWindowEvents events;
    events.message = [this](const std::string& text) { messages.push_back(text); };
    // Shell events are ignored, and only the texts the page posts are recorded.
    events.shell_event = [](std::string_view, const OrderedJson&) {};
    window_.emplace(context_->get(), config, nullptr, std::move(events));
  }

  // Drops the window and the web context, as quitting the program does.
  void close_page() {
    // The window goes first because it was built from the context. Pending sources are then run so
    // teardown finishes, with a cap of 1000 rounds in case something is always pending.
    window_.reset();
    context_.reset();
    for (int i = 0; i < 1000 && g_main_context_pending(nullptr); ++i) {
      g_main_context_iteration(nullptr, FALSE);
    }
    messages.clear();
  }

  bool pump_until(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (messages.size() < count && std::chrono::steady_clock::now() < deadline) {
      g_main_context_iteration(nullptr, FALSE);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Returns whether enough messages arrived, for use inside ASSERT_TRUE.
    return messages.size() >= count;
  }

  std::vector<std::string> messages;
  // window_ is left open to tests so they can call deliver and reach the view.
  std::optional<WebWindow> window_;

 private:
  test::TempDir dir_;
  std::string page_;
  std::string packed_;
  config::EmbeddedAsset entry_{};
  std::optional<config::AssetTable> table_;
  std::optional<AppWebContext> context_;
};

TEST_F(PageViewTest, DeliveredTextReachesThePageUnchanged) {
  // The page hands every delivered text straight back.
  open_page(
      "const ipc = window.__VEXLO_IPC__;"
      "ipc.subscribe((text) => ipc.post(text));"
      "ipc.post('ready:' + ipc.label);");
  ASSERT_TRUE(pump_until(1));
  EXPECT_EQ(messages[0], "ready:main");

  // Each string would break if pasted into script source or HTML: quotes, a closing script tag,
  // U+2028 and U+2029, a backslash and a template literal, an HTML comment, a four-byte UTF-8
  // character, a NUL byte and a quote that ends a call.
  const OrderedJson payload = {
      {"paths",
       {"C:\\photos\\a \"quoted\" name.jpg", "</script><script>alert(1)</script>",
        "line\u2028separator\u2029paragraph", "back\\slash and `${template}`", "<!-- -->",
        "emoji \xF0\x9F\x93\xB7", std::string("nul \0 byte", 10), "'); window.close(); ('"}}};
  const std::string text =
      "{\"event\":\"shell:drag-drop\",\"payload\":" + to_json_text(payload) + "}";
  window_->deliver(text);
  // A second text of another shape follows, and it must come back after the first.
  window_->deliver("{\"id\":1,\"ok\":false,\"error\":\"second\"}");
  ASSERT_TRUE(pump_until(3));
  EXPECT_EQ(messages[1], text);
  EXPECT_EQ(messages[2], "{\"id\":1,\"ok\":false,\"error\":\"second\"}");
}

TEST_F(PageViewTest, TextsDeliveredBeforeSubscribeAreQueuedInOrder) {
  open_page(
      "const ipc = window.__VEXLO_IPC__;"
      "ipc.post('loaded');"
      "setTimeout(() => ipc.subscribe((text) => ipc.post('got ' + text)), 300);");
  // "loaded" is posted before the subscribe that waits 300 ms, so both deliveries below are made
  // while nothing is subscribed yet.
  ASSERT_TRUE(pump_until(1));
  window_->deliver("1");
  window_->deliver("2");
  ASSERT_TRUE(pump_until(3));
  EXPECT_EQ(messages[1], "got 1");
  EXPECT_EQ(messages[2], "got 2");
}

// window.open must give null. Neither the file: nor the https: navigation may take effect. If the
// page were loaded again, the sessionStorage flag would make it post "reloaded ...", which would
// appear as messages[1] and fail the test.
TEST_F(PageViewTest, ThePageCannotLeaveTheAppOriginOrOpenWindows) {
  open_page(
      "const ipc = window.__VEXLO_IPC__;"
      "if (sessionStorage.getItem('loaded')) { ipc.post('reloaded ' + location.href); }"
      "sessionStorage.setItem('loaded', '1');"
      "const opened = window.open('vexlo://localhost/other');"
      "ipc.post('opened ' + (opened === null));"
      "location.href = 'file:///etc/hostname';"
      "setTimeout(() => { location.href = 'https://example.com/'; }, 100);"
      "setTimeout(() => ipc.post('still ' + location.href), 600);");
  ASSERT_TRUE(pump_until(2));
  EXPECT_EQ(messages[0], "opened true");
  EXPECT_EQ(messages[1], "still vexlo://localhost/");
  // The web view is the grandchild of the GTK window, so the view's own URI is checked as well.
  EXPECT_STREQ(webkit_web_view_get_uri(WEBKIT_WEB_VIEW(
                   gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(window_->gtk_window())))))),
               "vexlo://localhost/");
}

TEST_F(PageViewTest, LocalStorageSurvivesANewContextOnTheSameDataFolder) {
  // This is the text read back later, and it is stored under one key on the "data" folder.
  const std::string stored = R"({"language":"de"})";
  open_page(
      "const ipc = window.__VEXLO_IPC__;"
      "localStorage.setItem('tolvane-settings', '" +
      stored +
      "');"
      "ipc.post('stored');");
  ASSERT_TRUE(pump_until(1));
  close_page();

  // WebKit writes local storage to disk in the background, so a fresh
  // context may come up before the write lands: start over until it shows
  // or the time is up.
  const std::string read_back =
      "window.__VEXLO_IPC__.post(String(localStorage.getItem('tolvane-settings')));";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string seen;
  do {
    // Each round drops the previous window and context and clears messages, so messages[0] is this
    // round's read.
    close_page();
    open_page(read_back);
    ASSERT_TRUE(pump_until(1));
    seen = messages[0];
  } while (seen != stored && std::chrono::steady_clock::now() < deadline);
  EXPECT_EQ(seen, stored);
}

}  // namespace
}  // namespace vexlo::shell
