#pragma once

#include <cstdint>
#include <memory>

#include "account/cashier/CashierActions.h"
#include "dialogs/web/BanneredForm.h"

namespace Zevaz::forms {

// The one web cashier: the room's cashier site in a skinned window, opened on a page (for a
// player's nick on the transfer page). The page's commands ("show-verification",
// "show-confirm", "opendepositwindow", "opencashoutwindow"; exact names, from the main frame of
// a room page only) run after the page's call returned; a confirmation shows its texts as
// plain text and answers through the page function "confirmationDone". Log-out closes it.
class CCashierHTMLDialog : public CWidgetBanneredDialog, public CCashierButtonEventProcessor {
public:
    static constexpr int kLeaveId = 0;
    static constexpr int kRefreshId = 10444;

    CCashierHTMLDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                       CCashierServices services, CAccountStores account,
                       cdm::CLobbyRequests& players, TicketsOpener showTickets, std::int32_t page,
                       const CStringUtf8& nick);
    ~CCashierHTMLDialog() override;

    // The open web cashier, null when none.
    static CCashierHTMLDialog* current();

    void createControls() override;
    void createBanner() override;
    bool onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) override;
    void onButtonClicked(scl::IButton* button) override;
    void onNotification(const cdm::CNotification* notification) override;

    // Switches the shown site to the page in place (no reload); before the page exists it only
    // keeps page and nick for the load. Page 0 changes nothing.
    void setPage(std::int32_t page, const CStringUtf8& nick);
    // The page function "refreshContent".
    void refreshContent();
    // The player's answer to a page's question, reported as "confirmationDone"(id, "1" or "2").
    void askConfirmation(const CStringUtf8& id, const CStringUtf8& content,
                         const CStringUtf8& title);

    std::int32_t page() const { return m_page; }
    const CStringUtf8& nick() const { return m_nick; }

protected:
    // A Yes/No question over the cashier, the texts shown as plain text; true for Yes.
    virtual bool confirm(const CStringUtf8& text, const CStringUtf8& title);
    // Runs a script in the page; nothing while it is not loaded.
    virtual void runPageScript(const CStringUtf8& script);
    virtual void showVerification();

private:
    std::int32_t m_page;
    CStringUtf8 m_nick;
    std::unique_ptr<scl::IButton> m_leave;
    std::unique_ptr<scl::IButton> m_refresh;
};

// Opens the web cashier (made on first use, shown without an owner) or switches the open one
// to the page; page 0 leaves an open cashier as it is. It does not raise the window: callers
// that want it in front bring it there. A new cashier is made with the model, pump, services,
// account stores, players' search and tickets opener; an open one keeps those it was made with.
CCashierHTMLDialog* showWebCashier(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                   const CCashierServices& services, const CAccountStores& account,
                                   cdm::CLobbyRequests& players,
                                   const CCashierButtonEventProcessor::TicketsOpener& showTickets,
                                   std::int32_t page, const CStringUtf8& nick);
// The same for a page named as the site names it, brought to the front: the opener the program
// installs for the windows below the cashier (tournament dialogs, lobby).
void showWebCashierInFront(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                           const CCashierServices& services, const CAccountStores& account,
                           cdm::CLobbyRequests& players,
                           const CCashierButtonEventProcessor::TicketsOpener& showTickets,
                           const CStringUtf8& pageName, const CStringUtf8& nick);
// Closes and deletes the web cashier; the program calls it once at shutdown.
void destroyWebCashier();

}  // namespace Zevaz::forms
