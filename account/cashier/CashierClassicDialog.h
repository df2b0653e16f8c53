#pragma once

#include <QTimer>

#include <map>
#include <memory>
#include <vector>

#include "account/cashier/CashierActions.h"
#include "controls/grid/Grid.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/static/Static.h"
#include "controls/web/Banner.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/layout/RatingImages.h"

namespace Zevaz::forms {

// The parts of the player's address that are set, in the order address, city, state, zip
// code, country, joined by ", ".
CStringUtf8 accountAddressLine(const cdm::CUserDetails& details);
// The name the cashier shows: the display name when the room says so and there is one.
CStringUtf8 shownPlayerName(const cdm::CUserDetails& details, bool useDisplayName);

// One row of the money grid: a real-money currency with money on hand or at the tables.
struct CCashierMoneyRow {
    std::int32_t moneyType = 0;
    std::int64_t balance = 0;
    std::int64_t tableStacks = 0;
};

// The native cashier: personal data, the real-money balances (available, in play, total,
// tournament money, blocked only while above 0), custom moneys, level and rating, a grid of
// the real-money currencies in use, the room's banners, and a button for each cashier action.
// The amount in play is asked again at the configured interval, from reply to reply.
class CCashierClassicDialog : public gui::CWidgetZevazDialog,
                              public CCashierButtonEventProcessor,
                              public scl::IHyperLinkEvents,
                              public scl::IGridEvents {
public:
    static constexpr int kGridId = 10455;
    static constexpr int kRatingInfoId = 10431;
    static constexpr int kRefreshId = 10444;
    static constexpr int kMainTabId = 10453;
    static constexpr int kAdditionalTabId = 10454;
    static constexpr std::int32_t kAccountWindowsRefresh = 75;

    CCashierClassicDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                          CCashierServices services, CAccountStores account,
                          cdm::CLobbyRequests& players, TicketsOpener showTickets);
    ~CCashierClassicDialog() override;

    static CCashierClassicDialog* current();

    CStringUtf8 getLayoutPath() const override { return "/cashier"; }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* button) override;
    bool onHyperLinkClicked(scl::IHyperLink* link) override;
    void onNotification(const cdm::CNotification* notification) override;

    int getRowCount(scl::CGrid* grid) override;
    CStringUtf8 getCellValue(scl::CGrid* grid, int row, const CStringUtf8& column) override;

    void updateAccountView();
    // The in-play timer ran out: ask again while logged in.
    void onInPlayTimer();

    const std::vector<CCashierMoneyRow>& moneyRows() const { return m_rows; }
    scl::IStatic& control(const char* path) { return *m_statics.at(path); }
    const QTimer& inPlayTimer() const { return m_inPlayTimer; }
    std::size_t bannerCount() const { return m_banners.size(); }
    // The main tab, or the second tab with its web panel (skins with "/tabbar/additional_panel").
    void selectTab(int id);
    int selectedTab() const { return m_tab; }
    gui::IZevazPanel* additionalPanel() const { return m_additional; }
    scl::IButton& tabButton(bool additional) { return additional ? *m_additionalTab : *m_mainTab; }

private:
    void requestBalances();

    std::map<CStringUtf8, std::unique_ptr<scl::IStatic>> m_statics;
    std::map<CStringUtf8, std::unique_ptr<scl::IButton>> m_buttons;
    std::unique_ptr<scl::IHyperLink> m_ratingInfo;
    std::unique_ptr<scl::CGrid> m_grid;
    std::vector<std::unique_ptr<scl::IBanner>> m_banners;
    gui::CRatingImages m_ratingImages;
    std::vector<CCashierMoneyRow> m_rows;
    QTimer m_inPlayTimer;
    std::unique_ptr<scl::IButton> m_mainTab;
    std::unique_ptr<scl::IButton> m_additionalTab;
    gui::CPanelRef<gui::IZevazPanel> m_additional;
    int m_tab = kMainTabId;
};

// Opens the classic cashier (made on first use, shown without an owner).
CCashierClassicDialog* showClassicCashier(
    cdm::CClientDataModel* model, cc::CNotificationPump* pump, const CCashierServices& services,
    const CAccountStores& account, cdm::CLobbyRequests& players,
    const CCashierButtonEventProcessor::TicketsOpener& showTickets);

}  // namespace Zevaz::forms
