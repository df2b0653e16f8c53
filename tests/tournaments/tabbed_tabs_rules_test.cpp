// The rules of the tabbed tournament lobby's players and tables tabs: entry rows (places,
// names, colour precedence, captions, bounties), the pair and countdown texts, the tables list's
// record removal, open windows, icon strip, seat pictures and row texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/registry/ZevazDialogsHolder.h"
#include "tests/tournaments/tournaments_test_support.h"
#include "tournaments/tabbed/PlayersTab.h"
#include "tournaments/tabbed/TablesTab.h"

namespace vztest::tabbedtabsrules {

using kel::base::CStringUtf8;
using Zevaz::CPlayerInTournamentInfo;
using Zevaz::CTableInfo;
using namespace Zevaz::forms;

// Returns a std::string, so the comparisons against literals go by content and a failure prints
// readable text.
std::string text(const CStringUtf8& s) {
    return s.c_str();
}

// Places are zero-based, and -1 stands for a place not yet known. An outLevel of -1 means still in
// the tournament; any test that wants a player who is out must overwrite it.
CPlayerInTournamentInfo entry(std::int32_t place, std::int32_t placeTo) {
    CPlayerInTournamentInfo p;
    p.id = 7;
    p.nick = "bob";
    p.place = place;
    p.placeTo = placeTo;
    p.outLevel = -1;
    p.cash = 1500;
    return p;
}

// Holds the captions and templates the player rows look up. In the name template, %1 takes the
// nick and the other two take the entry's number and the number of entries.
vztest::CMapTexts playerTexts() {
    vztest::CMapTexts texts;
    texts.set("dlg.tournament-lobby.players.nick-with-entry", "%1 (%2/%3)");
    texts.set("dlg.tournament-lobby.lstprize.hdr.rank", "#");
    texts.set("dlg.tournament-lobby.lstprize.hdr.prize", "Prize");
    texts.set("dlg.tournament-lobby.lstprize.hdr.bounty", "Bounty");
    texts.set("common-string.none-value", "-");
    return texts;
}

TEST(TabbedLobbyTabsRules, PlacesOfEntries) {
    struct Case {
        std::int32_t place, placeTo, expected, expectedTo;
        const char* text;
    };
    // Shown places are one more than the stored ones, and equal ends collapse to a single number.
    // Each end falls back to its expected value on its own: in the last case place -1 gives way to
    // expected 2, shown as 3, while placeTo 9 is known and shows as 10, so expectedTo 5 is
    // ignored.
    const Case cases[] = {
        {4, 4, 0, 0, "5"},
        {-1, -1, 10, 10, "11"},
        {7, 9, 0, 0, "8 - 10"},
        {-1, 9, 2, 5, "3 - 10"},
    };
    for (const Case& c : cases) {
        CPlayerInTournamentInfo p = entry(c.place, c.placeTo);
        p.expectedPlace = c.expected;
        p.expectedPlaceTo = c.expectedTo;
        EXPECT_EQ(text(playersTabPlaceText(p)), c.text) << c.place << " " << c.placeTo;
    }
}

TEST(TabbedLobbyTabsRules, PlayerRowsNamesColoursCaptionsAndBounties) {
    vztest::CScopedTestCurrencies money;
    const vztest::CMapTexts texts = playerTexts();
    Zevaz::CTournamentInfoEx running;
    running.state = 'R';
    Zevaz::CTournamentInfoEx registering;
    registering.state = 'G';
    CPlayersTabRowInputs in;
    in.prizeColumn = true;

    // Two entries: each named with its number.
    CPlayerInTournamentInfo second = entry(2, 2);
    // More than one entry switches the name to the numbered form. The index is zero-based, so
    // index 1 of 2 entries reads "(2/2)".
    second.entryCnt = 2;
    second.plEntryIdx = 1;
    Zevaz::scl::CTouchedListViewCellData cell;
    fillPlayersTabRow(second, running, in, texts, cell);
    EXPECT_EQ(text(cell.leftText), "bob (2/2)");
    EXPECT_EQ(text(cell.rightText), "3");
    EXPECT_EQ(text(cell.rightSubText), "1500 chips");
    EXPECT_EQ(cell.leftTextColor, in.activePlayerColor) << "still in: the active colour";

    // Colour precedence: own entry over the mark, the mark over the active colour.
    struct Case {
        bool own, pro;
        std::int32_t outLevel;
        Zevaz::scl::ColorWord colour;
    };
    // The mark's colour is given as 0x0000FF and comes back with its top byte filled, as
    // 0xFF0000FF. A player who is out and neither marked nor the user's own gets 0, meaning no
    // colour set, but an own entry keeps its colour even after going out.
    const Case colours[] = {
        {true, true, -1, in.userItemColor},       {false, true, -1, 0xFF0000FFu},  // the mark's red
        {false, false, -1, in.activePlayerColor}, {false, false, 3, 0},
        {true, false, 3, in.userItemColor},
    };
    for (const Case& c : colours) {
        CPlayerInTournamentInfo p = entry(0, 0);
        p.pro = c.pro;
        p.proColor = 0x0000FF;
        p.outLevel = c.outLevel;
        // A copy for each case keeps ownEntry from carrying over into the next case or into the
        // rows built from the same inputs further down.
        CPlayersTabRowInputs own = in;
        own.ownEntry = c.own;
        Zevaz::scl::CTouchedListViewCellData row;
        fillPlayersTabRow(p, running, own, texts, row);
        EXPECT_EQ(row.leftTextColor, c.colour) << c.own << c.pro << c.outLevel;
        // The chips text at the right has to follow the same precedence as the name, so both are
        // held against one expected colour.
        EXPECT_EQ(row.rightSubTextColor, c.colour);
    }

    // Before the start no prize column: the none text, no colour.
    CPlayersTabRowInputs before = in;
    before.prizeColumn = false;
    Zevaz::scl::CTouchedListViewCellData early;
    // The entry still has its 1500 chips and an outLevel of -1, so the none text and the missing
    // active colour come from the inputs and the state, not from an empty entry.
    fillPlayersTabRow(entry(0, 0), registering, before, texts, early);
    EXPECT_EQ(text(early.rightSubText), "-");
    EXPECT_EQ(early.leftTextColor, 0u);

    // Without the column captions each text carries its own, and a bounty follows the prize.
    Zevaz::CTournamentInfoEx bounty = running;
    // The bounty shown is one sum: the player's own knockout reward of 300 plus the tournament's
    // bounty value of 200 gives the 500 chips expected below. Money type 'T' makes the amount read
    // as chips.
    bounty.bnty_useKnockout = true;
    bounty.bnty_useBounty = true;
    bounty.bnty_bountyValue = 200;
    bounty.bnty_MoneyType = 'T';
    CPlayerInTournamentInfo hunted = entry(0, 0);
    hunted.bntyKnockoutReward = 300;
    hunted.bounty = true;
    CPlayersTabRowInputs bare = in;
    // With a header flag off, the row puts the caption in front of the value itself, as in "#: 1".
    // The flags left alone in the shared inputs give the plain texts checked earlier.
    bare.rankHeader = false;
    bare.prizeHeader = false;
    bare.tableIdHeader = true;
    hunted.tableId = 77;
    Zevaz::scl::CTouchedListViewCellData labelled;
    fillPlayersTabRow(hunted, bounty, bare, texts, labelled);
    EXPECT_EQ(text(labelled.rightText), "#: 1");
    EXPECT_EQ(text(labelled.rightSubText), "Prize: 1500 chips, Bounty: 500 chips");
    EXPECT_EQ(text(labelled.leftSubText), "77") << "the table while running";
    Zevaz::scl::CTouchedListViewCellData captioned;
    // Same player and same tournament as the labelled row; just the header flags differ, so they
    // alone decide whether the bounty is added.
    fillPlayersTabRow(hunted, bounty, in, texts, captioned);
    EXPECT_EQ(text(captioned.rightSubText), "1500 chips") << "no bounty beside a prize caption";
    bare.prizeColumn = false;
    Zevaz::scl::CTouchedListViewCellData notRunning;
    // The player still has table id 77, yet the text stays empty because the tournament is not
    // running.
    fillPlayersTabRow(hunted, registering, bare, texts, notRunning);
    EXPECT_EQ(text(notRunning.leftSubText), "");
}

TEST(TabbedLobbyTabsRules, IntPairsAndCountdownsReplaceOnlyTheirPlaceholders) {
    // The first number is signed and the second unsigned: -1 keeps its sign, and 4000000000, which
    // is beyond the signed 32-bit range, must not turn negative.
    EXPECT_EQ(text(formatIntPair("%1/%2", -1, 7)), "-1/7");
    // A percent sign before an unknown character is dropped and the character kept, so "%x" gives
    // "x". A lone percent sign at the end, as in the next format, vanishes too.
    EXPECT_EQ(text(formatIntPair("%x%1", 3, 0)), "x3");
    EXPECT_EQ(text(formatIntPair("%2 of %1%", 2, 4000000000u)), "4000000000 of 2");
    // The text is read once from left to right: "%%" is used up as one percent sign, so the 1
    // after it is plain text and 5 is not inserted.
    EXPECT_EQ(text(formatIntPair("%%1", 5, 6)), "%1") << "a percent sign yields itself";

    // A fixed current time makes the differences exact and independent of the clock of the machine
    // running the test.
    const CStringUtf8 now = "2030-01-01 00:00:00";
    struct Case {
        const char* until;
        const char* format;
        const char* text;
    };
    // The time left is split into days, hours, minutes and seconds: 65 seconds give 0, 0, 1 and 5.
    // A moment already past stops at zero instead of going negative, while an empty, all-zero or
    // unreadable date gives the fallback text. In the last case the %s must not consume a number,
    // or the four values would shift.
    const Case cases[] = {
        {"2030-01-02 01:01:01", "%dd %dh %dm %ds", "1d 1h 1m 1s"},
        {"2029-12-31 00:00:00", "%dd %dh %dm %ds", "0d 0h 0m 0s"},
        {"", "%dd", "none"},
        {"0000-00-00 00:00:00", "%dd", "none"},
        {"not a date", "%dd", "none"},
        // A skin text with a conversion of another kind shows it as written.
        {"2030-01-01 00:01:05", "%s left: %dd %dh %dm %ds", "%s left: 0d 0h 1m 5s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(countdownText(c.format, c.until, now, "none")), c.text) << c.until;
}

CTableInfo table(std::uint32_t id, const char* name = "T") {
    CTableInfo t;
    t.tableId = id;
    t.name = name;
    return t;
}

TEST(TabbedLobbyTabsRules, RemovingATableRepairsTheShownRows) {
    CTablesInfoList list;
    for (std::uint32_t id : {10u, 11u, 12u, 13u})
        list.items.push_back(table(id));
    // Rows hold indexes into items, not table ids, in the order shown: 3, 1, 0 means tables 13,
    // 11, 10. Each removal from items therefore has to correct them.
    list.rows = {3, 1, 0};  // 12 filtered out
    // Styles are keyed by table id, so they need no renumbering when items move; the removed
    // table's style just has to go.
    list.styles[11] = Zevaz::utils::CLabelStyle(R"({"text-color":"#FF0000"})");
    list.styles[12] = Zevaz::utils::CLabelStyle(R"({"text-color":"#00FF00"})");

    EXPECT_TRUE(removeTableById(list, 11));
    EXPECT_EQ(list.items.size(), 3u);
    // Table 11 was item 1. The row pointing at 1 is dropped, 3 becomes 2 because it lay behind the
    // gap, and 0 stays.
    EXPECT_EQ(list.rows, (std::vector<std::uint32_t>{2, 0})) << "13 moved down, 11 gone";
    EXPECT_EQ(list.styles.count(11), 0u);
    EXPECT_EQ(list.rowAt(0).tableId, 13u);

    // The result tells whether a shown row was lost, not whether a table was removed. Table 12 is
    // item 1 by now and no row points at it, but it still leaves the items, and row value 2 has to
    // drop to 1.
    EXPECT_FALSE(removeTableById(list, 12)) << "not shown: removed without a reload";
    EXPECT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.styles.count(12), 0u);
    EXPECT_EQ(list.rows, (std::vector<std::uint32_t>{1, 0}));
    // An unknown id also gives false and leaves the list as it was, so a caller cannot tell this
    // case from a hidden table by the result.
    EXPECT_FALSE(removeTableById(list, 99));
    EXPECT_EQ(list.items.size(), 2u);
}

TEST(TabbedLobbyTabsRules, OpenTablesComeFromOneScanOfTheRegistry) {
    Zevaz::gui::CZevazDialogsHolder holder;
    int dialogs[4];
    const auto add = [&](int i, const char* key) {
        // The registered pointers are addresses of plain ints, there to be distinct and not null.
        // Only the keys may matter to the code under test: a call through one of these pointers
        // would be undefined behaviour.
        holder.registerZevazDialog(reinterpret_cast<Zevaz::gui::IZevazDialog*>(&dialogs[i]), key);
    };
    add(0, "7_e");
    add(1, "8_e_2");
    add(2, "9_p_e");
    add(3, "4711");
    COpenTables open;
    // The scan has to come before the questions: isOpen gets just the table and answers from what
    // the scan collected.
    open.scan(&holder);

    struct Case {
        std::uint32_t id;
        bool fastFold;
        std::uint32_t maxEntries;
        bool open;
    };
    // A key without a number, "7_e", counts as entry 0 and needs a limit of at least 1. A numbered
    // key such as "8_e_2" counts for fast-fold tables alone, which is why table 8 without the flag
    // is not open even with a limit of 4. A bare number like "4711" is no table key.
    const Case cases[] = {
        {7, false, 4, true},     {7, false, 0, false},  // no entries allowed: never open
        {8, true, 3, true},      {8, true, 2, false},   // entry 2 needs a limit above 2
        {8, false, 4, false},    {9, false, 4, false},  // a replay is no table window
        {4711, false, 4, false},
    };
    for (const Case& c : cases) {
        CTableInfo t = table(c.id);
        t.tableFlags = c.fastFold ? 0x100u : 0u;
        t.ffMaxEntries = c.maxEntries;
        EXPECT_EQ(open.isOpen(t), c.open) << c.id << " " << c.maxEntries;
    }
    // Even a limit of billions costs nothing per row.
    CTableInfo huge = table(8);
    huge.tableFlags = 0x100u;
    huge.ffMaxEntries = 0xFFFFFFFFu;
    EXPECT_TRUE(open.isOpen(huge));
}

TEST(TabbedLobbyTabsRules, RowIconsPicturesColoursAndTexts) {
    vztest::CScopedTestCurrencies money;
    vztest::CMapTexts texts;
    texts.set("dlg.mainlobby.tournament-info-list.speed", "Speed");
    texts.set("dlg.mainlobby.game-tables-grid.hdr.stakes", "Stakes");
    texts.set("dlg.mainlobby.game-tables-grid.hdr.avg-pot", "Avg");
    texts.set("dlg.mainlobby.game-tables-grid.hdr.hhr", "H/h");
    texts.set("dlg.mainlobby.game-tables-grid.hdr.players", "Pl");
    texts.set("dlg.mainlobby.game-tables-grid.hdr.buy-in", "Buy-in");
    texts.set("dlg.mainlobby.game-tables-grid.hdr.allin", "All-in");

    // Only the icons the skin defines, in the strip's order, spaced and centred.
    CTableIcons icons;
    icons["fastfold"] = std::make_shared<Zevaz::scl::CImage>(10, 8, 0xFF00FF00);
    icons["ante"] = std::make_shared<Zevaz::scl::CImage>(6, 12, 0xFFFF0000);
    CTableInfo t = table(5, "Aurora");
    t.tableFlags = 0x100u | 0x1u;
    t.runItTwiceMode = 'A';
    t.ante = 5;
    t.tour = 9;
    // The order is not alphabetical, as ante would then come first. The other settings made on
    // this table add no id, because the map holds pictures for these two alone.
    EXPECT_EQ(tableIconIds(t, icons), (std::vector<CStringUtf8>{"fastfold", "ante"}));
    CTablesListRowInputs in;
    // The row inputs hold plain pointers to the icons, thumbnails and style, so those objects must
    // live until the row has been filled.
    in.icons = &icons;
    in.iconSpacing = 5;
    Zevaz::scl::CTouchedListViewCellData cell;
    fillTablesListRow(t, in, texts, cell);
    // Spacing goes between icons and not after the last one, which gives 21 pixels. The height is
    // that of the tallest icon, 12 rather than 8.
    EXPECT_EQ(cell.leftImage.width(), 10 + 5 + 6);
    EXPECT_EQ(cell.leftImage.height(), 12);
    EXPECT_EQ(text(cell.leftText), "Aurora");
    // Searching backwards from position 0 can match at the very start alone, so a result of 0
    // means "begins with". The value after the caption is left open.
    EXPECT_EQ(text(cell.rightText).rfind("Speed: ", 0), 0u) << text(cell.rightText);
    EXPECT_EQ(text(cell.rightText).find("Buy-in"), std::string::npos) << "a tournament table";

    // Without icons a picture by the number of seats: 2 to 10 seats only.
    Zevaz::scl::CImageMatrix thumbs;
    // The strip of 90 pixels is cut into nine pictures, one for each seat count from 2 to 10.
    // Eleven seats would point past the last one, so that row must stay without a picture.
    ASSERT_TRUE(thumbs.split(Zevaz::scl::CImage(4, 90, 0xFF808080), 1, 9));
    CTablesListRowInputs plain;
    plain.thumbnails = &thumbs;
    CTableInfo six = table(6);
    six.seats = 6;
    Zevaz::scl::CTouchedListViewCellData sixCell;
    fillTablesListRow(six, plain, texts, sixCell);
    EXPECT_FALSE(sixCell.leftImage.isNull());
    CTableInfo eleven = six;
    eleven.seats = 11;
    Zevaz::scl::CTouchedListViewCellData elevenCell;
    fillTablesListRow(eleven, plain, texts, elevenCell);
    EXPECT_TRUE(elevenCell.leftImage.isNull());

    // A cash table: the buy-in before the speed, the all-in caption after it.
    CTableInfo cash = table(8, "Cash");
    // Unlike the first table, this one leaves tour at its default, which makes it a cash table and
    // brings in the buy-in.
    cash.tableFlags = 0x400u;
    Zevaz::scl::CTouchedListViewCellData cashCell;
    fillTablesListRow(cash, plain, texts, cashCell);
    EXPECT_EQ(text(cashCell.rightText).rfind("Buy-in: ", 0), 0u) << text(cashCell.rightText);
    EXPECT_NE(text(cashCell.rightText).find(", All-in"), std::string::npos);
    EXPECT_EQ(text(cashCell.rightSubText).rfind("H/h: 0, Pl: ", 0), 0u);

    // Label colours: all four texts, not the background; none for a selected or open row.
    const Zevaz::utils::CLabelStyle style(R"({"text-color":"#102030"})");
    // The checks below compare with style.textColor, so they would mean nothing if the style had
    // failed to parse.
    ASSERT_TRUE(style.valid);
    CTablesListRowInputs styled = plain;
    styled.style = &style;
    Zevaz::scl::CTouchedListViewCellData coloured;
    fillTablesListRow(cash, styled, texts, coloured);
    EXPECT_EQ(coloured.leftTextColor, style.textColor);
    EXPECT_EQ(coloured.rightSubTextColor, style.textColor);
    EXPECT_EQ(coloured.color, 0u);
    styled.selected = true;
    Zevaz::scl::CTouchedListViewCellData selected;
    fillTablesListRow(cash, styled, texts, selected);
    EXPECT_EQ(selected.leftTextColor, 0u);
    // Selection is switched off again so that the open state is tested alone. The label style is
    // still set, which shows that an open row drops it: the name takes the activated colour and
    // the right text stays uncoloured.
    styled.selected = false;
    styled.open = true;
    styled.activatedItemColor = 0xFFABCDEF;
    Zevaz::scl::CTouchedListViewCellData open;
    fillTablesListRow(cash, styled, texts, open);
    EXPECT_EQ(open.leftTextColor, 0xFFABCDEFu);
    EXPECT_EQ(open.rightTextColor, 0u);
}

}  // namespace vztest::tabbedtabsrules
