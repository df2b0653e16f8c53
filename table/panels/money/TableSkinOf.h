#pragma once

#include <cstdint>

class CGlobalStrings;

namespace Zevaz::gui {
class CResLoader;
}

namespace Zevaz::forms {

// A table's dialogs take their look and texts from the table's skin; null when the table has
// no skin manager (the dialog then falls back to the client skin).
gui::CResLoader* tableSkinLoader(std::uint32_t tableId);
CGlobalStrings* tableSkinStrings(std::uint32_t tableId);

}  // namespace Zevaz::forms
