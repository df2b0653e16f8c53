/*
 * Opens the main lobby over the base skin, or over a copy with its XML edited, and checks when
 * banners, promotion pages, the casino page and the jackpot label are created, addressed, covered
 * and hidden. The tests act through tab clicks, show and hide notices, configuration loads,
 * resizes and layout rebuilds, then read back URLs, frame positions and the web views found under
 * the window. Much of this concerns timing: a web view is expected only once its panel is shown,
 * and the game-type banner only after the first frame. Painting and page loading finish in the
 * event loop, so those results are awaited with processUntil rather than read at once.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QWebEngineView>
#include <QWidget>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base_skin_support.h"
#include "config/MiniConfig.h"
#include "controls/web/Banner.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/web/CasinoDialogs.h"
#include "lobby/mainlobby/PromotionsBannerPanel.h"
#include "lobby/shared/GameTypeBannerPanel.h"
#include "lobby/shared/ToggledControlsBar.h"
#include "lobby_screenshot.h"
#include "main_lobby_fixture.h"
#include "protocol/records/Currency.h"
#include "tests/support/qt/RunScript.h"

namespace vztest::lobbybanners {

using kel::base::CStringUtf8;
using TestLobby = vztest::MainLobbyWindow;

// The main lobby's banners, jackpot and web pages over a skin of the test's own, or the base
// skin.
class LobbyBannersTest : public vztest::MainLobbyFixture {};

// A banner is hidden while at least one shown panel overlaps it, and comes back when the last such
// panel goes. The test sends the show and hide notices itself, so no bar has to open.
TEST_F(LobbyBannersTest, ShownPanelsCoverTheBannersTheyOverlap) {
    vztest::SkinFixture skin;
    // Banner 2 spans x 300 to 420 and y 400 to 440, wholly inside the stud bar at x 280 to 480 and
    // y 380 to 480. Banner 1, at x 16 to 136 and y 100 to 140, lies clear of that bar, so each bar
    // covers one banner and leaves the other alone.
    const QByteArray banners =
        R"(</web-buttons>)"
        R"(<banner1><pos x="16" y="100" w="120" h="40"/><params default="pages/banner.html"/></banner1>)"
        R"(<banner2><pos x="300" y="400" w="120" h="40"/><params default="pages/banner.html"/></banner2>)"
        R"(<gtype-tab-bar-stud><pos x="280" y="380" w="200" h="100"/>)"
        R"(<btn-more visible="false"><pos x="0" y="0" w="40" h="26"/><img src="button.png"/></btn-more>)"
        R"(<btn-less visible="false"><pos x="0" y="0" w="40" h="26"/><img src="button.png"/></btn-less>)"
        R"(</gtype-tab-bar-stud>)";
    // The replacement text begins with the closing tag it replaces, so the web-buttons node stays
    // well formed and the new nodes become its siblings.
    loadEditedBaseSkin(skin, {{"</web-buttons>", banners}});
    TestLobby& window = open(&skin.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    // The list holds the container's two banners first, then banner_info, banner1 and banner2,
    // which puts banner1 at index 3 and banner2 at index 4.
    Zevaz::scl::IWindow& first = *window.banners().all()[3]->bannerWindow();
    Zevaz::scl::IWindow& second = *window.banners().all()[4]->bannerWindow();
    ASSERT_TRUE(skin.loader().hasNode("/mainlobby/banner1"));
    ASSERT_TRUE(first.isCreated());
    ASSERT_TRUE(second.isCreated());
    Zevaz::gui::IZevazDialog* omahaBar = window.tabs().toggledBar(4);
    Zevaz::gui::IZevazDialog* studBar = window.tabs().toggledBar(13);
    ASSERT_NE(studBar, nullptr);
    // The second argument marks a top-level window; it is false here because an embedded bar is
    // what can cover a banner.
    const auto notice = [&](bool show, Zevaz::gui::IZevazDialog* panel) {
        window.WillShowHide(show, false, &window, panel);
    };
    notice(true, omahaBar);
    EXPECT_TRUE(first.isHidden()) << "the omaha bar lies over banner 1";
    EXPECT_FALSE(second.isHidden());
    notice(true, studBar);
    EXPECT_TRUE(second.isHidden());
    // Hiding one bar must free only the banner under it, so cover is tracked per panel and not as
    // a single flag for the whole lobby.
    notice(false, omahaBar);
    EXPECT_FALSE(first.isHidden());
    EXPECT_TRUE(second.isHidden()) << "the stud bar still lies over banner 2";
    notice(false, studBar);
    EXPECT_FALSE(second.isHidden());
    // Two notices of one panel need two hide notices.
    notice(true, omahaBar);
    // The cover is counted: two show notices bring the omaha bar to 2, the first hide leaves 1 and
    // banner 1 stays hidden, the second reaches 0 and shows it.
    notice(true, omahaBar);
    notice(false, omahaBar);
    EXPECT_TRUE(first.isHidden());
    notice(false, omahaBar);
    EXPECT_FALSE(first.isHidden());
    // A top-level window never covers them.
    window.WillShowHide(true, true, &window, omahaBar);
    EXPECT_FALSE(first.isHidden());
}

// The five banners beside the container's two are pointed at their pages as well: each gets
// the room's page parameters, not only the bare address of its node.
TEST_F(LobbyBannersTest, EveryBannerOfTheSkinIsPointedAtItsPage) {
    // The order matters: entry i is matched with the banner at index 2 + i below, so banner_info
    // must come first and banner4 last.
    const char* const paths[] = {"banner_info", "banner1", "banner2", "banner3", "banner4"};
    QByteArray nodes = "</web-buttons>";
    int y = 100;
    for (const char* path : paths) {
        // The nodes go at y 100, 150, 200, 250 and 300. Each is 40 high, so a gap of 10 keeps them
        // from overlapping one another.
        nodes += QByteArray("<") + path + R"(><pos x="16" y=")" + QByteArray::number(y) +
                 R"(" w="120" h="40"/><params url="http://127.0.0.1:9/banner.html"/></)" + path +
                 ">";
        y += 50;
    }
    vztest::SkinFixture skin;
    loadEditedBaseSkin(skin, {{"</web-buttons>", nodes}});
    TestLobby& window = open(&skin.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    // These pointers are kept across the rebuilds below: a rebuild may destroy and remake a
    // banner's window, but the banner object itself has to stay the same.
    const std::vector<Zevaz::scl::IBanner*> banners = window.banners().all();
    for (std::size_t i = 0; i < std::size(paths); ++i) {
        Zevaz::scl::IBanner& banner = *banners[2 + i];
        ASSERT_TRUE(banner.bannerWindow()->isCreated()) << paths[i];
        const std::string url = banner.url().c_str();
        // Searching backwards from position 0 makes this a prefix test. The question mark at the
        // end of the prefix shows that parameters were added to the node's bare address.
        EXPECT_EQ(url.rfind("http://127.0.0.1:9/banner.html?", 0), 0u) << paths[i] << ": " << url;
        EXPECT_NE(url.find("channel=clients"), std::string::npos) << paths[i] << ": " << url;
    }
    // A rebuild over a skin without them takes their windows away; one with them makes them
    // again.
    const int pages = window.qtWidget()->findChildren<QWebEngineView*>().size();
    vztest::SkinFixture plain;
    // With no edits this is the base skin as it stands, which has none of the five nodes.
    loadEditedBaseSkin(plain, {});
    // Changing the skin does not by itself redo the controls here; the rebuild that follows reads
    // the new layout and drops the windows whose nodes are gone.
    window.useSkin(&plain.loader());
    window.rebuildLayout(false);
    EXPECT_TRUE(window.boxes.empty()) << window.boxes.front();
    for (std::size_t i = 0; i < std::size(paths); ++i)
        EXPECT_FALSE(banners[2 + i]->bannerWindow()->isCreated()) << paths[i];
    window.useSkin(&skin.loader());
    window.rebuildLayout(false);
    for (std::size_t i = 0; i < std::size(paths); ++i)
        EXPECT_TRUE(banners[2 + i]->bannerWindow()->isCreated()) << paths[i];
    // The count is compared with the one taken before the skins were swapped, so a view left
    // behind by the removed banners and then doubled would show up as a higher number.
    EXPECT_EQ(window.qtWidget()->findChildren<QWebEngineView*>().size(), pages)
        << "no second page for a banner made again";
    window.rebuildLayout(false);
    EXPECT_EQ(window.qtWidget()->findChildren<QWebEngineView*>().size(), pages)
        << "nor for one kept";
    // The lobby belongs to the fixture and would outlive this body's locals, yet it was given
    // pointers to their loaders. Dropping it here ends that use while both skins still exist.
    lobby.reset();  // before the skins go
}

// A banner whose address the room's configuration gives is blank until the configuration has
// come; once the room is ready the lobby points it at its page.
TEST_F(LobbyBannersTest, ABannerAddressedByTheConfigurationLoadsOnceTheRoomIsReady) {
    vztest::SkinFixture skin;
    // The address is made of two parts: the configuration option named by url-options-key gives
    // the base, and url gives the page below it.
    loadEditedBaseSkin(
        skin, {{"</web-buttons>",
                R"(</web-buttons><banner1><pos x="16" y="100" w="120" h="40"/>)"
                R"(<params url-options-key="PromoBannerURL" url="banner.html"/></banner1>)"}});
    // This configuration loads but lacks the option, so the banner has a window and no usable
    // address when the lobby opens.
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table/><spin-prize-table/></mini-config>");
    TestLobby& window = open(&skin.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    Zevaz::scl::IBanner& banner = *window.banners().all()[3];
    ASSERT_TRUE(banner.bannerWindow()->isCreated());
    const std::string before = banner.url().c_str();
    EXPECT_EQ(before.find("127.0.0.1"), std::string::npos) << before;
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options>"
        "<option name=\"PromoBannerURL\" value=\"http://127.0.0.1:9/promo/\"/>"
        "</custom-options><rate-table/><spin-prize-table/></mini-config>");
    // The notification is handed straight to the window, so the banner is addressed again at once
    // and needs no waiting.
    Zevaz::cdm::CNotification ready(Zevaz::cdm::ntReady);
    window.onNotification(&ready);
    const std::string url = banner.url().c_str();
    // The option's value ending in /promo/ joined with banner.html gives /promo/banner.html. Only
    // the start is compared, which leaves room for parameters after it.
    EXPECT_EQ(url.rfind("http://127.0.0.1:9/promo/banner.html", 0), 0u) << url;
    lobby.reset();  // before the skin goes
}

// Each section maps to a word. A skin node whose type equals that word is used for the section;
// otherwise the common node serves and its panel is told the word.
TEST_F(LobbyBannersTest, TheGameTypeBannerFollowsTheSection) {
    using Zevaz::forms::CGameTypeBannerPanel;
    // Several sections share a word, and 0, 1, 26 and 38 all give cash. A changed mapping has to
    // be changed here too, since the words also select skin nodes by their type.
    const struct {
        int section;
        const char* word;
    } words[] = {{0, "cash"},  {1, "cash"},   {13, "chinese"}, {16, "chinese"},  {26, "cash"},
                 {32, "mtt"},  {33, "sng"},   {34, "spins"},   {35, "mytourns"}, {37, "rapid"},
                 {38, "cash"}, {47, "promo"}, {48, "rewards"}};
    {
        TestLobby& window = openWithPages();
        for (const auto& w : words)
            EXPECT_EQ(window.webPages().wordOfSection(w.section), w.word) << w.section;
        // The base skin has only the common banner: one panel, told each section's word.
        const auto banner = [&window] {
            // The cast gives null both when there is no panel and when the panel is of another
            // class, so the null checks below cover both.
            return dynamic_cast<CGameTypeBannerPanel*>(window.webPages().gameTypeBanner().panel());
        };
        ASSERT_NE(banner(), nullptr);
        // Kept to compare identity: moving between sections served by the common node must tell
        // the same panel a new word, not build another.
        CGameTypeBannerPanel* first = banner();
        EXPECT_EQ(std::string(first->getLayoutPath().c_str()),
                  "/mainlobby/gametype_banner[type=common]");
        EXPECT_EQ(first->panelType(), "cash");
        window.tabs().gameTypeTab(32)->click();
        EXPECT_EQ(banner(), first) << "the common banner stays";
        EXPECT_EQ(first->panelType(), "mtt");
        window.tabs().gameTypeTab(13)->click();
        EXPECT_EQ(first->panelType(), "chinese");
        window.controls().buttonAt("/lobby_type_tabs/casino")->click();
        EXPECT_EQ(window.webPages().gameTypeBanner().panel(), nullptr)
            << "no banner off the poker page";
        window.controls().buttonAt("/lobby_type_tabs/zevaz")->click();
        ASSERT_NE(banner(), nullptr);
        // The panel is looked up again because there was none on the casino page. Section 13 was
        // the last one chosen before leaving, and its word must come back with the poker page.
        EXPECT_EQ(banner()->panelType(), "chinese");
        lobby.reset();
    }
    // A skin with a banner of its own for the tournaments: that one there, uninformed; the
    // common one elsewhere.
    vztest::SkinFixture skin;
    // The edit puts an mtt node in front of the common one and keeps the common one. Section 32
    // gives mtt and finds its own node; section 1 gives cash, finds none and falls back to common.
    loadEditedBaseSkin(
        skin, {{R"(<gametype_banner type="common">)",
                R"(<gametype_banner type="mtt"><pos x="712" y="62" w="296" h="80"/>)"
                R"(<img src="info_panel_bg.png"/><banner><pos x="0" y="0" w="296" h="80"/>)"
                R"(<params default="pages/banner.html"/></banner></gametype_banner>)"
                R"(<gametype_banner type="common">)"}});
    TestLobby& window = openWithPages(&skin.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    window.tabs().gameTypeTab(32)->click();
    auto* own = dynamic_cast<CGameTypeBannerPanel*>(window.webPages().gameTypeBanner().panel());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(std::string(own->getLayoutPath().c_str()), "/mainlobby/gametype_banner[type=mtt]");
    // The word is empty because the node was already picked by its type, so there is nothing to
    // tell the panel.
    EXPECT_EQ(own->panelType(), "");
    window.tabs().gameTypeTab(1)->click();
    auto* common = dynamic_cast<CGameTypeBannerPanel*>(window.webPages().gameTypeBanner().panel());
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(std::string(common->getLayoutPath().c_str()),
              "/mainlobby/gametype_banner[type=common]");
    EXPECT_EQ(common->panelType(), "cash");
    lobby.reset();  // before the skin goes
}

// The lobby's first frame waits for no web page: the banner's page starts after it.
TEST_F(LobbyBannersTest, TheFirstFramePaintsBeforeAnyWebPageStarts) {
    TestLobby& window = open();
    QWidget* top = window.qtWidget();
    ASSERT_NE(top, nullptr);
    // An event filter on the top widget sees that widget's own paint events, which gives a way to
    // look at the window at the moment it first paints.
    struct FirstPaint : QObject {
        QWidget* top = nullptr;
        int views = -1;  // the web views the window held at its first paint
        bool eventFilter(QObject* watched, QEvent* event) override {
            // The value -1 means not painted yet. Once a count of 0 or more is stored, later
            // paints leave it alone, so views that arrive afterwards cannot change the result.
            if (watched == top && event->type() == QEvent::Paint && views < 0)
                views = static_cast<int>(top->findChildren<QWebEngineView*>().size());
            // Returning false lets the event go on to the widget; returning true would swallow the
            // paint.
            return false;
        }
    } watch;
    watch.top = top;
    // Installed before the window is shown, or the first paint could pass unseen.
    top->installEventFilter(&watch);
    window.show(true);
    ASSERT_TRUE(vztest::processUntil([&] { return watch.views >= 0; }));
    top->removeEventFilter(&watch);
    EXPECT_EQ(watch.views, 0) << "a web view held the first frame";
    // A zero count would also come from a lobby that never makes its banner, so the test goes on
    // to wait for the panel and to find a web view.
    ASSERT_TRUE(vztest::processUntil([&] {
        return window.webPages().gameTypeBanner().panel() != nullptr;
    })) << "the banner fills in after the first frame";
    EXPECT_TRUE(window.webPages().allowed());
    EXPECT_FALSE(top->findChildren<QWebEngineView*>().empty());
}

// The room ready again places the news box anew. A resize the lobby is not laid out again for
// yet took the box by its rule to the window's size; placed anew, it stays there, and does not
// go back to where it lay at the size the lobby was laid out for.
TEST_F(LobbyBannersTest, TheNewsBoxPlacedAnewBeforeTheLobbyIsLaidOutForItsSizeStaysOnIt) {
    TestLobby& window = open();
    window.show(true);
    // The box does not exist until after the first frame, when web pages are allowed, so its
    // position cannot be read before this wait ends.
    ASSERT_TRUE(vztest::processUntil([&] {
        return window.webPages().allowed() && window.webPages().gameTypeBanner().panel() != nullptr;
    }));
    Zevaz::gui::IZevazPanel& box = *window.webPages().gameTypeBanner().panel();
    const auto place = [&box] { return box.panelForm().formWindow()->getFrameRect(); };
    // The promotions page, placed anew with it (hidden until its section is chosen).
    Zevaz::gui::IZevazPanel& promotions = window.webPages().promotions();
    ASSERT_TRUE(promotions.panelForm().formWindow()->isCreated());
    const auto promotionsPlace = [&promotions] { return promotions.position(); };
    const Zevaz::scl::CPosition laidOut = place();
    QWidget* top = window.qtWidget();
    // Multiplying before dividing keeps the integer arithmetic right: a width of 1000 gives 1500,
    // while 3 / 2 worked out first would be 1 and leave the size unchanged.
    const QSize larger(top->width() * 3 / 2, top->height() * 3 / 2);
    // Held for the test: the lobby waits to be laid out again for its size.
    window.setLayoutFrozen(true);
    top->resize(larger);
    ASSERT_TRUE(vztest::processUntil([&] { return top->size() == larger; }));
    const Zevaz::scl::CPosition followed = place();
    const Zevaz::scl::CPosition promotionsFollowed = promotionsPlace();
    // If the resize had not moved the box, the old and the new place would be the same and the
    // comparison below would prove nothing.
    ASSERT_FALSE(followed == laidOut) << "the box follows the resize by its rule";
    window.placedPanels().placeEmbedded();
    // The current places are read here, after placeEmbedded, and set against those recorded after
    // the resize. Going back to the laid-out place would differ in at least one coordinate for the
    // news box.
    for (const auto& [now, then] : {std::make_pair(place(), followed),
                                    std::make_pair(promotionsPlace(), promotionsFollowed)}) {
        EXPECT_EQ(now.x, then.x);
        EXPECT_EQ(now.y, then.y);
        EXPECT_EQ(now.w, then.w);
        EXPECT_EQ(now.h, then.h);
    }
    window.setLayoutFrozen(false);
}

// A web page no window shows still keeps a renderer process: the lobby makes none until its
// section is shown, through a rebuild too, and keeps the casino's once made.
TEST_F(LobbyBannersTest, TheLobbyMakesNoWebPageItDoesNotShow) {
    TestLobby& window = open();
    window.show(true);
    QWidget* top = window.qtWidget();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(vztest::processUntil([&] {
        return window.webPages().allowed() && window.webPages().gameTypeBanner().panel() != nullptr;
    }));
    // Visibility is judged relative to the top window, so a view counts as hidden when it or a
    // parent below that window is hidden. The addresses are collected so that a failure names the
    // page.
    const auto hiddenViews = [top] {
        std::vector<std::string> hidden;
        for (QWebEngineView* view : top->findChildren<QWebEngineView*>())
            if (!view->isVisibleTo(top))
                hidden.push_back(view->url().toString().toStdString());
        return hidden;
    };
    Zevaz::forms::CCasinoGamesListHTMLPanel& casino = window.placedPanels().casino();
    // The first pass checks the lobby as opened, the second the same lobby after a rebuild, which
    // must not make the casino's page early either.
    for (const bool rebuilt : {false, true}) {
        if (rebuilt)
            window.rebuildLayout(false);
        ASSERT_TRUE(casino.isCreated()) << rebuilt;
        EXPECT_TRUE(casino.formWindow()->isHidden()) << rebuilt;
        EXPECT_FALSE(casino.bannerWindowExists()) << "the casino's page, rebuilt " << rebuilt;
        // Guards the next check: with no web views at all, the list of hidden ones would be empty
        // for the wrong reason.
        EXPECT_FALSE(top->findChildren<QWebEngineView*>().empty()) << "the game-type banner";
        EXPECT_EQ(hiddenViews(), std::vector<std::string>()) << rebuilt;
    }
    window.controls().buttonAt("/lobby_type_tabs/casino")->click();
    ASSERT_TRUE(casino.bannerWindowExists()) << "made on the first showing";
    // Kept so that the second showing can be compared by pointer: leaving the casino hides its
    // form but must not remake the page.
    const Zevaz::scl::IWindow* view = casino.banner()->bannerWindow();
    EXPECT_TRUE(vztest::processUntil([&] { return view->isVisible(); }));
    // The window being visible does not mean the page has loaded, so the script is repeated until
    // the document body has content.
    EXPECT_TRUE(vztest::processUntil([&] {
        return !vztest::runScript(*casino.banner(), "document.body.innerHTML").isEmpty();
    })) << "the page loads";
    window.controls().buttonAt("/lobby_type_tabs/zevaz")->click();
    EXPECT_FALSE(casino.formWindow()->isVisible());
    window.controls().buttonAt("/lobby_type_tabs/casino")->click();
    EXPECT_EQ(casino.banner()->bannerWindow(), view) << "shown again, the same page";
    EXPECT_TRUE(vztest::processUntil([&] { return view->isVisible(); }));
}

// The jackpot reaches a banner in two ways: a statistics update tells the panel on show, and a
// panel made later gets the amount already held.
TEST_F(LobbyBannersTest, TheBannerHearsTheJackpotWhenItChanges) {
    using Zevaz::forms::CGameTypeBannerPanel;
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    TestLobby& window = openWithPages();
    const auto banner = [&window] {
        return dynamic_cast<CGameTypeBannerPanel*>(window.webPages().gameTypeBanner().panel());
    };
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(banner()->jackPot(), "") << "no statistics yet";
    // Storing the statistics in the session is only the first half; updateLobbyStatistics then
    // carries the amount to the banner. The panel has it as the text 1234567, the raw amount
    // without separators, and its holder as a number.
    Zevaz::cdm::CLobbyStats stats;
    stats.badBeatJackpot = 1234567;
    model.session().setStats(stats, {}, 0);
    model.setConfigured(true);
    window.updateLobbyStatistics();
    EXPECT_EQ(banner()->jackPot(), "1234567");
    EXPECT_EQ(window.webPages().gameTypeBanner().jackpot(), 1234567);
    model.setConfigured(false);
    // A banner made for another node starts with the jackpot known so far.
    lobby.reset();
    vztest::SkinFixture skin;
    loadEditedBaseSkin(skin, {{R"(<gametype_banner type="common">)",
                               R"(<gametype_banner type="mtt"><pos x="712" y="62" w="296" h="80"/>)"
                               R"(<banner><pos x="0" y="0" w="296" h="80"/>)"
                               R"(<params default="pages/banner.html"/></banner></gametype_banner>)"
                               R"(<gametype_banner type="common">)"}});
    TestLobby& other = openWithPages(&skin.loader());
    // The amount is told while the common banner serves, before any mtt panel exists. The click on
    // section 32 then makes that panel, which must start with 1234567 without a further update.
    other.webPages().gameTypeBanner().tellJackpot(1234567);
    other.tabs().gameTypeTab(32)->click();
    auto* own = dynamic_cast<CGameTypeBannerPanel*>(other.webPages().gameTypeBanner().panel());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(std::string(own->getLayoutPath().c_str()), "/mainlobby/gametype_banner[type=mtt]");
    EXPECT_EQ(own->jackPot(), "1234567");
    lobby.reset();  // before the skin goes
}

// The label takes its text from the session's jackpot amount and the currency's format, and is
// hidden when the amount is zero.
TEST_F(LobbyBannersTest, TheJackpotLabelShowsTheAmountInTheRoomsDefaultMoney) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    TestLobby& window = open();
    // The currency is applied after the window has opened, so the label has to pick up its format
    // at the statistics update and not when it is created.
    Zevaz::CCurrencyInfo dollars;
    dollars.id = 1;
    dollars.moneyType = 'R';
    dollars.isoCode = "USD";
    dollars.format = "$%1";
    dollars.prec = 2;
    dollars.precShow = 2;
    dollars.decimalSeparator = ".";
    dollars.digitGroupSeparator = ",";
    dollars.digitGroupType = 'A';
    dollars.flags = Zevaz::CCurrencyInfo::kActive | Zevaz::CCurrencyInfo::kDefault |
                    Zevaz::CCurrencyInfo::kRealMoney;
    model.currencies().applyCurrency(dollars);
    model.setConfigured(true);
    // With two decimal places, 1234567 is 12345.67 and shows as $12,345.67, while 500000 is
    // exactly 5000 and shows without a fraction. Zero still gets the text $0 although the label is
    // hidden.
    Zevaz::scl::IWindow& label = window.controls().staticAt("/jackpot-label")->window();
    // Amounts are in cents: grouped whole units, the fraction only when there is one.
    for (const auto& [amount, shown] : {std::pair<std::int64_t, const char*>{1234567, "$12,345.67"},
                                        {500000, "$5,000"},
                                        {0, "$0"}}) {
        Zevaz::cdm::CLobbyStats stats;
        stats.badBeatJackpot = amount;
        model.session().setStats(stats, {}, 0);
        window.updateLobbyStatistics();
        CStringUtf8 text;
        label.getText(text);
        EXPECT_STREQ(text.c_str(), shown) << amount;
        // No jackpot: no pill to be taken for a balance.
        EXPECT_EQ(label.isHidden(), amount == 0) << amount;
    }
    model.setConfigured(false);
}

// A panel with a picture in its skin node waits for its first showing before it makes a web view;
// one without a picture has the view from the start.
TEST_F(LobbyBannersTest, ThePromotionPagesLoadWhenFirstShownAndOnlyInTheirViews) {
    using Zevaz::forms::CPromotionsBannerPanel;
    TestLobby& window = open();
    window.show(true);
    CPromotionsBannerPanel& promotions = window.webPages().promotions();
    CPromotionsBannerPanel& rewards = window.webPages().rewards();
    for (CPromotionsBannerPanel* panel : {&promotions, &rewards}) {
        // The base skin gives both a picture: placed, hidden, no web view yet.
        ASSERT_TRUE(panel->isCreated()) << panel->getLayoutPath().c_str();
        EXPECT_TRUE(panel->formWindow()->isHidden());
        EXPECT_FALSE(panel->bannerWindowExists());
    }
    promotions.show(true);
    ASSERT_TRUE(promotions.bannerWindowExists()) << "made on the first showing";
    const Zevaz::scl::IWindow* view = promotions.banner()->bannerWindow();
    // The script joins the page title and the heading with a bar. The expected text starts with
    // the bar because that page's title is empty, and the check repeats until the page has loaded.
    ASSERT_TRUE(vztest::processUntil([&] {
        return vztest::runScript(*promotions.banner(),
                                 "document.title + '|' + "
                                 "document.querySelector('h1').textContent") == "|Promotions";
    })) << "the base skin's own page";
    // The common banner's page shows the section and the jackpot it was told.
    Zevaz::cdm::CLobbyStats stats;
    stats.badBeatJackpot = 1234567;
    manager.dataModel()->session().setStats(stats, {}, 0);
    manager.dataModel()->setConfigured(true);
    window.updateLobbyStatistics();
    ASSERT_TRUE(vztest::processUntil(
        [&] { return window.webPages().gameTypeBanner().panel() != nullptr; }));
    auto* banner = dynamic_cast<Zevaz::forms::CGameTypeBannerPanel*>(
        window.webPages().gameTypeBanner().panel());
    ASSERT_NE(banner, nullptr);
    // No section was clicked, so the banner still shows the cash headline. The amount 1234567
    // appears as 12,345.67 with no currency sign, so the page does its own formatting here.
    EXPECT_TRUE(vztest::processUntil([&] {
        return vztest::runScript(*banner->banner(),
                                 "document.getElementById('headline').textContent + '|' + "
                                 "document.getElementById('jackpot').textContent") ==
               "Cash games around the clock|Jackpot 12,345.67";
    })) << vztest::runScript(*banner->banner(), "document.body.textContent").c_str();
    screenshot(window, "mainlobby_promotions.png");
    manager.dataModel()->setConfigured(false);
    // A panel shown over the page covers it like the lobby's other banners.
    Zevaz::scl::IWindow& page = *promotions.banner()->bannerWindow();
    // This only announces the rewards panel and does not show it, which is why rewards still has
    // no web view at the end of this part.
    window.WillShowHide(true, false, &window, &rewards);
    EXPECT_TRUE(page.isHidden()) << "covered";
    window.WillShowHide(false, false, &window, &rewards);
    EXPECT_FALSE(page.isHidden());
    window.tabs().gameTypeTab(33)->click();
    // A list view hides it again; a later showing keeps its web view.
    EXPECT_TRUE(promotions.formWindow()->isHidden()) << "not the promotions view";
    promotions.show(true);
    // The pointer equals the one from the first showing, so hiding the panel kept its page and
    // nothing has to load again.
    EXPECT_EQ(promotions.banner()->bannerWindow(), view);
    EXPECT_FALSE(rewards.bannerWindowExists());

    // Without a picture the web view comes with the controls.
    lobby.reset();
    vztest::SkinFixture skin;
    // Only the rewards node loses its picture. Promotions keeps its own and serves as the
    // contrast: neither panel is shown, yet rewards has a web view and promotions has none.
    loadEditedBaseSkin(skin, {{R"(<rewards_panel><pos x="16" y="224" w="684" h="420"/>)"
                               R"(<img src="promotions_panel_bg.png"/>)",
                               R"(<rewards_panel><pos x="16" y="224" w="684" h="420"/>)"}});
    TestLobby& plain = open(&skin.loader());
    EXPECT_TRUE(plain.webPages().rewards().bannerWindowExists());
    EXPECT_FALSE(plain.webPages().promotions().bannerWindowExists());
    lobby.reset();  // before the skin goes
}

}  // namespace vztest::lobbybanners
