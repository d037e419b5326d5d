// vexlo: the desktop program. It takes no command-line arguments.
#include "app/run_app.hpp"

int main() {
  return vexlo::run_app();
}
