#pragma once

#include <functional>
#include <map>

#include "account/cashier/CashierServices.h"
#include "controls/button/Button.h"
#include "dialogs/framework/ZevazDialog.h"
#include "lobby/shared/AccountStores.h"

namespace Zevaz::cdm {
class CLobbyRequests;
}

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// The money operations both cashiers offer, mixed into the cashier dialog (which must also be
// an IZevazDialog and an IForm): each control id opens its window. Web pages open only at
// http and https addresses (else the player is told the page is not configured), and a
// second click on an action whose page is still open raises that page.
class CCashierButtonEventProcessor : public scl::IButtonEvents {
public:
    enum : int {
        kDepositId = 10420,
        kFinancialHistoryId = 10427,
        kWithdrawalId = 10428,
        kTransferId = 10432,
        kStoreId = 10433,
        kBonusesId = 10434,
        kWithdrawalRequestsId = 10437,
        kVipStatusId = 10439,
        kTournamentTicketsId = 10448,
    };

    // Opens the player's tournament tickets over the cashier.
    using TicketsOpener = std::function<void(gui::IZevazDialog* owner)>;

    // The account's stores and the players' search (for the transfer's recipient) are the
    // model's, handed where the cashier is made.
    CCashierButtonEventProcessor(CCashierServices services, CAccountStores account,
                                 cdm::CLobbyRequests& players, TicketsOpener showTickets);
    ~CCashierButtonEventProcessor() override;

    void onButtonClicked(scl::IButton* button) override;
    // Runs the action of the control id; false for an id that has none.
    bool runCashierAction(int controlId);

    void openDeposit();
    void openFinancialHistory();
    void openWithdrawal();
    void openTransfer();
    void openStore();
    void openBonuses();
    void openWithdrawalRequests();
    void openVipStatus();
    void openTournamentTickets();
    // The verification window, modally over the cashier.
    void openVerification();

    // The page window an action opened and that is still open; null otherwise.
    gui::IZevazDialog* openPage(int controlId) const;

protected:
    const CCashierServices& services() const { return m_services; }
    const CAccountStores& accountStores() const { return m_account; }
    // Runs a window modally over the cashier and returns its result.
    virtual int runModal(gui::IZevazDialog& dialog);

    using PageMaker = std::function<gui::IZevazDialog*(const CStringUtf8& address)>;
    // Opens the page window of an action at the configured endpoint, non-modally, or raises
    // the one already open. A maker that made no window leaves nothing open.
    void openWebPage(int controlId, const char* endpoint, const PageMaker& make);

private:
    gui::IZevazDialog* cashierDialog() const;
    scl::IForm* cashierForm() const;

    CCashierServices m_services;
    CAccountStores m_account;
    cdm::CLobbyRequests& m_players;
    TicketsOpener m_showTickets;
    std::map<int, gui::IZevazDialog*> m_pages;
};

}  // namespace Zevaz::forms
