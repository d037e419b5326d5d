/*
 * Owns the web context, window set, event hub, dispatcher and page bridge, and wires them
 * together. An event published for a label reaches that window's page through WindowSet::deliver,
 * and each page message goes through the bridge with its reply sent back to the same label. run
 * queues window creation and the setup hook for the loop's first idle turn, quits the loop once
 * every window has closed, then blocks in gtk_main. Windows are created once: on that turn, or
 * earlier when an automation session asks for the main view.
 */
#include "shell/shell.hpp"

#include <gtk/gtk.h>

#include <filesystem>

#include "core/json_text.hpp"
#include "shell/gobject_ptr.hpp"

namespace vexlo::shell {
namespace {

// For example, base "/data" and identifier "app" give "/data/app". The web context gets one such
// folder for data and one for cache.
std::filesystem::path user_folder(const char* base, const std::string& identifier) {
  return std::filesystem::path(base) / identifier;
}

// The window icon, from the app logo among the assets.
GObjectPtr<GdkPixbuf> load_icon(const config::AssetTable& assets) {
  const config::EmbeddedAsset* logo = assets.find("/logo.png");
  if (logo == nullptr) return nullptr;
  // Every failure returns a null icon, and windows are then made without one. That covers a
  // missing logo, a decode that throws, and bytes the loader rejects.
  try {
    const std::string bytes = config::AssetTable::decode(*logo);
    GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
    if (!gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(bytes.data()),
                                 bytes.size(), nullptr) ||
        !gdk_pixbuf_loader_close(loader.get(), nullptr)) {
      return nullptr;
    }
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
    // The pixbuf belongs to the loader, so it gets its own reference before the loader goes away.
    return GObjectPtr<GdkPixbuf>(pixbuf != nullptr ? GDK_PIXBUF(g_object_ref(pixbuf)) : nullptr);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

// Members are built in declaration order. That builds windows_ before the events_ callback that
// uses it, and pool_ and context_ before dispatcher_.
Shell::Shell(const config::AppContext& config, MainThread& main, GtkDialogs& dialogs,
             Opener& opener, upload::ServerState& server_state, AppDir app_dir,
             bool allow_automation)
    : config_(config),
      main_(main),
      web_context_(config.assets, user_folder(g_get_user_data_dir(), config.product.identifier),
                   user_folder(g_get_user_cache_dir(), config.product.identifier)),
      windows_(main),
      events_(main, [this](std::string_view label,
                           const std::string& text) { windows_.deliver(label, text); }),
      context_{events_, windows_, dialogs, opener, server_state, std::move(app_dir)},
      dispatcher_(context_, pool_),
      bridge_(config.permissions, dispatcher_, events_, windows_, main) {
  // The parent is looked up on each call. Before the windows exist, or after "main" is destroyed,
  // dialogs get no parent.
  dialogs.set_parent([this]() -> GtkWindow* {
    WebWindow* window = windows_.find("main");
    return window != nullptr ? window->gtk_window() : nullptr;
  });
  if (allow_automation) {
    automation_.emplace(web_context_.get(), config.product, [this] { return main_view(); });
  }
}

int Shell::run(SetupHook setup) {
  setup_ = std::move(setup);
  // Creation waits for the first idle turn, so it runs inside the loop. The quit handler is set
  // before gtk_main starts.
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto* self = static_cast<Shell*>(data);
        self->create_windows();
        if (self->setup_) self->setup_(*self);
        return G_SOURCE_REMOVE;
      },
      this);
  windows_.on_all_closed([] { gtk_main_quit(); });
  gtk_main();
  // The exit code is always 0.
  return 0;
}

void Shell::create_windows() {
  if (windows_created_) return;
  windows_created_ = true;
  const GObjectPtr<GdkPixbuf> icon = load_icon(config_.assets);
  for (const auto& window : config_.windows) {
    // Windows whose config has create unset are skipped. The label is copied into each callback,
    // so the callbacks never refer back to the config entry.
    if (!window.create) continue;
    const std::string label = window.label;
    WebWindowEvents events;
    // A reply goes to the same window that sent the message, through the same delivery path as
    // events.
    events.message = [this, label](const std::string& text) {
      handle_message(label, text,
                     [this, label](const std::string& reply) { windows_.deliver(label, reply); });
    };
    events.shell_event = [this, label](std::string_view event, const OrderedJson& payload) {
      events_.publish(std::string(event), to_json_text(payload), label);
    };
    // The hub stops sending to the label before the window set drops it.
    events.destroyed = [this, label] {
      events_.forget_view(label);
      windows_.window_destroyed(label);
    };
    // A session sees every window the program has, as a person does; the
    // main window's is the one it is given to drive.
    windows_.add(std::make_unique<WebWindow>(web_context_.get(), window, icon.get(),
                                             std::move(events), automation_.has_value()));
  }
}

WebKitWebView* Shell::main_view() {
  // This may build every window before the loop's first turn. The later call from run then returns
  // at once.
  create_windows();
  WebWindow* window = windows_.find("main");
  return window != nullptr ? window->view() : nullptr;
}

void Shell::handle_message(std::string_view label, std::string_view text, PageBridge::Reply reply) {
  // Every message is handed to the bridge as coming from the page of window `label`.
  bridge_.handle(config::Caller{label, true}, text, std::move(reply));
}

}  // namespace vexlo::shell
