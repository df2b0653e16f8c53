#pragma once

#include <cstdint>
#include <functional>

#include "base/text/StringUtf8.h"

namespace Zevaz::gui {
class IZevazPanel;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

class CTableDialogCommon;

// What a table window opens of the windows above it; the program installs them. A factory that
// answers null shows nothing.
struct CTableWindowLinks {
    std::function<gui::IZevazPanel*(CTableDialogCommon& window, const kel::base::CStringUtf8& text,
                                    int seconds, bool animated)>
        makeServerMessagePanel;
    // Made and placed over the window, with the window's panel registry as its owner.
    std::function<gui::IZevazPanel*(CTableDialogCommon& window)> makeWalletPanel;
    // The options window on the page for the table (a table id opens the table themes).
    std::function<void(std::uint32_t tableId)> openOptions;
    // The cashier's transfer page addressed to the nick.
    std::function<void(const kel::base::CStringUtf8& nick)> openTransfer;
};

}  // namespace Zevaz::forms
