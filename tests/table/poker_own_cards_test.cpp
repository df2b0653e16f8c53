// The player's own cards at a poker table: the cards a click picks at a draw, the Chinese rows
// arranged by clicks, double clicks and drags and sent to the room, drawn on the table at once.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/manager/AppManager.h"
#include "config/converters/EnumConverters.h"
#include "controls/richedit/QtCustomRichEdit.h"
#include "controls/web/Banner.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/web/CasinoDialogs.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "protocol/records/PlayerRecords.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "skins/services/Sounds.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/SceneItems.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/panels/chat/EmoticonsPanel.h"
#include "table/panels/chat/TableChatPanel.h"
#include "table/panels/chat/TableChatSelectorPanel.h"
#include "table/panels/info/AvatarBacklightColors.h"
#include "table/panels/info/TableChinesePanels.h"
#include "table/panels/info/TableInfoPanels.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/panels/info/TablePlayerMenuPanel.h"
#include "table/panels/info/TableRummyPanels.h"
#include "table/panels/info/TableWelcomeExitPanels.h"
#include "table/panels/money/AmountEdit.h"
#include "table/panels/money/SeatCashDialog.h"
#include "table/scene/TableGraphicsSceneRummy.h"
#include "table/window/GoldHandTablePanel.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/PokerOwnCards.h"
#include "table/window/RummyTableDialog.h"
#include "table/window/TableBinding.h"
#include "table/window/TableControlEvents.h"
#include "table/window/TableDialog.h"
#include "table/window/TableGameSelectorDialog.h"
#include "table/window/TableHotKeys.h"
#include "table/window/TableLeaving.h"
#include "table/window/TableWindowTexts.h"
#include "table/windows/ForegroundQueue.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/services/notification_test_support.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestData.h"
#include "tests/support/TestPaths.h"
#include "tests/support/hands/RecordedHands.h"
#include "tests/support/qt/RunScript.h"
#include "tests/support/web/TestWebServer.h"
#include "tests/table/base_skins.h"
#include "tests/table/poker_actions_fixture.h"

namespace poker_own_cards_test {

using namespace pokertest;

// The player's own cards with a window of nothing but a game: what a click may pick, and the
// commands they send.
class CardsOnly : public forms::IPokerOwnCardsHost,
                  public forms::ITablePress,
                  public ILocalizedTexts {
public:
    explicit CardsOnly(std::int32_t letter)
        : table(tableOf(letter)),
          gameData(std::make_unique<gui::CGameDataHelper>(tableOf(letter), 0,
                                                          gui::CTableModelParts{}, false)),
          game(static_cast<gui::CGameDataHelper&>(*gameData)),
          graphicsData(std::make_unique<gui::CTableGraphicsData>(&game, false)),
          data(static_cast<gui::CTableGraphicsData&>(*graphicsData)) {}
    static CTableInfo tableOf(std::int32_t letter) {
        CTableInfo t;
        t.tableId = 5;
        t.GT = letter;
        t.PType = 'F';
        t.seats = 6;
        t.smallBlind = 5;
        t.bigBlind = 10;
        return t;
    }
    void redrawClientCards() override {}
    void redrawSeatCards() override {}
    void refreshCombinationsPanel() override {}
    void stampActivity() override {}
    void updateActionControls() override {}
    void endCardDrag(bool, const scl::CPoint&) override {}
    bool isPlayExPending() const override { return playExPending; }
    void sendCardsCommand(std::int32_t command, const std::vector<std::int32_t>& cards) override {
        sent.emplace_back(command, cards);
    }
    void tell(std::function<CStringUtf8()> say) override { told.push_back(say().c_str()); }
    const scl::CPoint& pressPoint() const override { return press; }
    bool isDragDistanceExceeded(const scl::CPoint& at) const override {
        return at.x != press.x || at.y != press.y;
    }
    bool releaseEndsDoubleClick() const override { return false; }
    void markMovedByClick() override {}
    CStringUtf8 getString(const CStringUtf8& key) const override { return key; }
    bool hasString(const CStringUtf8&) const override { return showText; }
    CStringUtf8 formatSpecialDateTime(const CStringUtf8& utc) const override { return utc; }

    CTableInfo table;
    std::uint32_t entry = 0;
    bool replay = false;
    std::unique_ptr<gui::CGameDataHelperBase> gameData;
    gui::CGameDataHelper& game;
    std::unique_ptr<gui::CTableGraphicsDataBase> graphicsData;
    gui::CTableGraphicsData& data;
    std::unique_ptr<gui::CTableGraphicsSceneBase> scene;
    gui::CTableBinding binding{{}, table, entry, replay, gameData, graphicsData, scene};
    bool playExPending = false;
    bool showText = true;
    scl::CPoint press;
    std::vector<std::string> told;
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> sent;
};

// The own cards over the window of nothing but a game, which they keep.
std::unique_ptr<forms::CPokerOwnCards> ownCardsOf(std::unique_ptr<CardsOnly> host) {
    CardsOnly& window = *host;
    return std::make_unique<forms::CPokerOwnCards>(std::move(host), window.binding, window, window);
}

// The client of a two-seat Chinese table holding the cards; the block of rows at (100, 300),
// cells of 40 x 60.
std::unique_ptr<CardsOnly> chineseSeat(std::int32_t letter, const CCardsSet& cards) {
    auto host = std::make_unique<CardsOnly>(letter);
    auto state = std::make_shared<CClientGameState>(2);
    state->gameType = letter;
    state->clientIdx = 0;
    state->tableState = 1;
    state->seats[0].id = 1;
    state->seats[0].flags = seat_flags::kDealt;
    state->seats[0].cards = cards;
    host->game.setDrawingState(state);
    scl::CImageMatrix m;
    m.split(scl::CImage(40 * 14, 60 * 4, 0xFFFFFFFFu), 14, 4);
    host->data.ownCardsMatrix = m;
    host->data.seats[0].ownPositions.shownCardsRect = scl::CPosition(100, 300, 0, 0);
    host->data.cardsExpandChineseRect = scl::CPosition(100, 600, 0, 0);
    return host;
}

scl::CPoint pointOfArranged(const gui::CTableGraphicsData& data, int card) {
    for (int y = 300; y < 480; y += 5)
        for (int x = 100; x < 320; x += 5)
            if (data.arrangedCardAt({x, y}) == card)
                return {x, y};
    return {-1, -1};
}

// A card the room holds in a row since an earlier deal stays there: a pull on it starts no
// drag (it would go back unplaced, out of the room's rows); a card placed in this deal may be
// pulled out again.
TEST(PokerOwnCards, ACardOfAnEarlierDealIsNotPulledFromItsRow) {
    const std::vector<CardCode> fixedTop = {12 * 4};
    const std::vector<CardCode> rest = {1 * 4, 4 * 4 + 1, 6 * 4 + 1, 11 * 4 + 2};
    CCardsSet cards;
    cards.append(fixedTop);
    cards.append({2 * 4 + 2, 2 * 4 + 3});
    cards.append({9 * 4 + 1, 9 * 4 + 2});
    cards.append(rest);
    cards.addGroup(1);
    cards.addGroup(2);
    cards.addGroup(2);
    auto owned = chineseSeat('I', cards);
    CardsOnly& host = *owned;
    gui::CTableGraphicsData& data = host.data;
    ASSERT_TRUE(data.syncClientCards());
    ASSERT_TRUE(data.isFixedCard(fixedTop[0]));
    const auto own = ownCardsOf(std::move(owned));
    ASSERT_TRUE(own->canArrange());

    host.press = pointOfArranged(data, fixedTop[0]);
    ASSERT_GE(host.press.x, 0);
    own->onMove({host.press.x, host.press.y + 200});
    EXPECT_EQ(data.draggedCard, -1);
    EXPECT_FALSE(own->onRelease({host.press.x, host.press.y + 200}));
    EXPECT_EQ(data.arrangedRows[0], fixedTop);

    ASSERT_TRUE(data.placeCard(rest[0], 1));
    host.press = pointOfArranged(data, rest[0]);
    ASSERT_GE(host.press.x, 0);
    own->onMove({host.press.x, host.press.y + 200});
    EXPECT_EQ(data.draggedCard, rest[0]);
}

// A click picks the cards to change while a draw is ahead, pineapple's card beyond its own,
// and at the show the cards to show only where the player may keep some back (hide a winning
// hand, or muck a losing one); nothing while his decision is on its way or no hand is dealt.
TEST(PokerOwnCards, AClickPicksCardsOnlyWhereTheHandLetsHim) {
    const struct {
        const char* name;
        std::int32_t letter;
        std::uint32_t round;
        std::vector<CardCode> held;
        std::set<std::int32_t> offered;
        std::uint32_t flags;
        bool pending;
        bool showText;
        int most;
    } cases[] = {
        {"a draw ahead", 'D', 2, {1, 2, 3, 4, 5}, {}, 0, false, true, 5},
        {"no draw left", 'D', 7, {1, 2, 3, 4, 5}, {}, 0, false, true, 0},
        {"pineapple's third card", 'J', 1, {1, 2, 3}, {}, 0, false, true, 1},
        {"pineapple after the throw", 'J', 2, {1, 2}, {}, 0, false, true, 0},
        {"show only", 'H', 4, {1, 2}, {forms::pa::kShowCards}, 0, false, true, 0},
        {"show or hide a winner",
         'H',
         4,
         {1, 2},
         {forms::pa::kShowCards, forms::pa::kHideWinning},
         0,
         false,
         true,
         2},
        {"show or muck a loser",
         'H',
         4,
         {1, 2},
         {forms::pa::kShowCards},
         state_flags::kL,
         false,
         true,
         2},
        {"a skin without the show text",
         'H',
         4,
         {1, 2},
         {forms::pa::kShowCards, forms::pa::kHideWinning},
         0,
         false,
         false,
         0},
        {"the decision on its way", 'D', 2, {1, 2, 3, 4, 5}, {}, 0, true, true, 0},
        {"nobody dealt", 'D', 2, {}, {}, 0, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = std::make_unique<CardsOnly>(c.letter);
        auto state = std::make_shared<CClientGameState>(6);
        state->gameType = c.letter;
        state->clientIdx = 0;
        state->tableState = 1;
        state->roundN = c.round;
        state->flags = c.flags;
        state->availableActions = c.offered;
        state->seats[0].id = 1;
        state->seats[0].flags = c.held.empty() ? 0 : seat_flags::kDealt;
        state->seats[0].cards = CCardsSet(c.held);
        host->game.setDrawingState(state);
        host->playExPending = c.pending;
        host->showText = c.showText;
        EXPECT_EQ(ownCardsOf(std::move(host))->selectableCardsNow(), c.most);
    }
}

// At a draw a click on an own card selects it and a second click takes it back; the Draw
// button counts the selected cards and sends their places, and the next draw starts from none.
// Where nothing is to be picked (hold'em's bets) a click selects nothing.
TEST_F(PokerActionsTest, AClickOnAnOwnCardSelectsItForTheDraw) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    for (const std::int32_t letter : {'D', 'H'}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(letter)));
        const bool drawGame = letter == 'D';
        open(0, 'P', 0, letter);
        window->show(true);
        Turn turn{drawGame ? std::set<std::int32_t>{18, 19} : std::set<std::int32_t>{1, 3, 9}};
        turn.round = 2;
        draw(turn);
        auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(data, nullptr);
        const auto clickCard = [&](int index) {
            // The cards overlap: the next one covers the right of this one.
            const scl::CPosition rect = data->cardRect(index, 0);
            const scl::CPoint at(rect.x + 3, rect.y + rect.h / 2);
            window->onMousePress(at, true, false);
        };
        clickCard(1);
        if (!drawGame) {
            EXPECT_EQ(data->selectedCardCount(), 0);
            window->destroyWindow();
            continue;
        }
        EXPECT_EQ(data->selectedCardCount(), 1);
        EXPECT_TRUE(data->isCardSelected(20));
        clickCard(1);
        EXPECT_EQ(data->selectedCardCount(), 0) << "a second click takes it back";
        clickCard(1);
        clickCard(3);
        EXPECT_EQ(data->selectedCardCount(), 2);
        EXPECT_NE(label(18).find('2'), std::string::npos) << label(18);
        window->actionButtons().playAction(18, false, false);
        const auto sent = nextPlayEx(std::chrono::milliseconds(5000));
        ASSERT_NE(sent, nullptr);
        std::vector<std::int32_t> cards;
        for (const auto& value : sent->get(keys::PlayEx::cardIndexes))
            cards.push_back(value.second);
        EXPECT_EQ(cards, (std::vector<std::int32_t>{1, 3}));
        EXPECT_EQ(data->selectedCardCount(), 0) << "sent, the choice is over";
        // The draws left, counted in the label's plural form.
        const auto drawsLabel = [] {
            for (QWidget* widget : QApplication::allWidgets()) {
                auto* label = qobject_cast<QLabel*>(widget);
                if (label && label->isVisible() && label->text().contains(" left"))
                    return label->text().toStdString();
            }
            return std::string("<none>");
        };
        window->roundUpdate().update();
        EXPECT_EQ(drawsLabel(), "3 draws left");
        turn.round = 6;
        draw(turn);
        window->roundUpdate().update();
        EXPECT_EQ(drawsLabel(), "1 draw left");
        window->destroyWindow();
    }
}

// The view scales and centres the drawn table to the window's size (a tile, maximized): a
// click on an own card selects that card there too, and a second click takes it back.
TEST_F(PokerActionsTest, AClickOnAnOwnCardSelectsItAtEveryWindowSize) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open(0, 'P', 0, 'D');
    window->show(true);
    Turn turn{std::set<std::int32_t>{18, 19}};
    turn.round = 2;
    draw(turn);
    QWidget* top = window->qtWidget();
    for (const QSize size : {QSize(800, 700), QSize(718, 628), QSize(1440, 881)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        top->resize(size);
        ASSERT_TRUE(vztest::processUntil([&] { return top->size() == size; }));
        vztest::settle();
        auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(data, nullptr);
        // Where the window shows the uncovered left of the second card.
        const scl::CPosition rect = data->cardRect(1, 0);
        const scl::CPoint at = window->seats().windowPointOf(rect.x + 3, rect.y + rect.h / 2.0);
        window->onMousePress(at, true, false);
        window->onMouseRelease(at, true, false);
        EXPECT_EQ(data->selectedCardCount(), 1);
        EXPECT_TRUE(data->isCardSelected(20));
        window->onMousePress(at, true, false);
        window->onMouseRelease(at, true, false);
        EXPECT_EQ(data->selectedCardCount(), 0);
    }
}

TEST_F(PokerActionsTest, ARowClickPlacesTheTwoLowestOfThreeNewCards) {
    open(0, 'N', 0, 'I');
    draw(Turn{{21}});
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    data->clearArrangement();
    data->arrangedRows[2] = {1, 2, 3, 4, 5};
    data->pocketCards = {30, 10, 20};
    for (const int card : data->pocketCards)
        data->selectCard(card);
    game.clearReceived();
    EXPECT_TRUE(window->ownCards().placeIntoRow(0));
    EXPECT_EQ(data->arrangedRows[0], (std::vector<int>{10, 20}));
    EXPECT_EQ(data->pocketCards, (std::vector<int>{30}));
    EXPECT_TRUE(data->isCardSelected(30));
    // The arrangement goes to the server once.
    const auto sent = game.waitForType(161);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->get(keys::PlayerCommand::command), 34);
    EXPECT_FALSE(sent[0].message->get(keys::PlayerCommand::cardIndexes).empty());
    // Nothing more fits in this deal: the last card is the discard.
    EXPECT_FALSE(window->ownCards().placeIntoRow(1));

    window->show(true);
    window->scene()->refresh(false);
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(
        window->qtWidget()->grab().toImage().save(dir + "/table_window_chinese_arranging.png"));
}

// At Chinese and open-face tables a click on an unplaced card raises it, and the next click on
// a row places that card, not the leftmost; a second click on it, shaky or not, lowers it
// again. At open-face pineapple the card left for the discard cannot be raised with the two to
// keep; a card of an earlier deal cannot be raised at all.
TEST_F(PokerActionsTest, AClickedCardIsTheOneTheRowClickPlaces) {
    const struct {
        std::int32_t letter;
        std::vector<int> placedBack;  // the back row of earlier deals
        std::vector<int> dealt;
        int raisable;  // of the cards dealt
    } tables[] = {
        {'N', {}, {16, 24, 32, 40, 48}, 5},
        {'L', {0, 1, 2, 3, 4}, {9, 29, 46}, 2},
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(static_cast<char>(table.letter));
        open(0, 'N', 0, table.letter);
        window->show(true);
        draw(Turn{{21}});
        auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(data, nullptr);
        auto dealt = std::make_shared<CClientGameState>(
            dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
        CCardsSet cards;
        if (!table.placedBack.empty()) {
            cards.append(table.placedBack);
            cards.addGroup(0);
            cards.addGroup(0);
            cards.addGroup(static_cast<std::uint32_t>(table.placedBack.size()));
        }
        cards.append(table.dealt);
        dealt->seats[0].cards = cards;
        window->gameData()->drawingState = dealt;
        data->clearArrangement();
        ASSERT_TRUE(data->syncClientCards());
        ASSERT_EQ(data->pocketCards, table.dealt);
        const auto cardPoint = [&](int card) {
            for (int y = 0; y < 1200; y += 2)
                for (int x = 0; x < 1600; x += 2)
                    if (data->pocketCardAt({x, y}) == card || data->arrangedCardAt({x, y}) == card)
                        return scl::CPoint(x, y);
            return scl::CPoint(-1, -1);
        };
        scl::IForm& form = *window;
        const auto click = [&](const scl::CPoint& at) {
            form.onMousePress(at, true, false);
            form.onMouseRelease(at, true, false);
        };
        // The rightmost card dealt, raised and lowered again.
        const int last = table.dealt.back();
        const scl::CPoint lastAt = cardPoint(last);
        ASSERT_GE(lastAt.x, 0);
        click(lastAt);
        EXPECT_TRUE(data->isCardSelected(last));
        // A shaky click on the raised card still lowers it: no pull starts.
        const scl::CPoint raisedAt = cardPoint(last);
        form.onMousePress(raisedAt, true, false);
        form.onMouseMove({raisedAt.x + 7, raisedAt.y + 7}, true, false);
        form.onMouseRelease({raisedAt.x + 7, raisedAt.y + 7}, true, false);
        EXPECT_EQ(data->draggedCard, -1);
        EXPECT_FALSE(data->isCardSelected(last));
        EXPECT_EQ(data->pocketCards, table.dealt);
        // As many as the deal lets him keep.
        int raised = 0;
        for (auto it = table.dealt.rbegin(); it != table.dealt.rend(); ++it) {
            click(cardPoint(*it));
            raised += data->isCardSelected(*it) ? 1 : 0;
        }
        EXPECT_EQ(raised, table.raisable);
        for (const int card : table.dealt)
            if (data->isCardSelected(card))
                click(cardPoint(card));
        ASSERT_EQ(data->selectedCardCount(), 0);
        if (!table.placedBack.empty()) {
            click(cardPoint(table.placedBack.front()));
            EXPECT_EQ(data->selectedCardCount(), 0) << "a card of an earlier deal";
        }

        game.clearReceived();
        click(cardPoint(last));
        const scl::CPosition front = data->rowRect(0);
        click({front.x + front.w - 3, front.y + front.h / 2});
        EXPECT_EQ(data->arrangedRows[0], (std::vector<int>{last}));
        EXPECT_EQ(std::count(data->pocketCards.begin(), data->pocketCards.end(), last), 0);
        EXPECT_EQ(data->selectedCardCount(), 0);
        const auto sent = game.waitForType(161);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].message->get(keys::PlayerCommand::command), 34);
    }
}

// At a Chinese-poker table a card pulled past the drag distance follows the pointer and
// lands in the row it is released over; a short move or the right button starts nothing.
TEST_F(PokerActionsTest, APulledCardIsDraggedIntoTheRowItIsDroppedOn) {
    open(0, 'N', 0, 'N');
    draw(Turn{{21}});
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    data->clearArrangement();
    data->pocketCards = {10, 20, 30};
    // A point on the first unplaced card.
    scl::CPoint press(-1, -1);
    for (int y = 0; y < 1200 && press.x < 0; y += 4)
        for (int x = 0; x < 1600 && press.x < 0; x += 4)
            if (data->pocketCardAt({x, y}) == 10)
                press = {x, y};
    ASSERT_GE(press.x, 0);
    game.clearReceived();
    // The mouse arrives as the form's events.
    scl::IForm& form = *window;
    form.onMousePress(press, true, false);
    form.onMouseMove({press.x + 1, press.y}, true, false);
    EXPECT_EQ(data->draggedCard, -1) << "within the drag distance";
    const int far = QApplication::startDragDistance() + 5;
    form.onMouseMove({press.x, press.y + far}, false, true);
    EXPECT_EQ(data->draggedCard, -1) << "the right button drags nothing";
    form.onMouseMove({press.x, press.y + far}, true, false);
    EXPECT_EQ(data->draggedCard, 10);
    const scl::CPosition top = data->rowRect(0);
    form.onMouseRelease({top.x + top.w / 2, top.y + top.h / 2}, true, false);
    EXPECT_EQ(data->draggedCard, -1);
    EXPECT_EQ(data->arrangedRows[0], (std::vector<int>{10}));
    const auto sent = game.waitForType(161);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->get(keys::PlayerCommand::command), 34);
}

// At a Chinese-poker table a double click puts the unplaced card under it into the lowest
// row with room (the back row first), once, and a second double click takes it out again;
// the release ending a double click places nothing. Quick clicks on a row place a card
// each. Once the seat's rows are confirmed, no click, double click or pull changes them.
TEST_F(PokerActionsTest, DoubleClicksPlaceAndReturnChineseCardsUntilTheRowsAreConfirmed) {
    open(0, 'N', 0, 'N');
    draw(Turn{{21}});
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    // Dealt five cards, none placed.
    auto dealt = std::make_shared<CClientGameState>(
        dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
    dealt->seats[0].cards = CCardsSet(std::vector<CardCode>{10, 20, 30, 40, 50});
    window->gameData()->drawingState = dealt;
    data->clearArrangement();
    data->pocketCards = {10, 20, 30, 40, 50};
    const auto cardPoint = [&](int card) {
        for (int y = 0; y < 1200; y += 4)
            for (int x = 0; x < 1600; x += 4)
                if (data->pocketCardAt({x, y}) == card || data->arrangedCardAt({x, y}) == card)
                    return scl::CPoint(x, y);
        return scl::CPoint(-1, -1);
    };
    scl::IForm& form = *window;
    const auto doubleClick = [&](const scl::CPoint& at) {
        form.onMousePress(at, true, false);
        form.onMouseRelease(at, true, false);
        form.onMouseDoubleClick(at, true, false);
        form.onMouseRelease(at, true, false);
    };
    scl::CPoint at = cardPoint(20);
    ASSERT_GE(at.x, 0);
    doubleClick(at);
    EXPECT_EQ(data->arrangedRows[2], (std::vector<int>{20}));
    EXPECT_EQ(data->pocketCards.size(), 4u);
    at = cardPoint(20);
    ASSERT_GE(at.x, 0);
    doubleClick(at);
    EXPECT_TRUE(data->arrangedRows[2].empty()) << "taken back";
    EXPECT_EQ(data->pocketCards.size(), 5u);
    // Quick clicks on a row are clicks, each placing a card (on its free end: a click on a
    // placed card places nothing).
    const scl::CPosition front = data->rowRect(0);
    const scl::CPoint row(front.x + front.w - 3, front.y + front.h / 2);
    doubleClick(row);
    EXPECT_EQ(data->arrangedRows[0].size(), 2u);
    form.onMousePress(row, true, false);
    form.onMouseRelease(row, true, false);
    EXPECT_EQ(data->arrangedRows[0].size(), 3u);

    // Confirmed: the rows stay as they are.
    auto confirmed = std::make_shared<CClientGameState>(*dealt);
    confirmed->seats[0].flags |= 0x10000;
    window->gameData()->drawingState = confirmed;
    const std::vector<int> pocket = data->pocketCards;
    const auto rows = data->arrangedRows;
    form.onMousePress(row, true, false);
    form.onMouseRelease(row, true, false);
    at = cardPoint(pocket.front());
    ASSERT_GE(at.x, 0);
    doubleClick(at);
    form.onMousePress(at, true, false);
    form.onMouseMove({at.x, at.y + QApplication::startDragDistance() + 5}, true, false);
    EXPECT_EQ(data->draggedCard, -1);
    form.onMouseRelease(row, true, false);
    EXPECT_EQ(data->pocketCards, pocket);
    EXPECT_EQ(data->arrangedRows, rows);
}

// Cards selected together (the combinations panel selects a combination's) move together: a
// double click on one of them puts them all into the lowest row that holds them all, and one
// of them pulled onto a row takes the others along; those the row has no room for stay
// selected. A double click on a card that is not selected still places that card alone.
TEST_F(PokerActionsTest, SelectedChineseCardsMoveTogether) {
    using Rows = std::vector<std::vector<int>>;
    const std::vector<int> hand = {10, 20, 30, 40, 44, 50, 51};
    const std::set<int> selected = {20, 30, 40};
    const struct {
        const char* what;
        Rows before;  // front, middle, back
        int card;     // the card double-clicked or pulled
        bool pull;    // pulled onto the front row
        Rows after;
        std::set<int> stillSelected;
    } cases[] = {
        {"a double click, the back row empty", {{}, {}, {}}, 30, false, {{}, {}, {20, 30, 40}}, {}},
        {"a double click, the back row without room for all",
         {{}, {}, {10, 50, 51}},
         30,
         false,
         {{}, {20, 30, 40}, {10, 50, 51}},
         {}},
        {"a double click, no row with room for all",
         {{50, 51}, {44, 10, 11, 12}, {13, 14, 15, 16}},
         20,
         false,
         {{50, 51, 40}, {44, 10, 11, 12, 30}, {13, 14, 15, 16, 20}},
         {}},
        {"a double click on a card not selected", {{}, {}, {}}, 50, false, {{}, {}, {50}}, {}},
        {"pulled onto the front row", {{}, {}, {}}, 30, true, {{20, 30, 40}, {}, {}}, {}},
        {"pulled onto a front row with room for two",
         {{10}, {}, {}},
         40,
         true,
         {{10, 20, 30}, {}, {}},
         {40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(0, 'N', 0, 'N');
        draw(Turn{{21}});
        auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(data, nullptr);
        auto dealt = std::make_shared<CClientGameState>(
            dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
        std::vector<CardCode> cards(hand.begin(), hand.end());
        for (const auto& row : c.before)
            for (const int card : row)
                if (std::find(cards.begin(), cards.end(), card) == cards.end())
                    cards.push_back(card);
        dealt->seats[0].cards = CCardsSet(cards);
        window->gameData()->drawingState = dealt;
        data->clearArrangement();
        for (std::size_t r = 0; r < 3; ++r)
            data->arrangedRows[r] = c.before[r];
        for (const int card : hand)
            if (!data->isArranged(card))
                data->pocketCards.push_back(card);
        for (const int card : selected)
            data->selectCard(card);
        scl::CPoint at(-1, -1);
        for (int y = 0; y < 1200 && at.x < 0; y += 4)
            for (int x = 0; x < 1600 && at.x < 0; x += 4)
                if (data->pocketCardAt({x, y}) == c.card)
                    at = {x, y};
        ASSERT_GE(at.x, 0);
        game.clearReceived();
        scl::IForm& form = *window;
        form.onMousePress(at, true, false);
        if (c.pull) {
            // A selected card needs a clear pull.
            form.onMouseMove({at.x, at.y - QApplication::startDragDistance() - 15}, true, false);
            ASSERT_EQ(data->draggedCard, c.card);
            std::set<int> others = selected;
            others.erase(c.card);
            EXPECT_EQ(data->selectedCards, others) << "the others stand out while it is pulled";
            const scl::CPosition front = data->rowRect(0);
            form.onMouseRelease({front.x + front.w - 3, front.y + front.h / 2}, true, false);
        } else {
            form.onMouseRelease(at, true, false);
            form.onMouseDoubleClick(at, true, false);
            form.onMouseRelease(at, true, false);
        }
        EXPECT_EQ(data->draggedCard, -1);
        Rows after = c.after;
        for (auto& row : after)
            std::sort(row.begin(), row.end());
        EXPECT_EQ(Rows(data->arrangedRows.begin(), data->arrangedRows.end()), after);
        EXPECT_EQ(data->selectedCards, c.stillSelected);
        const auto sent = game.waitForType(161);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].message->get(keys::PlayerCommand::command), 34);
        window->destroyWindow();
    }
}

// Each move of the player's Chinese cards shows on the table at once, drawn by the move itself:
// a double click puts a card into a row and takes it back, a click on a row places the next
// card, a card pulled onto a row lands in it, a cleared row gives its cards back, and another
// sort order lays the unplaced cards out in it.
TEST_F(PokerActionsTest, EveryMoveOfAChineseCardShowsOnTheTableAtOnce) {
    open(0, 'N', 0, 'N');
    window->show(true);
    draw(Turn{{21}});
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    const std::vector<int> hand = {50, 10, 40, 20, 30};
    auto dealt = std::make_shared<CClientGameState>(
        dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
    dealt->seats[0].cards = CCardsSet(std::vector<CardCode>(hand.begin(), hand.end()));
    window->gameData()->drawingState = dealt;
    data->clearArrangement();
    data->pocketCards = hand;
    window->scene()->refresh(false);  // the table as dealt
    ASSERT_EQ(ownCardsShownIn(*window, hand).size(), hand.size());

    const auto cardPoint = [&](int card) {
        for (int y = 0; y < 1200; y += 4)
            for (int x = 0; x < 1600; x += 4)
                if (data->pocketCardAt({x, y}) == card || data->arrangedCardAt({x, y}) == card)
                    return scl::CPoint(x, y);
        return scl::CPoint(-1, -1);
    };
    const auto middleOf = [](const scl::CPosition& r) {
        return scl::CPoint(r.x + r.w / 2, r.y + r.h / 2);
    };
    scl::IForm& form = *window;
    const auto click = [&](const scl::CPoint& at) {
        form.onMousePress(at, true, false);
        form.onMouseRelease(at, true, false);
    };
    const auto doubleClick = [&](const scl::CPoint& at) {
        click(at);
        form.onMouseDoubleClick(at, true, false);
        form.onMouseRelease(at, true, false);
        // The next click is a click of its own.
        form.onMouseMove({at.x + 1, at.y}, false, false);
    };
    const struct {
        const char* move;
        std::function<void()> act;
    } moves[] = {
        {"a double click puts a card into the back row", [&] { doubleClick(cardPoint(20)); }},
        {"a second double click takes it back", [&] { doubleClick(cardPoint(20)); }},
        {"a click on the front row places the next card",
         [&] { click(middleOf(data->rowRect(0))); }},
        {"a card pulled onto the middle row lands there",
         [&] {
             const scl::CPoint from = cardPoint(data->pocketCards.back());
             form.onMousePress(from, true, false);
             form.onMouseMove({from.x, from.y - QApplication::startDragDistance() - 5}, true,
                              false);
             ASSERT_EQ(data->draggedCard, hand.back());
             form.onMouseRelease(middleOf(data->rowRect(1)), true, false);
         }},
        {"the front row cleared",
         [&] { window->onButtonClicked(&window->chineseRows().clearButton(0)); }},
        {"sorted the other way",
         [&] {
             const std::int32_t order = window->chinesePocketCardsSortOrder() == 2 ? 1 : 2;
             window->setChinesePocketCardsSortOrder(order);
             // By suit, the high cards first; by value, the low cards first.
             const auto bySuit = [](int a, int b) {
                 return a % 4 != b % 4 ? a % 4 < b % 4 : a / 4 > b / 4;
             };
             const std::vector<int>& pocket = data->pocketCards;
             EXPECT_TRUE(order == 1 ? std::is_sorted(pocket.begin(), pocket.end(), bySuit)
                                    : std::is_sorted(pocket.begin(), pocket.end()));
         }},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.move);
        const std::vector<int> pocketBefore = data->pocketCards;
        const auto rowsBefore = data->arrangedRows;
        m.act();
        EXPECT_TRUE(data->pocketCards != pocketBefore || data->arrangedRows != rowsBefore)
            << "the move changed nothing";
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(ownCardsShownIn(*window, hand, data->rowRect(row)),
                      data->arrangedRows[static_cast<std::size_t>(row)])
                << "row " << row;
        // The unplaced cards lie left to right in their order.
        std::vector<int> unplaced;
        for (const int card : ownCardsShownIn(*window, hand)) {
            bool inRow = false;
            for (const auto& placed : data->arrangedRows)
                inRow = inRow || std::count(placed.begin(), placed.end(), card) != 0;
            if (!inRow)
                unplaced.push_back(card);
        }
        EXPECT_EQ(unplaced, data->pocketCards);
    }
}

// At a draw a card the player picks stands out of his hand at once, and sinks back as he takes
// it back or as the next state of the hand ends the choice.
TEST_F(PokerActionsTest, ACardPickedForTheDrawStandsOutAtOnce) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open(0, 'P', 0, 'D');
    window->show(true);
    Turn turn{{18, 19}};
    turn.round = 2;
    draw(turn);
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    window->scene()->refresh(false);
    const auto topOf = [&](int card) {
        for (QGraphicsItem* item : window->scene()->graphicsScene()->items())
            if (item->isVisible() && gui::CTableGraphicsSceneBase::cardShownBy(item) == card)
                return item->sceneBoundingRect().top();
        return qreal(-1);
    };
    const qreal dealtTop = topOf(20);
    ASSERT_GE(dealtTop, 0);
    const auto clickCard = [&](int index) {
        const scl::CPosition rect = data->cardRect(index, 0);
        window->onMousePress(scl::CPoint(rect.x + 3, rect.y + rect.h / 2), true, false);
    };
    clickCard(1);
    ASSERT_TRUE(data->isCardSelected(20));
    EXPECT_EQ(topOf(20), dealtTop - data->cardParams.selectedCardsLedge);
    EXPECT_EQ(topOf(10), dealtTop) << "the others stay in the hand";
    clickCard(1);
    EXPECT_EQ(topOf(20), dealtTop) << "taken back";
    clickCard(1);
    ASSERT_EQ(topOf(20), dealtTop - data->cardParams.selectedCardsLedge);
    // The hand goes on to its showdown, drawn as the walk draws it: the pick is over.
    auto showdown = std::make_shared<CClientGameState>(
        dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
    showdown->tableState = 2;
    window->gameData()->drawingState = showdown;
    window->scene()->refresh(false);
    window->roundUpdate().update();
    EXPECT_FALSE(data->hasSelectedCards());
    expectDrawnWhole(*window);
}

// At pineapple the room's clock discards for a player whose Discard came too late (a loaded
// machine draws the turn long after the room started its clock): the card clicked stood out,
// but the room threw its own choice. The chat names the card that went, also when the walk
// merged his discard into the one of the seat before him; a discard the player made in time,
// another seat's on the clock, or one whose hand is gone before it shows, says nothing.
TEST_F(PokerActionsTest, ACardTheClockDiscardsIsNamedInTheChat) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    const char* const named = "Your time ran out: Jc was discarded for you.";
    const struct {
        const char* what;
        std::uint32_t seat;
        bool timedOut;
        bool afterAnother;  // the seat before him discarded in the same step
        const char* said;
        bool handGone = false;  // the next state drawn holds none of his cards
    } cases[] = {
        {"the clock threw his last card", 0, true, false, named},
        {"the clock threw his after the seat before him", 0, true, true, named},
        {"his own discard in time", 0, false, false, nullptr},
        {"his own in time after the seat before him", 0, false, true, nullptr},
        {"another seat's on the clock", 1, true, false, nullptr},
        {"his hand gone before the discard showed", 0, true, false, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(0, 'P', 0, 'J');
        window->show(true);
        // Dealt 4c 7c Jc, the Discard his to choose; he selects the first.
        auto turn = turnState(Turn{{18}}, ++m_gameId);
        turn->gameType = 'J';
        turn->tableId = m_tableId;
        turn->roundN = 2;
        turn->seats[0].cards = CCardsSet(std::vector<CardCode>{8, 20, 36});
        turn->seats[1].cards = CCardsSet(std::vector<CardCode>{1, 2, 3});
        turn->activeIdx = c.seat;
        model->tablesStore().addGameKey(m_tableId, m_gameId, 0);
        model->gamesStore().appendGameState({}, *turn);
        window->gameData()->resetCursorToStart(m_gameId);
        window->walk().moveToNextStep(false);
        auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(data, nullptr);
        data->selectCard(8);
        const std::size_t before = window->tableChat().chatLines().size();
        // The room's step: the seat's discard, the clock's when timed out (the last card).
        auto after = std::make_shared<CClientGameState>(*turn);
        after->activeIdx = c.seat == 0 ? 1 : 0;
        after->availableActions.clear();
        CClientSeat& thrower = after->seats[c.seat];
        thrower.cards = CCardsSet(
            c.timedOut ? std::vector<CardCode>{thrower.cards.cards()[0], thrower.cards.cards()[1]}
                       : std::vector<CardCode>{thrower.cards.cards()[1], thrower.cards.cards()[2]});
        std::vector<CAnimationEvent> events;
        if (c.afterAnother) {
            after->seats[1].cards = CCardsSet(std::vector<CardCode>{1, 2});
            events.push_back(*anim::makePlayerAction(1, 18, 1, false));
        }
        events.push_back(*anim::makePlayerAction(c.seat, 18, 1, c.timedOut));
        events.push_back(*anim::makeChangeActive(after->activeIdx));
        if (c.handGone)
            thrower.cards = CCardsSet();
        model->gamesStore().appendGameState(events, *after);
        window->walk().moveToNextStep(false);
        ASSERT_EQ(window->gameData()->drawingState->seats[c.seat].cards.cardCount(),
                  c.handGone ? 0u : 2u);
        std::vector<std::string> said;
        for (std::size_t i = before; i < window->tableChat().chatLines().size(); ++i)
            said.push_back(window->tableChat().chatLines()[i].message.c_str());
        if (c.said) {
            EXPECT_EQ(said, std::vector<std::string>{c.said});
            // Shown over the table as well: the chat may be closed.
            ASSERT_TRUE(window->panelsHost().popupInfo().window().isCreated());
            EXPECT_STREQ(window->panelsHost().popupInfo().window().text().c_str(), c.said);
            EXPECT_TRUE(window->panelsHost().popupInfo().window().isVisible());
        } else {
            EXPECT_TRUE(said.empty()) << said.front();
        }
        // Said once: the next state of the hand says nothing more.
        model->gamesStore().appendGameState({}, *after);
        window->walk().moveToNextStep(false);
        EXPECT_EQ(window->tableChat().chatLines().size(), before + said.size());
        window->destroyWindow();
    }
}

}  // namespace poker_own_cards_test
