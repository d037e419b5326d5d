// vexlo: the desktop program. Its only argument is "--automation", given by
// WebKitWebDriver when a WebDriver session drives it.
#include "app/launch_options.hpp"
#include "app/run_app.hpp"

int main(int argc, char** argv) {
  return vexlo::run_app(vexlo::read_launch_options(argc, argv));
}
