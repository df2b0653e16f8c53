/*
 * Checks tournament texts, from buy-ins and prizes to live statistics, registration prompts and
 * the time or state line. Tests that need a tournament build it with dollarTournament, change the
 * fields they are about and compare the whole text. Formats come from a skin passed in, from the
 * skin registered through CFormatterServices or from the global strings, so a test must fill the
 * source its function reads. Time texts also need the current time and an IFormatterDataModel,
 * which FakeDataModel implements.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "format_test_support.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/PrizeConfig.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/TournamentInfo.h"

using namespace Zevaz;
using formattest::FakeSkin;
using formattest::str;
using kel::base::CStringUtf8;

namespace {

class FormatTournament : public formattest::FormatFixture {};

// All three money types are 'D', so amounts print in dollars unless a test changes one. The id 77
// is also the key that StartAndStateText stores in its model, and the #77 of the prompts.
CTournamentInfoEx dollarTournament(std::int64_t buyIn, std::int64_t fee) {
    CTournamentInfoEx t;
    t.id = 77;
    t.name = "Daily";
    t.MT = 'D';
    t.entryFeeMoneyType = 'D';
    t.bnty_MoneyType = 'D';
    t.buyIn = buyIn;
    t.entryFee = fee;
    return t;
}

// An in-memory data model whose public fields the tests set directly. For a tournament that is not
// in the map, getTournamentInfo returns false and leaves out as it was, and the end time is empty.
class FakeDataModel : public IFormatterDataModel {
public:
    bool getTournamentInfo(std::uint32_t id, CTournamentInfoEx& out) const override {
        const auto it = tournaments.find(id);
        if (it == tournaments.end())
            return false;
        out = it->second;
        return true;
    }
    std::int32_t lateRegistrationSecondsLeft(std::uint32_t, std::uint32_t entry) const override {
        // The configured time applies to entry 0 alone; a caller asking for another entry sees
        // none left.
        return entry == 0 ? lateRegLeft : 0;
    }
    CStringUtf8 tournamentEndTime(std::uint32_t id) const override {
        return tournaments.count(id) ? endTime : CStringUtf8();
    }
    std::int64_t serverClockOffsetSeconds() const override { return offset; }

    std::map<std::uint32_t, CTournamentInfoEx> tournaments;
    std::int32_t lateRegLeft = 0;
    CStringUtf8 endTime;
    std::int64_t offset = 0;
};

}  // namespace

// Ticket entry hides the amounts. Otherwise the entry-fee format decides the layout: one holding a
// plus sign lists $1 + $0.10, one without it shows the sum, 100 + 10 = $1.10. It is looked up
// under the given prefix, then under the tournament lobby key. A knockout amount or a zero buy-in
// keeps the parts separate even with the sum format, and a negative fee gives an empty text.
TEST_F(FormatTournament, BuyIn) {
    const FakeSkin ownFormat{{"p.buy-in-ticket", "Tickets only"},
                             {"p.freeroll", "Freeroll"},
                             {"p.buy-in", "Buy-in %1"},
                             {"p.buy-in-entry-fee", "%1"}};
    const FakeSkin fallback{{"p.buy-in", "Buy-in %1"},
                            {"dlg.tournament-lobby.info-tourn-buy-in-entry-fee", "%1+"}};
    enum Extra { kNone, kTickets, kKnockout, kZeroKnockout };
    const struct {
        std::int64_t buyIn, fee;
        Extra extra;
        bool own;
        const char* expected;
    } cases[] = {
        {100, 10, kTickets, true, "Tickets only"},
        {0, 0, kNone, true, "Freeroll"},
        {100, 10, kKnockout, true, "Buy-in $1 + $0.10 + $0.50"},
        {100, 10, kZeroKnockout, false, "Buy-in $1 + $0.10"},  // a 0 knockout is ordinary
        {100, 10, kNone, true, "Buy-in $1.10"},                // format without "+": the sum
        {100, 10, kNone, false, "Buy-in $1 + $0.10"},
        {100, 0, kNone, true, "Buy-in $1"},
        {0, 10, kNone, true, "Buy-in $0 + $0.10"},
        {0, -5, kNone, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CTournamentInfoEx t = dollarTournament(c.buyIn, c.fee);
        if (c.extra == kTickets)
            t.entryMethod = 'T';
        // kZeroKnockout sets the flag without an amount, which must read like no knockout at all.
        t.bnty_useKnockout = c.extra == kKnockout || c.extra == kZeroKnockout;
        t.bnty_knockoutValue = c.extra == kKnockout ? 50 : 0;
        EXPECT_EQ(str(formatTournamentBuyIn(t, c.own ? ownFormat : fallback, "p.")), c.expected);
    }
}

// Neither function takes a skin, so both read the one registered in services. Re-entries do not
// count the first entry: maxEntries 3 gives re-entry 2, and 0 stays 0 instead of wrapping. Without
// the re-entry flag, maxEntries 4 reads x4. The summary leaves the pot type out for the mixed
// game, while the game text keeps it.
TEST_F(FormatTournament, SummaryAndGame) {
    auto skin = std::make_shared<FakeSkin>(formattest::Texts{
        {"dlg.tournament-lobby.info-tourn-buy-in-entry-fee", "%1+"},
        {"common-string.guaranteed-for-tournament-lobby", "GTD %1"},
        {"common-string.play-money-shortcut", " (play)"},
        {"common-string.freeroll-for-tournament-lobby", "Freeroll"},
        {"dlg.tournament-lobby.info-tourn-game.rapid", " rapid"},
        {"dlg.tournament-lobby.info-tourn-game.multi-entry", " x%1"},
        {"dlg.tournament-lobby.info-tourn-game.re-entry", " re-entry %1"},
        {"dlg.tournament-info.buy-in", "Buy-in %1"},
        {"dlg.tournament-info.buy-in-entry-fee", "%1"},
    });
    CFormatterServices services;
    services.clientSkin = skin;
    const CScopedFormatterServices scope(services);

    const std::uint32_t kRapid = tournament_flags::kRapid, kReEntry = tournament_flags::kReEntry;
    const struct {
        const char* name;
        std::int32_t money, game, pot;
        std::int64_t buyIn, fee, guaranteed;
        std::uint32_t flags, maxEntries;
        const char* summary;
        const char* game_;
    } cases[] = {
        {"Sunday", 'D', 'H', 'U', 100, 10, 100000, 0, 1, "Sunday: $1 + $0.10 NL Hold'em, GTD $1000",
         "NL Hold'em"},
        {"Fun", 'P', 'H', 'P', 0, 0, 0, 0, 1, "Fun (play): Freeroll PL Hold'em", "PL Hold'em"},
        {"Mix", 'D', '#', 'P', 100, 0, 0, kRapid | kReEntry, 3, "Mix: $1 Mixed rapid re-entry 2",
         "PL Mixed rapid re-entry 2"},
        {"Multi", 'D', 'H', 'U', 0, 10, 0, 0, 4, "Multi: $0.10 NL Hold'em x4", "NL Hold'em x4"},
        {"Ofc", 'D', 'F', 'U', 100, 0, 0, kReEntry, 0, "Ofc: $1 Openface Chinese re-entry 0",
         "Openface Chinese re-entry 0"},
        // A rummy's pot type letter is no word: the game is named alone.
        {"Rummy", 'D', 'A', 'F', 100, 0, 0, 0, 1, "Rummy: $1 Rummy Points", "Rummy Points"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTournamentInfoEx t = dollarTournament(c.buyIn, c.fee);
        t.name = c.name;
        t.MT = c.money;
        t.GT = c.game;
        t.PT = c.pot;
        t.guaranteedPrizePool = c.guaranteed;
        t.tournamentFlags = c.flags;
        t.maxEntries = c.maxEntries;
        EXPECT_EQ(str(formatTournamentSummary(t)), c.summary);
        EXPECT_EQ(str(formatTournamentGame(t)), c.game_);
    }
    // GT keeps its default, which reads as Hold'em in the expected text. The info key has no plus
    // sign, so the price is the sum $1.10, unlike the lobby key that the summary uses.
    CTournamentInfoEx t = dollarTournament(100, 10);
    t.PT = 'U';
    EXPECT_EQ(str(formatTournamentGameAndBuyIn(t)), "NL Hold'em; Buy-in $1.10");
    EXPECT_EQ(str(formatTournamentInfoBuyIn(t)), "Buy-in $1.10");
}

// Parts appear in the order knockout, bounty, bounty pro, joined by commas, and a line break ends
// the text. With no reward set, only the line break is left, even when the heading is asked for.
// The progressive form replaces the plain knockout.
TEST_F(FormatTournament, KnockoutReward) {
    auto skin = std::make_shared<FakeSkin>(formattest::Texts{
        {"dlg.tournament-lobby.info-tourn-knockout-reward-common", "KO:"},
        {"dlg.tournament-lobby.info-tourn-knockout-prog-any-reward", "prog %1 %2%%"},
        {"dlg.tournament-lobby.info-tourn-knockout-any-reward", "ko %1"},
        {"dlg.tournament-lobby.info-tourn-knockout-bounty-reward", "bounty %1"},
        {"dlg.tournament-lobby.info-tourn-knockout-bounty-pro-reward", "pro %1"},
    });
    CFormatterServices services;
    services.clientSkin = skin;
    const CScopedFormatterServices scope(services);

    CTournamentInfoEx t = dollarTournament(100, 10);
    EXPECT_EQ(str(formatKnockoutReward(t, true)), "\n");
    t.bnty_useBounty = true;
    t.bnty_bountyValue = 20;
    EXPECT_EQ(str(formatKnockoutReward(t, false)), " bounty $0.20\n");
    EXPECT_EQ(str(formatKnockoutReward(t, true)), "KO: bounty $0.20\n");
    t.bnty_useKnockout = true;
    t.bnty_knockoutValue = 50;
    t.bnty_useBountyPro = true;
    t.bnty_bountyProValue = 30;
    EXPECT_EQ(str(formatKnockoutReward(t, false)), " ko $0.50, bounty $0.20, pro $0.30\n");
    t.bnty_useProgressiveKnockout = true;
    // This is a fraction: 0.5 is shown as 50, and the %% of the format adds the sign.
    t.bnty_progressiveKnockoutPart = 0.5;
    EXPECT_EQ(str(formatKnockoutReward(t, false)), " prog $0.50 50%, bounty $0.20, pro $0.30\n");
}

TEST_F(FormatTournament, PrizePools) {
    setGlobal({{"pokerformatter.spin-and-go-prize-pool-undefined", "???"}});
    const struct {
        std::int32_t distribution;
        std::int64_t spinPool, second, bounty;
        bool knockout;
        const char* full;
        const char* brief;
    } cases[] = {
        {'T', 0, 0, 0, false, "0", ""},
        {'P', 0, 0, 0, false, "???", "???"},
        {'P', 0, 300, 0, false, "??? + 300", "??? + 300"},
        {'P', 5000, 300, 700, true, "$50 + 300 + $7", "$50 + 300"},
        {'P', 5000, 0, 700, false, "$50", "$50"},  // bounty pool only with knockouts
        {'T', 0, 0, 700, true, "$7", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.full);
        CTournamentInfoEx t = dollarTournament(0, 0);
        t.prizeDistribution = c.distribution;
        t.spinTotalPrizeAmount = c.spinPool;
        t.secondPrizeAmount = c.second;
        t.secondPrizeMoneyType = 'P';
        t.bountyPrizePool = c.bounty;
        t.bnty_useKnockout = c.knockout;
        EXPECT_EQ(str(formatTournamentPrizePool(t)), c.full);
        EXPECT_EQ(str(formatTournamentPrizePoolShort(t)), c.brief);
    }
}

// The text joins the ticket, the main amount and the second amount, leaving out those that are
// zero or negative. A won ticket shows its name; a granted one without a name shows its price,
// 2500 as Ticket $25. When nothing else was won and the flag is set, place 0 reads Special and
// place 1 stays empty.
TEST_F(FormatTournament, PlacePrizes) {
    setGlobal(
        {{"pokerformatter.ticket", "Ticket %1"}, {"pokerformatter.special-prize", "Special"}});
    const struct {
        const char* ticketName;
        bool ticket, grant, special;
        std::int32_t place;
        std::int64_t main, second;
        const char* expected;
    } cases[] = {
        {"Main Event Seat", true, false, false, 1, 1000, 0, "Main Event Seat + $10"},
        {"", false, true, false, 1, 0, 0, "Ticket $25"},
        {"", false, false, false, 2, 1000, 40, "$10 + 40"},
        {"", false, false, true, 0, 0, 0, "Special"},
        {"", false, false, true, 1, 0, 0, ""},
        {"", false, false, false, 0, -5, -5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CTournamentInfoEx t = dollarTournament(100, 10);
        t.grantTicketTName = c.ticketName;
        t.ticketPrice = 2500;
        t.secondPrizeMoneyType = 'P';
        t.tournamentFlags = c.special ? tournament_flags::kSpecialPrize : 0;
        CPlayerInTournamentInfo player;
        player.wonTicket = c.ticket;
        player.wonGrantTicket = c.grant;
        player.place = c.place;
        player.mainPrizeAmount = c.main;
        player.secondPrizeAmount = c.second;
        EXPECT_EQ(str(formatPlacePrize(t, player)), c.expected);
    }
    {
        // An empty prize table leaves only the special prize, with the same split between place 0
        // and place 1.
        const CPrizeConfig noTables;
        CTournamentInfoEx t = dollarTournament(100, 10);
        t.tournamentFlags = tournament_flags::kSpecialPrize;
        EXPECT_EQ(str(formatPlacePrizeByConfig(noTables, t, 0, 10)), "Special");
        EXPECT_EQ(str(formatPlacePrizeByConfig(noTables, t, 1, 10)), "");
    }
    // Percentages drop trailing zeros, so 50 reads 50% while 12.5 keeps its decimal.
    EXPECT_EQ(str(formatPlacePrizeShare("Seat", 2500, 'D', 12.5)), "Seat + $25 (12.5%)");
    EXPECT_EQ(str(formatPlacePrizeShare("", 2500, 'D', 50)), "$25 (50%)");
    // A second share of 0 is left out together with the plus sign.
    EXPECT_EQ(str(formatPercentPair(50, 0)), "50%");
    EXPECT_EQ(str(formatPercentPair(50, 2.5)), "50% + 2.5%");
}

// A row counts when it has a main prize, a ticket or a special prize, and overlapping rows count
// once. Here 1-3 and 2-5 cover 5 places, 6-10 pays nothing, place 11 adds one and place 0 another,
// making 7.
TEST_F(FormatTournament, PlacesPaid) {
    const FakeSkin skin{{"common-string.none-value", "-"}};
    auto row = [](std::uint32_t from, std::uint32_t to, std::int64_t main, bool ticket = false,
                  bool special = false) {
        CTournamentPrizeDistribution r;
        r.placeFrom = from;
        r.placeTo = to;
        r.mainPrizeAmount = main;
        r.satteliteTicket = ticket;
        r.specialPrize = special;
        return r;
    };
    const std::vector<CTournamentPrizeDistribution> rows = {
        row(1, 3, 100),
        row(2, 5, 50),
        row(6, 10, 0),
        row(11, 11, 0, true),
        row(0, 0, 0, false, true),
        row(9, 4, 5) /* inverted: ignored */,
    };
    EXPECT_EQ(str(formatPlacesPaid(rows, skin)), "7");
    EXPECT_EQ(str(formatPlacesPaid({}, skin)), "-");
    EXPECT_EQ(str(formatPlacesPaid({row(6, 10, 0)}, skin)), "-");
    // A hostile range is counted, not enumerated.
    EXPECT_EQ(placesPaidCount({row(0, 0xFFFFFFFFu, 1), row(5, 9, 1)}), 4294967296u);
}

// The places-paid key selects the layout. With it, the lines follow the record: levelIndex counts
// from 0, so index 4 makes the next level L6, and 125 seconds read 2:05. A negative levelIndex
// drops the level lines but keeps the stacks; hasLevel false drops those too.
TEST_F(FormatTournament, StatisticsLines) {
    FakeSkin skin{
        {"dlg.tournament.stat.places-paid", "Paid %1"},
        {"dlg.tournament.stat.player-place", "Place %1 of %2"},
        {"dlg.tournament.stat.num-players", "Players %1 of %2"},
        {"common-string.none-value", "-"},
        {"dlg.tournament.stat.blinds", "Blinds %1/%2"},
        {"dlg.tournament.stat.unit-cost", "Unit %1"},
        {"dlg.tournament.stat.ante", "Ante %1"},
        {"dlg.tournament.stat.next-level.blinds", "L%2 blinds %1"},
        {"dlg.tournament.stat.next-level.unit-cost", "L%2 unit %1"},
        {"dlg.tournament.stat.next-level.ante", "L%2 ante %1"},
        {"dlg.tournament.stat.next-level.starts", "Next in %1"},
        {"common-format.date-time-period-no-hours", "%d:%02d"},
        {"dlg.tournament.stat.max-stack", "Max %1"},
        {"dlg.tournament.stat.min-stack", "Min %1"},
        {"dlg.tournament.stat.avg-stack", "Avg %1"},
    };
    CTournamentStatRecord s;
    s.blinds = true;
    s.hasLevel = true;
    s.hasPlace = true;
    s.place = 3;
    s.players = 50;
    s.playersTotal = 90;
    s.levelIndex = 4;
    s.level = {100, 200, 25};
    s.nextLevel = {150, 300, 30};
    s.secondsToNextLevel = 125;
    s.averageStack = 5000;
    s.minStack = 1000;
    s.maxStack = 9000;

    auto texts = [](const std::vector<CStatTextLine>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            // Unlike the table statistics, no line here is marked as a caption.
            EXPECT_EQ(l.caption, 0);
            out.push_back(str(l.text));
        }
        return out;
    };
    using V = std::vector<std::string>;
    std::vector<CStatTextLine> lines{{"stale", 1}};
    formatTournamentStatLines(skin, lines, s, 'T');
    EXPECT_EQ(texts(lines),
              (V{"Place 3 of 50", "Paid -", "Blinds 100/200", "Ante 25", "L6 blinds 150",
                 "L6 ante 30", "Next in 2:05", "Max 9000", "Min 1000", "Avg 5000"}));

    s.hasPlace = false;
    s.placesPaid = 9;
    s.unitCost = true;
    s.secondsToNextLevel = -1;
    // The blinds flag is still set, but unitCost takes over. Money type 'D' turns level amounts
    // and stacks into dollars, 9000 into $90, and a negative time to the next level reads as the
    // none value.
    formatTournamentStatLines(skin, lines, s, 'D');
    EXPECT_EQ(texts(lines),
              (V{"Players 50 of 90", "Paid 9", "Unit $1", "Ante $0.25", "L6 unit $1.50",
                 "L6 ante $0.30", "Next in -", "Max $90", "Min $10", "Avg $50"}));

    s.levelIndex = -1;
    formatTournamentStatLines(skin, lines, s, 'T');
    EXPECT_EQ(texts(lines), (V{"Players 50 of 90", "Paid 9", "Max 9000", "Min 1000", "Avg 5000"}));
    s.hasLevel = false;
    formatTournamentStatLines(skin, lines, s, 'T');
    EXPECT_EQ(texts(lines), (V{"Players 50 of 90", "Paid 9"}));

    skin.remove("dlg.tournament.stat.places-paid");  // an older skin
    // Without the key the older layout applies. It prints all five lines although hasPlace and
    // hasLevel are false by now, and it passes one value per line, so "Place %1 of %2" keeps the
    // digit and reads Place 3 of 2.
    formatTournamentStatLines(skin, lines, s, 'T');
    EXPECT_EQ(texts(lines),
              (V{"Place 3 of 2", "Avg 5000", "Min 1000", "Max 9000", "Players 50 of 2"}));
}

// The price text is built first and becomes %3 of the prompt; %1 is the name, %2 the id and %4 the
// number of entries. More than one entry picks the multi-entry prompt. kPrivate picks a private
// variant for registering but leaves the unregister prompt alone.
TEST_F(FormatTournament, RegistrationPrompts) {
    setGlobal({
        {"pokerformatter.ask-tournament-buy-in-entry-fee-knockout", "%1+%2+%3"},
        {"pokerformatter.ask-tournament-buy-in-entry-fee", "%1 + %2"},
        {"pokerformatter.ask-tournament-buy-in", "%1"},
        {"pokerformatter.ask-tournament-register", "Register %1 #%2 for %3?"},
        {"pokerformatter.ask-tournament-register-multi-entry", "Register %4x %1 #%2 for %3?"},
        {"pokerformatter.ask-tournament-register-private", "Private %1 #%2 for %3?"},
        {"pokerformatter.ask-tournament-register-multi-entry-private", "Private %4x %1 for %3?"},
        {"pokerformatter.ask-tournament-unregister", "Leave %1?"},
        {"pokerformatter.ask-tournament-unregister-multi-entry", "Leave %4 entries of %1?"},
    });
    CTournamentInfoEx t = dollarTournament(100, 10);
    t.entryFeeMoneyType = 'P';  // the prompts show every amount but the knockout in MT
    EXPECT_EQ(str(askTournamentRegisterText(t, 1)), "Register Daily #77 for $1 + $0.10?");
    EXPECT_EQ(str(askTournamentRegisterText(t, 3)), "Register 3x Daily #77 for $1 + $0.10?");
    EXPECT_EQ(str(askTournamentUnregisterText(t, 1)), "Leave Daily?");
    EXPECT_EQ(str(askTournamentUnregisterText(t, 2)), "Leave 2 entries of Daily?");
    t.tournamentFlags = tournament_flags::kPrivate;
    EXPECT_EQ(str(askTournamentRegisterText(t, 1)), "Private Daily #77 for $1 + $0.10?");
    EXPECT_EQ(str(askTournamentRegisterText(t, 2)), "Private 2x Daily for $1 + $0.10?");

    // A knockout amount alone switches to the three-part price; bnty_useKnockout is not set in
    // this test. Money type 'P' makes it a bare 50.
    t.bnty_knockoutValue = 50;
    t.bnty_MoneyType = 'P';
    EXPECT_EQ(str(askTournamentUnregisterText(t, 1)), "Leave Daily?");
    t.name = "%3 %n%s";  // names are inserted, never read as formats
    EXPECT_EQ(str(askTournamentRegisterText(t, 1)), "Private %3 %n%s #77 for $1+$0.10+50?");

    // Replaces this one key; the prompts set above still apply.
    setGlobal({{"pokerformatter.ask-tournament-buy-in-entry-fee", "%1"}});  // no "+": the sum
    t = dollarTournament(100, 10);
    EXPECT_EQ(str(askTournamentRegisterText(t, 1)), "Register Daily #77 for $1.10?");
    t.entryFee = 0;
    EXPECT_EQ(str(askTournamentRegisterText(t, 1)), "Register Daily #77 for $1?");
}

// An upcoming text needs type 'S' and a start after now: 59 minutes ahead gives a countdown, two
// hours ahead the date, or a countdown if the skin has no date key. In late registration the
// seconds from the model win; if they are 0, the limit is added to the start, so 11:50 plus 900
// seconds leaves 5 minutes at 12:00. A completed tournament is measured from its end, 09:00, not
// its start.
TEST_F(FormatTournament, StartAndStateText) {
    FakeSkin skin{
        {"dlg.tournament-lobby.starts-in", "starts in %1"},
        {"dlg.tournament-lobby.start-date", "at %1"},
        {"dlg.tournament-lobby.late-reg-ends-in", "late reg %1"},
        {"pokerformatter.late-registration", "Late registration"},
        {"dlg.tournament-lobby.running-since", "running %1"},
        {"dlg.tournament-lobby.completed-ago", "completed %1 ago"},
        {"common-format.date-time-period-no-hours-only-mins", "%dm"},
        {"common-format.date-time-period-no-days-only-hours", "%dh"},
        {"common-format.date-time-period-no-days-no-secs", "%dh %dm"},
    };
    FakeSkin noDate = skin;
    noDate.remove("dlg.tournament-lobby.start-date");
    const CStringUtf8 now("2026-12-13 12:00:00");

    FakeDataModel model;
    CTournamentInfoEx stored = dollarTournament(100, 10);
    // Only the stored record gets a limit; the records passed to the call do not set one. That is
    // why id 5, which is not stored, falls through to the running text.
    stored.lateRegistrationTimeLimit = 900;
    model.tournaments[77] = stored;
    model.endTime = "2026-12-13 09:00:00";

    const std::uint32_t kLate = tournament_flags::kLateRegistration;
    const struct {
        std::int32_t type, state;
        const char* start;
        std::uint32_t flags;
        std::uint32_t id;
        std::int32_t lateLeft;
        bool skinHasDate;
        const char* expected;
    } cases[] = {
        {'S', 'G', "2026-12-13 12:59:00", 0, 77, 0, true, "starts in 59m"},
        {'S', 'A', "2026-12-13 14:00:00", 0, 77, 0, true, "at local 2026-12-13 14:00:00"},
        {'S', 'A', "2026-12-13 14:00:00", 0, 77, 0, false, "starts in 2h"},
        {'S', 'G', "2026-12-13 11:00:00", 0, 77, 0, true, "Registering"},  // start passed
        {'T', 'A', "2026-12-13 14:00:00", 0, 77, 0, true, "Announced"},    // not scheduled
        {'S', 'R', "2026-12-13 11:50:00", kLate, 77, 0, true, "late reg 5m"},
        {'S', 'R', "2026-12-13 11:40:00", kLate, 77, 0, true, "Late registration"},
        {'S', 'R', "2026-12-13 11:50:00", kLate, 77, 125, true, "late reg 2m"},
        {'S', 'R', "2026-12-13 10:30:00", 0, 77, 0, true, "running 1h 30m"},
        {'S', 'R', "2026-12-13 10:30:00", kLate, 5, 0, true, "running 1h 30m"},  // not in store
        {'S', 'R', "bogus", 0, 77, 0, true, "Running"},  // an unreadable date is no date
        {'S', 'R', "0000-00-00 00:00:00", 0, 77, 0, true, "Running"},
        {'S', 'D', "2026-12-13 08:00:00", 0, 77, 0, true, "completed 3h ago"},
        {'S', 'D', "2026-12-13 08:00:00", 0, 5, 0, true, "Completed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CTournamentInfoEx t = dollarTournament(100, 10);
        t.id = c.id;
        t.TT = c.type;
        t.state = c.state;
        t.start = c.start;
        t.tournamentFlags = c.flags;
        model.lateRegLeft = c.lateLeft;
        EXPECT_EQ(str(formatTournamentTime(t, c.skinHasDate ? skin : noDate, now, &model)),
                  c.expected);
    }

    // The registered clock and data model: the server runs 30 s behind this machine.
    auto shared = std::make_shared<FakeDataModel>(model);
    // 12:00:30 less 30 seconds gives 12:00:00 on the server. Without the offset only 4 minutes 30
    // seconds would be left, which reads 4m instead of 5m.
    shared->offset = 30;
    shared->lateRegLeft = 0;
    CFormatterServices services;
    services.dataModel = shared;
    services.utcNow = [] { return CStringUtf8("2026-12-13 12:00:30"); };
    const CScopedFormatterServices scope(services);
    EXPECT_EQ(str(serverNowAsString()), "2026-12-13 12:00:00");
    CTournamentInfoEx t = dollarTournament(100, 10);
    t.state = 'R';
    t.start = "2026-12-13 11:50:00";
    t.tournamentFlags = kLate;
    // This overload takes the time and the data model from the registered services.
    EXPECT_EQ(str(formatTournamentTime(t, skin)), "late reg 5m");
}
