#pragma once
// Routes one call to its command: sync commands run on the calling thread,
// the others as their own task on the pool. Every handled call is answered
// exactly once, whatever the command throws.
#include <functional>
#include <string>
#include <string_view>

#include "commands/services.hpp"
#include "core/json.hpp"
#include "core/worker_pool.hpp"

namespace vexlo {

struct Answer {
  bool ok;
  std::string text;  // the value as JSON text when ok, else the error text
};

using Responder = std::function<void(Answer)>;

std::string command_not_found_text(std::string_view name);

class Dispatcher {
 public:
  Dispatcher(const CommandContext& context, WorkerPool& pool) : context_(context), pool_(pool) {}

  // False when the name is no command; the caller then answers with
  // command_not_found_text(). `args` should be the parsed JSON object.
  bool dispatch(std::string_view name, Json args, Responder respond);

  // Runs one command to its end on this thread (the command-line caller).
  Answer run_now(std::string_view name, const Json& args) const;

 private:
  const CommandContext& context_;
  WorkerPool& pool_;
};

}  // namespace vexlo
