/*
 * Checks the texts in the cells of the table and tournament lists and the order in which those
 * lists sort. The fixture fixes what the results depend on besides the record: currency, clock,
 * buy-in range and localized texts. The helpers table() and tournament() build a base record and
 * apply a case's edit to it. The record then goes to an item presenter, which gives the text of
 * one cell, or to a presentation manager, which is the less-than of a sort. Expected amounts and
 * times follow from the fixture's values, so a change there moves them in many cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/system/DateTime.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/TextFormatter.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby_test_support.h"
#include "protocol/records/Currency.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"
#include "tests/support/ScopedCurrency.h"

namespace Zevaz::utils {
namespace listpresentation {

using kel::base::CStringUtf8;
using vztest::str;

// A window's texts: the given keys, the key itself for the others.
class CMapTexts : public ILocalizedTexts {
public:
    explicit CMapTexts(std::map<std::string, std::string> texts) : m_texts(std::move(texts)) {}
    CStringUtf8 getString(const CStringUtf8& key) const override {
        const auto found = m_texts.find(str(key));
        // An unknown key comes back unchanged, so a cell that asks for a missing text shows the
        // key itself. The late registration case expects just that.
        return found == m_texts.end() ? key : CStringUtf8(found->second.c_str());
    }
    // Lets a caller tell a missing text from one that is there, which getString can't show. The
    // buy-in cell reads differently with and without its texts, as the tests with an empty map
    // check.
    bool hasString(const CStringUtf8& key) const override { return m_texts.count(str(key)) != 0; }
    // The prefix shows that a cell's time went through this method and was not copied from the
    // record as it stands.
    CStringUtf8 formatSpecialDateTime(const CStringUtf8& utc) const override {
        return CStringUtf8("at ") + utc;
    }

private:
    std::map<std::string, std::string> m_texts;
};

// The clock of the whole fixture. Resume times are counted back from it, so the remaining times in
// the cases do not depend on when the test runs.
const char* const kNow = "2026-12-14 11:00:00";

// Googletest builds a new fixture for each test, so the currency source, the environment and the
// texts are set up afresh every time.
class ListPresentation : public ::testing::Test {
protected:
    vztest::CScopedCurrencySource m_currency{std::make_shared<vztest::CDollarCents>()};
    vztest::CScopedFilterEnvironment m_env{{{},
                                            {},
                                            [] { return CStringUtf8(kNow); },
                                            [](std::uint32_t id) {
                                                // The lowest and highest buy-in for an id. The table
                                                // with id 3 gets 3000 and 12000 cents, which its
                                                // buy-in cell shows as $30/$120.
                                                return std::make_pair<std::int64_t, std::int64_t>(
                                                    id * 1000, id * 4000);
                                            },
                                            [] { return 0; }}};
    // The set of keys matters as much as the texts. Unlimited hold'em has a key here and reads
    // NLHE, while the pot type 'F' has none and reads Hold'em F, so a new key can change an
    // expected text.
    CMapTexts m_texts{{
        {"common-string.none-value", "-"},
        {"common-string.table-players-fmt", "%1/%2"},
        {"common-string.table-stakes-fmt", "%1/%2"},
        {"common-string.table-stakes-chinese-fmt-ext", "%1 per point"},
        {"common-string.table-stakes-ante-only-fmt", "ante %1"},
        {"common-string.table-sub-type-private", "private"},
        {"common-string.table-sub-type-straddle", "straddle"},
        {"dlg.player-search.not-found", "not found"},
        {"dlg.main-lobby.tournaments-list.buy-in-entry-fee", "buy-in + fee"},
        {"common-string.freeroll-for-tournament-lobby", "Freeroll"},
        {"dlg.tournament-lobby.manual-start", "manual"},
        {"pokerformatter.tournament-state.ts.registering", "Open: %1"},
        {"common-string.tournament-game-pot.gt.holdem.pt.unlimited", "NLHE"},
    }};
};

// The base record has id 3 and four players at six seats. An empty edit leaves it as it is.
CTableInfo table(std::function<void(CTableInfo&)> edit = {}) {
    return vztest::makeTable(3, "Harbour", 4, edit);
}

TEST_F(ListPresentation, TableCellTexts) {
    // The returned lambda runs after this call has ended, so it must hold seconds and playTime by
    // value. It sets limit, resume mark and stamp together, as the cells for start and time to end
    // show a dash for the plain record.
    const auto resumedAgo = [](std::int32_t seconds, std::uint32_t playTime) {
        return [=](CTableInfo& t) {
            t.playTimeLimit = playTime;
            t.clubDoneManualResume = true;
            t.clubResumeStamp = addSecondsToDateTime(kNow, -seconds);
        };
    };
    // Takes the expected wording from the formatter itself, so the cases check how many seconds
    // remain and not how a period is written.
    const auto period = [&](std::int64_t seconds) {
        return str(formatDateTimePeriod(m_texts, seconds, false));
    };
    // The expected text is a std::string because some rows compute it when the test runs.
    struct Case {
        const char* column;
        std::function<void(CTableInfo&)> record;
        std::string expected;
    };
    // Two hours less 100 seconds leave 7100, but the text expected is that of 7080, which is 118
    // whole minutes; one hour less 100 seconds is expected as the full 3500. A table resumed 8000
    // seconds ago with a limit of 7200 has run out and shows a dash. The seat count drops out of
    // the players cell for the flag 0x100 and for a table with a tour, and table id 0 gives a
    // dash.
    const Case cases[] = {
        {"name", {}, "Harbour"},
        {"control", {}, ""},
        {"id", {}, ""},
        {"stakes", {}, "$1/$2"},
        {"stakes", [](auto& t) { t.GT = 'N'; }, "$1 per point"},
        {"stakes", [](auto& t) { t.GT = 'K'; }, "ante $1"},
        {"stakes", [](auto& t) { t.tableFlags = 0x2000; }, "ante $1"},  // antes only
        {"players", {}, "4/6"},
        {"players", [](auto& t) { t.tableFlags = 0x100; }, "4"},
        {"players", [](auto& t) { t.tour = 9; }, "4"},
        {"pot", [](auto& t) { t.GT = 'U'; }, "-"},
        // A rummy's pot type letter is no word: no pot, the game named alone.
        {"pot", [](auto& t) { t.GT = 'A', t.PType = 'F'; }, "-"},
        {"game-pot", [](auto& t) { t.GT = 'V', t.PType = 'F'; }, "Rummy Deals"},
        {"waiting", {}, ""},
        {"waiting", [](auto& t) { t.numAwaitingPlrs = 2; }, "2"},
        {"game", [](auto& t) { t.GT = '#', t.mixedGameTypeName = "HORSE"; }, "HORSE"},
        {"game-pot", [](auto& t) { t.GT = '#', t.mixedGameTypeName = "HORSE"; }, "HORSE"},
        {"unit-limit", {}, "30"},  // minimum buy-in 3000 / small blind 100
        {"unit-limit", [](auto& t) { t.smallBlind = 0; }, "-"},
        {"unit-limit", [](auto& t) { t.smallBlind = -5; }, "-"},
        {"buy-in", {}, "$30/$120"},
        {"fee", {}, "$30"},
        {"start", {}, "-"},
        {"start", resumedAgo(100, 7200),
         str(CStringUtf8("at ") + addSecondsToDateTime(kNow, -100))},
        {"time-to-end", {}, "-"},
        {"time-to-end", resumedAgo(100, 7200), period(7080)},
        {"time-to-end", resumedAgo(100, 3600), period(3500)},
        {"time-to-end", resumedAgo(8000, 7200), "-"},
        {"sub-type", {}, ""},
        {"sub-type", [](auto& t) { t.tableFlags = 0x1 | 0x20 | 0x40; }, "straddle, private"},
        {"cards", {}, "0"},
        {"cards", [](auto& t) { t.GT = 'A', t.rummyCardsOnHand = 10; }, "10"},
        {"unknown-column", {}, ""},
        {"players", [](auto& t) { t.tableId = 0; }, "-"},
    };
    for (const Case& c : cases) {
        const CStringUtf8 column(c.column);
        // The presenter is given the record's address, so the record has to be a named object that
        // lives until the text is read.
        const CTableInfo t = table(c.record);
        EXPECT_EQ(str(TablesListItemPresenter(&t, column, m_texts).cellText()), c.expected)
            << c.column;
    }
    const CStringUtf8 nick("nick");
    // The nick and the flag live outside the presenter and are written through the references
    // these functions return. The nick cell of a record with table id 0 depends on them, so they
    // have to be set before cellText is called.
    lastSearchedNick() = "Marlow";
    lastSearchFoundNobody() = true;
    const CTableInfo none = table([](auto& t) { t.tableId = 0; });
    EXPECT_EQ(str(TablesListItemPresenter(&none, nick, m_texts).cellText()), "not found");
    // Only the flag changes, and the same record now shows the nick: the flag outranks the nick
    // while it is set.
    lastSearchFoundNobody() = false;
    EXPECT_EQ(str(TablesListItemPresenter(&none, nick, m_texts).cellText()), "Marlow");
    // A nick is only a nick, whatever it spells.
    lastSearchedNick() = "#no_nick#";
    EXPECT_EQ(str(TablesListItemPresenter(&none, nick, m_texts).cellText()), "#no_nick#");
    // A null record gives an empty text, even though a searched nick is still set.
    EXPECT_EQ(str(TablesListItemPresenter(nullptr, nick, m_texts).cellText()), "");
}

CTournamentInfo tournament(std::function<void(CTournamentInfo&)> edit = {}) {
    // Runs before the case's edit, so an edit can override these values; the freeroll cases rely
    // on that when they set buyIn and entryFee to 0.
    const std::function<void(CTournamentInfo&)> base = [](CTournamentInfo& t) {
        t.buyIn = 1000;
        t.entryFee = 100;
        t.numRegistered = 120;
        t.maxPl = 500;
        t.start = "2026-12-14 18:00:00";
    };
    return vztest::makeTournament(40, "Sunday", base, edit);
}

TEST_F(ListPresentation, TournamentCellTexts) {
    struct Case {
        const char* column;
        std::function<void(CTournamentInfo&)> record;
        std::string expected;
    };
    // The fee part of the buy-in cell includes the knockout value: 100 + 50 cents read $1.50
    // beside the $10. With both amounts at 0 the freeroll text replaces the sum, and with only the
    // fee at 0 the plus sign goes too. The tournament type matters as well: 'G' adds the maximum
    // to the players cell, and the start cell names 'M' and 'G' by a word in place of a time.
    const Case cases[] = {
        {"tournamentId", {}, "40"},
        {"tournament", {}, "Sunday"},
        {"money", {}, ""},
        {"speed", {}, "-"},
        {"players", {}, "120"},
        {"players", [](auto& t) { t.TT = 'G', t.numRegistered = 3, t.maxPl = 6; }, "3/6"},
        {"buy-in", [](auto& t) { t.bnty_knockoutValue = 50; }, "$10 + $1.50"},
        {"buy-in", [](auto& t) { t.buyIn = 0, t.entryFee = 0; }, "Freeroll"},
        {"buy-in", [](auto& t) { t.entryFee = 0; }, "$10"},
        {"start", {}, "at 2026-12-14 18:00:00"},
        {"start", [](auto& t) { t.state = 'C'; }, "-"},
        {"start", [](auto& t) { t.TT = 'M'; }, "manual"},
        {"prize",
         [](auto& t) {
             // The prize is the knockout value for each possible player: 200 cents times 6 make
             // 1200, shown as $12.
             t.TT = 'G', t.bnty_useKnockout = true, t.bnty_knockoutValue = 200, t.maxPl = 6;
         },
         "$12"},
        {"prize", {}, "$0"},
        {"style", {}, ""},
        {"state", {}, "Open: Registering"},
        {"state", [](auto& t) { t.state = 'D'; }, "Completed"},
        {"state", [](auto& t) { t.state = 'R', t.tournamentFlags = 0x200; },
         "pokerformatter.late-registration"},
        {"game-type", [](auto& t) { t.PT = 'U'; }, "NLHE"},
        {"game-type", [](auto& t) { t.PT = 'F'; }, "Hold'em F"},
        {"game-type", [](auto& t) { t.GT = 'A', t.PT = 'F'; }, "Rummy Points"},
        {"game-type", [](auto& t) { t.GT = '#', t.mixedGameTypeName = "HORSE"; }, "HORSE"},
        {"start", [](auto& t) { t.TT = 'G'; }, "Sit&Go"},
    };
    for (const Case& c : cases) {
        const CStringUtf8 column(c.column);
        const CTournamentInfo t = tournament(c.record);
        EXPECT_EQ(str(TournamentsListItemPresenter(&t, column, m_texts).cellText()), c.expected)
            << c.column;
    }
    // A freeroll without the freeroll text: the fee rule gives nothing, the sum shows.
    CMapTexts bare({});
    const CStringUtf8 buyIn("buy-in");
    const CTournamentInfo freeroll = tournament([](auto& t) { t.buyIn = 0, t.entryFee = 0; });
    EXPECT_EQ(str(TournamentsListItemPresenter(&freeroll, buyIn, bare).cellText()), "$0");
    // The detailed record's prize pool wins.
    TournamentsExMap details;
    CTournamentInfoEx ex(tournament());
    ex.guaranteedPrizePool = 500000;
    // The key has to be the record's own id, 40. Without a matching entry the cell would show the
    // $0 the plain record gives in the cases above.
    details.emplace(40, ex);
    const CStringUtf8 prize("prize");
    const CTournamentInfo plain = tournament();
    EXPECT_EQ(str(TournamentsListItemPresenter(&plain, prize, m_texts, &details).cellText()),
              str(formatFunds(ex.prizePool(), 'R')));
}

// Buy-ins, fees and prizes come from the server: a sum or a product past the 64-bit range
// shows and sorts as the range's end, not as a wrapped amount (nor undefined behaviour).
TEST_F(ListPresentation, HugeServerAmountsSaturateInTextsAndSorts) {
    // Compile-time constants, so the edit lambdas below can read them without a capture.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const CStringUtf8 buyIn("buy-in");
    const CStringUtf8 prize("prize");
    const auto text = [](const CTournamentInfo& t, const CStringUtf8& column,
                         const ILocalizedTexts& texts) {
        return str(TournamentsListItemPresenter(&t, column, texts).cellText());
    };
    // Formats the limit the way the list does, so the expected texts need no written-out digits.
    const auto money = [](std::int64_t amount, std::int32_t moneyType) {
        return str(listMoneyText(amount, moneyType));
    };

    // Adding the knockout value of 50 to a fee of kMax leaves the range; the fee part stays at
    // kMax and the buy-in beside it is not affected.
    const CTournamentInfo hugeFee =
        tournament([](auto& t) { t.entryFee = kMax, t.bnty_knockoutValue = 50; });
    EXPECT_EQ(text(hugeFee, buyIn, m_texts), "$10 + " + money(kMax, hugeFee.MT));
    CMapTexts bare({});
    // With the empty text map the cell shows a single sum, so here buy-in, fee and knockout value
    // meet in one addition, kMax + 100 + 5.
    const CTournamentInfo hugeBuyIn =
        tournament([](auto& t) { t.buyIn = kMax, t.entryFee = 100, t.bnty_knockoutValue = 5; });
    EXPECT_EQ(text(hugeBuyIn, buyIn, bare), money(kMax, hugeBuyIn.MT));
    // The same at the lower end: kMin - 100 - 5 has to stay at kMin and not turn into a large
    // positive amount.
    const CTournamentInfo owing =
        tournament([](auto& t) { t.buyIn = kMin, t.entryFee = -100, t.bnty_knockoutValue = -5; });
    EXPECT_EQ(text(owing, buyIn, bare), money(kMin, owing.MT));
    // Here the product overflows: half of kMax times 6 is about three times the range.
    const CTournamentInfo perSeat = tournament([](auto& t) {
        t.TT = 'G', t.bnty_useKnockout = true, t.bnty_knockoutValue = kMax / 2, t.maxPl = 6;
    });
    EXPECT_EQ(text(perSeat, prize, m_texts), money(kMax, perSeat.MT));

    // Ascending by buy-in: the owing one, a plain one, the huge one; by prize the huge pool
    // last.
    const CTournamentInfo plain = tournament();
    // Called with two records, a manager answers whether the first one goes before the second. A
    // wrapped sum would turn the huge buy-in negative and put it ahead of the plain one.
    const TournamentsListPresentationManager byBuyIn(buyIn, true, m_texts, false);
    EXPECT_TRUE(byBuyIn(owing, plain));
    EXPECT_TRUE(byBuyIn(plain, hugeBuyIn));
    EXPECT_FALSE(byBuyIn(hugeBuyIn, plain));
    // Its prize is 100 times 6, or 600 cents, far below the clamped one, so both directions of the
    // comparison have a clear answer.
    const CTournamentInfo smallSitAndGo = tournament([](auto& t) {
        t.TT = 'G', t.bnty_useKnockout = true, t.bnty_knockoutValue = 100, t.maxPl = 6;
    });
    const TournamentsListPresentationManager byPrize(prize, true, m_texts, false);
    EXPECT_TRUE(byPrize(smallSitAndGo, perSeat));
    EXPECT_FALSE(byPrize(perSeat, smallSitAndGo));
}

// Checks that less is a strict weak ordering over the records: irreflexive, asymmetric,
// transitive, and with transitive incomparability.
template <class Record, class Less>
void expectStrictWeakOrdering(const std::vector<Record>& records, const Less& less,
                              const std::string& label) {
    const std::size_t n = records.size();
    // The relation is worked out once for each pair, so the loop over triples reads a table: 40
    // records take 1600 calls to less in place of several for each of the 64000 triples. Elements
    // are char since vector<bool> packs its bits and hands out proxies.
    std::vector<std::vector<char>> lt(n, std::vector<char>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            lt[i][j] = less(records[i], records[j]);
    for (std::size_t i = 0; i < n; ++i) {
        // A failed ASSERT leaves only this function, so the caller goes on with the next column,
        // and the label tells which one failed.
        ASSERT_FALSE(lt[i][i]) << label << " irreflexive " << i;
        for (std::size_t j = 0; j < n; ++j) {
            ASSERT_FALSE(lt[i][j] && lt[j][i]) << label << " asymmetric " << i << " " << j;
            for (std::size_t k = 0; k < n; ++k) {
                if (lt[i][j] && lt[j][k]) {
                    ASSERT_TRUE(lt[i][k]) << label << " transitive " << i << j << k;
                }
                // Two records are equivalent when neither goes before the other. This has to carry
                // over from i, j and j, k to i, k, or groups of equal records would have no fixed
                // place among the rest.
                const bool eqIJ = !lt[i][j] && !lt[j][i];
                const bool eqJK = !lt[j][k] && !lt[k][j];
                if (eqIJ && eqJK) {
                    ASSERT_TRUE(!lt[i][k] && !lt[k][i]) << label << " equivalence " << i << j << k;
                }
            }
        }
    }
}

// A list of stacks reads alike: a whole amount keeps its cents beside one that has some.
TEST_F(ListPresentation, StacksKeepTheirFractionWhereOtherAmountsDropIt) {
    EXPECT_EQ(str(listStackText(5000, 'R')), "$50.00");
    EXPECT_EQ(str(listStackText(9343, 'R')), "$93.43");
    EXPECT_EQ(str(listMoneyText(5000, 'R')), "$50");
}

// std::sort has undefined behaviour with a predicate that is not a strict weak ordering, so a bad
// comparison of two records can do more harm than a wrong row order.
TEST_F(ListPresentation, SortPredicatesAreStrictWeakOrderings) {
    // The seed is fixed and the standard defines what mt19937 yields, so a failure comes back on
    // the next run. Adding or moving a pick changes the values drawn after it.
    std::mt19937 random(4512);
    // Short value lists make ties frequent, and ties are where a comparison most easily breaks the
    // rules.
    const auto pick = [&](std::initializer_list<std::int64_t> values) {
        std::vector<std::int64_t> v(values);
        return v[random() % v.size()];
    };
    std::vector<CTableInfo> tables;
    for (int i = 0; i < 40; ++i) {
        tables.push_back(table([&](CTableInfo& t) {
            // Four ids for 40 records guarantee duplicates, and 0 is the id whose cells showed a
            // dash or the searched nick above.
            t.tableId = static_cast<std::uint32_t>(pick({1, 2, 3, 0}));
            t.name = pick({0, 1}) ? "A" : "B";
            t.GT = static_cast<std::int32_t>(pick({'H', 'O', '#', 'N'}));
            t.PType = static_cast<std::int32_t>(pick({'F', 'U'}));
            // Zero and negative blinds have no unit limit, so records without a value get sorted
            // among those that have one.
            t.smallBlind = pick({0, 100, 200, -1});
            t.plrs = static_cast<std::uint32_t>(pick({0, 2, 6}));
            t.seats = static_cast<std::uint32_t>(pick({2, 6, 9}));
            t.tableFlags = static_cast<std::uint32_t>(pick({0, 0x100, 0x21}));
            // The limit, the resume mark and the stamp are drawn apart from each other, so
            // half-filled combinations turn up as well.
            t.playTimeLimit = static_cast<std::uint32_t>(pick({0, 3600}));
            t.clubDoneManualResume = pick({0, 1}) != 0;
            t.clubResumeStamp = pick({0, 1}) ? CStringUtf8("2026-12-14 10:30:00") : zeroDateTime();
            t.numAwaitingPlrs = static_cast<std::uint32_t>(pick({0, 1}));
        }));
    }
    const char* tableColumns[] = {"id",      "name",        "stakes",     "unit-cost", "money",
                                  "players", "pot",         "speed",      "hhr",       "avg-pot",
                                  "game",    "waiting",     "unit-limit", "buy-in",    "game-pot",
                                  "start",   "time-to-end", "sub-type",   "style",     "other"};
    for (const char* name : tableColumns)
        for (bool ascending : {true, false}) {
            // Both directions are checked because a descending order made by negating the
            // ascending one would put a record before itself and fail the first assertion.
            const CStringUtf8 column(name);
            const TablesListPresentationManager manager(column, ascending, m_texts);
            expectStrictWeakOrdering(tables, manager, std::string(name) + (ascending ? "+" : "-"));
        }

    std::vector<CTournamentInfo> tournaments;
    for (int i = 0; i < 40; ++i) {
        tournaments.push_back(tournament([&](CTournamentInfo& t) {
            t.id = static_cast<std::uint32_t>(pick({1, 2, 3}));
            t.name = pick({0, 1}) ? "A" : "B";
            t.TT = static_cast<std::int32_t>(pick({'S', 'G', 'M'}));
            t.state = static_cast<std::int32_t>(pick({'A', 'G', 'R', 'C', 'D'}));
            t.MT = static_cast<std::int32_t>(pick({'R', 'P'}));
            // The fee stays at the 100 of the base record, so buy-in and fee add up to 100 or
            // 1100.
            t.buyIn = pick({0, 1000});
            t.numRegistered = static_cast<std::uint32_t>(pick({0, 3}));
            t.maxPl = static_cast<std::uint32_t>(pick({6, 9}));
            t.grantTicketTId = static_cast<std::uint32_t>(pick({0, 5}));
            t.start = pick({0, 1}) ? CStringUtf8("2026-12-14 18:00:00")
                                   : CStringUtf8("2026-12-15 09:00:00");
        }));
    }
    const char* tournamentColumns[] = {"tournamentId", "tournament", "state", "game-type",
                                       "speed",        "prize",      "money", "players",
                                       "buy-in",       "start",      "style", "other"};
    for (const char* name : tournamentColumns)
        for (bool ascending : {true, false})
            for (bool mine : {true, false}) {
                const CStringUtf8 column(name);
                // Each of the 12 columns runs in both directions and with both values of the last
                // flag, 48 orders in all.
                const TournamentsListPresentationManager manager(column, ascending, m_texts, mine);
                expectStrictWeakOrdering(
                    tournaments, manager,
                    std::string(name) + (ascending ? "+" : "-") + (mine ? "m" : ""));
            }
}

TEST_F(ListPresentation, SortOrdersThatHoldInBothDirections) {
    // Finished tournaments last: completed, then cancelled.
    const std::vector<CTournamentInfo> records{
        tournament([](auto& t) { t.state = 'C', t.name = "a"; }),
        tournament([](auto& t) { t.state = 'D', t.name = "b"; }),
        tournament([](auto& t) { t.state = 'R', t.name = "c"; }),
        tournament([](auto& t) { t.state = 'G', t.name = "d"; }),
    };
    for (const char* name : {"tournament", "buy-in", "start", "other"})
        for (bool ascending : {true, false}) {
            // A fresh copy for each pass, so each sort starts from the same order, with the
            // cancelled and completed records in front.
            std::vector<CTournamentInfo> sorted = records;
            const CStringUtf8 column(name);
            std::sort(sorted.begin(), sorted.end(),
                      TournamentsListPresentationManager(column, ascending, m_texts, false));
            // By name alone the cancelled record "a" would come first when ascending, so the state
            // has to outrank the column. The order of the two unfinished records is left open.
            EXPECT_EQ(sorted[2].state, 'D') << name << ascending;
            EXPECT_EQ(sorted[3].state, 'C') << name << ascending;
        }

    // Equal small blinds: the fuller table first; time to end ascending either way.
    const CTableInfo fuller = table([](auto& t) { t.plrs = 5, t.name = "z"; });
    const CTableInfo emptier = table([](auto& t) { t.plrs = 1, t.name = "a"; });
    // Neither of the two has a resume stamp set here; they differ in nothing but the limit.
    const CTableInfo longer = table([](auto& t) { t.playTimeLimit = 7200; });
    const CTableInfo shorter = table([](auto& t) { t.playTimeLimit = 3600; });
    const CTableInfo empty1 = table([](auto& t) { t.plrs = 0, t.smallBlind = 100; });
    const CTableInfo empty2 = table([](auto& t) { t.plrs = 0, t.smallBlind = 500; });
    for (bool ascending : {true, false}) {
        const CStringUtf8 stakes("stakes");
        EXPECT_TRUE(TablesListPresentationManager(stakes, ascending, m_texts)(fuller, emptier));
        const CStringUtf8 timeToEnd("time-to-end");
        EXPECT_TRUE(TablesListPresentationManager(timeToEnd, ascending, m_texts)(shorter, longer));
        const CStringUtf8 id("id");
        // Both tables have id 3, so the order by id must not fall back on the number of players in
        // either direction.
        EXPECT_FALSE(TablesListPresentationManager(id, ascending, m_texts)(fuller, emptier));
    }
    const CStringUtf8 players("players");
    // With no players at either table the small blind decides, and the larger one, 500, goes
    // before 100 even though the order is ascending.
    EXPECT_TRUE(TablesListPresentationManager(players, true, m_texts)(empty2, empty1));
}

}  // namespace listpresentation
}  // namespace Zevaz::utils
