#pragma once

// The fixture of the poker window's tests: a logged-in model connected to a lobby and a game
// room of the test, and a window of a table of its own for each test.

#include <QGraphicsItem>
#include <QGraphicsScene>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "game/history/GameHistory.h"
#include "table/graphics/SceneItems.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "table/window/TableActionArea.h"
#include "tests/table/base_skins.h"
#include "tests/table/poker_window_fixture.h"
#include "tests/table/table_room_setup.h"

namespace pokertest {

class PokerActionsTest : public vztest::ModelTest, protected vztest::CTableRoomConnection {
public:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }

    void SetUp() override {
        lobby.answerWith(474, cdm::mtResult);
        // The game room answers every decision and command at once, so none stays pending.
        game.answerWith(307, cdm::mtResult);
        game.answerWith(161, cdm::mtResult);
        model = connectTo(lobby, options());
        holdGameServer(kServerId);
        ASSERT_TRUE(vztest::eventually([&] { return roomsReady(); }));
        pump = std::make_unique<cc::CNotificationPump>(model.get(), false);
    }

    // A running tournament at this table's game server with rebuys, double rebuys and an
    // add-on, whose entry may buy a rebuy and is asked to decide now; the status it was given.
    cdm::CTournamentEntryStatus addRebuyTournament(std::uint32_t id, std::uint32_t entry) {
        CTournamentInfoEx tournament;
        tournament.id = id;
        tournament.state = 'R';
        tournament.gameServerId = kServerId;
        tournament.tournamentFlags = 0x1000 | 0x2000 | 0x4000;
        tournament.rebuyHiChipsAmountThreshold = 100000;
        model->tournamentsStore().applyTournamentDetails(tournament);
        cdm::CTournamentEntryStatus status;
        status.rebuyAllowedPersonal = true;
        status.awaitingPlayerRebuyAddonDecision = true;
        model->tournamentsStore().setEntryStatus(id, entry, status);
        return status;
    }

    void TearDown() override {
        window.reset();
        pump.reset();
        gameRef.release();
    }

    void open(std::uint32_t flags = 0, std::int32_t pot = 'N', std::uint32_t tournament = 0,
              std::int32_t letter = 'H') {
        CTableInfo table = roomTable(flags, pot, letter);
        table.tableId = ++m_tableId;  // each window its own table: no stored game of another
        g_tableId = m_tableId;
        g_seats = table.seats;
        table.tour = tournament;
        if (editTable)
            editTable(table);
        model->tablesStore().applyTableInfo(table);
        window = std::make_unique<PokerWindow>(model.get(), pump.get(), registry, table);
        window->skinChoosesStakeForm = ownStakeForm;
        window->setDeleteWhenFinished(false);
        window->setOption(gui::goAnimation, false);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated()) << window->error;
    }

    // Logged in, the window shown, the player dealt in at seat 0.
    void openDealtIn() {
        model->setPlayerId(kPlayer);
        model->session().loggedIn = true;
        open();
        window->show(true);
        draw(Turn{});
    }
    // Logged in, the window shown with a hand dealt.
    void openWithAHandDealt() {
        model->setPlayerId(kPlayer);
        model->session().loggedIn = true;
        pump->resume();
        open();
        window->show(true);
        draw(Turn{{1, 2, 8}, 0, 200, 1000});
    }
    // The state is stored as the table's newest and drawn; the buttons follow it.
    void draw(const Turn& turn) {
        const auto state = turnState(turn, ++m_gameId);
        state->gameType = window->gameData()->tableInfo.GT;
        state->tableId = m_tableId;
        model->tablesStore().addGameKey(m_tableId, m_gameId, 0);
        model->gamesStore().appendGameState({}, *state);
        window->gameData()->drawingState = state;
        window->gameData()->timeLeftMs = 15000;
        window->playParts().updateOptionBoxes();
        window->preActions().update();
        window->actionArea().setActionControls(true);
    }

    // The turn's seats drawn once its hand is over, where the table offers the rebuy choice the
    // room asked for as the player's chips went.
    void drawBetweenHands() {
        draw(Turn{});
        auto over = std::make_shared<CClientGameState>(
            dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
        over->tableState = 0;
        window->gameData()->drawingState = over;
    }

    // Another player is to act: his turn is stored and drawn, and the pre-action boxes follow it.
    void drawOthersTurn(const Turn& turn) {
        auto other = turnState(turn, ++m_gameId);
        other->activeIdx = 1;
        other->flags |= state_flags::kA;
        model->tablesStore().addGameKey(m_tableId, m_gameId, 0);
        model->gamesStore().appendGameState({}, *other);
        window->gameData()->drawingState = other;
        window->preActions().update();
    }

    scl::IButton* shownButton(std::int32_t action) const {
        for (const auto& button : window->commonControls().actionButtons())
            if (button->action() == action && button->actionButton()->window().isVisible())
                return button->actionButton();
        return nullptr;
    }

    std::string label(std::int32_t action) const {
        scl::IButton* button = shownButton(action);
        return button ? button->window().text().c_str() : "<none>";
    }

    std::string amount(std::int64_t value) const {
        return gui::formatTableAmount(value, window->gameData()->tableInfo, 0, true, false).c_str();
    }

    // The window takes the table hot keys.
    void useHotKeys() {
        gui::CTableHotKeysOptions hotKeys = window->tableHotKeys();
        hotKeys.setValue(static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_UseHotKeys")), "1");
        window->setTableHotKeys(hotKeys);
    }

    // The drawn turn again after the flop, with the pot holding this much.
    void drawFlop(std::int64_t pot) {
        auto flop = std::make_shared<CClientGameState>(
            dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
        flop->desk.cards = {1, 2, 3};
        flop->desk.addFundsToPot(pot);
        window->gameData()->drawingState = flop;
        window->actionArea().setActionControls(true);
    }

    // The places of the player's cards a PlayEx carries.
    static std::vector<std::int32_t> cardIndexesOf(const CMessage& sent) {
        std::vector<std::int32_t> cards;
        for (const auto& value : sent.get(keys::PlayEx::cardIndexes))
            cards.push_back(value.second);
        return cards;
    }

    // The PlayEx the room got next; null when none came within the wait.
    std::shared_ptr<const CMessage> nextPlayEx(std::chrono::milliseconds within) {
        auto got = game.waitForType(307, 1, within);
        game.clearReceived();
        return got.empty() ? nullptr : got.back().message;
    }

    // A running tournament with rebuys whose entry 0 may rebuy up to the threshold.
    void storeRebuyTournament(std::uint32_t id, std::int64_t threshold) {
        CTournamentInfoEx tournament;
        tournament.id = id;
        tournament.state = 'R';
        tournament.tournamentFlags = 0x1000;
        tournament.rebuyHiChipsAmountThreshold = threshold;
        model->tournamentsStore().applyTournamentDetails(tournament);
        cdm::CTournamentEntryStatus status;
        status.rebuyAllowedPersonal = true;
        model->tournamentsStore().setEntryStatus(id, 0, status);
    }

    // The tournament's level as received now.
    void storeLevel(std::uint32_t tournament, CTournamentLevelInfo level) {
        level.receivedAt = static_cast<std::uint32_t>(model->tournamentTimeNow());
        model->tournamentsStore().setLevelInfo(tournament, level);
    }

    void typeAmount(std::int64_t total) {
        window->betAmount().controls().setEditText(
            forms::formatMoneyEditAmount(total, window->gameData()->tableInfo.MT));
    }

    // A line of the player at seat 1 ("Other"), as the room sends it.
    void sayAsOther(const char* text) {
        auto message = vztest::CTestRoom::make(cdm::mtChat);
        message->set(keys::Chat::tableId, m_tableId);
        message->set(keys::Chat::playerEntryIdx, 0u);
        CChatMessageInfo line;
        line.authorId = kPlayer + 1;
        line.author = "Other";
        line.message = text;
        message->holder(keys::Chat::chatMessage).add(line);
        window->tableChat().onChatMessage(*message);
    }

    // The player takes another seat: the skin draws his own seat at its place, the others
    // turn with it.
    void seatClientAt(std::uint32_t seat) {
        auto state = turnState(Turn{}, m_gameId);
        std::swap(state->seats[0], state->seats[seat]);
        state->clientIdx = seat;
        state->activeIdx = seat;
        window->gameData()->drawingState = state;
        window->walk().onDrawingGameStateChanged(false);
    }

    // The drawn place whose balloon area is nearest the shown balloon of the text, -1 for none.
    int balloonPlace(const char* text) const {
        const gui::CTableGraphicsDataBase& data = *window->graphicsData();
        for (QGraphicsItem* item : window->scene()->view()->scene()->items()) {
            const auto* shown = dynamic_cast<const gui::CQtGraphicsCustomTextItem*>(item);
            CStringUtf8 value;
            if (shown)
                shown->text().getText(value);
            if (value != text || !item->isVisible())
                continue;
            const QPointF at = item->sceneBoundingRect().center();
            int nearest = -1;
            double best = 0;
            for (std::size_t place = 0; place < data.seats.size(); ++place) {
                const gui::CSeatGraphicsData& seat = data.seats[place];
                if (seat.chatTextPopupRects.empty())
                    continue;
                const scl::CPosition r = seat.chatTextPopupRect(0);
                const double dx = r.x + r.w / 2.0 - at.x();
                const double dy = r.y + r.h / 2.0 - at.y();
                if (nearest < 0 || dx * dx + dy * dy < best) {
                    nearest = static_cast<int>(place);
                    best = dx * dx + dy * dy;
                }
            }
            return nearest;
        }
        return -1;
    }

    // Whether a balloon (a text of the scene) shows the text.
    bool balloonShown(const char* text) const {
        for (QGraphicsItem* item : window->scene()->view()->scene()->items()) {
            const auto* shown = dynamic_cast<const gui::CQtGraphicsCustomTextItem*>(item);
            CStringUtf8 value;
            if (shown)
                shown->text().getText(value);
            if (value == text && item->isVisible())
                return true;
        }
        return false;
    }

    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    std::unique_ptr<PokerWindow> window;
    std::uint32_t m_gameId = 70000;
    std::uint32_t m_tableId = kTable;
    bool ownStakeForm = false;
    // The registry of the windows a test opens (an application manager), or none.
    gui::CZevazDialogsHolder* registry = nullptr;
    // What a test changes in the record of the tables it opens.
    std::function<void(CTableInfo&)> editTable;
};

// What the table's scene shows: each visible item's kind, place, size, layer and opacity, with
// the card or the text it shows.
inline std::vector<std::string> sceneContents(gui::CTableDialogBase& window) {
    std::vector<std::string> seen;
    for (QGraphicsItem* item : window.scene()->graphicsScene()->items()) {
        if (!item->isVisible())
            continue;
        const QRect at = item->sceneBoundingRect().toAlignedRect();
        std::string what = std::to_string(item->type()) + " at " + std::to_string(at.x()) + "," +
                           std::to_string(at.y()) + " " + std::to_string(at.width()) + "x" +
                           std::to_string(at.height()) + " z " + std::to_string(item->zValue()) +
                           " opacity " + std::to_string(item->opacity()) + " card " +
                           std::to_string(gui::CTableGraphicsSceneBase::cardShownBy(item));
        if (auto* text = dynamic_cast<gui::CQtGraphicsCustomTextItem*>(item)) {
            CStringUtf8 value;
            text->text().getText(value);
            what += std::string(" \"") + value.c_str() + "\"";
        }
        seen.push_back(what);
    }
    std::sort(seen.begin(), seen.end());
    return seen;
}

// What the window drew by itself is what a whole redraw of its scene shows.
inline void expectDrawnWhole(gui::CTableDialogBase& window) {
    const std::vector<std::string> drawn = sceneContents(window);
    window.scene()->refresh(false);
    EXPECT_EQ(drawn, sceneContents(window)) << "left for a whole redraw";
}

// The player's own cards the table shows inside a rectangle of the scene, left to right, each
// told by its picture; the rectangle of none: all of them.
inline std::vector<int> ownCardsShownIn(gui::CTableDialogBase& window, const std::vector<int>& hand,
                                        const std::optional<scl::CPosition>& rect = std::nullopt) {
    const gui::CTableGraphicsDataBase& data = *window.graphicsData();
    std::map<qint64, int> byPicture;
    for (const int card : hand) {
        scl::CImage picture = data.ownCardsMatrix.cellAt(card / 4, card % 4);
        byPicture[picture.pixmap().cacheKey()] = card;
    }
    std::vector<std::pair<qreal, int>> found;
    for (QGraphicsItem* item : window.scene()->graphicsScene()->items()) {
        const auto card = byPicture.find(item->data(0).toLongLong());
        if (!item->isVisible() || card == byPicture.end())
            continue;
        const QRectF at = item->sceneBoundingRect();
        if (rect && !QRectF(rect->x, rect->y, rect->w, rect->h).contains(at.center()))
            continue;
        found.emplace_back(at.x(), card->second);
    }
    std::sort(found.begin(), found.end());
    std::vector<int> cards;
    for (const auto& entry : found)
        cards.push_back(entry.second);
    return cards;
}

// What the program's jackpot strip would be: a panel laid out at the path it is given.
class CStripStandIn : public gui::CWidgetZevazPanel {
public:
    CStripStandIn(cdm::CClientDataModel* model, cc::CNotificationPump* pump, CStringUtf8 path)
        : CWidgetZevazPanel(model, pump, nullptr, false), m_path(std::move(path)) {
        setDeleteWhenFinished(false);
    }
    CStringUtf8 getLayoutPath() const override { return m_path; }
    CStringUtf8 getDialogType() const override { return m_path; }

private:
    CStringUtf8 m_path;
};

}  // namespace pokertest
