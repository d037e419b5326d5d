#pragma once
// Only one instance runs at a time: the first takes an exclusive lock on a
// file in the user's runtime folder and keeps it until the process ends.
#include <filesystem>

namespace vexlo {

enum class InstanceLock { kAcquired, kHeldElsewhere, kFailed };

// $XDG_RUNTIME_DIR/vexlo-single-instance; without a runtime folder, a
// per-user name in the temporary folder.
std::filesystem::path default_lock_file();

// On kAcquired the lock is held for the rest of the process; the system
// releases it when the process ends, however it ends.
InstanceLock acquire_single_instance_lock(const std::filesystem::path& lock_file);

}  // namespace vexlo
