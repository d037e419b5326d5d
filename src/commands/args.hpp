#pragma once
// Looks up a command's arguments by key in the top-level object of the call.
// A failure becomes "invalid args `{key}` for command `{cmd}`: {cause}".
#include <optional>
#include <string>
#include <string_view>

#include "commands/command_error.hpp"
#include "core/json.hpp"
#include "core/json_read.hpp"

namespace vexlo {

class Args {
 public:
  Args(std::string_view command, const Json& object) : command_(command), object_(object) {}

  std::string_view command() const { return command_; }

  // A required argument; null is a value of the wrong type.
  template <class T>
  T required(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
      fail(key, "command " + std::string(command_) + " missing required key " + std::string(key));
    }
    return convert<T>(key, *value);
  }

  // An optional argument: absent or null gives nothing.
  template <class T>
  std::optional<T> optional(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr || value->is_null()) return std::nullopt;
    return convert<T>(key, *value);
  }

 private:
  const Json* find(std::string_view key) const;
  [[noreturn]] void fail(std::string_view key, const std::string& cause) const;

  template <class T>
  T convert(std::string_view key, const Json& value) const {
    try {
      return read_json<T>(value);
    } catch (const ReadError& error) {
      fail(key, error.what());
    }
  }

  std::string_view command_;
  const Json& object_;
};

}  // namespace vexlo
