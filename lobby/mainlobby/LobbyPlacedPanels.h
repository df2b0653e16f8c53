#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "base/text/StringUtf8.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/shared/JackpotPill.h"

namespace Zevaz::cc {
class CAppSession;
}
namespace Zevaz::cdm {
class CPlayerAccountStore;
}
namespace Zevaz::scl {
class IButton;
class IMenuEvents;
class IStatic;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class CCasinoGamesListHTMLPanel;
class CLobbyCasinoTabs;
class CLobbyTabs;
class CLobbyWebPages;
class CSpinAndGoPanel;
struct CSpinAndGoParts;

// Panels of the windows above the lobby that it places in its layout; each maker returns a new,
// not yet placed panel, or null when the skin does not lay it out.
struct CLobbyPanelMakers {
    // Under the lobby's layout path, made only when the skin has the node.
    std::function<gui::IZevazPanel*(const kel::base::CStringUtf8& layoutPath)> jackpotContainer;
    std::function<gui::IZevazPanel*(const kel::base::CStringUtf8& layoutPath)> languageButton;
    // Closes the language button's open list, if any; false when none was open.
    std::function<bool(gui::IZevazPanel& languageButton)> closeLanguageList;
    // Without a maker the lobby places its own cashier corner where the skin lays it out.
    std::function<gui::IZevazPanel*()> cashierButton;
    // The lobby's registry hears when these two close.
    std::function<gui::IZevazPanel*(gui::CZevazDialogsHolder* owner)> wallet;
    // The server's text and its number.
    std::function<gui::IZevazPanel*(gui::CZevazDialogsHolder* owner,
                                    const kel::base::CStringUtf8& text, int number)>
        customText;
};

// What the placed panels read of the main lobby and ask of it.
class ILobbyPlacedPanelsHost {
public:
    virtual ~ILobbyPlacedPanelsHost() = default;
    virtual const CLobbyTabs& tabs() const = 0;
    // The section shown (-1: none).
    virtual int section() const = 0;
    // The casino list's categories are its tabs.
    virtual CLobbyCasinoTabs& casinoTabs() = 0;
    // A registration in the spin-and-go panel lists the new tournaments at once.
    virtual void requestCurrentList() = 0;
    // The game-type banner and the promotions pages stand among the panels.
    virtual CLobbyWebPages& webPages() = 0;
    // The window's own controls the panels stand in for: the jackpot statics, the cashier
    // button.
    virtual scl::IStatic& st(const char* path) = 0;
    virtual scl::IButton& btn(const char* path) = 0;
};

// The main lobby's placed panels: the jackpot container (or its two statics), the cashier and
// language buttons, the wallet, the server's custom text, the "more" menu, and the embedded
// spin-and-go and casino panels. Each build places them anew; the popups among them close on
// Escape, activation, a button press and before a new geometry. GUI thread only.
class CLobbyPlacedPanels {
public:
    CLobbyPlacedPanels(ILobbyPlacedPanelsHost& host, gui::CWidgetZevazDialog& window,
                       gui::CZevazDialogsHolder& registry, scl::IMenuEvents& menuEvents,
                       const CSpinAndGoParts& spinAndGo, const cdm::CPlayerAccountStore& account);
    ~CLobbyPlacedPanels();
    CLobbyPlacedPanels(const CLobbyPlacedPanels&) = delete;
    CLobbyPlacedPanels& operator=(const CLobbyPlacedPanels&) = delete;

    // Set before the lobby is laid out.
    void setMakers(CLobbyPanelMakers makers) { m_makers = std::move(makers); }

    // ---- build ----
    // The jackpot container where the skin has one (the statics of a build before go), else the
    // two jackpot statics, which show the amount known last; the container goes with a skin
    // that has no node for it.
    void placeJackpot();
    // The jackpot pill over the two statics: the room's amount, or nothing while it is unknown.
    CJackpotPill& jackpot() { return m_jackpot; }
    // The cashier panel (made anew, as the player had it) where it is laid out; false where the
    // window's own cashier button stands in.
    bool placeCashierButton();
    void placeLanguageButton();
    // The spin-and-go panel (where the skin lays it out; shown with the spin-and-go list) and
    // the casino games list (on the casino page) placed again from the skin and refreshed; a
    // panel whose placing fails is hidden and the other still placed.
    void placeEmbedded();
    // Each shows on its own page: the spin-and-go panel with the spin-and-go list.
    void showEmbedded();
    // Before a rebuild: the more menu goes (it is laid out from the old skin, and opened anew);
    // the wallet and the server's text go, to come back after it where the new skin lays them
    // out.
    void beforeRebuild();
    // After a rebuild the wallet and the server's text that were open are made anew (in the
    // language and at the place of the rebuild), and the shown panels come back above the
    // controls made anew: the casino list under its tabs, then the embedded and banner panels,
    // the custom text and the wallet.
    void afterRebuild();
    // Closing: every placed panel goes.
    void deleteAll();
    // A closing panel is forgotten.
    void forget(const gui::IZevazDialog* dialog);

    // ---- popups ----
    // Whether the skin's wallet button opens the wallet panel here.
    bool offersWallet() const { return static_cast<bool>(m_makers.wallet); }
    // Opens the wallet over the lobby, or closes it when it is open.
    void toggleWallet();
    // The "more" menu: made and shown over the lobby, or closed when it is shown.
    void toggleMoreMenu();
    void closeMoreMenu();
    // Shows the server's text in its panel (plain text), replacing a shown one.
    void showCustomText(const kel::base::CStringUtf8& text, int number);
    // The language button's list closes, and the "more" menu unless asked to stay.
    void closePopups(bool keepMoreMenu);
    // Escape closes the language list when it is open, else the wallet (true: the key is
    // taken); else the more menu goes and the key goes on to the window.
    bool closeOnEscape();

    // Whether the section shown is a banner page (promotions, rewards): no list there.
    bool isBannerView() const;

    // The placed panels, null where none was made.
    gui::IZevazPanel* jackpotContainer() const { return m_jackpotContainer; }
    gui::IZevazPanel* languageButton() const { return m_languageButton; }
    gui::IZevazPanel* cashierButton() const { return m_cashierButton; }
    gui::IZevazPanel* wallet() const { return m_wallet; }
    gui::IZevazPanel* customText() const { return m_customText; }
    gui::IZevazPanel* moreMenu() const { return m_moreMenu; }
    CSpinAndGoPanel& spinAndGo() { return *m_spinAndGo; }
    CCasinoGamesListHTMLPanel& casino() { return *m_casino; }

private:
    // The wallet and the server's text of a skin used before go when the skin now in use has
    // no node for them.
    void dropPanelsWithoutNode();
    bool placeJackpotContainer();
    void restack();

    ILobbyPlacedPanelsHost& m_host;
    gui::CWidgetZevazDialog& m_window;
    gui::CZevazDialogsHolder& m_registry;
    scl::IMenuEvents& m_menuEvents;
    cc::CAppSession& m_session;
    // The cashier corner's balance.
    const cdm::CPlayerAccountStore& m_account;
    CLobbyPanelMakers m_makers;
    // The two jackpot statics, where the skin has no container for them.
    CJackpotPill m_jackpot;
    gui::CPanelRef<gui::IZevazPanel> m_jackpotContainer;
    gui::CPanelRef<gui::IZevazPanel> m_languageButton;
    gui::CPanelRef<gui::IZevazPanel> m_cashierButton;
    gui::CPanelRef<gui::IZevazPanel> m_wallet;
    gui::CPanelRef<gui::IZevazPanel> m_customText;
    gui::CPanelRef<gui::IZevazPanel> m_moreMenu;
    // The server's text shown last, to show it again after a rebuild.
    kel::base::CStringUtf8 m_customTextShown;
    int m_customTextNumber = 0;
    // What a rebuild reopens.
    bool m_reopenWallet = false;
    bool m_reopenCustomText = false;
    // Held here; placed into the window's form, never deleted by closing.
    std::unique_ptr<CSpinAndGoPanel> m_spinAndGo;
    std::unique_ptr<CCasinoGamesListHTMLPanel> m_casino;
};

}  // namespace Zevaz::forms
