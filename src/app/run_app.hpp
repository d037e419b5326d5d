#pragma once
// The desktop program's start-up, in order: single instance, the image
// library's environment and set-up, the services, the configuration on a
// thread with an 8 MiB stack, the shell and its loop.
#include "app/launch_options.hpp"

namespace vexlo {

// Answers the exit code of a start-up that stops early; otherwise runs the
// program and ends the process with the loop's exit code, without waiting
// for running tasks.
int run_app(const LaunchOptions& options = {});

}  // namespace vexlo
