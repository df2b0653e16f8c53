// The main menu in its navigation controller over the base skin: pages and rows, the option
// and filter rows, the list header and the information popup.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../app/app_test_support.h"
#include "account_links_support.h"
#include "app/manager/AppDialogHosts.h"
#include "app/manager/GameOptions.h"
#include "app/manager/GameOptionsHolder.h"
#include "config/MiniConfig.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/web/WebFormHost.h"
#include "lobby/filters/Filters.h"
#include "lobby/menu/InfoPanel.h"
#include "lobby/menu/ItemsListHeaderPanel.h"
#include "lobby/menu/MainMenuPanel.h"
#include "lobby/menu/NavigationControllerPanel.h"
#include "lobby/shared/MoreMenu.h"
#include "lobby_test_support.h"
#include "services/notifications/NotificationPump.h"
#include "services/settings/AppSettings.h"
#include "tests/support/TestPaths.h"

namespace {

using kel::base::CStringUtf8;
using vztest::menuLinks;
using Zevaz::cc::CAppSettings;
using Zevaz::forms::CInfoPanel;
using Zevaz::forms::IMainMenuPanel;
using Zevaz::forms::INavigationControllerPanel;
using Zevaz::gui::EGameOption;
using Zevaz::utils::TTFilterTables;

// Handlers may post further events while one pass runs, so three passes let such follow-up work
// settle. It does not wait for a time to elapse: anything driven by a timer or an animation needs
// processUntil with a condition instead.
void turn() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The assertion on a null widget ends this helper, not the calling test. Pending layout and paint
// events run before the grab, so the picture shows the settled state, and the target folder is
// made when it does not exist yet.
void screenshot(QWidget* widget, const char* name) {
    ASSERT_NE(widget, nullptr);
    turn();
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    EXPECT_TRUE(widget->grab().toImage().save(dir + "/" + name));
}

// The menu with its boxes and web pages recorded.
class TestMenu : public Zevaz::forms::CWidgetMainMenuPanel {
public:
    // The parameter order is a contract with the open() template of the fixture, which builds its
    // menu type with exactly these four arguments. Menus derived from this class inherit the
    // constructor and so can be opened the same way.
    TestMenu(Zevaz::cc::CAppManager& manager, std::int32_t page,
             Zevaz::gui::CGameOptionsHolder* holder, const char* layout)
        : Zevaz::forms::CWidgetMainMenuPanel(menuLinks(manager), page, holder, layout, false) {}
    // Takes the place of the message box, so a test goes on without anyone closing one. The icon
    // number and the text are joined by a colon: icon 1 with "Unknown menu page!" is kept as
    // "1:Unknown menu page!".
    void menuBox(int icon, const CStringUtf8& text) override {
        boxes.push_back(std::to_string(icon) + ":" + text.c_str());
    }
    // Records the layout and the address with one space between them instead of opening a web
    // form, so a single string comparison checks both which layout was chosen and that the address
    // came through unchanged.
    void openWebDialog(const CStringUtf8& layout, const CStringUtf8& url) override {
        pages.push_back(std::string(layout.c_str()) + " " + url.c_str());
    }
    std::vector<std::string> boxes;
    std::vector<std::string> pages;
};

// A plain panel to stack.
class DummyPanel : public Zevaz::gui::CWidgetZevazPanel {
public:
    explicit DummyPanel(Zevaz::cc::CAppManager& manager)
        : CWidgetZevazPanel(manager.dataModel(), manager.notificationPump(), nullptr, false) {}
    // Borrows the layout that the information popup test uses too, so the panel can be created
    // without a layout of its own.
    CStringUtf8 getLayoutPath() const override { return "/chest_of_money_key_info_panel"; }
    CStringUtf8 getDialogType() const override { return "dummy"; }
};

class KindRecorder : public Zevaz::cc::INotificationListener {
public:
    // Keeps kinds 63, 64 and 65 and drops the rest, so tests can compare the whole list without
    // other traffic on the pump disturbing it. In the tests below a tables filter change gives 63,
    // a Sit & Go filter change 64 and a move of the current game type 65.
    void onNotification(const Zevaz::cdm::CNotification* n) override {
        if (n->kind() >= 63 && n->kind() <= 65)
            kinds.push_back(n->kind());
    }
    std::vector<int> kinds;
};

class MainMenuTest : public ::testing::Test {
protected:
    // The application must be started before the filters are cleared and the listener is added.
    // The recorder joins the pump before resume(), so what the resumed pump delivers reaches it. A
    // failed start is fatal and the test body is skipped.
    void SetUp() override {
        ASSERT_TRUE(manager.startApp(false, true));
        clearFilters();
        manager.notificationPump()->addListener(recorderOwned);
        manager.notificationPump()->resume();
    }
    // The controller goes first because its panels were built on the manager's data model and
    // pump, which must still be running then. The filters are cleared again since they are reached
    // through static functions and would carry one test's choices into the next.
    void TearDown() override {
        controller.reset();
        manager.notificationPump()->removeListener(recorderOwned.get());
        clearFilters();
        manager.stopApp();
    }
    // Both copies have to go: the stored "Filters" settings, which load() would bring back, and
    // the filter objects in memory, which outlive a test. The current game type then starts as
    // 'H'; a test that needs another start sets it itself, as the game type test does with 0.
    static void clearFilters() {
        CAppSettings store;
        store.remove("Filters");
        store.sync();
        for (TTFilterTables* filter : Zevaz::utils::tablesFilterList())
            filter->reset();
        Zevaz::utils::TTFilterTournaments::tournamentsInstance()->reset();
        Zevaz::utils::TTFilterSitAngGoTournaments::instance()->reset();
        Zevaz::utils::currentTablesGameType() = 'H';
    }

    // A navigation controller on screen with a menu of the page as its root.
    template <class Menu = TestMenu>
    Menu& open(std::int32_t page, Zevaz::gui::CGameOptionsHolder* holder = nullptr,
               const char* layout = "") {
        auto menu = std::make_unique<Menu>(manager, page, holder, layout);
        // The raw pointer is taken before the menu is moved into the controller, which owns it
        // from then on. The returned reference holds until the controller is reset or open() is
        // called again, as the assignment to the controller destroys the previous one together
        // with its menu.
        Menu* root = menu.get();
        controller = INavigationControllerPanel::create(
            0, manager.dataModel(), manager.notificationPump(), std::move(menu), "Menu", false);
        // The view stack and the view area exist only once the controller has been made, yet the
        // controller needs the menu for its creation. So the menu gets both afterwards, and before
        // the form is shown.
        root->setViewStack(controller->viewStack());
        root->setHostWindow(&controller->viewArea().window());
        auto* form =
            dynamic_cast<Zevaz::forms::CWidgetNavigationControllerPanel*>(controller.get());
        // The unique_ptr member owns the form. If the form deleted itself on finishing, that
        // pointer would destroy it a second time.
        form->setDeleteWhenFinished(false);
        form->createTopLevel(nullptr);
        form->show(true);
        turn();
        return *root;
    }
    QWidget* controllerWidget() {
        return dynamic_cast<Zevaz::forms::CWidgetNavigationControllerPanel*>(controller.get())
            ->qtWidget();
    }
    // Reads the rows as the list itself would, through getItemCount and prepareCell, with a fresh
    // cell per row so that no text is left over from the row before. A separator row has no text
    // and appears as an empty string, and so it still counts in sizes and indexes.
    static std::vector<std::string> rowTexts(IMainMenuPanel& menu) {
        std::vector<std::string> out;
        for (int row = 0; row < menu.getItemCount(&menu.list()); ++row) {
            Zevaz::scl::CTouchedListViewCellData cell;
            menu.prepareCell(&menu.list(), row, 0, false, cell);
            out.emplace_back(cell.leftText.c_str());
        }
        return out;
    }
    // The settings page's option rows that the menu commands offer.
    static std::size_t optionRows() {
        // The expected number is computed from the commands' availability rather than fixed, so
        // the tests hold where some of these nine commands are not offered. An id added to the
        // settings page has to be added to this list too.
        std::size_t n = 0;
        for (int id : {40103, 40104, 40174, 40112, 40117, 40113, 40116, 40209, 40179})
            n += Zevaz::forms::isMenuCommandAvailable(id) ? 1 : 0;
        return n;
    }
    // Gives the first row whose text matches exactly. When none does, the failure is recorded but
    // the test runs on with -1, so a missing row shows up here first and possibly again in later
    // checks.
    static int rowOf(IMainMenuPanel& menu, const char* text) {
        const std::vector<std::string> rows = rowTexts(menu);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == text)
                return static_cast<int>(i);
        ADD_FAILURE() << "no row " << text;
        return -1;
    }
    // Calls the list's click handler directly for column 0, so the result depends on neither the
    // pointer position nor scrolling. The turn() afterwards lets the work that the click posted
    // run before the caller looks at the result.
    static void click(IMainMenuPanel& menu, int row) {
        menu.onCellClicked(&menu.list(), row, 0, {});
        turn();
    }
    // The filter kinds posted since the last call, once at least expected of them came.
    std::vector<int> posted(std::size_t expected = 0) {
        // With expected at 0 the condition never holds, so processUntil runs out its limit of 30
        // and a late posting still gets the chance to appear. Otherwise it stops once enough kinds
        // came; a timeout is not reported here but shows as a difference in the caller's
        // comparison. The list is cleared, so the next call sees new postings only.
        turn();
        if (expected == 0)
            vztest::processUntil([] { return false; }, 30);
        else
            vztest::processUntil([&] { return recorder.kinds.size() >= expected; });
        std::vector<int> out = recorder.kinds;
        recorder.kinds.clear();
        return out;
    }

    // The order of these members matters. The manager is given the address of windows and the
    // folders of installation, so both stand before it; recorder refers to what recorderOwned
    // holds. Destruction runs backwards, so a controller still alive would go before the manager
    // it was built on.
    vztest::RecordingWindows windows;
    vztest::Installation installation{1, true};
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::shared_ptr<KindRecorder> recorderOwned = std::make_shared<KindRecorder>();
    KindRecorder& recorder = *recorderOwned;
    std::unique_ptr<INavigationControllerPanel> controller;
};

TEST_F(MainMenuTest, NavigationControllerStacksPanelsAndRefusesBackDuringAnimation) {
    // Variant 2 is refused with a null pointer. Variant 0 is the one used throughout these tests,
    // and the last test shows that variant 1 is built as well.
    EXPECT_EQ(INavigationControllerPanel::create(2, manager.dataModel(), manager.notificationPump(),
                                                 nullptr, "x", false),
              nullptr);
    controller =
        INavigationControllerPanel::create(0, manager.dataModel(), manager.notificationPump(),
                                           std::make_unique<DummyPanel>(manager), "Root", false);
    auto* form = dynamic_cast<Zevaz::forms::CWidgetNavigationControllerPanel*>(controller.get());
    ASSERT_NE(form, nullptr);
    // The dialog type is the layout path and the name given to create(), joined by a tab, so two
    // controllers with different names can be told apart.
    EXPECT_EQ(form->getDialogType(), "/navigationcontroller\tRoot");
    form->setDeleteWhenFinished(false);
    form->createTopLevel(nullptr);
    form->show(true);
    ASSERT_TRUE(controller->viewArea().window().isCreated());
    EXPECT_TRUE(controller->backButton().window().isCreated());
    EXPECT_TRUE(controller->rightButton().window().isCreated());

    // pushPanel takes the ownership and gives back a plain pointer to the pushed panel, valid
    // while the panel stays on the stack. The title in its ViewInfo becomes the caption of the
    // controller, which is read back below.
    Zevaz::gui::IZevazPanel* second =
        controller->pushPanel(std::make_unique<DummyPanel>(manager),
                              std::make_unique<Zevaz::scl::ViewInfo>("Second", "Back", ""), false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(controller->viewStack()->views().size(), 2u);
    EXPECT_EQ(controller->topPanel(), second);
    EXPECT_TRUE(second->panelForm().formWindow()->isVisible());
    CStringUtf8 caption;
    form->captionStatic().window().getText(caption);
    EXPECT_EQ(std::string(caption.c_str()), "Second");
    EXPECT_TRUE(controller->backButton().window().isVisible());
    screenshot(form->qtWidget(), "navigation_controller_two_panels.png");

    // A relayout keeps the panels in their order, the top one shown.
    form->createControls();
    ASSERT_EQ(controller->viewStack()->views().size(), 2u);
    EXPECT_EQ(controller->topPanel(), second);
    EXPECT_TRUE(second->panelForm().formWindow()->isVisible());

    // Animated push, then a back click while it runs: nothing changes.
    Zevaz::gui::IZevazPanel* third =
        controller->pushPanel(std::make_unique<DummyPanel>(manager),
                              std::make_unique<Zevaz::scl::ViewInfo>("Third", "Back", ""), true);
    ASSERT_NE(third, nullptr);
    // The refusal can be tested only while the push is still animating, so this part is skipped
    // when the animation is not running. The click must leave three views; abort() then ends the
    // animation so that the back click further down is accepted.
    if (controller->viewStack()->isAnimating()) {
        controller->backButton().click();
        EXPECT_EQ(controller->viewStack()->views().size(), 3u);
        controller->viewStack()->animator()->abort();
    }
    ASSERT_TRUE(vztest::processUntil([&] { return !controller->viewStack()->isAnimating(); }));
    EXPECT_EQ(controller->topPanel(), third);

    // Back pops in order.
    controller->backButton().click();
    // The number of views and the end of the animation are awaited separately, as one does not
    // imply the other. Three views become two, and only when the stack is at rest is the second
    // panel expected on top.
    ASSERT_TRUE(vztest::processUntil([&] { return controller->viewStack()->views().size() == 2; }));
    ASSERT_TRUE(vztest::processUntil([&] { return !controller->viewStack()->isAnimating(); }));
    EXPECT_EQ(controller->topPanel(), second);
}

TEST_F(MainMenuTest, PagesGiveTheirRows) {
    TestMenu& menu = open(IMainMenuPanel::mpHome);
    EXPECT_EQ(menu.getLayoutPath(), "/mainmenu");
    EXPECT_EQ(menu.list().kineticMode(), 0) << "the menu list stops at its ends when dragged";
    EXPECT_EQ(rowTexts(menu), (std::vector<std::string>{"Games", "Settings", "About"}));

    // An unknown page keeps the rows and says so.
    menu.switchPage(42);
    EXPECT_EQ(menu.boxes, (std::vector<std::string>{"1:Unknown menu page!"}));
    EXPECT_EQ(rowTexts(menu).size(), 3u);
    // Hands history keeps the rows built before.
    menu.switchPage(IMainMenuPanel::mpHandsHistory);
    EXPECT_EQ(rowTexts(menu).size(), 3u);

    // The unknown page and the hands history left the three home rows in place. A page that builds
    // its own rows must replace them: four names here, with nothing of "Games", "Settings" and
    // "About" left over.
    menu.switchPage(IMainMenuPanel::mpGames);
    EXPECT_EQ(rowTexts(menu), (std::vector<std::string>{"Cash games", "Tournaments", "Sit & Go",
                                                        "My tournaments"}));
    // No skin panel maker installed: no skin rows; the option rows the menu commands offer.
    menu.switchPage(IMainMenuPanel::mpSettings);
    const std::vector<std::string> settings = rowTexts(menu);
    // The size is asserted before the rows are read by index, so a page without the expected rows
    // ends the test here instead of reading past the vector.
    ASSERT_EQ(settings.size(), optionRows());
    EXPECT_EQ(settings[0], "Animation");
    EXPECT_EQ(settings[1], "Sound");

    menu.switchPage(IMainMenuPanel::mpAccount);
    const std::vector<std::string> account = rowTexts(menu);
    // Only the first and the last row are fixed by this test, and both front() and back() need a
    // row to exist, hence the fatal check.
    ASSERT_FALSE(account.empty());
    EXPECT_EQ(account.front(), "Account information");
    EXPECT_EQ(account.back(), "Log out") << "no avatar row for a level without it";
}

TEST_F(MainMenuTest, PushPageGivesTheShownPanelOnce) {
    TestMenu& menu = open(IMainMenuPanel::mpHome);
    IMainMenuPanel* settings = menu.pushPage(IMainMenuPanel::mpSettings, "Settings", "", false);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(controller->viewStack()->views().size(), 2u);
    // Asking again for the page that is already shown gives back the same panel and leaves two
    // views on the stack. Without this, a repeated click on a row would stack the page twice and
    // back would have to be pressed twice.
    EXPECT_EQ(menu.pushPage(IMainMenuPanel::mpSettings, "Settings", "", false), settings);
    EXPECT_EQ(controller->viewStack()->views().size(), 2u);
    EXPECT_EQ(settings->page(), IMainMenuPanel::mpSettings);
    EXPECT_EQ(rowTexts(*settings).size(), optionRows());
}

// In a menu grown beyond its layout, a pushed page is laid out at the menu's scale: its list
// stands where the menu's own list stands.
TEST_F(MainMenuTest, APushedPageTakesTheScaleOfTheMenu) {
    TestMenu& menu = open(IMainMenuPanel::mpHome);
    QWidget* window = controllerWidget();
    // Doubling both sides puts the menu clearly off its layout size. The pushed page is read from
    // the same unscaled layout, so unless it takes over the menu's scale its list would come out
    // smaller than the one beneath it.
    window->resize(window->width() * 2, window->height() * 2);
    turn();
    QWidget* ownList = menu.list().listWindow()->qtWidget();
    ASSERT_NE(ownList, nullptr);
    ASSERT_GT(ownList->width(), 344) << "the menu grew with its window";
    IMainMenuPanel* settings = menu.pushPage(IMainMenuPanel::mpSettings, "Settings", "", false);
    ASSERT_NE(settings, nullptr);
    turn();
    QWidget* pushedList = settings->list().listWindow()->qtWidget();
    ASSERT_NE(pushedList, nullptr);
    // geometry() is relative to the parent widget, so equal rectangles mean the same place and
    // size inside each page. Comparing the whole rectangle catches a wrong offset as well as a
    // wrong size.
    EXPECT_EQ(pushedList->geometry(), ownList->geometry());
    EXPECT_FALSE(menu.menuDialog().getResLoader().isScaled()) << "the reader's scaling is back";
}

// A menu whose tables choice pages go without the any row.
class NoAnyRowMenu : public TestMenu {
public:
    using TestMenu::TestMenu;
    // One switch for the tables choice pages. The test below shows its reach: the speed page drops
    // to its single configured value and the limit page to three, while the tournament speed page
    // keeps "Any" in front of its one speed.
    bool hasAnyRow() const override { return false; }
};

// Without the any row, the tables choice pages list only their values; the tournament pages
// keep theirs.
TEST_F(MainMenuTest, WithoutTheAnyRowTheTablesChoicePagesListOnlyTheirValues) {
    NoAnyRowMenu& menu = open<NoAnyRowMenu>(IMainMenuPanel::mpTablesSpeed);
    EXPECT_EQ(rowTexts(menu).size(), 1u) << "the one configured speed";
    // switchPage rebuilds the rows of the same menu, so the override is asked again for this page
    // and one menu object is enough for the three checks.
    menu.switchPage(IMainMenuPanel::mpTablesLimit);
    EXPECT_EQ(rowTexts(menu), (std::vector<std::string>{"Fixed", "Pot Limit", "No Limit"}));
    menu.switchPage(IMainMenuPanel::mpTournamentsSpeed);
    const std::vector<std::string> tournaments = rowTexts(menu);
    ASSERT_EQ(tournaments.size(), 2u);
    EXPECT_EQ(tournaments.front(), "Any");
}

// A menu that hears the table template's choices.
class TemplateMenu : public TestMenu {
public:
    using TestMenu::TestMenu;
    // The play time arrives in seconds, not hours: the row for two hours is heard as 7200. The
    // buy-in hooks below likewise get an amount of money and not the number of big blinds that the
    // row shows.
    void onTemplateDurationChosen(std::uint32_t seconds, bool changed) override {
        record("duration " + std::to_string(seconds), changed);
    }
    void onTemplateBuyIn1Chosen(std::int64_t amount, bool changed) override {
        record("buy-in 1 " + std::to_string(amount), changed);
    }
    void onTemplateBuyIn2Chosen(std::int64_t amount, bool changed) override {
        record("buy-in 2 " + std::to_string(amount), changed);
    }
    // The entry comes as a reference, so there has to be a configured game behind the clicked row.
    // The "Any" row has none, and the test below expects this hook to stay silent for it.
    void onTemplateMixedGameChosen(const Zevaz::CMixedGameEntry& entry, bool changed) override {
        record(std::string("mixed ") + entry.name.c_str(), changed);
    }
    void onTemplateRunItTwiceChosen(char mode, bool changed) override {
        record(std::string("run it twice ") + mode, changed);
    }
    std::vector<std::string> chosen;

private:
    // Adds " changed" only when the flag is set. A choice equal to the template's is therefore
    // still recorded, but as a different string: "run it twice _" against "run it twice A
    // changed".
    void record(const std::string& what, bool changed) {
        chosen.push_back(what + (changed ? " changed" : ""));
    }
};

// The table template's pages: a row per offered value, ticked against the template that the
// tables filter makes, and a click hands the value to the page's hook with whether it differs
// from the template's.
TEST_F(MainMenuTest, TableTemplatePagesHandTheirValuesToTheHooks) {
    // Gives the client configuration exactly two mixed games, so the mixed game page has the three
    // rows "Any", "HORSE" and "8-Game". It must be loaded before the menu is opened and the pages
    // read it.
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table/><spin-prize-table/><mixed-games>"
        "<mixed-game name=\"HORSE\"/><mixed-game name=\"8-Game\"/>"
        "</mixed-games></mini-config>");
    // The buy-in pages count in big blinds, so this value fixes the amounts expected below: 50 BB
    // times 200 is 10000 and 200 BB times 200 is 40000.
    Zevaz::utils::currentTablesFilter()->baseStake = 100;  // a big blind of 200
    TemplateMenu& menu = open<TemplateMenu>(IMainMenuPanel::mpTemplateDuration);
    // The check picture of a row: the ticked and the unticked picture are two pixmaps.
    const auto check = [&](int row) {
        // Cells that show the same picture share a pixmap and so its cache key, while the ticked
        // and the unticked picture have different keys. Equal keys thus mean the same tick state,
        // without comparing pixels.
        Zevaz::scl::CTouchedListViewCellData cell;
        menu.prepareCell(&menu.list(), row, 0, false, cell);
        return cell.rightImage.currentPixmap().cacheKey();
    };

    // The configured play times (one to four hours by default), none of them the template's.
    std::vector<std::string> rows = rowTexts(menu);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows[0].empty());
    EXPECT_NE(rows[0], rows[1]);
    // Ticks can only be compared between rows, not read on their own. Rows that all look alike are
    // taken as unticked, since at most one play time could be the template's.
    EXPECT_TRUE(check(0) == check(1) && check(1) == check(3)) << "the template has no play time";
    // Row 1 is the second play time, two hours, so the hook is expected to hear 7200 seconds. The
    // template has no play time, so the choice counts as changed.
    click(menu, 1);

    menu.switchPage(IMainMenuPanel::mpTemplateBuyInBB1);
    EXPECT_EQ(rowTexts(menu), (std::vector<std::string>{"50 BB", "100 BB", "150 BB", "200 BB"}));
    click(menu, 0);
    menu.switchPage(IMainMenuPanel::mpTemplateBuyInBB2);
    EXPECT_EQ(rowTexts(menu).size(), 4u);
    click(menu, 3);

    menu.switchPage(IMainMenuPanel::mpTemplateMixedGame);
    EXPECT_EQ(rowTexts(menu), (std::vector<std::string>{"Any", "HORSE", "8-Game"}));
    EXPECT_NE(check(0), check(1)) << "the template has no mixed game: the any row is ticked";
    EXPECT_EQ(check(1), check(2));
    click(menu, 0);  // no entry behind it
    click(menu, 2);

    menu.switchPage(IMainMenuPanel::mpTemplateRunItTwice);
    rows = rowTexts(menu);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "Off");
    EXPECT_NE(check(0), check(1)) << "the template's mode is off";
    EXPECT_EQ(check(1), check(2));
    // "Off" stands for the mode '_', which the template already has, so the hook is called without
    // the changed flag. The click on row 2 hands over 'A' and does count as changed.
    click(menu, 0);
    click(menu, 2);

    EXPECT_EQ(menu.chosen,
              (std::vector<std::string>{"duration 7200 changed", "buy-in 1 10000 changed",
                                        "buy-in 2 40000 changed", "mixed 8-Game changed",
                                        "run it twice _", "run it twice A changed"}));
    // The template pages hand values out and leave the tables filter alone. No kind is posted, and
    // the base stake set at the start is still 100 after the clicks.
    EXPECT_EQ(posted(), std::vector<int>{}) << "no filter changed";
    EXPECT_EQ(Zevaz::utils::currentTablesFilter()->baseStake, 100);
}

TEST_F(MainMenuTest, OptionRowsChangeTheHolderOrTheStoredOptions) {
    // Both stored options are removed first, so that a later contains() can only be true because a
    // click in this test wrote the key.
    CAppSettings().remove("Sound");
    CAppSettings().remove("AutoOpenTable");
    Zevaz::gui::CGameOptionsHolder table;
    // The holder starts from a known value, while the manager's option is merely read. The checks
    // then work by comparing with the value before the click, whatever the manager's default is.
    table.setOption(Zevaz::gui::goSound, true);
    const bool managerSound = manager.gameOptions().option(Zevaz::gui::goSound);
    {
        TestMenu& menu = open(IMainMenuPanel::mpSettings, &table, "/mainmenutable");
        EXPECT_EQ(menu.getLayoutPath(), "/mainmenutable");
        EXPECT_FALSE(menu.infoBar().window().isCreated()) << "the settings page has no bar";
        EXPECT_FALSE(menu.infoLabel().window().isCreated());
        screenshot(controllerWidget(), "main_menu_settings.png");
        // The menu was opened with a holder, so the sound row changes that holder alone: true
        // becomes false there, the manager's option keeps its value and nothing is written to the
        // settings.
        click(menu, 1);  // sound
        EXPECT_FALSE(table.option(Zevaz::gui::goSound));
        EXPECT_EQ(manager.gameOptions().option(Zevaz::gui::goSound), managerSound);
        EXPECT_FALSE(CAppSettings().contains("Sound"));
        // Auto open table is stored even from a table's menu.
        const bool autoOpen = table.option(Zevaz::gui::goAutoOpenTable);
        click(menu, rowOf(menu, "Show the table on my turn"));
        EXPECT_TRUE(CAppSettings().contains("AutoOpenTable"));
        // The old value is passed as the default on purpose. If the key could not be read, getBool
        // would return autoOpen and the comparison with !autoOpen would fail instead of passing by
        // accident.
        EXPECT_EQ(CAppSettings().getBool("AutoOpenTable", autoOpen), !autoOpen);
    }
    // The first menu was given a pointer to the local holder, so it is destroyed before the menu
    // without a holder is opened. That second menu changes the manager's own options and stores
    // them.
    controller.reset();
    TestMenu& menu = open(IMainMenuPanel::mpSettings);
    click(menu, 1);
    EXPECT_EQ(manager.gameOptions().option(Zevaz::gui::goSound), !managerSound);
    EXPECT_EQ(CAppSettings().getBool("Sound", managerSound), !managerSound);
}

TEST_F(MainMenuTest, StakesClassTogglesSaveAndPostOncePerClick) {
    // This page works on a set of stake classes. Row 0 empties the set and the other rows add or
    // remove their class, so the filter starts empty here and the first click on row 0 has nothing
    // to change and posts nothing.
    TestMenu& menu = open(IMainMenuPanel::mpTablesStakesClass);
    TTFilterTables& filter = *Zevaz::utils::currentTablesFilter();
    ASSERT_EQ(menu.getItemCount(&menu.list()), 5);
    click(menu, 0);  // "all" on an empty set
    EXPECT_TRUE(posted().empty());
    click(menu, 1);  // low
    EXPECT_EQ(filter.stakeTypes, (Zevaz::utils::TTSignedSet{4}));
    // The stored flag has to follow the filter's content after each change. Code that reads active
    // alone would otherwise still see the state from before the click.
    EXPECT_EQ(filter.active, filter.isActive());
    EXPECT_EQ(posted(1), (std::vector<int>{63}));
    // A second filter object on the same section has only what load() finds in the settings. This
    // proves that the click saved the set, which a look at the shared filter in memory could not
    // show.
    TTFilterTables reread(filter.section);
    reread.load();
    EXPECT_EQ(reread.stakeTypes, (Zevaz::utils::TTSignedSet{4})) << "saved";
    click(menu, 1);  // low again: removed
    EXPECT_TRUE(filter.stakeTypes.empty());
    EXPECT_EQ(posted(1), (std::vector<int>{63}));
}

TEST_F(MainMenuTest, SwitchRowsOfTheFilterPagesPostTheirKinds) {
    TestMenu& tables = open(IMainMenuPanel::mpCashGamesFilter);
    const std::vector<std::string> rows = rowTexts(tables);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4], "Hide full tables");
    // The filter was reset in SetUp, so one click on the switch turns hideFull on, and exactly one
    // posting of kind 63 is expected for it.
    click(tables, 4);
    EXPECT_TRUE(Zevaz::utils::currentTablesFilter()->hideFull);
    EXPECT_EQ(posted(1), (std::vector<int>{63}));
    // The tables menu is destroyed before the Sit & Go menu opens, so the reference named tables
    // must not be used from here on. Its posting was already collected, and the next list holds
    // what the second menu causes.
    controller.reset();

    TestMenu& sitAndGo = open(IMainMenuPanel::mpSitAndGoFilter);
    ASSERT_EQ(sitAndGo.getItemCount(&sitAndGo.list()), 4);
    click(sitAndGo, 3);
    EXPECT_TRUE(Zevaz::utils::TTFilterSitAngGoTournaments::instance()->showReg);
    EXPECT_EQ(posted(1), (std::vector<int>{64}));
}

TEST_F(MainMenuTest, TheGameTypePageMovesTheCurrentTablesGameType) {
    // Overrides the 'H' that the fixture sets, so no game type is current at the start and the
    // first click has to set one.
    Zevaz::utils::currentTablesGameType() = 0;
    TestMenu& menu = open(IMainMenuPanel::mpTablesGameType);
    std::vector<std::int32_t> letters;
    menu.gameTypes(letters);
    // Row 0 is the any row, so the letter at index i belongs to row i + 1: row 1 is 'H' and row 2
    // is 'O'.
    ASSERT_EQ(menu.getItemCount(&menu.list()), static_cast<int>(letters.size()) + 1);
    ASSERT_EQ(letters[0], 'H');
    ASSERT_EQ(letters[1], 'O');
    click(menu, 1);
    EXPECT_EQ(Zevaz::utils::currentTablesGameType(), 'H');
    // The order counts: the new current game type is told with 65 before the filter change with
    // 63.
    EXPECT_EQ(posted(2), (std::vector<int>{65, 63}));
    click(menu, 2);  // two types: none current
    EXPECT_EQ(Zevaz::utils::currentTablesGameType(), 0);
    // With two types chosen none is current and the value falls to 0. currentTablesFilter() then
    // gives the filter that holds the whole set, here 'H' and 'O'. Removing 'H' again leaves one
    // type, and 'O' becomes the current one.
    EXPECT_EQ(Zevaz::utils::currentTablesFilter()->gameTypes,
              (Zevaz::utils::TTSignedSet{'H', 'O'}));
    click(menu, 1);  // back to one
    EXPECT_EQ(Zevaz::utils::currentTablesGameType(), 'O');
    click(menu, 0);  // any: every tables filter cleared
    for (TTFilterTables* filter : Zevaz::utils::tablesFilterList())
        EXPECT_TRUE(filter->gameTypes.empty()) << filter->section.c_str();
    EXPECT_EQ(Zevaz::utils::currentTablesGameType(), 0);
}

TEST_F(MainMenuTest, BaseStakeRowsComeFromTheListedTables) {
    // The stakes that a row may have come from this list. Which of them get a row, and with how
    // many seats, is decided by the tables added below.
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table/><spin-prize-table/>"
        "<property-uint-list name=\"TableAllowedLowBets\"><item value=\"100\"/>"
        "<item value=\"500\"/></property-uint-list></mini-config>");
    TTFilterTables& filter = *Zevaz::utils::currentTablesFilter();
    // The filter's money type decides which tables are gathered. Table E has 'P' and is left out;
    // otherwise the first row would count 3 + 2 + 1 = 6 players instead of 5.
    filter.moneyType = 'R';
    const auto seats = [](std::uint32_t n) {
        return std::function<void(Zevaz::CTableInfo&)>([n](Zevaz::CTableInfo& t) { t.seats = n; });
    };
    const auto blind = [](std::int64_t b) {
        return std::function<void(Zevaz::CTableInfo&)>([b](Zevaz::CTableInfo& t) {
            t.smallBlind = b;
            t.bigBlind = 2 * b;
        });
    };
    const std::function<void(Zevaz::CTableInfo&)> none;
    // Tables A and B share stake 100 at six seats, C has the same stake at nine seats and D has
    // stake 500. Grouped by stake and seats, that makes three rows with 3 + 2 = 5, 5 and 4
    // players, ordered by stake and then by seats.
    const std::vector<Zevaz::CTableInfo> tables = {
        vztest::makeTable(1, "A", 3, seats(6), none), vztest::makeTable(2, "B", 2, seats(6), none),
        vztest::makeTable(3, "C", 5, seats(9), none),
        vztest::makeTable(4, "D", 4, seats(6), blind(500)),
        vztest::makeTable(5, "E", 1, seats(6), [](Zevaz::CTableInfo& t) { t.MT = 'P'; })};
    for (const Zevaz::CTableInfo& table : tables)
        manager.dataModel()->tablesStore().applyTableInfoMarked(table, false);
    TestMenu& menu = open(IMainMenuPanel::mpTablesBaseStake);
    // The store's live state may go with a failed connection: seats and stakes from it, the
    // players' sums from the same tables given directly.
    const std::vector<IMainMenuPanel::StakeRow>& rows = menu.stakeRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].stake, 100);
    EXPECT_EQ(rows[0].seats, 6u);
    EXPECT_EQ(rows[1].seats, 9u);
    EXPECT_EQ(rows[2].stake, 500);
    const std::vector<IMainMenuPanel::StakeRow> direct =
        IMainMenuPanel::stakeRowsOf(tables, {100, 500}, filter, 'H', {}, {});
    ASSERT_EQ(direct.size(), 3u);
    EXPECT_EQ(direct[0].players, 5u);
    EXPECT_EQ(direct[1].players, 5u);
    EXPECT_EQ(direct[2].players, 4u);
    // One row sets two fields of the filter, the base stake and the seat count, yet a single kind
    // 63 is posted. Clicking the same row again changes neither field, so nothing is posted.
    click(menu, 1);  // 100 at nine seats
    EXPECT_EQ(filter.baseStake, 100);
    EXPECT_EQ(filter.maxPlayersSet, (Zevaz::utils::TTUnsignedSet{9}));
    EXPECT_EQ(posted(1), (std::vector<int>{63}));
    click(menu, 1);  // the same again: no change
    EXPECT_TRUE(posted().empty());
}

// Tables whose buy-in goes up to 5 big blinds (units for the Chinese games) are gathered in
// one action row after the seat-count rows of their stake; choosing it drops the seat choice.
TEST_F(MainMenuTest, ActionTablesOfAStakeShareOneRow) {
    // Two rule tables for one idea. The first gives a big blind of 1000 a buy-in of 2 to 5 big
    // blinds and other blinds 20 to 100. The second gives a unit cost of 100 a buy-in of 1 to 5
    // units and other costs 50 to 500. A maximum of 5 still counts as an action table.
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table/><spin-prize-table/>"
        "<property-uint-list name=\"TableAllowedLowBets\"><item value=\"100\"/>"
        "<item value=\"500\"/></property-uint-list>"
        "<table-cash-table><table-cash-item name=\"Default\" default-min-rate=\"20\" "
        "default-max-rate=\"100\"><cash-entry pot-type=\"pt.unlimited\" bb-from=\"1000\" "
        "bb-to=\"1000\" min-rate=\"2\" max-rate=\"5\"/></table-cash-item></table-cash-table>"
        "<chinese-table-cash-table><chinese-table-cash-item name=\"Default\" "
        "default-min-units=\"50\" default-max-units=\"500\"><cash-entry unit-cost-from=\"100\" "
        "unit-cost-to=\"100\" min-units=\"1\" max-units=\"5\"/></chinese-table-cash-item>"
        "</chinese-table-cash-table></mini-config>");
    TTFilterTables& filter = *Zevaz::utils::currentTablesFilter();
    filter.moneyType = 'R';
    filter.potTypes = {'U'};  // the buy-in rules are read for the chosen limit
    // A seat choice is set beforehand for two reasons: the nine-seat table F must still be counted
    // in the action row, and the click on that row must be seen to empty the choice.
    filter.maxPlayersSet = {6};
    const auto stake = [](std::int64_t small, std::uint32_t seats) {
        return std::function<void(Zevaz::CTableInfo&)>([small, seats](Zevaz::CTableInfo& t) {
            t.smallBlind = small;
            t.bigBlind = 2 * small;
            t.seats = seats;
        });
    };
    const std::vector<Zevaz::CTableInfo> tables = {vztest::makeTable(1, "A", 3, stake(100, 6)),
                                                   vztest::makeTable(2, "D", 4, stake(500, 6)),
                                                   vztest::makeTable(3, "F", 2, stake(500, 9))};
    for (const Zevaz::CTableInfo& table : tables)
        manager.dataModel()->tablesStore().applyTableInfoMarked(table, false);
    TestMenu& menu = open(IMainMenuPanel::mpTablesBaseStake);
    const std::vector<IMainMenuPanel::StakeRow>& rows = menu.stakeRows();
    // Stake 500 has a big blind of 1000, so its maximum is 5 and tables D and F fall into one
    // action row, whose seats are 0 because it covers several seat counts. Stake 100 has a big
    // blind of 200, uses the default maximum of 100 and keeps its six-seat row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].stake, 100);
    EXPECT_EQ(rows[0].seats, 6u);
    EXPECT_FALSE(rows[0].action);
    EXPECT_EQ(rows[1].stake, 500);
    EXPECT_EQ(rows[1].seats, 0u);
    EXPECT_TRUE(rows[1].action);
    const Zevaz::CMiniConfig& config = manager.dataModel()->clientConfig();
    const std::vector<IMainMenuPanel::StakeRow> direct = IMainMenuPanel::stakeRowsOf(
        tables, {100, 500}, filter, 'H', config.tableCashTable(), config.chineseTableCashTable());
    ASSERT_EQ(direct.size(), 2u);
    // Table D brings 4 players and table F 2, which makes 6. The sum ignores the chosen six seats,
    // as a row limited to them would show 4.
    EXPECT_EQ(direct[1].players, 6u) << "the players of both action tables";
    click(menu, 1);
    EXPECT_EQ(filter.baseStake, 500);
    EXPECT_TRUE(filter.maxPlayersSet.empty());
    EXPECT_EQ(posted(1), (std::vector<int>{63}));

    // A Chinese game reads its units by the small blind: here the 100 tables are the action
    // ones, the 500 tables keep their seat rows.
    const std::vector<IMainMenuPanel::StakeRow> chinese = IMainMenuPanel::stakeRowsOf(
        tables, {100, 500}, filter, 'N', config.tableCashTable(), config.chineseTableCashTable());
    // For 'N' the small blind is the unit cost. Stake 100 hits the entry with at most 5 units and
    // becomes the action row with table A's 3 players; stake 500 takes the default of 500 units
    // and keeps one row for six seats and one for nine.
    ASSERT_EQ(chinese.size(), 3u);
    EXPECT_TRUE(chinese[0].action);
    EXPECT_EQ(chinese[0].players, 3u);
    EXPECT_EQ(chinese[1].seats, 6u);
    EXPECT_EQ(chinese[2].seats, 9u);
}

// The stored base stake and the room's stakes are read as they come: twice such a stake, the
// big blind of the rows, stops at the 64-bit end instead of overflowing.
TEST_F(MainMenuTest, HugeStakesSaturateTheirBigBlind) {
    // Signed overflow is undefined behaviour in C++, so doubling this value must be stopped before
    // the multiplication and not corrected after it. The expected big blind is the maximum itself.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table/><spin-prize-table/>"
        "<property-uint-list name=\"TableAllowedLowBets\"><item value=\"100\"/>"
        "<item value=\"9223372036854775807\"/></property-uint-list></mini-config>");
    TTFilterTables& filter = *Zevaz::utils::currentTablesFilter();
    filter.moneyType = 'R';
    filter.baseStake = kMax;
    // The stakes page lists the any row and the two configured stakes, three rows in total, and
    // formatting the last of them has to double the largest 64-bit value.
    TestMenu& menu = open(IMainMenuPanel::mpTablesStakes);
    Zevaz::CTableInfo tmpl;
    menu.makeTableTemplateFromFilter(tmpl);
    EXPECT_EQ(tmpl.bigBlind, kMax);
    // Filling the rows formats twice each stake.
    EXPECT_EQ(rowTexts(menu).size(), 3u);

    manager.dataModel()->tablesStore().applyTableInfoMarked(
        vztest::makeTable(1, "A", 3,
                          [](Zevaz::CTableInfo& t) {
                              t.smallBlind = kMax;
                              t.bigBlind = kMax;
                          }),
        false);
    // Opening again replaces the controller, so the reference menu from above is no longer valid.
    // One row is expected although two stakes are configured, since no listed table plays at 100.
    TestMenu& stakes = open(IMainMenuPanel::mpTablesBaseStake);
    ASSERT_EQ(stakes.stakeRows().size(), 1u);
    EXPECT_EQ(stakes.stakeRows()[0].stake, kMax);
    EXPECT_EQ(rowTexts(stakes).size(), 1u);
}

TEST_F(MainMenuTest, LimitsAndPlaceholders) {
    // The first argument is the row on the limit page, counted from 1, as row 0 is the any row.
    // The game decides too: row 2 gives 'T' for the game 'N'. A row past the last limit gives 0,
    // meaning no pot type.
    EXPECT_EQ(IMainMenuPanel::limitPotType(1, 'H'), 'F');
    EXPECT_EQ(IMainMenuPanel::limitPotType(3, 0), 'U');
    EXPECT_EQ(IMainMenuPanel::limitPotType(2, 'N'), 'T');
    EXPECT_EQ(IMainMenuPanel::limitPotType(4, 'H'), 0);
    // Placeholders count from 1 and may come in any order, so "%2-%1" puts the second argument
    // first. A doubled percent sign gives one, a lone one at the end is dropped, and a number
    // beyond the arguments is replaced by nothing.
    const struct {
        const char* pattern;
        const char* out;
    } cases[] = {
        {"%1 is missing", "DepositURL is missing"},
        {"100%", "100"},
        {"a%%b", "a%b"},
        {"%2-%1", "two-DepositURL"},
        {"%5", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            std::string(Zevaz::forms::formatPlaceholders(c.pattern, {"DepositURL", "two"}).c_str()),
            c.out)
            << c.pattern;
}

// Texts and arguments may come from the server: a pattern that repeats a long argument must
// not grow the result without bound, and the cut keeps whole characters.
TEST(FormatPlaceholdersTest, TheResultStopsAtItsBoundOnACharacterBoundary) {
    using Zevaz::forms::formatPlaceholders;
    using Zevaz::forms::kMaxFormattedSize;
    // The sizes are chosen to go far past the bound: 1024 characters of two bytes make 2048 bytes,
    // and 1024 placeholders of that size make 2097152 bytes, plus the one for the leading "x".
    std::string twoByteChars;
    for (int i = 0; i < 1024; ++i)
        twoByteChars += "\xC3\xA9";  // 2 KiB of two-byte characters
    // The single leading byte shifts the two-byte characters to odd offsets. A plain cut at the
    // even bound would split the last character, so a correct result has to stop one byte earlier.
    std::string pattern = "x";
    for (int i = 0; i < 1024; ++i)
        pattern += "%1";  // 2 MiB once replaced
    const std::string repeated =
        formatPlaceholders(pattern.c_str(), {twoByteChars.c_str()}).c_str();
    // "x" and then whole two-byte characters: the last one that fits ends a byte short.
    EXPECT_EQ(repeated.size(), kMaxFormattedSize - 1);
    EXPECT_EQ(repeated.substr(repeated.size() - 2), "\xC3\xA9");

    // The bound holds for the pattern's own text as well, not just for inserted arguments. With
    // one-byte characters nothing has to be held back, so the result fills the bound exactly.
    const std::string plain(kMaxFormattedSize + 10, 'a');
    EXPECT_EQ(std::string(formatPlaceholders(plain.c_str(), {}).c_str()).size(), kMaxFormattedSize);
    EXPECT_EQ(std::string(formatPlaceholders("%1%", {"short"}).c_str()), "short");
}

TEST_F(MainMenuTest, CashierPagesNeedAWebAddress) {
    TestMenu& menu = open(IMainMenuPanel::mpAccount);
    // Each address fails in its own way: empty, another scheme, no address at all, and a scheme
    // without a host. The boxes are cleared in every round, so the size of 1 means one message for
    // this address; icon 2 is checked but not the wording.
    for (const char* bad : {"", "ftp://host/x", "not an address", "https://"}) {
        menu.boxes.clear();
        menu.showWithdrawalPage(bad);
        ASSERT_EQ(menu.boxes.size(), 1u) << bad;
        EXPECT_EQ(menu.boxes[0].substr(0, 2), "2:");
    }
    EXPECT_TRUE(menu.pages.empty());
    // A well-formed address opens the page at once. It already has a query of its own, and the
    // recorded string shows that it is passed on with nothing added.
    menu.showDepositPage("https://elsewhere.example/pay?x=1");
    ASSERT_EQ(menu.pages.size(), 1u);
    EXPECT_EQ(menu.pages[0], "/cash-in https://elsewhere.example/pay?x=1") << "no parameters";
}

// The phone layouts, turned on through the dialogs' host as a phone build would have them.
class PhoneHosts : public Zevaz::cc::CAppDialogHosts {
public:
    using CAppDialogHosts::CAppDialogHosts;
    // The layout question is put to whichever host was last given to setWebFormHost, not stored in
    // the panels. Since that call takes a pointer to a local object here, the manager's own host
    // is put back before the test ends.
    bool isPhoneLayout() const override { return true; }
};

TEST_F(MainMenuTest, UnderThePhoneLayoutsThePanelsTakeTheirPhoneVariants) {
    // Builds new panels on each call, because the same code has to give desktop paths under one
    // host and phone paths under the other. The menu stands outside a controller, so its rows are
    // made by calling buildItems() directly.
    const auto pathsOf = [this](std::int32_t page) {
        TestMenu menu(manager, page, nullptr, "");
        auto header = Zevaz::forms::IItemsListHeaderPanel::create(
            0, manager.dataModel(), manager.notificationPump(), nullptr, "");
        auto root = std::make_unique<DummyPanel>(manager);
        auto navigation = INavigationControllerPanel::create(
            0, manager.dataModel(), manager.notificationPump(), std::move(root), "Menu", false);
        menu.showDepositPage("https://elsewhere.example/pay");
        menu.buildItems();
        // The returned strings are copied inside this one expression, while the temporary path
        // objects are still alive. The last entry is the number of rows: 3 on the desktop home
        // page and 2 under the phone layouts.
        return std::vector<std::string>{
            menu.getLayoutPath().c_str(),
            dynamic_cast<Zevaz::gui::IZevazDialog&>(header->headerPanel()).getLayoutPath().c_str(),
            dynamic_cast<Zevaz::gui::IZevazDialog&>(*navigation).getLayoutPath().c_str(),
            menu.pages.empty() ? "" : menu.pages.front(), std::to_string(menu.items().size())};
    };
    EXPECT_EQ(
        pathsOf(IMainMenuPanel::mpHome),
        (std::vector<std::string>{"/mainmenu", "/items_list_header_panel", "/navigationcontroller",
                                  "/cash-in https://elsewhere.example/pay", "3"}));
    PhoneHosts phone(manager);
    Zevaz::gui::setWebFormHost(&phone);
    // The games row goes: the phones show the games on a page of their own.
    EXPECT_EQ(pathsOf(IMainMenuPanel::mpHome),
              (std::vector<std::string>{"/mainmenu_xphone", "/items_list_header_panel_xphone",
                                        "/navigationcontroller_xphone",
                                        "/cash-in_xphone https://elsewhere.example/pay", "2"}));
    EXPECT_EQ(pathsOf(IMainMenuPanel::mpGames).front(), "/mainmenu_xphone")
        << "the skin has no phone variant of the bannered menu";
    // The answer depends on the page and on the host together. The cash games filter counts under
    // the phone host, my tournaments does not, and the same filter page no longer counts once the
    // desktop host is back.
    EXPECT_TRUE(IMainMenuPanel::isPhoneFilterPage(IMainMenuPanel::mpCashGamesFilter));
    EXPECT_FALSE(IMainMenuPanel::isPhoneFilterPage(IMainMenuPanel::mpMyTournaments));
    Zevaz::gui::setWebFormHost(&manager.dialogHosts());
    EXPECT_FALSE(IMainMenuPanel::isPhoneFilterPage(IMainMenuPanel::mpCashGamesFilter));
}

TEST_F(MainMenuTest, UnderThePhoneLayoutsASidePanelGoesOntoTheViewStack) {
    // The menu is opened while the desktop host is still in force and the phone host is set
    // afterwards. The layout is therefore asked for when a side panel is shown and not just when
    // the menu is built.
    TestMenu& menu = open(IMainMenuPanel::mpGames);
    PhoneHosts phone(manager);
    Zevaz::gui::setWebFormHost(&phone);
    // The my-tournaments row leads on like a page.
    Zevaz::scl::CTouchedListViewCellData mine;
    menu.prepareCell(&menu.list(), rowOf(menu, "My tournaments"), 0, false, mine);
    EXPECT_FALSE(mine.rightImage.isNull());
    // No room beside the menu: the panel is pushed, titled as the page it leaves.
    auto panel = std::make_unique<DummyPanel>(manager);
    // The panel's window address is kept before the ownership moves away, so it can be compared
    // with the top view afterwards.
    Zevaz::scl::IWindow* window = panel.get();
    menu.showEmbeddedPanel(std::move(panel), false);
    turn();
    ASSERT_EQ(controller->viewStack()->views().size(), 2u);
    EXPECT_EQ(controller->viewStack()->views().back(), window);
    EXPECT_EQ(controller->viewStack()->topInfo()->title, "Menu");
    // Once pushed, the panel belongs to the view stack. The menu must not count it as its side
    // panel too, or it would later try to close a panel that it does not own.
    EXPECT_EQ(menu.embeddedPanel(), nullptr);
    Zevaz::gui::setWebFormHost(&manager.dialogHosts());
}

// Dialog and logout rows drop the first "&" only: a later one, or the second of a doubled one,
// belongs to the text.
TEST_F(MainMenuTest, DialogRowsDropOnlyTheFirstAmpersand) {
    // The doubled sign shows the rule best: "Terms && Conditions" loses one "&" and keeps the
    // other. In "Rock & &Roll" the first one goes and leaves two spaces behind, while the one
    // before "Roll" stays.
    const std::pair<const char*, const char*> cases[] = {
        {"&About", "About"},
        {"Terms && Conditions", "Terms & Conditions"},
        {"Rock & &Roll", "Rock  &Roll"},
        {"Log &out & leave", "Log out & leave"},
        {"No marker", "No marker"},
        {"", ""},
    };
    for (const auto& [label, shown] : cases)
        EXPECT_EQ(std::string(IMainMenuPanel::withoutFirstAmpersand(label).c_str()), shown)
            << label;
    TestMenu& menu = open(IMainMenuPanel::mpHome);
    std::string about = menu.getString("dlg.mainlobby.menu.help.about").c_str();
    // The row shows the label without its trailing dots, so the test removes them as well. The
    // length is checked first because size() - 3 is unsigned and would wrap around for a shorter
    // text.
    if (about.size() >= 3 && about.compare(about.size() - 3, 3, "...") == 0)
        about.resize(about.size() - 3);
    EXPECT_EQ(rowTexts(menu).back(), IMainMenuPanel::withoutFirstAmpersand(about.c_str()).c_str());
}

// A menu whose separator picture went (a skin without one, loaded after the rows were built).
class NoSeparatorMenu : public TestMenu {
public:
    using TestMenu::TestMenu;
    // Puts an empty image over the protected member while the rows stay as they are. The separator
    // row then has to notice the lack at drawing time.
    void dropSeparatorPicture() { m_separatorImage = Zevaz::scl::CImage(); }
};

TEST_F(MainMenuTest, WithoutASeparatorPictureTheSeparatorRowDrawsALine) {
    NoSeparatorMenu& menu = open<NoSeparatorMenu>(IMainMenuPanel::mpAccount);
    // The account information row, then a separator.
    ASSERT_GE(menu.items().size(), 2u);
    Zevaz::scl::CTouchedListViewCellData pictured;
    // The same row is prepared twice, with the picture and without it. The first pass proves that
    // row 1 really is a separator and that the skin has a picture, so the second pass cannot
    // succeed by showing that picture.
    menu.prepareCell(&menu.list(), 1, 0, false, pictured);
    ASSERT_FALSE(pictured.image.isNull()) << "the skin's separator picture";
    EXPECT_TRUE(pictured.leftText.isEmpty());

    menu.dropSeparatorPicture();
    const Zevaz::scl::CTouchedListViewCellStyle& style = menu.list().findStyle({});
    Zevaz::scl::CTouchedListViewCellData cell;
    // The line takes its colour from the cell that is handed in, so a strong red makes it easy to
    // find. The red part sits in the lowest byte of this value and the opacity in the highest.
    cell.color = 0xFF0000FFu;  // opaque red
    menu.prepareCell(&menu.list(), 1, 0, false, cell);
    ASSERT_FALSE(cell.image.isNull()) << "the list's background with a line";
    const QImage drawn = cell.image.pixmap().toImage();
    // The list style's background, or a clear cell where the style has none.
    QImage plain(drawn.size(), drawn.format());
    plain.fill(Qt::transparent);
    if (style.background.hasCell(0, 0)) {
        Zevaz::scl::CImage background = style.background.cellAt(0, 0);
        EXPECT_EQ(cell.image.width(), background.width());
        EXPECT_EQ(cell.image.height(), background.height());
        plain = background.pixmap().toImage().scaled(drawn.size());
    } else {
        EXPECT_EQ(cell.image.width(), style.cellWidth);
        EXPECT_EQ(cell.image.height(), style.cellHeight);
    }
    const int middle = drawn.height() / 2;
    const int inset = style.leftText.position.x;
    // The middle of the line between its two insets. With a width of 200 and an inset of 10 this
    // is 10 + 180 / 2 = 100, well away from both ends.
    const int x = inset + (drawn.width() - 2 * inset) / 2;
    // Red at alpha 144 over the background on the middle line, the background elsewhere.
    EXPECT_GT(drawn.pixelColor(x, middle).red(), plain.pixelColor(x, middle).red() + 40);
    EXPECT_EQ(drawn.pixelColor(x, middle / 2), plain.pixelColor(x, middle / 2));
    // inset / 2 must lie clearly to the left of the line's start. With an inset of 2 or less there
    // is no pixel in between that could be checked.
    if (inset > 2)
        EXPECT_EQ(drawn.pixelColor(inset / 2, middle), plain.pixelColor(inset / 2, middle))
            << "the line starts at the texts' edge";
}

// A side panel that notes the code it was closed with.
class NotingPanel : public DummyPanel {
public:
    NotingPanel(Zevaz::cc::CAppManager& manager, int* code) : DummyPanel(manager), m_code(code) {}
    // Writes the code through the pointer before the base class closes the panel. The number
    // belongs to the test, so it can still be read after the panel is gone.
    void onClose(int code) override {
        *m_code = code;
        DummyPanel::onClose(code);
    }

private:
    int* m_code;
};

TEST_F(MainMenuTest, ClosingTheSidePanelFadesItOutThroughTheViewStack) {
    TestMenu& menu = open(IMainMenuPanel::mpGames);
    // Starts with a value other than the expected 0, so that a panel closed with 0 can be told
    // from one whose onClose did not run.
    int closedWith = 99;
    auto owned = std::make_unique<NotingPanel>(manager, &closedWith);
    NotingPanel* panel = owned.get();
    // The weak pointer tells whether the panel still exists without touching it. The raw pointer
    // may serve for comparing addresses, but it must not be followed after the panel has been
    // closed.
    const std::weak_ptr<bool> life = panel->formLife();
    menu.showEmbeddedPanel(std::move(owned), false);
    turn();
    ASSERT_EQ(menu.embeddedPanel(), panel);
    ASSERT_TRUE(panel->isVisible());
    std::vector<std::string> reports;
    // The stack reports to its listeners for any view, so the reports are limited to the one
    // panel. The order of "will" and "did" is what the test needs: the first at the start of the
    // fade, the second at its end.
    struct Watch : Zevaz::scl::IViewStackControllerEvents {
        Zevaz::scl::IWindow* view = nullptr;
        std::vector<std::string>* out = nullptr;
        void onViewWillDisappear(Zevaz::scl::CViewStackController*, Zevaz::scl::IWindow* v,
                                 bool) override {
            if (v == view)
                out->push_back("will");
        }
        void onViewDidDisappear(Zevaz::scl::CViewStackController*, Zevaz::scl::IWindow* v,
                                bool) override {
            if (v == view)
                out->push_back("did");
        }
    } watch;
    watch.view = panel;
    watch.out = &reports;
    controller->viewStack()->addListener(&watch);

    menu.closeEmbeddedPanel();
    // Given to the view stack, not deleted on the spot: it fades out first.
    EXPECT_EQ(menu.embeddedPanel(), nullptr);
    // While it fades, the panel is neither the side panel nor forgotten: leavingPanel() holds it
    // until it is closed. The place of the side panel is already free at that moment.
    EXPECT_EQ(menu.leavingPanel(), panel);
    EXPECT_TRUE(Zevaz::scl::IForm::isAlive(life));
    EXPECT_EQ(reports, (std::vector<std::string>{"will"}));
    // Once the stack reports it gone, it closes with 0 on a later turn and goes.
    ASSERT_TRUE(vztest::processUntil([&] { return !Zevaz::scl::IForm::isAlive(life); }));
    EXPECT_EQ(reports, (std::vector<std::string>{"will", "did"}));
    EXPECT_EQ(closedWith, 0);
    EXPECT_EQ(menu.leavingPanel(), nullptr);
    // The listener is a local object, whereas the controller lives on until TearDown. It has to be
    // taken off the stack before the function ends.
    controller->viewStack()->removeListener(&watch);

    // Under the phone layouts there is no side panel to fade: nothing is taken away.
    auto kept = std::make_unique<DummyPanel>(manager);
    DummyPanel* keptPanel = kept.get();
    // The panel is shown under the desktop host first, since under the phone host it would be
    // pushed onto the stack and there would be no side panel whose staying could be checked.
    menu.showEmbeddedPanel(std::move(kept), false);
    PhoneHosts phone(manager);
    Zevaz::gui::setWebFormHost(&phone);
    menu.closeEmbeddedPanel();
    EXPECT_EQ(menu.embeddedPanel(), keptPanel);
    Zevaz::gui::setWebFormHost(&manager.dialogHosts());
}

// A row that needs a player asks for the login and repeats itself once it went through; the
// desktop first leaves its side panel and marked row for the games page, the phones keep the
// page they show.
TEST_F(MainMenuTest, ARowNeedingAPlayerAsksForTheLoginAndRepeatsOnTheGamesPage) {
    TestMenu& menu = open(IMainMenuPanel::mpGames);
    windows.loginDialogShown = true;
    // The index is read on the games page and used again after the page switch, for the phone half
    // and for the desktop half, where it is also compared with the marked row.
    const int mine = rowOf(menu, "My tournaments");
    PhoneHosts phone(manager);
    Zevaz::gui::setWebFormHost(&phone);
    menu.switchPage(IMainMenuPanel::mpMyTournaments);
    ASSERT_EQ(menu.page(), IMainMenuPanel::mpMyTournaments);
    click(menu, mine);
    EXPECT_EQ(windows.loginDialogs, 1);
    EXPECT_EQ(menu.page(), IMainMenuPanel::mpMyTournaments) << "the phone stays where it is";
    // Not on the games page when the login completes: nothing is repeated.
    manager.dataModel()->session().loggedIn = true;
    // Called by hand in place of the end of a login. The menu stands on my tournaments and not on
    // the games page, so the remembered click is not repeated and no second login dialog appears.
    menu.runPendingAction();
    EXPECT_EQ(menu.page(), IMainMenuPanel::mpMyTournaments);
    EXPECT_EQ(windows.loginDialogs, 1);
    manager.dataModel()->session().loggedIn = false;
    Zevaz::gui::setWebFormHost(&manager.dialogHosts());

    // The desktop goes back to the games page and repeats the click there after the login.
    click(menu, mine);
    EXPECT_EQ(windows.loginDialogs, 2);
    // Before the login is asked for, the desktop has gone back to the games page and its mark is
    // removed, shown by -1. That is the state which runPendingAction() requires for the repeat.
    EXPECT_EQ(menu.page(), IMainMenuPanel::mpGames);
    EXPECT_EQ(menu.markedRow(), -1);
    manager.dataModel()->session().loggedIn = true;
    // The player is logged in now, so the repeated click passes the check that stopped it before.
    // It leads to my tournaments and marks the row that was first clicked.
    menu.runPendingAction();
    EXPECT_EQ(menu.page(), IMainMenuPanel::mpMyTournaments);
    EXPECT_EQ(menu.markedRow(), mine);
    manager.dataModel()->session().loggedIn = false;
}

// --- List header -------------------------------------------------------------------------

class Columns : public Zevaz::forms::IItemsListHeaderPanelDataProcessor {
public:
    CStringUtf8 columnTitle(const CStringUtf8& column) override { return "T-" + column; }
    // Gives back a copy of the list, so the test can change columns between two headers and the
    // next fill sees the new set.
    std::vector<CStringUtf8> sortableColumns() override { return columns; }
    // Packs the column and the direction into one string: a descending sort by stakes becomes
    // "stakes-" and an ascending one "stakes+".
    void onSortChanged(const CStringUtf8& column, bool ascending) override {
        sorts.push_back(std::string(column.c_str()) + (ascending ? "+" : "-"));
    }
    void onSearchTextChanged(const CStringUtf8& text) override { searches.push_back(text.c_str()); }
    std::vector<CStringUtf8> columns{"name", "stakes"};
    std::vector<std::string> sorts;
    std::vector<std::string> searches;
};

TEST_F(MainMenuTest, ListHeaderOffersTwoEntriesPerColumnAndRemembersTheSort) {
    // The remembered sorts are kept outside the header objects, which is what lets a later header
    // restore them. They are therefore cleared before the test and again after it, so no other
    // test inherits a sort.
    Zevaz::forms::IItemsListHeaderPanel::clearRememberedSorts();
    Columns columns;
    // This local function hides the fixture's open(). It makes a header without a menu or a
    // controller, and turns off the self-deletion because the returned pointer owns the header.
    auto open = [&] {
        auto header = Zevaz::forms::IItemsListHeaderPanel::create(
            0, manager.dataModel(), manager.notificationPump(), &columns, "");
        auto* form = dynamic_cast<Zevaz::gui::CWidgetZevazPanel*>(&header->headerPanel());
        form->setDeleteWhenFinished(false);
        form->createTopLevel(nullptr);
        return header;
    };
    {
        auto header = open();
        ASSERT_TRUE(header->columnsBox().comboWindow()->isCreated());
        // Two columns with two directions give four entries. The index is twice the column plus
        // one for descending, so stakes, column 1, descending is 1 * 2 + 1 = 3. Without a sort the
        // box has no selection, shown by -1.
        ASSERT_EQ(header->columnsBox().count(), 4);
        EXPECT_EQ(std::string(header->columnsBox().itemText(3).c_str()), "T-stakes, descending");
        EXPECT_EQ(header->columnsBox().currentIndex(), -1);
        header->onComboSelChanged(&header->columnsBox(), 3);
        EXPECT_EQ(columns.sorts, (std::vector<std::string>{"stakes-"}));
        // The same text is set twice and told twice. The header does not filter repeats, so a
        // processor with a costly search has to compare the texts itself.
        header->setSearchText("abc");
        header->setSearchText("abc");
        EXPECT_EQ(columns.searches.size(), 2u) << "told every time";
    }
    columns.sorts.clear();
    {
        // A new header with the same processor takes up the sort of the one destroyed before. The
        // processor is not called for it, so it has to read sortColumn() and ascending() from the
        // header to show its list in that order.
        auto header = open();
        EXPECT_EQ(header->sortColumn(), "stakes");
        EXPECT_FALSE(header->ascending());
        EXPECT_EQ(header->columnsBox().currentIndex(), 3);
        EXPECT_TRUE(columns.sorts.empty()) << "a restored sort is not told";
    }
    // A column the processor dropped goes at the next fill.
    columns.columns = {"name"};
    // The remembered column "stakes" is no longer offered. The header falls back to no sort column
    // and the ascending direction, rather than naming a column that the box does not contain.
    auto header = open();
    EXPECT_TRUE(header->sortColumn().isEmpty());
    EXPECT_TRUE(header->ascending());
    Zevaz::forms::IItemsListHeaderPanel::clearRememberedSorts();
}

// --- Information popup -------------------------------------------------------------------

TEST_F(MainMenuTest, InfoPanelClosesAfterThePointerLeftUnlessPinned) {
    int closed = 0;
    // Declared before the panel, so the holder is still there when the panel is destroyed at the
    // end of the test.
    Zevaz::gui::CZevazDialogsHolder owner;
    CInfoPanel panel(
        manager.dataModel(), manager.notificationPump(), &owner, "/chest_of_money_key_info_panel",
        "dlg.chest-of-money-key-info-panel.caption", "dlg.chest-of-money-key-info-panel.info",
        [&closed] { ++closed; }, false);
    panel.setDeleteWhenFinished(false);
    panel.createTopLevel(nullptr);
    panel.show(true);
    // Its owner knows it while it is open.
    EXPECT_EQ(owner.findZevazDialog("/chest_of_money_key_info_panel", false), &panel);
    ASSERT_TRUE(panel.closeButton().window().isCreated());
    EXPECT_TRUE(panel.icon().window().isCreated());
    screenshot(panel.qtWidget(), "info_panel.png");

    panel.onMouseEnter({});
    EXPECT_EQ(panel.findTimer(CInfoPanel::kAutoCloseTimerId), nullptr);
    // Leaving starts the timer and a return stops it, so a pointer that slips off the panel for a
    // moment does not close it. Merely entering starts nothing, as the check above shows.
    panel.onMouseLeave();
    ASSERT_NE(panel.findTimer(CInfoPanel::kAutoCloseTimerId), nullptr);
    panel.onMouseEnter({});  // back within the second
    EXPECT_EQ(panel.findTimer(CInfoPanel::kAutoCloseTimerId), nullptr);
    EXPECT_EQ(closed, 0);
    panel.onMouseLeave();
    // The timer is fired by hand instead of waiting for it to run out. The callback is then called
    // exactly once and the panel is hidden right away, while its removal from the owner may take
    // further turns and is awaited.
    panel.onTimer(panel.findTimer(CInfoPanel::kAutoCloseTimerId));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(panel.isPanelHidden());
    EXPECT_TRUE(vztest::processUntil([&] { return owner.dialogs().empty(); }))
        << "closing told the owner";

    CInfoPanel pinned(manager.dataModel(), manager.notificationPump(), nullptr,
                      "/chest_of_money_key_info_panel", "dlg.chest-of-money-key-info-panel.caption",
                      "dlg.chest-of-money-key-info-panel.info", {}, true);
    pinned.setDeleteWhenFinished(false);
    pinned.createTopLevel(nullptr);
    // The pin state is shown on the close button, which is checked while the panel is pinned. In
    // this state leaving the panel starts no timer, so it stays open until the button is used.
    EXPECT_TRUE(pinned.closeButton().isChecked());
    pinned.onMouseEnter({});
    pinned.onMouseLeave();
    EXPECT_EQ(pinned.findTimer(CInfoPanel::kAutoCloseTimerId), nullptr);
    pinned.onButtonClicked(&pinned.closeButton());  // no callback: only closes
    EXPECT_TRUE(pinned.isPanelHidden());
}

TEST_F(MainMenuTest, QuickVariantsAreBuilt) {
    // The menu has the same variants as the navigation controller: 1 is built and 2 gives a null
    // pointer. Callers that take the variant from elsewhere have to check the result before using
    // it.
    EXPECT_NE(IMainMenuPanel::create(1, menuLinks(manager), IMainMenuPanel::mpSettings, nullptr, "",
                                     false),
              nullptr);
    EXPECT_EQ(IMainMenuPanel::create(2, menuLinks(manager), IMainMenuPanel::mpSettings, nullptr, "",
                                     false),
              nullptr);
    // Variant 1 is also built without a root panel, so a null panel is accepted here and does not
    // by itself make create() fail.
    EXPECT_NE(INavigationControllerPanel::create(1, manager.dataModel(), manager.notificationPump(),
                                                 nullptr, "q", false),
              nullptr);
    EXPECT_NE(Zevaz::forms::IMainMenuNavControllerPanel::create(1, menuLinks(manager), "Menu",
                                                                IMainMenuPanel::mpHome),
              nullptr);
}

}  // namespace
