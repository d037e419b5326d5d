/*
 * A missing key, or a call whose top level is not an object, finds nothing. Every failure throws
 * CommandError naming the key and the command.
 */
#include "commands/args.hpp"

namespace vexlo {

const Json* Args::find(std::string_view key) const {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

void Args::fail(std::string_view key, const std::string& cause) const {
  throw CommandError("invalid args `" + std::string(key) + "` for command `" +
                     std::string(command_) + "`: " + cause);
}

}  // namespace vexlo
