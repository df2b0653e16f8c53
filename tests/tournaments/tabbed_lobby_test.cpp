// The tabbed tournament lobby panel: its tabs made on demand and rebuilt, the action buttons
// and the register, unregister, seat and re-entry flows against the test room, the seat
// question's texts, the prize rows and pools, the level rows, the status tab's comment band,
// the players and tables tabs, the information label pages, and the QML instances.

#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <any>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>

#include "app/manager/AppDialogs.h"
#include "app/manager/TableWindow.h"
#include "config/MiniConfig.h"
#include "controls/form/Form.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "dialogs/tabs/TabbedLobbyPanelBase.h"
#include "dialogs_fixture.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/TextFormatter.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/LevelsConfig.h"
#include "ticket_offers.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/lobbywindow/CommonInfoPanel.h"
#include "tournaments/tabbed/InfoLabelTable.h"
#include "tournaments/tabbed/LobbyTabs.h"
#include "tournaments/tabbed/PlayersTab.h"
#include "tournaments/tabbed/TablesTab.h"
#include "tournaments/tabbed/TournamentLobbyPanel.h"

namespace vztest::tabbedlobby {

using kel::base::CStringUtf8;
using vztest::CTestRoom;
using Zevaz::CTournamentPrizeDistribution;
using Zevaz::forms::ITournamentLobbyPanel;

// Texts as keys with their arguments: what a row or question is built of shows plainly.
class CKeyTexts : public Zevaz::ILocalizedTexts {
public:
    // Templates with short marks replace the real texts, so an expected string shows which
    // template was chosen and which argument went to which place. A key without a template comes
    // back as it is, which is why keys such as "pokerformatter.special-prize" appear in the
    // expected prizes.
    CStringUtf8 getString(const CStringUtf8& key) const override {
        if (key == "dlg.tournament-info.lst-prize.max")
            return "last";
        if (key == "pokerformatter.ticket")
            return "Ticket (%1, %2)";
        if (key == "pokerformatter.fifty-fifty")
            return "50/50 %1";
        if (key == "dlg.tournament-lobby.ask-tournament-play1")
            return "1:%1|%2|%3|%4|%5|%6|%7";
        if (key == "dlg.tournament-lobby.ask-tournament-play2")
            return "2:%1|%2|%3|%4|%5";
        if (key == "dlg.tournament-lobby.ask-tournament-play3")
            return "3:%1|%2|%3 %s";
        if (key == "dlg.tournament-lobby.prize-tip-entrants")
            return "E%1";
        if (key == "dlg.tournament-lobby.prize-tip-num-buyins-made")
            return " B%1";
        if (key == "dlg.tournament-lobby.prize-tip-num-rebuy-made")
            return " R%1";
        if (key == "dlg.tournament-lobby.prize-tip-num-addon-made")
            return " A%1";
        return key;
    }
    // Code that asks whether a text exists before using it gets yes, and so takes the path with
    // the text.
    bool hasString(const CStringUtf8&) const override { return true; }
    CStringUtf8 formatSpecialDateTime(const CStringUtf8& utc) const override { return utc; }
};

// Gives the tests a standard string, which compares with literals and prints readably in a
// failure.
std::string text(const CStringUtf8& s) {
    return s.c_str();
}

// Places count from zero here, as in the server's rows: prize(0, 0, 1000) is first place. The
// percentage is the same in each row and shows only where the distribution type asks for it.
CTournamentPrizeDistribution prize(std::uint32_t from, std::uint32_t to, std::int64_t main) {
    CTournamentPrizeDistribution row;
    row.placeFrom = from;
    row.placeTo = to;
    row.mainPrizeAmount = main;
    row.mainPrizePercent = "25";
    return row;
}

TEST(TabbedLobbyTexts, PrizeRowsPlacesAndParts) {
    const CKeyTexts texts;
    Zevaz::CTournamentInfoEx t;
    t.MT = 'T';
    t.prizeDistribution = 'S';
    t.ticketPrice = 500;
    // Covers places 1 and 2 counted from zero, shown as "2 - 3". The main amount is 0, so the
    // prize text must begin with the ticket and not with "0 + ".
    CTournamentPrizeDistribution ticketOnly = prize(1, 2, 0);
    ticketOnly.satteliteTicket = true;
    // Three parts at once: the money, the share per 100 chips and the special prize, joined by " +
    // " in that order.
    CTournamentPrizeDistribution many = prize(0, 0, 1000);
    many.fiftyFiftyPrizePer100Chips = 3;
    many.specialPrize = true;
    const struct {
        CTournamentPrizeDistribution row;
        // Type 'T' puts the percentage in brackets after the amount, "1000 (25%)", while 'S' shows
        // the amount alone.
        std::int32_t distribution;
        const char* places;
        const char* prize;
    } cases[] = {
        {prize(0, 0, 1000), 'S', "1", "1000"},
        {prize(3, 8, 200), 'S', "4 - 9", "200"},
        {prize(9, 0xFFFFFFFFu, 10), 'S', "10 - last", "10"},
        {prize(0, 0, 1000), 'T', "1", "1000 (25%)"},
        // A ticket alone: the zero main part goes.
        {ticketOnly, 'S', "2 - 3", "Ticket (500, pokerformatter.ticket.default-name)"},
        {many, 'S', "1", "1000 + 50/50 3 + pokerformatter.special-prize"},
        {prize(0xFFFFFFFEu, 0xFFFFFFFEu, 1), 'S', "4294967295", "1"},
    };
    // Shown places are the stored ones plus one, so 3 to 8 reads "4 - 9". A closing place of
    // 0xFFFFFFFF is an open end and reads "last", since adding one would wrap to 0. The value just
    // below it is still a real place, and a row from it to itself shows the single number
    // 4294967295.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.places);
        t.prizeDistribution = c.distribution;
        EXPECT_EQ(text(Zevaz::forms::prizeTabPlaces(c.row, texts)), c.places);
        EXPECT_EQ(text(Zevaz::forms::prizeTabPrize(c.row, t, texts)), c.prize);
    }
}

// The entrants' number depends on the state. While registering it is the 10 registered, while
// running the 4 still playing, and when done the 10 registered less the 1 who did not take part,
// which is 9. Buy-ins join the line only after the start.
TEST(TabbedLobbyTexts, PrizePoolTipBySate) {
    const CKeyTexts texts;
    Zevaz::CTournamentInfoEx t;
    t.numRegistered = 10;
    t.numPlayers = 4;
    t.numPlayersWithTickets = 3;
    t.numPlayersNotParticipated = 1;
    t.numberOfRebuyMade = 5;
    t.numberOfAddonMade = 2;
    const struct {
        std::int32_t state;
        std::uint32_t flags;
        const char* tip;
    } cases[] = {
        {'G', 0, "E10"},
        {'R', 0, "E4 B6"},
        {'D', 0, "E9 B6"},
        {'R', 1u << 12, "E4 B6 R5"},
        {'D', (1u << 12) | (1u << 14), "E9 B6 R5 A2"},
    };
    // Bit 12 of the flags brings in the re-buys and bit 14 the add-ons. Without the bit the part
    // is left out even though the record holds a count for it, as the first cases with 5 and 2
    // show.
    for (const auto& c : cases) {
        t.state = c.state;
        t.tournamentFlags = c.flags;
        EXPECT_EQ(text(Zevaz::forms::prizePoolTipLines(t, texts)), c.tip);
    }
}

// The number before the colon tells which of the three questions was chosen. Fee and bounty both
// present give the first, one of them the second, neither the third.
TEST(TabbedLobbyTexts, SeatQuestionByFeeAndKnockout) {
    const CKeyTexts texts;
    Zevaz::CTournamentInfoEx t;
    t.id = 42;
    t.name = "Cup";
    t.MT = 'T';
    // Buy-in, fee and bounty share one money type here, so they can be added into one total.
    t.entryFeeMoneyType = 'T';
    t.bnty_MoneyType = 'T';
    t.buyIn = 100;
    const struct {
        std::int64_t fee;
        bool knockout;
        std::int64_t bounty;
        const char* question;
    } cases[] = {
        {10, true, 50, "1:Cup|42|100|10|50|110|160"},
        {0, true, 50, "2:Cup|42|100|50|150"},
        {10, false, 50, "2:Cup|42|100|10|110"},
        {10, true, 0, "2:Cup|42|100|10|110"},  // a knockout of nothing is none
        // A "%s" in a text is no format: it shows as it stands.
        {0, false, 0, "3:Cup|42|100 s"},
    };
    // With a fee of 10 and a bounty of 50 the first question lists 100, 10 and 50, then the price
    // with its fee, 110, and the whole, 160. With one extra amount there is a single sum, for
    // example 100 + 50 = 150. A bounty value counts only when the knockout flag is on and the
    // value is not zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        t.entryFee = c.fee;
        t.bnty_useKnockout = c.knockout;
        t.bnty_knockoutValue = c.bounty;
        EXPECT_EQ(text(Zevaz::forms::tournamentPlayQuestion(t, texts)), c.question);
    }
}

// The sums in the question are of the server's amounts: past the 64-bit range they show its end.
TEST(TabbedLobbyTexts, SeatQuestionSumsStopAtTheRangesEnd) {
    const CKeyTexts texts;
    Zevaz::CTournamentInfoEx t;
    t.id = 42;
    t.name = "Cup";
    t.MT = 'T';
    t.entryFeeMoneyType = 'T';
    t.bnty_MoneyType = 'T';
    // Adding anything to this buy-in would overflow a signed 64-bit number, which is undefined in
    // C++. The sums must be limited before the addition is carried out, not checked afterwards.
    t.buyIn = std::numeric_limits<std::int64_t>::max();
    t.entryFee = 10;
    t.bnty_useKnockout = true;
    t.bnty_knockoutValue = 50;
    // The expected text comes from the same formatter as the question, so the test does not depend
    // on how such a long number is grouped.
    const std::string most = text(Zevaz::utils::formatFunds(t.buyIn, 'T', true, true, false));
    EXPECT_EQ(text(Zevaz::forms::tournamentPlayQuestion(t, texts)),
              "1:Cup|42|" + most + "|10|50|" + most + "|" + most);
    // Without a fee the second question is used, and its single sum of buy-in and bounty has to
    // stop at the same limit.
    t.entryFee = 0;
    EXPECT_EQ(text(Zevaz::forms::tournamentPlayQuestion(t, texts)),
              "2:Cup|42|" + most + "|50|" + most);
}

TEST(TabbedLobbyTexts, LevelRowsByGame) {
    Zevaz::CTournamentInfoEx t;
    t.lvlTime = 600;
    // The row holds a small blind of 50, an ante of 5 and the level index 2. Levels count from
    // zero, so the level text reads "3", and the big blind is twice the small one.
    const Zevaz::forms::CLevelRow row{50, 5, 2};
    const struct {
        std::int32_t game;
        std::int32_t seconds;
        const char* blinds;
        bool ante;
        const char* minutes;
    } cases[] = {
        {'H', 600, "50 / 100", true, "10"},  {'K', 600, "50 / 100", true, "10"},
        {'N', 600, "50", false, "10"},      // one amount, no ante column
        {'S', 90, "50 / 100", false, "1"},  // stud: the ante stays the list's
        {'H', -300, "50 / 100", true, "-5"},
    };
    // Minutes are whole ones: 90 seconds give "1", and a negative length keeps its sign, so -300
    // gives "-5". Where hasAnte is false the ante text must be empty, although the row itself
    // carries 5.
    for (const auto& c : cases) {
        t.GT = c.game;
        t.lvlTime = c.seconds;
        const auto texts = Zevaz::forms::levelTabTexts(row, t);
        EXPECT_EQ(text(texts.level), "3");
        EXPECT_EQ(text(texts.blinds), c.blinds);
        EXPECT_EQ(texts.hasAnte, c.ante);
        EXPECT_EQ(text(texts.ante), c.ante ? "5" : "");
        EXPECT_EQ(text(texts.minutes), c.minutes);
    }
}

// A top-level window that hosts the panel as a lobby layout would.
class CLobbyHost : public Zevaz::gui::CWidgetZevazDialog {
public:
    // The fixture owns the host through a smart pointer, so the window must not delete itself when
    // it finishes: it would be freed twice.
    CLobbyHost(Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump* pump)
        : CWidgetZevazDialog(model, pump, nullptr, false) {
        setDeleteWhenFinished(false);
    }
    // The lobby panel's skin node lies below this one, so the host's path decides which layout the
    // panel gets.
    CStringUtf8 getLayoutPath() const override { return "/tournamentlobbydialog"; }
    CStringUtf8 getDialogType() const override { return "tabbed-host"; }
};

class TabbedLobbyTest : public vztest::TournamentDialogsFixture {
protected:
    static constexpr std::uint32_t kPlayer = 12345;
    // The same number stands as text in the registry keys the tests look up, "4711" and "4711_MY",
    // and in the helper that builds player rows. Changing it means changing those too.
    static constexpr std::uint32_t kId = 4711;

    // The ticket replies are attached to the test room after the base has set it up and before a
    // test calls start. Starting is left to the tests, because some of them edit the skin file
    // first.
    void SetUp() override {
        TournamentDialogsFixture::SetUp();
        offers.answerIn(lobby);
    }
    // The order matters: open message boxes go first, as they may still refer to the panel, then
    // the panel, then its host window, and the base fixture with the model last. A test that
    // deletes the panel itself sets both pointers to null so that it is not deleted again here.
    void TearDown() override {
        closeBoxes();
        if (panel)
            Zevaz::gui::CWidgetZevazDialog::deletePanel(placed);
        if (host)
            host->destroyWindow();
        TournamentDialogsFixture::TearDown();
    }

    // Starts from an empty record each time, so nothing set by an earlier step stays behind. The
    // returned reference is to the fixture's member: a second call overwrites what was set through
    // the first one. The markup in the name lets tests see that it reaches message boxes
    // unchanged.
    Zevaz::CTournamentInfoEx& tournament(std::int32_t state, std::int32_t entryMethod) {
        record = Zevaz::CTournamentInfoEx();
        record.id = kId;
        record.name = "Evening <b>Cup</b>";
        record.state = state;
        record.TT = 'S';
        record.MT = 'R';
        record.buyIn = 1000;
        record.entryFee = 100;
        record.entryMethod = entryMethod;
        record.maxEntries = 3;
        record.extraText = "Bring friends";  // the comment
        record.start = "2031-01-01 18:00:00";
        return record;
    }
    // Changes the data model only. A panel that is already open is told separately, with refresh
    // or notify, unless it reads the store at the moment it is asked.
    void store(const Zevaz::CTournamentInfoEx& t) {
        manager.dataModel()->tournamentsStore().applyTournamentDetails(t);
    }
    // Being registered takes two things in the store: the player's rows in the tournament and the
    // tournament in the player's own list. Entries are numbered from 0, so registerPlayer(3)
    // stores entries 0, 1 and 2. An outLevel of -1 means the player is still in. The rows replace
    // those stored before.
    void registerPlayer(std::uint32_t entries, std::int32_t outLevel = -1) {
        auto& s = manager.dataModel()->tournamentsStore();
        std::vector<Zevaz::CPlayerInTournamentInfo> players;
        for (std::uint32_t e = 0; e < entries; ++e) {
            Zevaz::CPlayerInTournamentInfo p;
            p.id = kPlayer;
            p.tournamentId = kId;
            p.plEntryIdx = e;
            p.nick = "alice";
            p.outLevel = outLevel;
            players.push_back(p);
        }
        s.setPlayers(kId, players);
        s.setRegisteredTournaments(kPlayer, {kId});
    }
    // The factory runs inside createPanel, so panel is set by the lambda and placed by its result;
    // both name the same lobby through different interfaces. The windows are shown before events
    // are processed, because the visibility checks need the parent windows visible too.
    ITournamentLobbyPanel& open(int kind = 0, bool mine = false) {
        host = std::make_unique<CLobbyHost>(manager.dataModel(), manager.notificationPump());
        host->createTopLevel(nullptr);
        placed = host->createPanel(
            host.get(),
            [&]() -> Zevaz::gui::IZevazPanel* {
                panel = ITournamentLobbyPanel::create(kind, manager, &manager.appDialogs(), kId,
                                                      mine, nullptr, true);
                return panel ? panel->panel() : nullptr;
            },
            false, false);
        EXPECT_NE(placed, nullptr);
        placed->panelForm().formWindow()->show(true);
        host->show(true);
        turn();
        return *panel;
    }
    Zevaz::gui::IZevazDialog& dialog() { return *dynamic_cast<Zevaz::gui::IZevazDialog*>(panel); }
    // The lobby of a tournament holding this prize pool, its Prizes tab chosen.
    Zevaz::forms::ITournamentLobbyPrizesTabPanel* openPrizesTab(std::int32_t moneyType,
                                                                std::int64_t guaranteed) {
        // The reference stays bound to the fixture's record after this returns, so a test can go
        // on changing the same tournament and store it again.
        Zevaz::CTournamentInfoEx& t = tournament('R', 'M');
        t.MT = moneyType;
        t.guaranteedPrizePool = guaranteed;
        store(t);
        ITournamentLobbyPanel& p = open();
        // The tab has no panel before its button is clicked, so asking for it earlier would give
        // null.
        tabs().tabButtons()[ITournamentLobbyPanel::kPrizes]->click();
        turn();
        return dynamic_cast<Zevaz::forms::ITournamentLobbyPrizesTabPanel*>(
            p.tabPanel(ITournamentLobbyPanel::kPrizes));
    }
    Zevaz::forms::ITabbedLobbyPanelBase& tabs() {
        return *dynamic_cast<Zevaz::forms::ITabbedLobbyPanelBase*>(panel);
    }
    Zevaz::scl::IButton& action(ITournamentLobbyPanel::EAction which) {
        return *panel->actionButtons[which];
    }
    // Checks for creation first: an action button may exist as an object without having a window,
    // and then it is not shown either.
    bool shown(ITournamentLobbyPanel::EAction which) {
        return action(which).window().isCreated() && action(which).window().isVisible();
    }
    bool enabled(ITournamentLobbyPanel::EAction which) {
        return action(which).window().isEnabled();
    }
    // Delivers the notification directly and for kId. The caller gives the kind as a number, and
    // the panel reacts before this returns.
    void notify(std::int32_t kind) {
        Zevaz::cdm::CNotification n(kind, kId);
        dialog().onNotification(&n);
    }
    // Answers the next message box with Yes or No and keeps its text. Polled: a blocking box
    // runs its own loop.
    void answerNextBox(bool yes) {
        // Hung on the application and not on the panel, so the timer keeps running when the panel
        // goes away in between.
        auto* poll = new QTimer(QCoreApplication::instance());
        QObject::connect(poll, &QTimer::timeout, poll, [this, yes, poll] {
            const auto boxes = vztest::openMessageBoxes();
            if (boxes.empty())
                return;
            asked.push_back(boxes[0]->text().toStdString());
            QAbstractButton* button = boxes[0]->button(yes ? QMessageBox::Yes : QMessageBox::No);
            // A plain warning or notice has neither Yes nor No and is closed with Ok.
            if (!button)
                button = boxes[0]->button(QMessageBox::Ok);
            if (button)
                button->click();
            // Deleted later and not at once, because this code runs inside the timer's own signal.
            poll->deleteLater();
        });
        poll->start(20);
    }
    template <class Key>
    std::uint32_t sentField(int type, std::size_t count, const Key& key) {
        EXPECT_TRUE(vztest::processUntil([&] { return receivedOf(type).size() >= count; }));
        const auto sent = receivedOf(type);
        return sent.size() >= count ? static_cast<std::uint32_t>(sent[count - 1].message->get(key))
                                    : 0xFFFFFFFFu;
    }

    Zevaz::CTournamentInfoEx record;
    std::unique_ptr<CLobbyHost> host;
    // Null means there is no lobby to take down, which is what TearDown looks at.
    ITournamentLobbyPanel* panel = nullptr;
    Zevaz::gui::IZevazPanel* placed = nullptr;
    // Grows over the whole test and is not emptied between steps, so the sizes the tests compare
    // with are running totals.
    std::vector<std::string> asked;
    vztest::CTicketOffers offers;
};

TEST_F(TabbedLobbyTest, TabsAreMadeOnDemandAndARebuildReopensOnlyTheCheckedTab) {
    start();
    store(tournament('G', 'M'));
    ITournamentLobbyPanel& p = open();
    // The panel enters itself in the registry of open dialogs under its tournament id, which is
    // how a second request for the same lobby can find it.
    EXPECT_EQ(manager.appDialogs().findZevazDialog("4711", false), &dialog());
    ASSERT_NE(p.infoPanel, nullptr);
    EXPECT_EQ(tabs().tabButtons().size(), 6u);
    EXPECT_EQ(tabs().tabGroup().size(), 6) << "the authorize button too, without a window";
    EXPECT_FALSE(tabs().tabButtons()[ITournamentLobbyPanel::kAuthorize]->window().isCreated());
    ASSERT_EQ(tabs().tabPanels().size(), 1u);
    ASSERT_NE(p.tabPanel(ITournamentLobbyPanel::kStatus), nullptr);
    EXPECT_EQ(p.activeTabId, ITournamentLobbyPanel::kStatusTab);
    screenshot(host->formWindow()->qtWidget(), "tournament_lobby_tabbed_status.png");

    // The status panel is only hidden by the switch, not destroyed, so the list of tab panels
    // grows from one to two.
    tabs().tabButtons()[ITournamentLobbyPanel::kPrizes]->click();
    turn();
    ASSERT_NE(p.tabPanel(ITournamentLobbyPanel::kPrizes), nullptr);
    EXPECT_FALSE(p.tabPanel(ITournamentLobbyPanel::kStatus)->panelForm().formWindow()->isVisible());
    EXPECT_TRUE(p.tabPanel(ITournamentLobbyPanel::kPrizes)->panelForm().formWindow()->isVisible());
    EXPECT_EQ(tabs().tabPanels().size(), 2u);
    EXPECT_TRUE(vztest::processUntil([&] { return !receivedOf(195).empty(); }))
        << "the prizes tab asks for the distribution";

    tabs().tabButtons()[ITournamentLobbyPanel::kLevels]->click();
    turn();
    ASSERT_NE(p.tabPanel(ITournamentLobbyPanel::kLevels), nullptr);

    // A locale or skin change rebuilds the controls (through the host that holds the panel):
    // only the checked tab comes back.
    dynamic_cast<Zevaz::gui::CWidgetZevazPanel*>(p.panel())->createControls();
    turn();
    ASSERT_EQ(tabs().tabPanels().size(), 1u);
    EXPECT_NE(p.tabPanel(ITournamentLobbyPanel::kLevels), nullptr);
    EXPECT_EQ(tabs().tabGroup().checkedId(), ITournamentLobbyPanel::kLevelsTab);
    ASSERT_NE(p.infoPanel, nullptr);
}

TEST_F(TabbedLobbyTest, SwitchingTournamentsFollowsTheRegistryKeyAndTheTabs) {
    start();
    store(tournament('G', 'M'));
    Zevaz::CTournamentInfoEx other = record;
    other.id = kId + 1;
    store(other);
    // Opened as the player's own lobby, which adds "_MY" to the registry key. The same tournament
    // can therefore have two lobbies side by side.
    ITournamentLobbyPanel& p = open(0, true);
    EXPECT_EQ(manager.appDialogs().findZevazDialog("4711_MY", false), &dialog());
    // Counts whatever the room has received so far. An unchanged count after setTournament with
    // the same id shows that no request went out.
    const std::size_t infoRequests = lobby.received().size();
    p.setTournament(kId);
    turn();
    EXPECT_EQ(lobby.received().size(), infoRequests) << "the same id does nothing";

    // The panel stays and changes its tournament, so its registry entry has to move: the old key
    // must be free and the new one must find this very dialog. The info panel and the tab already
    // made get the new id too, or they would go on showing the old tournament.
    p.setTournament(kId + 1);
    EXPECT_EQ(manager.appDialogs().findZevazDialog("4711_MY", false), nullptr);
    EXPECT_EQ(manager.appDialogs().findZevazDialog("4712_MY", false), &dialog());
    EXPECT_EQ(p.infoPanel->tournamentId, kId + 1);
    auto* status = dynamic_cast<Zevaz::forms::ITournamentCommonInfoPanel*>(
        p.tabPanel(ITournamentLobbyPanel::kStatus));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->tournamentId, kId + 1);
}

TEST_F(TabbedLobbyTest, ActionButtonsFollowStateAndRegistration) {
    start();
    using P = ITournamentLobbyPanel;
    store(tournament('G', 'M'));
    open();
    EXPECT_TRUE(shown(P::kRegisterAction));
    EXPECT_TRUE(enabled(P::kRegisterAction));
    EXPECT_FALSE(shown(P::kUnregisterAction));
    EXPECT_FALSE(shown(P::kTakeSeatAction));

    // From here on the player has one entry. In a registering tournament that swaps the register
    // button for the unregister one.
    registerPlayer(1);
    dialog().refresh();
    EXPECT_TRUE(shown(P::kUnregisterAction));
    EXPECT_FALSE(shown(P::kRegisterAction));

    // With the player registered, a seat can be taken only in the states 'S' and 'R'. An index of
    // -1 means that none of the three buttons shows.
    const struct {
        std::int32_t state;
        std::int32_t type;
        std::int32_t outLevel;
        int shownIndex;
        bool enabled;
    } cases[] = {
        {'S', 'S', -1, P::kTakeSeatAction, true},
        {'R', 'S', -1, P::kTakeSeatAction, true},
        {'A', 'S', -1, -1, false},
        {'C', 'S', -1, -1, false},
        {'D', 'S', -1, -1, false},
        {'S', 'G', -1, -1, false},  // a sit-and-go that seats: no button
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<char>(c.state) << static_cast<char>(c.type));
        // The helper resets the type to 'S', so the case's own type is set after the call and
        // before storing.
        Zevaz::CTournamentInfoEx t = tournament(c.state, 'M');
        t.TT = c.type;
        store(t);
        registerPlayer(1, c.outLevel);
        dialog().refresh();
        // The indices 0 to 2 are the three actions, and checking them all proves that no second
        // button shows beside the expected one.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(shown(static_cast<P::EAction>(i)), i == c.shownIndex) << i;
        if (c.shownIndex >= 0) {
            EXPECT_EQ(enabled(static_cast<P::EAction>(c.shownIndex)), c.enabled);
        }
    }
}

// Follows one panel through several registrations, so the message counts build up: one message for
// the first Yes, a second for the ticket, and none for the refused, ticketless and repeated
// attempts.
TEST_F(TabbedLobbyTest, RegistrationAsksFirstAndTicketsComeFromTheOwnRequest) {
    start();
    store(tournament('G', 'M'));
    ITournamentLobbyPanel& p = open();
    namespace k = Zevaz::keys::RegisterInTournament;

    // Armed before the call, because registerForTournament may wait in the box until it is
    // answered.
    answerNextBox(false);
    p.registerForTournament();
    turn();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(receivedOf(45).empty()) << "declined";

    answerNextBox(true);
    p.registerForTournament();
    EXPECT_EQ(sentField(45, 1, k::tournamentId), kId);
    // A ticket id of 0 says that the entry is paid without a ticket.
    EXPECT_EQ(sentField(45, 1, k::grantTicketId), 0u);

    // Tickets only: without a ticket a warning and a fresh ticket request; the reply to it
    // gives the ticket that the next registration uses.
    store(tournament('G', 'T'));
    // The room now answers ticket requests with an empty list, so the panel is certain to find no
    // ticket.
    offers.offer({});
    // Opening the panel may have asked for tickets already, so the test looks for growth over this
    // number and not for a first request.
    const std::size_t ticketRequests = receivedOf(341).size();
    answerNextBox(true);  // the question
    answerNextBox(true);  // the warning
    p.registerForTournament();
    turn();
    EXPECT_TRUE(vztest::processUntil([&] { return receivedOf(341).size() > ticketRequests; }));
    // Still the one message from the earlier registration: answering Yes does not send anything
    // when the entry method demands a ticket that is not there.
    EXPECT_EQ(receivedOf(45).size(), 1u);
    Zevaz::CGrantTicketInfo ticket;
    ticket.id = 77;
    ticket.name = "Pass";
    ticket.status = 'A';
    offers.offer({ticket});
    // A broadcast reply for someone else changes nothing.
    EXPECT_EQ(p.grantedTicket.id, 0u);
    // The null requester makes this a request that no panel made. Its reply does hold ticket 77,
    // yet the panel must keep id 0, since it takes tickets only from the answer to its own
    // request.
    manager.dataModel()->tournamentRequests().requestGrantTicketListForTournament(kId, nullptr);
    turn();
    // The check that follows has meaning only after the reply has come in, so the test waits for
    // the pending request to disappear and then lets the notifications run.
    EXPECT_TRUE(vztest::processUntil([&] {
        return !manager.dataModel()->pendingRequests().isRequestPendingWith(341, kId,
                                                                            "tournamentId", 1);
    }));
    turn();
    EXPECT_EQ(p.grantedTicket.id, 0u) << "not the panel's request";
    notify(15);  // logged in, no ticket yet: asked again, for the panel this time
    ASSERT_TRUE(vztest::processUntil([&] { return p.grantedTicket.id == 77; }));
    answerNextBox(true);
    p.registerForTournament();
    // The second registration message carries the ticket the panel now holds, where the first one
    // carried 0.
    EXPECT_EQ(sentField(45, 2, k::grantTicketId), 77u);

    // Already registered: an information box, nothing sent.
    registerPlayer(1);
    answerNextBox(true);
    p.registerForTournament();
    // The boxes so far: the declined question, the accepted one, the ticketless question and its
    // warning, the question with the ticket, and now the notice. That makes six.
    ASSERT_TRUE(vztest::processUntil([&] { return asked.size() >= 6; }));
    EXPECT_NE(asked.back().find("Evening <b>Cup</b>"), std::string::npos);
    turn();
    EXPECT_EQ(receivedOf(45).size(), 2u);
}

// An unregistration covers all of the player's entries, while the seat question belongs to the
// states in which seats can be taken.
TEST_F(TabbedLobbyTest, UnregisterAndSeatQuestion) {
    start();
    store(tournament('G', 'M'));
    registerPlayer(3);
    ITournamentLobbyPanel& p = open();
    p.unregisterFromTournament();
    ASSERT_TRUE(vztest::processUntil([&] { return receivedOf(46).size() == 3; }));
    namespace ku = Zevaz::keys::UnregisterInTournament;
    const auto sent = receivedOf(46);
    // One message goes out per entry, from the highest index to the lowest: 2, 1, 0.
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(sent[i].message->get(ku::playerEntryIdx), 2 - i);

    // Seating with unconfirmed entries: the question first. (The confirmations go to the
    // tournament's own server, which the room does not run.)
    store(tournament('S', 'M'));
    // An entry that is not confirmed is what the question is about. The answer No then ends the
    // matter without a message to another server.
    manager.dataModel()->tournamentsStore().setEntryConfirmed(kId, 0, false);
    answerNextBox(false);
    p.askPlay();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked.back().find("Evening <b>Cup</b>"), std::string::npos);
    EXPECT_NE(asked.back().find("Take your seat"), std::string::npos);

    // Not seating nor running: nothing is asked.
    store(tournament('G', 'M'));
    // The count stays at 1 although entry 0 is still unconfirmed: the state alone keeps the
    // question away.
    p.askPlay();
    turn();
    EXPECT_EQ(asked.size(), 1u);
}

// A re-entry spends the buy-in again: the price is asked first, in a box that does not hold
// the panel in a loop of its own, and only Yes enters again; a panel gone while it is asked
// sends nothing.
TEST_F(TabbedLobbyTest, TheReEntryAsksThePriceFirstAndOnlyYesFromALivePanelEntersAgain) {
    start();
    store(tournament('R', 'M'));
    registerPlayer(1);
    ITournamentLobbyPanel& p = open();
    // Opens the question and hands back its box. It can do this in a straight line only because
    // reEnter returns while the box is still open; with a blocking box the wait below would not be
    // reached.
    const auto ask = [&] {
        p.reEnter();
        std::vector<QMessageBox*> boxes;
        EXPECT_TRUE(vztest::processUntil([&] {
            return !(boxes = vztest::openMessageBoxes()).empty();
        })) << "asked first";
        return boxes.empty() ? nullptr : boxes[0];
    };
    namespace k = Zevaz::keys::RegisterInTournament;
    // No comes first, so the check inside the second round that nothing was sent also covers the
    // answer of the first.
    for (const bool yes : {false, true}) {
        QMessageBox* box = ask();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(receivedOf(45).empty()) << "nothing sent while asked";
        const std::string question = box->text().toStdString();
        EXPECT_NE(question.find("Evening <b>Cup</b>"), std::string::npos) << question;
        // The price is 1100, the buy-in of 1000 together with the fee of 100.
        EXPECT_NE(question.find(Zevaz::moneyText(1100, 'R').c_str()), std::string::npos)
            << "the buy-in with its fee: " << question;
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        turn();
    }
    // The player holds entry 0, so the new one has index 1. Counting from one message also shows
    // that No sent nothing.
    EXPECT_EQ(sentField(45, 1, k::playerEntryIdx), 1u) << "the entry after his first";

    // Asked again, then the panel goes (its lobby closed) before the answer.
    QMessageBox* box = ask();
    ASSERT_NE(box, nullptr);
    // The box may be destroyed along with the panel. This pointer then turns null, while the plain
    // one would be left pointing at freed memory.
    const QPointer<QMessageBox> question(box);
    Zevaz::gui::CWidgetZevazDialog::deletePanel(placed);
    // Both pointers are cleared because the panel was deleted here and TearDown would delete it
    // again.
    panel = nullptr;
    placed = nullptr;
    turn();
    if (question)
        question->button(QMessageBox::Yes)->click();
    turn();
    EXPECT_EQ(receivedOf(45).size(), 1u) << "a Yes to a closed panel enters nothing";
}

// Seated at the tournament's table the player is offered the way to it, not a seat he holds;
// once out the seat stays shown, not to be taken: he is still registered.
TEST_F(TabbedLobbyTest, ASeatedPlayerIsOfferedHisTableAndAPlayerOutASeatHeCannotTake) {
    start();
    using P = ITournamentLobbyPanel;
    store(tournament('R', 'M'));
    registerPlayer(1);
    open();
    // Hides the fixture's store method for the rest of this test: from here on the name means the
    // tournaments store.
    auto& store = manager.dataModel()->tournamentsStore();
    store.setEntryConfirmed(kId, 0, true);
    const auto takeSeatText = [&] {
        CStringUtf8 shownText;
        action(P::kTakeSeatAction).window().getText(shownText);
        return text(shownText);
    };
    // Three situations of one registered player. The seat button shows in all of them, and only
    // its text and whether it can be pressed differ. A table id of 0 means no table is known.
    const struct {
        std::uint32_t tableId;
        std::int32_t outLevel;
        bool takable;
        const char* label;
    } cases[] = {
        {0, -1, true, "Take seat"},     // confirmed, his table not known yet
        {71, -1, true, "Go to table"},  // playing at table 71
        {0, 2, false, "Take seat"},     // out at level 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<Zevaz::CPlayerInTournamentInfo> players(1);
        players[0].id = kPlayer;
        players[0].tournamentId = kId;
        players[0].nick = "alice";
        players[0].tableId = c.tableId;
        players[0].outLevel = c.outLevel;
        store.setPlayers(kId, players);
        // Given again in each round, after the player rows were replaced, so that the cases differ
        // only in table and out level and not in the confirmation.
        store.setEntryConfirmed(kId, 0, true);
        dialog().refresh();
        EXPECT_TRUE(shown(P::kTakeSeatAction));
        EXPECT_EQ(enabled(P::kTakeSeatAction), c.takable);
        EXPECT_EQ(takeSeatText(), c.label);
        EXPECT_FALSE(shown(P::kRegisterAction));
    }
}

TEST_F(TabbedLobbyTest, PrizesTabRowsPoolsAndSharedPrizeText) {
    start();
    // Play money and a guaranteed pool of 5000, with no bounty pool: the tab starts with one pool
    // and with the list of prizes.
    auto* prizes = openPrizesTab('T', 5000);
    ASSERT_NE(prizes, nullptr);
    Zevaz::CTournamentInfoEx& t = record;  // as stored
    CTournamentPrizeDistribution empty = prize(5, 9, 0);
    // The rows cover place 1 and places 2 to 3, which makes 3 prize places. The third row has
    // neither money nor ticket and must not be counted, or places 6 to 10 would be added.
    prizes->updatePrizes({prize(0, 0, 3000), prize(1, 2, 1000), empty});
    EXPECT_EQ(prizes->prizes.size(), 2u) << "a row without a prize is dropped";
    CStringUtf8 places;
    prizes->prizePlacesValue->window().getText(places);
    EXPECT_EQ(text(places), "3");
    EXPECT_FALSE(prizes->bountyPrizePoolValue->window().isVisible()) << "no bounty pool";
    EXPECT_FALSE(prizes->regPrizePoolValue->window().isVisible());
    EXPECT_TRUE(prizes->distributionList->listWindow()->isVisible());

    // With a bounty pool the tab splits the money, so the regular pool gets its own line beside
    // the bounty pool. Before this both lines were hidden.
    t.bountyPrizePool = 700;
    t.bnty_MoneyType = 'T';
    // A time limit together with prize type 'E' replaces the list of places by an explaining text.
    // The two are alternatives, so one must vanish when the other appears.
    t.extraCount = 3600;  // the playing time limit
    t.playingTimeoutPrizeType = 'E';
    store(t);
    // The tab reads the stored tournament while it updates the prizes, so this call is what brings
    // the changed record into view.
    prizes->updatePrizes({prize(0, 0, 3000)});
    EXPECT_TRUE(prizes->bountyPrizePoolValue->window().isVisible());
    EXPECT_TRUE(prizes->regPrizePoolValue->window().isVisible());
    EXPECT_FALSE(prizes->distributionList->listWindow()->isVisible());
    EXPECT_TRUE(prizes->distributionInfo->window().isVisible());
    EXPECT_FALSE(prizes->bountyAwardsCaption->window().isVisible())
        << "no knockouts: no awards row, not a caption with an empty value";
    screenshot(host->formWindow()->qtWidget(), "tournament_lobby_tabbed_prizes.png");

    t.bnty_useKnockout = true;
    // The awards line needs both the knockout flag and a value. The value's text must hold the
    // amount of 250, whatever stands around it.
    t.bnty_knockoutValue = 250;
    store(t);
    prizes->updatePrizes({prize(0, 0, 3000)});
    EXPECT_TRUE(prizes->bountyAwardsCaption->window().isVisible());
    CStringUtf8 awards;
    prizes->bountyAwardsValue->window().getText(awards);
    EXPECT_NE(text(awards).find("250"), std::string::npos) << text(awards);
}

// A picture laid over the prize pool's value follows the value's text, whatever its width.
TEST(TabbedLobbyTexts, ThePrizePoolPictureGoesRightBehindTheValuesText) {
    using Zevaz::scl::CPosition;
    const struct {
        const char* name;
        CPosition value;
        int textWidth;
        double points;
        CPosition image;
        int x;
    } cases[] = {
        // 9 points are 12 pixels: two thirds of them, 8, stand between the text and the picture.
        {"left anchored", {100, 10, 160, 18}, 60, 9.0, {120, 12, 16, 16}, 168},
        {"centre anchored", {100, 10, 160, 18}, 60, 9.0, {120, 12, 16, 16, 1, 0}, 176},
        {"right anchored", {100, 10, 160, 18}, 60, 9.0, {120, 12, 16, 16, 2, 0}, 184},
        {"a value anchored right", {260, 10, 160, 18, 2, 0}, 60, 9.0, {120, 12, 16, 16}, 168},
        {"10 points", {0, 0, 100, 18}, 40, 10.0, {5, 1, 16, 16}, 48},  // 13 pixels: 8
        {"no text", {50, 0, 100, 18}, 0, 9.0, {60, 1, 16, 16}, 58},
    };
    // A value anchored at its right edge, x 260 with a width of 160, begins at 100 as well, so the
    // picture lands at 168 again. With an empty text only the gap is left: 50 + 8 = 58. Only x may
    // change.
    for (const auto& c : cases) {
        const CPosition placed =
            Zevaz::forms::imageBehindValue(c.value, c.textWidth, c.points, c.image);
        EXPECT_EQ(placed.x, c.x) << c.name;
        EXPECT_EQ(placed.y, c.image.y) << c.name << ": the height it stood at";
        EXPECT_EQ(placed.w, c.image.w) << c.name;
        EXPECT_EQ(placed.h, c.image.h) << c.name;
        EXPECT_EQ(placed.hAnchor, c.image.hAnchor) << c.name;
    }
}

// On the tab: a picture over the value stands right behind the pool's text once it is shown.
TEST_F(TabbedLobbyTest, ThePrizePoolPictureOverTheValueFollowsItsText) {
    start();
    auto* prizes = openPrizesTab('R', 5000);
    ASSERT_NE(prizes, nullptr);
    ASSERT_TRUE(prizes->prizePoolImage->window().isCreated());
    const Zevaz::scl::CPosition value = prizes->prizePoolValue->control().position();
    Zevaz::scl::CPosition over = prizes->prizePoolImage->control().position();
    // Sets the picture 4 pixels behind the value's left edge, so it surely covers the text and has
    // to be moved.
    over.x = value.left() + 4;  // as a skin lays it over the value
    prizes->prizePoolImage->control().setPosition(over);
    // The tab was built with the skin's own arrangement and the picture was moved only afterwards,
    // so the flag is set by hand to match.
    prizes->imageFollowsValue = true;
    prizes->updatePrizes({prize(0, 0, 3000)});
    Zevaz::scl::IWindow& shown = prizes->prizePoolValue->window();
    // Measured within the value's width where it has one; otherwise the width in the position
    // already stands for the text.
    const int textWidth =
        value.hasWidth ? shown.measureText(shown.text(), value.w, nullptr).w : value.w;
    const Zevaz::scl::CPosition placed = prizes->prizePoolImage->control().position();
    EXPECT_GT(placed.left(), value.left() + textWidth) << "behind the text, not over it";
    EXPECT_EQ(placed.y, over.y);
    // Compares the whole position with the result of the plain function tested above, fed with the
    // value's real text and font, so the tab must pass it the same inputs.
    EXPECT_EQ(placed, Zevaz::forms::imageBehindValue(value, textWidth, shown.font().size(), over));
}

// The band for the comment is given to the list when there is nothing to say and taken back when a
// comment arrives. Both directions are tried on the same open panel.
TEST_F(TabbedLobbyTest, StatusTabCollapsesAnEmptyComment) {
    start();
    Zevaz::CTournamentInfoEx& t = tournament('G', 'M');
    t.extraText = "";
    store(t);
    ITournamentLobbyPanel& p = open();
    auto* status = dynamic_cast<Zevaz::forms::ITournamentLobbyStatusTabPanel*>(
        p.tabPanel(ITournamentLobbyPanel::kStatus));
    ASSERT_NE(status, nullptr);
    auto* info = dynamic_cast<Zevaz::forms::ITournamentCommonInfoPanel*>(status);
    Zevaz::scl::IWindow& comment =
        info->label(Zevaz::forms::ITournamentCommonInfoPanel::kComment).window();
    Zevaz::scl::IWindow* list = status->list->listWindow();
    ASSERT_TRUE(comment.isCreated());
    // The windows are on screen by now, and the refresh repeats the layout, so a collapse that
    // moved the list a second time would show here as well.
    status->refresh();
    EXPECT_FALSE(comment.isVisible());
    const Zevaz::scl::CPosition collapsed = list->getFrameRect();
    EXPECT_EQ(collapsed.top(), comment.getFrameRect().top()) << "the list took the comment's place";
    // The list gained room, not lost its rows.
    EXPECT_GT(status->list->events()->getItemCount(status->list.get()), 0);

    t.extraText = "Now with a comment";
    store(t);
    status->refresh();
    EXPECT_TRUE(comment.isVisible());
    const Zevaz::scl::CPosition expanded = list->getFrameRect();
    // The top edge moves down while the bottom stays, so the list becomes shorter by just the
    // height that the comment takes. Moving the list as a whole would push its end out of the
    // panel.
    EXPECT_GT(expanded.top(), collapsed.top());
    EXPECT_EQ(expanded.bottom(), collapsed.bottom()) << "the bottom edge stays";
}

// The right-hand column of the lobby's head holds the longest start texts whole, in both
// languages, beside its captions and clear of the left-hand column.
TEST_F(TabbedLobbyTest, TheHeadsStartValueFitsItsLongestTextsInEveryLanguage) {
    start();
    store(tournament('G', 'M'));
    open();
    Zevaz::gui::CResLoader& skin = dialog().getResLoader();
    const CStringUtf8 head = "/tournamentlobbydialog/lobby-panel/info_panel";
    // The rectangles come from the skin and not from the windows, so the check is about the layout
    // itself and does not depend on the texts shown at the moment.
    Zevaz::scl::CPosition value, caption, name;
    ASSERT_TRUE(skin.loadRect(head + "/lblstart", value));
    ASSERT_TRUE(skin.loadRect(head + "/lblcapstart", caption));
    ASSERT_TRUE(skin.loadRect(head + "/lblinfotournname", name));
    // The left-hand name must end before the caption begins, and the caption no later than the
    // value begins. The first gap has to be at least a pixel, the second may be zero.
    EXPECT_LE(caption.x + caption.w, value.x);
    EXPECT_LT(name.x + name.w, caption.x);
    Zevaz::scl::CFontInfo font;
    ASSERT_TRUE(skin.loadFont(head + "/lblstart", font));
    // Text widths depend on the font, so the font of the very node that shows the text is used for
    // measuring.
    const QFontMetrics metrics(font.qfont());
    // The keys ending in ".de" give the other language directly, so the test need not switch the
    // language of the running panel.
    for (const char* key :
         {"dlg.tournament-lobby.sitandgo-tournament", "dlg.tournament-lobby.sitandgo-tournament.de",
          "dlg.tournament-lobby.manual-start", "dlg.tournament-lobby.manual-start.de"}) {
        const QString text = QString::fromUtf8(dialog().getString(key).c_str());
        // An empty text has a width of 0 and would fit anywhere, so it must be ruled out before
        // the width is compared.
        ASSERT_FALSE(text.isEmpty()) << key;
        EXPECT_LE(metrics.horizontalAdvance(text), value.w) << key << ": " << text.toStdString();
    }
}

// A spin-and-go's pool before its draw reads whole where the lobby's head and the status tab's
// prize pool panel give it, in every language: beside their "Prize pool" captions it said
// "Prize pool drawn at the st…".
TEST_F(TabbedLobbyTest, ASpinAndGosPoolBeforeItsDrawReadsWholeInEveryLanguage) {
    start();
    store(tournament('G', 'M'));
    open();
    Zevaz::gui::CResLoader& skin = dialog().getResLoader();
    // The same text is shown at two nodes with their own widths and fonts. A longer translation or
    // a narrower node has to hold at both, so both are measured.
    for (const char* path : {"/tournamentlobbydialog/lobby-panel/info_panel/lblprizepool",
                             "/tournamentprizepoolinfopanel/st-total-pool"}) {
        Zevaz::scl::CPosition value;
        ASSERT_TRUE(skin.loadRect(path, value)) << path;
        Zevaz::scl::CFontInfo font;
        ASSERT_TRUE(skin.loadFont(path, font)) << path;
        const QFontMetrics metrics(font.qfont());
        for (const char* key : {"pokerformatter.spin-and-go-prize-pool-undefined",
                                "pokerformatter.spin-and-go-prize-pool-undefined.de"}) {
            const QString text = QString::fromUtf8(dialog().getString(key).c_str());
            ASSERT_FALSE(text.isEmpty()) << key;
            // The advance is the width of the whole line, without wrapping or shortening. A text
            // wider than the node would be cut off with dots.
            EXPECT_LE(metrics.horizontalAdvance(text), value.w)
                << path << " " << key << ": " << text.toStdString();
        }
    }
}

// Builds the panels of kind 1 without placing or showing them, so the smart pointers own them and
// free them at the end. A kind the factories do not know yields null and leaves nothing to free.
TEST_F(TabbedLobbyTest, QmlInstancesConstruct) {
    start();
    store(tournament('G', 'M'));
    auto* model = manager.dataModel();
    auto* pump = manager.notificationPump();
    // No dialog registry is passed here, so this construction has to manage without one.
    std::unique_ptr<ITournamentLobbyPanel> quick(
        ITournamentLobbyPanel::create(1, manager, nullptr, kId, false, nullptr, true));
    EXPECT_NE(quick, nullptr);
    EXPECT_EQ(ITournamentLobbyPanel::create(2, manager, nullptr, kId, false, nullptr, true),
              nullptr);
    using namespace Zevaz::forms;
    std::unique_ptr<ITournamentLobbyStatusTabPanel> status(
        createTournamentLobbyStatusTab(1, Zevaz::forms::tournamentPanelParts(model, pump), kId));
    std::unique_ptr<ITournamentLobbyPrizesTabPanel> prizes(
        createTournamentLobbyPrizesTab(1, Zevaz::forms::tournamentPanelParts(model, pump), kId));
    std::unique_ptr<ITournamentLobbyLevelsTabPanel> levels(
        createTournamentLobbyLevelsTab(1, Zevaz::forms::tournamentPanelParts(model, pump), kId));
    EXPECT_NE(status, nullptr);
    EXPECT_NE(prizes, nullptr);
    EXPECT_NE(levels, nullptr);
    EXPECT_EQ(
        createTournamentLobbyLevelsTab(5, Zevaz::forms::tournamentPanelParts(model, pump), kId),
        nullptr);
}

}  // namespace vztest::tabbedlobby

namespace vztest::tabbedlobby {

TEST_F(TabbedLobbyTest, APressOutsideClosesTheStandAlonePanelAndUnsubscribes) {
    start();
    store(tournament('R', 'M'));
    ITournamentLobbyPanel& p = open();
    // As if the server had accepted the panel's subscription.
    manager.dataModel()->tournamentRequests().addTournamentSubscriber(
        kId, dynamic_cast<const Zevaz::cc::IQueuedNotificationSink*>(panel));
    auto* form = dynamic_cast<Zevaz::scl::IForm*>(p.panel());
    ASSERT_NE(form, nullptr);
    Zevaz::scl::IWindow* window = p.panel()->panelForm().formWindow();
    // The presses are placed relative to this rectangle, so the test holds for any size the skin
    // gives the view area.
    const Zevaz::scl::CPosition area = p.viewArea->window().getFrameRect();
    // Five pixels inside the area's corner: a press on the content must leave the lobby open.
    form->onMousePress(Zevaz::scl::CPoint{area.x + 5, area.y + 5}, true, false);
    turn();
    EXPECT_TRUE(window->isCreated() && window->isVisible()) << "inside the view area";

    // Twenty pixels below the area's lower edge counts as outside. The closing is finished later
    // by the event loop, so the test waits for the window to go.
    form->onMousePress(Zevaz::scl::CPoint{5, area.y + area.h + 20}, true, false);
    ASSERT_TRUE(vztest::processUntil([&] { return !window->isCreated(); }));
    EXPECT_FALSE(manager.dataModel()->tournamentRequests().hasTournamentSubscribers(kId))
        << "the last window";
}

}  // namespace vztest::tabbedlobby

namespace vztest::tabbedlobby {

TEST_F(TabbedLobbyTest, LevelsTabMarksTheCurrentLevelWhileSeatingOrRunning) {
    start();
    Zevaz::CLevelsConfig config;
    Zevaz::LevelTable table;
    table.name = "Default";
    // Six levels with small blinds of 10, 20, 40, 80, 160 and 320 and no ante. The wide type on
    // the left keeps the shift in 64 bits.
    for (std::int64_t i = 0; i < 6; ++i)
        table.levels.push_back({std::int64_t{10} << i, 0});
    config.tables = {table};
    // The level table must be in the configuration before the tab is made, since the tab builds
    // its rows from it.
    manager.dataModel()->clientConfig().setRulesConfig(std::any(), std::any(config));
    store(tournament('R', 'M'));
    Zevaz::CTournamentLevelInfo level;
    // Counted from zero like the rows, so level 3 is row 3, the fourth one, with a small blind of
    // 80.
    level.level = 3;
    manager.dataModel()->tournamentsStore().setLevelInfo(kId, level);
    ITournamentLobbyPanel& p = open();
    tabs().tabButtons()[ITournamentLobbyPanel::kLevels]->click();
    turn();
    auto* levels = dynamic_cast<Zevaz::forms::ITournamentLobbyLevelsTabPanel*>(
        p.tabPanel(ITournamentLobbyPanel::kLevels));
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->levels.size(), 6u);
    ASSERT_FALSE(levels->currentLevelImages.isEmpty()) << "the skin's background";
    // Asks the list for a row the way drawing does and looks at the picture it receives. The
    // current level is the row that gets the background picture. That is why the check above
    // insists that the skin supplies one: without it no row could be marked.
    const auto marked = [&](int row) {
        Zevaz::scl::CTouchedListViewCellData cell;
        levels->list->events()->prepareCell(levels->list.get(), row, 0, false, cell);
        return !cell.image.isNull();
    };
    EXPECT_TRUE(marked(3));
    EXPECT_FALSE(marked(2));
    // No refresh follows. The mark is decided each time a cell is prepared, from the state that is
    // stored at that moment.
    store(tournament('A', 'M'));
    EXPECT_FALSE(marked(3)) << "announced: no current level";
}

}  // namespace vztest::tabbedlobby

namespace vztest::tabbedlobby {

using Zevaz::forms::ITournamentLobbyPlayersTabPanel;
using Zevaz::forms::ITournamentLobbyTablesTabPanel;

// Builds a player's row with a single place, so both ends of the place range are equal. The chips
// fall with the place: 9000 for place 1, 7000 for place 3. The tournament id is written out
// because the fixture's constant is not reachable from here; the two must agree.
Zevaz::CPlayerInTournamentInfo standing(std::uint32_t id, const char* nick, std::int32_t place,
                                        std::int32_t outLevel, std::uint32_t tableId) {
    Zevaz::CPlayerInTournamentInfo p;
    p.id = id;
    p.tournamentId = 4711;
    p.nick = nick;
    p.place = place;
    p.placeTo = place;
    p.outLevel = outLevel;
    p.cash = 1000 * (10 - place);
    p.tableId = tableId;
    return p;
}

// Reads the rows the tab holds after searching and sorting, so the result shows both which players
// pass and their order.
std::vector<std::string> rowNames(ITournamentLobbyPlayersTabPanel& tab) {
    std::vector<std::string> names;
    for (const auto& p : tab.players)
        names.push_back(p.nick.c_str());
    return names;
}

TEST_F(TabbedLobbyTest, PlayersTabSearchesSortsAndColoursItsRows) {
    start();
    store(tournament('R', 'M'));
    // Place 0 sorts this player to the top. The colour is written with red in the lowest byte, so
    // 0x0000FF is red.
    Zevaz::CPlayerInTournamentInfo marked = standing(2, "Bobby", 0, -1, 0);
    marked.pro = true;
    marked.proColor = 0x0000FF;
    // Stored out of order on purpose of the sorting checks: the places are 2, 0, 1 and 3, one
    // player is out at level 4, and the own player is among them.
    manager.dataModel()->tournamentsStore().setPlayers(
        kId, {standing(3, "carol", 2, 4, 0), marked, standing(kPlayer, "alice", 1, -1, 0),
              standing(4, "dave", 3, -1, 0)});
    ITournamentLobbyPanel& p = open();
    tabs().tabButtons()[ITournamentLobbyPanel::kPlayers]->click();
    turn();
    auto* tab =
        dynamic_cast<ITournamentLobbyPlayersTabPanel*>(p.tabPanel(ITournamentLobbyPanel::kPlayers));
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->header(), nullptr) << "the generic search and sort bar";
    EXPECT_EQ(rowNames(*tab), (std::vector<std::string>{"Bobby", "alice", "carol", "dave"}))
        << "by place by default";
    EXPECT_EQ(tab->sortableColumns(), (std::vector<CStringUtf8>{"player", "rank", "prize"}));
    screenshot(host->formWindow()->qtWidget(), "tournament_lobby_tabbed_players.png");

    // Fetches the text colour of a row through the same event that draws it, so the order of
    // precedence is seen as a whole: the mark, the own entry, the active players, and no colour of
    // its own for a player who is out.
    const auto colour = [&](std::size_t row) {
        Zevaz::scl::CTouchedListViewCellData cell;
        tab->list->events()->prepareCell(tab->list.get(), static_cast<int>(row), 0, false, cell);
        return cell.leftTextColor;
    };
    // The mark's value with a full alpha byte in front of it.
    EXPECT_EQ(colour(0), 0xFF0000FFu) << "the mark (red) over the active colour";
    EXPECT_EQ(colour(1), tab->userItemColor) << "the own entry";
    // Colours read from the skin are turned round in the same way: #F2A900 becomes the bytes 00,
    // A9, F2 behind the alpha byte, so F2 ends up lowest.
    EXPECT_EQ(tab->userItemColor, 0xFF00A9F2u) << "from the skin (#F2A900)";
    EXPECT_EQ(colour(2), 0u) << "out";
    EXPECT_EQ(colour(3), tab->activePlayerColor);

    // Upper case finds "Bobby" as well, so the search ignores case, and it matches a part of the
    // name.
    tab->header()->setSearchText("BO");
    EXPECT_EQ(rowNames(*tab), (std::vector<std::string>{"Bobby"}));
    tab->header()->setSearchText("");
    // The false asks for descending order. The names then run from "dave" to "Bobby", and the
    // emptied search lets all four rows back in.
    tab->header()->setSort("player", false);
    EXPECT_EQ(rowNames(*tab), (std::vector<std::string>{"dave", "carol", "alice", "Bobby"}))
        << text(tab->header()->sortColumn());

    // Before the start there is nothing to win: no prize order.
    store(tournament('G', 'M'));
    // Here the tab does need to be told: the columns offered for sorting are worked out when the
    // news arrives. The chosen order by player is still on offer, so it survives the change.
    notify(32);
    EXPECT_EQ(tab->sortableColumns(), (std::vector<CStringUtf8>{"player", "rank"}));
    EXPECT_EQ(tab->header()->sortColumn(), CStringUtf8("player"));
}

TEST_F(TabbedLobbyTest, PlayersTabTapOpensOnlyTheTableAskedFor) {
    start();
    store(tournament('R', 'M'));
    // The first player has no table and the second sits at table 555, which the tables store does
    // not hold. Neither tap can lead to a table window.
    manager.dataModel()->tournamentsStore().setPlayers(
        kId, {standing(2, "bob", 0, -1, 0), standing(3, "carol", 1, -1, 555)});
    ITournamentLobbyPanel& p = open();
    tabs().tabButtons()[ITournamentLobbyPanel::kPlayers]->click();
    turn();
    auto* tab =
        dynamic_cast<ITournamentLobbyPlayersTabPanel*>(p.tabPanel(ITournamentLobbyPanel::kPlayers));
    ASSERT_NE(tab, nullptr);
    std::uint32_t id = 0;
    std::uint32_t entryIndex = 0;
    // Without a selected row there is no player to report, so the call gives false.
    EXPECT_FALSE(tab->selectedPlayer(id, entryIndex));
    for (int row : {0, 1}) {
        // The row is selected before the click is delivered, as the handler takes the player from
        // the selection. Afterwards the selection is cleared, so the same row can be tapped again.
        tab->list->setSelectedIndex(row);
        ASSERT_TRUE(tab->selectedPlayer(id, entryIndex));
        tab->list->events()->onCellClicked(tab->list.get(), row, 0, {});
        EXPECT_EQ(tab->list->selectedIndex(), -1) << "the row does not stay selected";
    }
    turn();
    EXPECT_EQ(manager.appDialogs().findZevazDialog(
                  Zevaz::cc::makeTableDialogKey(false, 555, false, 0), false),
              nullptr)
        << "a table the store does not know is not opened";
}

TEST_F(TabbedLobbyTest, TablesTabListsTheTournamentsTablesLargestStackFirst) {
    start();
    store(tournament('R', 'M'));
    auto& tables = manager.dataModel()->tablesStore();
    // The stacks go in twice, in the table's record and as its cash state, and the average is set
    // halfway: 3000 for stacks of 1000 and 5000. The record is applied first, so the state has a
    // table to belong to.
    const auto add = [&](std::uint32_t id, const char* name, std::int64_t smallest,
                         std::int64_t largest) {
        Zevaz::CTableInfo t;
        t.tableId = id;
        t.tour = kId;
        t.name = name;
        t.MT = 'T';
        t.cash[0] = smallest;
        t.cash[1] = largest;
        tables.applyTableInfo(t);
        tables.setStateCash(id, smallest, largest, (smallest + largest) / 2);
    };
    add(801, "Table 1", 1000, 5000);
    add(802, "Table 2", 2000, 9000);
    add(803, "Table 3", 500, 3000);
    // Table 999 is named by the tournament but was never stored, so there is nothing to show for
    // it and three rows remain.
    manager.dataModel()->tournamentsStore().setTableIds(kId, {801, 802, 803, 999});
    ITournamentLobbyPanel& p = open();
    tabs().tabButtons()[ITournamentLobbyPanel::kTables]->click();
    turn();
    auto* tab =
        dynamic_cast<ITournamentLobbyTablesTabPanel*>(p.tabPanel(ITournamentLobbyPanel::kTables));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->tables.rowCount(), 3u) << "a table the store does not hold is left out";
    // Gives the ids in row order, after search and sort, so one comparison checks both.
    const auto ids = [&] {
        std::vector<std::uint32_t> out;
        for (std::uint32_t r = 0; r < tab->tables.rowCount(); ++r)
            out.push_back(tab->tables.rowAt(r).tableId);
        return out;
    };
    // The largest stacks are 9000, 5000 and 3000, so the default order is 802, 801, 803. It is
    // neither the order of storing nor that of the ids.
    EXPECT_EQ(ids(), (std::vector<std::uint32_t>{802, 801, 803}));
    ASSERT_NE(tab->header(), nullptr);
    EXPECT_EQ(tab->header()->sortColumn(), CStringUtf8("max_cash"));
    EXPECT_FALSE(tab->header()->ascending());
    EXPECT_EQ(text(tab->listCaption()), "Tables: 3");

    Zevaz::scl::CTouchedListViewCellData cell;
    tab->list->events()->prepareCell(tab->list.get(), 0, 0, false, cell);
    EXPECT_EQ(text(cell.leftText), "802") << "the column captions stand above the values";
    EXPECT_NE(text(cell.rightText).find("9"), std::string::npos) << text(cell.rightText);
    screenshot(host->formWindow()->qtWidget(), "tournament_lobby_tabbed_tables.png");

    // Of the three tables only 803, "Table 3", has a 3 in its id or name.
    tab->header()->setSearchText("3");
    EXPECT_EQ(ids(), (std::vector<std::uint32_t>{803}));
    tab->header()->setSearchText("nothing like it");
    EXPECT_TRUE(ids().empty());
    tab->header()->setSearchText("");
    EXPECT_EQ(ids().size(), 3u);

    // A closed table goes, the rows repaired.
    auto closed = CTestRoom::make(62);
    // The message names 801 as the closed table, and the notification takes the message over. It
    // goes straight to the tab, which must drop that row and keep the order of the others.
    closed->set(Zevaz::keys::TableClosed::tableId, 801u);
    Zevaz::cdm::CNotification n(Zevaz::cdm::ntMessage);
    n.setReply(std::move(closed));
    dynamic_cast<Zevaz::gui::IZevazDialog*>(tab->panel())->onNotification(&n);
    EXPECT_EQ(ids(), (std::vector<std::uint32_t>{802, 803}));
}

TEST_F(TabbedLobbyTest, ATablesPictureMatrixOfTenRowsShowsTheErrorAndClosesTheTab) {
    // The seat pictures must be nine rows, for 2 to 10 seats.
    const QString path = QString::fromUtf8(installation.folders().dataFolder.c_str()) +
                         "content/skins/client/base/res.xml";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(file.readAll());
    file.close();
    const QString node = "<tournamentlobbytablestab>";
    // A replacement finds nothing without a word if the node is missing, and the test would then
    // run on the unchanged skin. This stops it first.
    ASSERT_TRUE(xml.contains(node));
    // Ten rows are one too many: 2 to 10 seats are nine sizes.
    xml.replace(node, node +
                          "<table-thumb cols=\"1\" rows=\"10\"><img src=\"panel.png\"/>"
                          "</table-thumb>");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml.toUtf8());
    file.close();

    start();
    store(tournament('R', 'M'));
    ITournamentLobbyPanel& p = open();
    tabs().tabButtons()[ITournamentLobbyPanel::kTables]->click();
    // The message may come only after the click has returned, so the test waits for the box and
    // does not look for it at once.
    ASSERT_TRUE(vztest::processUntil([] { return !vztest::openMessageBoxes().empty(); }));
    EXPECT_EQ(vztest::openMessageBoxes()[0]->text().toStdString(),
              "Tables List: incorrect size of table icons matrix!");
    closeBoxes();
    Zevaz::gui::IZevazPanel* tab = p.tabPanel(ITournamentLobbyPanel::kTables);
    // Either outcome is accepted: the tab is gone altogether, or it is still there but hidden.
    EXPECT_TRUE(tab == nullptr || !tab->panelForm().formWindow()->isVisible());
}

TEST_F(TabbedLobbyTest, ATablesTabWithoutOneColumnCaptionLabelsEveryRowText) {
    // Only the smallest stack's caption is missing: all four go, the rows carry their own.
    const QString path = QString::fromUtf8(installation.folders().dataFolder.c_str()) +
                         "content/skins/client/base/res.xml";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(file.readAll());
    file.close();
    // The search for the caption starts at the tables tab's own node, so an element of the same
    // name further up in the file is not hit.
    const int from = xml.indexOf("<lblcapmincash>", xml.indexOf("<tournamentlobbytablestab>"));
    // Moves past the closing tag, so the removal takes the whole element and leaves the file well
    // formed.
    const int to = xml.indexOf("</lblcapmincash>", from) + int(strlen("</lblcapmincash>"));
    // A search without a result gives -1, which this check stops before anything is removed.
    ASSERT_GT(from, 0);
    xml.remove(from, to - from);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml.toUtf8());
    file.close();

    start();
    store(tournament('R', 'M'));
    Zevaz::CTableInfo t;
    t.tableId = 802;
    t.tour = kId;
    t.MT = 'T';
    manager.dataModel()->tablesStore().applyTableInfo(t);
    manager.dataModel()->tablesStore().setStateCash(802, 2000, 9000, 5000);
    manager.dataModel()->tournamentsStore().setTableIds(kId, {802});
    ITournamentLobbyPanel& p = open();
    tabs().tabButtons()[ITournamentLobbyPanel::kTables]->click();
    turn();
    auto* tab =
        dynamic_cast<ITournamentLobbyTablesTabPanel*>(p.tabPanel(ITournamentLobbyPanel::kTables));
    ASSERT_NE(tab, nullptr);
    // The skin still has these two captions, but they are dropped with the missing one, so that a
    // row never mixes values under a caption with values that name themselves.
    EXPECT_FALSE(tab->idCaption->window().isCreated());
    EXPECT_FALSE(tab->maxCashCaption->window().isCreated());
    Zevaz::scl::CTouchedListViewCellData cell;
    tab->list->events()->prepareCell(tab->list.get(), 0, 0, false, cell);
    const CStringUtf8 id = dialog().getString("dlg.tournament-lobby.lsttables.hdr.id");
    EXPECT_EQ(text(cell.leftText), text(id) + ": 802");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the right-hand text begins with the caption of the largest stack.
    EXPECT_EQ(
        text(cell.rightText)
            .rfind(text(dialog().getString("dlg.tournament-lobby.lsttables.hdr.max_cash")) + ": ",
                   0),
        0u)
        << text(cell.rightText);
}

// Kind 1 is built and kind 3 is refused with null, for both tabs. The panels are not placed in a
// window, so the test owns them.
TEST_F(TabbedLobbyTest, PlayersAndTablesTabsConstructForQml) {
    start();
    store(tournament('G', 'M'));
    auto* model = manager.dataModel();
    auto* pump = manager.notificationPump();
    using namespace Zevaz::forms;
    std::unique_ptr<ITournamentLobbyPlayersTabPanel> players(
        createTournamentLobbyPlayersTab(1, Zevaz::forms::tournamentPanelParts(model, pump), kId));
    std::unique_ptr<ITournamentLobbyTablesTabPanel> tables(createTournamentLobbyTablesTab(
        1, Zevaz::forms::tournamentPanelParts(model, pump), kId, true));
    EXPECT_NE(players, nullptr);
    EXPECT_NE(tables, nullptr);
    EXPECT_EQ(
        createTournamentLobbyPlayersTab(3, Zevaz::forms::tournamentPanelParts(model, pump), kId),
        nullptr);
    EXPECT_EQ(createTournamentLobbyTablesTab(3, Zevaz::forms::tournamentPanelParts(model, pump),
                                             kId, true),
              nullptr);
}

}  // namespace vztest::tabbedlobby

namespace vztest::tabbedlobby {

using Zevaz::forms::CTournamentInfoLabelTable;

// A window laid out with the label pages, as a lobby layout that shows them would be.
class CLabelPagesHost : public Zevaz::gui::CWidgetZevazDialog {
public:
    CLabelPagesHost(Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump* pump)
        : CWidgetZevazDialog(model, pump, nullptr, false) {
        // This host lives on the stack of the test, so it must not delete itself when it finishes.
        setDeleteWhenFinished(false);
    }
    CStringUtf8 getLayoutPath() const override { return "/tournamentinfolabels"; }
    CStringUtf8 getDialogType() const override { return "label-pages"; }
};

TEST_F(TabbedLobbyTest, LabelPagesShowTheStatesRowsAndCountDown) {
    start();
    Zevaz::CTournamentInfoEx& t = tournament('G', 'M');
    // With bit 12 set and bit 14 clear the re-buy rows show and the add-on row does not.
    t.tournamentFlags = 1u << 12;  // re-buys, no add-on
    t.seatTime = 90;
    t.start = "2030-01-02 00:00:00";
    t.rebuyChipsAmount = 1500;
    t.rebuyChipsCost = 500;
    store(t);
    CLabelPagesHost window(manager.dataModel(), manager.notificationPump());
    window.createTopLevel(nullptr);
    CTournamentInfoLabelTable pages(
        window, Zevaz::forms::tournamentPanelParts(manager.dataModel(), manager.notificationPump()),
        kId);
    // A fixed clock makes the countdown exact. The start lies one day after it, and the seating
    // time of 90 seconds is added, which gives "1d 0h 1m 30s".
    pages.setClock([] { return CStringUtf8("2030-01-01 00:00:00"); });
    // The pages are built once, and each refresh after that only sets their texts and decides
    // which rows show. The countdown has a call of its own, so it can run on without a full
    // refresh.
    pages.buildAllPages();
    pages.refresh();
    using P = CTournamentInfoLabelTable;
    EXPECT_TRUE(pages.rowShown(P::kRegistering, 1));
    EXPECT_TRUE(pages.rowShown(P::kRegistering, 9)) << "re-buys allowed";
    EXPECT_FALSE(pages.rowShown(P::kRegistering, 13)) << "no add-on";
    EXPECT_TRUE(pages.rowShown(P::kRegistering, 18)) << "scheduled: late registration";
    EXPECT_FALSE(pages.rowShown(P::kAnnounced, 1)) << "other pages hidden";
    // Durations read as minutes and seconds: 90 seconds are "1:30".
    EXPECT_EQ(text(pages.infoText(P::kRegistering, 2)), "1:30");
    EXPECT_NE(text(pages.infoText(P::kRegistering, 10)).find("1500"), std::string::npos)
        << text(pages.infoText(P::kRegistering, 10));
    pages.updateCountdowns();
    EXPECT_EQ(text(pages.infoText(P::kRegistering, 15)), "1d 0h 1m 30s");
    window.show(true);
    screenshot(window.formWindow()->qtWidget(), "tournament_info_label_pages.png");

    // Running: the stakes of this level and the next, and the stacks over the tables.
    Zevaz::CLevelsConfig levels;
    Zevaz::LevelTable named;
    named.name = "Default";
    // Two levels with small blinds of 10 and 25. The big blinds are not stored but doubled from
    // them, so the running page must show 10/20 now and 25/50 next.
    named.levels = {{10, 0}, {25, 0}};
    levels.tables = {named};
    manager.dataModel()->clientConfig().setRulesConfig(std::any(), std::any(levels));
    auto& tables = manager.dataModel()->tablesStore();
    // The first table's stacks run from 1000 to 5000 and the second's from 2000 to 9000, so the
    // extremes come from different tables.
    for (const auto& [id, smallest, largest, average] :
         {std::tuple{801u, 1000, 5000, 3000}, std::tuple{802u, 2000, 9000, 5500}}) {
        Zevaz::CTableInfo table;
        table.tableId = id;
        table.tour = kId;
        table.MT = 'T';
        table.cash[0] = smallest;
        table.cash[1] = largest;
        tables.applyTableInfo(table);
        tables.setStateCash(id, smallest, largest, average);
    }
    // Table 999 is not in the store and must add nothing, neither to the extremes nor to the
    // average.
    manager.dataModel()->tournamentsStore().setTableIds(kId, {801, 802, 999});
    t.state = 'R';
    t.lvl = 0;
    store(t);
    pages.refresh();
    // Formats the expected amounts with the client's own function, so the checks are about which
    // amount stands in a row and not about how it is written.
    const auto chips = [](std::int64_t amount) {
        return text(Zevaz::utils::formatFunds(amount, 'T', true, true, false));
    };
    EXPECT_TRUE(pages.rowShown(P::kRunning, 6));
    EXPECT_EQ(text(pages.infoText(P::kRunning, 6)), chips(10) + "/" + chips(20));
    EXPECT_EQ(text(pages.infoText(P::kRunning, 7)), chips(25) + "/" + chips(50));
    // Across the tables the largest stack is 9000 and the smallest 1000. The average is taken over
    // the tables' averages: (3000 + 5500) / 2 = 4250.
    EXPECT_EQ(text(pages.infoText(P::kRunning, 8)), chips(9000));
    EXPECT_EQ(text(pages.infoText(P::kRunning, 9)), chips(1000));
    EXPECT_EQ(text(pages.infoText(P::kRunning, 22)), chips(4250));
    // No table known yet: the largest shows 0, the others stay empty.
    manager.dataModel()->tournamentsStore().setTableIds(kId, {});
    pages.refresh();
    EXPECT_EQ(text(pages.infoText(P::kRunning, 8)), chips(0));
    EXPECT_EQ(text(pages.infoText(P::kRunning, 9)), "");
    EXPECT_EQ(text(pages.infoText(P::kRunning, 22)), "");

    // The room's small blind past half the 64-bit range: the big blind shows the range's end.
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // Twice this amount does not fit in 64 bits, so the big blind stops at the largest value
    // instead of turning negative.
    named.levels = {{most - 1, 0}};
    levels.tables = {named};
    manager.dataModel()->clientConfig().setRulesConfig(std::any(), std::any(levels));
    pages.refresh();
    EXPECT_EQ(text(pages.infoText(P::kRunning, 6)), chips(most - 1) + "/" + chips(most));

    // Cancelled: the reason only, or every row once a prize was paid.
    t.state = 'C';
    // Only this bit is set, and the reason shown is the text for the room's staff. The registering
    // and running pages have to disappear with the change of state.
    t.tournamentFlags = 1u << 4;  // by the room
    store(t);
    pages.refresh();
    EXPECT_TRUE(pages.rowShown(P::kCancelled, 1));
    EXPECT_FALSE(pages.rowShown(P::kCancelled, 2));
    EXPECT_FALSE(pages.rowShown(P::kRegistering, 1));
    EXPECT_EQ(pages.infoText(P::kCancelled, 1), window.getString("dlg.tournament-lobby.admin"));
    // A player who is out and has received 100 is enough to count as a paid prize. The rows 2 to
    // 8, hidden until now, then have something to tell.
    Zevaz::CPlayerInTournamentInfo paid;
    paid.id = 5;
    paid.tournamentId = kId;
    paid.nick = "erin";
    paid.outLevel = 2;
    paid.mainPrizeAmount = 100;
    manager.dataModel()->tournamentsStore().setPlayers(kId, {paid});
    // This answer comes straight from the stored players, while the rows on the page follow only
    // with the refresh after it.
    EXPECT_TRUE(pages.hasPrizesAfterCancel());
    pages.refresh();
    for (std::size_t row = 1; row <= 8; ++row)
        EXPECT_TRUE(pages.rowShown(P::kCancelled, row)) << row;
    window.destroyWindow();
}

}  // namespace vztest::tabbedlobby
