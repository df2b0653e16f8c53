// The casino windows: the games list's page commands, the game window's key and page address,
// the mini games window beside its table.

#include <gtest/gtest.h>

#include <map>

#include "datamodel/session/LobbySessionStore.h"
#include "dialog_fixture.h"
#include "dialogs/web/CasinoDialogs.h"
#include "tests/support/ScopedConfig.h"
#include "web_fixture.h"

namespace {

using kel::base::CStringUtf8;
using vztest::OnSkin;
using namespace Zevaz::forms;

// Each row runs through one parse. The id decides whether there is a choice at all, so a title
// alone gives none. The demo flag is true when isDemo is absent or exactly "true"; "TRUE" already
// counts as false because the comparison is case-sensitive. Values come back percent-decoded:
// "Book%20of%20Sun" becomes "Book of Sun".
TEST(CasinoCommands, GameSelection) {
    const struct {
        const char* command;
        bool chosen;
        const char* id;
        const char* title;
        bool demo;
    } cases[] = {
        {"on-casino-game-selected?id=7&title=Book%20of%20Sun", true, "7", "Book of Sun", true},
        {"on-casino-game-selected?id=7&title=x&isDemo=true", true, "7", "x", true},
        {"on-casino-game-selected?id=7&title=x&isDemo=TRUE", true, "7", "x", false},
        {"on-casino-game-selected?id=7&isDemo=false", true, "7", "", false},
        {"on-casino-game-selected", false, "", "", false},
        {"on-casino-game-selected?title=no-id", false, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const auto choice = parseCasinoGameChoice(c.command);
        ASSERT_EQ(choice.has_value(), c.chosen);
        // A rejected command leaves the optional empty, so its fields must not be read; the rows
        // without an id end here.
        if (!choice)
            continue;
        EXPECT_EQ(choice->id, c.id);
        EXPECT_EQ(choice->title, c.title);
        EXPECT_EQ(choice->demo, c.demo);
    }
}

// A list lacking the key "all" gets that entry put in front: slots and live come back as all,
// slots, live. A list that has it keeps the page's own name, here "Every". Elements that are not
// objects, like the 7, are dropped, while an object whose key is not a string stays as a pair of
// empty strings. Nullopt means that no list was found, which is different from an empty one.
TEST(CasinoCommands, Categories) {
    const CCasinoCategories withAll{{"all", "All"}, {"slots", "Slots"}, {"live", "Live"}};
    const struct {
        const char* command;
        std::optional<CCasinoCategories> expected;
    } cases[] = {
        // A bare array, percent-encoded before the "=" is searched.
        {"on-casino-categories-changed?data%3D%5B%7B%22key%22%3A%22slots%22%2C%22name%22%3A%22"
         "Slots%22%7D%2C%7B%22key%22%3A%22live%22%2C%22name%22%3A%22Live%22%7D%5D",
         withAll},
        {R"(on-casino-categories-changed?data= {"a":[{"key":"all","name":"Every"},7,{"key":3}]})",
         CCasinoCategories{{"all", "Every"}, {"", ""}}},
        {"on-casino-categories-changed?data=not json", std::nullopt},
        {R"(on-casino-categories-changed?data={"b":[]})", std::nullopt},
        {"on-casino-categories-changed", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseCasinoCategories(c.command), c.expected) << c.command;
    // The category the client adds is named in the player's language.
    const vztest::CScopedGlobalStrings keep;
    vztest::CScopedGlobalStrings::set(
        std::map<CStringUtf8, CStringUtf8>{{"common-string.casino-category.all", "All"},
                                           {"common-string.casino-category.all.de", "Alle"}});
    // With the qualifier "de" the lookup takes the entry whose key ends in ".de", so the added
    // category reads "Alle"; the name the page sent, "Spielautomaten", passes through untouched.
    globalStrings().setQualifier("de");
    const auto german = parseCasinoCategories(
        R"(on-casino-categories-changed?data=[{"key":"slots","name":"Spielautomaten"}])");
    EXPECT_EQ(german, (CCasinoCategories{{"all", "Alle"}, {"slots", "Spielautomaten"}}));
}

// An ordinary money type is sent as its character code, so 'D' becomes 68, which is the number the
// mini games address carries further down. '_' is the exception and is replaced by 82. The dialog
// key wraps the id as "casino_" + id + "_t".
TEST(CasinoCommands, MoneyTypeAndKey) {
    EXPECT_EQ(casinoMoneyTypeNumber('_'), 82);
    EXPECT_EQ(casinoMoneyTypeNumber('D'), 'D');
    EXPECT_EQ(CCasinoGameHTMLDialog::dialogKey("42"), "casino_42_t");
}

// A table window: a dialog that holds dialogs.
class TableWindow : public vztest::TestDialog, public Zevaz::gui::CZevazDialogsHolder {
public:
    using TestDialog::TestDialog;
};

// Shared ground for the window tests: a skin whose nodes match the paths the windows ask for, and
// a host that counts or stores what the windows request instead of acting on it. Tests steer it
// through fields such as navigate and serverTitle and read back inits, loginDialogs and games.
class CasinoWindowTest : public vztest::NotificationFixture {
protected:
    CasinoWindowTest() {
        skin.write("page.html", vztest::kFixturePage);
        skin.loadLayout(R"(<skin><rpath src="/"/>
            <table><pos x="0" y="0" w="400" h="300"/></table>
            <casino-game>
              <banner><pos x="0" y="0" w="300" h="200"/><params url="page.html"/></banner>
              <btngoto><pos x="0" y="0" w="40" h="20"/></btngoto>
              <btnleave><pos x="50" y="0" w="40" h="20"/></btnleave>
            </casino-game>
            <lobby><pos x="0" y="0" w="400" h="300"/>
              <casino_panel><pos x="0" y="0" w="300" h="200"/>
                <banner><pos x="0" y="0" w="300" h="200"/><params url="page.html"/></banner>
              </casino_panel></lobby>
            <casino-mini-games>
              <banner><pos x="0" y="0" w="100" h="200"/><resize x="N" y="N" w="K" h="K"/>
                <params url="page.html"/></banner>
            </casino-mini-games>
            </skin>)");
        skin.loader().setAspectRatio(0);
        // Pattern for the game window's caption: %1 takes the game's title and %2 the room's, so
        // "Sun" and "Room" give "Sun - Room".
        globalStrings().bundle.set("dlg.table.window-caption.base", "%1 - %2");
        pump->resume();
    }
    // The string bundle is global to the process, so the caption pattern has to be taken out again
    // or it would reach tests that run later.
    ~CasinoWindowTest() override {
        vztest::closeBoxes();
        globalStrings().bundle.remove("dlg.table.window-caption.base");
    }

    // The windows refer to this skin's loader. They are locals of the test bodies and so are
    // destroyed before the fixture's members, which keeps the loader valid for their whole life.
    vztest::SkinFixture skin;
    vztest::RecordingHost host;
};

TEST_F(CasinoWindowTest, GameWindowAddsTheGameToItsPageAndCaption) {
    host.navigate = false;
    // Declared before the window that registers in it, so it is destroyed after that window.
    Zevaz::gui::CZevazDialogsHolder holder;
    auto game = std::make_unique<OnSkin<CCasinoGameHTMLDialog>>(
        skin.loader(), model.get(), pump.get(), &holder, model->account(), model->currencies(),
        "g&1", "Sun", false);
    game->createTopLevel(nullptr);
    game->show(true);
    // The id "g&1" is used in two forms: the registry key holds it as it is, while the address
    // needs the ampersand encoded as %26, since a bare one would start a new parameter there.
    EXPECT_EQ(holder.findZevazDialog("casino_g&1_t", false), game.get());
    const std::string source = game->banner()->configuredUrl().c_str();
    EXPECT_NE(source.find("widgetType=casino-game&casinoGameId=g%261&casinoMoneyType=82&"
                          "casinoIsDemoGame=false"),
              std::string::npos)
        << source;
    CStringUtf8 caption;
    game->getText(caption);
    EXPECT_EQ(caption, "Sun - Vostra Zevaz");
    host.serverTitle = "Room";
    // The window takes up the changed server title when it is refreshed; the title alone changes
    // nothing that this test relies on.
    game->refresh();
    game->getText(caption);
    EXPECT_EQ(caption, "Sun - Room");

    game->leaveButton().click();
    // The test owns the dialog object, so isCreated() can still be asked after the window itself
    // is gone.
    ASSERT_TRUE(vztest::processUntil([&] { return !game->isCreated(); }));
}

TEST_F(CasinoWindowTest, GamesListPanelTalksToTheLobby) {
    host.navigate = false;
    TableWindow lobby(skin.loader(), model.get(), pump.get(), nullptr, "/lobby");
    lobby.createTopLevel(nullptr);
    std::vector<CCasinoCategories> heard;
    // Filled in by the factory below, which createPanel runs before it returns; the assertion
    // after the call depends on that.
    OnSkin<CCasinoGamesListHTMLPanel>* list = nullptr;
    lobby.createPanel(
        &lobby,
        [&] {
            list = new OnSkin<CCasinoGamesListHTMLPanel>(
                skin.loader(), model.get(), pump.get(), "/lobby/casino_panel",
                [&](const CCasinoCategories& categories, bool) { heard.push_back(categories); });
            return list;
        },
        true, false);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->bannerWindowExists());
    // A lambda rather than a stored string, because setCategory changes the address and each check
    // has to read the current one.
    const auto source = [&] { return std::string(list->banner()->configuredUrl().c_str()); };
    EXPECT_NE(source().find("widgetType=casino-game-list&casinoCategories=-1"), std::string::npos)
        << source();

    // The chosen category reloads the page; the current one does not.
    int inits = host.inits;
    // "all" is in force from the start, sent to the page as -1, so choosing it again must not
    // start the page anew. "slots" differs and adds exactly one to the host's count.
    list->setCategory("all");
    EXPECT_EQ(host.inits, inits);
    list->setCategory("slots");
    EXPECT_EQ(host.inits, inits + 1);
    EXPECT_NE(source().find("casinoCategories=slots"), std::string::npos) << source();

    // The page's categories reach the lobby.
    EXPECT_TRUE(list->onBannerEvent(
        list->banner(), R"(on-casino-categories-changed?c=[{"key":"live","name":"Live"}])"));
    ASSERT_TRUE(vztest::processUntil([&] { return !heard.empty(); }));
    // The page sent only "live"; the list that arrives has been through the same parsing as above
    // and therefore begins with the added "all".
    EXPECT_EQ(heard.front(), (CCasinoCategories{{"all", "All"}, {"live", "Live"}}));

    // A pick while logged out asks for the login and opens the game once it is done.
    EXPECT_TRUE(list->onBannerEvent(list->banner(), "on-casino-game-selected?id=9&title=Gem"));
    // The host merely counts the login dialog, so nobody logs in here. The pick is kept as the
    // panel's pending action, and the test plays the completed login itself by setting loggedIn
    // and running that action.
    ASSERT_TRUE(vztest::processUntil([&] { return host.loginDialogs == 1; }));
    EXPECT_TRUE(host.games.empty());
    ASSERT_TRUE(list->hasPendingAction());
    model->session().loggedIn = true;
    list->runPendingAction();
    ASSERT_EQ(host.games.size(), 1u);
    EXPECT_EQ(host.games[0].id, "9");
    EXPECT_EQ(host.games[0].title, "Gem");
    // The command had no isDemo parameter, which counts as a demo game.
    EXPECT_TRUE(host.games[0].demo);
    // Without an id nothing happens.
    EXPECT_TRUE(list->onBannerEvent(list->banner(), "on-casino-game-selected"));
    // Gives a wrongly posted opening time to run; checked at once, the count of 1 would prove
    // nothing.
    vztest::settle();
    EXPECT_EQ(host.games.size(), 1u);
    model->session().loggedIn = false;
    Zevaz::gui::IZevazPanel* panel = list;  // the caller of createPanel owns the panel
    // The panel goes while the lobby still exists. From here on list dangles, and so does the
    // source lambda that reads through it.
    TableWindow::deletePanel(panel);
}

TEST_F(CasinoWindowTest, MiniGamesFollowTheirTable) {
    host.navigate = false;
    // The table serves both as a dialog and as the holder handed to the mini games window, which
    // finds its owner that way. It is declared first so that it outlives the window attached to
    // it.
    TableWindow table(skin.loader(), model.get(), pump.get(), nullptr, "/table");
    table.createTopLevel(nullptr);
    table.setRect(Zevaz::scl::CPosition(100, 50, 400, 300));
    auto mini = std::make_unique<OnSkin<CCasinoMiniGamesDialog>>(skin.loader(), model.get(),
                                                                 pump.get(), &table, 'D');
    mini->createTopLevel(nullptr);
    // The attachment is recorded as dynamic properties on both window objects: the table points to
    // its child, and the child is marked as attached.
    EXPECT_EQ(table.windowObject()->property("AttachedChildWindow").value<QObject*>(),
              mini->windowObject());
    EXPECT_TRUE(mini->windowObject()->property("IsAttachedWindow").toBool());
    const std::string source = mini->banner()->configuredUrl().c_str();
    EXPECT_NE(source.find("widget-mini-games%5BmoneyType%5D=68"), std::string::npos) << source;

    // Moving keeps the size; the window sticks to the right edge at the table's height.
    mini->setRect(Zevaz::scl::CPosition(0, 0, 100, 200));
    mini->followOwner(false);
    const Zevaz::scl::CPosition tableFrame = table.getExtendedFrameBounds();
    Zevaz::scl::CPosition frame = mini->getFrameRect();
    EXPECT_EQ(frame.y, table.getFrameRect().y);
    EXPECT_EQ(frame.h, table.getFrameRect().h);
    // Sideways the extended frame bounds must touch, whereas top and height are compared by the
    // plain frame rectangles. If the table's bounds equal its rectangle, the window starts at 100
    // + 400 = 500.
    EXPECT_EQ(mini->getExtendedFrameBounds().x, tableFrame.x + tableFrame.w);
    // Resizing also widens the banner that stretches, keeping its proportions.
    const int height = frame.h;
    // Height and width are kept from before the resize, since frame is overwritten below and the
    // expected width is worked out from the old proportions.
    const int width = frame.w;
    table.setRect(Zevaz::scl::CPosition(100, 50, 400, height * 2));
    mini->followOwner(true);
    frame = mini->getFrameRect();
    EXPECT_EQ(frame.h, table.getFrameRect().h);
    // The width grows by the same ratio as the height: a frame 100 wide going from 300 to 600 high
    // becomes 100 + 100 * 300 / 300 = 200. Multiplying first matters in integers; a growth of 150
    // divided by 300 would already be 0.
    EXPECT_EQ(frame.w, width + width * (frame.h - height) / height);

    // Logging out closes it; the table hears that it is no longer attached.
    post(15);
    ASSERT_TRUE(vztest::processUntil([&] { return !mini->isCreated(); }));
    // An unset dynamic property reads as an invalid QVariant, so this tells a removed entry from
    // one still holding an old pointer.
    EXPECT_FALSE(table.windowObject()->property("AttachedChildWindow").isValid());
}

// For '_' the mini games address leaves the money type out altogether, unlike
// casinoMoneyTypeNumber, which substitutes a number.
TEST_F(CasinoWindowTest, MiniGamesWithoutMoneyTypeAndTheirCloseButton) {
    host.navigate = false;
    TableWindow table(skin.loader(), model.get(), pump.get(), nullptr, "/table");
    table.createTopLevel(nullptr);
    auto mini = std::make_unique<OnSkin<CCasinoMiniGamesDialog>>(skin.loader(), model.get(),
                                                                 pump.get(), &table, '_');
    mini->createTopLevel(nullptr);
    const std::string source = mini->banner()->configuredUrl().c_str();
    EXPECT_EQ(source.find("moneyType"), std::string::npos) << source;

    // The close button hides the window first and closes it a moment later.
    mini->show(true);
    // canClose has a side effect: the first call refuses and hides the window, the next one
    // agrees. The window is shown beforehand so that isHidden() really reports a change. The test
    // never closes it itself; the wait ends through the close that the first call set going.
    EXPECT_FALSE(mini->canClose(0));
    EXPECT_TRUE(mini->isHidden());
    EXPECT_TRUE(mini->canClose(0));
    ASSERT_TRUE(vztest::processUntil([&] { return !mini->isCreated(); }));
}

}  // namespace
