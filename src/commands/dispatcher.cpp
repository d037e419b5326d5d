/*
 * Runs one command entry and turns its outcome into an Answer: the handler's value as JSON text,
 * or the exception's text. dispatch looks the name up and either answers on the calling thread or
 * queues a task that answers later. run_now always runs inline and answers an unknown name itself.
 * The context is held by reference and must outlive every queued task.
 */
#include "commands/dispatcher.hpp"

#include <exception>
#include <memory>

#include "commands/command_error.hpp"
#include "commands/command_table.hpp"
#include "core/json_text.hpp"

namespace vexlo {
namespace {

Answer run_entry(const CommandEntry& entry, const CommandContext& context, const Json& args) {
  try {
    const Args reader(entry.name, args);
    // Converting to text happens inside the try, so a failure while writing the reply also becomes
    // an error answer.
    return {true, to_json_text(entry.handler(context, reader))};
  } catch (const std::exception& error) {
    return {false, error.what()};
  } catch (...) {
    // Exceptions not derived from std::exception still get an answer, such as "Command
    // save_setting failed".
    return {false, "Command " + std::string(entry.name) + " failed"};
  }
}

}  // namespace

std::string command_not_found_text(std::string_view name) {
  return "Command " + std::string(name) + " not found";
}

bool Dispatcher::dispatch(std::string_view name, Json args, Responder respond) {
  const CommandEntry* entry = find_command(name);
  if (entry == nullptr) return false;
  if (entry->kind == CommandKind::kSync) {
    respond(run_entry(*entry, context_, args));
    return true;
  }
  // The task owns the arguments and the responder through shared pointers, so both outlive this
  // call.
  auto shared_args = std::make_shared<Json>(std::move(args));
  auto shared_respond = std::make_shared<Responder>(std::move(respond));
  try {
    // The context is captured by reference, not copied, so it must stay alive until every queued
    // task has run.
    pool_.submit([entry, &context = context_, shared_args, shared_respond] {
      (*shared_respond)(run_entry(*entry, context, *shared_args));
    });
  } catch (const std::exception& error) {
    (*shared_respond)({false, error.what()});
  }
  return true;
}

Answer Dispatcher::run_now(std::string_view name, const Json& args) const {
  const CommandEntry* entry = find_command(name);
  if (entry == nullptr) return {false, command_not_found_text(name)};
  return run_entry(*entry, context_, args);
}

}  // namespace vexlo
