// The table window's pure rules: window keys, clock and big-blind texts, seat rotation, the
// shown pot, pause texts, sounds, the actions that stay on a seat for the hand and the names of
// the actions in the table's language.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/manager/TableWindow.h"
#include "base/xml/Xml.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "game/events/AnimationEvent.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "game/state/ClientGameStateBase.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/window/TableWindowTexts.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/support/hands/RecordedHands.h"
#include "tests/table/table_skin_texts.h"

namespace {

using namespace Zevaz;
using namespace Zevaz::gui;

TEST(TableWindowTexts, WindowKeys) {
    struct Case {
        bool multi;
        std::uint32_t table;
        bool replay;
        std::uint32_t entry;
        const char* key;
    };
    const Case cases[] = {
        {false, 77, false, 0, "77_e"},       {false, 77, true, 0, "77_p_e"},
        {true, 77, false, 0, "77_e_0"},      {true, 1234, false, 2, "1234_e_2"},
        {true, 1234, true, 2, "1234_p_e_2"}, {false, 77, false, 3, "77_e"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(cc::makeTableDialogKey(c.multi, c.table, c.replay, c.entry).c_str(), c.key)
            << c.key;
}

TEST(TableWindowTexts, ClockDurations) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00:00"},
        {3725, "01:02:05"},
        {90061, "1d 01:01:01"},
        {-5, "-00:00:05"},
        {86399, "23:59:59"},
        {86400, "1d 00:00:00"},
        {INT64_MIN, "-106751991167300d 15:30:08"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_STREQ(formatClockDuration(seconds).c_str(), text) << seconds;
}

TEST(TableWindowTexts, BigBlindCounts) {
    EXPECT_STREQ(bigBlindCountText(5000, 100).c_str(), "50.0");
    EXPECT_STREQ(bigBlindCountText(1234, 100).c_str(), "12.3");
    // 12345.7 has more than four characters: printed without decimals.
    EXPECT_STREQ(bigBlindCountText(1234567, 100).c_str(), "12346");
    EXPECT_STREQ(bigBlindCountText(100, 0).c_str(), "-");
    // Blinds 50/100, ante 10, six players seated.
    EXPECT_EQ(tournamentBigBlindDivisor(50, 100, 10, 6), 210);
    EXPECT_STREQ(bigBlindCountText(2100, tournamentBigBlindDivisor(50, 100, 10, 6)).c_str(),
                 "10.0");
}

TEST(TableWindowTexts, SeatRotation) {
    // Client at state seat 4, the skin's preferred place 0: seat 4 drawn at 0.
    EXPECT_EQ(wantedSeatRotation(0, 4, 0), -4);
    // The client left: back to 0.
    EXPECT_EQ(wantedSeatRotation(0, kNoSeat, -4), 0);
    // No preferred place: the rotation stays.
    EXPECT_EQ(wantedSeatRotation(-1, 4, 2), 2);
}

TEST(TableWindowTexts, ShownPot) {
    CClientGameStateBase state(3);
    state.seats[0].bet = 100;
    state.seats[1].bet = 50;
    state.seats[1].ante = 5;
    state.desk.addFundsToPot(1000);
    state.tableState = 1;
    EXPECT_EQ(shownTotalPot(state, true, 'H'), 1155);
    EXPECT_EQ(shownTotalPot(state, false, 'H'), 1150);  // tournaments: no extra posts
    EXPECT_EQ(shownTotalPot(state, true, 'S'), 1150);   // stud is not a blind game here
    state.tableState = 2;
    EXPECT_EQ(shownTotalPot(state, true, 'H'), 1000);
    state.tableState = 0;
    EXPECT_EQ(shownTotalPot(state, true, 'H'), 1000);
}

// A hand played to a showdown by the local room's dealer, walked as the window walks it: while
// the pot is carried to the winner its chips still lie in the middle, and the label says what
// they are; once they have left, the label reads what is left there.
TEST(TableWindowTexts, TheShowdownsPotIsShownUntilItIsCarriedToTheWinner) {
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    cdm::CClientDataModel model(cdm::CClientDataModelOptions{});
    vztest::storeHand(model, hand);
    CGameDataHelper helper(hand.table, 0, tableModelPartsOf(&model), false);
    helper.resetCursorToStart(hand.states.back().state->gameId);
    const auto middle = [](const CClientGameStateBase& state) {
        std::int64_t sum = 0;
        for (const std::int64_t pot : static_cast<const CClientGameState&>(state).sidePots)
            sum += pot;
        return sum;
    };
    const auto shown = [&] {
        const CClientGameStateBase& end = *helper.step.stateAfter;
        return shownStepPot(helper.step.event.type, helper.step.stateBefore.get(), end,
                            helper.showingEventState, true, 'H');
    };
    int carried = 0;
    for (int guard = 0; guard < 2000 && helper.stepForward(); ++guard) {
        helper.showStepEventState();
        const std::int32_t type = helper.step.event.type;
        if (type == anim::kPotToPlayer) {
            ++carried;
            const std::int64_t before = middle(*helper.step.stateBefore);
            ASSERT_GT(before, 0);
            EXPECT_EQ(shown(), before) << "while pot " << helper.step.event.action << " moves";
            helper.showStepAfterState();
            EXPECT_EQ(shown(), middle(*helper.step.stateAfter)) << "once it has moved";
        } else {
            // Any other event: the end state's total, as before.
            EXPECT_EQ(shown(), shownTotalPot(*helper.step.stateAfter, true, 'H'));
            helper.showStepAfterState();
        }
        if (type == anim::kEndData)
            break;
    }
    EXPECT_GE(carried, 1);
    // The last pot gone, the middle is empty and the label says so.
    EXPECT_EQ(shown(), 0);
}

TEST(TableWindowTexts, PauseKeysSoundsAndLastingActions) {
    EXPECT_STREQ(namedPauseKey('B', true).c_str(), "info-message.table.paused.pre-addon-break");
    EXPECT_STREQ(namedPauseKey('B', false).c_str(),
                 "info-message.table.paused.pre-tournament-break");
    EXPECT_STREQ(namedPauseKey('r', false).c_str(),
                 "info-message.table.paused.rabbit-hunting-break");
    EXPECT_TRUE(namedPauseKey('Z', true).isEmpty());
    EXPECT_TRUE(namedPauseKey('N', true).isEmpty());

    const std::pair<std::int32_t, int> sounds[] = {
        {anim::kCardToPlayer, 2}, {anim::kCardToWidow, 2},   {anim::kBetsToPot, 3},
        {anim::kAnteToPot, 3},    {anim::kChangeActive, 10}, {anim::kPotToPlayer, 9},
        {anim::kPlayerAction, 0}, {anim::kEndState, 0},
    };
    for (const auto& [type, sound] : sounds)
        EXPECT_EQ(animationSound(type), sound) << type;

    for (int action = 0; action <= 37; ++action) {
        const bool stays = action == 1 || action == 4 || action == 5 || action == 6 ||
                           action == 7 || action == 14 || action == 17 || action == 25;
        EXPECT_EQ(actionStaysForTheHand(action), stays) << action;
    }
}

TEST(TableWindowTexts, TimeBankFormats) {
    const struct {
        const char* format;
        std::int32_t seconds;
        const char* text;
    } cases[] = {
        {"%d", 75, "75"},
        {"Time bank %d:%02d", 75, "Time bank 1:15"},
        {"%d s", 5, "5 s"},
        {"100%% %d", 7, "100% 7"},
        {"no number", 75, "no number"},
        // Anything but integer conversions, or more than two, shows the seconds alone.
        {"%s", 75, "75"},
        {"%d %d %d", 75, "75"},
        {"%n", 75, "75"},
        {"%", 75, "75"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(timeBankText(c.format, c.seconds).c_str(), c.text) << c.format;
}

// The table names an action in the language the player chose, from the table skin's texts: a
// German player reads the poker words he knows. The skin's names win over the texts a room gave
// its actions; an action no skin names keeps the room's text.
TEST(TableWindowTexts, PlayerActionsAreNamedInTheTablesLanguage) {
    vztest::CScopedBuiltInConverters converters;
    TiXmlDocument document;
    playerActionConverter().configure(kel::base::xml::CXmlParser::parse(
        document,
        "<c><converter name='PlayerAction'><item key='pa.fold' text='Room fold'/>"
        "<item key='pa.call' text='Room call'/><item key='pa.raise' text='Room raise'/>"
        "</converter></c>"));
    CTableSkinsManager skin(1, false);
    skin.setSkin(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins/table/base"));
    const vztest::TableSkinTexts texts(skin);
    const struct {
        std::int32_t action;
        const char* english;
        const char* german;
    } cases[] = {
        {1, "Fold", "Passen"},
        {2, "Check", "Checken"},
        {3, "Call", "Mitgehen"},
        {8, "Bet", "Setzen"},
        {9, "Raise", "Erhöhen"},
        {28, "All In", "All-in"},
        {6, "Small Blind", "Small Blind"},
        {10, "Show Cards", "Karten zeigen"},
        {11, "Muck", "Mucken"},
        {13, "Sit Out", "Aussetzen"},
        {14, "Wait for BB", "Auf BB warten"},
        {15, "Time Bank", "Zeitbank"},
        {18, "Discard Cards", "Karten tauschen"},
        {27, "Fast Fold", "Schnell passen"},
        {31, "Discard", "Abwerfen"},
    };
    for (const auto& c : cases) {
        skin.setLanguage("");
        EXPECT_STREQ(playerActionName(texts, c.action).c_str(), c.english) << c.action;
        skin.setLanguage("de");
        EXPECT_STREQ(playerActionName(texts, c.action).c_str(), c.german) << c.action;
    }

    CTableSkinsManager bare(2, false);  // no skin: no table of texts names an action
    const vztest::TableSkinTexts none(bare);
    EXPECT_STREQ(playerActionName(none, 1).c_str(), "Room fold");
    EXPECT_STREQ(playerActionName(none, 9).c_str(), "Room raise");
    // An unknown code reads as the converter's default.
    EXPECT_STREQ(playerActionName(texts, 999).c_str(), "unknown");
}

// The statistics tab reads the table skin's texts: every line of the cash and the tournament
// statistics is a text of the skin with its figures in it, in English and in German, never a
// key.
TEST(TableWindowTexts, StatisticsLinesAreTheSkinsTextsWithTheirFigures) {
    vztest::CScopedBuiltInConverters converters;
    CTableSkinsManager skin(1, false);
    skin.setSkin(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins/table/base"));
    const vztest::TableSkinTexts texts(skin);
    CTableStatCounters c;
    c.handsSmallBlind = 2;
    c.handsBigBlind = 4;
    c.handsOther = 6;
    c.flopsSmallBlind = 1;
    c.flopsBigBlind = 3;
    c.flopsOther = 2;
    c.potsWon = 5;
    c.potsWonShown = 2;
    c.studFourthStreet = 7;
    CTournamentStatRecord t;
    t.blinds = t.hasLevel = t.hasPlace = true;
    t.place = 2;
    t.players = 5;
    t.placesPaid = 3;
    t.levelIndex = 0;
    t.level = {10, 20, 0};
    t.nextLevel = {15, 30, 5};
    t.averageStack = 1500;
    const struct {
        const char* language;
        const char* bigBlindFlops;
        const char* wonPotsTotal;
    } cases[] = {{"", "3 of 4", "5 of 12"}, {"de", "3 von 4", "5 von 12"}};
    for (const auto& language : cases) {
        skin.setLanguage(language.language);
        std::vector<CStatTextLine> all;
        std::vector<CStatTextLine> lines;
        formatTableStatFlops(texts, lines, true, false, c);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_NE(std::string(lines[1].text.c_str()).find(language.bigBlindFlops),
                  std::string::npos)
            << lines[1].text.c_str();
        all.insert(all.end(), lines.begin(), lines.end());
        formatTableStatWonPots(texts, lines, c);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_NE(std::string(lines[3].text.c_str()).find(language.wonPotsTotal), std::string::npos)
            << lines[3].text.c_str();
        all.insert(all.end(), lines.begin(), lines.end());
        formatTableStatFlops(texts, lines, false, false, c);
        EXPECT_NE(std::string(lines[1].text.c_str()).find('7'), std::string::npos);
        all.insert(all.end(), lines.begin(), lines.end());
        formatTournamentStatLines(texts, lines, t, 'T');
        EXPECT_GE(lines.size(), 9u);
        all.insert(all.end(), lines.begin(), lines.end());
        for (const CStatTextLine& line : all) {
            const std::string text = line.text.c_str();
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find("dlg."), std::string::npos) << language.language << ": " << text;
        }
    }
}

}  // namespace
