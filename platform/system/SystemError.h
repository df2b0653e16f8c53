#pragma once

#include <string>

namespace platform {

// The system's own message for an errno value, or "no description" when the
// system has none. Never throws past allocation failure.
std::string errorText(int code);

// The calling thread's last system error code (errno).
int lastErrorCode();

}  // namespace platform
