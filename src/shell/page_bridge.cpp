/*
 * Turns page messages into command runs and replies. `handle` parses the message and checks its
 * id, command name, arguments and permission. It then either answers a built-in service at once
 * through `run_service`, or hands the command to the dispatcher, whose answer may arrive later on
 * a worker. Every reply is JSON text built by `reply_message` and tagged with the message's id; a
 * message without a usable id gets no reply at all.
 */
#include "shell/page_bridge.hpp"

#include <cstdint>
#include <utility>

#include "commands/args.hpp"
#include "core/json_text.hpp"

namespace vexlo::shell {
namespace {

Answer null_answer() {
  // The answer text is raw JSON, so "null" goes out as a JSON null.
  return {true, "null"};
}

// The payload is any JSON value; absent means null.
std::string payload_text(const Json& args) {
  const auto it = args.find("payload");
  return it == args.end() ? "null" : to_json_text(*it);
}

// `emit_to` names its target window by label, as text or as {label}.
std::string target_label(const Json& args) {
  const auto it = args.find("target");
  if (it != args.end() && it->is_object()) {
    // {"target":{"label":"main"}} gives "main"; anything else falls back to reading `target` as a
    // required string.
    const auto label = it->find("label");
    if (label != it->end() && label->is_string()) return label->get<std::string>();
  }
  return Args("plugin:event|emit_to", args).required<std::string>("target");
}

}  // namespace

std::optional<GdkWindowEdge> resize_edge_named(std::string_view name) {
  static constexpr std::pair<std::string_view, GdkWindowEdge> kEdges[] = {
      {"North", GDK_WINDOW_EDGE_NORTH},
      {"South", GDK_WINDOW_EDGE_SOUTH},
      {"East", GDK_WINDOW_EDGE_EAST},
      {"West", GDK_WINDOW_EDGE_WEST},
      {"NorthEast", GDK_WINDOW_EDGE_NORTH_EAST},
      {"NorthWest", GDK_WINDOW_EDGE_NORTH_WEST},
      {"SouthEast", GDK_WINDOW_EDGE_SOUTH_EAST},
      {"SouthWest", GDK_WINDOW_EDGE_SOUTH_WEST},
  };
  for (const auto& [edge_name, edge] : kEdges) {
    // Names must match exactly, case included; an unknown name gives nothing, and the caller
    // answers with an error.
    if (edge_name == name) return edge;
  }
  return std::nullopt;
}

std::string reply_message(unsigned long long id, const Answer& answer) {
  std::string text = "{\"id\":" + std::to_string(id);
  // On success the text goes in as JSON, unchanged: id 7 with "null" gives
  // {"id":7,"ok":true,"value":null}. On failure the text is quoted as a JSON string.
  if (answer.ok) return text + ",\"ok\":true,\"value\":" + answer.text + "}";
  return text + ",\"ok\":false,\"error\":" + to_json_text(OrderedJson(answer.text)) + "}";
}

void PageBridge::handle(const config::Caller& caller, std::string_view text, Reply reply) {
  Json message;
  try {
    message = Json::parse(text);
  } catch (const Json::exception&) {
    // Unparseable text is dropped without a reply, since no id can be read from it.
    return;
  }
  if (!message.is_object()) return;
  const auto id_it = message.find("id");
  // Only a positive integer id is answered; any other message is dropped without a reply.
  if (id_it == message.end() || !id_it->is_number_unsigned() ||
      id_it->get<unsigned long long>() == 0) {
    return;
  }
  const auto id = id_it->get<unsigned long long>();
  const auto answer = [id, &reply](const Answer& result) { reply(reply_message(id, result)); };

  const auto cmd_it = message.find("cmd");
  if (cmd_it == message.end() || !cmd_it->is_string()) {
    answer({false, "Invalid message: `cmd` must be a command name"});
    return;
  }
  const std::string command = cmd_it->get<std::string>();
  Json args = Json::object();
  // Absent or null arguments become an empty object, so every command sees an object.
  if (const auto args_it = message.find("args"); args_it != message.end() && !args_it->is_null()) {
    if (!args_it->is_object()) {
      answer({false, "Invalid command arguments: expected a JSON object"});
      return;
    }
    args = std::move(*args_it);
  }

  // Permission is checked before both the built-in services and the dispatcher.
  if (const auto refusal = permissions_.refusal(command, caller)) {
    answer({false, *refusal});
    return;
  }
  if (command.starts_with(config::kServicePrefix)) {
    Answer result{false, {}};
    try {
      // Services run inline on this thread, and any exception they throw becomes the error answer.
      result = run_service(caller, command, args);
    } catch (const std::exception& error) {
      result = {false, error.what()};
    }
    answer(result);
    return;
  }

  // Answers of tasks come back on a worker and are posted to the main
  // thread, behind every event the task emitted before it answered.
  auto respond = [this, id, reply](Answer result) {
    // The reply function is captured by copy because the dispatcher may call `respond` after
    // `handle` has returned.
    if (main_.is_current()) {
      reply(reply_message(id, result));
    } else {
      main_.post([reply, text = reply_message(id, result)] { reply(text); });
    }
  };
  // A false return means there is no command by that name, and the error answer goes out at once.
  if (!dispatcher_.dispatch(command, std::move(args), respond)) {
    answer({false, command_not_found_text(command)});
  }
}

Answer PageBridge::run_service(const config::Caller& caller, const std::string& command,
                               const Json& args) {
  const Args read(command, args);
  const std::string label(caller.window_label);
  if (command == "plugin:event|listen") {
    // The listener id goes back as the text of a JSON number.
    return {true, std::to_string(events_.listen(label, read.required<std::string>("event")))};
  }
  if (command == "plugin:event|unlisten") {
    events_.unlisten(label, read.required<std::string>("event"),
                     read.required<std::int64_t>("eventId"));
    return null_answer();
  }
  if (command == "plugin:event|emit") {
    events_.publish(read.required<std::string>("event"), payload_text(args));
    return null_answer();
  }
  if (command == "plugin:event|emit_to") {
    const std::string target = target_label(args);
    events_.publish(read.required<std::string>("event"), payload_text(args), target);
    return null_answer();
  }
  if (command == "plugin:window|internal_toggle_maximize") {
    // When no window is found under the caller's label, nothing happens and the call still answers
    // null.
    if (WebWindow* window = windows_.find(label)) {
      if (window->is_maximized()) {
        window->unmaximize();
      } else {
        window->maximize();
      }
    }
    return null_answer();
  }
  if (command == "plugin:window|start_dragging") {
    if (WebWindow* window = windows_.find(label)) window->begin_move_drag();
    return null_answer();
  }
  if (command == "plugin:window|start_resize_dragging") {
    const auto name = read.required<std::string>("value");
    const auto edge = resize_edge_named(name);
    if (!edge) return {false, "Invalid resize direction: " + name};
    const auto x = read.optional<int>("x");
    const auto y = read.optional<int>("y");
    std::optional<std::pair<int, int>> pressed;
    // A pressed point is passed on only when both coordinates are given.
    if (x && y) pressed = std::make_pair(*x, *y);
    if (WebWindow* window = windows_.find(label)) window->begin_resize_drag(*edge, pressed);
    return null_answer();
  }
  // Granted, but a service this shell does not offer.
  return {false, command_not_found_text(command)};
}

}  // namespace vexlo::shell
