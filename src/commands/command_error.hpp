#pragma once
#include "core/failure.hpp"

namespace vexlo {

// The error text a command answers with, unchanged.
using CommandError = Failure;

}  // namespace vexlo
