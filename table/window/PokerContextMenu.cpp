// The poker window's own to the context menu: its option boxes are the table options the menu
// ticks and toggles, the straddle choice among them.

#include "table/window/PokerOptionBoxRules.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/PokerPlayDialogParts.h"

namespace Zevaz::forms {

const ITableMenuTableOptions* CPokerPlayDialog::menuTableOptions() const {
    return m_pokerParts->optionBoxRules.get();
}

}  // namespace Zevaz::forms
