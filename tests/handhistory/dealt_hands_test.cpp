// Hands the room's dealer deals, received as the player's client receives them and written by
// the hand-history writer: what the file says is compared line by line with what the room
// dealt (cards, discards) and with what the table went on showing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "game/events/AnimationEvent.h"
#include "game/history/GameHistory.h"
#include "handhistory/writer/HandHistoryWriter.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/support/TempDir.h"
#include "tests/support/hands/RecordedHands.h"
#include "tests/support/room/TableDealer.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz;
namespace fs = std::filesystem;

constexpr std::uint32_t kPlayer = 11;

// A table of the room's dealer with the player ("demo", seat 1) and two of the room's players,
// whose steps reach a data model that writes hand histories as the client's does.
class CDealtTable {
public:
    explicit CDealtTable(std::int32_t gameType) : m_model(cdm::CClientDataModelOptions{}) {
        m_model.handHistory().setHandHistoryService(std::make_shared<hh::CHandHistoryService>(
            [] { return CStringUtf8("2024-03-05 10:07:09"); }));
        m_model.handHistory().setHandHistorySettings(
            true, CStringUtf8(m_dir.path().string().c_str()), 30);
        m_model.session().setLoginName(CStringUtf8("demo"));
        CTableInfoPermanent table;
        table.tableId = 9;
        table.name = "Vega";
        table.GT = gameType;
        table.PType = 'P';
        table.MT = 'P';
        table.smallBlind = 5;
        table.bigBlind = 10;
        table.seats = 6;
        m_model.tablesStore().setTablePermanentInfo(table);
        vztest::CDealerTable setup;
        setup.tableId = table.tableId;
        setup.gameType = gameType;
        setup.potType = 'P';
        m_dealer = vztest::makePokerTable(setup, 7, 300);
        EXPECT_TRUE(m_dealer->seat(0, kPlayer, "demo", 2000, false, 1));
        EXPECT_TRUE(m_dealer->seat(2, 12, "Mirel", 2000, true, 1));
        EXPECT_TRUE(m_dealer->seat(4, 13, "Ansel", 2000, true, 1));
    }

    // The next step: the room's own, else the player's when it is his turn (his choice, else
    // check, call or stand pat); it reaches the model unless he has closed the table.
    std::optional<vztest::CTableStep> step(
        const std::function<std::optional<vztest::CTableStep>()>& choose = {}) {
        std::optional<vztest::CTableStep> step = m_dealer->advance();
        if (!step && m_dealer->humanToAct() == kPlayer && choose)
            step = choose();
        for (const std::int32_t code : {vztest::action::kCheck, vztest::action::kCall,
                                        vztest::action::kStandPat, vztest::action::kMuck})
            if (!step && m_dealer->humanToAct() == kPlayer)
                step = m_dealer->act(kPlayer, code, 0, {});
        if (step)
            feed(*step);
        return step;
    }
    // A step as the player's client receives it, unless he has closed the table.
    void feed(const vztest::CTableStep& step) {
        if (!m_watching)
            return;
        const std::unique_ptr<CMessage> message = step.messageFor(0);
        m_model.applyGameState(message->holder(keys::GameState::gameState).m_value,
                               cdm::listValues(message->get(keys::GameState::events)));
    }

    // Every line of the folder's files.
    std::vector<std::string> lines() const {
        return vztest::historyFileLines(m_dir.path() / "demo");
    }
    // The lines of one hand: from its header to the next one.
    std::vector<std::string> hand(std::uint32_t gameId) const {
        const std::vector<std::string> all = lines();
        const std::string head = "VostraZevaz Hand #" + std::to_string(gameId) + ":";
        auto begin = std::find_if(all.begin(), all.end(),
                                  [&](const std::string& l) { return l.rfind(head, 0) == 0; });
        auto end =
            std::find_if(begin == all.end() ? all.end() : begin + 1, all.end(),
                         [](const std::string& l) { return l.rfind("VostraZevaz", 0) == 0; });
        return {begin, end};
    }

    vztest::ITableDealer& dealer() { return *m_dealer; }
    // He closes the table: the room has him leave and sends him nothing more, and the client
    // hears that he has left.
    void close() {
        m_watching = false;
        m_dealer->standUp(kPlayer);
        m_model.handHistory().closeHandHistory(9, 0);
    }

private:
    vztest::CTempDir m_dir;
    cdm::CClientDataModel m_model;
    std::unique_ptr<vztest::ITableDealer> m_dealer;
    bool m_watching = true;
};

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// Pineapple deals three cards and each player throws one away before the flop: the file
// tells the three cards dealt and each discard, the player's with the card he threw away.
TEST(HandHistoryOfDealtHands, PineappleTellsTheThreeCardsAndEachDiscard) {
    CDealtTable table('J');
    std::uint32_t gameId = 0;
    std::vector<std::int32_t> dealt;
    std::vector<std::string> discards;
    bool over = false;
    for (int i = 0; i < 300 && !over; ++i) {
        const std::optional<vztest::CTableStep> step = table.step([&] {
            // He throws away his first card.
            return table.dealer().act(kPlayer, vztest::action::kDiscard, 0, {0});
        });
        ASSERT_TRUE(step) << "the table stopped";
        const CClientGameStateBase& seen = *step->table;
        if (seen.gameId != 0 && gameId == 0 && seen.tableState == 1)
            gameId = seen.gameId;
        if (seen.gameId != gameId)
            continue;
        if (dealt.empty() && seen.seats[0].cards.cardCount() == 3)
            dealt = seen.seats[0].cards.cards();
        for (const CAnimationEvent& event : step->events) {
            if (event.type != anim::kPlayerAction || event.action != vztest::action::kDiscard)
                continue;
            const std::string who = seen.seats[event.seatIdx].nk.c_str();
            discards.push_back(
                who + ": discards 1 card" +
                (event.seatIdx == 0 ? " " + vztest::historyCardList({dealt.front()}) : ""));
        }
        over = step->handOver;
    }
    ASSERT_TRUE(over);
    ASSERT_EQ(dealt.size(), 3u);
    ASSERT_EQ(discards.size(), 3u);
    const std::vector<std::string> hand = table.hand(gameId);
    const std::string text = joined(hand);
    EXPECT_TRUE(has(hand, "Dealt to demo " + vztest::historyCardList(dealt))) << text;
    for (const std::string& discard : discards)
        EXPECT_TRUE(has(hand, discard)) << discard << "\n" << text;
    // Told in the closing part, after the cards and before the flop.
    const auto at = [&](const std::string& prefix) {
        return std::find_if(hand.begin(), hand.end(),
                            [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }) -
               hand.begin();
    };
    EXPECT_LT(at("Dealt to demo"), at("demo: discards"));
    EXPECT_LT(at("demo: discards"), at("*** FLOP ***"));
    EXPECT_TRUE(has(hand, "*** SUMMARY ***")) << text;
    EXPECT_EQ(text.find("Discard Cards"), std::string::npos) << text;
}

// The draw games are not among the games whose hands are written: a triple draw hand with its
// draws and pats leaves no file.
TEST(HandHistoryOfDealtHands, DrawHandsAreNotWritten) {
    CDealtTable table('D');
    for (int i = 0; i < 400 && table.dealer().handsCompleted() < 1; ++i)
        ASSERT_TRUE(table.step()) << "the table stopped";
    EXPECT_EQ(table.dealer().handsCompleted(), 1u);
    EXPECT_EQ(joined(table.lines()), "");
}

// Plays to the player's first hand in which he posts no blind, until his cards are dealt.
std::uint32_t toDealtHandWithoutBlind(CDealtTable& table) {
    for (int i = 0; i < 1000; ++i) {
        const std::optional<vztest::CTableStep> step = table.step();
        if (!step)
            return 0;
        const CClientGameStateBase& seen = *step->table;
        if (seen.tableState == 1 && seen.seats[0].cards.cardCount() == 2 &&
            seen.seats[0].bet == 0 && seen.dealerIdx == 0)
            return seen.gameId;
    }
    return 0;
}

// He sits out after his cards are dealt, before he has put money in: the table goes on
// showing the hand, and so does the file, to its summary.
TEST(HandHistoryOfDealtHands, AHandSatOutOfAfterTheDealIsWrittenToItsSummary) {
    CDealtTable table('H');
    const std::uint32_t gameId = toDealtHandWithoutBlind(table);
    ASSERT_NE(gameId, 0u);
    // The room tells the table at once, before he has acted.
    ASSERT_TRUE(table.dealer().setAway(kPlayer, true));
    table.feed(table.dealer().snapshot());
    bool over = false;
    for (int i = 0; i < 300 && !over; ++i) {
        const std::optional<vztest::CTableStep> step = table.step();
        ASSERT_TRUE(step) << "the table stopped";
        over = step->handOver && step->table->gameId == gameId;
    }
    ASSERT_TRUE(over);
    const std::vector<std::string> hand = table.hand(gameId);
    const std::string text = joined(hand);
    EXPECT_TRUE(has(hand, "demo: sits out ")) << text;
    EXPECT_TRUE(has(hand, "*** SUMMARY ***")) << text;
    EXPECT_NE(std::find_if(
                  hand.begin(), hand.end(),
                  [](const std::string& l) { return l.rfind("Seat 1: demo (button) ", 0) == 0; }),
              hand.end())
        << text;
}

// He closes the table after the flop: no state of the hand comes after that, and the file
// tells the hand as far as the table showed it, ending with his leaving.
TEST(HandHistoryOfDealtHands, AHandLeftAfterTheFlopEndsWhereHeLeft) {
    CDealtTable table('H');
    const std::uint32_t gameId = toDealtHandWithoutBlind(table);
    ASSERT_NE(gameId, 0u);
    std::string flop;
    for (int i = 0; i < 300 && flop.empty(); ++i) {
        const std::optional<vztest::CTableStep> step = table.step();
        ASSERT_TRUE(step) << "the table stopped";
        ASSERT_EQ(step->table->gameId, gameId) << "the hand ended before its flop";
        if (step->table->desk.cards.size() == 3)
            flop = "*** FLOP *** " + vztest::historyCardList(step->table->desk.cards);
    }
    table.close();
    const std::vector<std::string> hand = table.hand(gameId);
    const std::string text = joined(hand);
    EXPECT_TRUE(has(hand, flop)) << text;
    ASSERT_FALSE(hand.empty());
    EXPECT_EQ(hand.back(), "demo leaves the table") << text;
    EXPECT_FALSE(has(hand, "*** SUMMARY ***")) << text;
    // Written once: a second leave adds nothing.
    table.close();
    EXPECT_EQ(table.hand(gameId), hand);
}

}  // namespace
