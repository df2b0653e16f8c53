// The tournament info dialog: levels from the level tables (capped), the prize lists from the
// room's prize distribution (each reply replaces the last; a running tournament keeps its prize
// rows), the entrants texts and orders, and the summary texts.

#include <limits>
#include <mutex>

#include "app/manager/TournamentNavigation.h"
#include "config/MiniConfig.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs_fixture.h"
#include "game/format/TextFormatter.h"
#include "protocol/records/LevelsConfig.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/lobbywindow/TournamentInfoDialog.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CTestRoom;
using Zevaz::CTournamentFuturePrizeDistribution;
using Zevaz::CTournamentPrizeDistribution;
using Zevaz::forms::CTournamentInfoDialog;

// One row of the table that tells how many places are paid for a given number of entrants; both
// ends of the range belong to it.
CTournamentFuturePrizeDistribution future(std::uint32_t from, std::uint32_t to,
                                          std::uint32_t places) {
    CTournamentFuturePrizeDistribution f;
    f.playersFrom = from;
    f.playersTo = to;
    f.numPrizePlaces = places;
    return f;
}

// The entrants text never starts below 2, and the upper end is written only when it is above the
// lower one. So 0 to 0 gives "2", 0 to 9 gives "2 - 9", and 10 to 5 gives just "10".
TEST(TournamentInfoRows, EntrantsTextsAndOrder) {
    Zevaz::CGlobalLocalizedTexts texts;
    const struct {
        std::uint32_t from, to;
        const char* text;
    } cases[] = {
        {0, 0, "2"}, {10, 20, "10 - 20"}, {10, 5, "10"}, {7, 7, "7"}, {0, 9, "2 - 9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zevaz::forms::futurePrizeEntrantsText(future(c.from, c.to, 1), texts), c.text)
            << c.from << "-" << c.to;
    // The largest 32-bit value marks an open end and shows as the translated word for the maximum,
    // not as a number.
    const CStringUtf8 open =
        Zevaz::forms::futurePrizeEntrantsText(future(50, 0xFFFFFFFFu, 1), texts);
    EXPECT_EQ(open, "50 - " + texts.getString("dlg.tournament-info.lst-future-prize.max"));

    std::vector<CTournamentFuturePrizeDistribution> rows{future(2, 9, 1), future(10, 20, 3),
                                                         future(21, 30, 3), future(31, 40, 5)};
    // The counts are 1, 3, 3, 5. The two rows with 3 places come with the larger entrants first,
    // 21 before 10, even though the sort is ascending.
    Zevaz::forms::sortFuturePrizes(rows, "prize-places", true);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].playersFrom, 2u);
    EXPECT_EQ(rows[1].playersFrom, 21u) << "equal counts: entrants the other way round";
    EXPECT_EQ(rows[2].playersFrom, 10u);
    EXPECT_EQ(rows[3].playersFrom, 31u);
    Zevaz::forms::sortFuturePrizes(rows, "entrants", false);
    EXPECT_EQ(rows[0].playersFrom, 31u);
    EXPECT_EQ(rows[3].playersFrom, 2u);
    // An unknown column must leave the rows as the previous sort put them, so 31 stays first.
    Zevaz::forms::sortFuturePrizes(rows, "other", true);
    EXPECT_EQ(rows[0].playersFrom, 31u) << "no order";
}

// Answers the prize request 195 with 196, carrying both the prize rows and the future rows
// scripted at that moment. The helpers build records in which a test changes just the fields it is
// about.
class TournamentInfoDialogTest : public vztest::TournamentDialogsFixture {
protected:
    static constexpr std::uint32_t kId = 8080;

    void SetUp() override {
        TournamentDialogsFixture::SetUp();
        lobby.setHandler(195, [this](CTestRoom& room, CTestRoom::Session session,
                                     const Zevaz::CMessage& request) {
            auto reply = CTestRoom::make(196);
            namespace k = Zevaz::keys::TournamentPrizeDistributionResponse;
            reply->set(k::srcMsgId, request.id());
            std::lock_guard<std::mutex> lock(m_lock);
            for (const auto& row : prizes)
                reply->holder(k::distributionTable).add(row);
            for (const auto& row : futures)
                reply->holder(k::futurePrizeDistributionTable).add(row);
            room.send(session, *reply);
        });
    }
    // Both lists change under one lock, so a reply cannot mix the old prizes with the new future
    // rows.
    void script(std::vector<CTournamentPrizeDistribution> p,
                std::vector<CTournamentFuturePrizeDistribution> f) {
        std::lock_guard<std::mutex> lock(m_lock);
        prizes = std::move(p);
        futures = std::move(f);
    }
    // Places count from 0, so place 0 is shown as 1. The percent is "0.0", which leaves the amount
    // alone to decide whether the row is paid.
    static CTournamentPrizeDistribution place(std::uint32_t from, std::uint32_t to,
                                              std::int64_t amount) {
        CTournamentPrizeDistribution d;
        d.placeFrom = from;
        d.placeTo = to;
        d.mainPrizeAmount = amount;
        d.mainPrizePercent = "0.0";
        return d;
    }
    // Installs a single table whose bets grow by 10 with each level: index 0 has 10, index 1 has
    // 20. Called before the dialog is created, so the levels are there when it fills its grid.
    void levelTable(std::size_t count) {
        Zevaz::CLevelsConfig config;
        Zevaz::LevelTable table;
        table.name = "Default";
        for (std::size_t i = 0; i < count; ++i)
            table.levels.push_back({std::int64_t{10} * static_cast<std::int64_t>(i + 1), 0});
        config.tables = {table};
        manager.dataModel()->clientConfig().setRulesConfig(std::any(), std::any(config));
    }
    // The name contains angle brackets, so a caption that treated it as markup would lose part of
    // it. lvlTime is in seconds.
    Zevaz::CTournamentInfoEx record(std::int32_t state) {
        Zevaz::CTournamentInfoEx t;
        t.id = kId;
        t.name = "Night <Owl>";
        t.state = state;
        t.TT = 'S';
        t.MT = 'R';
        t.GT = 'H';
        t.buyIn = 500;
        t.entryFee = 50;
        t.lvlTime = 90;
        t.minPlrs = 2;
        t.maxPl = 180;
        t.tblSize = 9;
        return t;
    }
    // Gives an empty text for a label that is unknown or was not created. A check that some word
    // is absent therefore means something only next to one that finds another word in the same
    // label.
    CStringUtf8 text(CTournamentInfoDialog& dialog, const char* name) {
        CStringUtf8 shown;
        if (Zevaz::scl::IStatic* l = dialog.label(name))
            if (l->window().isCreated())
                l->window().getText(shown);
        return shown;
    }
    // Counts from the start of the test, so compare it with a count taken earlier rather than with
    // a fixed number.
    std::size_t asked() const { return receivedOf(195).size(); }

    std::vector<CTournamentPrizeDistribution> prizes;
    std::vector<CTournamentFuturePrizeDistribution> futures;

private:
    std::mutex m_lock;
};

TEST_F(TournamentInfoDialogTest, LevelsPrizesAndASecondReplyReplacingTheFirst) {
    start();
    levelTable(250);
    // With an amount of 0 and a percent of "0.0" nothing is paid, so two of the three scripted
    // rows are expected in the dialog.
    CTournamentPrizeDistribution unpaid = place(3, 3, 0);
    script({place(0, 0, 5000), unpaid, place(1, 0xFFFFFFFFu, 100)},
           {future(0, 9, 1), future(10, 0xFFFFFFFFu, 3)});
    CTournamentInfoDialog dialog(
        Zevaz::forms::tournamentPanelParts(manager.dataModel(), manager.notificationPump()),
        manager.tournaments(), record('G'));
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(vztest::processUntil([&] { return dialog.futurePrizes().size() == 2; }));
    EXPECT_EQ(dialog.levels().size(), CTournamentInfoDialog::kMaxLevels) << "capped";
    auto* levels = &dialog.levelGrid();
    EXPECT_EQ(dialog.getCellValue(levels, 0, "level"), "1");
    // The second level's bet is 20, and the cell shows it together with its double, 40, both as
    // tournament chips.
    EXPECT_EQ(dialog.getCellValue(levels, 1, "bets"),
              Zevaz::moneyText(20, 'T') + " / " + Zevaz::moneyText(40, 'T'));
    EXPECT_EQ(dialog.getCellValue(levels, 1, "min"), "1") << "90 s";

    ASSERT_EQ(dialog.prizes().size(), 2u) << "the unpaid row is left out";
    auto* prizeGrid = &dialog.prizeGrid();
    // Rows count from 0 and the grid from 1: place 0 reads "1", and the range from 1 to the open
    // end reads "2 - " with the word for the maximum.
    EXPECT_EQ(dialog.getCellValue(prizeGrid, 0, "place"), "1");
    EXPECT_EQ(dialog.getCellValue(prizeGrid, 1, "place"),
              "2 - " + dialog.getString("dlg.tournament-info.lst-prize.max"));
    EXPECT_EQ(dialog.getCellValue(&dialog.futurePrizeGrid(), 0, "entrants"), "2 - 9");
    EXPECT_EQ(dialog.getCellValue(&dialog.futurePrizeGrid(), 1, "prize-places"), "3");
    screenshot(dialog.qtWidget(), "tournament_info_dialog.png");

    // The tournament starts running; the next reply replaces the future rows only.
    Zevaz::CTournamentInfoEx running = record('R');
    // The notification below carries only its kind and the tournament's id, so the new state has
    // to be in the store before it is posted.
    manager.dataModel()->tournamentsStore().applyTournamentDetails(running);
    auto n = std::make_unique<Zevaz::cdm::CNotification>(32, kId);
    manager.dataModel()->postNotification(std::move(n));
    script({place(0, 0, 1)}, {future(2, 5, 1)});
    // Taken before the request goes out, so that the first wait sees this request and not the one
    // made when the dialog opened.
    const std::size_t before = asked();
    manager.tournaments().requestTournamentPrizes(
        kId, static_cast<const Zevaz::cc::IQueuedNotificationSink*>(&dialog));
    ASSERT_TRUE(vztest::processUntil([&] { return asked() > before; }));
    ASSERT_TRUE(vztest::processUntil([&] { return dialog.futurePrizes().size() == 1; }));
    EXPECT_EQ(dialog.tournament().state, 'R');
    // The second reply held a single prize row. Two rows still being here shows that the reply did
    // not touch them in state 'R'.
    EXPECT_EQ(dialog.prizes().size(), 2u) << "kept while running";
    EXPECT_EQ(dialog.futurePrizes()[0].playersFrom, 2u);
    dialog.destroyWindow();
}

// Sets several features at once to see which text wins, then opens a second dialog with the same
// record after turning the features off.
TEST_F(TournamentInfoDialogTest, SummaryTexts) {
    start();
    Zevaz::CTournamentInfoEx t = record('A');
    t.MT = 'P';
    t.entryMethod = 'T';
    // Ticket entry and knockout are both set; the caption is expected to mention only the ticket.
    t.bnty_useKnockout = true;
    t.bnty_knockoutValue = 100;
    // Three entries in all are the first one and two re-entries, hence the 2 in the text expected
    // below.
    t.maxEntries = 3;
    t.tournamentFlags = (1u << 21) | (1u << 12) | (1u << 14);
    t.rebuyChipsCost = 500;
    t.rebuyFee = 50;
    t.addonChipsCost = 1000;
    t.lateRegistrationTimeLimit = 1800;
    CTournamentInfoDialog dialog(
        Zevaz::forms::tournamentPanelParts(manager.dataModel(), manager.notificationPump()),
        manager.tournaments(), t);
    dialog.createTopLevel(nullptr);
    const CStringUtf8 caption = text(dialog, "/lblinfotournname");
    EXPECT_TRUE(vztest::contains(caption, "Night <Owl> (play money)")) << caption.c_str();
    EXPECT_TRUE(vztest::contains(caption, "ticket")) << "the ticket text without the knockout";
    EXPECT_FALSE(vztest::contains(caption, "knockout"));
    EXPECT_TRUE(vztest::contains(
        text(dialog, "/label_gametype_value"),
        dialog.getStringWithNumber("dlg.tournament-lobby.info-tourn-game.re-entry", 2).c_str()));
    // The cost is the chips plus the fee: 500 + 50 = 550. The add-on has no fee set and stays at
    // 1000.
    EXPECT_EQ(text(dialog, "/label_rebuy"),
              "Re-buy: " + Zevaz::utils::formatFunds(550, 'P', true, true, false));
    EXPECT_EQ(text(dialog, "/label_addon"),
              "Add-on: " + Zevaz::utils::formatFunds(1000, 'P', true, true, false));
    EXPECT_EQ(text(dialog, "/label_late_registration"),
              dialog.getStringWithArg1("dlg.tournament-info.late-registration",
                                       Zevaz::formatDateTimePeriod(dialog, 1800, false)));
    EXPECT_EQ(text(dialog, "/label_maxplayers_value"), "180");
    EXPECT_EQ(text(dialog, "/lblinfotourncomment"), "\n");
    dialog.destroyWindow();

    // A sit-and-go has no late registration; without flags no re-buy or add-on.
    t.TT = 'G';
    // The limit of 1800 seconds is still in the record, so the missing late registration comes
    // from the type 'G' and not from a zero limit. The costs stay set too; without the flags they
    // are not shown.
    t.tournamentFlags = 0;
    CTournamentInfoDialog second(
        Zevaz::forms::tournamentPanelParts(manager.dataModel(), manager.notificationPump()),
        manager.tournaments(), t);
    second.createTopLevel(nullptr);
    EXPECT_EQ(text(second, "/label_late_registration"),
              second.getString("dlg.tournament-info.no-late-registration"));
    EXPECT_EQ(text(second, "/label_rebuy"), second.getString("dlg.tournament-info.no-rebuy"));
    EXPECT_EQ(text(second, "/label_addon"), second.getString("dlg.tournament-info.no-addon"));
    second.destroyWindow();
}

// The re-buy and add-on costs are sums of the server's amounts: past the 64-bit range they show
// the range's end.
TEST_F(TournamentInfoDialogTest, HugeRebuyAndAddonCostsShowTheRangesEnd) {
    start();
    // Both sums pass the range: the re-buy by 50, and the add-on by just one, since most - 1 + 2
    // is most + 1. A wrapped sum would show a huge negative amount.
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    Zevaz::CTournamentInfoEx t = record('A');
    t.tournamentFlags = (1u << 12) | (1u << 14);
    t.rebuyChipsCost = most;
    t.rebuyFee = 50;
    t.addonChipsCost = most - 1;
    t.addonFee = 2;
    CTournamentInfoDialog dialog(
        Zevaz::forms::tournamentPanelParts(manager.dataModel(), manager.notificationPump()),
        manager.tournaments(), t);
    dialog.createTopLevel(nullptr);
    const CStringUtf8 shown = Zevaz::utils::formatFunds(most, 'R', true, true, false);
    EXPECT_EQ(text(dialog, "/label_rebuy"), "Re-buy: " + shown);
    EXPECT_EQ(text(dialog, "/label_addon"), "Add-on: " + shown);
    dialog.destroyWindow();
}

}  // namespace
