#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/progress/ProgressBar.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "dialogs/web/BanneredForm.h"
#include "services/web/WebServicesRequestor.h"

namespace Zevaz::cc {
class CAppSession;
class CAppWebServices;
class CNotificationPump;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
}

namespace Zevaz::forms {

// The chest of money's page; the page learns where the chest web API lives.
class CChestDialog : public CWidgetBanneredDialog {
public:
    CChestDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    void createControls() override;
};

// The players who opened a chest, as a web popup with a close button.
class CChestWinnersPanel : public CWidgetBanneredPanel, public scl::IButtonEvents {
public:
    static constexpr int kCloseId = 7;

    CChestWinnersPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                       gui::CZevazDialogsHolder* owner);
    ~CChestWinnersPanel() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    scl::IButton& closeButton() { return *m_close; }

private:
    std::unique_ptr<scl::IButton> m_close;
};

// The lobby's chest corner: a chest button, an open button and a link counting the players
// who opened a chest, asked of the web services now and then; the link shows the winners,
// which the panel owns (it hears of their close as their dialogs holder).
class CGiftPanel : public gui::CWidgetZevazPanel,
                   public gui::CZevazDialogsHolder,
                   public scl::IButtonEvents,
                   public scl::IHyperLinkEvents,
                   public cc::IWebServicesRequestorEvents {
public:
    static constexpr int kChestTimerId = 777;
    static constexpr std::int32_t kChestsRequest = 5;
    enum : int { kChestId = 10001, kOpenId = 10002, kPlayersId = 10003 };

    CGiftPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
               cc::CAppSession& session, cc::CAppWebServices& webServices);
    ~CGiftPanel() override;

    // The phones have a layout of their own.
    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onTimer(scl::CTimer* timer) override;
    bool onKeyPressed(int key, int modifiers) override;
    void onClose(int code) override;

    void onButtonClicked(scl::IButton* button) override;
    bool onHyperLinkClicked(scl::IHyperLink* link) override;
    void onWebRequestCompleted(cc::CWebServicesRequestor* requestor, std::int32_t type,
                               std::int32_t requestId, bool success,
                               const cc::CWebDataTree& result) override;

    // A closing winners panel is forgotten; the window around is painted afresh.
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;

    void requestChests();
    // The same request on a later turn, while the panel lives.
    void scheduleChestsRequest();
    void openChest();
    // An open winners panel slides away and closes with result 0.
    void closeWinnersPanel();
    // Opens the winners popup (as a modal popup when asked).
    void reopenWinnersPanel(bool modal);

    int requestIntervalMs() const { return m_intervalMs; }
    bool isPlayersCountKnown() const { return m_countKnown; }
    std::int32_t playersCount() const { return m_count; }
    gui::IZevazPanel* winnersPanel() const { return m_winners; }
    kel::base::CStringUtf8 playersText() const;
    scl::IHyperLink& playersLink() { return *m_players; }
    scl::IButton& chestButton() { return *m_chest; }
    scl::IStatic& giftLabel() { return *m_gift; }

private:
    void setTooltips(const kel::base::CStringUtf8& text);
    void toggleWinners(bool modal);

    cc::CAppSession& m_session;
    cc::CAppWebServices& m_webServices;
    int m_intervalMs;
    bool m_countKnown = false;
    std::int32_t m_count = 0;
    bool m_listening = false;
    std::unique_ptr<scl::IStatic> m_progressBackground;
    std::unique_ptr<scl::IProgressBar> m_progress;
    std::unique_ptr<scl::IButton> m_chest;
    std::unique_ptr<scl::IButton> m_open;
    std::unique_ptr<scl::IStatic> m_gift;
    std::unique_ptr<scl::IStatic> m_playersLabel;
    std::unique_ptr<scl::IHyperLink> m_players;
    gui::CPanelRef<gui::IZevazPanel> m_winners;
};

}  // namespace Zevaz::forms
