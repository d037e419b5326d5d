#pragma once
// The program's commands: name, where it runs, and its handler.
#include <span>
#include <string_view>

#include "commands/args.hpp"
#include "commands/services.hpp"
#include "core/json.hpp"

namespace vexlo {

// Sync commands run on the calling (GUI) thread and must stay short; async
// commands run as their own task on the worker pool.
enum class CommandKind { kSync, kAsync };

// Returns the command's value; throws CommandError with its error text.
using CommandHandler = OrderedJson (*)(const CommandContext& context, const Args& args);

struct CommandEntry {
  std::string_view name;
  CommandKind kind;
  CommandHandler handler;
};

std::span<const CommandEntry> command_table();

// Exact, case-sensitive lookup; nullptr when the name is no command.
const CommandEntry* find_command(std::string_view name);

}  // namespace vexlo
