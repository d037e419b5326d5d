#include "config/app_context.hpp"

namespace vexlo::config {
namespace {

std::vector<WindowConfig> window_definitions() {
  WindowConfig splash;
  splash.label = "splash";
  splash.url = "/splashscreen.html";
  splash.title = "Vexlo";
  splash.width = 520;
  splash.height = 360;
  splash.resizable = false;
  splash.visible = true;
  splash.always_on_top = true;
  splash.skip_taskbar = true;
  splash.background = "#ffffff";  // the splash page's body

  WindowConfig main;
  main.label = "main";
  main.url = "/";  // the start page, so the web app's route "/" is the first one shown
  main.title = "Vexlo";
  main.width = 1200;
  main.height = 800;
  main.min_width = 1000;
  main.min_height = 600;
  main.resizable = true;
  main.transparent = true;
  main.background = "#f5f5f7";  // the frame's grey behind the library page
  main.visible = false;         // shown only by the splash hand-over

  return {splash, main};
}

}  // namespace

AppContext build_app_context() {
  return AppContext{
      ProductInfo{"Vexlo", "1.0.0", "com.quandrel.vexlo",
                  "Vexlo is a cross-platform desktop app that provides bulk image format "
                  "conversion, resizing, and management with a simple and modern user interface.",
                  "Quandrel"},
      window_definitions(),
      app_permissions(),
      AssetTable(embedded_assets()),
  };
}

}  // namespace vexlo::config
