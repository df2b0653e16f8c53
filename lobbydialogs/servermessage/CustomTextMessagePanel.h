#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "controls/viewstack/ViewStackController.h"
#include "controls/web/Banner.h"
#include "datamodel/connection/ServerCB.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "lobby/shared/AccountStores.h"
#include "lobby/shared/LobbyListSources.h"

namespace Zevaz::cc {
class CTableOpener;
class CTournamentNavigation;
}  // namespace Zevaz::cc

namespace Zevaz::forms {

// What a server's text message reads and opens through, handed by the window that makes it:
// the web pages its links name, the tournament and table windows they open, and the lists'
// sources it asks a linked table or tournament of (and waits on).
struct CServerMessageParts {
    cdm::CClientDataModel* model;
    cc::CNotificationPump* pump;
    CAccountWebLinks web;
    cc::CTournamentNavigation& tournaments;
    cc::CTableOpener& opener;
    CLobbyListSources sources;
};

// A text message of the lobby server shown for a while in a small panel over the lobby or a
// table window; its links open a tournament lobby, a table or the cashier. The owner window
// keeps at most one and deletes it when the next message comes.
class ICustomTextMessagePanel : public scl::IStaticEvents,
                                public scl::IButtonEvents,
                                public scl::IBannerEvents {
public:
    static constexpr int kTimerId = 1000;
    static constexpr int kCloseId = 7;
    static constexpr int kDefaultSeconds = 30;
    // Entries kept per pending list: the oldest goes first.
    static constexpr std::size_t kMaxPending = 16;

    // A panel of the window kind (0 widget, 1 QML), else null. skinSource: the window whose
    // skin lays out and words the panel (a table window), or null for the client skin.
    static ICustomTextMessagePanel* create(int kind, const CServerMessageParts& parts,
                                           gui::CZevazDialogsHolder* ownerHolder,
                                           gui::IZevazDialog* skinSource,
                                           const kel::base::CStringUtf8& text, int seconds,
                                           bool animated);

    ~ICustomTextMessagePanel() override;

    bool onStaticLinkActivated(scl::IStatic* control, const kel::base::CStringUtf8& url) override;
    void onButtonClicked(scl::IButton* button) override;
    bool onBannerEvent(scl::IBanner* banner, const kel::base::CStringUtf8& command) override;
    virtual void retryPendingRequests(const cdm::CNotification* notification);

    virtual gui::IZevazPanel& panel() = 0;
    virtual gui::IZevazDialog& dialog() = 0;

    int secondsLeft() const { return m_secondsLeft; }
    const kel::base::CStringUtf8& text() const { return m_text; }
    scl::IStatic& textStatic() { return *m_textStatic; }
    scl::IButton& closeButton() { return *m_closeButton; }
    std::uint32_t backgroundColor() const { return m_backgroundColor; }
    std::uint32_t frameColor() const { return m_frameColor; }
    const std::vector<std::uint32_t>& pendingLobbies() const { return m_pendingLobbies; }
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pendingTournamentTables() const {
        return m_pendingTournamentTables;
    }
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pendingCashTables() const {
        return m_pendingCashTables;
    }
    // Run once when the panel object goes (the owner forgets it).
    void setDestroyedHandler(std::function<void()> handler) { m_destroyed = std::move(handler); }

protected:
    ICustomTextMessagePanel(const CServerMessageParts& parts, gui::IZevazDialog* skinSource,
                            const kel::base::CStringUtf8& text, int seconds, bool animated);

    void onTournamentUpdated(std::uint32_t tournamentId);
    void onTablesListUpdated(std::int32_t gameType);
    void releaseServers();
    void readColors(gui::CResLoader& loader, const kel::base::CStringUtf8& layoutPath);

    const CServerMessageParts m_parts;
    gui::IZevazDialog* m_skinSource;
    kel::base::CStringUtf8 m_text;
    int m_secondsLeft;
    bool m_animated;
    std::unique_ptr<scl::CViewStackController> m_textAnimator;
    std::vector<std::uint32_t> m_pendingLobbies;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_pendingTournamentTables;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_pendingCashTables;
    std::vector<cdm::CServerRef> m_servers;
    std::unique_ptr<scl::IStatic> m_textStatic;
    std::unique_ptr<scl::IButton> m_closeButton;
    std::uint32_t m_backgroundColor = 0xFFFFFFFFu;
    std::uint32_t m_frameColor = 0xFF000000u;

private:
    std::function<void()> m_destroyed;
};

// Which windows take a kind-72 notification: the lobby by bit 0x10000, a table window by bit
// 0x20000 when the message names no other table or tournament.
bool lobbyTakesServerMessage(const cdm::CNotification& notification);
bool tableTakesServerMessage(const cdm::CNotification& notification, std::uint32_t tableId,
                             std::uint32_t tournamentId);

// Shows kind-72 messages in one window: a new message replaces the shown one.
class CServerMessageHolder {
public:
    // owner: the window the panel lies in, with its dialogs holder; skinSource as for the
    // panel.
    CServerMessageHolder(const CServerMessageParts& parts, gui::CWidgetZevazDialog& owner,
                         gui::CZevazDialogsHolder* ownerHolder, gui::IZevazDialog* skinSource);
    // The shown panel goes with the holder, its pending links with it.
    ~CServerMessageHolder();
    CServerMessageHolder(const CServerMessageHolder&) = delete;
    CServerMessageHolder& operator=(const CServerMessageHolder&) = delete;

    // False when the skin has no panel node (nothing is shown).
    bool show(const kel::base::CStringUtf8& text, int seconds, bool animated);
    ICustomTextMessagePanel* shown() const { return m_panel; }

private:
    void forget();
    void dropShown();

    const CServerMessageParts m_parts;
    gui::CWidgetZevazDialog& m_owner;
    gui::CZevazDialogsHolder* m_ownerHolder;
    gui::IZevazDialog* m_skinSource;
    ICustomTextMessagePanel* m_panel = nullptr;
};

}  // namespace Zevaz::forms
