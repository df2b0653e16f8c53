// The side panels of the poker table window on the base table skin: the lobby button's exit
// panel and its choices, the menu and information buttons' panels opening and closing, the
// welcome panel after the player sat down, the player menu of another seat, the chat/notes
// panel, the insurance panels, the spin-and-go reel, the account panel's hook and a press on
// the table closing what it misses.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../services/notification_test_support.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/touchlist/QtTouchedListView.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/common/QtText.h"
#include "services/settings/AppSettings.h"
#include "table/panels/chat/TableChatNotesStatInfoPanel.h"
#include "table/panels/chat/TableChatPanel.h"
#include "table/panels/info/LayoutMenuItems.h"
#include "table/panels/info/TableInfoPanels.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/panels/info/TablePlayerMenuPanel.h"
#include "table/panels/info/TableWelcomeExitPanels.h"
#include "table/panels/money/InsurancePanels.h"
#include "table/panels/notes/TablePlayerNotesPanels.h"
#include "table/panels/spingo/SpinSlotMachine.h"
#include "table/window/TableDialog.h"
#include "table/window/TablePlayerMenu.h"
#include "table/window/TableSidePanels.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/table/base_skins.h"
#include "tests/table/money/insurance_offer.h"

namespace vztest::tablewindowpanels {

using namespace Zevaz;
using kel::base::CStringUtf8;

// Two places alike to within 2.5 points at each edge, as scaling rounds them.
bool nearRect(const QRectF& at, const QRectF& expected) {
    const auto close = [](double a, double b) { return std::abs(a - b) <= 2.5; };
    return close(at.left(), expected.left()) && close(at.top(), expected.top()) &&
           close(at.right(), expected.right()) && close(at.bottom(), expected.bottom());
}

// A place as a failure names it.
std::string rectText(const QRectF& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1)
        .toStdString();
}

class PanelsTableDialog : public forms::CTableDialog {
public:
    // The add-money command is counted; the exit's lobby step too (the application manager
    // is not there).
    template <typename... Args>
    explicit PanelsTableDialog(Args&&... args) : forms::CTableDialog(std::forward<Args>(args)...) {
        moneyFlows().setAddMoneyCommand([this] { ++addMoneyCommands; });
        sidePanels().setExitOpener([this](bool direct) {
            const std::size_t before = panelsHost().panels().size();
            sidePanels().openExitPanel(direct);
            if (panelsHost().panels().size() == before)
                ++lobbyShown;
        });
    }
    using forms::CTableDialog::isAnimationEnabled;
    using forms::CTableDialog::onLocaleChanged;
    using forms::CTableDialog::onMouseMove;
    using forms::CTableDialog::onMousePress;
    using forms::CTableDialog::onResizeFinished;
    int lobbyShown = 0;
    int loginDialogs = 0;
    int addMoneyCommands = 0;
    // The table's hot keys, counted (each taken).
    struct CountedKeys : forms::ITableKeys {
        int count = 0;
        bool onHotKey(const QKeySequence&) override {
            ++count;
            return true;
        }
        bool onKeyPress(int, int, const CStringUtf8&) override { return false; }
    } hotKeys;
    void setTableFlags(std::uint32_t flags) { m_table.tableFlags = flags; }

protected:
    void showErrorBox(const CStringUtf8&) override {}
    bool showLoginDialog() override {
        ++loginDialogs;
        return true;
    }
};

class TableWindowPanelsTest : public vztest::NotificationFixture {
protected:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }
    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};

    void SetUp() override {
        pump->resume();
        CTableInfoPermanent table;
        table.tableId = 88;
        table.GT = 'H';
        table.PType = 'N';
        table.seats = 6;
        table.name = "Panel table";
        table.smallBlind = 50;
        table.bigBlind = 100;
        window = std::make_unique<PanelsTableDialog>(model.get(), pump.get(), nullptr, table);
        window->setDeleteWhenFinished(false);
        window->setOption(gui::goAnimation, false);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated());
        auto state = std::make_shared<CClientGameState>(6);
        state->tableId = 88;
        state->gameId = 1;
        state->seats[0].id = 501;
        state->seats[0].nk = "Me";
        state->seats[3].id = 777;
        state->seats[3].nk = "Villain";
        state->clientIdx = 0;
        window->gameData()->drawingState = state;
    }
    void TearDown() override {
        if (window)
            window->destroyWindow();
        window.reset();
        vztest::settle();
    }

    void screenshot(const QString& name) {
        window->show(true);
        vztest::settle();
        const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
        QDir().mkpath(dir);
        EXPECT_TRUE(window->qtWidget()->grab().toImage().save(dir + "/" + name + ".png"));
    }

    // Sized as a player sizes a table: maximized, or resized to the size; back once the window
    // has it.
    void sizeTable(const QSize& size, bool maximized) {
        QWidget* top = window->qtWidget();
        if (maximized) {
            top->showMaximized();
            ASSERT_TRUE(vztest::processUntil([&] { return top->frameGeometry().size() == size; }));
        } else {
            top->showNormal();
            top->resize(size);
            ASSERT_TRUE(vztest::processUntil([&] { return top->size() == size; }));
        }
    }

    scl::IButton* button(int id) { return dynamic_cast<scl::IButton*>(window->findChildById(id)); }
    void click(int id) {
        scl::IButton* pressed = button(id);
        ASSERT_NE(pressed, nullptr) << id;
        window->onButtonClicked(pressed);
    }

    // The chat and notes panel shown (its button clicked unless it is) on its notes tab; null
    // without the panel or the tab.
    forms::CTablePlayerNotesPanel* showNotesTab() {
        using P = forms::CTableChatNotesStatInfoPanel;
        if (!window->isChatNotesPanelShown())
            click(forms::CTableDialog::kChatNotesId);
        P* panel = window->chatNotesPanel();
        if (!panel)
            return nullptr;
        panel->onTabButtonClicked(dynamic_cast<scl::IButton*>(panel->findChildById(P::kNotesTab)));
        vztest::settle();
        return dynamic_cast<forms::CTablePlayerNotesPanel*>(panel->tabPanel(P::kNotesTab));
    }

    // The list drops closed panels once their hiding has ended.
    bool panelsGone() {
        return vztest::processUntil([&] { return window->panelsHost().panels().empty(); });
    }

    std::unique_ptr<PanelsTableDialog> window;
};

TEST_F(TableWindowPanelsTest, TheLobbyButtonAsksFirstAndTheChoiceGoesOnToTheLobby) {
    click(11612);
    auto* exit = window->panelsHost().find<forms::CTableExitPanel>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(window->lobbyShown, 0);
    screenshot("table_window_exit_panel");
    // The panel's lobby choice clicks the window's button again: now the lobby, no new panel.
    exit->onButtonClicked(&exit->lobbyButton());
    EXPECT_TRUE(panelsGone());
    EXPECT_EQ(window->lobbyShown, 1);

    // Once it has gone, the button asks again.
    click(11612);
    exit = window->panelsHost().find<forms::CTableExitPanel>();
    ASSERT_NE(exit, nullptr);
    exit->onButtonClicked(&exit->cancelButton());
    EXPECT_TRUE(panelsGone());
    EXPECT_EQ(window->lobbyShown, 1);
}

// The Info panel's captions keep their skin style at every size of the table and in every
// language: a window's scaling gives the list its own font again, which took the captions'
// place, drawn larger and in the values' colour, so that "Maximum buy-in" was cut. Their size
// is the skin's at the table's scale.
TEST_F(TableWindowPanelsTest, TheInfoPanelsCaptionsKeepTheirStyleAndReadWholeAtEverySize) {
    window->show(true);
    QWidget* top = window->qtWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    model->tablesStore().setBuyInRange(88, 1000, 5000);
    const scl::ColorWord captionColour = 0xFFAEA49Au;  // the skin's #9AA4AE
    for (const bool inGerman : {false, true}) {
        std::optional<vztest::GermanTable> german;
        if (inGerman) {
            german.emplace();
            window->onLocaleChanged();
            vztest::settle();
        }
        for (const QSize& size : {QSize(800, 700), QSize(983, 860), QSize(718, 628)}) {
            SCOPED_TRACE(std::string(inGerman ? "de " : "en ") + std::to_string(size.width()) +
                         "x" + std::to_string(size.height()));
            top->resize(size);
            ASSERT_TRUE(vztest::processUntil([&] { return top->size() == size; }));
            vztest::settle();
            click(11774);
            auto* info = window->panelsHost().find<forms::CTableInfoPanel>();
            ASSERT_NE(info, nullptr);
            ASSERT_GE(info->rows().size(), 6u);
            for (std::size_t row = 0; row < info->rows().size(); ++row) {
                const auto& style = info->list().findStyle(
                    info->getCellStyle(&info->list(), static_cast<int>(row), 0));
                const scl::CTouchedListElement& caption = style.leftText;
                const QString text = cc::toQString(info->rowTexts(row).first);
                SCOPED_TRACE(text.toStdString());
                // The skin's 9 points at the list's scale, as the list's own 9 points.
                EXPECT_NEAR(caption.font.size(), info->list().listWindow()->font().size(), 0.01);
                EXPECT_EQ(caption.font.color(), captionColour);
                EXPECT_FALSE(caption.font.bold());
                EXPECT_EQ(scl::CControlText::elideText(text, caption.font, caption.position.w,
                                                       Qt::TextShowMnemonic),
                          text);
            }
            click(11774);
            EXPECT_TRUE(panelsGone());
        }
    }
}

// The Info panel's rows follow the table's scale as the panel and its list do: a row's height,
// the places of its caption and value and their fonts at the list's scale, at every size and
// after a maximized table was restored, never scaled twice. They kept the layout's size, tiny
// in a larger panel, and overflowed a smaller one.
TEST_F(TableWindowPanelsTest, TheInfoPanelsRowsFollowTheTablesScale) {
    window->show(true);
    QWidget* top = window->qtWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    model->tablesStore().setBuyInRange(88, 1000, 5000);
    struct Row {
        int height = 0;
        double captionSize = 0, valueSize = 0;
        scl::CPosition caption, value;
    };
    struct Shown {
        double scale = 0;  // the list's height to its height at the layout's size
        std::vector<Row> rows;
    };
    int layoutListHeight = 0;
    const auto shownNow = [&] {
        Shown shown;
        click(11774);
        auto* info = window->panelsHost().find<forms::CTableInfoPanel>();
        EXPECT_NE(info, nullptr);
        if (!info)
            return shown;
        EXPECT_TRUE(vztest::processUntil([&] { return !info->gui::IZevazDialog::isAnimating(); }));
        vztest::settle();
        const int listHeight = info->list().listWindow()->getFrameRect().h;
        if (layoutListHeight == 0)
            layoutListHeight = listHeight;
        shown.scale = double(listHeight) / layoutListHeight;
        for (std::size_t row = 0; row < info->rows().size(); ++row) {
            const auto& style =
                info->list().findStyle(info->getCellStyle(&info->list(), static_cast<int>(row), 0));
            shown.rows.push_back({style.cellHeight, style.leftText.font.size(),
                                  style.rightText.font.size(), style.leftText.position,
                                  style.rightText.position});
        }
        click(11774);
        EXPECT_TRUE(panelsGone());
        return shown;
    };
    const Shown atLayout = shownNow();
    ASSERT_GE(atLayout.rows.size(), 6u);
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    // A size the player gave the window ends in a rebuild for it (the panel made then under
    // the layout's scaling), a size only reached may not.
    const struct {
        QSize size;
        bool rebuilt;
    } sizes[] = {{QSize(718, 628), false}, {available, false},      {QSize(800, 700), false},
                 {QSize(983, 860), false}, {QSize(983, 860), true}, {QSize(718, 628), true},
                 {available, false},       {QSize(800, 700), true}};
    for (const auto& step : sizes) {
        const QSize size = step.size;
        const bool rebuilt = step.rebuilt;
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                     (rebuilt ? ", rebuilt" : ""));
        ASSERT_NO_FATAL_FAILURE(sizeTable(size, size == available));
        vztest::settle();
        if (rebuilt) {
            window->onResizeFinished(window->getFrameRect(), false);
            vztest::settle();
        }
        const Shown at = shownNow();
        ASSERT_EQ(at.rows.size(), atLayout.rows.size());
        const double s = at.scale;
        if (size == QSize(800, 700))
            EXPECT_NEAR(s, 1.0, 0.01);
        else
            EXPECT_GT(std::abs(s - 1.0), 0.05) << "another scale than the layout's";
        for (std::size_t row = 0; row < at.rows.size(); ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            const Row& got = at.rows[row];
            const Row& was = atLayout.rows[row];
            EXPECT_NEAR(got.height, was.height * s, 1.5);
            EXPECT_NEAR(got.captionSize, was.captionSize * s, 0.6);
            EXPECT_NEAR(got.valueSize, was.valueSize * s, 0.6);
            for (const auto& [place, laid] :
                 {std::pair{got.caption, was.caption}, std::pair{got.value, was.value}}) {
                EXPECT_NEAR(place.x, laid.x * s, 1.5);
                EXPECT_NEAR(place.y, laid.y * s, 1.5);
                EXPECT_NEAR(place.w, laid.w * s, 1.5);
                EXPECT_NEAR(place.h, laid.h * s, 1.5);
            }
        }
    }
}

TEST_F(TableWindowPanelsTest, PanelButtonsOpenTheirPanelAndASecondClickClosesIt) {
    struct Case {
        int id;
        bool (*open)(const PanelsTableDialog&);
    };
    const Case cases[] = {
        {11707,
         [](const PanelsTableDialog& w) {
             return w.panelsHost().find<forms::CTableMenuPanel>() != nullptr;
         }},
        {11774,
         [](const PanelsTableDialog& w) {
             return w.panelsHost().find<forms::CTableInfoPanel>() != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        click(c.id);
        EXPECT_TRUE(c.open(*window));
        click(c.id);
        EXPECT_FALSE(c.open(*window));
        EXPECT_TRUE(panelsGone());
    }
    // Any other button hides an open table menu first.
    click(11707);
    ASSERT_NE(window->panelsHost().find<forms::CTableMenuPanel>(), nullptr);
    screenshot("table_window_menu_panel");
    click(11774);
    EXPECT_EQ(window->panelsHost().find<forms::CTableMenuPanel>(), nullptr);
    EXPECT_NE(window->panelsHost().find<forms::CTableInfoPanel>(), nullptr);
    // The tournament information belongs to tournament tables only.
    window->sidePanels().toggleTournamentInfo();
    EXPECT_EQ(window->panelsHost().find<forms::CTableTournamentInfoPanel>(), nullptr);
}

// Each information button belongs to its kind of table: a cash table has the table's and no
// tournament's, a tournament table the tournament's and no table's (the two lie side by side in
// the skin, and the table's would open a panel of cash-table rows).
TEST_F(TableWindowPanelsTest, EachInformationButtonBelongsToItsKindOfTable) {
    const auto shown = [](PanelsTableDialog& table, int id) {
        auto* bound = dynamic_cast<scl::IButton*>(table.findChildById(id));
        return bound && bound->window().isCreated() && !bound->window().isHidden();
    };
    EXPECT_TRUE(shown(*window, 11774));
    EXPECT_EQ(window->findChildById(11757), nullptr);
    EXPECT_TRUE(shown(*window, 11707));

    CTableInfoPermanent table;
    table.tableId = 89;
    table.tour = 900;
    table.GT = 'H';
    table.PType = 'N';
    table.seats = 6;
    table.name = "Tournament table";
    auto tournament = std::make_unique<PanelsTableDialog>(model.get(), pump.get(), nullptr, table);
    tournament->setDeleteWhenFinished(false);
    tournament->setOption(gui::goAnimation, false);
    tournament->openTable(table, 0, false);
    tournament->createTopLevel(nullptr);
    ASSERT_TRUE(tournament->isCreated());
    EXPECT_EQ(tournament->findChildById(11774), nullptr);
    EXPECT_TRUE(shown(*tournament, 11757));
    // A new form keeps the rule.
    tournament->onLocaleChanged();
    vztest::settle();
    EXPECT_EQ(tournament->findChildById(11774), nullptr);
    EXPECT_TRUE(shown(*tournament, 11757));
    tournament->destroyWindow();
    tournament.reset();
    vztest::settle();
}

// Left for another window of the program, the table closes its menu; the information panel
// stays, and so does the menu while no other window took over.
TEST_F(TableWindowPanelsTest, LeftForAnotherWindowTheTableClosesItsMenuOnly) {
    click(11774);
    click(11707);
    ASSERT_NE(window->panelsHost().find<forms::CTableMenuPanel>(), nullptr);
    ASSERT_NE(window->panelsHost().find<forms::CTableInfoPanel>(), nullptr);
    const auto menuOpen = [&] {
        auto* menu = window->panelsHost().find<forms::CTableMenuPanel>();
        return menu && !menu->isPanelHidden();
    };
    QApplication::setActiveWindow(nullptr);
    window->formActivated(false, false);
    EXPECT_TRUE(menuOpen());

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(vztest::processUntil([&] { return other.isActiveWindow(); }));
    window->formActivated(false, false);
    EXPECT_TRUE(vztest::processUntil([&] { return !menuOpen(); }));
    auto* info = window->panelsHost().find<forms::CTableInfoPanel>();
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->isPanelHidden());
}

// The menu's option boxes show the window's options as they stand, and a click switches the
// option through the window's own command, the box and the option staying in step.
TEST_F(TableWindowPanelsTest, TheMenusOptionBoxesShowAndSwitchTheWindowsOptions) {
    struct Case {
        int id;
        gui::EGameOption option;
    };
    const Case cases[] = {
        {40103, gui::goAnimation},
        {40104, gui::goSound},
    };
    for (const bool on : {true, false}) {
        for (const Case& c : cases)
            window->setOption(c.option, on);
        click(11707);
        auto* menu = window->panelsHost().find<forms::CTableMenuPanel>();
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> boxes;
        menu->setInfoBox(
            [&](const CStringUtf8& text, const CStringUtf8&) { boxes.push_back(text.c_str()); });
        if (on)
            screenshot("table_window_menu_options");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            scl::ICheckBox* box = menu->checkItem(c.id);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->isChecked(), on);
            box->setChecked(!on, false);
            menu->onCheckBoxClicked(box);
            EXPECT_EQ(window->option(c.option), !on);
            // A refresh (any notification) keeps what the click made.
            menu->refresh();
            EXPECT_EQ(box->isChecked(), !on);
        }
        // Dealer messages: ticked while the window's option leaves them shown.
        scl::ICheckBox* dealer = menu->checkItem(11631);
        ASSERT_NE(dealer, nullptr);
        window->setOption(gui::goDisableDealerChatMessages, !on);
        menu->refresh();
        EXPECT_EQ(dealer->isChecked(), on);
        dealer->setChecked(!on, false);
        menu->onCheckBoxClicked(dealer);
        EXPECT_EQ(window->option(gui::goDisableDealerChatMessages), on);
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        // A press beside an item's text lies on the item: the menu stays; on its background
        // it closes.
        const scl::CPosition item = menu->checkItem(40104)->window().getFrameRect();
        menu->onMousePress(scl::CPoint(item.x + item.w - 2, item.y + item.h / 2), true, false);
        EXPECT_EQ(window->panelsHost().find<forms::CTableMenuPanel>(), menu);
        menu->onMousePress(scl::CPoint(2, 2), true, false);
        EXPECT_TRUE(panelsGone());
    }
}

// Bet amounts, auto ante and muck are the settings the options window stores and shows: the
// menu reads them there and writes them the same way, with no "No action handler found!".
TEST_F(TableWindowPanelsTest, TheMenusSettingBoxesReadAndWriteTheOptionsWindowsSettings) {
    struct Case {
        int id;
        gui::EGameOption option;
    };
    const Case cases[] = {
        {40112, gui::goDisplayBetAmounts},
        {11603, gui::goAutoPostAnte},
        {11620, gui::goMuckLosingHand},
    };
    for (const bool on : {true, false}) {
        for (const Case& c : cases)
            window->setOption(c.option, on);
        click(11707);
        auto* menu = window->panelsHost().find<forms::CTableMenuPanel>();
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> boxes;
        menu->setInfoBox(
            [&](const CStringUtf8& text, const CStringUtf8&) { boxes.push_back(text.c_str()); });
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            const char* key = gui::gameOptionName(c.option);
            cc::CAppSettings().remove(key);
            scl::ICheckBox* box = menu->checkItem(c.id);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->isChecked(), on);
            box->setChecked(!on, false);
            menu->onCheckBoxClicked(box);
            EXPECT_EQ(window->option(c.option), !on);
            EXPECT_TRUE(cc::CAppSettings().contains(key));
            EXPECT_EQ(cc::CAppSettings().getBool(key, on), !on);
            menu->refresh();
            EXPECT_EQ(box->isChecked(), !on);
            cc::CAppSettings().remove(key);
        }
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        menu->onMousePress(scl::CPoint(2, 2), true, false);
        EXPECT_TRUE(panelsGone());
    }
}

// The base table skin lays out no themes button on the table: the menu's opens the options
// window on the table's themes all the same.
TEST_F(TableWindowPanelsTest, TheMenusTableThemesOpenTheOptionsOnThisTable) {
    std::vector<std::uint32_t> optionsFor;
    forms::CTableDialogCommon::WindowLinks links;
    links.openOptions = [&](std::uint32_t tableId) { optionsFor.push_back(tableId); };
    forms::CTableDialogCommon::setWindowLinks(std::move(links));
    click(11707);
    auto* menu = window->panelsHost().find<forms::CTableMenuPanel>();
    ASSERT_NE(menu, nullptr);
    scl::IButton* themes = menu->button(11716);
    ASSERT_NE(themes, nullptr);
    menu->onButtonClicked(themes);
    forms::CTableDialogCommon::setWindowLinks({});
    EXPECT_EQ(optionsFor, std::vector<std::uint32_t>{88});
    EXPECT_TRUE(panelsGone());
}

// The menu opens below the table's top buttons: layouts, lobby and leave stay in reach.
TEST_F(TableWindowPanelsTest, TheMenuLeavesTheTopButtonsUncovered) {
    click(11707);
    auto* menu = window->panelsHost().find<forms::CTableMenuPanel>();
    ASSERT_NE(menu, nullptr);
    const scl::CPosition panel = menu->panelForm().formWindow()->getFrameRect();
    int seen = 0;
    for (const int id : {7, 11612, int{forms::kLayoutButtonId}}) {
        SCOPED_TRACE(id);
        scl::IWindow* top = window->findChildById(id);
        if (!top || !top->isCreated() || top->isHidden())
            continue;
        ++seen;
        const scl::CPosition at = top->getFrameRect();
        const bool overlaps = at.x < panel.x + panel.w && panel.x < at.x + at.w &&
                              at.y < panel.y + panel.h && panel.y < at.y + at.h;
        EXPECT_FALSE(overlaps) << at.x << "," << at.y << " under " << panel.x << "," << panel.y;
    }
    EXPECT_EQ(seen, 3);
}

TEST_F(TableWindowPanelsTest, TheWelcomePanelGreetsOnlyThisTablesSeatedPlayer) {
    // The state that seats the player has not come yet.
    window->gameData()->detachDrawingState()->clientIdx = 255;
    const int requester = 0;
    const struct {
        std::uint32_t table;
        std::uint32_t entry;
        const void* requester;
        bool shown;
    } cases[] = {{89, 0, &requester, false},
                 {88, 1, &requester, false},
                 {88, 0, nullptr, false},
                 {88, 0, &requester, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table * 10 + c.entry);
        cdm::CNotification seated(51, c.table, c.requester);
        seated.setUintParam(c.entry);
        window->onNotification(&seated);
        EXPECT_EQ(window->panelsHost().find<forms::CTableWelcomePanel>() != nullptr, c.shown);
    }
    // A second one keeps the open panel.
    cdm::CNotification again(51, 88, &requester);
    window->onNotification(&again);
    EXPECT_EQ(window->panelsHost().panels().size(), 1u);
    // Opened before the state that seats the player: the greeting names him once it comes.
    auto* welcome = window->panelsHost().find<forms::CTableWelcomePanel>();
    ASSERT_NE(welcome, nullptr);
    CStringUtf8 greeting;
    welcome->message().window().getText(greeting);
    EXPECT_EQ(greeting, "");
    window->gameData()->detachDrawingState()->clientIdx = 0;
    window->refresh();
    welcome->message().window().getText(greeting);
    EXPECT_EQ(greeting, "Welcome to the table, Me!");
}

// A click that closes the welcome panel, beside its words, is the panel's alone: passed on to
// the table under it, it was a click on the felt, which adds chips, and the add-chips dialog
// opened as the welcome went.
TEST_F(TableWindowPanelsTest, TheClickThatClosesTheWelcomePanelAddsNoChips) {
    window->show(true);
    const int requester = 0;
    cdm::CNotification seated(51, 88, &requester);
    window->onNotification(&seated);
    auto* welcome = window->panelsHost().find<forms::CTableWelcomePanel>();
    ASSERT_NE(welcome, nullptr);
    vztest::settle();
    QWidget* panel = welcome->panelForm().formWindow()->qtWidget();
    ASSERT_NE(panel, nullptr);
    const QPoint corner(4, panel->height() - 4);
    const QPoint onTable = panel->mapTo(window->qtWidget(), corner);
    ASSERT_TRUE(window->seats().isPointOnTable(scl::CPoint(onTable.x(), onTable.y())))
        << "the click lands over the felt";
    // Through the application, which passes a click a widget leaves to its parent.
    QMouseEvent press(QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, corner, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(panel, &release);
    EXPECT_TRUE(panelsGone());
    vztest::settle();
    EXPECT_EQ(window->addMoneyCommands, 0);
}

// Opened over a maximized table, which is not laid out again at that size (its controls' rules
// take them there), each panel lies on the drawn table where it lies at the layout's size, its
// content scaled with it, and a press where it draws a button or its body is its own. Panels
// were placed as for the layout's size, off the place the table draws for them, their buttons
// where the table showed something else.
TEST_F(TableWindowPanelsTest, PanelsOverAMaximizedTableLieWhereTheTableDrawsThem) {
    window->show(true);
    QWidget* top = window->qtWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const int requester = 0;
    const Case cases[] = {
        {"welcome",
         [&] {
             cdm::CNotification seated(51, 88, &requester);
             window->onNotification(&seated);
         }},
        {"exit", [&] { click(11612); }},
        {"menu", [&] { click(11707); }},
        {"information", [&] { click(11774); }},
        {"player menu", [&] { window->playerMenu().show(3); }},
    };
    const auto openPanel = [&](const Case& c) -> QWidget* {
        c.open();
        vztest::settle();
        const auto& panels = window->panelsHost().panels();
        if (panels.empty() || !panels.back().panel)
            return nullptr;
        return panels.back().panel->panelForm().formWindow()->qtWidget();
    };
    const auto closePanels = [&] {
        for (const auto& child : window->panelsHost().panels())
            if (child.panel)
                child.panel->hidePanel(0);
        ASSERT_TRUE(panelsGone());
    };
    // A rectangle of the window on the drawn table, and back.
    const auto onTheTable = [&](const QRect& rect) {
        const QGraphicsView* view = window->scene()->view();
        return view->mapToScene(rect.translated(-view->pos())).boundingRect();
    };
    const auto inTheWindow = [&](const QRectF& rect) {
        const QGraphicsView* view = window->scene()->view();
        return view->mapFromScene(rect).boundingRect().translated(view->pos());
    };
    std::vector<QRectF> placed;
    for (const Case& c : cases) {
        QWidget* panel = openPanel(c);
        ASSERT_NE(panel, nullptr) << c.name;
        placed.push_back(onTheTable(panel->geometry()));
        closePanels();
    }

    top->showMaximized();
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    ASSERT_TRUE(vztest::processUntil([&] { return top->frameGeometry().size() == available; }));
    vztest::settle();
    ASSERT_NE(top->width() * 700, top->height() * 800) << "the screen has the layout's aspect";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        QWidget* panel = openPanel(cases[i]);
        ASSERT_NE(panel, nullptr);
        const QRect expected = inTheWindow(placed[i]);
        const QRect at = panel->geometry();
        EXPECT_NEAR(at.left(), expected.left(), 3);
        EXPECT_NEAR(at.top(), expected.top(), 3);
        EXPECT_NEAR(at.right(), expected.right(), 3);
        EXPECT_NEAR(at.bottom(), expected.bottom(), 3);
        // What the panel shows is inside it and its own: its buttons take a press on them,
        // its body one beside them.
        int buttons = 0;
        for (auto* button : panel->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(panel))
                continue;
            ++buttons;
            const QRect drawn(button->mapTo(panel, QPoint()), button->size());
            EXPECT_TRUE(panel->rect().contains(drawn)) << button->text().toStdString();
            QWidget* hit = top->childAt(button->mapTo(top, button->rect().center()));
            EXPECT_TRUE(hit == button || button->isAncestorOf(hit))
                << button->text().toStdString() << " is under "
                << (hit ? hit->metaObject()->className() : "nothing");
        }
        EXPECT_GT(buttons, 0);
        QWidget* corner = top->childAt(panel->mapTo(top, QPoint(3, panel->height() - 3)));
        EXPECT_TRUE(corner == panel || panel->isAncestorOf(corner));
        closePanels();
    }
}

TEST_F(TableWindowPanelsTest, OnlyAnotherPlayersSeatHasAPlayerMenu) {
    for (std::uint32_t seat : {0u, 2u, 255u}) {
        window->playerMenu().show(seat);
        EXPECT_EQ(window->panelsHost().find<forms::CTablePlayerMenuPanel>(), nullptr) << seat;
    }
    window->playerMenu().show(3);
    EXPECT_NE(window->panelsHost().find<forms::CTablePlayerMenuPanel>(), nullptr);
    window->playerMenu().show(3);
    EXPECT_EQ(window->panelsHost().find<forms::CTablePlayerMenuPanel>(), nullptr);
    EXPECT_TRUE(panelsGone());
}

// The seated player's pointer is a pointing hand over the table, where a click adds chips; the
// menu of another player's seat clicked there comes with the plain pointer.
TEST_F(TableWindowPanelsTest, ThePlayerMenuComesWithThePlainPointer) {
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const scl::CPoint other = data.seats[static_cast<std::size_t>(data.seatToPlace(3))].center();
    QWidget* form = window->qtWidget();
    using Common = forms::CTableDialogCommon;
    window->onMouseMove(other, false, false);
    ASSERT_EQ(window->hoverCursor(), Common::kHoverOverTable);
    ASSERT_EQ(form->cursor().shape(), Qt::PointingHandCursor);
    window->playerMenu().show(3);
    ASSERT_NE(window->panelsHost().find<forms::CTablePlayerMenuPanel>(), nullptr);
    EXPECT_EQ(window->hoverCursor(), Common::kHoverNone);
    EXPECT_NE(form->cursor().shape(), Qt::PointingHandCursor);
    // Off the menu the pointer points again where a click adds chips.
    window->playerMenu().show(3);
    ASSERT_TRUE(panelsGone());
    window->onMouseMove(other, false, false);
    EXPECT_EQ(window->hoverCursor(), Common::kHoverOverTable);
}

std::string textOf(scl::IWindow& control) {
    CStringUtf8 text;
    control.getText(text);
    return text.c_str();
}

// A press on the table at a point no side panel covers.
const scl::CPoint kOffPanels(700, 120);

TEST_F(TableWindowPanelsTest, TheChatNotesButtonShowsAndHidesTheTabbedPanel) {
    ASSERT_TRUE(window->chatNotesButton().window().isCreated());
    click(forms::CTableDialog::kChatNotesId);
    forms::CTableChatNotesStatInfoPanel* panel = window->chatNotesPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->isPanelHidden());
    using P = forms::CTableChatNotesStatInfoPanel;
    EXPECT_NE(panel->tabPanel(P::kChatTab), nullptr);  // the default tab is made at once
    screenshot("table_window_chat_notes_panel");

    // A second press hides it; the third shows the same panel again, with the tab it had.
    panel->onTabButtonClicked(dynamic_cast<scl::IButton*>(panel->findChildById(P::kInfoTab)));
    ASSERT_NE(panel->tabPanel(P::kInfoTab), nullptr);
    click(forms::CTableDialog::kChatNotesId);
    vztest::settle();
    EXPECT_FALSE(window->isChatNotesPanelShown());
    click(forms::CTableDialog::kChatNotesId);
    EXPECT_EQ(window->chatNotesPanel(), panel);
    EXPECT_TRUE(window->isChatNotesPanelShown());
    EXPECT_TRUE(panel->tabPanel(P::kInfoTab)->panelForm().formWindow()->isVisible());

    // Its own Close hides it as well; ending it (-1) takes it off the window's list.
    panel->closePanel(P::kCloseId);
    vztest::settle();
    EXPECT_FALSE(window->isChatNotesPanelShown());
    click(forms::CTableDialog::kChatNotesId);
    EXPECT_EQ(window->chatNotesPanel(), panel);
    EXPECT_TRUE(window->isChatNotesPanelShown());
    panel->closePanel(-1);
    EXPECT_TRUE(panelsGone());
    click(forms::CTableDialog::kChatNotesId);
    EXPECT_NE(window->chatNotesPanel(), nullptr);
    EXPECT_TRUE(window->isChatNotesPanelShown());
}

// The chat, notes, statistics and information panel lies on the drawn table where it lies at
// the layout's size, folded and expanded, at a smaller window and at a maximized one: its
// chat's history, input and Send inside it, their text at the table's scale. Expanded over a
// larger table it went to the window's left edge at the layout's size, over a seat; folded,
// its chat kept the layout's size and text inside a panel the table's scale had made larger
// or smaller (at 718 x 628 the input reached under the option strip).
TEST_F(TableWindowPanelsTest, TheChatNotesPanelScalesWithTheTableAtEverySize) {
    window->show(true);
    QWidget* top = window->qtWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    using P = forms::CTableChatNotesStatInfoPanel;
    struct Shown {
        QRectF panel, history, input, send;
        double textSize = 0;  // the history's, in the table's units
    };
    const auto onTheTable = [&](QWidget* widget) {
        const QGraphicsView* view = window->scene()->view();
        const QRect rect(widget->mapTo(top, QPoint()), widget->size());
        return view->mapToScene(rect.translated(-view->pos())).boundingRect();
    };
    const auto shownNow = [&](P& panel) {
        Shown shown;
        QWidget* form = panel.panelForm().formWindow()->qtWidget();
        auto* chat = dynamic_cast<forms::CTableChatPanel*>(panel.tabPanel(P::kChatTab));
        EXPECT_NE(chat, nullptr);
        if (!chat)
            return shown;
        const auto part = [&](int id) {
            auto* control = dynamic_cast<scl::IWindow*>(chat->findChildById(id));
            EXPECT_TRUE(control && control->isVisible()) << id;
            return control ? control->qtWidget() : nullptr;
        };
        QWidget* history = part(11634);
        QWidget* input = part(11604);
        QWidget* send = part(11605);
        if (!history || !input || !send)
            return shown;
        shown = {onTheTable(form), onTheTable(history), onTheTable(input), onTheTable(send),
                 history->font().pointSizeF() / window->scene()->view()->transform().m11()};
        // Each part shows whole inside the panel.
        for (QWidget* each : {history, input, send})
            EXPECT_TRUE(form->rect().contains(QRect(each->mapTo(form, QPoint()), each->size())))
                << each->metaObject()->className();
        return shown;
    };
    const auto settled = [&](P& panel, bool expanded) {
        return vztest::processUntil(
            [&] { return panel.isExpanded() == expanded && !panel.isAnimating(); });
    };
    // Folded, expanded and folded again; then ended, or hidden as a resize of the window
    // hides it, to be shown again.
    bool keep = false;
    const auto walk = [&](std::vector<Shown>& seen) {
        click(forms::CTableDialog::kChatNotesId);
        P* panel = window->chatNotesPanel();
        ASSERT_TRUE(panel && !panel->isPanelHidden());
        // Shown again, it may slide in to its place.
        QWidget* form = panel->panelForm().formWindow()->qtWidget();
        QRect last;
        ASSERT_TRUE(vztest::processUntil([&] {
            const QRect now = form->geometry();
            const bool still = now == last;
            last = now;
            return still && !panel->gui::IZevazDialog::isAnimating();
        }));
        vztest::settle();
        seen.push_back(shownNow(*panel));
        panel->onTabButtonClicked(&panel->expandButton());
        ASSERT_TRUE(settled(*panel, true));
        vztest::settle();
        seen.push_back(shownNow(*panel));
        panel->onTabButtonClicked(&panel->collapseButton());
        ASSERT_TRUE(settled(*panel, false));
        vztest::settle();
        seen.push_back(shownNow(*panel));
        if (keep) {
            panel->closePanel(P::kCloseId);
            ASSERT_TRUE(vztest::processUntil([&] { return !window->isChatNotesPanelShown(); }));
            return;
        }
        panel->closePanel(-1);
        ASSERT_TRUE(panelsGone());
    };
    std::vector<Shown> atLayout;
    ASSERT_NO_FATAL_FAILURE(walk(atLayout));
    ASSERT_EQ(atLayout.size(), 3u);
    EXPECT_GT(atLayout[1].panel.height(), atLayout[0].panel.height() + 100) << "expanded";
    // Smaller, maximized by the window system (another shape than the layout's) and back: a
    // panel made at each size, then one kept from the maximized window to the smaller one.
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QSize sizes[] = {QSize(718, 628), available,       QSize(800, 700), QSize(983, 860),
                           available,       QSize(718, 628), QSize(983, 860), QSize(800, 700)};
    for (const QSize& size : sizes) {
        keep = &size >= &sizes[4];
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                     (keep ? ", the panel kept" : ""));
        ASSERT_NO_FATAL_FAILURE(sizeTable(size, size == available));
        if (size == available)
            ASSERT_NE(top->width() * 700, top->height() * 800) << "the layout's aspect";
        vztest::settle();
        std::vector<Shown> seen;
        ASSERT_NO_FATAL_FAILURE(walk(seen));
        ASSERT_EQ(seen.size(), atLayout.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i == 1 ? "expanded" : "folded");
            const Shown& at = seen[i];
            const Shown& expected = atLayout[i];
            EXPECT_TRUE(nearRect(at.panel, expected.panel))
                << rectText(at.panel) << " for " << rectText(expected.panel);
            EXPECT_TRUE(nearRect(at.history, expected.history))
                << rectText(at.history) << " for " << rectText(expected.history);
            EXPECT_TRUE(nearRect(at.input, expected.input))
                << rectText(at.input) << " for " << rectText(expected.input);
            EXPECT_TRUE(nearRect(at.send, expected.send))
                << rectText(at.send) << " for " << rectText(expected.send);
            EXPECT_NEAR(at.textSize, expected.textSize, 0.6);
        }
    }
}

// A tab first opened on a larger or smaller window lies in the panel as at the layout's size:
// the notes' editor, made after the panel, kept the layout's size inside a panel scaled with
// the table.
TEST_F(TableWindowPanelsTest, ATabFirstOpenedOnAnotherSizeLiesInThePanelAsAtTheLayoutsSize) {
    using P = forms::CTableChatNotesStatInfoPanel;
    window->show(true);
    QWidget* top = window->qtWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    // The editor's place and size in the panel, as parts of the panel's.
    const auto notesInPanel = [&] {
        click(forms::CTableDialog::kChatNotesId);
        P* panel = window->chatNotesPanel();
        EXPECT_NE(panel, nullptr);
        if (!panel)
            return QRectF();
        panel->onTabButtonClicked(dynamic_cast<scl::IButton*>(panel->findChildById(P::kNotesTab)));
        EXPECT_TRUE(vztest::processUntil([&] { return !panel->gui::IZevazDialog::isAnimating(); }));
        vztest::settle();
        auto* notes = dynamic_cast<forms::CTablePlayerNotesPanel*>(panel->tabPanel(P::kNotesTab));
        EXPECT_NE(notes, nullptr);
        if (!notes)
            return QRectF();
        QWidget* form = panel->panelForm().formWindow()->qtWidget();
        QWidget* edit = notes->noteEdit().qtWidget();
        // Its Delete button shows whole inside the panel and inside the tab.
        auto* reset = dynamic_cast<scl::IWindow*>(
            notes->findChildById(forms::CTablePlayerNotesPanel::kResetId));
        EXPECT_TRUE(reset && reset->isVisible());
        if (reset)
            for (QWidget* around : {form, notes->panelForm().formWindow()->qtWidget()})
                EXPECT_TRUE(around->rect().contains(
                    QRect(reset->qtWidget()->mapTo(around, QPoint()), reset->qtWidget()->size())))
                    << around->metaObject()->className();
        // The panel's and the tab's pictures cover them whole (to a pixel of rounding): drawn
        // at the picture's own size, the notes' frame ended inside the panel with the Delete
        // button below it.
        for (scl::IForm* drawn : {&panel->panelForm(), &notes->panelForm()}) {
            const QWidget* picture = drawn->backgroundWidget();
            const QWidget* around = drawn->formWindow()->qtWidget();
            const auto covers = [&] {
                const QRect at = picture->geometry();
                return std::abs(at.left()) <= 1 && std::abs(at.top()) <= 1 &&
                       std::abs(at.right() - around->rect().right()) <= 1 &&
                       std::abs(at.bottom() - around->rect().bottom()) <= 1;
            };
            EXPECT_TRUE(picture && covers())
                << around->metaObject()->className() << " " << (picture ? picture->width() : 0)
                << "x" << (picture ? picture->height() : 0) << " in " << around->width() << "x"
                << around->height();
        }
        const QRect at(edit->mapTo(form, QPoint()), edit->size());
        const QRectF part(double(at.x()) / form->width(), double(at.y()) / form->height(),
                          double(at.width()) / form->width(), double(at.height()) / form->height());
        panel->closePanel(-1);
        EXPECT_TRUE(panelsGone());
        return part;
    };
    const QRectF atLayout = notesInPanel();
    ASSERT_FALSE(atLayout.isEmpty());
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (const QSize& size : {available, QSize(983, 860), QSize(718, 628)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        ASSERT_NO_FATAL_FAILURE(sizeTable(size, size == available));
        vztest::settle();
        const QRectF part = notesInPanel();
        for (const auto& [got, expected] : {std::pair{part.left(), atLayout.left()},
                                            {part.top(), atLayout.top()},
                                            {part.width(), atLayout.width()},
                                            {part.height(), atLayout.height()}})
            EXPECT_NEAR(got, expected, 0.02);
    }
}

// The notes' players list beside the panel lies where the table draws its place at the
// layout's size, its names shown, also when it was first made on a maximized table and the
// table was then restored and resized: it lay at the layout's place, unscaled, over the board,
// an empty box.
TEST_F(TableWindowPanelsTest, TheNotesPlayersListFollowsTheTableToItsExpandedPlace) {
    using P = forms::CTableChatNotesStatInfoPanel;
    window->show(true);
    QWidget* top = window->qtWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    const auto onTheTable = [&](QWidget* widget) {
        const QGraphicsView* view = window->scene()->view();
        const QRect rect(widget->mapTo(top, QPoint()), widget->size());
        return view->mapToScene(rect.translated(-view->pos())).boundingRect();
    };
    const auto toSize = [&](const QSize& size, bool maximized) {
        ASSERT_NO_FATAL_FAILURE(sizeTable(size, maximized));
        vztest::settle();
    };
    // The panel shown on its notes, folded or expanded.
    const auto showNotes = [&](bool expanded) -> forms::CTablePlayerNotesPanel* {
        if (!window->isChatNotesPanelShown())
            click(forms::CTableDialog::kChatNotesId);
        P* panel = window->chatNotesPanel();
        EXPECT_NE(panel, nullptr);
        if (!panel)
            return nullptr;
        panel->onTabButtonClicked(dynamic_cast<scl::IButton*>(panel->findChildById(P::kNotesTab)));
        if (panel->isExpanded() != expanded)
            panel->onTabButtonClicked(expanded ? &panel->expandButton() : &panel->collapseButton());
        EXPECT_TRUE(vztest::processUntil([&] {
            return panel->isExpanded() == expanded && !panel->isAnimating() &&
                   !panel->gui::IZevazDialog::isAnimating();
        }));
        vztest::settle();
        return dynamic_cast<forms::CTablePlayerNotesPanel*>(panel->tabPanel(P::kNotesTab));
    };
    struct Shown {
        QRectF list;
        int rows = 0;
        bool named = false;
    };
    // The list's place on the drawn table, and whether its players' names are drawn in it.
    const auto listShown = [&](forms::CTablePlayerNotesPanel* notes) {
        Shown shown;
        auto* list =
            notes ? dynamic_cast<forms::CTablePlayerSelectionPanel*>(notes->playerList()) : nullptr;
        EXPECT_NE(list, nullptr);
        if (!list)
            return shown;
        // It slides in to its place.
        EXPECT_TRUE(vztest::processUntil([&] { return !list->gui::IZevazDialog::isAnimating(); }));
        vztest::settle();
        QWidget* form = list->panelForm().formWindow()->qtWidget();
        EXPECT_TRUE(form->isVisible());
        shown.list = onTheTable(form);
        shown.rows = list->getItemCount(&list->list());
        // The name's light text on the cells' dark ground.
        const QImage drawn = list->list().listWindow()->qtWidget()->grab().toImage();
        for (int y = 0; y < drawn.height() && !shown.named; ++y)
            for (int x = 0; x < drawn.width() && !shown.named; ++x)
                shown.named = qGray(drawn.pixel(x, y)) > 200;
        return shown;
    };
    const auto expectAt = [&](const Shown& at, const Shown& expected) {
        EXPECT_TRUE(nearRect(at.list, expected.list))
            << rectText(at.list) << " for " << rectText(expected.list);
        EXPECT_EQ(at.rows, expected.rows);
        EXPECT_TRUE(at.named);
    };
    const Shown folded = listShown(showNotes(false));
    const Shown expanded = listShown(showNotes(true));
    ASSERT_EQ(expanded.rows, 2) << "the two players seated";
    ASSERT_TRUE(expanded.named);
    ASSERT_LT(expanded.list.top(), folded.list.top() - 100) << "the expanded list stands higher";
    window->chatNotesPanel()->closePanel(-1);
    ASSERT_TRUE(panelsGone());

    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    ASSERT_NO_FATAL_FAILURE(toSize(available, true));
    {
        SCOPED_TRACE("made on the maximized table");
        expectAt(listShown(showNotes(false)), folded);
    }
    for (const QSize& size : {QSize(800, 700), QSize(983, 860)}) {
        SCOPED_TRACE("restored, then " + std::to_string(size.width()) + "x" +
                     std::to_string(size.height()));
        ASSERT_NO_FATAL_FAILURE(toSize(size, false));
        expectAt(listShown(showNotes(true)), expanded);
        expectAt(listShown(showNotes(false)), folded);
    }
}
// The notes' players list goes with its panel, hidden by the chat and notes button or by the
// panel's own Close: it stayed over a seat once the panel had gone.
TEST_F(TableWindowPanelsTest, TheNotesPlayersListGoesWithItsPanel) {
    using P = forms::CTableChatNotesStatInfoPanel;
    window->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->qtWidget()));
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "the chat and notes button" : "the panel's Close");
        forms::CTablePlayerNotesPanel* notes = showNotesTab();
        P* panel = window->chatNotesPanel();
        ASSERT_NE(panel, nullptr);
        auto* list =
            notes ? dynamic_cast<forms::CTablePlayerSelectionPanel*>(notes->playerList()) : nullptr;
        ASSERT_NE(list, nullptr);
        QPointer<QWidget> form = list->panelForm().formWindow()->qtWidget();
        ASSERT_TRUE(vztest::processUntil([&] { return form && form->isVisible(); }));
        if (byButton)
            click(forms::CTableDialog::kChatNotesId);
        else
            panel->closePanel(P::kCloseId);
        EXPECT_TRUE(vztest::processUntil([&] { return !form || !form->isVisible(); }));
        vztest::settle();
        EXPECT_TRUE(!form || !form->isVisible());
    }
}

// A click on a row of the notes' players list, as the window system delivers it, chooses that
// player: the note, its panel and the list stay, and so they do for a press on the list beside its
// rows. Such a press went on to the table as a press outside every panel, which closed the panel
// and left the list over a seat.
TEST_F(TableWindowPanelsTest, AClickOnARowOfTheNotesPlayersListKeepsTheNoteOpen) {
    window->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->qtWidget()));
    forms::CTablePlayerNotesPanel* notes = showNotesTab();
    ASSERT_NE(notes, nullptr);
    auto* list = dynamic_cast<forms::CTablePlayerSelectionPanel*>(notes->playerList());
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->getItemCount(&list->list()), 2);
    QPointer<QWidget> form = list->panelForm().formWindow()->qtWidget();
    ASSERT_TRUE(vztest::processUntil(
        [&] { return form && form->isVisible() && !list->gui::IZevazDialog::isAnimating(); }));
    vztest::settle();
    QWidget* top = window->qtWidget();
    // Press and release as the list's touch scrolling hands on a short click once its delay
    // ends: sent to the widget, not through the window.
    const auto sendClick = [](QWidget* target, const QPoint& at) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
    };
    auto* rows = qobject_cast<scl::QtTouchedListView*>(list->list().listWindow()->qtWidget());
    ASSERT_NE(rows, nullptr);
    // The click as the window system delivers it, then as the touch scrolling hands it on.
    const auto clickRows = [&](const QPoint& at, bool replayed) {
        if (replayed)
            sendClick(rows->viewport(), at);
        else
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, at);
        vztest::settle();
    };
    for (const bool replayed : {false, true}) {
        SCOPED_TRACE(replayed ? "handed on" : "from the window system");
        for (const int row : {1, 0}) {
            SCOPED_TRACE(row);
            const std::uint32_t player = list->players()[static_cast<std::size_t>(row)].id;
            const auto cells = rows->cells();
            const auto cell = std::find_if(cells.begin(), cells.end(),
                                           [row](const auto* c) { return c->index() == row; });
            ASSERT_NE(cell, cells.end());
            const QPoint at = rows->mapFromScene((*cell)->sceneBoundingRect().center());
            ASSERT_TRUE(form->isAncestorOf(top->childAt(rows->viewport()->mapTo(top, at))));
            clickRows(at, replayed);
            EXPECT_TRUE(window->isChatNotesPanelShown());
            EXPECT_TRUE(notes->panelForm().formWindow()->isVisible());
            ASSERT_TRUE(form);
            EXPECT_TRUE(form->isVisible());
            // The list chooses on the click it takes itself.
            if (replayed)
                continue;
            EXPECT_TRUE(vztest::processUntil([&] { return notes->selectedPlayerId() == player; }));
            EXPECT_EQ(list->selectedPlayerId(), player);
        }
        // Below its rows the list takes no press: it goes on to the table, still not outside.
        qreal bottom = 0;
        for (const auto* cell : rows->cells())
            bottom = std::max(bottom, cell->sceneBoundingRect().bottom());
        const int rowsEnd = rows->mapFromScene(QPointF(0, bottom)).y();
        const QPoint belowRows(rows->viewport()->width() / 2,
                               (rowsEnd + rows->viewport()->height()) / 2);
        ASSERT_LT(rowsEnd + 4, belowRows.y());
        clickRows(belowRows, replayed);
        EXPECT_TRUE(window->isChatNotesPanelShown());
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->isVisible());
    }
    // A press on the felt is still a press outside: the note goes and its list with it.
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const QPoint felt(data.widowPoint.x, data.widowPoint.y);
    QWidget* under = top->childAt(felt);
    QTest::mouseClick(under ? under : top, Qt::LeftButton, {},
                      under ? under->mapFrom(top, felt) : felt);
    EXPECT_TRUE(vztest::processUntil([&] { return !window->isChatNotesPanelShown(); }));
    EXPECT_TRUE(vztest::processUntil([&] { return !form || !form->isVisible(); }));
}

// The players list belongs to the note: another tab of the panel, or the panel folded or
// expanded, takes it away with the note and the Notes tab brings it back.
TEST_F(TableWindowPanelsTest, TheNotesPlayersListGoesWhenTheNoteIsLeft) {
    using P = forms::CTableChatNotesStatInfoPanel;
    window->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->qtWidget()));
    click(forms::CTableDialog::kChatNotesId);
    P* panel = window->chatNotesPanel();
    ASSERT_NE(panel, nullptr);
    const auto tab = [&](int id) {
        panel->onTabButtonClicked(dynamic_cast<scl::IButton*>(panel->findChildById(id)));
        vztest::settle();
    };
    const auto listShown = [&] {
        auto* notes = dynamic_cast<forms::CTablePlayerNotesPanel*>(panel->tabPanel(P::kNotesTab));
        gui::IZevazPanel* list = notes ? notes->playerList() : nullptr;
        QWidget* form = list ? list->panelForm().formWindow()->qtWidget() : nullptr;
        return form && form->isVisible();
    };
    for (const int other : {int(P::kInfoTab), int(P::kChatTab), int(P::kStatTab)}) {
        SCOPED_TRACE(other);
        if (!panel->findChildById(other))
            continue;
        tab(P::kNotesTab);
        ASSERT_TRUE(vztest::processUntil(listShown));
        tab(other);
        EXPECT_TRUE(vztest::processUntil([&] { return !listShown(); }));
        vztest::settle();
        EXPECT_FALSE(listShown());
    }
    // Closed on the Notes tab and opened again, more than once: each close takes the list.
    tab(P::kNotesTab);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(vztest::processUntil(listShown));
        click(forms::CTableDialog::kChatNotesId);
        EXPECT_TRUE(vztest::processUntil([&] { return !listShown(); }));
        vztest::settle();
        EXPECT_FALSE(listShown());
        click(forms::CTableDialog::kChatNotesId);
        vztest::settle();
        panel = window->chatNotesPanel();
        ASSERT_NE(panel, nullptr);
    }
}

// With the Notes/Info panel open the table's hot keys work while the table has the keys; what
// the player types into the note stays the note's, also after a click on the table took the
// keys away and a click on the note gave them back.
TEST_F(TableWindowPanelsTest, HotKeysWorkBesideTheNotesAndTypingInTheNoteStaysThere) {
    gui::CTableHotKeysOptions keys = window->tableHotKeys();
    keys.setValue(static_cast<std::size_t>(keys.indexOf("TableHotKeys_UseHotKeys")), "1");
    window->setTableHotKeys(keys);
    window->playParts().keys = &window->hotKeys;
    window->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->qtWidget()));
    window->qtWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->qtWidget()));
    forms::CTablePlayerNotesPanel* notes = showNotesTab();
    ASSERT_NE(notes, nullptr);
    notes->selectPlayer(777);
    vztest::settle();
    QWidget* top = window->qtWidget();
    auto* editor = qobject_cast<QWidget*>(notes->noteEdit().qtObject());
    ASSERT_NE(editor, nullptr);
    const auto press = [&](QWidget* at) {
        const QPoint point = at == top ? QPoint(5, 5) : QPoint(5, 5);
        QTest::mouseClick(at, Qt::LeftButton, Qt::NoModifier, point);
        vztest::settle();
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // A press on the table beside the panel: the table has the keys, a hot key acts.
        const int before = window->hotKeys.count;
        press(top);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : top, Qt::Key_K);
        EXPECT_EQ(window->hotKeys.count, before + 1);
        // A press on the note gives it the keys back: letters go into the note, no hot key.
        press(editor);
        EXPECT_TRUE(editor->hasFocus());
        notes->noteEdit().setPlainText("");
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : top, "kf");
        EXPECT_EQ(window->hotKeys.count, before + 1);
        CStringUtf8 typed;
        notes->noteEdit().getText(typed);
        EXPECT_EQ(typed, "kf");
    }
}

// The panel, folded and expanded, covers the table's controls it lies over whole: the Replay
// button below the hand numbers reached out under its bottom edge.
TEST_F(TableWindowPanelsTest, TheChatNotesPanelCoversTheControlsUnderItWhole) {
    using P = forms::CTableChatNotesStatInfoPanel;
    window->show(true);
    QWidget* top = window->qtWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    const auto onTop = [&](const QWidget* widget) {
        return QRect(widget->mapTo(top, QPoint()), widget->size());
    };
    for (const QSize& size : {QSize(800, 700), QSize(983, 860)}) {
        top->resize(size);
        ASSERT_TRUE(vztest::processUntil([&] { return top->size() == size; }));
        vztest::settle();
        click(forms::CTableDialog::kChatNotesId);
        P* panel = window->chatNotesPanel();
        ASSERT_NE(panel, nullptr);
        for (bool expanded : {false, true}) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                         (expanded ? ", expanded" : ", folded"));
            if (expanded) {
                panel->onTabButtonClicked(&panel->expandButton());
                ASSERT_TRUE(vztest::processUntil([&] { return !panel->isAnimating(); }));
            }
            ASSERT_TRUE(
                vztest::processUntil([&] { return !panel->gui::IZevazDialog::isAnimating(); }));
            vztest::settle();
            QWidget* form = panel->panelForm().formWindow()->qtWidget();
            QWidget* replay = window->boundControls().replayButton->window().qtWidget();
            ASSERT_TRUE(replay && replay->isVisible());
            const QRect lies = onTop(form);
            ASSERT_TRUE(lies.contains(onTop(replay))) << "the replay button";
            // No other button or box of the table peeks out from under it either (a label's
            // place may reach wider than its text).
            for (QAbstractButton* control :
                 top->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!control->isVisible())
                    continue;
                const QRect at = onTop(control);
                EXPECT_TRUE(!at.intersects(lies) || lies.contains(at))
                    << control->metaObject()->className() << " "
                    << control->objectName().toStdString() << " at " << at.x() << "," << at.y()
                    << " " << at.width() << "x" << at.height();
            }
        }
        panel->closePanel(-1);
        ASSERT_TRUE(panelsGone());
    }
}

// A switch of language rebuilds the window: the panel stays as the player left it, shown or
// hidden, folded or expanded and on his tab, its texts in the new language. The rebuild ended
// it, so a shown panel went and the next press opened a new one on the chat.
TEST_F(TableWindowPanelsTest, TheChatNotesPanelStaysAsLeftThroughALanguageSwitch) {
    using P = forms::CTableChatNotesStatInfoPanel;
    const struct {
        const char* name;
        std::int32_t tab;
        bool expanded;
        bool hidden;
    } cases[] = {
        {"on the notes", P::kNotesTab, false, false},
        {"expanded on the statistics", P::kStatTab, true, false},
        {"hidden on the notes", P::kNotesTab, false, true},
    };
    window->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->qtWidget()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        click(forms::CTableDialog::kChatNotesId);
        P* panel = window->chatNotesPanel();
        ASSERT_NE(panel, nullptr);
        const auto tabButton = [&](std::int32_t id) {
            return dynamic_cast<scl::IButton*>(panel->findChildById(id));
        };
        const auto tabText = [&] {
            CStringUtf8 text;
            if (scl::IButton* shown = tabButton(c.tab))
                shown->window().getText(text);
            return text;
        };
        ASSERT_NE(tabButton(c.tab), nullptr);
        panel->onTabButtonClicked(tabButton(c.tab));
        if (c.expanded) {
            panel->onTabButtonClicked(&panel->expandButton());
            ASSERT_TRUE(vztest::processUntil([&] { return !panel->isAnimating(); }));
        }
        if (c.hidden)
            panel->closePanel(P::kCloseId);
        vztest::settle();
        const CStringUtf8 english = tabText();

        std::optional<vztest::GermanTable> german(std::in_place);
        window->onLocaleChanged();
        vztest::settle();
        ASSERT_EQ(window->chatNotesPanel(), panel);
        EXPECT_EQ(window->isChatNotesPanelShown(), !c.hidden);
        EXPECT_EQ(panel->isExpanded(), c.expanded);
        if (c.hidden)
            click(forms::CTableDialog::kChatNotesId);
        ASSERT_TRUE(window->isChatNotesPanelShown());
        ASSERT_TRUE(vztest::processUntil([&] { return !panel->gui::IZevazDialog::isAnimating(); }));
        EXPECT_EQ(panel->tabGroup().checkedId(), c.tab);
        gui::IZevazPanel* tab = panel->tabPanel(c.tab);
        ASSERT_NE(tab, nullptr);
        EXPECT_TRUE(tab->panelForm().formWindow()->isVisible());
        // It lies over the table's own button under it, as before the switch.
        QWidget* top = window->qtWidget();
        QWidget* form = panel->panelForm().formWindow()->qtWidget();
        QWidget* under = window->chatNotesButton().window().qtWidget();
        const QRect covered = QRect(form->mapTo(top, QPoint()), form->size())
                                  .intersected(QRect(under->mapTo(top, QPoint()), under->size()));
        ASSERT_FALSE(covered.isEmpty());
        QWidget* hit = top->childAt(covered.center());
        EXPECT_TRUE(hit == form || form->isAncestorOf(hit))
            << (hit ? hit->metaObject()->className() : "nothing");
        const CStringUtf8 shown = tabText();
        EXPECT_NE(shown, english);
        EXPECT_EQ(shown, window->getString(c.tab == P::kNotesTab ? "dlg.table.btn-notes"
                                                                 : "dlg.table.btn-stat"));
        panel->closePanel(-1);
        ASSERT_TRUE(panelsGone());
        german.reset();
        window->onLocaleChanged();
    }
}

TEST_F(TableWindowPanelsTest, ADoubleClickOnAnotherPlayerOpensThatPlayersNote) {
    for (std::uint32_t seat : {0u, 2u, 255u})
        EXPECT_FALSE(window->playerMenu().showNote(seat)) << seat;  // own, empty, none
    EXPECT_EQ(window->chatNotesPanel(), nullptr);
    ASSERT_TRUE(window->playerMenu().showNote(3));
    forms::CTableChatNotesStatInfoPanel* panel =
        window->panelsHost().find<forms::CTableChatNotesStatInfoPanel>();
    ASSERT_NE(panel, nullptr);
    using P = forms::CTableChatNotesStatInfoPanel;
    auto* notes = dynamic_cast<forms::CTablePlayerNotesPanel*>(panel->tabPanel(P::kNotesTab));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->selectedPlayerId(), 777u);
    EXPECT_TRUE(notes->panelForm().formWindow()->isVisible());
    // A note typed there waits for its delay; the pointer over a seat saves it at once.
    notes->noteEdit().setPlainText("limps");
    notes->onRichEditTextChanged(&notes->noteEdit());
    ASSERT_NE(notes->findTimer(forms::CTablePlayerNotesPanel::kSaveTimer), nullptr);
    for (gui::ITableSeatHover* hover : window->seats().hoverFollowers())
        hover->onSeatHover(4);
    EXPECT_EQ(notes->findTimer(forms::CTablePlayerNotesPanel::kSaveTimer), nullptr);
    // At a table that hides its players there is no note to open.
    window->setTableFlags(0x40);
    EXPECT_FALSE(window->playerMenu().showNote(3));
}

// What the window system sends for a double click on another player's seat (press, release,
// double click, release) leaves that player's note in front and nothing else: the menu the
// first click asked for goes, whether it opened already or was still on its way. Escape then
// closes the panel on top, the note with its players list; a plain click's menu goes the same
// way.
TEST_F(TableWindowPanelsTest, ADoubleClickOnASeatShowsOnlyTheNoteAndEscapeClosesIt) {
    window->show(true);
    vztest::settle();
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const scl::CPoint seat = data.seats[static_cast<std::size_t>(data.seatToPlace(3))].center();
    ASSERT_EQ(window->seats().seatAtPoint(seat), 3u);
    QWidget* top = window->qtWidget();
    const auto mouse = [&](QEvent::Type type, Qt::MouseButtons held) {
        QWidget* under = top->childAt(seat.x, seat.y);
        QWidget* target = under ? under : top;
        QMouseEvent event(type, target->mapFrom(top, QPoint(seat.x, seat.y)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    const auto escape = [&] {
        QWidget* focused = QApplication::focusWidget();
        QWidget* target = focused && top->isAncestorOf(focused) ? focused : top;
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
        QApplication::sendEvent(target, &event);
    };
    const auto shown = [&](auto* panel) { return panel && !panel->isPanelHidden(); };
    using P = forms::CTableChatNotesStatInfoPanel;
    for (const bool menuOpenedFirst : {true, false}) {
        SCOPED_TRACE(menuOpenedFirst ? "menu opened before the double click" : "menu posted");
        mouse(QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, Qt::NoButton);
        QPointer<QWidget> menu;
        if (menuOpenedFirst) {
            vztest::settle();
            auto* opened = window->panelsHost().find<forms::CTablePlayerMenuPanel>();
            ASSERT_TRUE(shown(opened));
            menu = opened->panelForm().formWindow()->qtWidget();
        }
        mouse(QEvent::MouseButtonDblClick, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, Qt::NoButton);
        vztest::settle();
        EXPECT_FALSE(shown(window->panelsHost().find<forms::CTablePlayerMenuPanel>()));
        P* panel = window->chatNotesPanel();
        ASSERT_TRUE(shown(panel));
        auto* notes = dynamic_cast<forms::CTablePlayerNotesPanel*>(panel->tabPanel(P::kNotesTab));
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(notes->selectedPlayerId(), 777u);
        EXPECT_TRUE(notes->panelForm().formWindow()->isVisible());
        // The list beside the note marks the player it shows.
        auto* list = dynamic_cast<forms::CTablePlayerSelectionPanel*>(notes->playerList());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->selectedPlayerId(), 777u);
        EXPECT_TRUE(vztest::processUntil([&] { return !menu || !menu->isVisible(); }));
        if (menuOpenedFirst)
            screenshot("table_window_double_click_note");
        // The note keeps the keys: Escape typed there reaches the table.
        EXPECT_TRUE(notes->noteEdit().hasFocus());
        escape();
        EXPECT_FALSE(window->isChatNotesPanelShown());
        EXPECT_TRUE(vztest::processUntil([&] { return !shown(notes->playerList()); }));
    }
    mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, Qt::NoButton);
    vztest::settle();
    ASSERT_TRUE(shown(window->panelsHost().find<forms::CTablePlayerMenuPanel>()));
    escape();
    EXPECT_TRUE(vztest::processUntil(
        [&] { return !shown(window->panelsHost().find<forms::CTablePlayerMenuPanel>()); }));
    // With nothing open Escape leaves the table as it is.
    escape();
    EXPECT_TRUE(window->isCreated());
    EXPECT_TRUE(top->isVisible());
}

// The previous-hand links keep their size under the pointer and change to a light colour of
// their own, underlined; without a hover font in the skin they turned black and larger, the
// default font's.
TEST_F(TableWindowPanelsTest, ThePreviousHandLinksKeepTheirSizeUnderThePointer) {
    for (const int id :
         {forms::CTableDialog::kPreviousHandId, forms::CTableDialog::kPreviousHandValueId}) {
        SCOPED_TRACE(id);
        auto* link = dynamic_cast<scl::IHyperLink*>(window->findChildById(id));
        ASSERT_NE(link, nullptr);
        const scl::CFontInfo& normal = dynamic_cast<scl::IWindow*>(link)->font();
        const scl::CFontInfo& hover = link->hoverFont();
        EXPECT_DOUBLE_EQ(hover.size(), normal.size());
        EXPECT_NE(hover.color(), normal.color());
        EXPECT_NE(hover.color() & 0x00FFFFFFu, 0u) << "not black";
        EXPECT_TRUE(hover.underline());
    }
}

std::unique_ptr<cdm::CNotification> insuranceOffer(std::uint32_t table, std::uint32_t timeout) {
    auto message = cdm::newMessage(604);
    message->set(keys::InsuranceOffer::tableId, table);
    message->set(keys::InsuranceOffer::offer, vztest::insuranceOfferOf(timeout));
    auto notification = std::make_unique<cdm::CNotification>(cdm::ntMessage);
    notification->setReply(std::move(message));
    return notification;
}

TEST_F(TableWindowPanelsTest, AnInsuranceOfferOpensTheCompactPanelAndSelectSwapsToTheFullOne) {
    window->setTableFlags(0x4000);
    window->setOption(gui::goAnimation, true);
    window->onNotification(insuranceOffer(89, 30).get());  // another table's
    EXPECT_EQ(window->insurancePanel(), nullptr);
    EXPECT_TRUE(window->isAnimationEnabled());

    window->onNotification(insuranceOffer(88, 30).get());
    forms::CInsuranceMiniPanel* mini = window->insurancePanel();
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->panelKind(), "mini");
    EXPECT_FALSE(window->isAnimationEnabled());  // the compact panel holds the table still
    // The offer again (time bought): the same panel counts down from the new time.
    window->onNotification(insuranceOffer(88, 45).get());
    EXPECT_EQ(window->insurancePanel(), mini);
    EXPECT_GT(mini->currentOffer().timeout, 30u);
    EXPECT_EQ(window->panelsHost().panels().size(), 1u);
    // A press on the table leaves an insurance panel open.
    window->onMousePress(kOffPanels, true, false);
    EXPECT_EQ(window->insurancePanel(), mini);

    mini->onButtonClicked(&mini->button(forms::CInsuranceMiniPanel::kSelectId));
    ASSERT_TRUE(vztest::processUntil([&] {
        forms::CInsuranceMiniPanel* open = window->insurancePanel();
        return open && open->panelKind() == "full";
    }));
    auto* full = dynamic_cast<forms::CInsuranceFullPanel*>(window->insurancePanel());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->offer().outs, (std::vector<CardCode>{12, 25, 38}));
    EXPECT_EQ(window->insuranceGameData(), window->gameData());
    const scl::CImageMatrix* cards = window->insuranceCardImages();
    ASSERT_NE(cards, nullptr);
    EXPECT_GE(cards->columns(), 14);
    EXPECT_TRUE(window->isAnimationEnabled());
    window->onMousePress(kOffPanels, true, false);
    EXPECT_EQ(window->insurancePanel(), full);
    screenshot("table_window_insurance_full");
}

TEST_F(TableWindowPanelsTest, TheSpinReelShowsThePoolsAndAPressBesideItEndsIt) {
    window->spinSlotMachine().showSpinSlotMachine(5000, {1000, 5000, 20000});
    auto* reel = window->panelsHost().find<forms::CSpinAndGoSlotMachinePanel>();
    ASSERT_NE(reel, nullptr);
    EXPECT_EQ(reel->reelAmounts(), (std::vector<std::int64_t>{5000, 20000, 1000}));
    window->onMousePress(kOffPanels, true, false);
    EXPECT_FALSE(reel->isSpinning());
    EXPECT_EQ(window->panelsHost().find<forms::CSpinAndGoSlotMachinePanel>(), nullptr);
}

// Opened over a maximized table or over one the window system then makes larger, the reel lies
// on the drawn table where it lies at the layout's size, its amounts scaled with its window and
// each centred in it. It stayed at the
// layout's place and size when the table grew, off the table's centre over the first seat's cards,
// its amounts at the window's left.
TEST_F(TableWindowPanelsTest, TheSpinReelOverALargerTableLiesWhereTheTableDrawsIt) {
    window->show(true);
    QWidget* top = window->qtWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    const auto open = [&]() -> forms::CSpinAndGoSlotMachinePanel* {
        window->spinSlotMachine().showSpinSlotMachine(5000, {1000, 5000, 20000});
        vztest::settle();
        return window->panelsHost().find<forms::CSpinAndGoSlotMachinePanel>();
    };
    const auto close = [&] {
        for (const auto& child : window->panelsHost().panels())
            if (child.panel)
                child.panel->hidePanel(0);
        ASSERT_TRUE(panelsGone());
    };
    const QGraphicsView* view = window->scene()->view();
    const auto onTheTable = [&](const QRect& rect) {
        return view->mapToScene(rect.translated(-view->pos())).boundingRect();
    };
    const auto inTheWindow = [&](const QRectF& rect) {
        return view->mapFromScene(rect).boundingRect().translated(view->pos());
    };
    const auto reelWindow = [](forms::CSpinAndGoSlotMachinePanel& reel) {
        QWidget* area = reel.viewArea().window().qtWidget();
        return QRect(area->mapTo(area->window(), QPoint()), area->size());
    };
    const auto near = [](const QRect& at, const QRect& expected) {
        return std::abs(at.left() - expected.left()) <= 3 &&
               std::abs(at.top() - expected.top()) <= 3 &&
               std::abs(at.right() - expected.right()) <= 3 &&
               std::abs(at.bottom() - expected.bottom()) <= 3;
    };
    auto* reel = open();
    ASSERT_NE(reel, nullptr);
    const QRectF panelOnTable = onTheTable(reel->panelForm().formWindow()->qtWidget()->geometry());
    const QRectF reelOnTable = onTheTable(reelWindow(*reel));
    close();

    top->showMaximized();
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    ASSERT_TRUE(vztest::processUntil([&] { return top->frameGeometry().size() == available; }));
    vztest::settle();
    reel = open();
    ASSERT_NE(reel, nullptr);
    QWidget* panel = reel->panelForm().formWindow()->qtWidget();
    EXPECT_TRUE(near(panel->geometry(), inTheWindow(panelOnTable)));
    const QRect reelAt = reelWindow(*reel);
    EXPECT_TRUE(near(reelAt, inTheWindow(reelOnTable)));
    ASSERT_GT(reel->labelCount(), 0u);
    int labelsHeight = 0;
    for (std::size_t i = 0; i < reel->labelCount(); ++i) {
        QWidget* label = reel->label(i).window().qtWidget();
        EXPECT_EQ(label->size(), reelAt.size()) << i;
        labelsHeight += label->height();
    }
    EXPECT_EQ(reel->reelHeight(), labelsHeight);
    // At rest the won amount stands in the reel's window, its digits centred across it.
    reel->stopAnimation();
    QWidget* won = reel->label(0).window().qtWidget();
    const QImage drawn = won->grab().toImage();
    const QRgb ground = drawn.pixel(0, 0);
    int left = drawn.width();
    int right = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != ground) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "the amount is drawn";
    EXPECT_NEAR((left + right) / 2.0, (drawn.width() - 1) / 2.0, 4.0);
    close();

    // Opened as the window system maximizes the table, before the window has its new size: the
    // reel follows the table with its picture as the window grows. It took the window's
    // growth as a stretch of its own, left of the table's centre, its picture left at the
    // layout's size.
    top->showNormal();
    ASSERT_TRUE(vztest::processUntil([&] { return top->size() == QSize(800, 700); }));
    vztest::settle();
    top->showMaximized();
    window->spinSlotMachine().showSpinSlotMachine(5000, {1000, 5000, 20000});
    reel = window->panelsHost().find<forms::CSpinAndGoSlotMachinePanel>();
    ASSERT_NE(reel, nullptr);
    ASSERT_TRUE(vztest::processUntil([&] { return top->frameGeometry().size() == available; }));
    vztest::settle();
    ASSERT_EQ(window->panelsHost().find<forms::CSpinAndGoSlotMachinePanel>(), reel);
    panel = reel->panelForm().formWindow()->qtWidget();
    EXPECT_TRUE(near(panel->geometry(), inTheWindow(panelOnTable)));
    EXPECT_TRUE(near(reelWindow(*reel), inTheWindow(reelOnTable)));
    const QWidget* picture = reel->panelForm().backgroundWidget();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), panel->size());
    close();
}

// A panel standing in for the account panel the program's windows install.
class StandInAccountPanel : public forms::CTablePanelBase {
public:
    using forms::CTablePanelBase::CTablePanelBase;
    CStringUtf8 getLayoutPath() const override { return "/table_exit_panel"; }
    CStringUtf8 getDialogType() const override { return "stand-in account"; }
};

TEST_F(TableWindowPanelsTest, TheAccountButtonAsksForALoginFirstThenTogglesThePanel) {
    // Without an installed panel there is no button.
    EXPECT_FALSE(button(11754));
    int made = 0;
    forms::CTableDialogCommon::setAccountPanelFactory(
        [&made](forms::CTableDialogCommon& table) -> gui::IZevazPanel* {
            ++made;
            return new StandInAccountPanel(
                forms::tablePanelContext(table, &table.panelsHost().registry()));
        });
    window->createControls();
    ASSERT_NE(button(11754), nullptr);
    EXPECT_EQ(textOf(button(11754)->window()), "Log in");

    click(11754);
    EXPECT_EQ(window->loginDialogs, 1);
    EXPECT_EQ(made, 0);
    model->setPlayerId(501);
    window->sidePanels().updateAccountButton();
    EXPECT_NE(textOf(button(11754)->window()), "Log in");
    click(11754);
    EXPECT_EQ(made, 1);
    EXPECT_NE(window->panelsHost().find<StandInAccountPanel>(), nullptr);
    click(11754);
    EXPECT_EQ(window->panelsHost().find<StandInAccountPanel>(), nullptr);
    forms::CTableDialogCommon::setAccountPanelFactory(nullptr);
}

}  // namespace vztest::tablewindowpanels
