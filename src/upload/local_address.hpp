#pragma once
#include <optional>
#include <string>

namespace vexlo::upload {

// The local IPv4 address through which the system would reach `target`
// (a numeric IPv4 address): a UDP socket is connected to it, which sends
// no packet, and its local address is read. Nothing on any failure.
std::optional<std::string> route_address_towards(const char* target);

// The address of the interface that carries the default route.
std::optional<std::string> default_route_address();

}  // namespace vexlo::upload
