#pragma once

#include <cstdint>
#include <functional>

#include "base/text/StringUtf8.h"
#include "dialogs/framework/ZevazPanel.h"

namespace Zevaz {
class CClientGameStateBase;
}

namespace Zevaz::cdm {
class IDataModelBasics;
}

namespace Zevaz::forms {

class CTablePanelsHost;
struct CTableWindowLinks;

// What the links to the program's other windows need of their table window.
class ITableProgramLinksHost {
public:
    virtual ~ITableProgramLinksHost() = default;
    // What the program installed; a link it left empty opens nothing.
    virtual const CTableWindowLinks& links() const = 0;
    // The wallet panel the program's link makes over the window; null when none.
    virtual gui::IZevazPanel* makeWalletPanel() = 0;
    // The model's common questions; null without a model.
    virtual cdm::IDataModelBasics* modelBasics() const = 0;
    // The login dialog over the window; true when shown, afterLogin then waits for the login.
    virtual bool askLogin(std::function<void()> afterLogin) = 0;
    // The wallet opened counts as a visit to the cashier.
    virtual void countCashierVisit() = 0;
    // The state the table shows; null before it is bound.
    virtual const CClientGameStateBase* drawingState() const = 0;
    virtual std::uint32_t tableId() const = 0;
    // A box over the window for what the client does not offer yet; the player was active.
    virtual void showNotOffered(const kel::base::CStringUtf8& text) = 0;
};

// The table window's links to the program's other windows: the wallet over the table (logged
// in, a second click closes it), the table themes in the options, the cashier's transfer to
// the player of a seat and the combinations help. GUI thread only.
class CTableProgramLinks {
public:
    CTableProgramLinks(ITableProgramLinksHost& host, CTablePanelsHost& panels);
    CTableProgramLinks(const CTableProgramLinks&) = delete;
    CTableProgramLinks& operator=(const CTableProgramLinks&) = delete;

    // The wallet opens over the table, or closes when it is open; logged out, the login first.
    void toggleWallet();
    void openTableThemes();
    // The transfer addressed to the player of the seat; an empty or unknown seat opens none.
    void openTransferToSeat(std::uint32_t seat);
    void showCombinationsHelp();

private:
    ITableProgramLinksHost& m_host;
    CTablePanelsHost& m_panels;
    gui::CPanelRef<gui::IZevazPanel> m_wallet;  // compared only, while listed
};

}  // namespace Zevaz::forms
