// The table's context menu against a game room: its items for the clicked seat, the commands
// they run (the player's labels and marks, money, notes, seats, the table options sent to the
// room as PlayerCommands) and the items made current again after a command; at poker and
// rummy tables.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/GameOptions.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "skins/managers/SkinsStartup.h"
#include "skins/services/Sounds.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/panels/chat/TableChatNotesStatInfoPanel.h"
#include "table/panels/info/AvatarBacklightColors.h"
#include "table/panels/info/TablePlayerMenuPanel.h"
#include "table/panels/money/SeatCashDialog.h"
#include "table/window/RummyTableDialog.h"
#include "table/window/TableDialog.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/services/notification_test_support.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/table/answered_chooser.h"
#include "tests/table/base_skins.h"
#include "tests/table/recorded_money_prompts.h"
#include "tests/table/table_room_setup.h"

namespace table_context_menu_test {

using namespace Zevaz;
using kel::base::CStringUtf8;
namespace keys = Zevaz::keys;
using Ids = forms::CTableMenuIds;

constexpr std::uint32_t kServerId = 9;
constexpr std::uint32_t kPlayer = 501;

class MenuWindow : public forms::CTableDialog, public tabletest::AnsweredChooser {
public:
    template <typename... Args>
    explicit MenuWindow(Args&&... args) : forms::CTableDialog(std::forward<Args>(args)...) {
        useRealChooser(false);
    }
    using forms::CTableDialog::onDrawingGameStateChanged;
    // The table chat's report, kept: the seats whose chat was reported.
    struct ReportedChat : forms::ITableChatLines {
        std::vector<std::uint32_t> seats;
        bool reportPlayerChat(std::uint32_t seat) override {
            seats.push_back(seat);
            return true;
        }
        void addDealerLine(const Saying&) override {}
    } reported;
    tabletest::RecordedMoneyPrompts moneyPrompts{moneyFlows()};
    void messageBoxAsync(int, const CStringUtf8&, const CStringUtf8&, bool, bool,
                         const CStringUtf8&, bool, scl::ModalCallback) override {}
    // useRealChooser(true): the window's own chooser; false: the test answers it.
    void useRealChooser(bool real) { answerChooser(playerMenu(), real); }
    // The blocking question answers at once, after what its own loop runs (it may take the
    // window away).
    int answer = scl::kBoxYes;
    std::function<void()> whileAsked;
    int messageBox(int, const CStringUtf8&, const CStringUtf8&, bool, bool, const CStringUtf8&,
                   bool&) override {
        const int given = answer;
        if (std::function<void()> events = std::move(whileAsked))
            events();  // nothing of this window is touched afterwards
        return given;
    }
};

class RummyMenuWindow : public forms::CTableDialogRummy {
public:
    using forms::CTableDialogRummy::CTableDialogRummy;
    void messageBoxAsync(int, const CStringUtf8&, const CStringUtf8&, bool, bool,
                         const CStringUtf8&, bool, scl::ModalCallback) override {}
};

CTableInfo roomTable(std::uint32_t id, std::uint32_t flags, std::int32_t letter) {
    CTableInfo table;
    table.tableId = id;
    table.gameServerId = kServerId;
    table.name = "Menu table";
    table.GT = letter;
    table.PType = 'N';
    table.MT = 'P';
    table.seats = 6;
    table.smallBlind = 50;
    table.bigBlind = 100;
    table.tableFlags = flags;
    return table;
}

// The client at seat 0 (none with 255) and another player at seat 1.
template <class State>
std::shared_ptr<State> seatedState(std::uint32_t tableId, std::uint32_t gameId,
                                   std::uint32_t client = 0) {
    auto state = std::make_shared<State>(6);
    state->tableId = tableId;
    state->gameId = gameId;
    state->gameType = 'H';
    state->tableState = 1;
    state->clientIdx = client;
    for (std::uint32_t i = 0; i < 2; ++i) {
        state->seats[i].id = kPlayer + i;
        state->seats[i].nk = i == 0 ? "Me" : "Other";
        state->seats[i].flags = 0x2;
        state->seats[i].stack = 5000;
    }
    return state;
}

class TableContextMenuTest : public vztest::ModelTest, protected vztest::CTableRoomConnection {
public:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }

    void SetUp() override {
        lobby.answerWith(474, cdm::mtResult);
        game.answerWith(161, cdm::mtResult);
        model = connectTo(lobby, options());
        holdGameServer(kServerId);
        ASSERT_TRUE(vztest::eventually([&] { return roomsReady(); }));
        pump = std::make_unique<cc::CNotificationPump>(model.get(), false);
        model->setPlayerId(kPlayer);
        model->session().loggedIn = true;
    }

    void TearDown() override {
        window.reset();
        pump.reset();
        gameRef.release();
    }

    template <class Window>
    std::unique_ptr<Window> make(std::uint32_t flags, std::uint32_t tournament, std::int32_t letter,
                                 gui::CZevazDialogsHolder* registry) {
        CTableInfo table = roomTable(++m_tableId, flags, letter);
        table.tour = tournament;
        model->tablesStore().applyTableInfo(table);
        return vztest::openTableWindow<Window>(model.get(), pump.get(), registry, table);
    }

    // A poker window, the player seated at seat 0 (or watching, client 255).
    void open(std::uint32_t flags = 0, std::uint32_t tournament = 0, std::int32_t letter = 'H',
              std::uint32_t client = 0, gui::CZevazDialogsHolder* registry = nullptr) {
        window = make<MenuWindow>(flags, tournament, letter, registry);
        ASSERT_TRUE(window->isCreated());
        window->show(true);
        draw(*window, client);
    }

    template <class State = CClientGameState, class Window>
    void draw(Window& at, std::uint32_t client = 0) {
        auto state = seatedState<State>(at.tableId(), ++m_gameId, client);
        state->gameType = at.gameData()->tableInfo.GT;
        model->tablesStore().addGameKey(at.tableId(), m_gameId, 0);
        model->gamesStore().appendGameState({}, *state);
        at.gameData()->drawingState = state;
        at.playParts().updateOptionBoxes();
    }

    // Where the state's seat is drawn, as a point of the window.
    scl::CPoint seatPoint(const gui::CTableDialogBase& at, int seat) const {
        const gui::CTableGraphicsDataBase& data = *at.graphicsData();
        return data.seats[static_cast<std::size_t>(data.seatToPlace(seat))].center();
    }

    // Whether the room got the PlayerCommands one after the other (among others).
    bool roomGot(const std::vector<std::int32_t>& wanted) {
        return vztest::eventually(
            [&] {
                std::vector<std::int32_t> got;
                for (const auto& received : game.received())
                    if (received.message->typeId() == 161)
                        got.push_back(received.message->get(keys::PlayerCommand::command));
                return std::search(got.begin(), got.end(), wanted.begin(), wanted.end()) !=
                       got.end();
            },
            std::chrono::milliseconds(3000));
    }

    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    std::unique_ptr<MenuWindow> window;
    std::uint32_t m_gameId = 71000;
    std::uint32_t m_tableId = 4600;
};

TEST_F(TableContextMenuTest, TheContextMenuFollowsTheClickedSeat) {
    open();
    scl::CWidgetMenu* menu = window->contextMenu()->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->findItem(Ids::kMenuRebuy), nullptr);  // a cash table
    EXPECT_EQ(menu->findItem(Ids::kMenuAutoStraddle), nullptr);

    // A click beside every seat: no player items.
    window->contextMenu()->update(scl::CPoint(1, 1));
    EXPECT_FALSE(menu->findItem(Ids::kMenuBlockChat)->isEnabled());
    // The seat choices only where the layout does not fix the player's place.
    EXPECT_EQ(menu->findItem(Ids::kMenuSitDownHere) != nullptr,
              window->graphicsData()->preferredClientPlace <= 0);
    window->setOption(gui::goSound, true);
    window->contextMenu()->update(scl::CPoint(1, 1));
    EXPECT_TRUE(menu->findItem(Ids::kMenuSound)->isChecked());
    menu->triggerItem(Ids::kMenuSound);
    EXPECT_FALSE(window->option(gui::goSound));

    // The other player's seat (state seat 1): blocking his chat marks him.
    window->contextMenu()->run(Ids::kMenuBlockChat, 1);
    EXPECT_TRUE(window->playerFlag(gui::plBlockPlayerChatMessages, kPlayer + 1));
    window->contextMenu()->run(Ids::kMenuBlockChat, 1);
    EXPECT_FALSE(window->playerFlag(gui::plBlockPlayerChatMessages, kPlayer + 1));
}

// The context menu offers the same entries at an ante game as at a blind game, and only the
// options and the player marks carry a tick: a command such as "Get chips" shows no check box
// (each one showed an empty box), at the seat of another player and beside every seat.
TEST_F(TableContextMenuTest, TheContextMenuTicksOptionsAndMarksButNoCommand) {
    const int commands[] = {Ids::kMenuGetMoney,     Ids::kMenuReturnMoney,
                            Ids::kMenuChangeAvatar, Ids::kMenuSitOutAll,
                            Ids::kMenuSitInAll,     Ids::kMenuSitDownHere,
                            Ids::kMenuReplay,       Ids::kMenuSitOutNextBigBlindAll};
    const int ticked[] = {Ids::kMenuHideAvatar, Ids::kMenuBlockChat,     Ids::kMenuHidePopupChat,
                          Ids::kMenuDealerChat, Ids::kMenuFavoriteSeat,  Ids::kMenuAnimation,
                          Ids::kMenuSound,      Ids::kMenuAutoOpenTable, Ids::kMenuBetOnEnter};
    for (const std::int32_t letter : {'S', 'R', 'H'}) {
        SCOPED_TRACE(static_cast<char>(letter));
        open(0, 0, letter);
        scl::CWidgetMenu* menu = window->contextMenu()->menu();
        ASSERT_NE(menu, nullptr);
        for (const scl::CPoint& at : {scl::CPoint(1, 1), seatPoint(*window, 1)}) {
            window->contextMenu()->update(at);
            for (const int id : commands) {
                const scl::IMenuItem* item = menu->findItem(id);
                if (id == Ids::kMenuSitDownHere && item == nullptr)
                    continue;  // a layout that fixes the player's place
                ASSERT_NE(item, nullptr) << id;
                EXPECT_FALSE(item->action()->isCheckable()) << id;
            }
            for (const int id : ticked) {
                const scl::IMenuItem* item = menu->findItem(id);
                if (id == Ids::kMenuFavoriteSeat && item == nullptr)
                    continue;
                ASSERT_NE(item, nullptr) << id;
                EXPECT_TRUE(item->action()->isCheckable()) << id;
            }
        }
        window->destroyWindow();
    }
}

// At a rotated table the menu's player items act on the player drawn where the click was, and
// the seating items carry the place he is drawn at.
TEST_F(TableContextMenuTest, TheContextMenuOfARotatedTableActsOnTheClickedPlayer) {
    open();
    gui::CTableGraphicsDataBase& data = *window->graphicsData();
    data.seatRotation = 2;
    const int place = data.seatToPlace(1);
    ASSERT_NE(place, 1);
    const scl::CPoint other = seatPoint(*window, 1);
    ASSERT_EQ(window->seats().seatAtPoint(other), 1u);
    window->contextMenu()->update(other);
    scl::CWidgetMenu* menu = window->contextMenu()->menu();
    scl::IMenuItem* block = menu->findItem(Ids::kMenuBlockChat);
    ASSERT_TRUE(block->isEnabled());
    EXPECT_EQ(block->data(), 1);
    EXPECT_EQ(menu->findItem(Ids::kMenuPlayerNote)->data(), 1);
    if (scl::IMenuItem* here = menu->findItem(Ids::kMenuSitDownHere))
        EXPECT_EQ(here->data(), place);
    menu->triggerItem(Ids::kMenuBlockChat);
    EXPECT_TRUE(window->playerFlag(gui::plBlockPlayerChatMessages, kPlayer + 1));
    // The statistics switch the menu commands offer.
    window->contextMenu()->run(Ids::kMenuDisableStatistics, 255);
    EXPECT_TRUE(window->option(gui::goDisableStatistics));
}

// The all-tables items of the menu are offered while some table has a seat to sit out, or one
// to sit in again.
TEST_F(TableContextMenuTest, TheAllTablesItemsFollowTheSeatsAtTheTables) {
    cc::CAppManager manager(nullptr);
    open(0, 0, 'H', 255, &manager.appDialogs());
    const CStringUtf8 key = window->getDialogType();
    manager.appDialogs().registerZevazDialog(window.get(), key);
    const std::shared_ptr<void> cleanUp(nullptr, [&](void*) {
        manager.appDialogs().unregisterZevazDialog(window.get(), key, 0);
        window->destroyWindow();
        window.reset();
        vztest::settle();
    });
    scl::CWidgetMenu& menu = *window->contextMenu()->menu();
    const auto offered = [&] {
        window->contextMenu()->update(scl::CPoint(1, 1));
        return std::make_pair(menu.findItem(Ids::kMenuSitOutAll)->isEnabled(),
                              menu.findItem(Ids::kMenuSitInAll)->isEnabled());
    };
    EXPECT_EQ(offered(), std::make_pair(false, false));
    draw(*window);
    EXPECT_EQ(offered(), std::make_pair(true, false));
    auto away = std::make_shared<CClientGameState>(
        *dynamic_cast<const CClientGameState*>(window->gameData()->drawingState.get()));
    away->seats[away->clientIdx].flags |= 0x1;
    window->gameData()->drawingState = away;
    EXPECT_EQ(offered(), std::make_pair(false, true));
}

// A command run from the menu makes its items current again for the same click: sitting out
// everywhere offers sitting in at once. The items only followed at the next click.
TEST_F(TableContextMenuTest, TheItemsFollowACommandAtOnce) {
    cc::CAppManager manager(nullptr);
    open(0, 0, 'H', 0, &manager.appDialogs());
    const CStringUtf8 key = window->getDialogType();
    manager.appDialogs().registerZevazDialog(window.get(), key);
    const std::shared_ptr<void> cleanUp(nullptr, [&](void*) {
        manager.appDialogs().unregisterZevazDialog(window.get(), key, 0);
        window->destroyWindow();
        window.reset();
        vztest::settle();
    });
    scl::CWidgetMenu& menu = *window->contextMenu()->menu();
    window->contextMenu()->update(scl::CPoint(1, 1));
    ASSERT_FALSE(menu.findItem(Ids::kMenuSitInAll)->isEnabled());
    ASSERT_TRUE(menu.triggerItem(Ids::kMenuSitOutAll));
    EXPECT_TRUE(window->seatControls().isSitOutChecked());
    EXPECT_TRUE(menu.findItem(Ids::kMenuSitInAll)->isEnabled());
}

// Poker windows registered with the application, one of them watching only.
struct RegisteredWindows {
    cc::CAppManager& manager;
    std::vector<std::unique_ptr<MenuWindow>> windows;
    std::vector<CStringUtf8> keys;
    void add(std::unique_ptr<MenuWindow> made) {
        keys.push_back(made->getDialogType());
        manager.appDialogs().registerZevazDialog(made.get(), keys.back());
        windows.push_back(std::move(made));
    }
    ~RegisteredWindows() {
        for (std::size_t i = 0; i < windows.size(); ++i) {
            manager.appDialogs().unregisterZevazDialog(windows[i].get(), keys[i], 0);
            windows[i]->destroyWindow();
        }
        windows.clear();
        vztest::settle();
    }
};

// "Sit out at the next big blind on all tables" is offered until some table where the player
// sits has its box ticked; a table he only watches is not asked. The item was always offered.
TEST_F(TableContextMenuTest, TheNextBigBlindSitOutOfAllTablesIsOfferedUntilOneTableHasIt) {
    cc::CAppManager manager(nullptr);
    RegisteredWindows tables{manager, {}, {}};
    for (int i = 0; i < 3; ++i) {
        auto made = make<MenuWindow>(0, 0, 'H', &manager.appDialogs());
        ASSERT_TRUE(made->isCreated());
        draw(*made, i == 2 ? 255 : 0);  // the third only watched
        tables.add(std::move(made));
    }
    const auto& windows = tables.windows;
    const auto offered = [&](MenuWindow& at) {
        at.contextMenu()->update(scl::CPoint(1, 1));
        scl::IMenuItem* item = at.contextMenu()->menu()->findItem(Ids::kMenuSitOutNextBigBlindAll);
        return item && item->isEnabled();
    };
    using P = forms::CPokerPlayDialog;
    scl::ICheckBox* watchedBox = windows[2]->actionBoxes().box(P::kSitOutNextBigBlindBox);
    scl::ICheckBox* seatedBox = windows[1]->actionBoxes().box(P::kSitOutNextBigBlindBox);
    ASSERT_NE(watchedBox, nullptr);
    ASSERT_NE(seatedBox, nullptr);
    EXPECT_TRUE(offered(*windows[0]));
    watchedBox->setChecked(true, false);
    EXPECT_TRUE(offered(*windows[0]));
    seatedBox->setChecked(true, false);
    EXPECT_FALSE(offered(*windows[0]));
    EXPECT_FALSE(offered(*windows[1]));
    seatedBox->setChecked(false, false);
    watchedBox->setChecked(false, false);
    EXPECT_TRUE(offered(*windows[0]));
}

// The next big blind's sit-out is an item of poker's cash tables: a rummy table has no big
// blind, a tournament sits nobody out at one; nor has rummy a bet to make with Enter. The
// items every table has stay at rummy.
TEST_F(TableContextMenuTest, TheNextBigBlindSitOutIsOfferedAtPokerCashTablesOnly) {
    struct Case {
        bool rummy;
        std::uint32_t tournament;
        bool offered;
    };
    for (const Case c : {Case{false, 0, true}, Case{false, 77, false}, Case{true, 0, false},
                         Case{true, 77, false}}) {
        SCOPED_TRACE(std::string(c.rummy ? "rummy" : "poker") + (c.tournament ? " tour" : ""));
        std::unique_ptr<forms::CTableDialogCommon> at;
        if (c.rummy) {
            auto made = make<RummyMenuWindow>(0, c.tournament, 'A', nullptr);
            ASSERT_TRUE(made->isCreated());
            draw<CRummyClientGameState>(*made);
            at = std::move(made);
        } else {
            auto made = make<MenuWindow>(0, c.tournament, 'H', nullptr);
            ASSERT_TRUE(made->isCreated());
            draw(*made);
            at = std::move(made);
        }
        at->contextMenu()->update(scl::CPoint(1, 1));
        scl::CWidgetMenu* menu = at->contextMenu()->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->findItem(Ids::kMenuSitOutNextBigBlindAll) != nullptr, c.offered);
        EXPECT_EQ(menu->findItem(Ids::kMenuBetOnEnter) != nullptr, !c.rummy);
        for (const int id : {Ids::kMenuSitOutAll, Ids::kMenuSitInAll, Ids::kMenuGetMoney})
            EXPECT_NE(menu->findItem(id), nullptr) << id;
        at->destroyWindow();
    }
}

// The Sound item of a table's menu switches the program's sounds, as the lobby's menu does:
// every table window follows and the sounds are silenced everywhere, then heard again.
TEST_F(TableContextMenuTest, TheTableMenusSoundItemSwitchesTheProgramsSounds) {
    cc::CAppManager manager(nullptr);
    manager.gameOptions().setOption(gui::goSound, true);
    RegisteredWindows tables{manager, {}, {}};
    for (int i = 0; i < 2; ++i) {
        auto made = make<MenuWindow>(0, 0, 'H', &manager.appDialogs());
        ASSERT_TRUE(made->isCreated());
        tables.add(std::move(made));
    }
    const std::shared_ptr<void> unmute(nullptr, [](void*) { cc::setSoundsMuted(false); });
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        EXPECT_TRUE(tables.windows[0]->contextMenu()->runOptionCommand(Ids::kMenuSound));
        EXPECT_EQ(manager.gameOptions().option(gui::goSound), on);
        for (const auto& window : tables.windows)
            EXPECT_EQ(window->option(gui::goSound), on);
        EXPECT_EQ(cc::soundsMuted(), !on);
    }
}

// The table options run from their ids toggle the window's own options, and the window tells
// the room of those it keeps for the seat; a window without them (rummy) runs none.
TEST_F(TableContextMenuTest, TheTableOptionCommandsToggleTheWindowsOptions) {
    open();
    game.clearReceived();
    const struct {
        int id;
        gui::EGameOption option;
        std::vector<std::int32_t> sentOn;
    } cases[] = {
        {Ids::kMenuMuckLosingHand, gui::goMuckLosingHand, {12, 3}},
        {Ids::kMenuAutoPostBlinds, gui::goAutoPostBlinds, {10}},
        {Ids::kMenuRunItTwice, gui::goRunItTwice, {}},
        {Ids::kMenuBankUp, gui::goBankUp, {}},
        {Ids::kMenuAutoPostAnte, gui::goAutoPostAnte, {}},  // no ante box at this game
        {Ids::kMenuBetOnEnter, gui::goBetOnEnterPressed, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        if (window->option(c.option))
            window->setOption(c.option, false);
        game.clearReceived();
        window->onMenuCommand(nullptr, nullptr, c.id);
        EXPECT_TRUE(window->option(c.option));
        if (!c.sentOn.empty())
            EXPECT_TRUE(roomGot(c.sentOn));
        window->onMenuCommand(nullptr, nullptr, c.id);
        EXPECT_FALSE(window->option(c.option));
    }

    auto rummy = make<RummyMenuWindow>(0, 0, 'A', nullptr);
    ASSERT_TRUE(rummy->isCreated());
    ASSERT_NE(rummy->contextMenu()->menu(), nullptr);
    const bool muck = rummy->option(gui::goMuckLosingHand);
    EXPECT_FALSE(rummy->contextMenu()->runOptionCommand(Ids::kMenuMuckLosingHand));
    EXPECT_EQ(rummy->option(gui::goMuckLosingHand), muck);
    rummy->destroyWindow();
}

// A right click on a free seat the watching player may take opens the seat flow, not the
// menu; on another player's seat the menu opens, at poker and at rummy tables alike.
TEST_F(TableContextMenuTest, ARightClickOnAFreeSeatTakesItInsteadOfTheMenu) {
    open(0, 0, 'H', 255);
    ASSERT_EQ(window->seats().seatAtPoint(seatPoint(*window, 3)), 3u);
    QWidget* menu = window->contextMenu()->menu()->menuWidget();
    ASSERT_NE(menu, nullptr);
    window->onContextMenu(seatPoint(*window, 3), seatPoint(*window, 3));
    EXPECT_FALSE(menu->isVisible());
    window->onContextMenu(seatPoint(*window, 1), seatPoint(*window, 1));
    EXPECT_TRUE(menu->isVisible());
    menu->close();

    auto rummy = make<RummyMenuWindow>(0, 0, 'A', nullptr);
    ASSERT_TRUE(rummy->isCreated());
    rummy->show(true);
    draw<CRummyClientGameState>(*rummy);
    scl::CWidgetMenu* rummyMenu = rummy->contextMenu()->menu();
    ASSERT_NE(rummyMenu, nullptr);
    rummy->onContextMenu(seatPoint(*rummy, 1), seatPoint(*rummy, 1));
    EXPECT_TRUE(rummyMenu->menuWidget()->isVisible());
    EXPECT_TRUE(rummyMenu->findItem(Ids::kMenuBlockChat)->isEnabled());
    rummyMenu->menuWidget()->close();
    rummy->destroyWindow();
}

// Every colour of the label palette, white included, can be seen on the seat menu's ground: its
// swatch has pixels that stand clear of the ground the menu draws the item on.
TEST_F(TableContextMenuTest, EveryLabelColoursSwatchStandsOutFromTheMenusGround) {
    open();
    using Colors = forms::CAvatarBacklightColors;
    scl::CWidgetMenu* menu = window->contextMenu()->menu();
    ASSERT_NE(menu, nullptr);
    scl::IMenuItem* labels = menu->findItem(Ids::kMenuBacklight);
    ASSERT_TRUE(labels && labels->subMenu());
    window->contextMenu()->update(seatPoint(*window, 1));
    QMenu* sub = labels->action()->menu();
    ASSERT_NE(sub, nullptr);
    sub->adjustSize();
    const QImage drawn = sub->grab().toImage();
    const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(shots);
    drawn.save(shots + "/seat_menu_colour_labels.png");
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    };
    int colours = 0;
    for (int id = Colors::kFirstCommand; id <= Colors::kLastCommand; ++id) {
        scl::IMenuItem* item = labels->subMenu()->findItem(id);
        if (!item)
            continue;
        SCOPED_TRACE(item->text().c_str());
        ++colours;
        const QRect row = sub->actionGeometry(item->action());
        ASSERT_FALSE(row.isEmpty());
        // The ground at the row's far end, where no text or icon is drawn.
        const QRgb ground = drawn.pixel(row.right() - 2, row.center().y());
        const QImage swatch = item->action()->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(swatch.isNull());
        int clear = 0;
        for (int y = 0; y < swatch.height(); ++y)
            for (int x = 0; x < swatch.width(); ++x)
                if (distance(swatch.pixel(x, y), ground) >= 96)
                    ++clear;
        // At least a ring round the square.
        EXPECT_GE(clear, 4 * 15) << std::hex << "ground " << ground;
    }
    EXPECT_EQ(colours, 12);
}

// The seat items that reach other windows: a colour label (one at a time, cleared by "off"
// and set from the chooser), money refused while not seated, the player's note in his menu,
// and no bet-amounts switch (the application offers none).
TEST_F(TableContextMenuTest, TheContextMenuLabelsPlayersAndOpensTheMoneyAndNoteWindows) {
    open();
    using Colors = forms::CAvatarBacklightColors;
    scl::CWidgetMenu* menu = window->contextMenu()->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->findItem(Ids::kMenuBacklight), nullptr);
    EXPECT_EQ(menu->findItem(Ids::kMenuBetAmounts), nullptr);  // always shown: no switch
    const scl::CPoint other = seatPoint(*window, 1);
    const auto labelOf = [&]() -> std::optional<std::uint32_t> {
        const auto& labels = window->masterOptions().playerColorLabels();
        const auto it = labels.find(kPlayer + 1);
        return it == labels.end() ? std::nullopt : std::optional<std::uint32_t>(it->second);
    };
    const auto checkedColors = [&] {
        window->contextMenu()->update(other);
        std::vector<int> checked;
        for (int id = Colors::kFirstCommand; id <= Colors::kLastCommand; ++id)
            if (scl::IMenuItem* item = menu->findItem(id); item && item->isChecked())
                checked.push_back(id);
        if (menu->findItem(Ids::kMenuBacklightOff)->isChecked())
            checked.push_back(Ids::kMenuBacklightOff);
        return checked;
    };
    window->contextMenu()->update(scl::CPoint(1, 1));
    EXPECT_FALSE(menu->findItem(Ids::kMenuBacklight)->isEnabled());
    EXPECT_EQ(checkedColors(), std::vector<int>{Ids::kMenuBacklightOff});
    EXPECT_TRUE(menu->findItem(Ids::kMenuBacklight)->isEnabled());

    const struct {
        int command;
        std::vector<int> checked;
    } steps[] = {
        {Colors::kFirstCommand + 1, {Colors::kFirstCommand + 1}},
        {Colors::kFirstCommand, {Colors::kFirstCommand}},  // one label at a time
        {Ids::kMenuBacklightOff, {Ids::kMenuBacklightOff}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        window->contextMenu()->run(step.command, 1);
        EXPECT_EQ(checkedColors(), step.checked);
    }
    EXPECT_FALSE(labelOf().has_value());

    // The chooser starts at the default green; a cancelled one changes nothing.
    window->contextMenu()->run(Ids::kMenuBacklightChoose, 1);
    EXPECT_EQ(window->chooserStart, 0xFF008000u);
    EXPECT_FALSE(labelOf().has_value());
    window->pickedLabel = 0xFF123456u;
    window->contextMenu()->run(Ids::kMenuBacklightChoose, 1);
    EXPECT_EQ(labelOf(), std::optional<std::uint32_t>(0xFF123456u));
    EXPECT_EQ(checkedColors(), std::vector<int>{});  // a colour of no palette entry
    // The chooser starts at the label in use; cancelled, the label stays.
    window->pickedLabel.reset();
    window->contextMenu()->run(Ids::kMenuBacklightChoose, 1);
    EXPECT_EQ(window->chooserStart, 0xFF123456u);
    EXPECT_EQ(labelOf(), std::optional<std::uint32_t>(0xFF123456u));
    window->chooserStart = 0;
    window->contextMenu()->run(Ids::kMenuBacklightChoose, 255);  // no seat: nothing asked
    EXPECT_EQ(window->chooserStart, 0u);

    // The real chooser leaves the table running: the command returns with the chooser open,
    // and the colour chosen there becomes the label when the player closes it.
    window->useRealChooser(true);
    window->contextMenu()->run(Ids::kMenuBacklightChoose, 1);
    QColorDialog* chooser = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<QColorDialog*>(widget); found && found->isVisible())
            chooser = found;
    ASSERT_NE(chooser, nullptr);
    chooser->setCurrentColor(QColor(0x12, 0x34, 0x99));
    chooser->accept();
    EXPECT_EQ(labelOf(), std::optional<std::uint32_t>(0xFF993412u));
    window->useRealChooser(false);

    // Seated at a cash table: getting money opens the add-chips dialog; returning it is
    // refused with the reason while the player's chips are in play.
    window->contextMenu()->run(Ids::kMenuGetMoney, 0);
    ASSERT_NE(window->moneyFlows().seatCashDialog(), nullptr);
    window->moneyFlows().seatCashDialog()->closeForm(2);
    vztest::settle();
    window->contextMenu()->run(Ids::kMenuReturnMoney, 0);
    EXPECT_EQ(window->moneyPrompts.refusals,
              std::vector<std::string>{"error-message.table.maynot-return-money"});

    // The bet-amounts command the menu lacks still switches the amounts (the table menu
    // panel's box sends it).
    const bool shown = window->option(gui::goDisplayBetAmounts);
    window->contextMenu()->run(Ids::kMenuBetAmounts, 0);
    EXPECT_NE(window->option(gui::goDisplayBetAmounts), shown);
}

// The player's note goes through his menu; asked again while that menu is open (which the
// command closes), the note opens in the notes panel instead, on that player. It was left
// closed.
TEST_F(TableContextMenuTest, ThePlayerNoteOpensInHisMenuElseInTheNotesPanel) {
    open();
    window->contextMenu()->run(Ids::kMenuPlayerNote, 1);
    EXPECT_NE(window->panelsHost().find<forms::CTablePlayerMenuPanel>(), nullptr);
    EXPECT_FALSE(window->isChatNotesPanelShown());
    window->contextMenu()->run(Ids::kMenuPlayerNote, 1);
    vztest::settle();
    EXPECT_EQ(window->panelsHost().find<forms::CTablePlayerMenuPanel>(), nullptr);
    ASSERT_TRUE(window->isChatNotesPanelShown());
    auto* notes = dynamic_cast<forms::CTablePlayerNotesPanel*>(
        window->chatNotesPanel()->tabPanel(forms::CTableChatNotesStatInfoPanel::kNotesTab));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->selectedPlayerId(), kPlayer + 1);
    // The own seat and no seat have no note to show.
    window->contextMenu()->run(Ids::kMenuPlayerNote, 0);
    window->contextMenu()->run(Ids::kMenuPlayerNote, 255);
    EXPECT_EQ(window->panelsHost().find<forms::CTablePlayerMenuPanel>(), nullptr);
}

// Another player's chat is reported from his seat's item (it had no command), and only a
// picture he has can be hidden (the item was offered for every player).
TEST_F(TableContextMenuTest, TheChatReportAndTheHiddenPictureActOnThePlayerTheyCan) {
    open();
    window->playParts().chatLines = &window->reported;
    window->contextMenu()->run(Ids::kMenuReportChat, 1);
    window->contextMenu()->run(Ids::kMenuReportChat, 255);
    EXPECT_EQ(window->reported.seats, std::vector<std::uint32_t>{1});

    scl::CWidgetMenu& menu = *window->contextMenu()->menu();
    const auto hideOffered = [&] {
        window->contextMenu()->update(seatPoint(*window, 1));
        return menu.findItem(Ids::kMenuHideAvatar)->isEnabled();
    };
    EXPECT_FALSE(hideOffered());
    auto state = std::const_pointer_cast<CClientGameStateBase>(window->gameData()->drawingState);
    state->seats[1].avt = 7;
    EXPECT_TRUE(hideOffered());
    EXPECT_TRUE(menu.findItem(Ids::kMenuBlockChat)->isEnabled());
}

// The avatar change needs a player level that allows it, seated or not; the item itself is
// offered to a seated player only. It stayed shut to a watching player.
TEST_F(TableContextMenuTest, TheAvatarChangeNeedsTheLevelThatAllowsIt) {
    int opened = 0;
    forms::CPokerPlayDialog::setAvatarChangeOpener([&](gui::IZevazDialog&) { ++opened; });
    const std::shared_ptr<void> reset(
        nullptr, [](void*) { forms::CPokerPlayDialog::setAvatarChangeOpener({}); });
    const struct {
        bool allowed;
        std::uint32_t client;
        bool offered;
        int opens;
    } cases[] = {{false, 0, false, 0}, {true, 0, true, 1}, {true, 255, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.allowed << " " << c.client);
        CPlayerLevelInfo level;
        level.flags = c.allowed ? CPlayerLevelInfo::kAllowChangeAvatar : 0;
        model->accountQueries().setPlayerLevels({{0, level}});
        open(0, 0, 'H', c.client);
        opened = 0;
        window->contextMenu()->update(scl::CPoint(1, 1));
        EXPECT_EQ(window->contextMenu()->menu()->findItem(Ids::kMenuChangeAvatar)->isEnabled(),
                  c.offered);
        window->contextMenu()->run(Ids::kMenuChangeAvatar, 255);
        EXPECT_EQ(opened, c.opens);
        window->destroyWindow();
    }
}

// Choosing the favourite seat that is already the favourite clears it and turns the table to
// its default: the player at the bottom of a poker table, the room's own order elsewhere
// (rummy). A rummy table kept the poker table's turn.
TEST_F(TableContextMenuTest, AClearedFavouriteSeatTurnsTheTableToItsDefault) {
    cc::CAppManager manager(nullptr);
    const auto chooseTwice = [&](forms::CTableDialogCommon& at, std::uint32_t client) {
        at.graphicsData()->preferredClientPlace = -1;  // the view may turn
        auto state = std::const_pointer_cast<CClientGameStateBase>(at.gameData()->drawingState);
        std::swap(state->seats[0], state->seats[client]);
        state->clientIdx = client;
        at.contextMenu()->run(Ids::kMenuFavoriteSeat, 4);
        EXPECT_EQ(at.graphicsData()->seatRotation, 4 - static_cast<int>(client));
        at.contextMenu()->run(Ids::kMenuFavoriteSeat, 4);
        EXPECT_EQ(manager.gameOptions().favoriteSeats().favoriteSeat(6), 255u);
        return at.graphicsData()->seatRotation;
    };
    open(0, 0, 'H', 0, &manager.appDialogs());
    EXPECT_EQ(chooseTwice(*window, 1), 2 - 1);
    window->destroyWindow();

    window.reset();  // before the application it belongs to

    auto rummy = make<RummyMenuWindow>(0, 0, 'A', &manager.appDialogs());
    ASSERT_TRUE(rummy->isCreated());
    draw<CRummyClientGameState>(*rummy);
    EXPECT_EQ(chooseTwice(*rummy, 1), 0);
    rummy->destroyWindow();
}

void storeRebuyTournament(cdm::CClientDataModel& model, std::uint32_t id, std::int64_t threshold) {
    CTournamentInfoEx tournament;
    tournament.id = id;
    tournament.state = 'R';
    tournament.tournamentFlags = 0x1000;
    tournament.rebuyHiChipsAmountThreshold = threshold;
    model.tournamentsStore().applyTournamentDetails(tournament);
    cdm::CTournamentEntryStatus status;
    status.rebuyAllowedPersonal = true;
    model.tournamentsStore().setEntryStatus(id, 0, status);
}

// A command whose own loop (the rebuy question, the avatar page) takes the window away: the
// menu touches nothing of it afterwards.
TEST_F(TableContextMenuTest, AMenuCommandWhoseLoopTookTheWindowAwayTouchesItNoMore) {
    constexpr std::uint32_t kTournament = 903;
    storeRebuyTournament(*model, kTournament, 2000);
    CPlayerLevelInfo level;
    level.flags = CPlayerLevelInfo::kAllowChangeAvatar;
    model->accountQueries().setPlayerLevels({{0, level}});
    forms::CPokerPlayDialog::setAvatarChangeOpener([this](gui::IZevazDialog&) { window.reset(); });
    for (const int command : {int(Ids::kMenuRebuy), int(Ids::kMenuChangeAvatar)}) {
        SCOPED_TRACE(command);
        open(0, kTournament);
        auto state =
            std::const_pointer_cast<CClientGameStateBase>(window->gameData()->drawingState);
        state->seats[0].stack = 1000;
        ASSERT_TRUE(command != Ids::kMenuRebuy || window->rebuyButtons().canRebuy());
        ASSERT_TRUE(command != Ids::kMenuChangeAvatar || window->contextMenu()->canChangeAvatar());
        window->answer = scl::kBoxNo;
        window->whileAsked = [this] { window.reset(); };
        MenuWindow* running = window.get();
        running->onMenuCommand(nullptr, nullptr, command);
        EXPECT_EQ(window, nullptr);
        vztest::settle();
    }
    forms::CPokerPlayDialog::setAvatarChangeOpener({});
}

}  // namespace table_context_menu_test
