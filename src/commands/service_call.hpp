#pragma once
// Runs a call into a shell service; its failure text reaches the page
// unchanged as the command's error.
#include "commands/command_error.hpp"
#include "commands/services.hpp"

namespace vexlo::commands {

template <class Operation>
auto service_call(Operation operation) {
  try {
    return operation();
  } catch (const ServiceError& error) {
    throw CommandError(error.what());
  }
}

}  // namespace vexlo::commands
