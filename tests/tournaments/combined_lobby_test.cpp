// The combined tournament lobby: which action button shows, the start-time refresh window, and
// the window against the test room (one window per tournament, the tabs made on demand,
// registration through the dialog, fast registration with money or the cheapest ticket,
// unregistering every entry last first, closing).

#include <QAbstractButton>
#include <QMessageBox>
#include <QWidget>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "controls/form/Form.h"
#include "controls/timers/Timers.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/tabs/TabbedLobbyPanelBase.h"
#include "dialogs_fixture.h"
#include "game/format/TextFormatter.h"
#include "tests/support/qt/MessageBoxes.h"
#include "ticket_offers.h"
#include "tournaments/dialogs/RegisterForTournamentDialog.h"
#include "tournaments/lobbywindow/CombinedLobby.h"
#include "tournaments/lobbywindow/CommonInfoPanel.h"
#include "tournaments/lobbywindow/LobbyWindows.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CTestRoom;
using Zevaz::CGrantTicketInfo;
using Zevaz::forms::CLobbyAction;
using Zevaz::forms::CLobbyActionInputs;
using Zevaz::forms::ITournamentLobbyCombinedDialog;
using Zevaz::forms::ITournamentLobbyCombinedPanel;

// Checks the combined lobby from its rules up to the live window. The rules are free functions:
// tables of inputs go in, and a button choice or a yes or no comes out. The window tests put
// records into the client's stores, open the lobby for one tournament and then click its buttons
// or call the panel's handlers. They judge the outcome by the visible buttons, by the messages the
// test room received and by the list of open lobbies. Since the panel reads the stores, a record
// has to be stored before the window or handler that depends on it.
TEST(CombinedLobbyRules, ActionButtonByStateRegistrationAndPendingRequests) {
    // Columns: state, registered, registration open, re-entry offered, pending 45 / 46 / 21,
    // all entries confirmed, an entry still playing -> shown index, enabled.
    const struct {
        std::int32_t state;
        // The three pending flags are named after the message each waits on: 45 registers, 46
        // unregisters and 21 confirms a seat.
        bool registered, open, reEntry, p45, p46, p21, confirmed, playing;
        // Index 0 is the register button, 1 unregister, 2 take seat and 3 re-entry; -1 shows none
        // of them. A pending request greys only its own button: 45 disables index 0 but leaves
        // index 1 enabled, and 46 does the reverse.
        CLobbyAction expected;
    } cases[] = {
        {'G', false, true, false, false, false, false, false, false, {0, true}},
        {'G', false, true, false, true, false, false, false, false, {0, false}},
        {'G', false, true, false, false, true, false, false, false, {0, true}},
        {'G', true, true, false, false, false, false, true, false, {1, true}},
        {'G', true, true, false, false, true, false, true, false, {1, false}},
        {'G', true, true, false, true, false, false, true, false, {1, true}},
        // Seating a scheduled tournament: registration stays open.
        {'S', false, true, false, false, false, false, false, false, {0, true}},
        {'S', false, true, false, true, false, false, false, false, {0, false}},
        {'S', true, true, false, false, false, false, false, false, {2, true}},
        {'S', true, true, false, false, false, true, false, false, {2, false}},
        {'S', true, true, false, false, false, false, true, true, {2, true}},
        // Every entry confirmed and out: the seat is shown, not to be taken.
        {'S', true, true, false, false, false, false, true, false, {2, false}},
        // Running with late registration.
        {'R', false, true, false, false, false, false, false, false, {0, true}},
        {'R', true, true, true, false, false, false, true, false, {3, true}},
        // Running without it.
        {'R', false, false, false, false, false, false, false, false, {-1, true}},
        {'R', true, false, false, false, false, false, true, false, {2, false}},
        {'R', true, false, false, false, false, false, true, true, {2, true}},
        {'R', true, false, false, false, false, false, false, false, {2, true}},
        {'R', true, false, true, false, false, false, true, false, {3, true}},
        {'A', false, false, false, false, false, false, false, false, {-1, false}},
        {'A', true, false, false, false, false, false, false, false, {-1, false}},
        {'C', true, false, false, false, false, false, false, false, {-1, false}},
        {'D', true, false, false, false, false, false, true, false, {-1, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<char>(c.state) << " registered " << c.registered << " open "
                     << c.open << " re-entry " << c.reEntry << " pending " << c.p45 << c.p46
                     << c.p21 << " confirmed " << c.confirmed << " playing " << c.playing);
        // The inputs are made anew for each row, so no flag is carried over from the row before.
        CLobbyActionInputs in;
        in.state = c.state;
        in.registered = c.registered;
        in.registrationOpen = c.open;
        in.reEntryOffered = c.reEntry;
        in.registerPending = c.p45;
        in.unregisterPending = c.p46;
        in.confirmPending = c.p21;
        in.allEntriesConfirmed = c.confirmed;
        in.anyEntryPlaying = c.playing;
        const CLobbyAction got = Zevaz::forms::lobbyActionButton(in);
        EXPECT_EQ(got.index, c.expected.index);
        EXPECT_EQ(got.enabled, c.expected.enabled);
    }
}

// Taking a seat when every entry in play already sits at its table only goes to it, and the
// button says so; an entry still without a table keeps "Take seat".
TEST(CombinedLobbyRules, TheTakeSeatButtonGoesToTheTableWhileEveryEntryInPlaySits) {
    // A running tournament whose entries are confirmed and still playing: the case in which the
    // seat button is offered in either wording.
    CLobbyActionInputs in;
    in.state = 'R';
    in.registered = true;
    in.allEntriesConfirmed = true;
    in.anyEntryPlaying = true;
    for (const bool seated : {false, true}) {
        // Being seated changes only what the button says. Its index stays 2 and it stays enabled.
        in.everyPlayingEntrySeated = seated;
        const CLobbyAction got = Zevaz::forms::lobbyActionButton(in);
        EXPECT_EQ(got.index, 2) << seated;
        EXPECT_TRUE(got.enabled) << seated;
        EXPECT_EQ(got.goesToTable, seated);
    }
    in.allEntriesConfirmed = false;  // the seat is still to be confirmed: taken, not gone to
    // The loop ended with every playing entry seated, so the missing confirmation alone has to
    // turn the answer round.
    EXPECT_FALSE(Zevaz::forms::lobbyActionButton(in).goesToTable);
}

// Both rules depend on the tournament record and one outside value: whether the skin has the free
// button, and the current time.
TEST(CombinedLobbyRules, FreeRegisterButtonAndTheStartWindow) {
    // The free button needs a price of nothing, a skin that has it and an entry method other than
    // tickets only. A fee of 10 is enough to rule it out even when the buy-in is 0.
    Zevaz::CTournamentInfo t;
    t.buyIn = 0;
    t.entryFee = 0;
    t.entryMethod = 'M';
    EXPECT_TRUE(Zevaz::forms::usesFreeRegisterButton(t, true));
    EXPECT_FALSE(Zevaz::forms::usesFreeRegisterButton(t, false)) << "no such button in the skin";
    t.entryMethod = 'T';
    EXPECT_FALSE(Zevaz::forms::usesFreeRegisterButton(t, true)) << "tickets only";
    t.entryMethod = 'B';
    t.entryFee = 10;
    EXPECT_FALSE(Zevaz::forms::usesFreeRegisterButton(t, true));

    // Measured against 12:00:00, a refresh is due from 1 to 10 seconds after the start: 11:59:50
    // is 10 seconds ago and counts, 11:59:49 is 11 and does not, and the start second itself is
    // too early. The state has to be 'G' and the type 'S', and a start that is zero, empty or no
    // date is not due.
    const struct {
        std::int32_t state;
        std::int32_t type;
        const char* start;
        bool due;
    } cases[] = {
        {'G', 'S', "2030-01-01 11:59:49", false},  // 11 s after the start
        {'G', 'S', "2030-01-01 11:59:50", true},
        {'G', 'S', "2030-01-01 11:59:55", true},
        {'G', 'S', "2030-01-01 11:59:59", true},
        {'G', 'S', "2030-01-01 12:00:00", false},
        {'G', 'S', "2030-01-01 12:00:05", false},
        {'R', 'S', "2030-01-01 11:59:55", false},
        {'G', 'G', "2030-01-01 11:59:55", false},
        {'G', 'S', "0000-00-00 00:00:00", false},
        {'G', 'S', "", false},
        {'G', 'S', "not a date at all!!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        Zevaz::CTournamentInfo r;
        r.state = c.state;
        r.TT = c.type;
        r.start = c.start;
        EXPECT_EQ(Zevaz::forms::isStartRefreshDue(r, "2030-01-01 12:00:00"), c.due);
    }
}

// Adds the ticket offers of the test room and helpers that store a tournament, register the player
// and open the lobby as its own interface type.
class CombinedLobbyTest : public vztest::TournamentDialogsFixture {
protected:
    static constexpr std::uint32_t kPlayer = 12345;
    static constexpr std::uint32_t kId = 4711;

    void SetUp() override {
        // The base class comes first, as the handler for ticket requests is set on the room it
        // provides.
        TournamentDialogsFixture::SetUp();
        offers.answerIn(lobby);
    }
    void TearDown() override {
        // The lobbies are closed before the base class tears down, also when a test failed with
        // windows still open.
        closeLobbies();
        TournamentDialogsFixture::TearDown();
    }

    // Resets the shared record and returns a reference to it, so a second call overwrites what an
    // earlier reference shows. A test that wants to keep a variant takes a copy or stores it
    // first.
    Zevaz::CTournamentInfoEx& tournament(std::int32_t state, std::int32_t entryMethod) {
        record = Zevaz::CTournamentInfoEx();
        record.id = kId;
        // The tags let the tests check that a name is shown as it is and not read as markup.
        record.name = "Evening <b>Cup</b>";
        record.state = state;
        record.TT = 'S';
        record.MT = 'R';
        record.buyIn = 1000;
        record.entryFee = 100;
        record.entryMethod = entryMethod;
        record.start = "2031-01-01 18:00:00";
        return record;
    }
    void store(const Zevaz::CTournamentInfoEx& t) {
        manager.dataModel()->tournamentsStore().applyTournamentDetails(t);
    }
    // The player registered with that many entries.
    void registerPlayer(std::uint32_t entries) {
        // Entries are numbered from 0, so 3 entries get the indexes 0, 1 and 2. The list of
        // registered tournaments is set as well, because the entries alone are not the store's
        // record of a registration.
        auto& s = manager.dataModel()->tournamentsStore();
        std::vector<Zevaz::CPlayerInTournamentInfo> players;
        for (std::uint32_t e = 0; e < entries; ++e) {
            Zevaz::CPlayerInTournamentInfo p;
            p.id = kPlayer;
            p.tournamentId = kId;
            p.plEntryIdx = e;
            p.nick = "alice";
            players.push_back(p);
        }
        s.setPlayers(kId, players);
        s.setRegisteredTournaments(kPlayer, {kId});
    }
    // Expects the combined window and gives back its interface. The turn() lets the work queued by
    // opening run before a test looks at the buttons.
    ITournamentLobbyCombinedDialog& open() {
        Zevaz::gui::IZevazDialog* window =
            Zevaz::forms::openTournamentLobbyWindow(manager, manager.appDialogs(), kId);
        EXPECT_NE(window, nullptr);
        auto* lobbyWindow = dynamic_cast<ITournamentLobbyCombinedDialog*>(window);
        EXPECT_NE(lobbyWindow, nullptr);
        turn();
        return *lobbyWindow;
    }
    static ITournamentLobbyCombinedPanel& panelOf(ITournamentLobbyCombinedDialog& window) {
        EXPECT_NE(window.lobbyPanel, nullptr);
        return *window.lobbyPanel;
    }
    // The screenshots need a Qt widget, which is reached through the form interface; a dialog that
    // is not a form gives null.
    static QWidget* widgetOf(ITournamentLobbyCombinedDialog& window) {
        auto* form = dynamic_cast<Zevaz::scl::IForm*>(&window.dialog());
        return form ? form->formWindow()->qtWidget() : nullptr;
    }
    // Subscribers are kept by address. A class with several bases can have a different address for
    // each of them, so the panel has to be cast to the sink interface first to give the pointer it
    // is known by.
    static const void* sinkOf(ITournamentLobbyCombinedPanel& panel) {
        return dynamic_cast<const Zevaz::cc::IQueuedNotificationSink*>(&panel);
    }
    static bool shown(Zevaz::scl::IButton& button) {
        return button.window().isCreated() && button.window().isVisible();
    }
    static bool enabled(Zevaz::scl::IButton& button) { return button.window().isEnabled(); }
    // Shared by TearDown() and the title test, which needs the window gone between two languages.
    void closeLobbies() {
        for (Zevaz::gui::IZevazDialog* window :
             Zevaz::forms::listTournamentLobbyWindows(manager.appDialogs(), 0))
            if (auto* form = dynamic_cast<Zevaz::scl::IForm*>(window))
                form->closeForm(0);
        turn();
    }
    // Waits for the count-th registration and returns it.
    // The count-th registration's field, 0xFFFFFFFF when it never came.
    template <class Key>
    std::uint32_t registered(std::size_t count, const Key& key) {
        // The wait does not stop the test when it fails, so the size is looked at again before
        // indexing. The count starts at 1: the first registration is element 0 of the list.
        EXPECT_TRUE(vztest::processUntil([&] { return receivedOf(45).size() >= count; }));
        const auto sent = receivedOf(45);
        return sent.size() >= count ? static_cast<std::uint32_t>(sent[count - 1].message->get(key))
                                    : 0xFFFFFFFFu;
    }
    // The tests vary id, amount and expiry, the values that decide which ticket is picked; the
    // rest is the same for each ticket.
    static CGrantTicketInfo ticket(std::uint32_t id, std::int64_t amount, const char* expiry) {
        CGrantTicketInfo t;
        t.id = id;
        t.name = "Pass";
        t.amount = amount;
        t.expirationDate = expiry;
        t.status = 'A';
        t.moneyType = 'R';
        return t;
    }

    // Backs the reference that tournament() returns, so it has to live as long as the test.
    Zevaz::CTournamentInfoEx record;
    vztest::CTicketOffers offers;
};

// The window's title names the kind of tournament in the player's language: "Geplant" in
// German, where it read "Scheduled" in every language.
TEST_F(CombinedLobbyTest, TheTitleNamesTheKindOfTournamentInThePlayersLanguage) {
    // The title is made in the language set when the window opens, which is why the language is
    // changed first and the lobby opened after it.
    start();
    Zevaz::CTournamentInfoEx& t = tournament('G', 'M');
    t.TT = 'S';
    store(t);
    for (const auto& [language, kind] :
         {std::pair<const char*, const char*>{"en", "Scheduled"}, {"de", "Geplant"}}) {
        SCOPED_TRACE(language);
        manager.setLocale(language);
        const CStringUtf8 caption = open().dialog().getCaption();
        // The expected piece is the number followed by the kind, for instance "#4711, Scheduled".
        EXPECT_TRUE(vztest::contains(caption, (CStringUtf8("#4711, ") + kind).c_str()))
            << caption.c_str();
        // Without closing it, the next pass would bring the existing window forward and not make a
        // new one in the other language.
        closeLobbies();
    }
    // Puts English back at the end, after the German pass.
    manager.setLocale("en");
}

TEST_F(CombinedLobbyTest, OneWindowPerTournamentWithTheStatusTabOnly) {
    start();
    store(tournament('G', 'M'));
    ITournamentLobbyCombinedDialog& window = open();
    // The lobby registers under the tournament id as text, and the dialog found by that key has to
    // be the very one that was opened.
    EXPECT_EQ(manager.appDialogs().findZevazDialog("4711", false), &window.dialog());
    EXPECT_EQ(Zevaz::forms::openTournamentLobbyWindow(manager, manager.appDialogs(), kId),
              &window.dialog())
        << "brought forward, not a second window";
    EXPECT_EQ(Zevaz::forms::listTournamentLobbyWindows(manager.appDialogs(), kId).size(), 1u);
    EXPECT_TRUE(Zevaz::forms::listTournamentLobbyWindows(manager.appDialogs(), kId + 1).empty());

    ITournamentLobbyCombinedPanel& panel = panelOf(window);
    auto* host = dynamic_cast<Zevaz::forms::ITabbedLobbyPanelBase*>(&panel);
    ASSERT_NE(host, nullptr);
    // Six buttons against one panel shows that the pages are made on demand: a button exists from
    // the start, its page only once it is needed.
    EXPECT_EQ(host->tabButtons().size(), 6u);
    ASSERT_EQ(host->tabPanels().size(), 1u) << "only the status tab is made";
    EXPECT_EQ(host->tabPanels()[0].first, ITournamentLobbyCombinedPanel::kStatusTabId);
    EXPECT_FALSE(
        host->tabButtonById(ITournamentLobbyCombinedPanel::kTablesTabId)->window().isEnabled())
        << "no tables while registering";
    ASSERT_NE(panel.infoPanel, nullptr);

    const CStringUtf8 caption = window.dialog().getCaption();
    EXPECT_TRUE(vztest::contains(caption, "Evening <b>Cup</b>"));
    EXPECT_TRUE(vztest::contains(caption, "4711"));
    EXPECT_TRUE(vztest::contains(caption, "alice"));

    // Registering: only the register button, enabled.
    EXPECT_TRUE(shown(*panel.registerButton));
    EXPECT_TRUE(enabled(*panel.registerButton));
    EXPECT_FALSE(shown(*panel.unregisterButton));
    EXPECT_FALSE(shown(*panel.takeSeatButton));
    EXPECT_FALSE(shown(*panel.registerFreeButton));
    screenshot(widgetOf(window), "tournament_lobby_combined.png");

    // A free money tournament shows the free button in its place.
    Zevaz::CTournamentInfoEx free = tournament('G', 'M');
    // Worked on as a copy, so the record behind tournament() is left as it was.
    free.buyIn = 0;
    free.entryFee = 0;
    store(free);
    // The store has the new price, but the panel swaps its buttons only when it is told to look
    // again.
    dynamic_cast<Zevaz::gui::IZevazDialog*>(&panel)->refresh();
    EXPECT_TRUE(shown(*panel.registerFreeButton));
    EXPECT_FALSE(shown(*panel.registerButton));

    // Cancelled: every tab and tab button goes, and no action is offered.
    store(tournament('C', 'M'));
    Zevaz::cdm::CNotification updated(32, kId);
    // Sent straight to the panel, as the program would do after a changed tournament.
    dynamic_cast<Zevaz::gui::IZevazDialog*>(&panel)->onNotification(&updated);
    for (const auto& button : host->tabButtons())
        EXPECT_FALSE(button->window().isVisible());
    // The status page is hidden and not removed, so it can still be reached as the first panel.
    EXPECT_FALSE(host->tabPanels()[0].second->panelForm().formWindow()->isVisible());
    EXPECT_FALSE(shown(*panel.registerButton));
    EXPECT_FALSE(shown(*panel.registerFreeButton));
    EXPECT_EQ(panel.infoPanel->lobbyState, 'C') << "the info panel laid out again for the state";
}

// Whatever the dialog holds when it is accepted has to end up in the message, the ticket included.
TEST_F(CombinedLobbyTest, RegistrationThroughTheDialogSendsWhatItChose) {
    start();
    // Switched off because the fast path would skip the dialog this test is about.
    manager.gameOptions().setFastTournamentRegistration(false);
    store(tournament('G', 'B'));
    ITournamentLobbyCombinedPanel& panel = panelOf(open());
    int asked = 0;
    // Takes the place of showing the dialog. It puts one ticket in and answers 0 for cancel or 1
    // for accept, so the same button is tried both ways.
    panel.setAskRegister([&](Zevaz::forms::CRegisterForTournamentDialog& dialog) {
        EXPECT_EQ(dialog.tournament().id, kId);
        dialog.tickets = {ticket(77, 500, "2099-01-01 00:00:00")};
        return ++asked == 1 ? 0 : 1;  // the first run is cancelled
    });
    panel.registerButton->click();
    turn();
    EXPECT_TRUE(receivedOf(45).empty()) << "cancelled";
    panel.registerButton->click();
    namespace k = Zevaz::keys::RegisterInTournament;
    EXPECT_EQ(registered(1, k::tournamentId), kId);
    // The player has no entry yet, so the first registration asks for index 0.
    EXPECT_EQ(registered(1, k::playerEntryIdx), 0u);
    EXPECT_EQ(registered(1, k::grantTicketId), 77u);
    turn();
    // Looked at after another turn(), so a registration sent twice would be caught.
    EXPECT_EQ(receivedOf(45).size(), 1u);
}

// Money goes out at once, while tickets take one more step: the list is asked for, and the reply
// decides which ticket is sent.
TEST_F(CombinedLobbyTest, FastRegistrationWithMoneyOrTheCheapestTicket) {
    start();
    manager.gameOptions().setFastTournamentRegistration(true);
    store(tournament('G', 'M'));
    ITournamentLobbyCombinedPanel& panel = panelOf(open());
    // The callback is there to fail: reaching it would mean the fast path had opened the dialog.
    panel.setAskRegister([](Zevaz::forms::CRegisterForTournamentDialog&) {
        ADD_FAILURE() << "fast registration asks nothing";
        return 0;
    });
    namespace k = Zevaz::keys::RegisterInTournament;
    panel.registerButton->click();
    // A ticket id of 0 stands for paying with money.
    EXPECT_EQ(registered(1, k::grantTicketId), 0u);
    EXPECT_EQ(registered(1, k::playerEntryIdx), 0u);
    EXPECT_TRUE(receivedOf(341).empty()) << "money only: no ticket list";
    dynamic_cast<Zevaz::gui::IZevazDialog*>(&panel)->refresh();
    EXPECT_TRUE(shown(*panel.registerButton));
    EXPECT_FALSE(enabled(*panel.registerButton)) << "greyed while the registration is pending";

    store(tournament('G', 'T'));
    // The lower amount wins first: 300 beats 500 although it expires later. Between two of 300 the
    // earlier expiry decides, so 4 beats 3, and ticket 5 loses with 900 although it expires before
    // both. With no ticket on offer the registration still goes out, with id 0.
    const struct {
        std::vector<CGrantTicketInfo> tickets;
        std::uint32_t chosen;
    } cases[] = {
        {{ticket(1, 500, "2099-01-01 00:00:00"), ticket(2, 300, "2099-06-01 00:00:00")}, 2},
        {{ticket(3, 300, "2099-06-01 00:00:00"), ticket(4, 300, "2099-02-01 00:00:00"),
          ticket(5, 900, "2098-01-01 00:00:00")},
         4},
        {{}, 0},
    };
    // Starts at 1 for the money registration above, so the three cases wait for the second, third
    // and fourth message.
    std::size_t count = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        offers.offer(c.tickets);
        // Called directly, because the button was last seen greyed by the pending registration.
        panel.onRegister();
        EXPECT_EQ(registered(++count, k::grantTicketId), c.chosen);
        // Back at 0 once the reply was used, so a later ticket list does not register again.
        EXPECT_EQ(panel.pendingTicketEntries, 0u);
    }
    turn();
    // Three ticket lists for three cases, and four registrations with the one paid in money.
    EXPECT_EQ(receivedOf(341).size(), 3u);
    EXPECT_EQ(receivedOf(45).size(), 4u) << "one registration per reply";
}

TEST_F(CombinedLobbyTest, AlreadyRegisteredShowsTheMessageAndUnregisterGoesLastEntryFirst) {
    start();
    manager.gameOptions().setFastTournamentRegistration(true);
    store(tournament('G', 'M'));
    // Three entries, so that the order of the unregister messages can be told.
    registerPlayer(3);
    ITournamentLobbyCombinedDialog& window = open();
    ITournamentLobbyCombinedPanel& panel = panelOf(window);
    EXPECT_TRUE(shown(*panel.unregisterButton));
    EXPECT_FALSE(shown(*panel.registerButton));

    // The register button is hidden for a registered player, so the handler is called as if a
    // click had still come through. It has to answer with a message and send nothing.
    panel.onRegister();
    ASSERT_TRUE(vztest::processUntil([] { return !vztest::openMessageBoxes().empty(); }));
    EXPECT_TRUE(vztest::contains(
        CStringUtf8(vztest::openMessageBoxes().front()->text().toUtf8().constData()),
        "Evening <b>Cup</b>"))
        << "the name as it is";
    // Closed before the unregister click, so the box does not stay in the way of what follows.
    closeBoxes();
    EXPECT_TRUE(receivedOf(45).empty());

    panel.unregisterButton->click();
    ASSERT_TRUE(vztest::processUntil([&] { return receivedOf(46).size() == 3; }));
    const auto sent = receivedOf(46);
    namespace k = Zevaz::keys::UnregisterInTournament;
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i].message->get(k::tournamentId), kId);
        // Counts down from the highest index: the messages carry 2, 1 and 0. Giving back the last
        // entry first leaves the lower indexes as they are.
        EXPECT_EQ(sent[i].message->get(k::playerEntryIdx), 2 - i);
    }

    // Outside registration the click sends nothing.
    store(tournament('R', 'M'));
    // The handler looks at the state in the store itself, so a click from a button that has not
    // been updated yet has no effect.
    panel.onUnregister();
    turn();
    EXPECT_EQ(receivedOf(46).size(), 3u);
}

TEST_F(CombinedLobbyTest, ClosingUnsubscribesAndTheCloseButtonClosesTheWindow) {
    start();
    store(tournament('R', 'M'));
    ITournamentLobbyCombinedDialog& window = open();
    ITournamentLobbyCombinedPanel& panel = panelOf(window);
    // As if the server had accepted the panel's subscription.
    manager.dataModel()->tournamentRequests().addTournamentSubscriber(kId, sinkOf(panel));
    EXPECT_TRUE(manager.dataModel()->tournamentRequests().hasTournamentSubscribers(kId));

    // Any button but the close button only reports its id.
    EXPECT_EQ(window.buttonClicked(panel.registerButton.get()),
              ITournamentLobbyCombinedPanel::kRegisterId);
    turn();
    ASSERT_EQ(Zevaz::forms::listTournamentLobbyWindows(manager.appDialogs(), kId).size(), 1u);

    panel.closeButton->click();
    ASSERT_TRUE(vztest::processUntil([&] {
        return Zevaz::forms::listTournamentLobbyWindows(manager.appDialogs(), kId).empty();
    }));
    // With no other lobby open for this tournament, no subscriber may remain, or notifications
    // would go to a panel that is gone.
    EXPECT_FALSE(manager.dataModel()->tournamentRequests().hasTournamentSubscribers(kId))
        << "the last window";
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the sign-out test a suite name of its own.
class CombinedLobbySessionTest : public CombinedLobbyTest {};

TEST_F(CombinedLobbySessionTest, ASignOutClosesTheLobby) {
    start();
    store(tournament('G', 'M'));
    open();
    // The room signs the player out.
    const auto logins = receivedOf(Zevaz::cdm::mtLogin);
    ASSERT_FALSE(logins.empty());
    auto notify = CTestRoom::make(Zevaz::keys::NotifyFromServer::resultCode.typeId);
    notify->set(Zevaz::keys::NotifyFromServer::resultCode, 4);
    lobby.send(logins.front().session, *notify);
    // Waits for the sign-out first and for the closed window second, so a failure tells which of
    // the two steps did not happen.
    ASSERT_TRUE(vztest::processUntil([&] { return !manager.session().isLoggedIn(); }));
    EXPECT_TRUE(vztest::processUntil([&] {
        return Zevaz::forms::listTournamentLobbyWindows(manager.appDialogs(), kId).empty();
    }));
}

}  // namespace

namespace {

TEST_F(CombinedLobbyTest, ReconnectsStartOneRefreshAndBothKindsConstruct) {
    start();
    store(tournament('R', 'M'));
    ITournamentLobbyCombinedPanel& panel = panelOf(open());
    // Timers and notifications belong to other interfaces of the same object, so both are reached
    // by casting across from the panel.
    auto* timers = dynamic_cast<Zevaz::scl::CTimersHolder*>(&panel);
    ASSERT_NE(timers, nullptr);
    auto* dialog = dynamic_cast<Zevaz::gui::IZevazDialog*>(&panel);
    EXPECT_NE(timers->findTimer(ITournamentLobbyCombinedPanel::kRefreshTimer), nullptr);
    EXPECT_NE(timers->findTimer(ITournamentLobbyCombinedPanel::kClockTimer), nullptr);
    // The refresh and clock timers run from the start, while this one exists only after a
    // reconnect.
    EXPECT_EQ(timers->findTimer(ITournamentLobbyCombinedPanel::kReconnectTimer), nullptr);

    Zevaz::cdm::CNotification other(Zevaz::cdm::ntConnected, kId + 1);
    dialog->onNotification(&other);
    EXPECT_EQ(timers->findTimer(ITournamentLobbyCombinedPanel::kReconnectTimer), nullptr)
        << "another tournament's server";
    Zevaz::cdm::CNotification connected(Zevaz::cdm::ntConnected, kId);
    dialog->onNotification(&connected);
    Zevaz::scl::CTimer* first = timers->findTimer(ITournamentLobbyCombinedPanel::kReconnectTimer);
    ASSERT_NE(first, nullptr);
    // Comparing the timer objects, and not merely asking whether there is one, shows that the
    // second reconnect kept the first timer.
    dialog->onNotification(&connected);
    EXPECT_EQ(timers->findTimer(ITournamentLobbyCombinedPanel::kReconnectTimer), first)
        << "one refresh for two reconnects";

    // An unknown kind gives null and not some default panel, so a caller has to check the result.
    EXPECT_EQ(ITournamentLobbyCombinedPanel::create(2, manager, kId, "", nullptr), nullptr);
    // The caller owns what create() returns; the pointer deletes it at the end of the test. Its
    // form has no window yet, so this also covers a panel destroyed before it was created on
    // screen.
    std::unique_ptr<ITournamentLobbyCombinedPanel> quick(
        ITournamentLobbyCombinedPanel::create(1, manager, kId, "", nullptr));
    ASSERT_NE(quick, nullptr);
    EXPECT_NE(dynamic_cast<Zevaz::gui::CQuickZevazPanel*>(quick->panel()), nullptr);
    EXPECT_EQ(quick->panel()->panelForm().formWindow()->isCreated(), false);
}

}  // namespace

namespace {

TEST_F(CombinedLobbyTest, TakeSeatOpensTheEntrysTableOnceAndThenBringsItForward) {
    start();
    store(tournament('R', 'M'));
    registerPlayer(1);
    // The store is read into a copy, the copy is changed and then written back, as the entry gets
    // its table number only through setPlayers().
    std::vector<Zevaz::CPlayerInTournamentInfo> players{
        manager.dataModel()->tournamentsStore().getPlayers(kId)};
    ASSERT_EQ(players.size(), 1u);
    players[0].tableId = 55;
    manager.dataModel()->tournamentsStore().setPlayers(kId, players);
    Zevaz::CTableInfo table;
    // Has to match the entry's table number, for that is how the entry leads to this table.
    table.tableId = 55;
    table.tour = kId;
    table.seats = 9;
    manager.dataModel()->tablesStore().applyTableInfo(table);

    // Confirmed before the window opens. With the seat still to be confirmed, the button would
    // keep its other wording.
    manager.dataModel()->tournamentsStore().setEntryConfirmed(kId, 0, true);

    ITournamentLobbyCombinedDialog& window = open();
    ITournamentLobbyCombinedPanel& panel = panelOf(window);
    EXPECT_TRUE(shown(*panel.takeSeatButton));
    CStringUtf8 label;
    panel.takeSeatButton->window().getText(label);
    EXPECT_STREQ(label.c_str(), "Go to table") << "his entry sits at table 55";
    auto* host = dynamic_cast<Zevaz::forms::ITabbedLobbyPanelBase*>(&panel);
    ASSERT_NE(host, nullptr);
    Zevaz::scl::IButton* tablesTab =
        host->tabButtonById(ITournamentLobbyCombinedPanel::kTablesTabId);
    ASSERT_NE(tablesTab, nullptr);
    EXPECT_TRUE(tablesTab->window().isEnabled());
    // The tables tab has no page until this click, after which there are two panels: status and
    // tables.
    tablesTab->click();
    EXPECT_EQ(host->tabPanels().size(), 2u);
    screenshot(widgetOf(window), "tournament_lobby_combined_tables.png");
    panel.onTakeSeat();
    turn();
    ASSERT_EQ(windows.tables.size(), 1u);
    EXPECT_EQ(windows.table(0)->tableId(), 55u);
    const int forward = windows.table(0)->broughtForward;
    panel.onTakeSeat();
    turn();
    EXPECT_EQ(windows.tables.size(), 1u) << "found by its window key, not opened again";
    // Only asks for an increase, so it does not matter how many times one click brings the window
    // forward.
    EXPECT_GT(windows.table(0)->broughtForward, forward);

    // An entry out of the tournament is not seated.
    players[0].outLevel = 3;
    manager.dataModel()->tournamentsStore().setPlayers(kId, players);
    const int before = windows.table(0)->broughtForward;
    panel.onTakeSeat();
    turn();
    EXPECT_EQ(windows.table(0)->broughtForward, before);
}

}  // namespace

namespace {

// A re-entry spends the buy-in again: the lobby asks first, with the price, and enters the next
// entry only on Yes.
TEST_F(CombinedLobbyTest, TheReEntryIsAskedFirstAndOnlyYesEntersAgain) {
    // The store says that entry 0 may enter again, and the tournament allows 3 entries with one
    // used, so the re-entry button is offered.
    start();
    Zevaz::CTournamentInfoEx& r = tournament('R', 'M');
    r.maxEntries = 3;
    r.tournamentFlags |= 1u << 21;  // re-entry
    store(r);
    registerPlayer(1);
    Zevaz::cdm::CTournamentEntryStatus status;
    status.reEntryAllowedPersonal = true;
    manager.dataModel()->tournamentsStore().setEntryStatus(kId, 0, status);
    ITournamentLobbyCombinedPanel& panel = panelOf(open());
    ASSERT_TRUE(shown(*panel.reEntryButton));
    // No comes first on purpose: the check for an empty list in the second pass then also proves
    // that the first answer sent nothing.
    for (const bool yes : {false, true}) {
        panel.reEntryButton->click();
        std::vector<QMessageBox*> boxes;
        ASSERT_TRUE(vztest::processUntil([&] {
            return !(boxes = vztest::openMessageBoxes()).empty();
        })) << "asked first";
        EXPECT_TRUE(receivedOf(45).empty()) << "nothing sent while asked";
        // The price is the buy-in of 1000 and the fee of 100 together, 1100, in the same text form
        // the program uses for money.
        EXPECT_TRUE(boxes[0]->text().contains(Zevaz::moneyText(1100, 'R').c_str()))
            << boxes[0]->text().toStdString();
        boxes[0]->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        turn();
    }
    namespace k = Zevaz::keys::RegisterInTournament;
    // The player holds entry 0, so the new one takes index 1.
    EXPECT_EQ(registered(1, k::playerEntryIdx), 1u) << "the entry after his first";
    EXPECT_EQ(receivedOf(45).size(), 1u) << "No sent nothing";
}

}  // namespace
