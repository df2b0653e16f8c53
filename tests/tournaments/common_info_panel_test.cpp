// The common info panel of a tournament lobby: the texts and the shown date and time labels
// per state at a clock the test sets (TZ=UTC), the counters, the bounty labels, an unreadable
// date, rebinding and the factory.

#include <limits>
#include <map>
#include <string>
#include <utility>

#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "panels_fixture.h"
#include "tests/support/ScopedEnv.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/lobbywindow/CommonInfoPanel.h"

namespace {

using kel::base::CStringUtf8;
using P = Zevaz::forms::ITournamentCommonInfoPanel;

// The tests read the ids back in labels, such as "Tournament #515", and the rebinding test takes
// the next number, 516, for its second tournament.
constexpr std::uint32_t kId = 515;
// Noon is the zero point for the expected periods: a start at 12:30:00 is 1800 seconds ahead, one
// at 11:59:00 is -60.
constexpr const char* kNow = "2030-06-15 12:00:00";

// Holds one placed panel and the clock it reads. A test calls open() first, then changes the
// tournament record and calls reopen(); the helpers below dereference the panel and need that
// order.
class CommonInfoPanelTest : public vztest::PanelsTest {
protected:
    // The member utc sets TZ before the constructor body runs, and tzset() then makes the C
    // library reread it. Without that call a zone cached earlier could shift the shown times.
    CommonInfoPanelTest() : PanelsTest("/demo"), utc("TZ", "UTC") { tzset(); }
    // A derived destructor runs before the members and the base go, so the panel is removed while
    // the clock string and the fixture it was built on still exist. The pointer is null when a
    // test never opened a panel.
    ~CommonInfoPanelTest() override {
        if (panel)
            remove(panel->panel());
    }
    // The record goes into the store before the panel is created, because the panel gets only the
    // id. The pointer is assigned inside the callback, so it is read only after place() has
    // returned.
    P& open(const Zevaz::CTournamentInfoEx& t) {
        store(t);
        P* made = nullptr;
        place([&]() -> Zevaz::gui::IZevazPanel* {
            made = Zevaz::forms::createTournamentCommonInfoPanel(
                0, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), t.id, "");
            // The lambda reads the member on each call, so changing now moves the panel's time
            // without a new panel. It is set before the panel is handed to place().
            made->clock = [this] { return now; };
            return made->panel();
        });
        panel = made;
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Keeps the same panel, so what refreshInfo() leaves alone, such as lobbyState, carries over
    // from the previous step.
    void reopen(const Zevaz::CTournamentInfoEx& t) {
        store(t);
        panel->refreshInfo();
    }
    CStringUtf8 text(P::ELabel label) {
        CStringUtf8 shown;
        panel->label(label).window().getText(shown);
        return shown;
    }
    // A label whose window was never created counts as not visible, just like a hidden one.
    bool visible(P::ELabel label) {
        const Zevaz::scl::IWindow& window = panel->label(label).window();
        return window.isCreated() && !window.isHidden();
    }
    // The panel's own object is also its text source, so expected strings come from the same texts
    // and language that the panel uses.
    Zevaz::gui::CSkinLS& texts() { return *dynamic_cast<Zevaz::gui::CSkinLS*>(panel->panel()); }
    CStringUtf8 period(std::int64_t seconds) {
        return Zevaz::formatDateTimePeriod(texts(), seconds, false);
    }
    CStringUtf8 keyWith(const char* key, const CStringUtf8& arg) {
        return texts().getStringWithArg1(key, arg);
    }

    vztest::CScopedEnv utc;
    CStringUtf8 now = kNow;
    P* panel = nullptr;
};

TEST_F(CommonInfoPanelTest, StartAndCountdownsWhileRegistering) {
    auto& t = tournament(kId, 'G');
    t.TT = 'S';
    // 30 minutes ahead falls under the "in-hour" wording, with 1800 seconds in both labels.
    t.start = "2030-06-15 12:30:00";
    open(t);
    EXPECT_EQ(panel->lobbyState, 'G');
    EXPECT_EQ(text(P::kStart), keyWith("dlg.tournament-lobby.start-time.in-hour", period(1800)));
    EXPECT_TRUE(visible(P::kStart));
    EXPECT_TRUE(visible(P::kCapStart));
    EXPECT_EQ(text(P::kStartLeft), keyWith("dlg.tournament-lobby.start-time-left", period(1800)));
    EXPECT_TRUE(visible(P::kStartLeft));
    EXPECT_EQ(text(P::kId), "Tournament #515");
    EXPECT_EQ(text(P::kName), "Sunday Major");

    // Tomorrow at 01:00: the date, no countdown.
    t.start = "2030-06-16 01:00:00";
    // 13 hours ahead but on the next calendar day, so the label takes the full date and time form.
    reopen(t);
    EXPECT_EQ(text(P::kStart), texts().formatSpecialDateTime(t.start));
    EXPECT_FALSE(visible(P::kStartLeft));

    // Later today: the time of day.
    t.start = "2030-06-15 18:00:00";
    // Six hours ahead on the same day: too far for the "in-hour" text, so the time alone is put
    // into the "today" text.
    reopen(t);
    EXPECT_EQ(text(P::kStart),
              keyWith("dlg.tournament-lobby.start-time.today", texts().formatSpecialTime(t.start)));

    // Just passed while still registering: no start, a negative countdown.
    t.start = "2030-06-15 11:59:00";
    reopen(t);
    EXPECT_FALSE(visible(P::kStart));
    EXPECT_FALSE(visible(P::kCapStart));
    EXPECT_EQ(text(P::kStartLeft), keyWith("dlg.tournament-lobby.start-time-left", period(-60)));

    // An unreadable start counts as none.
    t.start = "15.06.2030 12:30";
    reopen(t);
    EXPECT_FALSE(visible(P::kStart));
    EXPECT_FALSE(visible(P::kStartLeft));

    // Sit-and-go without a start.
    t.start = "";
    t.TT = 'G';
    reopen(t);
    EXPECT_EQ(text(P::kStart), texts().getString("dlg.tournament-lobby.sitandgo-tournament"));
}

// The head's countdown ("in 57m 13s") and the tournament's status beside it ("Starts in 57m")
// name the time in one wording in each language; the status read "57 min" / "57 Min." beside
// the head's "57m 13s".
TEST_F(CommonInfoPanelTest, TheHeadAndTheStatusNameTheTimeToTheStartAlike) {
    auto& t = tournament(kId, 'G');
    t.TT = 'S';
    // 57 * 60 + 13 = 3433 seconds after noon; the odd seconds show which text keeps them and which
    // drops them.
    t.start = "2030-06-15 12:57:13";
    for (const char* language : {"", "de"}) {
        SCOPED_TRACE(language);
        globalStrings().setQualifier(language);
        Zevaz::gui::CClientSkinsManager::instance().setLanguage(language);
        // open() overwrites the pointer, so the panel of the previous language must be removed
        // first; the destructor would reach only the last one.
        if (panel)
            remove(panel->panel());
        open(t);
        const std::string head = text(P::kStartLeft).c_str();
        const std::string status = Zevaz::formatTournamentTime(t, texts(), now, nullptr).c_str();
        const std::string minutes = Zevaz::formatDurationMinutes(texts(), 57 * 60 + 13).c_str();
        // The minutes form cuts 3433 seconds down to whole minutes, and is the same in both
        // languages.
        EXPECT_EQ(minutes, "57m");
        EXPECT_NE(head.find("57m 13s"), std::string::npos) << head;
        EXPECT_NE(status.find(minutes), std::string::npos) << status;
        // rfind with position 0 can match only at the beginning, so this is a prefix check. An
        // empty language string selects the English prefix.
        EXPECT_EQ(status.rfind(*language ? "Beginnt in " : "Starts in ", 0), 0u) << status;
    }
    // Both settings outlive the test, so they are put back for the tests that follow. The EXPECT
    // checks above do not leave the test on failure, so these lines are still reached.
    globalStrings().setQualifier("");
    Zevaz::gui::CClientSkinsManager::instance().setLanguage("");
}

TEST_F(CommonInfoPanelTest, LateRegistrationRunningAndFinished) {
    auto& t = tournament(kId, 'R');
    t.TT = 'S';
    t.start = "2030-06-15 11:00:00";
    t.seatTime = 0;
    // Seconds counted from the start: 11:00 plus 1800 is 11:30, which lies 1800 seconds before
    // noon and gives the negative period below.
    t.lateRegistrationTimeLimit = 1800;
    // With this bit set the label shows the period even though the computed end has passed;
    // clearing it further down switches to the ended text.
    t.tournamentFlags = 1u << 9;
    open(t);
    EXPECT_EQ(panel->lobbyState, 'L');
    EXPECT_EQ(text(P::kLateReg), keyWith("dlg.tournament-lobby.late-reg.period", period(1800)))
        << "no end known yet";
    // The late registration ended 30 minutes ago by the start and the limit.
    EXPECT_EQ(text(P::kLateRegLeft), keyWith("dlg.tournament-lobby.late-reg-left", period(-1800)));
    EXPECT_EQ(text(P::kRunningTime), keyWith("dlg.tournament-lobby.running-time", period(3600)));
    EXPECT_TRUE(visible(P::kCapRunningTime));
    EXPECT_FALSE(visible(P::kEnded));

    t.tournamentFlags = 0;
    reopen(t);
    EXPECT_EQ(text(P::kLateReg), texts().getString("dlg.tournament-lobby.late-reg.ended"));
    EXPECT_FALSE(visible(P::kLateRegLeft));
    EXPECT_EQ(panel->lobbyState, 'L') << "kept until the refresh timer restarts";

    t.state = 'D';
    // The total time runs from the start to this end, 11:00 to 12:00, so 3600 seconds; it replaces
    // the running time labels.
    t.le = "2030-06-15 12:00:00";
    reopen(t);
    EXPECT_TRUE(visible(P::kStarted));
    EXPECT_TRUE(visible(P::kEnded));
    EXPECT_EQ(text(P::kTotalTime), keyWith("dlg.tournament-lobby.total-time", period(3600)));
    EXPECT_FALSE(visible(P::kRunningTime));
    EXPECT_FALSE(visible(P::kCapRunningTime));
    // refreshInfo() updates the labels but not lobbyState; restarting the timer is what takes over
    // the new state.
    panel->startRefreshTimer();
    EXPECT_EQ(panel->lobbyState, 'D');

    // Another tournament type has no late registration text.
    t.TT = 'G';
    reopen(t);
    EXPECT_FALSE(visible(P::kLateReg));
    EXPECT_FALSE(visible(P::kCapLateReg));
}

TEST_F(CommonInfoPanelTest, BuyInChipsCountersAndBounty) {
    auto& t = tournament(kId, 'A');
    t.buyIn = 1000;
    t.entryFee = 0;
    t.startFunds = 1500;
    // The two counters differ so that a swap would show: numRegistered feeds kOnline and
    // numPlayers feeds kSeated.
    t.numRegistered = 42;
    t.numPlayers = 17;
    t.GT = 'F';  // no pot type
    open(t);
    EXPECT_EQ(text(P::kBuyInKnockout),
              keyWith("dlg.tournament-lobby.info-tourn-buy-in-no-entry-fee",
                      Zevaz::utils::formatFunds(1000, 'R', true, true, false)));
    EXPECT_EQ(text(P::kChips), "1500");
    EXPECT_EQ(text(P::kOnline), "42");
    EXPECT_EQ(text(P::kSeated), "17");
    EXPECT_EQ(text(P::kTables), "0");
    const std::string game = text(P::kGame).c_str();
    // A search rather than an equality check, since the label may hold more than the name of the
    // game type.
    EXPECT_NE(game.find(::gameTypeConverter().byValue('F').text.c_str()), std::string::npos);
    EXPECT_FALSE(visible(P::kBounty));
    EXPECT_FALSE(visible(P::kCapBounty));

    // A fee with a "+" in the text: two amounts.
    t.entryFee = 100;
    reopen(t);
    EXPECT_EQ(text(P::kBuyInKnockout),
              texts().getStringWithArgs2("dlg.tournament-lobby.info-tourn-buy-in-entry-fee",
                                         Zevaz::utils::formatFunds(1000, 'R', true, true, false),
                                         Zevaz::utils::formatFunds(100, 'R', true, true, false)));

    // Tickets with a knockout: only the ticket text; the bounty labels show.
    t.entryMethod = 'T';
    t.bnty_useKnockout = true;
    t.bnty_knockoutValue = 250;
    t.bnty_MoneyType = 'R';
    reopen(t);
    EXPECT_EQ(text(P::kBuyInKnockout),
              texts().getString("dlg.tournament-lobby.info-tourn-buy-in-ticket"));
    EXPECT_TRUE(visible(P::kBounty));
    EXPECT_TRUE(visible(P::kCapBounty));

    // The table count follows the store.
    model->tournamentsStore().setTableIds(kId, {1, 2, 3});
    panel->refreshInfo();
    EXPECT_EQ(text(P::kTables), "3");
}

// Skin texts from a table; a key without one shows as itself.
class CTableTexts : public Zevaz::gui::CSkinLS {
public:
    explicit CTableTexts(std::map<std::string, std::string> texts) : m_texts(std::move(texts)) {}
    ~CTableTexts() override = default;
    CGlobalStrings* skinStrings() const override { return nullptr; }
    // Returning the key for a missing entry makes a wrong lookup visible in the result;
    // hasString() is the way to tell the two cases apart.
    CStringUtf8 getString(const CStringUtf8& key) const override {
        const auto it = m_texts.find(key.c_str());
        return it == m_texts.end() ? key : CStringUtf8(it->second.c_str());
    }
    bool hasString(const CStringUtf8& key) const override {
        return m_texts.count(key.c_str()) != 0;
    }

private:
    std::map<std::string, std::string> m_texts;
};

// A buy-in text without "+" shows the server's buy-in and fee as one sum; past the 64-bit range
// the sum is the range's end.
TEST(TournamentBuyInLine, TheOneSumStopsAtTheRangesEnd) {
    // The text has a single placeholder and no "+", which selects the summed form: 1000 + 100
    // gives 1100.
    const CTableTexts texts(std::map<std::string, std::string>{
        {"dlg.tournament-lobby.info-tourn-buy-in-entry-fee", "In: %1"}});
    Zevaz::CTournamentInfoEx t;
    t.MT = 'R';
    t.buyIn = 1000;
    t.entryFee = 100;
    const auto money = [](std::int64_t amount) {
        return "In: " +
               std::string(Zevaz::utils::formatFunds(amount, 'R', true, true, false).c_str());
    };
    EXPECT_EQ(std::string(Zevaz::forms::tournamentBuyInLine(t, texts, false, "").c_str()),
              money(1100));
    // Adding the fee of 100 would overflow a signed 64-bit value, so the expected sum equals the
    // buy-in itself.
    t.buyIn = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(std::string(Zevaz::forms::tournamentBuyInLine(t, texts, false, "").c_str()),
              money(t.buyIn));
}

TEST_F(CommonInfoPanelTest, RebindingAndTheFactory) {
    open(tournament(kId, 'G'));
    // Plain auto makes a copy here, so the new name reaches the panel only through store().
    auto other = tournament(kId + 1, 'R');
    // The markup must come out literally in the label, not as formatting.
    other.name = "<i>Other</i>";
    store(other);
    panel->setTournament(kId + 1);
    EXPECT_EQ(text(P::kName), "<i>Other</i>");
    EXPECT_EQ(panel->lobbyState, 'R');
    // A marker that a rebind would overwrite, as the first setTournament() call did with 'R'.
    panel->lobbyState = 'X';
    panel->setTournament(kId + 1);
    EXPECT_EQ(panel->lobbyState, 'X') << "the same id changes nothing";

    // The first argument selects the kind of panel; for 2 the factory returns null.
    EXPECT_EQ(Zevaz::forms::createTournamentCommonInfoPanel(
                  2, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, ""),
              nullptr);
    // This panel is never placed in a window, so the test owns it and the unique_ptr deletes it.
    std::unique_ptr<P> quick(Zevaz::forms::createTournamentCommonInfoPanel(
        1, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, ""));
    // ASSERT ends the test on null, before the next line dereferences the pointer.
    ASSERT_NE(quick, nullptr);
    EXPECT_NE(dynamic_cast<Zevaz::gui::CQuickZevazPanel*>(quick->panel()), nullptr);
}

}  // namespace
