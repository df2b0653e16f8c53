// The Chinese-poker and rummy table windows at the local room: the demo player sits down, his
// window shows the dealt hand, and what he does in it (rows placed and played, a card drawn and
// one dragged onto the open deck, draws and discards to the hand's end) reaches the room as
// the room's rules take it, to the results the windows show. Screenshots of both windows with
// their hands and results under build/screenshots.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "controls/button/Button.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "services/notification_test_support.h"
#include "services/notifications/NotificationPump.h"
#include "table/graphics/SceneItems.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/panels/info/TableChinesePanels.h"
#include "table/panels/info/TableInfoPanels.h"
#include "table/panels/info/TableRummyPanels.h"
#include "table/panels/info/TableWelcomeExitPanels.h"
#include "table/panels/money/SeatCashDialog.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "table/window/PokerBatchControls.h"
#include "table/window/RummyTableDialog.h"
#include "table/window/TableDialog.h"
#include "table/window/TableSidePanels.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TempDir.h"
#include "tests/support/qt/CutCaptions.h"
#include "tests/support/room/ChineseDealer.h"
#include "tests/support/room/LocalRoom.h"
#include "tests/support/room/RoomCertificates.h"
#include "tests/table/base_skins.h"

namespace {

using namespace Zevaz;

constexpr std::uint32_t kRummyTable = 107;  // points rummy, 6 seats, the room's players at 0, 2, 4
constexpr std::uint32_t kChineseTable = 108;  // Chinese poker, 3 seats, the room's at 0 and 2
constexpr std::uint32_t kDemoSeat = 1;
constexpr std::int64_t kBuyIn = 800;
constexpr std::int64_t kBalance = 250000;

void screenshot(gui::CTableDialogBase& window, const char* name) {
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(window.qtWidget()->grab().toImage().save(dir + "/" + name));
}

// A text key shown as it stands ("card.value.5", "common-string.button.close") where its
// translation should be.
bool isRawKey(const QString& text) {
    static const QRegularExpression key(QStringLiteral("^[a-z][a-z0-9_-]*(\\.[a-z0-9_-]+)+"));
    return key.match(text).hasMatch();
}

// Every text a shown widget of the program holds that is a raw text key.
QStringList shownRawKeys() {
    QStringList found;
    for (QWidget* w : QApplication::allWidgets()) {
        if (!w->isVisible())
            continue;
        for (const QString& text :
             {w->windowTitle(),
              qobject_cast<QLabel*>(w) != nullptr ? qobject_cast<QLabel*>(w)->text() : QString()})
            if (isRawKey(text))
                found << text;
    }
    return found;
}

class CardTablesAtTheLocalRoom : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }
    void expectScoresAndNoPot(const gui::CTableGraphicsDataRummy& data);

    void SetUp() override {
        certificates = vztest::ensureRoomCertificates(dir.file("room"));
        vztest::CLocalRoomOptions o;
        o.seed = 11;
        o.serverPem = certificates.serverPem.c_str();
        // The room's clock stands still: the demo player's turns never time out.
        o.now = [this] { return roomClock.load(); };
        // One hand a table: the last hand's results stay on the table.
        o.handLimit = 1;
        roomOptions(o);
        room = std::make_unique<vztest::CLocalRoom>(std::move(o));
        cdm::CClientDataModelOptions options;
        options.caCertificate = certificates.caPem.c_str();
        options.timings.passSleep = std::chrono::milliseconds(1);
        options.lobbyAddress = {"127.0.0.1", static_cast<std::uint32_t>(room->lobbyPort())};
        model = std::make_unique<cdm::CClientDataModel>(std::move(options));
        pump = std::make_unique<cc::CNotificationPump>(model.get(), false);
        pump->resume();
        ASSERT_TRUE(vztest::processUntil([&] { return model->isConfigured(); }));
        model->sessionRequests().requestLogin("demo", "demo", "", '_', this);
        ASSERT_TRUE(vztest::processUntil([&] {
            const auto app = model->serverManager().findAppServer();
            return model->currentPlayerId() != 0 && app != nullptr && app->isLoggedIn();
        }));
    }

    virtual void roomOptions(vztest::CLocalRoomOptions&) {}

    void TearDown() override {
        if (window) {
            window->closeChildDialogs();
            window->destroyWindow();
            window.reset();
        }
        pump.reset();
        model.reset();
        room.reset();
    }

    // Seated with the least buy-in, then the table's window, as the program opens it when the
    // room sends the player to the table.
    template <class Window>
    Window* sitAndOpen(std::int32_t gameType, std::uint32_t tableId) {
        model->lobbyRequests().requestTablesList(gameType, true, this);
        if (!vztest::processUntil(
                [&] { return model->tablesStore().getTablePermanentInfo(tableId).tableId != 0; }))
            return nullptr;
        model->tableRequests().requestSitDown(tableId, 1, kDemoSeat, kBuyIn, "", this);
        if (!vztest::processUntil([&] { return room->balance('R') == kBalance - kBuyIn; }))
            return nullptr;
        Window* opened = openWindow<Window>(tableId);
        if constexpr (std::is_same_v<Window, forms::CTableDialog>) {
            if (Zevaz::isChineseGameType(gameType) && !playsTheComingBatch(*opened))
                return nullptr;
        }
        return opened;
    }

    // Asked whether he plays the Chinese table's coming batch, he answers as "I play" does.
    bool playsTheComingBatch(forms::CTableDialog& chinese) {
        scl::IButton& confirm = chinese.batchControls().confirmButton();
        if (!vztest::processUntil([&] { return confirm.window().isVisible(); }))
            return false;
        chinese.batchControls().confirmPlaying();
        return true;
    }

    // The table's window, subscribed to the table.
    template <class Window>
    Window* openWindow(std::uint32_t tableId) {
        model->tableRequests().requestSubscribeTable(tableId, 0, "", this);
        const CTableInfoPermanent table = model->tablesStore().getTablePermanentInfo(tableId);
        auto made = std::make_unique<Window>(model.get(), pump.get(), nullptr, table);
        made->setDeleteWhenFinished(false);
        made->setOption(gui::goAnimation, false);
        made->openTable(table, 0, false);
        made->createTopLevel(nullptr);
        made->show(true);
        Window* raw = made.get();
        window = std::move(made);
        return raw;
    }

    template <class State>
    const State* drawn() const {
        return dynamic_cast<const State*>(window->gameData()->drawingState.get());
    }

    // Seated at the Chinese table, his thirteen cards dealt and his turn to set them.
    void dealtThirteenAtHisTurn(forms::CTableDialog*& chinese, gui::CTableGraphicsData*& data) {
        chinese = sitAndOpen<forms::CTableDialog>('N', kChineseTable);
        ASSERT_NE(chinese, nullptr);
        data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(vztest::processUntil([&] {
            const auto* s = drawn<CClientGameState>();
            return s && s->clientIdx == kDemoSeat && s->activeIdx == kDemoSeat &&
                   s->availableActions.count(21) && data->pocketCards.size() == 13;
        }));
    }

    // The program's own texts, as the program loads them before it opens a table.
    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    vztest::CTempDir dir{"vz-card-tables-"};
    vztest::CRoomCertificates certificates;
    std::atomic<std::int64_t> roomClock{0};
    std::unique_ptr<vztest::CLocalRoom> room;
    std::unique_ptr<cdm::CClientDataModel> model;
    std::unique_ptr<cc::CNotificationPump> pump;
    std::unique_ptr<gui::CTableDialogBase> window;
};

// A free seat clicked at a hold'em table: the room holds it, the buy-in dialog opens with
// the room's range and its OK seats the player with the chosen chips.
TEST_F(CardTablesAtTheLocalRoom, AFreeSeatOpensTheBuyInDialogAndItsOkSeatsThePlayer) {
    constexpr std::uint32_t kHoldemTable = 101;  // 6 seats, the room's players at 0 to 3
    model->lobbyRequests().requestTablesList('H', true, this);
    ASSERT_TRUE(vztest::processUntil(
        [&] { return model->tablesStore().getTablePermanentInfo(kHoldemTable).tableId != 0; }));
    // The lobby keeps the currencies and the balance the dialog offers at most.
    model->accountRequests().requestCurrencyList(this);
    model->accountRequests().requestBalance(this);
    ASSERT_TRUE(vztest::processUntil([&] {
        return model->currencies().getCurrencyId('R') != 0 && model->account().getBalance('R') > 0;
    }));
    auto* table = openWindow<forms::CTableDialog>(kHoldemTable);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(
        vztest::processUntil([&] { return table->gameData()->drawingState->seats.size() == 6; }));
    table->moneyFlows().onSeatClicked(5);
    ASSERT_TRUE(
        vztest::processUntil([&] { return table->moneyFlows().seatCashDialog() != nullptr; }));
    forms::CSeatCashDialog* dialog = table->moneyFlows().seatCashDialog();
    EXPECT_EQ(dialog->minimumAmount(), 400);
    EXPECT_EQ(dialog->maximumAmount(), 1000);
    const std::int64_t before = room->balance('R');
    // The player chooses an amount and presses OK.
    dialog->editAt("/edt_money")->window().setText("5");
    vztest::settle();
    dialog->closeForm(1);
    ASSERT_TRUE(vztest::processUntil([&] { return room->balance('R') < before; }));
    EXPECT_GE(before - room->balance('R'), 400);
    EXPECT_LE(before - room->balance('R'), 1000);
    EXPECT_TRUE(vztest::processUntil([&] { return table->isClientSeated(); }));
}

std::string text(const QRect& r);

// What the table shows of the hands, in the window's coordinates: each card and each text
// written on the table (hand names, points, results), named by what it shows.
std::vector<std::pair<std::string, QRect>> shownHandParts(QWidget* top) {
    std::vector<std::pair<std::string, QRect>> parts;
    auto* view = top->findChild<QGraphicsView*>();
    if (!view || !view->scene())
        return parts;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible())
            continue;
        std::string name;
        const QRectF bounds = item->sceneBoundingRect();
        // A card: a picture upright and card-sized (the rows' cards are not named by face).
        if (dynamic_cast<const QGraphicsPixmapItem*>(item) && bounds.width() >= 25 &&
            bounds.width() <= 90 && bounds.height() >= bounds.width()) {
            const int card = gui::CTableGraphicsSceneBase::cardShownBy(item);
            name = "card " + (card >= 0 ? std::to_string(card) : std::string("?"));
        } else if (const auto* t = dynamic_cast<const gui::CQtGraphicsCustomTextItem*>(item)) {
            kel::base::CStringUtf8 words;
            t->text().getText(words);
            if (words.isEmpty())
                continue;
            name = std::string("'") + words.c_str() + "'";
        } else {
            continue;
        }
        const QRect inView = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
        parts.emplace_back(name, QRect(view->mapTo(top, inView.topLeft()), inView.size()));
    }
    return parts;
}

TEST_F(CardTablesAtTheLocalRoom, TheChineseWindowArrangesTheDealtHandAndShowsTheResults) {
    auto* chinese = sitAndOpen<forms::CTableDialog>('N', kChineseTable);
    ASSERT_NE(chinese, nullptr);
    // His turn: thirteen cards of his own to arrange, the others' face down.
    ASSERT_TRUE(vztest::processUntil([&] {
        const auto* s = drawn<CClientGameState>();
        return s && s->tableState == 1 && s->clientIdx == kDemoSeat && s->activeIdx == kDemoSeat &&
               s->availableActions.count(21) && s->seats[kDemoSeat].cards.cardCount() == 13;
    }));
    const CClientGameState& dealt = *drawn<CClientGameState>();
    EXPECT_TRUE(dealt.seats[0].cards.knownCards().empty());
    EXPECT_TRUE(window->gameData()->isClientToAct()) << "the move clock runs";
    EXPECT_GE(dealt.secPerMove, 60u) << "a minute at least to set thirteen cards by hand";
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->pocketCards.size(), 13u);
    screenshot(*window, "table_chinese_dealt.png");

    // The rows the room's players would make, placed by the window's own rules.
    const std::vector<CardCode> cards = dealt.seats[kDemoSeat].cards.cards();
    const auto rows = vztest::CChineseDealer::botRows(cards);
    for (int r = 0; r < 3; ++r)
        for (const std::size_t i : rows[static_cast<std::size_t>(r)])
            ASSERT_TRUE(data->placeCard(cards[i], r)) << "row " << r;
    EXPECT_TRUE(data->pocketCards.empty());
    const CCardsSet placed = data->clientHand();
    EXPECT_TRUE(chinese->actionButtons().playAction(21, false, false));

    // The room plays the others' rows, shows every hand down and pays the points.
    ASSERT_TRUE(vztest::processUntil(
        [&] {
            const auto* s = drawn<CClientGameState>();
            return s && s->tableState == 3 && !s->chineseHandResults.empty();
        },
        std::chrono::seconds(20)));
    const CClientGameState& results = *drawn<CClientGameState>();
    const CCardsSet& mine = results.seats[kDemoSeat].cards;
    ASSERT_EQ(mine.groupCount(), 3u);
    for (std::size_t r = 0; r < 3; ++r) {
        std::vector<CardCode> sent = placed.groupCards(r);
        std::vector<CardCode> kept = mine.groupCards(r);
        std::sort(sent.begin(), sent.end());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(sent, kept) << "row " << r << " as he placed it";
    }
    const std::int32_t points = results.chinesePointsOfSeat(kDemoSeat).points;
    EXPECT_EQ(results.seats[kDemoSeat].stack, kBuyIn + points * 10) << "a point is worth 10";
    EXPECT_FALSE(results.seats[0].cards.knownCards().empty()) << "shown down";
    // The plates name the players whose hands they show, "Play" gone from over the nicks.
    for (std::size_t s = 0; s < results.seats.size(); ++s) {
        if (!results.seats[s].isOccupied())
            continue;
        const int seat = static_cast<int>(s);
        EXPECT_TRUE(data->seatActions.size() <= s || data->seatActions[s].action == 0)
            << "seat " << s << " shows " << data->seatActions[s].text.c_str();
        EXPECT_FALSE(data->seatNickTexts.size() <= s || data->seatNickTexts[s].isEmpty())
            << "seat " << seat;
    }
    EXPECT_TRUE(shownRawKeys().isEmpty()) << shownRawKeys().join(" | ").toStdString();
    // At the results no control of the window lies over a card, a hand's name or its points:
    // the arrangement's controls went with his turn.
    QWidget* top = window->qtWidget();
    std::vector<std::pair<std::string, QRect>> handParts;
    std::size_t shownCards = 0;
    const auto overlaps = [&] {
        std::vector<std::string> found;
        for (QWidget* control : top->findChildren<QWidget*>()) {
            if (!control->isVisible() || control->size() == top->size() ||
                control->findChild<QGraphicsView*>() || qobject_cast<QGraphicsView*>(control) ||
                control->parentWidget() != top)
                continue;
            const QRect at(control->mapTo(top, QPoint(0, 0)), control->size());
            for (const auto& [part, rect] : handParts)
                if (at.intersects(rect))
                    found.push_back(std::string(control->metaObject()->className()) + " " +
                                    text(at) + " over " + part + " at " + text(rect));
        }
        return found;
    };
    // The combinations panel slides away as the results come.
    vztest::processUntil([&] {
        handParts = shownHandParts(top);
        shownCards = static_cast<std::size_t>(
            std::count_if(handParts.begin(), handParts.end(),
                          [](const auto& p) { return p.first.rfind("card", 0) == 0; }));
        return shownCards >= 39 && overlaps().empty();
    });
    ASSERT_GE(shownCards, 39u) << handParts.size() << " parts";
    for (const std::string& overlap : overlaps())
        ADD_FAILURE() << overlap;
    screenshot(*window, "table_chinese_results.png");
}

// A control's rectangle in the window's coordinates.
QRect inWindow(scl::IWindow& control, QWidget* window) {
    QWidget* widget = control.qtWidget();
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

QRect toQRect(const scl::CPosition& p) {
    return QRect(p.left(), p.top(), p.w, p.h);
}

std::string text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// At his turn each row's Clear button stands just right of the row the table draws, level
// with its top, and every seat's cards show whole, at the layout's size, at a tile of two and
// maximized: the view scales and centres the drawn table, and the buttons go with it
// (maximized, they lay where the rows are at the layout's size, over the opponent's cards).
TEST_F(CardTablesAtTheLocalRoom, TheRowsClearButtonsStayBesideTheirRowsAtEverySize) {
    forms::CTableDialog* chinese = nullptr;
    gui::CTableGraphicsData* data = nullptr;
    ASSERT_NO_FATAL_FAILURE(dealtThirteenAtHisTurn(chinese, data));
    QWidget* top = window->qtWidget();
    for (const QSize size : {QSize(800, 700), QSize(718, 628), QSize(1440, 881)}) {
        SCOPED_TRACE(text(QRect(QPoint(), size)));
        top->resize(size);
        ASSERT_TRUE(vztest::processUntil([&] { return top->size() == size; }));
        vztest::settle();
        // A new size may lay the window out anew, with a new view and graphics data.
        data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        auto* view = top->findChild<QGraphicsView*>();
        ASSERT_TRUE(data && view);
        for (int row = 0; row < 3; ++row) {
            scl::IWindow& clear = chinese->chineseRows().clearButton(row).window();
            ASSERT_TRUE(clear.isVisible()) << "row " << row;
            const QRect drawnRow(
                view->mapTo(top, view->mapFromScene(QRectF(toQRect(data->rowRect(row))))
                                     .boundingRect()
                                     .topLeft()),
                view->mapFromScene(QRectF(toQRect(data->rowRect(row)))).boundingRect().size());
            const QRect button = inWindow(clear, top);
            EXPECT_FALSE(button.intersects(drawnRow)) << text(button) << " " << text(drawnRow);
            EXPECT_LE(std::abs(button.left() - drawnRow.right()), 8)
                << text(button) << " " << text(drawnRow);
            EXPECT_LE(std::abs(button.top() - drawnRow.top()), 2)
                << text(button) << " " << text(drawnRow);
        }
        // The whole table shows: every card of every seat's rows lies inside the window.
        for (const auto& [part, rect] : shownHandParts(top))
            EXPECT_TRUE(top->rect().contains(rect)) << part << " at " << text(rect);
    }
}

// Seated at his turn, every one-line caption of the Chinese window's buttons (Menu, Info, Add
// chips, Tile, Cascade, the rows' Clear, the combinations, the chat tabs, Play) is drawn whole
// at the layout's size and tiled by two and by four: tiled beside another table, Cascade read
// "Casca…", as the top strip's buttons were narrower than the poker table's and kept their font.
TEST_F(CardTablesAtTheLocalRoom, EveryChineseButtonCaptionIsDrawnWholeAtTheLayoutAndTileSizes) {
    forms::CTableDialog* chinese = nullptr;
    gui::CTableGraphicsData* data = nullptr;
    ASSERT_NO_FATAL_FAILURE(dealtThirteenAtHisTurn(chinese, data));
    QWidget* top = window->qtWidget();
    for (const QSize size : {QSize(800, 700), QSize(718, 628), QSize(486, 425)}) {
        SCOPED_TRACE(text(QRect(QPoint(), size)));
        top->resize(size);
        ASSERT_TRUE(vztest::processUntil([&] { return top->size() == size; }));
        vztest::settle();
        EXPECT_EQ(vztest::cutCaptions(top).join(" | ").toStdString(), "");
        EXPECT_GT(vztest::oneLineCaptions(top), 6);
    }
}

// A Chinese table watched takes every size: without a seat there are no rows to place the
// Clear buttons by (a resize asked the rows of no seat, and the error ended the program).
TEST_F(CardTablesAtTheLocalRoom, AWatchedChineseTableTakesEverySize) {
    model->lobbyRequests().requestTablesList('N', true, this);
    ASSERT_TRUE(vztest::processUntil(
        [&] { return model->tablesStore().getTablePermanentInfo(kChineseTable).tableId != 0; }));
    auto* chinese = openWindow<forms::CTableDialog>(kChineseTable);
    ASSERT_NE(chinese, nullptr);
    ASSERT_TRUE(vztest::processUntil([&] {
        const auto* s = drawn<CClientGameState>();
        return s && s->gameId != 0 && s->clientIdx == kNoSeat;
    }));
    QWidget* top = window->qtWidget();
    for (const QSize size : {QSize(718, 628), QSize(1440, 881), QSize(800, 700)}) {
        top->resize(size);
        EXPECT_TRUE(vztest::processUntil([&] { return top->size() == size; }));
        vztest::settle();
    }
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(chinese->chineseRows().clearButton(row).window().isVisible());
}

// Dealt thirteen cards, the player sees every part of the Chinese window apart: the
// combinations panel where the skin puts it, off the table's titles and the parts he plays
// with; the table's countdown whole; the batch's results off his cards; his own cards and his
// results of a hand off the hand numbers; the connection bars off the Play button.
TEST_F(CardTablesAtTheLocalRoom, TheChineseWindowLaysItsPartsApart) {
    forms::CTableDialog* chinese = nullptr;
    gui::CTableGraphicsData* data = nullptr;
    ASSERT_NO_FATAL_FAILURE(dealtThirteenAtHisTurn(chinese, data));
    chinese->showChineseCombinationsPanel(true);
    QWidget* top = window->qtWidget();
    forms::CTableChineseCombinationsPanel* panel = chinese->combinationsPanel();
    ASSERT_NE(panel, nullptr);
    scl::IWindow& panelWindow = *panel->panelForm().formWindow();
    ASSERT_TRUE(vztest::processUntil([&] { return panelWindow.isVisible(); }));

    gui::CResLoader& skin = window->getResLoader();
    const auto skinRect = [&](const char* path) {
        scl::CPosition p;
        EXPECT_TRUE(skin.loadRect(path, p)) << path;
        return toQRect(p);
    };
    // It slides in from the window's edge to its place.
    const QRect place = skinRect("/table_chinese_combinations_panel");
    vztest::processUntil([&] { return inWindow(panelWindow, top) == place; },
                         std::chrono::seconds(5));
    const QRect combinations = inWindow(panelWindow, top);
    EXPECT_EQ(text(combinations), text(place));
    screenshot(*window, "table_chinese_combinations.png");
    // The chat's one-line input shows its text, no scroll bar's arrows beside it.
    std::size_t inputs = 0;
    for (QTextEdit* edit : top->findChildren<QTextEdit*>()) {
        if (!edit->isVisible() || edit->isReadOnly())
            continue;
        ++inputs;
        EXPECT_FALSE(edit->verticalScrollBar()->isVisible())
            << text(QRect(edit->mapTo(top, QPoint(0, 0)), edit->size()));
    }
    EXPECT_GE(inputs, 1u);

    // What the panel must leave free: the titles, the player's cards and rows, and the
    // controls he arranges and plays them with.
    std::map<int, QRect> ownCards;
    for (int y = 0; y < top->height(); y += 2)
        for (int x = 0; x < top->width(); x += 2) {
            scl::CPosition cell;
            const int card = data->pocketCardAt(scl::CPoint(x, y), cell);
            if (card >= 0)
                ownCards.emplace(card, toQRect(cell));
        }
    ASSERT_EQ(ownCards.size(), 13u);
    std::vector<std::pair<std::string, QRect>> free = {
        {"title", skinRect("/table_chinese/tablegraphics/table-info")},
        {"name", skinRect("/table_chinese/tablegraphics/table-name")},
        {"game type", skinRect("/table_chinese/tablegraphics/table-game-type")},
    };
    for (const auto& [card, cell] : ownCards)
        free.emplace_back("card " + std::to_string(card), cell);
    for (int row = 0; row < 3; ++row)
        free.emplace_back("row " + std::to_string(row), toQRect(data->rowRect(row)));
    QWidget* panelWidget = panelWindow.qtWidget();
    std::vector<std::pair<std::string, QRect>> controls;
    for (QWidget* control : top->findChildren<QWidget*>()) {
        // The panel's own parts, and what lies under every control: the window's layers and
        // the scene's view take the whole window.
        if (!control->isVisible() || control == panelWidget || panelWidget->isAncestorOf(control) ||
            control->size() == top->size())
            continue;
        controls.emplace_back(control->metaObject()->className(),
                              QRect(control->mapTo(top, QPoint(0, 0)), control->size()));
    }
    free.insert(free.end(), controls.begin(), controls.end());
    for (const auto& [name, rect] : free)
        EXPECT_FALSE(combinations.intersects(rect)) << name << " at " << text(rect);

    // The table's countdown ring and its seconds whole, under none of the controls (the Play
    // button among them) nor the combinations panel.
    ASSERT_NE(data->commonTimeBar, nullptr);
    const gui::CTimeBar& ring = *data->commonTimeBar;
    controls.emplace_back("combinations", combinations);
    for (const auto& [part, rect] : {std::pair{"ring", toQRect(ring.barRect)},
                                     std::pair{"ring bg", toQRect(ring.backgroundRect)},
                                     std::pair{"seconds", toQRect(ring.timeTextRect)}}) {
        EXPECT_TRUE(top->rect().contains(rect)) << part << " at " << text(rect);
        for (const auto& [name, control] : controls)
            EXPECT_FALSE(rect.intersects(control))
                << part << " at " << text(rect) << ", " << name << " at " << text(control);
    }

    // The batch's running results, shown from its second hand on, off the cards dealt to the
    // player and the controls he arranges them with.
    const QRect results = skinRect("/table_chinese_hands_results");
    EXPECT_TRUE(top->rect().contains(results)) << text(results);
    for (const auto& [card, cell] : ownCards)
        EXPECT_FALSE(results.intersects(cell))
            << text(results) << ", card " << card << " at " << text(cell);
    for (const auto& [name, control] : controls)
        EXPECT_FALSE(results.intersects(control))
            << text(results) << ", " << name << " at " << text(control);
    // Nor does it hide the opponents' results of each hand, which show beside it at the end.
    ASSERT_EQ(data->seats.size(), 3u);
    for (const gui::CSeatGraphicsData& seat : data->seats) {
        const QRect box(seat.positions.chineseResultsRect.left(),
                        seat.positions.chineseResultsRect.top(), data->results2Opponents.width(),
                        data->results2Opponents.height());
        EXPECT_FALSE(results.intersects(box))
            << text(results) << ", seat " << seat.id << " at " << text(box);
        // Nor do those results hide the table's stakes and limit.
        for (const char* words : {"/table_chinese/tablegraphics/table-stakes",
                                  "/table_chinese/tablegraphics/table-restriction"})
            EXPECT_FALSE(skinRect(words).intersects(box))
                << words << ", seat " << seat.id << " at " << text(box);
    }

    // The hand numbers clear of the cards.
    int labels = 0;
    for (scl::IWindow* label :
         {&chinese->currentHandStatic().window(), &chinese->currentHandValueStatic().window(),
          &chinese->previousHandLink().linkWindow(),
          &chinese->previousHandValueLink().linkWindow()}) {
        if (!label->isCreated())
            continue;
        ++labels;
        for (const auto& [card, cell] : ownCards)
            EXPECT_FALSE(inWindow(*label, top).intersects(cell))
                << label->text().c_str() << " at " << text(inWindow(*label, top)) << ", card "
                << card << " at " << text(cell);
    }
    EXPECT_EQ(labels, 4);

    // The player's results of a hand, shown in the place his cards were dealt to once they lie
    // in his rows, clear of the hand numbers in this window and in its replay (which shows his
    // cards in his rows only, never in that place).
    const scl::CPosition& ownBox =
        data->seatRecord(static_cast<int>(kDemoSeat)).ownPositions.chineseResultsRect;
    const QRect ownResults(ownBox.left(), ownBox.top(), data->results2Opponents.width(),
                           data->results2Opponents.height());
    std::vector<std::pair<std::string, QRect>> handNumbers;
    for (scl::IWindow* label :
         {&chinese->currentHandStatic().window(), &chinese->currentHandValueStatic().window(),
          &chinese->previousHandLink().linkWindow(),
          &chinese->previousHandValueLink().linkWindow()})
        handNumbers.emplace_back(label->text().c_str(), inWindow(*label, top));
    for (const char* path :
         {"/table_chinese/replay/lblcurhand", "/table_chinese/replay/lblcurhandval",
          "/table_chinese/replay/lblprevhand", "/table_chinese/replay/lblprevhandval"})
        handNumbers.emplace_back(path, skinRect(path));
    for (const auto& [name, rect] : handNumbers)
        EXPECT_FALSE(ownResults.intersects(rect))
            << text(ownResults) << ", " << name << " at " << text(rect);

    // His dealer button off the word whether he plays the coming batch ("Not ready" stood
    // under it).
    const gui::CSeatPositions& own = data->seatRecord(static_cast<int>(kDemoSeat)).ownPositions;
    EXPECT_FALSE(toQRect(own.dealerButtonRect).intersects(toQRect(own.sittingOutTextRect)))
        << text(toQRect(own.dealerButtonRect)) << " and " << text(toQRect(own.sittingOutTextRect));

    // The banner of his own win ("Well played!") whole in the window, off every control (it
    // lay under the Info and Add chips buttons, drawn only as a frame around them), his
    // plate, his cards and rows and the titles.
    const scl::CImageWithPoint& banner = data->congratulationImage;
    ASSERT_FALSE(banner.isNull());
    const QRect won(banner.x, banner.y, banner.width(), banner.height());
    EXPECT_TRUE(top->rect().contains(won)) << text(won);
    EXPECT_FALSE(won.intersects(toQRect(own.infoRect))) << text(won);
    for (const auto& [name, rect] : free)
        EXPECT_FALSE(won.intersects(rect)) << text(won) << ", " << name << " at " << text(rect);

    // The connection's bars and the Play button side by side.
    scl::IWindow* play = nullptr;
    for (const auto& button : chinese->commonControls().actionButtons())
        if (button->hasActionCode(21) && button->actionButton()->window().isVisible())
            play = &button->actionButton()->window();
    ASSERT_NE(play, nullptr);
    scl::IWindow& bars = chinese->boundControls().connectionState->window();
    ASSERT_TRUE(bars.isCreated());
    EXPECT_FALSE(inWindow(bars, top).intersects(inWindow(*play, top)))
        << text(inWindow(bars, top)) << " and " << text(inWindow(*play, top));
}

// Greeted as he sits, the player is dealt his thirteen cards while the greeting still shows:
// the greeting and the combinations panel both lie in the middle of the felt, and the panel lay
// over the greeting's words. The greeting gives way to the cards to arrange.
TEST_F(CardTablesAtTheLocalRoom, TheWelcomeAtAChineseTableGivesWayToTheCombinationsPanel) {
    model->lobbyRequests().requestTablesList('N', true, this);
    ASSERT_TRUE(vztest::processUntil(
        [&] { return model->tablesStore().getTablePermanentInfo(kChineseTable).tableId != 0; }));
    model->tableRequests().requestSitDown(kChineseTable, 1, kDemoSeat, kBuyIn, "", this);
    ASSERT_TRUE(vztest::processUntil([&] { return room->balance('R') == kBalance - kBuyIn; }));
    auto* chinese = openWindow<forms::CTableDialog>(kChineseTable);
    ASSERT_NE(chinese, nullptr);
    // The sit-down's reply greets him before he is asked for the batch; the greeting is held
    // (its timer stopped), so that it still shows when the cards come, however long that takes.
    cdm::CNotification seated(51, kChineseTable, this);
    seated.setUintParam(chinese->playerEntryIndex());
    chinese->onNotification(&seated);
    auto* welcome = chinese->panelsHost().find<forms::CTableWelcomePanel>();
    ASSERT_NE(welcome, nullptr);
    welcome->killTimer(forms::CTableWelcomePanel::kCloseTimer);
    QPointer<QWidget> greeting = welcome->panelForm().formWindow()->qtWidget();
    ASSERT_TRUE(vztest::processUntil([&] { return greeting && greeting->isVisible(); }));
    QWidget* top = window->qtWidget();
    const QRect greetingAt(greeting->mapTo(top, QPoint(0, 0)), greeting->size());
    ASSERT_TRUE(playsTheComingBatch(*chinese));

    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    // The room deals the batch once the hand under way is over and its players answered: on a
    // loaded machine (two cores, the other test programs beside it) that took over 30 s.
    ASSERT_TRUE(vztest::processUntil([&] { return data->pocketCards.size() == 13; },
                                     std::chrono::seconds(120)));
    forms::CTableChineseCombinationsPanel* panel = chinese->combinationsPanel();
    ASSERT_NE(panel, nullptr);
    scl::IWindow& panelWindow = *panel->panelForm().formWindow();
    // It slides in from the window's edge to its place.
    scl::CPosition place;
    ASSERT_TRUE(window->getResLoader().loadRect("/table_chinese_combinations_panel", place));
    ASSERT_TRUE(vztest::processUntil(
        [&] { return panelWindow.isVisible() && inWindow(panelWindow, top) == toQRect(place); },
        std::chrono::seconds(5)));
    // The greeting goes as the panel comes (held, it would stay for good).
    const QRect combinations = inWindow(panelWindow, top);
    EXPECT_EQ(chinese->panelsHost().find<forms::CTableWelcomePanel>(), nullptr);
    EXPECT_TRUE(vztest::processUntil([&] { return !greeting || !greeting->isVisible(); },
                                     std::chrono::seconds(5)))
        << "the greeting at " << text(greetingAt) << " under the combinations at "
        << text(combinations);
    screenshot(*window, "table_chinese_welcome_gives_way.png");
}

// The window makes its graphics data and scene anew when it lays itself out again (its skin
// reloaded, its state changed by the window manager): the combinations panel works on the new
// ones, never on those the window let go, and a click on a category selects among the player's
// cards still dealt to him.
TEST_F(CardTablesAtTheLocalRoom, TheCombinationsPanelWorksOnTheWindowsNewGraphics) {
    auto* chinese = sitAndOpen<forms::CTableDialog>('N', kChineseTable);
    ASSERT_NE(chinese, nullptr);
    ASSERT_TRUE(vztest::processUntil([&] {
        const auto* s = drawn<CClientGameState>();
        const auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        return s && s->clientIdx == kDemoSeat && s->activeIdx == kDemoSeat &&
               s->availableActions.count(21) && data && data->pocketCards.size() == 13;
    }));
    chinese->showChineseCombinationsPanel(true);
    forms::CTableChineseCombinationsPanel* panel = chinese->combinationsPanel();
    ASSERT_NE(panel, nullptr);
    const gui::CTableGraphicsDataBase* before = window->graphicsData();
    window->reloadLayout();
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    ASSERT_NE(static_cast<const void*>(data), static_cast<const void*>(before))
        << "the window keeps its graphics data: nothing to follow";
    ASSERT_EQ(data->pocketCards.size(), 13u);
    panel = chinese->combinationsPanel();
    ASSERT_NE(panel, nullptr);
    panel->recomputeCombinations();
    // Thirteen cards hold a pair at least, or three cards of a suit; the first of the found
    // categories selects its strongest combination among them.
    ASSERT_FALSE(panel->combinations().empty());
    const int category = panel->combinations().begin()->first;
    panel->selectNextCombination(category);
    std::size_t selected = 0;
    for (const int card : data->pocketCards)
        selected += data->isCardSelected(card) ? 1 : 0;
    EXPECT_GE(selected, 2u) << "category " << category;
}

// Every player seated at a rummy table reads his score, named so (0 as well), and the felt
// names no pot.
void CardTablesAtTheLocalRoom::expectScoresAndNoPot(const gui::CTableGraphicsDataRummy& data) {
    const CClientGameStateBase& state = *window->gameData()->drawingState;
    int seated = 0;
    for (std::size_t i = 0; i < state.seats.size(); ++i) {
        if (!state.seats[i].isOccupied())
            continue;
        ++seated;
        EXPECT_EQ(std::string(data.seatStackTexts.at(i).text.c_str()),
                  "Score: " + std::to_string(state.seats[i].auxValue))
            << i;
    }
    EXPECT_GT(seated, 1);
    // His own score reads in the seats' colour (it was the default black on his dark plate).
    const gui::CSeatTemplate& look =
        data.seatTemplate(data.seatRecord(static_cast<int>(state.clientIdx)).playerId);
    EXPECT_EQ(look.ownLook.moneyFont.color(), look.othersLook.moneyFont.color());
    for (const auto& [name, at] : shownHandParts(window->qtWidget()))
        EXPECT_TRUE(name.find("Pot") == std::string::npos &&
                    name.find("$0.00") == std::string::npos)
            << name;
}

TEST_F(CardTablesAtTheLocalRoom, TheRummyWindowPlaysTheDealtHandToItsResults) {
    auto* rummy = sitAndOpen<forms::CTableDialogRummy>('A', kRummyTable);
    ASSERT_NE(rummy, nullptr);
    auto* data = dynamic_cast<gui::CTableGraphicsDataRummy*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    // The dealt hand lies open in the window, the wild card and the open deck beside it.
    ASSERT_TRUE(vztest::processUntil([&] {
        const auto* s = drawn<CRummyClientGameState>();
        return s && s->rummyTableState == 2 && s->clientIdx == kDemoSeat &&
               data->clientCards.size() == 13;
    }));
    EXPECT_NE(drawn<CRummyClientGameState>()->wildJoker, kHiddenCard);
    EXPECT_FALSE(drawn<CRummyClientGameState>()->openDeck.empty());
    EXPECT_TRUE(shownRawKeys().isEmpty()) << shownRawKeys().join(" | ").toStdString();
    // Before any result every seat holds a score of 0 and reads it as a score; points rummy
    // has no pot to name (it read "Pot:" and "$0.00").
    expectScoresAndNoPot(*data);
    // The results button shows a picture alone; its tip names what it opens.
    const auto* resultsButton =
        dynamic_cast<const scl::IControl*>(&rummy->resultsButton().window());
    ASSERT_NE(resultsButton, nullptr);
    EXPECT_EQ(std::string(resultsButton->toolTip().c_str()), "Results of the last hand");
    screenshot(*window, "table_rummy_dealt.png");
    // His seat's line holds his score; his money at the table, the buy-in the room took,
    // reads in money in his seat's tip.
    QStringList ownTips;
    if (auto* view = window->qtWidget()->findChild<QGraphicsView*>())
        for (QGraphicsItem* item : view->scene()->items())
            if (item->isVisible() && item->toolTip().startsWith("Player: demo"))
                ownTips << item->toolTip();
    ASSERT_FALSE(ownTips.isEmpty());
    for (const QString& tip : ownTips)
        EXPECT_TRUE(tip.contains("Stack: $8.00")) << tip.toStdString();

    // The seats hold scores; the table's money reads in money behind its Info button: the
    // buy-in range and the stakes, and no row of a limit or a second run, which rummy has not
    // (it read "Limit F").
    QWidget* infoButton = nullptr;
    for (QWidget* child : window->qtWidget()->findChildren<QWidget*>())
        if (child->isVisible() &&
            child->property("skinPath").toString().endsWith("/btn-table-info"))
            infoButton = child;
    ASSERT_NE(infoButton, nullptr);
    QTest::mouseClick(infoButton, Qt::LeftButton);
    auto* info = rummy->panelsHost().find<forms::CTableInfoPanel>();
    ASSERT_TRUE(vztest::processUntil([&] {
        info = rummy->panelsHost().find<forms::CTableInfoPanel>();
        return info && !info->isPanelHidden();
    }));
    std::map<std::string, std::string> infoRows;
    for (std::size_t r = 0; r < info->rows().size(); ++r) {
        const auto [caption, value] = info->rowTexts(r);
        infoRows[caption.c_str()] = value.c_str();
    }
    EXPECT_EQ(infoRows["Minimum buy-in"], "$8");
    EXPECT_EQ(infoRows["Maximum buy-in"], "$20");
    EXPECT_EQ(infoRows["Stakes"], "$0.10/$0.20");
    EXPECT_EQ(infoRows.count("Limit"), 0u);
    EXPECT_EQ(infoRows.count("Run it twice"), 0u);
    rummy->sidePanels().toggleTableInfo();

    // Every move clock's seconds on the table, and whether any lies over a card: while the
    // others play and at his turn.
    static const QRegularExpression seconds(QStringLiteral("^'([0-9]+ s|[0-9]+:[0-9][0-9])'$"));
    std::vector<std::string> overCards;
    const auto clockTexts = [&] {
        std::vector<QRect> clocks;
        const auto parts = shownHandParts(window->qtWidget());
        for (const auto& [name, at] : parts)
            if (seconds.match(QString::fromStdString(name)).hasMatch())
                clocks.push_back(at);
        for (const QRect& clock : clocks)
            for (const auto& [name, at] : parts)
                if (name.rfind("card", 0) == 0 && clock.intersects(at))
                    overCards.push_back(text(clock) + " over " + name + " at " + text(at));
        return clocks;
    };
    // His turn: a card from the closed deck.
    ASSERT_TRUE(vztest::processUntil(
        [&] {
            clockTexts();
            const auto* s = drawn<CRummyClientGameState>();
            return s && s->activeIdx == kDemoSeat && s->availableActions.count(34) &&
                   window->gameData()->isClientToAct();
        },
        std::chrono::seconds(20)));
    // His move clock reads its seconds, as the poker table's does (it was a bar alone).
    ASSERT_TRUE(vztest::processUntil([&] { return clockTexts().size() == 1; }));
    EXPECT_TRUE(overCards.empty()) << overCards.front();
    const QRect clock = clockTexts().front();
    // Under his plate, in its middle (it stood at the plate's left edge, over the bar).
    const scl::CPosition plate = data->seatRecord(kDemoSeat).positions.infoRect;
    const scl::CPoint plateTopLeft = window->seats().windowPointOf(plate.x, plate.y);
    const scl::CPoint plateBottomRight =
        window->seats().windowPointOf(plate.x + plate.w, plate.y + plate.h);
    const QRect drawnPlate(QPoint(plateTopLeft.x, plateTopLeft.y),
                           QPoint(plateBottomRight.x, plateBottomRight.y));
    EXPECT_GT(clock.top(), drawnPlate.bottom()) << text(clock);
    EXPECT_LE(std::abs(clock.center().x() - drawnPlate.center().x()), 3)
        << text(clock) << ", plate at " << text(drawnPlate);
    EXPECT_TRUE(rummy->cardPlay().playAction(forms::CTableDialogRummy::kDrawClosed));
    ASSERT_TRUE(vztest::processUntil([&] {
        const auto* s = drawn<CRummyClientGameState>();
        return s && s->availableActions.count(31) && data->clientCards.size() == 14;
    }));

    // Sorted, the hand's order is no longer the room's: the card dragged onto the open deck
    // is sent by its place in the hand the room dealt.
    data->sortCards();
    std::size_t dragged = 0;
    while (dragged < data->clientCards.size() &&
           data->clientCards[dragged].index == static_cast<int>(dragged))
        ++dragged;
    ASSERT_LT(dragged, data->clientCards.size());
    const CardCode card = data->clientCards[dragged].card;
    data->startClientCardDrag(static_cast<int>(dragged), scl::CPoint(0, 0));
    EXPECT_TRUE(rummy->cardPlay().playAction(forms::CTableDialogRummy::kDiscard));
    data->endCardDrag();
    // The room put that very card on the open deck (the room's players play on at once, so the
    // step of the discard is looked up in the client's history).
    const std::uint32_t game = drawn<CRummyClientGameState>()->gameId;
    const auto discarded = [&]() -> CardCode {
        kel::base::system::CCriticalSectionLock lock(model->gamesStore().lock());
        const CGameRecord* record = model->gamesStore().findGameRecord(game);
        for (std::size_t k = 0; record && k < record->steps.size(); ++k) {
            for (const CAnimationEvent& e : record->steps[k]->events) {
                const auto* s =
                    dynamic_cast<const CRummyClientGameState*>(record->steps[k]->state.get());
                if (s && e.type == anim::kRummyCardToOpenDeck && e.seatIdx == kDemoSeat)
                    return s->openDeck.back().card;
            }
        }
        return kHiddenCard;
    };
    ASSERT_TRUE(vztest::processUntil([&] { return discarded() != kHiddenCard; }));
    EXPECT_EQ(discarded(), card);
    ASSERT_TRUE(vztest::processUntil([&] { return data->clientCards.size() == 13; }));
    screenshot(*window, "table_rummy_discarded.png");

    // He plays on from the window, drawing and throwing the drawn card away (declaring his
    // cards as they lie when another player finishes), to the hand's results.
    // Once per state the window draws (kept, so that no later state takes its place).
    // Out of his turn (another player's, or his own once his clock ran out or he answered it)
    // no action button can be pressed: a press got "Not your turn or not allowed".
    std::shared_ptr<const CClientGameStateBase> actedOn;
    std::vector<std::string> offeredOutOfTurn;
    const bool over = vztest::processUntil(
        [&] {
            const auto* s = drawn<CRummyClientGameState>();
            if (!s)
                return false;
            if (!window->gameData()->isClientToAct() || s == actedOn.get())
                for (const auto& button : rummy->commonControls().actionButtons())
                    if (scl::IButton* control = button->actionButton())
                        if (control->window().isCreated() && control->window().isVisible() &&
                            control->window().isEnabled())
                            offeredOutOfTurn.push_back(
                                std::to_string(button->action()) + " at " +
                                window->gameData()->drawingState->toString().c_str());
            if (s->rummyTableState == 4)
                return true;
            if (!window->gameData()->isClientToAct() || s == actedOn.get())
                return false;
            actedOn = window->gameData()->drawingState;
            data->clearSelectedCards();
            if (s->availableActions.count(forms::CTableDialogRummy::kDeclare)) {
                rummy->cardPlay().playAction(forms::CTableDialogRummy::kDeclare);
            } else if (s->availableActions.count(forms::CTableDialogRummy::kDrawClosed)) {
                rummy->cardPlay().playAction(forms::CTableDialogRummy::kDrawClosed);
            } else {
                for (std::size_t i = 0; i < data->clientCards.size(); ++i)
                    if (data->clientCards[i].index == 13)
                        data->selectClientCard(static_cast<int>(i));
                rummy->cardPlay().playAction(forms::CTableDialogRummy::kDiscard);
            }
            return false;
        },
        std::chrono::seconds(30));
    ASSERT_TRUE(over) << window->gameData()->drawingState->toString().c_str();
    EXPECT_TRUE(offeredOutOfTurn.empty())
        << offeredOutOfTurn.size() << ", first " << offeredOutOfTurn.front();
    const CRummyClientGameState& results = *drawn<CRummyClientGameState>();
    ASSERT_EQ(results.handResults.size(), 1u);
    EXPECT_EQ(results.handResults[0].resultOf(kDemoSeat).type, 1u) << "lost";
    ASSERT_NE(rummy->resultsPanel(), nullptr);
    EXPECT_FALSE(rummy->resultsPanel()->panelForm().formWindow()->isHidden());
    auto* panel = dynamic_cast<forms::CTableRummyResultsPanel*>(rummy->resultsPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rows().size(), 4u) << "a row for every player of the hand";
    // The results read as words and cards, not as text keys: every cell and title of the
    // grid, the close button and every other text the rummy window shows.
    scl::CGrid& grid = panel->grid();
    for (int c = 0; c < grid.columnCount(); ++c) {
        const scl::CGridColumn& column = grid.columnAt(c);
        EXPECT_FALSE(isRawKey(QString::fromUtf8(column.title.c_str()))) << column.title.c_str();
        for (int r = 0; r < panel->getRowCount(&grid); ++r) {
            const auto cell = panel->getCellValue(&grid, r, column.name);
            EXPECT_FALSE(isRawKey(QString::fromUtf8(cell.c_str())))
                << column.name.c_str() << " " << r << ": " << cell.c_str();
        }
    }
    EXPECT_TRUE(shownRawKeys().isEmpty()) << shownRawKeys().join(" | ").toStdString();
    // The game is named without a pot type letter, the seats' scores as scores.
    const QString title = window->qtWidget()->windowTitle();
    EXPECT_TRUE(title.contains("Points Rummy")) << title.toStdString();
    EXPECT_FALSE(title.contains("Points Rummy F")) << title.toStdString();
    int scores = 0;
    for (std::size_t i = 0; i < results.seats.size(); ++i)
        if (results.seats[i].isOccupied() && results.seats[i].auxValue != 0)
            ++scores;
    EXPECT_GT(scores, 0) << "the hand scored";
    expectScoresAndNoPot(*data);
    screenshot(*window, "table_rummy_results.png");
}

// The rummy window with the mouse as the program gives it: a press and its release.
class CClickedRummyWindow : public forms::CTableDialogRummy {
public:
    using forms::CTableDialogRummy::CTableDialogRummy;
    void clickAt(const scl::CPosition& rect) {
        const scl::CPoint at = seats().windowPointOf(rect.x + rect.w / 2.0, rect.y + rect.h / 2.0);
        onMousePress(at, true, false);
        onMouseRelease(at, true, false);
    }
};

// A room whose every step waits for its clock, which moves only when the test plays on: a
// state the room's players would play past at once (they play to the hand's end when he
// drops) stays on the table for as long as the test looks at it.
class CardTablesAtAPacedLocalRoom : public CardTablesAtTheLocalRoom {
protected:
    static constexpr std::chrono::milliseconds kPace{100};

    void roomOptions(vztest::CLocalRoomOptions& o) override {
        o.pace = kPace;
        // The clock moves while he waits for his turn: his turns outlast any wait.
        o.turnTime = std::chrono::hours(1);
    }
    // Lets the room take its next step.
    void playOn() { roomClock += kPace.count(); }
};

// Out of the hand he dropped, his cards stay on the table: a click on one of them, or on a
// deck, is no click on the felt and brings no add-chips dialog (it did after a drop).
TEST_F(CardTablesAtAPacedLocalRoom, AfterHisDropAClickOnHisCardsOrTheDecksOffersNoChips) {
    auto* rummy = sitAndOpen<CClickedRummyWindow>('A', kRummyTable);
    ASSERT_NE(rummy, nullptr);
    auto* data = dynamic_cast<gui::CTableGraphicsDataRummy*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(vztest::processUntil(
        [&] {
            playOn();
            const auto* s = drawn<CRummyClientGameState>();
            return s && s->activeIdx == kDemoSeat &&
                   s->availableActions.count(forms::CTableDialogRummy::kDrop) &&
                   window->gameData()->isClientToAct();
        },
        std::chrono::seconds(20)));
    // The room holds the hand after his drop until the clicks are done.
    EXPECT_TRUE(rummy->cardPlay().playAction(forms::CTableDialogRummy::kDrop));
    ASSERT_TRUE(vztest::processUntil([&] {
        const auto* s = drawn<CRummyClientGameState>();
        return s && s->rummyTableState == 2 && !window->gameData()->isClientInCurrentHand(true) &&
               data->clientCards.size() == 13;
    }));
    ASSERT_TRUE(rummy->moneyFlows().canAddChips()) << "a click on the felt would add chips";
    const struct {
        const char* what;
        scl::CPosition rect;
    } clicks[] = {{"a card of his hand", data->clientCards.front().rect},
                  {"the last card of his hand", data->clientCards.back().rect},
                  {"the closed deck", data->closedDeckRect}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        rummy->clickAt(c.rect);
        vztest::settle();
        EXPECT_EQ(rummy->moneyFlows().seatCashDialog(), nullptr);
    }
}

}  // namespace
