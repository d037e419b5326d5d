#pragma once
// The upload server's slot: empty until the server is started.

namespace vexlo::upload {

class ServerState {};

}  // namespace vexlo::upload
