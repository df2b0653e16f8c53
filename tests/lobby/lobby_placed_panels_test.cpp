// The main lobby's placed panels as the player meets them: the panels of the windows above
// placed where the skin lays them out, the wallet and the server's text over a rebuild, the
// jackpot pill, the "more" menu, the spin-and-go and casino pages, and the popups that Escape,
// activation and a new geometry close.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../app/app_test_support.h"
#include "base_skin_support.h"
#include "datamodel/model/ClientDataModel.h"
#include "dialogs/web/CasinoDialogs.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/menu/LobbyMenuBar.h"
#include "lobby/shared/MoreMenu.h"
#include "lobby/spingo/SpinAndGoPanel.h"
#include "lobby_test_support.h"
#include "main_lobby_fixture.h"
#include "recording_lobby.h"
#include "services/settings/AppSettings.h"
#include "tests/support/qt/MessageBoxes.h"

namespace vztest::placedpanels {

using kel::base::CStringUtf8;
using Zevaz::forms::CMainLobby;

// The main lobby's own fixture: the panels are read from a lobby of the base skin or a skin of
// the test's own.
class PlacedPanelsTest : public vztest::MainLobbyFixture {
protected:
    // The lobby built with a language button whose list counts its closings in listsClosed.
    TestLobby& openWithLanguageButton();
    int listsClosed = 0;
};

// A panel of a window above the lobby, laid out at a path of the test's choice.
class PlacedPanel : public Zevaz::gui::CWidgetZevazPanel {
public:
    PlacedPanel(Zevaz::cc::CAppManager& manager, CStringUtf8 path,
                Zevaz::gui::CZevazDialogsHolder* owner = nullptr)
        : CWidgetZevazPanel(manager.dataModel(), manager.notificationPump(), owner, false),
          m_path(std::move(path)) {}
    CStringUtf8 getLayoutPath() const override { return m_path; }
    CStringUtf8 getDialogType() const override { return m_path; }

private:
    CStringUtf8 m_path;
};

PlacedPanelsTest::TestLobby& PlacedPanelsTest::openWithLanguageButton() {
    lobby = std::make_unique<TestLobby>(manager);
    Zevaz::forms::CLobbyPanelMakers makers;
    makers.languageButton = [this](const CStringUtf8& path) -> Zevaz::gui::IZevazPanel* {
        return new PlacedPanel(manager, path);
    };
    makers.closeLanguageList = [this](Zevaz::gui::IZevazPanel&) {
        ++listsClosed;
        return false;
    };
    lobby->placedPanels().setMakers(makers);
    lobby->createTopLevel(nullptr);
    return *lobby;
}

TEST_F(PlacedPanelsTest, PanelsOfTheWindowsAboveArePlacedWhereTheSkinLaysThemOut) {
    lobby = std::make_unique<TestLobby>(manager);
    std::vector<std::string> asked;
    Zevaz::forms::CLobbyPanelMakers makers;
    makers.languageButton = [&](const CStringUtf8& path) -> Zevaz::gui::IZevazPanel* {
        asked.push_back(std::string("language ") + path.c_str());
        return new PlacedPanel(manager, path);
    };
    makers.jackpotContainer = [&](const CStringUtf8& path) -> Zevaz::gui::IZevazPanel* {
        asked.push_back(std::string("jackpot ") + path.c_str());
        return nullptr;
    };
    makers.cashierButton = [&]() -> Zevaz::gui::IZevazPanel* {
        asked.push_back("cashier");
        return nullptr;
    };
    makers.wallet = [&](Zevaz::gui::CZevazDialogsHolder* owner) -> Zevaz::gui::IZevazPanel* {
        asked.push_back("wallet");
        return new PlacedPanel(manager, "/mainlobby/language_button_panel", owner);
    };
    lobby->placedPanels().setMakers(makers);
    lobby->createTopLevel(nullptr);
    TestLobby& window = *lobby;
    ASSERT_TRUE(window.isCreated());
    // The base skin lays out a language button but no jackpot container and no cashier panel:
    // the lobby's own cashier button and jackpot statics stand in for those.
    EXPECT_EQ(asked,
              (std::vector<std::string>{"cashier", "language /mainlobby/language_button_panel"}));
    ASSERT_NE(window.placedPanels().languageButton(), nullptr);
    EXPECT_FALSE(window.placedPanels().languageButton()->panelForm().formWindow()->isHidden());
    EXPECT_EQ(window.placedPanels().languageButton()->position().left(), 500);
    EXPECT_TRUE(window.controls().buttonAt("/btn_cashier")->window().isCreated());
    EXPECT_TRUE(window.controls().staticAt("/jackpot-label")->window().isCreated());
    EXPECT_EQ(window.placedPanels().jackpotContainer(), nullptr);
    // A rebuild makes the panels anew.
    window.rebuildLayout(false);
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_NE(window.placedPanels().languageButton(), nullptr);

    // The wallet toggles, and a wallet that closes itself is forgotten.
    window.placedPanels().toggleWallet();
    ASSERT_NE(window.placedPanels().wallet(), nullptr);
    window.placedPanels().toggleWallet();
    EXPECT_EQ(window.placedPanels().wallet(), nullptr);
    window.placedPanels().toggleWallet();
    ASSERT_NE(window.placedPanels().wallet(), nullptr);
    // A rebuild makes the buttons anew; the open wallet stays above them.
    const auto stackIndex = [](const Zevaz::scl::IWindow& w) {
        return w.qtWidget()->parentWidget()->children().indexOf(w.qtWidget());
    };
    window.rebuildLayout(false);
    ASSERT_NE(window.placedPanels().wallet(), nullptr);
    const Zevaz::scl::IWindow& wallet = *window.placedPanels().wallet()->panelForm().formWindow();
    const Zevaz::scl::IWindow& button = window.controls().buttonAt("/btn_wallet")->window();
    ASSERT_EQ(wallet.qtWidget()->parentWidget(), button.qtWidget()->parentWidget());
    EXPECT_GT(stackIndex(wallet), stackIndex(button));
    window.placedPanels().wallet()->panelForm().closeForm(0);
    EXPECT_EQ(window.placedPanels().wallet(), nullptr) << "the registry told the lobby";
}

// The jackpot pill shows the room's jackpot and stays away without one, also when a resize or a
// language switch makes its statics anew before the room's next figures (it showed a bare
// "$0" until then). Before any figures, and once they are lost, the jackpot is unknown: no
// empty pill either.
TEST_F(PlacedPanelsTest, TheJackpotStaticsKeepWhatTheyShowedOverARebuild) {
    TestLobby& window = open();
    const auto shown = [&window](const char* path) {
        const Zevaz::scl::IWindow& label = window.controls().staticAt(path)->window();
        return label.isCreated() && !label.isHidden();
    };
    const auto neitherShown = [&shown](const char* when) {
        EXPECT_FALSE(shown("/jackpot-label")) << when;
        EXPECT_FALSE(shown("/jackpot-background")) << when;
    };
    neitherShown("before the room's figures");
    window.rebuildLayout(false);
    neitherShown("rebuilt before the room's figures");
    for (const std::int64_t jackpot : {std::int64_t(123456), std::int64_t(0), std::int64_t(-1)}) {
        SCOPED_TRACE(jackpot);
        window.placedPanels().jackpot().show(jackpot, 'R');
        const std::string shownText = text(window.controls().staticAt("/jackpot-label")->window());
        EXPECT_FALSE(shownText.empty());
        for (const bool rebuilt : {false, true}) {
            if (rebuilt)
                window.rebuildLayout(false);
            EXPECT_EQ(shown("/jackpot-label"), jackpot > 0) << rebuilt;
            EXPECT_EQ(shown("/jackpot-background"), jackpot > 0) << rebuilt;
            EXPECT_EQ(text(window.controls().staticAt("/jackpot-label")->window()), shownText);
        }
    }
    window.placedPanels().jackpot().show(123456, 'R');
    window.placedPanels().jackpot().forget();
    neitherShown("the figures lost");
    window.rebuildLayout(false);
    neitherShown("rebuilt with the figures lost");
}

// The open wallet and the server's text panel come back after a rebuild whose skin lays them
// out, made anew (so in the new language) with the same text, and go with a skin that has no
// node for them instead of staying as the old skin drew them.
TEST_F(PlacedPanelsTest, TheWalletAndTheServerTextGoWithTheirSkin) {
    vztest::SkinFixture all;
    vztest::loadEditedBaseSkin(all, {});
    vztest::SkinFixture bare;
    vztest::loadEditedBaseSkin(bare,
                               {{"<wallet_panel ", "<wallet_panel_gone "},
                                {"</wallet_panel>", "</wallet_panel_gone>"},
                                {"<customtextmessagepanel>", "<customtextmessagepanel_gone>"},
                                {"</customtextmessagepanel>", "</customtextmessagepanel_gone>"}});
    lobby = std::make_unique<TestLobby>(manager, &all.loader());
    Zevaz::forms::CLobbyPanelMakers makers;
    int wallets = 0;
    std::vector<std::pair<CStringUtf8, int>> texts;
    makers.wallet = [&](Zevaz::gui::CZevazDialogsHolder* owner) -> Zevaz::gui::IZevazPanel* {
        ++wallets;
        return new PlacedPanel(manager, "/wallet_panel", owner);
    };
    makers.customText = [&](Zevaz::gui::CZevazDialogsHolder* owner, const CStringUtf8& text,
                            int number) -> Zevaz::gui::IZevazPanel* {
        texts.emplace_back(text, number);
        return new PlacedPanel(manager, "/customtextmessagepanel", owner);
    };
    lobby->placedPanels().setMakers(makers);
    lobby->createTopLevel(nullptr);
    TestLobby& window = *lobby;
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    window.placedPanels().toggleWallet();
    window.placedPanels().showCustomText("Welcome", 7);
    ASSERT_NE(window.placedPanels().wallet(), nullptr);
    ASSERT_NE(window.placedPanels().customText(), nullptr);

    window.rebuildLayout(false);
    EXPECT_NE(window.placedPanels().wallet(), nullptr) << "the skin still lays it out";
    EXPECT_NE(window.placedPanels().customText(), nullptr);
    EXPECT_EQ(wallets, 2) << "made anew in the rebuild's language";
    const std::vector<std::pair<CStringUtf8, int>> twice = {{"Welcome", 7}, {"Welcome", 7}};
    EXPECT_EQ(texts, twice);
    EXPECT_FALSE(window.placedPanels().wallet()->panelForm().formWindow()->isHidden());

    window.useSkin(&bare.loader());
    window.rebuildLayout(false);
    EXPECT_TRUE(window.boxes.empty()) << window.boxes.front();
    EXPECT_EQ(window.placedPanels().wallet(), nullptr);
    EXPECT_EQ(window.placedPanels().customText(), nullptr);
    EXPECT_TRUE(window.controls().buttonAt("/btn_wallet")->window().isCreated())
        << "the button stays";
    lobby.reset();  // before the skins go
}

TEST_F(PlacedPanelsTest, TheSpinAndGoPanelAndTheCasinoListStandOnTheirOwnPages) {
    TestLobby& window = openWithPages();
    Zevaz::scl::IWindow& spin = *window.placedPanels().spinAndGo().formWindow();
    Zevaz::scl::IWindow& casino = *window.placedPanels().casino().formWindow();
    ASSERT_TRUE(spin.isCreated()) << "the base skin lays the spin-and-go panel out";
    ASSERT_TRUE(casino.isCreated());
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_TRUE(spin.isHidden()) << "not on the cash tables";
    EXPECT_TRUE(casino.isHidden());

    window.controls().buttonAt("/lobby_type_tabs/casino")->click();
    ASSERT_TRUE(window.tabs().isCasinoLobby());
    EXPECT_FALSE(casino.isHidden());
    EXPECT_TRUE(spin.isHidden());
    window.controls().buttonAt("/lobby_type_tabs/zevaz")->click();
    EXPECT_TRUE(casino.isHidden());

    // A ready data model places both again; a rebuild keeps them.
    manager.dataModel()->postNotification(Zevaz::cdm::ntReady);
    turn();
    window.rebuildLayout(false);
    EXPECT_TRUE(spin.isCreated());
    EXPECT_TRUE(spin.isHidden());
    EXPECT_TRUE(casino.isCreated());
}

TEST_F(PlacedPanelsTest, ActivationClosesTheLanguageListAndOtherButtonsTheMoreMenuToo) {
    TestLobby& window = openWithLanguageButton();
    ASSERT_NE(window.placedPanels().languageButton(), nullptr);

    window.placedPanels().toggleMoreMenu();
    ASSERT_NE(window.placedPanels().moreMenu(), nullptr);
    window.formActivated(false, false);
    EXPECT_NE(window.placedPanels().moreMenu(), nullptr) << "losing the focus keeps it";
    EXPECT_EQ(listsClosed, 0);
    window.formActivated(true, false);
    EXPECT_NE(window.placedPanels().moreMenu(), nullptr)
        << "the lobby activated just after the click that opened the menu keeps it";
    EXPECT_EQ(listsClosed, 1);

    // The more button itself toggles the menu; any other button closes it first.
    window.controls().buttonAt("/btn_more")->click();
    ASSERT_EQ(window.placedPanels().moreMenu(), nullptr);
    window.controls().buttonAt("/btn_more")->click();
    ASSERT_NE(window.placedPanels().moreMenu(), nullptr);
    window.controls().buttonAt("/lobby_type_tabs/zevaz")->click();
    EXPECT_EQ(window.placedPanels().moreMenu(), nullptr);
    EXPECT_EQ(listsClosed, 4);

    // A menu of the bar opening closes both: they would stay open under it.
    window.placedPanels().toggleMoreMenu();
    ASSERT_NE(window.placedPanels().moreMenu(), nullptr);
    Zevaz::scl::CWidgetMenu* lobbyMenu = window.mainMenu().itemAt(0)->subMenu();
    ASSERT_NE(lobbyMenu, nullptr);
    auto* popup = qobject_cast<QMenu*>(lobbyMenu->menuWidget());
    ASSERT_NE(popup, nullptr);
    popup->popup(QPoint(10, 10));
    popup->hide();
    EXPECT_EQ(window.placedPanels().moreMenu(), nullptr);
    EXPECT_EQ(listsClosed, 5);
}

// A placed panel that goes by itself, outside the lobby's registry, reads as gone: the next
// click and activation do not reach it, and a rebuild makes it anew.
TEST_F(PlacedPanelsTest, APlacedPanelThatGoesByItselfIsNotReachedAgain) {
    TestLobby& window = openWithLanguageButton();
    Zevaz::gui::IZevazPanel* language = window.placedPanels().languageButton();
    ASSERT_NE(language, nullptr);
    Zevaz::gui::CWidgetZevazDialog::deletePanel(language);
    EXPECT_EQ(window.placedPanels().languageButton(), nullptr);
    window.formActivated(true, false);
    window.controls().buttonAt("/btn_more")->click();
    EXPECT_EQ(listsClosed, 0);
    window.rebuildLayout(false);
    ASSERT_NE(window.placedPanels().languageButton(), nullptr);
    window.formActivated(true, false);
    EXPECT_EQ(listsClosed, 1);
}

// The language button stands in the lobby: Escape closes its list while the list is open, then
// an open wallet, and the more menu when neither is.
TEST_F(PlacedPanelsTest, EscapeClosesAnOpenLanguageListElseTheMoreMenu) {
    lobby = std::make_unique<TestLobby>(manager);
    bool listOpen = false;
    int openListsClosed = 0;
    Zevaz::forms::CLobbyPanelMakers makers;
    makers.languageButton = [&](const CStringUtf8& path) -> Zevaz::gui::IZevazPanel* {
        return new PlacedPanel(manager, path);
    };
    makers.closeLanguageList = [&](Zevaz::gui::IZevazPanel&) {
        const bool wasOpen = listOpen;
        listOpen = false;
        openListsClosed += wasOpen ? 1 : 0;
        return wasOpen;
    };
    makers.wallet = [&](Zevaz::gui::CZevazDialogsHolder* owner) -> Zevaz::gui::IZevazPanel* {
        return new PlacedPanel(manager, "/mainlobby/language_button_panel", owner);
    };
    lobby->placedPanels().setMakers(makers);
    lobby->createTopLevel(nullptr);
    TestLobby& window = *lobby;
    ASSERT_NE(window.placedPanels().languageButton(), nullptr);
    window.show(true);
    QApplication::setActiveWindow(window.qtWidget());
    ASSERT_TRUE(vztest::processUntil([&] { return window.isActiveWindow(); }));

    window.placedPanels().toggleMoreMenu();
    window.placedPanels().toggleWallet();
    ASSERT_NE(window.placedPanels().wallet(), nullptr);
    listOpen = true;
    window.onKeyPressed(Qt::Key_Escape, 0);
    EXPECT_EQ(openListsClosed, 1);
    EXPECT_NE(window.placedPanels().wallet(), nullptr) << "the open list takes the first Escape";
    EXPECT_NE(window.placedPanels().moreMenu(), nullptr);
    EXPECT_TRUE(window.onKeyPressed(Qt::Key_Escape, 0));
    EXPECT_EQ(window.placedPanels().wallet(), nullptr) << "then the wallet goes";
    EXPECT_NE(window.placedPanels().moreMenu(), nullptr);
    window.onKeyPressed(Qt::Key_Escape, 0);
    EXPECT_EQ(window.placedPanels().moreMenu(), nullptr)
        << "with no list open, the more menu closes";
    EXPECT_EQ(openListsClosed, 1);
}

TEST_F(PlacedPanelsTest, ANewGeometryClosesTheMoreMenuFirst) {
    TestLobby& window = open();
    window.show(true);
    window.placedPanels().toggleMoreMenu();
    ASSERT_NE(window.placedPanels().moreMenu(), nullptr);
    // As when a turned screen has the window's geometry applied again.
    const Zevaz::scl::CPosition frame = window.getFrameRect();
    window.setFrameRect(frame.x, frame.y, frame.w + 40, frame.h + 30);
    EXPECT_EQ(window.placedPanels().moreMenu(), nullptr);
    EXPECT_FALSE(window.isResizing()) << "the change is over";
    // A rebuild (a new language or skin) closes it too.
    window.placedPanels().toggleMoreMenu();
    ASSERT_NE(window.placedPanels().moreMenu(), nullptr);
    window.rebuildLayout(false);
    EXPECT_EQ(window.placedPanels().moreMenu(), nullptr);
}

}  // namespace vztest::placedpanels
