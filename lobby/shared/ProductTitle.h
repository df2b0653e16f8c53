#pragma once

namespace Zevaz::forms {

// The caption of the lobby windows' message boxes, and their title while the configuration
// names no brand.
constexpr const char* kProductTitle = "Vostra Zevaz";

}  // namespace Zevaz::forms
