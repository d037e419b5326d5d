/*
 * Builds the script that every app page runs at document start to get window.__VEXLO_IPC__. post
 * sends a string to the shell's message handler, and deliver hands shell messages to the one
 * function given to subscribe, queueing them until that function exists.
 */
#include "shell/page_script.hpp"

#include "core/json_text.hpp"

namespace vexlo::shell {

std::string bridge_script(std::string_view label) {
  // The early return stops a second run from redefining the frozen, non-configurable property. The
  // label goes in as JSON text, so it stays a string literal. Messages queued before subscribe are
  // replayed in order, and a receiver that throws is only logged.
  return "(() => {\n"
         "  if (window.__VEXLO_IPC__) return;\n"
         "  const handler = window.webkit.messageHandlers." +
         std::string(kMessageHandlerName) +
         ";\n"
         "  const queue = [];\n"
         "  let receiver = null;\n"
         "  const hand = (text) => {\n"
         "    try { receiver(text); } catch (error) { console.error(error); }\n"
         "  };\n"
         "  const ipc = {\n"
         "    label: " +
         to_json_text(Json(std::string(label))) +
         ",\n"
         "    post(text) { handler.postMessage(String(text)); },\n"
         "    subscribe(fn) {\n"
         "      if (typeof fn !== 'function') throw new TypeError('subscribe needs a function');\n"
         "      receiver = fn;\n"
         "      for (const text of queue.splice(0)) hand(text);\n"
         "    },\n"
         "    deliver(text) { if (receiver) hand(text); else queue.push(text); },\n"
         "  };\n"
         "  Object.defineProperty(window, '__VEXLO_IPC__', {\n"
         "    value: Object.freeze(ipc), writable: false, configurable: false,\n"
         "  });\n"
         "})();\n";
}

}  // namespace vexlo::shell
