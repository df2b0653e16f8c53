// The table panels' pure rules: information rows per game, the level countdown, the layout
// menu, anti-bot codes, Chinese and rummy result boards, the table menu's controls and the
// player statistics' texts.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/chat/ChatRecords.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "table/panels/info/AntiBotCode.h"
#include "table/panels/info/InfoRows.h"
#include "table/panels/info/LayoutMenuItems.h"
#include "table/panels/info/PlayerStatistics.h"
#include "table/panels/info/ResultsBoards.h"
#include "table/panels/info/TableMenuRules.h"

namespace vztest::infopanelrules {

using kel::base::CStringUtf8;
using namespace Zevaz;
using namespace Zevaz::forms;

// Joins the keys with single spaces, so one string comparison checks both which rows exist and
// their order. An empty list gives an empty string.
std::string joined(const std::vector<const char*>& keys) {
    std::string out;
    for (const char* key : keys)
        out += (out.empty() ? "" : " ") + std::string(key);
    return out;
}

// Takes the place of the translator and returns the key itself, so expected values can name keys
// and need no translations.
CStringUtf8 keyAsText(const char* key) {
    return CStringUtf8(key);
}

TEST(TableInfoRows, RowsPerGame) {
    struct Case {
        std::int32_t tableGame;
        const char* mixedName;
        std::int32_t currentGame;
        const char* rows;
    };
    // The table's game and the game being dealt are separate inputs. A '#' table gets buy-in and
    // stakes rows while 'H' is dealt, but point rows while 'L' is dealt. Neither case has the
    // pot-limit row, and a mixed name takes that row from an 'H' table too.
    const Case cases[] = {
        {'H', "", 'H',
         "table-name game-type pot-limit rake min-buyin max-buyin stakes run-it-twice"},
        {'N', "", 'N', "table-name game-type rake point-cost point-limit"},
        {'F', "", 'U', "table-name game-type rake point-cost point-limit"},
        {'#', "", 'H', "table-name game-type rake min-buyin max-buyin stakes"},
        {'H', "HORSE", 'O', "table-name game-type rake min-buyin max-buyin stakes"},
        {'#', "", 'L', "table-name game-type rake point-cost point-limit"},
        {'S', "", 'S', "table-name game-type pot-limit rake min-buyin max-buyin stakes"},
        {'D', "", 'D', "table-name game-type pot-limit rake min-buyin max-buyin stakes"},
        {'B', "", 'B', "table-name game-type pot-limit rake min-buyin max-buyin stakes"},
        {'O', "", 'O',
         "table-name game-type pot-limit rake min-buyin max-buyin stakes run-it-twice"},
        // The rummies have no limit and no second run.
        {'A', "", 'A', "table-name game-type rake min-buyin max-buyin stakes"},
        {'V', "", 'V', "table-name game-type rake min-buyin max-buyin stakes"},
        {'W', "", 'W', "table-name game-type rake min-buyin max-buyin stakes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joined(tableInfoRowKeys(c.tableGame, c.mixedName, c.currentGame)), c.rows)
            << char(c.tableGame) << " " << c.mixedName << " " << char(c.currentGame);
}

TEST(TableInfoRows, PointLimitAndPlace) {
    // 1000 / 30 is 33.3, and the fraction is dropped. A point cost of 0 or less gives the
    // placeholder instead of a division.
    EXPECT_EQ(pointLimitText(1000, 30, "-"), "33");
    EXPECT_EQ(pointLimitText(1000, 0, "-"), "-");
    EXPECT_EQ(pointLimitText(1000, -5, "-"), "-");
    EXPECT_EQ(tournamentPlaceText(-1, "-"), "-");
    // Places count from 1, so 0 is treated like -1, as no place yet.
    EXPECT_EQ(tournamentPlaceText(0, "-"), "-");
    EXPECT_EQ(tournamentPlaceText(4, "-"), "4");
}

TEST(TournamentInfoRows, RowsPerTournament) {
    const std::string common = "game-type players avg-cash min-cash max-cash";
    const std::string levels =
        "prize-pool pot-type level blinds level-after next-blinds break-after";
    TournamentInfoRowsDef plain;
    EXPECT_EQ(joined(tournamentInfoRowKeys(plain)), "table-name " + common + " " + levels);
    // One table name, five common rows and seven level rows make 13, the least a tournament panel
    // shows here.
    EXPECT_EQ(tournamentInfoRowKeys(plain).size(), 13u);

    TournamentInfoRowsDef full;
    // Sets the conditions for the optional rows together, which fixes where each one is inserted:
    // mixed-game after the name, the places before the levels, and rebuys and add-on at the end.
    full.windowMixed = full.tableHasMixedName = full.registered = full.hasPrizes = true;
    full.rebuys = full.rebuyAllowed = full.addon = full.addonAllowed = true;
    EXPECT_EQ(joined(tournamentInfoRowKeys(full)),
              "table-name mixed-game " + common + " place places-paid " + levels +
                  " rebuy-time-left num-rebuys addon-time-left");

    // A mixed name without a mixed window, rebuys the player may not take, an add-on only.
    TournamentInfoRowsDef partial;
    partial.tableHasMixedName = true;
    // Rebuys exist but rebuyAllowed stays false, so both rebuy rows are left out. The add-on has
    // its two flags set and keeps its row.
    partial.rebuys = true;
    partial.addon = partial.addonAllowed = true;
    EXPECT_EQ(joined(tournamentInfoRowKeys(partial)),
              "table-name " + common + " " + levels + " addon-time-left");
}

TEST(TournamentInfoRows, CountdownStandsStillDuringABreak) {
    CLevelCountdown countdown;
    const std::int64_t now = 1'700'000'000;
    // The record arrived 5 seconds before now, so a level with 125 seconds left at receipt has 120
    // left at now.
    const std::uint32_t received = static_cast<std::uint32_t>(now - 5);
    countdown.takeLevel(0, received, now);
    EXPECT_EQ(countdown.secondsLeft(125, received, false, now), 120);
    // This call also moves the stored elapsed time to 6 seconds. The break check below depends on
    // it: 125 - 6 = 119 although 30 seconds have passed.
    EXPECT_EQ(countdown.secondsLeft(125, received, false, now + 1), 119);
    // A break: the count keeps the value it reached.
    EXPECT_EQ(countdown.secondsLeft(125, received, true, now + 30), 119);
    // Never below 0.
    EXPECT_EQ(countdown.secondsLeft(125, received, false, now + 500), 0);
    // A new level record restarts the count from its own receipt.
    countdown.takeLevel(received, received + 600, now + 601);
    // The new record was received at now + 595 and is taken at now + 601, so 6 seconds have
    // already gone.
    EXPECT_EQ(countdown.elapsed(), 6);
    // The break flag is set, so the later clock is ignored and the result is 300 - 6 = 294.
    EXPECT_EQ(countdown.secondsLeft(300, received + 600, true, now + 700), 294);
}

TEST(LayoutMenu, ItemsAndTheSaveLimit) {
    // Without saved layouts the menu still holds its four fixed commands. Saved names are added
    // after them, so the fixed ones keep indexes 0 to 3.
    const auto none = layoutMenuItems(keyAsText, {}, 0, "");
    ASSERT_EQ(none.size(), 4u);
    EXPECT_EQ(none[0].id, kTileCommand);
    EXPECT_STREQ(none[0].shortcut, "Ctrl+9");
    EXPECT_EQ(none[1].id, kCascadeCommand);
    EXPECT_STREQ(none[1].shortcut, "Ctrl+0");
    EXPECT_EQ(none[2].id, kSaveLayoutCommand);
    EXPECT_EQ(none[3].id, kManageLayoutsCommand);
    EXPECT_EQ(none[3].text, "dlg.table.context-menu.manage-tables-layouts");
    EXPECT_TRUE(canSaveAnotherLayout(listedLayoutCount(none)));

    // Nine names are more than the menu can list, which shows that the surplus is cut off.
    std::vector<CStringUtf8> nine;
    for (int i = 1; i <= 9; ++i)
        nine.push_back(CStringUtf8(("layout " + std::to_string(i)).c_str()));
    const auto full = layoutMenuItems(keyAsText, nine, 3, "layout 2");
    // Four fixed items plus the first seven of the nine names make 11. Names eight and nine get no
    // item.
    ASSERT_EQ(full.size(), 11u);
    EXPECT_EQ(listedLayoutCount(full), 7);
    // The save limit works on the number of listed layouts, and seven is already full.
    EXPECT_FALSE(canSaveAnotherLayout(listedLayoutCount(full)));
    for (std::size_t i = 4; i < full.size(); ++i) {
        // Command ids follow the position in the list: item 4 gets kFirstLayoutCommand, item 5 the
        // next id, and so on. An id therefore stands for a place in the current list, not for a
        // fixed name.
        EXPECT_EQ(full[i].id, kFirstLayoutCommand + static_cast<int>(i) - 4);
        EXPECT_EQ(full[i].text, nine[i - 4]);
        // Mode 3 checks the item whose name is the current one. "layout 2" is the second name, so
        // it sits at index 4 + 1 = 5.
        EXPECT_EQ(full[i].checked, i == 5) << i;
    }
    EXPECT_EQ(full.back().id, kLastLayoutCommand);

    // Six names leave one place free below the limit of seven, so saving is allowed again.
    const std::vector<CStringUtf8> six(nine.begin(), nine.begin() + 6);
    EXPECT_TRUE(canSaveAnotherLayout(listedLayoutCount(layoutMenuItems(keyAsText, six, 0, ""))));
    // Checks follow the mode: tiled, cascaded, or a name only in the named mode.
    const std::pair<int, std::set<int>> modes[] = {
        {1, {kTileCommand}}, {2, {kCascadeCommand}}, {0, {}}, {3, {kFirstLayoutCommand + 1}}};
    for (const auto& [mode, checked] : modes) {
        // Collects the ids of the checked items, so a stray second check mark fails the comparison
        // as surely as a missing one.
        std::set<int> got;
        for (const LayoutMenuItemDef& item : layoutMenuItems(keyAsText, six, mode, "layout 2"))
            if (item.checked)
                got.insert(item.id);
        EXPECT_EQ(got, checked) << mode;
    }
}

TEST(LayoutMenu, StorableNames) {
    // A name must be non-empty, at most 64 characters long, and free of slashes, backslashes and
    // control characters, including 0x7f. Spaces and non-Latin letters are accepted.
    const std::pair<std::string, bool> cases[] = {
        {"Four tables", true},
        {"", false},
        {"a/b", false},
        {"..\\x", false},
        {"a\tb", false},
        {"line\nfeed", false},
        {std::string("del\x7f"), false},
        {std::string(64, 'x'), true},
        {std::string(65, 'x'), false},
        {"Столы", true},
        // 64 two-byte characters: 128 bytes, still 64 characters.
        {[] {
             // Builds the two-byte UTF-8 form of one accented letter 64 times. A limit that
             // counted bytes would refuse this name.
             std::string s;
             for (int i = 0; i < 64; ++i)
                 s += "\xc3\xa9";
             return s;
         }(),
         true},
    };
    for (const auto& [name, ok] : cases)
        EXPECT_EQ(isStorableLayoutName(CStringUtf8(name.c_str())), ok) << name;
}

TEST(AntiBotCode, CodesHaveFourDigitsAndNoLeadingZero) {
    // A fixed seed makes the 5000 draws the same on each run, so the counts checked below cannot
    // fail by chance.
    CAntiBotCodeGenerator generator(12345);
    std::set<std::uint32_t> seen;
    std::set<std::uint32_t> firstDigits;
    for (int i = 0; i < 5000; ++i) {
        const std::uint32_t code = generator.next();
        ASSERT_GE(code, 1000u);
        ASSERT_LE(code, 9999u);
        seen.insert(code);
        // Dividing by 1000 leaves the first digit, for example 4721 / 1000 = 4. The digits 1 to 9
        // should each turn up.
        firstDigits.insert(code / 1000);
    }
    EXPECT_EQ(firstDigits.size(), 9u);
    // There are 9000 possible codes, and 5000 even draws would give about 3800 different ones. The
    // bound of 3000 leaves room but still catches a generator that repeats itself early.
    EXPECT_GT(seen.size(), 3000u);
    // Two generators from the random device do not run in step.
    CAntiBotCodeGenerator a, b;
    int same = 0;
    // The comparison is evaluated first and adds 1 or 0. Both generators advance on each pass, so
    // their draws stay paired.
    for (int i = 0; i < 8; ++i)
        same += a.next() == b.next() ? 1 : 0;
    // Single matches may happen by chance. Only eight equal draws out of eight would mean that
    // both run the same sequence.
    EXPECT_LT(same, 8);
}

TEST(AntiBotCode, CountdownAndExactCompare) {
    const std::int64_t start = 50'000;
    // Each pair holds milliseconds since the start and the seconds shown. A second counts once it
    // is complete: 999 ms still shows 15, 1000 ms shows 14 and 14,999 ms shows 1. A clock set back
    // by 200 ms counts as no time elapsed.
    const std::pair<std::int64_t, std::uint32_t> times[] = {
        {0, 15}, {999, 15}, {1000, 14}, {14'999, 1}, {-200, 15}};
    for (const auto& [after, left] : times) {
        const std::uint32_t elapsed = antiBotElapsedMs(start, start + after);
        EXPECT_FALSE(antiBotTimedOut(elapsed)) << after;
        EXPECT_EQ(antiBotSecondsLeft(elapsed), left) << after;
    }
    // The limit itself is already a timeout: at exactly 15,000 ms the code has expired.
    EXPECT_TRUE(antiBotTimedOut(antiBotElapsedMs(start, start + 15'000)));
    // A gap of an hour, far past the limit, must still read as a timeout.
    EXPECT_TRUE(antiBotTimedOut(antiBotElapsedMs(start, start + 3'600'000)));

    // The typed text is compared as text, not as a number. "04721" and " 4721" could both be read
    // as 4721, yet they are refused because the characters differ.
    const std::pair<const char*, bool> typed[] = {
        {"4721", true}, {" 4721", false}, {"4721 ", false}, {"04721", false},
        {"472", false}, {"", false},      {"4721\n", false}};
    for (const auto& [text, ok] : typed)
        EXPECT_EQ(antiBotCodeMatches(text, 4721), ok) << text;
}

// A Chinese table of four seats; seats 0, 1 and 3 take part.
CClientGameState chineseState(std::uint32_t batch, std::int32_t tableState) {
    CClientGameState state(4);
    const std::pair<std::uint32_t, const char*> players[] = {
        {11, "ann"}, {12, "bob"}, {0, ""}, {14, "dan"}};
    for (std::size_t i = 0; i < 4; ++i) {
        state.seats[i].id = players[i].first;
        state.seats[i].nk = players[i].second;
        // The empty seat has id 0 and gets no flags, so it gets no column on the results board.
        state.seats[i].flags = players[i].first ? 0x2 : 0;
    }
    // Seat 3 has a display name that differs from its nick "dan", so a header shows which of the
    // two was used.
    state.seats[3].dn = "Dan D.";
    state.chineseBatch = batch;
    state.tableState = tableState;
    // Hands 1 to 3 give player 11 plus 12 points per hand number and player 12 the same as a loss.
    // Player 14 has no entry at all, which the board must show as +0.
    for (std::int32_t hand = 1; hand <= 3; ++hand) {
        CChineseHandResults results(hand);
        results.setPoints(11, 12 * hand);
        results.setPoints(12, -12 * hand);
        state.chineseHandResults.push_back(results);
    }
    return state;
}

// Writes a row as one string and marks the tint after each value, (g) for positive and (r) for
// negative. Text and colour are thus checked together, and a zero carries no mark.
std::string rowText(const CChineseResultsBoard& board, int row) {
    std::string out;
    for (int c = 0; c < board.columnCount(); ++c) {
        const ChineseResultCell cell = board.cell(row, c);
        out += std::string(c ? " " : "") + cell.text.c_str() +
               (cell.tint == PointsTint::Positive   ? "(g)"
                : cell.tint == PointsTint::Negative ? "(r)"
                                                    : "");
    }
    return out;
}

TEST(ChineseResults, CollapsedShowsTheLastFinishedHand) {
    struct Case {
        std::uint32_t batch;
        std::int32_t state;
        const char* row;
    };
    // The batch number names the current hand, and state 3 means that this hand counts as
    // finished. Batch 3 in state 2 shows hand 2 with 24 points, while in state 3 it shows hand 3
    // with 36. Batch 1 in state 2 has no finished hand, so each cell holds the none text.
    const Case cases[] = {
        {1, 2, "none none none"},
        {3, 2, "+24(g) -24(r) +0"},
        {3, 3, "+36(g) -36(r) +0"},
        {2, 2, "+12(g) -12(r) +0"},
    };
    for (const Case& c : cases) {
        const CChineseResultsBoard board(
            chineseState(c.batch, c.state), false, false, [](const char* key) {
                return std::string(key) == "common-string.none-value" ? CStringUtf8("none")
                                                                      : CStringUtf8(key);
            });
        EXPECT_EQ(board.rowCount(), 1);
        // A collapsed board has one column per participant and no hand-number column.
        EXPECT_EQ(board.columnCount(), 3);
        EXPECT_EQ(rowText(board, 0), c.row) << c.batch << "/" << c.state;
    }
}

TEST(ChineseResults, ExpandedListsTheFinishedHandsWithNames) {
    const auto texts = [](const char* key) {
        const std::map<std::string, const char*> known = {
            {"dlg.table-chinese-hands-results.header.player", "P:%1"},
            {"dlg.table-chinese-hands-results.header.anonimus-player", "#%1"},
            {"dlg.table-chinese-hands-results.header.hand-number", "Hand"}};
        // Keys outside the map come back unchanged, so an unexpected key would be visible in a
        // failed header check.
        const auto it = known.find(key);
        return CStringUtf8(it == known.end() ? key : it->second);
    };
    const CChineseResultsBoard board(chineseState(4, 2), true, true, texts);
    // Batch 4 is still being played in state 2, so the rows are hands 1 to 3.
    EXPECT_EQ(board.rowCount(), 3);
    // The expanded board puts the hand number in column 0, which moves the three participants to
    // columns 1 to 3.
    EXPECT_EQ(board.columnCount(), 4);
    EXPECT_EQ(board.header(0), "Hand");
    EXPECT_EQ(board.header(1), "P:ann");
    EXPECT_EQ(board.header(3), "P:Dan D.");
    // Column 4 lies past the last participant. It falls back to the anonymous format, filled with
    // 4 - 1 = 3.
    EXPECT_EQ(board.header(4), "#3");
    EXPECT_EQ(rowText(board, 0), "1 +12(g) -12(r) +0");
    EXPECT_EQ(rowText(board, 2), "3 +36(g) -36(r) +0");
    // State 3 counts batch 4 as finished and gives four rows, although just three results are
    // stored. The row count follows the batch and the state, not the length of the result list.
    EXPECT_EQ(CChineseResultsBoard(chineseState(4, 3), true, false, texts).rowCount(), 4);
    // Before the first batch the count stays at 0 and does not become negative.
    EXPECT_EQ(CChineseResultsBoard(chineseState(0, 2), true, false, texts).rowCount(), 0);
    // Nicks without the room's display-name switch.
    EXPECT_EQ(CChineseResultsBoard(chineseState(4, 2), false, false, texts).header(2), "P:dan");
}

TEST(ChineseCombinations, CycleRunsFromTheStrongestAndWraps) {
    // Two pairs (kings, fives): kings, fives, kings; a fresh list starts at -1.
    int position = -1;
    const int expected[] = {0, 1, 0, 1};
    for (const int want : expected) {
        position = nextCombinationPosition(position, 2);
        EXPECT_EQ(position, want);
    }
    // A position left from a longer list lies outside the new one, and the next step starts at the
    // strongest combination again. The same holds for a value below -1.
    EXPECT_EQ(nextCombinationPosition(5, 2), 0);
    EXPECT_EQ(nextCombinationPosition(-7, 3), 0);
    EXPECT_EQ(nextCombinationPosition(-1, 1), 0);
}

// Builds four rummy seats with seat 2 empty, its id 0. The auxValue fields are 0, 10, 20 and 30,
// and they reappear as the totals in the result tests.
CRummyClientGameState rummyState() {
    CRummyClientGameState state(4);
    const char* nicks[] = {"ann", "bob", "", "dan"};
    for (std::uint32_t i = 0; i < 4; ++i) {
        state.seats[i].id = nicks[i][0] ? 100 + i : 0;
        state.seats[i].nk = nicks[i];
        state.seats[i].auxValue = static_cast<std::int32_t>(10 * i);
    }
    return state;
}

TEST(RummyResults, RowsSortByResultThenScoreAndSkipUnknownSeats) {
    CRummyClientGameState state = rummyState();
    EXPECT_TRUE(rummyResultRows(state).empty());
    // An earlier hand comes first in the list. Its 99 must not appear, since the rows are taken
    // from the last hand alone.
    CRummyHandResults old(1);
    old.setResult(0, {99, 0, 0, 0});
    CRummyHandResults last(2);
    last.setResult(0, {40, 0, 0, 1});
    last.setResult(1, {0, 52, 520, 0});
    last.setResult(3, {12, 0, 0, 1});
    // Its result and score of 0 would rank it level with bob, so a missing seat check would change
    // the row count.
    last.setResult(9, {0, 0, 0, 0});  // no such seat
    state.handResults = {old, last};
    const std::vector<RummyResultRow> rows = rummyResultRows(state);
    ASSERT_EQ(rows.size(), 3u);
    // The fourth value is the result code and sorts first, so bob with 0 leads. Dan and ann share
    // code 1, and the lower score goes first: 12 before 40.
    EXPECT_EQ(rows[0].name, "bob");
    EXPECT_EQ(rows[1].name, "dan");
    // The total comes from the seat's auxValue, 10 * 3 for seat 3, not from the hand result.
    EXPECT_EQ(rows[1].total, 30);
    EXPECT_EQ(rows[2].name, "ann");
    EXPECT_EQ(rows[2].result.score, 40);
    EXPECT_STREQ(rummyResultKey(0), "dlg.table-rummy-results.player-win");
    EXPECT_STREQ(rummyResultKey(3), "dlg.table-rummy-results.player-play");
    // A code without a text gives an empty key rather than a null pointer.
    EXPECT_STREQ(rummyResultKey(4), "");
}

TEST(RummyScoreBoard, RowsFramedByStartAndTotal) {
    CRummyClientGameState state = rummyState();
    state.seats[2].id = 102;  // four occupied seats
    // Stores hands 5, 6 and 7 with plus or minus the hand number as the second value. Each cell
    // then shows which hand and which seat it came from.
    for (std::int32_t hand = 5; hand <= 7; ++hand) {
        CRummyHandResults results(hand);
        results.setResult(0, {0, hand, 0, 0});
        results.setResult(3, {0, -hand, 0, 1});
        state.handResults.push_back(results);
    }
    const RummyScoreBoard board = rummyScoreBoard(state);
    // Three hands are stored, but the four rows are start, 6, 7 and total. Hand 5 gets no row of
    // its own.
    ASSERT_EQ(board.rows.size(), 4u);
    EXPECT_EQ(board.seatColumns, (std::vector<std::uint32_t>{0, 1, 2, 3}));
    std::vector<std::string> deal;
    // Reads one row more than the board has, to show that a row past the end gives an empty text.
    for (std::size_t r = 0; r < 5; ++r)
        deal.push_back(rummyDealText(board, r, keyAsText).c_str());
    EXPECT_EQ(deal, (std::vector<std::string>{"dlg.table-rummy-scoreboard.start", "6", "7",
                                              "dlg.table-rummy-scoreboard.total", ""}));
    EXPECT_EQ(rummySeatCell(board, 1, 1), "6");
    // Column 0 belongs to the deal text, so a seat's cell is one to the right of its index in
    // seatColumns. Column 4 is seat 3.
    EXPECT_EQ(rummySeatCell(board, 1, 4), "-6");
    EXPECT_EQ(rummySeatCell(board, 1, 2), "0");   // no entry
    EXPECT_EQ(rummySeatCell(board, 3, 4), "30");  // the running total
    // The deal column, a column past the last seat and a row past the end each give an empty cell,
    // so callers may ask outside the grid.
    EXPECT_EQ(rummySeatCell(board, 1, 0), "");
    EXPECT_EQ(rummySeatCell(board, 1, 5), "");
    EXPECT_EQ(rummySeatCell(board, 9, 1), "");

    // No results yet: only the start row, with the totals.
    const RummyScoreBoard empty = rummyScoreBoard(rummyState());
    ASSERT_EQ(empty.rows.size(), 1u);
    // The empty seat 2 is left out here, while the board above had four columns because its seat
    // was given an id.
    EXPECT_EQ(empty.seatColumns.size(), 3u);
    EXPECT_EQ(rummyDealText(empty, 0, keyAsText), "dlg.table-rummy-scoreboard.start");
}

TEST(TableMenuRules, ControlsPerTable) {
    TableMenuTableDef cash;
    TableMenuTableDef tournament;
    tournament.tournament = true;
    TableMenuTableDef flagged;
    flagged.flags = 0x400 | 0x4000;
    // Runs the whole control list through the creation rule for one table and returns the ids that
    // pass. The sets can then be compared without regard to list order.
    const auto created = [](const TableMenuTableDef& table, bool node) {
        std::set<int> ids;
        for (const TableMenuControlDef& def : tableMenuControls())
            if (tableMenuControlCreated(def, table, node))
                ids.insert(def.id);
        return ids;
    };
    const std::set<int> always = {40103, 40104, 40112, 40117, 11631};
    // Without a node the cash table keeps just these five controls. With a node, further ones
    // depend on the kind of table and its flags.
    EXPECT_EQ(created(cash, false), always);
    const std::set<int> cashIds = created(cash, true);
    EXPECT_TRUE(cashIds.count(41673));
    EXPECT_FALSE(cashIds.count(41674) || cashIds.count(41720));
    EXPECT_FALSE(cashIds.count(41713) || cashIds.count(11773));
    const std::set<int> tournamentIds = created(tournament, true);
    // The cash table's 41673 gives way to 41674 and 41720 in a tournament, so the two kinds never
    // show both here.
    EXPECT_FALSE(tournamentIds.count(41673));
    EXPECT_TRUE(tournamentIds.count(41674) && tournamentIds.count(41720));
    const std::set<int> flaggedIds = created(flagged, true);
    // Both controls are missing from the plain cash table and appear once the two flag bits are
    // set.
    EXPECT_TRUE(flaggedIds.count(41713) && flaggedIds.count(11773));
    // The next big blind's sit-out at poker only; every table sits out for the next hand.
    for (const char letter : {'H', 'S', 'N', 'A', 'V', 'W'}) {
        TableMenuTableDef game;
        game.gameType = letter;
        const std::set<int> ids = created(game, true);
        const bool rummy = letter == 'A' || letter == 'V' || letter == 'W';
        EXPECT_EQ(ids.count(11725) == 1, !rummy) << letter;
        EXPECT_EQ(ids.count(11602), 1u) << letter;
    }
    // Adding or removing a control changes this total, so the number has to be updated along with
    // the list.
    EXPECT_EQ(tableMenuControls().size(), 24u);
}

TEST(TableMenuRules, BlindItemsAndStraddle) {
    struct Case {
        bool tournament;
        std::uint32_t flags;
        char game;
        std::uint32_t seat;
        bool blindsDisabled;
        bool straddle;
    };
    // A straddle needs flag 0x20, a cash table, a seat other than 255 and a fitting game. The
    // first case meets these conditions, and the next four each break one. The blind items are
    // disabled for 'K', and for 'O' when flag 0x2000 is set, yet the straddle stays enabled in
    // both.
    const Case cases[] = {
        {false, 0x20, 'H', 3, false, true},  {false, 0x20, 'H', 255, false, false},
        {true, 0x20, 'H', 3, false, false},  {false, 0, 'H', 3, false, false},
        {false, 0x20, 'S', 3, false, false}, {false, 0x20, 'K', 3, true, true},
        {false, 0x2020, 'O', 3, true, true}, {false, 0x20, 'N', 3, false, false},
    };
    for (const Case& c : cases) {
        // The values are filled in by position, so the order of the struct's members matters:
        // tournament, flags, game, seat.
        const TableMenuTableDef table{c.tournament, c.flags, c.game, c.seat};
        EXPECT_EQ(tableMenuBlindItemsDisabled(table), c.blindsDisabled) << c.game << c.flags;
        EXPECT_EQ(tableMenuStraddleEnabled(table), c.straddle) << c.game << c.flags << c.seat;
    }
}

TEST(TableMenuRules, CheckClickRouting) {
    struct Case {
        bool menuRan;
        bool tableCheck;
        int id;
        CheckClickRoute route;
    };
    // The order of the rules decides. An option id such as 40112 goes to AppOption even when the
    // menu ran. Otherwise a menu that ran wins, then a check offered by the table, and last the id
    // itself: 41719 locks the orientation, 11631 opens the dealer chat, and 11773 has no handler.
    const Case cases[] = {
        {true, true, 40103, CheckClickRoute::Menu},
        {true, false, 41719, CheckClickRoute::Menu},
        {false, true, 11602, CheckClickRoute::TableCheck},
        {false, true, 41719, CheckClickRoute::TableCheck},
        {false, false, 41719, CheckClickRoute::LockOrientation},
        {false, true, 11631, CheckClickRoute::TableCheck},
        {false, false, 11631, CheckClickRoute::DealerChat},
        {false, false, 11773, CheckClickRoute::NoHandler},
        // The options window's settings, whatever the table offers for them.
        {false, false, 11620, CheckClickRoute::AppOption},
        {false, true, 11603, CheckClickRoute::AppOption},
        {true, false, 40112, CheckClickRoute::AppOption},
        {false, false, 40112, CheckClickRoute::AppOption},
    };
    for (const Case& c : cases)
        EXPECT_EQ(routeTableMenuCheck(c.menuRan, c.tableCheck, c.id), c.route) << c.id;
}

TEST(PlayerStatistics, PercentTextsAndTheRecordShown) {
    // Values are tenths of a percent. 235 becomes 23.5, while a zero after the point is dropped,
    // so 240 becomes 24 and 1000 becomes 100.
    const std::pair<std::uint32_t, const char*> percents[] = {
        {235, "23.5"}, {240, "24"}, {1000, "100"}, {5, "0.5"}, {0, "0"}, {1, "0.1"}};
    for (const auto& [tenths, text] : percents)
        EXPECT_EQ(statisticPercentText(tenths), text) << tenths;

    // The three records belong to one player, and two of them are for 'H'. The first differs in
    // its game, so matching on the player alone would pick the wrong one.
    std::vector<CPlayerStatisticInfo> records(3);
    records[0].plr1 = 7;
    records[0].GT = 'O';
    records[1].plr1 = 7;
    records[1].GT = 'H';
    records[1].numHands = 50;
    records[2].plr1 = 7;
    records[2].GT = 'H';
    const CPlayerStatisticInfo* shown = statisticRecordFor(records, 7, 'H');
    ASSERT_NE(shown, nullptr);
    // The count of 50 marks the earlier of the two 'H' records, so the first match is the one
    // returned.
    EXPECT_EQ(shown->numHands, 50u);
    EXPECT_EQ(statisticRecordFor(records, 8, 'H'), nullptr);  // another player's reply
    EXPECT_EQ(statisticRecordFor(records, 7, 'S'), nullptr);
}

}  // namespace vztest::infopanelrules
