#pragma once
// The number of files and connections the process may hold open.
namespace vexlo {

// Raises the soft limit on open descriptors to the hard limit. The usual
// desktop soft limit (1,024) is soon reached by idle connections to the
// upload server, after which every new connection fails; the hard limit is
// what the system grants the process anyway. A refusal leaves the limit as
// it was.
void raise_open_file_limit();

}  // namespace vexlo
