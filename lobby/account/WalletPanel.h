#pragma once

#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/images/Image.h"
#include "controls/static/Static.h"
#include "controls/touchlist/TouchedListView.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "protocol/records/LobbyRecords.h"
#include "services/web/WebServicesRequestor.h"

#include "lobby/account/AccountLinks.h"

namespace Zevaz::cc {
class CAppAnalytics;
class CAppSession;
class CNotificationPump;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
class CTournamentRequests;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// The player's wallet: balance and money in play for every money type the skin lays out, the
// active tournament tickets, and buttons for the tickets window, the account page and closing.
// Closes like a popup on a press outside its text background, on its buttons and at logout.
class CWalletPanel : public gui::CWidgetZevazPanel,
                     public scl::ITouchedListViewEvents,
                     public scl::IButtonEvents,
                     public cc::IWebServicesRequestorEvents {
public:
    static constexpr std::int32_t kBalanceWebRequest = 19;

    // What the wallet reads and asks: the account's stores, the tickets' request, the session,
    // the web pages and the click counter.
    struct Links {
        cdm::CClientDataModel* dataModel;
        cc::CNotificationPump* pump;
        cc::CAppSession& session;
        CAccountStores stores;
        cdm::CTournamentRequests& tickets;
        CAccountWebLinks web;
        cc::CAppAnalytics& analytics;
    };

    // The lobby's wallet ("/wallet_panel") or the table window's ("/wallet_table_panel").
    explicit CWalletPanel(const Links& links, gui::CZevazDialogsHolder* owner = nullptr,
                          kel::base::CStringUtf8 layoutPath = "/wallet_panel");
    ~CWalletPanel() override;

    kel::base::CStringUtf8 getCaption() const override;
    kel::base::CStringUtf8 getLayoutPath() const override { return m_layoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return m_layoutPath; }
    void loadLayout() override;
    void createControls() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onClose(int code) override;
    void onMousePress(const scl::CPoint& p, bool left, bool right) override;

    int getItemCount(scl::ITouchedListView* view) override;
    void prepareCell(scl::ITouchedListView* view, int row, int column, bool selected,
                     scl::CTouchedListViewCellData& cell) override;
    void onCellClicked(scl::ITouchedListView* view, int row, int column,
                       const scl::CPoint& point) override;
    void onButtonClicked(scl::IButton* button) override;
    void onWebRequestStarted(cc::CWebServicesRequestor* requestor, std::int32_t type,
                             std::int32_t requestId) override;
    void onWebRequestCompleted(cc::CWebServicesRequestor* requestor, std::int32_t type,
                               std::int32_t requestId, bool success,
                               const cc::CWebDataTree& result) override;

    // Earlier expiration first; on the same date the smaller amount.
    static bool ticketLess(const CGrantTicketInfo& a, const CGrantTicketInfo& b);
    // The seconds from now until the expiration; 0 for a past, zero or unreadable date.
    static std::int64_t secondsLeft(const kel::base::CStringUtf8& expiration,
                                    const kel::base::CStringUtf8& now);

    const std::vector<CGrantTicketInfo>& tickets() const { return m_tickets; }
    std::uint32_t ticketCount() const { return m_ticketCount; }
    // The money types that have a row, in the currency store's order.
    std::vector<std::int32_t> moneyTypes() const;
    // The row's value texts (money, then money in play); empty when the type has no row.
    kel::base::CStringUtf8 valueText(std::int32_t moneyType, bool inPlay) const;
    kel::base::CStringUtf8 captionText(std::int32_t moneyType, bool inPlay) const;
    scl::IStatic& noTicketsLabel() { return *m_noTickets; }
    scl::ITouchedListView& ticketsList() { return *m_list; }
    scl::IButton& ticketsButton() { return *m_ticketsButton; }
    scl::IButton& accountButton() { return *m_accountButton; }
    scl::IButton& closeButton() { return *m_closeButton; }

private:
    struct MoneyRow {
        std::int32_t moneyType = 0;
        std::unique_ptr<scl::IStatic> caption, info, value;
        std::unique_ptr<scl::IStatic> inPlayCaption, inPlayInfo, inPlayValue;
    };
    void addMoneyRow(std::int32_t moneyType, const kel::base::CStringUtf8& currencyName);
    void refreshMoney();
    void onTicketList(const CMessage* reply);
    void showTicketControls();
    void closeWallet();
    const MoneyRow* row(std::int32_t moneyType) const;
    kel::base::CStringUtf8 ticketsButtonText() const;

    Links m_links;
    std::vector<CGrantTicketInfo> m_tickets;
    std::uint32_t m_ticketCount = 0;
    kel::base::CStringUtf8 m_layoutPath;
    std::unique_ptr<scl::IStatic> m_textBackground;
    std::unique_ptr<scl::IStatic> m_noTickets;
    std::unique_ptr<scl::ITouchedListView> m_list;
    std::unique_ptr<scl::IButton> m_ticketsButton;
    std::unique_ptr<scl::IButton> m_accountButton;
    std::unique_ptr<scl::IButton> m_closeButton;
    scl::CImage m_ticketImage;
    std::vector<std::unique_ptr<MoneyRow>> m_rows;
    bool m_listening = false;
};

}  // namespace Zevaz::forms
