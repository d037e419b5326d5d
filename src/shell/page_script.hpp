#pragma once
// The object injected at document start into every page of the app origin:
// window.__VEXLO_IPC__ = {label, post, subscribe, deliver}.
#include <string>
#include <string_view>

namespace vexlo::shell {

// Name of the page's message handler: window.webkit.messageHandlers.<name>.
inline constexpr const char* kMessageHandlerName = "vexlo";

// The one fixed delivery function; the message is handed over as an
// argument, never spliced into script text.
inline constexpr const char* kDeliverFunctionBody = "window.__VEXLO_IPC__.deliver(message);";

// The bridge script for the window `label` (a label from the compiled-in
// configuration).
std::string bridge_script(std::string_view label);

}  // namespace vexlo::shell
