#pragma once
// What the program reads from its command line: only the switch that lets
// a WebDriver session drive it. Every other argument is ignored.
namespace vexlo {

struct LaunchOptions {
  // Set by "--automation", which WebKitWebDriver passes when it starts the
  // program; without it the program allows no automation.
  bool automation = false;
};

LaunchOptions read_launch_options(int argc, const char* const* argv);

}  // namespace vexlo
