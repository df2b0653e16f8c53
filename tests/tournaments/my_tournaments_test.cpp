// The player's tournaments and the confirmation before a log-out: the list kept from the data
// model, colour marks, and unregistering from everything against the test room.

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <array>
#include <deque>
#include <functional>

#include "app/manager/AppDialogs.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs_fixture.h"
#include "game/format/Placeholders.h"
#include "game/format/TournamentTexts.h"
#include "lobby/shared/TournamentDetailsPanel.h"
#include "tests/lobby/lobby_parts.h"
#include "tournaments/dialogs/MyTournamentsDialogs.h"
#include "tournaments/dialogs/TournamentWindows.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CTestRoom;
using Zevaz::forms::CMyTournamentsDialog;
using Zevaz::forms::CUnregisterFromTournamentsDialog;

// A mark is an optional flag digit, then "#" and the colour. In the digit, 1 is bold, 2 is italic
// and 3 is both. The two parts are judged apart: "3#F00" keeps its flags though the colour is too
// short, and "x#FF0000" keeps its colour though the flag is no digit. Without "#" nothing is read.
TEST(ColorMark, FlagsAndColourParts) {
    const struct {
        const char* mark;
        bool hasColor;
        // Packed as alpha, blue, green, red from the high byte down. "#FF0000" has no alpha and
        // gets FF, giving 0xFF0000FF; in "#80FF0000" the first pair is the alpha, giving
        // 0x800000FF.
        std::uint32_t color;
        bool hasFlags;
        bool bold;
        bool italic;
    } cases[] = {
        {"3#FF0000", true, 0xFF0000FFu, true, true, true},
        {"#FF0000", true, 0xFF0000FFu, false, false, false},
        {"3#F00", false, 0, true, true, true},
        {"1#80FF0000", true, 0x800000FFu, true, true, false},
        {"2#00FF00", true, 0xFF00FF00u, true, false, true},
        {"FF0000", false, 0, false, false, false},
        {"", false, 0, false, false, false},
        {"x#FF0000", true, 0xFF0000FFu, false, false, false},
        {"#GG0000", false, 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        const Zevaz::forms::CColorMarkDef mark = Zevaz::forms::parseColorMark(c.mark);
        EXPECT_EQ(mark.hasColor, c.hasColor);
        // The colour is compared just where one is expected; its value in a mark without colour is
        // left open.
        if (c.hasColor) {
            EXPECT_EQ(mark.color, c.color);
        }
        EXPECT_EQ(mark.hasFlags, c.hasFlags);
        EXPECT_EQ(mark.bold, c.bold);
        EXPECT_EQ(mark.italic, c.italic);
    }
}

// Fills the tournaments store by hand and plays the room's side of unregistering. Requests with id
// 46 are not answered on arrival but queued in held, and answer() replies to them later, so a test
// can look at the window while replies are still out and choose the code of each one.
class MyTournamentsTest : public vztest::TournamentDialogsFixture {
protected:
    static constexpr std::uint32_t kPlayer = 12345;

    void SetUp() override {
        TournamentDialogsFixture::SetUp();
        lobby.setHandler(46, [this](CTestRoom& room, CTestRoom::Session session,
                                    const Zevaz::CMessage& request) {
            // The handler adds to the queue while answer() polls and drains it, so both take the
            // lock.
            std::lock_guard<std::mutex> lock(m_lock);
            // The session and the request's id are what a later reply needs: where to send it and
            // which request it answers.
            held.push_back({session, request.id()});
            (void)room;
        });
    }

    // The player registered in the tournament with that many entries.
    void registered(std::uint32_t id, std::int32_t state, std::uint32_t entries,
                    const char* colorMark = "") {
        // In the states used here 'G' is open for registration, 'R' is running and 'D' is done.
        // The start lies far in the future, so the date does not make a tournament look begun.
        Zevaz::CTournamentInfoEx t;
        t.id = id;
        t.name = "Cup " + CStringUtf8::fromUInt32(id);
        t.state = state;
        t.MT = 'R';
        t.TT = 'S';
        t.start = "2099-01-01 18:00:00";
        t.buyIn = 1000;
        t.entryFee = 100;
        t.playerRegistered = true;
        t.colorMark = colorMark;
        auto& store = manager.dataModel()->tournamentsStore();
        store.applyTournamentDetails(t);
        std::vector<Zevaz::CPlayerInTournamentInfo> players;
        // One row per entry of the same player, told apart by the index. Two entries give indexes
        // 0 and 1.
        for (std::uint32_t e = 0; e < entries; ++e) {
            Zevaz::CPlayerInTournamentInfo p;
            p.id = kPlayer;
            p.tournamentId = id;
            p.plEntryIdx = e;
            p.nick = "alice";
            players.push_back(p);
        }
        store.setPlayers(id, players);
        // The store is handed the whole list each time, so ids grows with each call. A test that
        // registers the same tournaments again has to clear ids first, or they would be listed
        // twice.
        ids.push_back(id);
        store.setRegisteredTournaments(kPlayer, ids);
    }
    // registered() posts nothing itself; a window that is already open is told of the change
    // through this.
    void notifyPlayerTournaments() {
        auto n = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntPlayerTournamentsUpdated,
                                                             kPlayer);
        manager.dataModel()->postNotification(std::move(n));
    }
    // Answers the held unregistrations in the given order with the codes.
    void answer(const std::vector<int>& codes) {
        // Requests are taken from the front, so the first code goes to the request that came
        // first.
        for (int code : codes) {
            std::pair<CTestRoom::Session, std::uint32_t> next;
            // The lock is held just for the look at the queue and let go between polls, otherwise
            // the handler could not add the request being waited for. On a timeout the assertion
            // leaves answer() alone; the calling test runs on.
            ASSERT_TRUE(vztest::processUntil([&] {
                std::lock_guard<std::mutex> lock(m_lock);
                return !held.empty();
            }));
            {
                // A scope of its own, so that the lock is free again before the reply is sent.
                std::lock_guard<std::mutex> lock(m_lock);
                next = held.front();
                held.pop_front();
            }
            auto result = CTestRoom::make(Zevaz::cdm::mtResult);
            // Ties the reply to its request; with several out at once, this is how the window can
            // tell which entry was answered.
            result->set(Zevaz::keys::Result::srcMsgId, next.second);
            result->set(Zevaz::keys::Result::resultCode, code);
            // Sent with every code, also with 0, which stands for success; the code alone decides.
            result->set(Zevaz::keys::Result::text, "refused");
            lobby.send(next.first, *result);
        }
    }

    std::vector<std::uint32_t> ids;
    // Guarded by m_lock. Entries leave in the order they came.
    std::deque<std::pair<CTestRoom::Session, std::uint32_t>> held;

private:
    std::mutex m_lock;
};

TEST_F(MyTournamentsTest, ListFollowsTheStoreAndMarksShow) {
    start();
    registered(1, 'G', 1, "3#FF0000");
    registered(2, 'R', 1);
    registered(3, 'D', 1);  // done: not listed
    CMyTournamentsDialog dialog(Zevaz::forms::tournamentDetailsPartsOf(manager),
                                Zevaz::forms::myTournamentsRequestsOf(*manager.dataModel()));
    // The dialog lives on the stack, so it must not delete itself when it finishes. The other
    // tests that build this window as a local do the same.
    dialog.setDeleteWhenFinished(false);
    dialog.createTopLevel(nullptr);
    dialog.show(true);
    turn();
    ASSERT_EQ(dialog.rows().size(), 2u);
    // The count in the caption is that of the listed tournaments: 2, though three were registered.
    EXPECT_EQ(dialog.getCaption(),
              Zevaz::fillPlaceholders(dialog.getString("dlg.my-tournaments.st-caption"), {"2"}));
    const int column = dialog.grid().columnIndex("tournament");
    // The row is looked up by name, so the test does not depend on the list's sort order.
    int marked = -1;
    for (int row = 0; row < 2; ++row)
        if (dialog.getCellValue(&dialog.grid(), row, "tournament") == "Cup 1")
            marked = row;
    ASSERT_GE(marked, 0);
    // "3#FF0000" from the registration: the colour arrives here in packed form, and the 3 makes
    // the font bold and italic.
    EXPECT_EQ(dialog.getCellTextColor(&dialog.grid(), marked, column, 0), 0xFF0000FFu);
    const Zevaz::scl::CFontInfo font =
        dialog.getCellFont(&dialog.grid(), marked, column, Zevaz::scl::CFontInfo());
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    // Only the registering tournament offers to unregister: the room keeps a running entry.
    ASSERT_EQ(dialog.rowButtons().size(), 2u);
    EXPECT_NE(dialog.rowButtons()[marked], nullptr);
    // With two rows, 1 - marked is the other one.
    EXPECT_EQ(dialog.rowButtons()[1 - marked], nullptr);
    screenshot(dialog.qtWidget(), "my_tournaments.png");

    // A row's button asks first, naming the tournament and the buy-in that comes back; No sends
    // nothing, Yes unregisters every entry of that tournament, the last first.
    std::vector<CStringUtf8> asked;
    // Captured by reference below, so changing it later changes the answer to the next question.
    bool yes = false;
    // Stands in for the message box and replies within the call, so asked can be checked right
    // after a click.
    dialog.setQuestion([&](const CStringUtf8& text, const CStringUtf8&, const auto& reply) {
        asked.push_back(text);
        reply(yes);
    });
    registered(4, 'G', 2);
    notifyPlayerTournaments();
    // The window is already open, so the new tournament shows up only once the notification has
    // been handled.
    ASSERT_TRUE(vztest::processUntil([&] { return dialog.rows().size() == 3; }));
    // Looks the row up again on each click, because the list may have been rebuilt since the last
    // one.
    const auto clickCup4 = [&] {
        for (std::size_t row = 0; row < 3; ++row)
            if (dialog.getCellValue(&dialog.grid(), static_cast<int>(row), "tournament") == "Cup 4")
                dialog.rowButtons()[row]->click();
    };
    clickCup4();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(std::string(asked[0].c_str()).find("Cup 4"), std::string::npos);
    // Both entries go: the question is the formatter's for two entries, with the buy-in.
    EXPECT_EQ(asked[0], Zevaz::askTournamentUnregisterText(
                            manager.dataModel()->tournamentsStore().getTournamentInfo(4), 2));
    // Gives a request sent by mistake the time to show up before the check for none.
    turn();
    EXPECT_TRUE(receivedOf(46).empty());
    yes = true;
    clickCup4();
    ASSERT_EQ(asked.size(), 2u);
    ASSERT_TRUE(vztest::processUntil([&] { return receivedOf(46).size() == 2; }));
    namespace k = Zevaz::keys::UnregisterInTournament;
    // Index 1 goes before index 0: the entries leave from the last to the first.
    EXPECT_EQ(receivedOf(46)[0].message->get(k::playerEntryIdx), 1u);
    EXPECT_EQ(receivedOf(46)[1].message->get(k::playerEntryIdx), 0u);

    // Logging out empties the list.
    manager.dataModel()->session().loggedIn = false;
    // The flag was changed first, as the notification carries no state and the window has to read
    // it from the session.
    manager.dataModel()->postNotification(Zevaz::cdm::ntAuthorizationStateUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return dialog.rows().empty(); }));
    dialog.destroyWindow();
}

TEST_F(MyTournamentsTest, LogOutDialogWaitsForTheListAndAnUntickedBoxSendsNothing) {
    start();
    registered(1, 'G', 2);
    registered(2, 'R', 1);  // running: not asked about
    // The last argument picks the occasion: 0 gives the log-out caption, 1 in the batch test the
    // one for closing the program.
    CUnregisterFromTournamentsDialog dialog(
        Zevaz::forms::tournamentDetailsPartsOf(manager),
        Zevaz::forms::myTournamentsRequestsOf(*manager.dataModel()), 0);
    int result = -1;
    // doModal blocks until the dialog closes, so the steps are queued beforehand and run inside
    // its loop.
    later([&] {
        // One row per tournament, not per entry: Cup 1 has two entries and the running Cup 2 is
        // left out.
        EXPECT_EQ(dialog.rows().size(), 1u);
        // The rows are there already, but Yes stays off until the player's tournaments have been
        // reported.
        EXPECT_FALSE(dialog.yesButton().window().isEnabled());
        CStringUtf8 caption;
        dialog.getText(caption);
        EXPECT_EQ(caption, dialog.getString("dlg.unregister-from-tournaments.log-out.caption"));
        notifyPlayerTournaments();
        EXPECT_TRUE(vztest::processUntil([&] { return dialog.yesButton().window().isEnabled(); }));
        dialog.yesButton().click();
    });
    result = dialog.doModal(nullptr, false);
    // An unticked box makes Yes a plain consent: the dialog ends with 1 at once and waits for no
    // replies.
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(receivedOf(46).empty());
}

TEST_F(MyTournamentsTest, BatchClosesOnlyWhenEveryReplyIsInAndNoneFailed) {
    // A failure is tried at both ends of the batch. A first refusal must not be forgotten over the
    // successes after it, and a last one must not come too late because three successes have
    // already closed the window.
    const struct {
        const char* what;
        std::vector<int> codes;
        int result;  // -1: stays open with the warning
    } cases[] = {
        {"all succeed", {0, 0, 0, 0}, 1},
        {"the first fails", {1, 0, 0, 0}, -1},
        {"the last fails", {0, 0, 0, 2}, -1},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse tournaments 1 and 2, and without this the list would hold them twice.
        ids.clear();
        registered(1, 'G', 2);
        registered(2, 'G', 2);
        // Received requests pile up over the cases, so each case counts from here.
        const std::size_t before = receivedOf(46).size();
        CUnregisterFromTournamentsDialog dialog(
            Zevaz::forms::tournamentDetailsPartsOf(manager),
            Zevaz::forms::myTournamentsRequestsOf(*manager.dataModel()), 1);
        int asked = 0;
        // Inside this lambda answer is the reply callback and hides the fixture's method of that
        // name, which is used further down.
        dialog.setQuestion([&](const CStringUtf8&, const CStringUtf8& caption, const auto& answer) {
            ++asked;
            EXPECT_EQ(caption,
                      dialog.getString("dlg.unregister-from-tournaments.close-app.caption"));
            answer(true);
        });
        int result = -1;
        bool warned = false;
        later([&] {
            notifyPlayerTournaments();
            EXPECT_TRUE(
                vztest::processUntil([&] { return dialog.yesButton().window().isEnabled(); }));
            dialog.unregisterAllBox().setChecked(true, true);
            dialog.yesButton().click();
            // Two tournaments with two entries each make four requests, sent without waiting for
            // replies between them: none has been given yet.
            EXPECT_TRUE(vztest::processUntil([&] { return receivedOf(46).size() == before + 4; }));
            EXPECT_EQ(dialog.pendingUnregistrations().size(), 4u);
            answer(c.codes);
            // After four successes the dialog closes by itself, so there is no warning to wait for
            // and no button left to press.
            if (c.result == 1)
                return;
            // The warning is awaited together with an empty pending list, so it belongs to the
            // finished batch and not to the first refusal.
            EXPECT_TRUE(vztest::processUntil([&] {
                return dialog.pendingUnregistrations().empty() &&
                       !vztest::openMessageBoxes().empty();
            }));
            warned = true;
            // The warning has to go first; then No ends the dialog, which is the 0 expected below.
            closeBoxes();
            dialog.noButton().click();
        });
        result = dialog.doModal(nullptr, false);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(warned, c.result != 1);
        EXPECT_EQ(result, c.result == 1 ? 1 : 0);
    }
}

}  // namespace

namespace {

TEST_F(MyTournamentsTest, TheDetailsPanelFollowsTheSelectionAndUnregisters) {
    start();
    registered(5, 'G', 2);
    registered(6, 'R', 1);
    CMyTournamentsDialog dialog(Zevaz::forms::tournamentDetailsPartsOf(manager),
                                Zevaz::forms::myTournamentsRequestsOf(*manager.dataModel()));
    dialog.setDeleteWhenFinished(false);
    dialog.createTopLevel(nullptr);
    dialog.show(true);
    turn();
    ASSERT_EQ(dialog.rows().size(), 2u);
    Zevaz::forms::CMainLobbyTournamentDetailsPanel* panel = dialog.detailsPanel();
    ASSERT_NE(panel, nullptr) << "the base skin places the lobby's details panel";
    int row = -1;
    for (int r = 0; r < 2; ++r)
        if (dialog.getCellValue(&dialog.grid(), r, "tournament") == "Cup 5")
            row = r;
    ASSERT_GE(row, 0);
    dialog.grid().selectRow(row);
    // The handler is called by hand with the new row and the former one, -1 for none, so the test
    // does not rely on the grid reporting a selection made from code.
    dialog.onSelectionChanged(&dialog.grid(), row, -1);
    EXPECT_EQ(panel->tournamentId(), 5u);
    EXPECT_TRUE(panel->panelForm().formWindow()->isVisible());
    CStringUtf8 name;
    panel->staticAt("/lbltournamentname")->window().getText(name);
    // The panel shows the row's tournament at once, without waiting for the room.
    EXPECT_STREQ(name.c_str(), "Cup 5");
    turn();
    screenshot(dialog.qtWidget(), "my_tournaments_details.png");

    // The panel's unregister button leaves every entry of the selected tournament, once the
    // player said Yes.
    int asked = 0;
    dialog.setQuestion([&](const CStringUtf8&, const CStringUtf8&, const auto& reply) {
        ++asked;
        reply(true);
    });
    panel->buttonAt("/btn_unregister_from_tournament")->click();
    EXPECT_EQ(asked, 1);
    // One click leaves both entries of Cup 5, the last first, just as a row's own button does.
    ASSERT_TRUE(vztest::processUntil([&] { return receivedOf(46).size() == 2; }));
    namespace k = Zevaz::keys::UnregisterInTournament;
    EXPECT_EQ(receivedOf(46)[0].message->get(k::tournamentId), 5u);
    EXPECT_EQ(receivedOf(46)[0].message->get(k::playerEntryIdx), 1u);

    // No selection hides the panel.
    dialog.grid().selectRow(-1);
    // Now -1 is the new row and the old one comes second. The panel then reports tournament 0, its
    // value for none.
    dialog.onSelectionChanged(&dialog.grid(), -1, row);
    EXPECT_EQ(panel->tournamentId(), 0u);
    EXPECT_FALSE(panel->panelForm().formWindow()->isVisible());
    dialog.destroyWindow();
}

// The details count the paid places of the room's prize rows for the tournament selected here,
// whatever the lobby shows: the window asks for them itself once the selection rests.
TEST_F(MyTournamentsTest, TheDetailsCountThePaidPlacesOfTheSelectedTournament) {
    // Installed before start(), so no prize request can arrive ahead of it.
    lobby.setHandler(195, [](CTestRoom& room, CTestRoom::Session session,
                             const Zevaz::CMessage& request) {
        namespace k = Zevaz::keys::TournamentPrizeDistributionResponse;
        const std::uint32_t id =
            request.get(Zevaz::keys::TournamentPrizeDistributionRequest::tournamentId);
        auto reply = CTestRoom::make(196);
        // The reply names the request it answers, as the two selections ask for different
        // tournaments.
        reply->set(k::srcMsgId, request.id());
        // Cup 8 pays two places and lists an unpaid third; cup 9 pays places 1 to 5.
        const std::vector<std::array<std::int64_t, 3>> rows =
            id == 8
                ? std::vector<std::array<std::int64_t, 3>>{{1, 1, 65000}, {2, 2, 35000}, {3, 3, 0}}
                : std::vector<std::array<std::int64_t, 3>>{{1, 5, 2000}};
        // The table holds signed 64-bit numbers throughout so that places and amounts fit one
        // array; the places are cast back to the row's own type.
        for (const auto& [from, to, amount] : rows) {
            Zevaz::CTournamentPrizeDistribution row;
            row.placeFrom = static_cast<std::uint32_t>(from);
            row.placeTo = static_cast<std::uint32_t>(to);
            row.mainPrizeAmount = amount;
            reply->holder(k::distributionTable).add(row);
        }
        room.send(session, *reply);
    });
    start();
    registered(8, 'G', 1);
    registered(9, 'G', 1);
    CMyTournamentsDialog dialog(Zevaz::forms::tournamentDetailsPartsOf(manager),
                                Zevaz::forms::myTournamentsRequestsOf(*manager.dataModel()));
    dialog.setDeleteWhenFinished(false);
    dialog.createTopLevel(nullptr);
    dialog.show(true);
    turn();
    ASSERT_EQ(dialog.rows().size(), 2u);
    Zevaz::forms::CMainLobbyTournamentDetailsPanel* panel = dialog.detailsPanel();
    ASSERT_NE(panel, nullptr);
    // Reads the label anew on each call, so it can serve as the condition of a wait.
    const auto paidPlaces = [&] {
        CStringUtf8 text;
        panel->staticAt("/st_prize_positions")->window().getText(text);
        return std::string(text.c_str());
    };
    // Cup 8 lists three places but the third pays 0, so it counts 2. Cup 9 has a single row
    // spanning 1 to 5 and counts 5, which a count of rows would miss.
    const std::pair<const char*, const char*> cases[] = {{"Cup 8", "2"}, {"Cup 9", "5"}};
    for (const auto& c : cases) {
        const CStringUtf8 cup = c.first;
        const std::string places = c.second;
        SCOPED_TRACE(cup.c_str());
        int row = -1;
        for (int r = 0; r < 2; ++r)
            if (dialog.getCellValue(&dialog.grid(), r, "tournament") == cup)
                row = r;
        ASSERT_GE(row, 0);
        dialog.grid().selectRow(row);
        dialog.onSelectionChanged(&dialog.grid(), row, -1);
        // The number depends on the room's reply, so it is waited for; the label's last text is
        // printed if it never comes.
        EXPECT_TRUE(vztest::processUntil([&] { return paidPlaces() == places; })) << paidPlaces();
    }
    // Two selections, two requests: filling the window and opening it asked for nothing.
    EXPECT_EQ(receivedOf(195).size(), 2u) << "one request a selection";
    dialog.destroyWindow();
}

}  // namespace

namespace {

// Runs the step on the first message box that shows, in whatever loop then runs; any box after
// it is counted and answered No.
class CBoxWatch {
public:
    // The watch polls with a timer because a box may come up inside a nested event loop, where the
    // test's own lines do not run but timers do. It has to exist before the step that brings up
    // the box.
    explicit CBoxWatch(std::function<void(QMessageBox*)> first) : m_first(std::move(first)) {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            for (QMessageBox* box : vztest::openMessageBoxes()) {
                // A box stays open over several ticks, so those already handled are passed over.
                if (m_seen.contains(box))
                    continue;
                // Noted before the step runs: the step may itself run events, and the next tick
                // would otherwise handle the same box again.
                m_seen.push_back(box);
                if (m_seen.size() == 1) {
                    m_first(box);
                } else if (QAbstractButton* no = box->button(QMessageBox::No)) {
                    no->click();
                }
                // One box per tick. The step may have closed or deleted boxes, so the rest of this
                // list can no longer be relied on.
                return;
            }
        });
        m_poll.start();
    }
    // Counts boxes ever seen, including those closed since.
    int boxes() const { return static_cast<int>(m_seen.size()); }

private:
    std::function<void(QMessageBox*)> m_first;
    QTimer m_poll;
    // An entry turns null when its box is deleted but stays in the list. So the count holds, and a
    // new box at the same address is not taken for an old one.
    QList<QPointer<QMessageBox>> m_seen;
};

// Closing the window with "unregister from all" ticked asks first, in a box that holds the
// window in no loop of its own: No leaves it open and sends nothing; Yes unregisters every entry
// and closes it once the replies are in. While asked, the program's exit finds the window
// waiting for the answer (closed under its own close, it was freed with the box still up), and
// a log-out empties the list, so that a Yes then only closes the window.
TEST_F(MyTournamentsTest, TheUnregisterAllQuestionHoldsNoLoopAndOnlyAYesToALiveWindowActs) {
    enum class EMeanwhile { nothing, programExit, logOut };
    const struct {
        const char* what;
        EMeanwhile meanwhile;
        bool yes;
        // Two entries in Cup 1 and one in Cup 2 make three. After a log-out the list is empty and
        // a Yes has nothing to send.
        std::size_t sent;
        bool closes;
    } cases[] = {
        {"No", EMeanwhile::nothing, false, 0, false},
        {"Yes after the program's exit was asked", EMeanwhile::programExit, true, 3, true},
        {"Yes after a log-out", EMeanwhile::logOut, true, 0, true},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case registers the same two tournaments, so the list starts over.
        ids.clear();
        registered(1, 'G', 2);
        registered(2, 'G', 1);
        Zevaz::forms::showMyTournamentsDialog(manager, false, nullptr);
        // This window belongs to the application's dialogs, not to the test, so it is looked up by
        // name and deletes itself when closed.
        auto* dialog = dynamic_cast<CMyTournamentsDialog*>(
            manager.appDialogs().findZevazDialog("/mytournaments", false));
        ASSERT_NE(dialog, nullptr);
        // Turns null when the window is deleted. It is the test's sign that the window closed, and
        // once it is null the plain pointer must not be used.
        const QPointer<QObject> window(dialog->qtObject());
        ASSERT_TRUE(vztest::processUntil([&] { return dialog->rows().size() == 2; }));
        dialog->unregisterAllBox().setChecked(true, true);
        const std::size_t before = receivedOf(46).size();
        // Read now, because the window may be gone by the time the texts are compared.
        const CStringUtf8 asked = dialog->getString(
            "dlg.unregister-from-tournaments.unregister-from-all-tournaments-confirmation");
        bool answered = false;
        CStringUtf8 question;
        // Set up ahead of the close, with the variables it writes to declared before it.
        CBoxWatch watch([&](QMessageBox* box) {
            question = box->text().toUtf8().constData();
            if (c.meanwhile == EMeanwhile::programExit) {
                // The exit is refused while the question is open, and the window is still there
                // afterwards.
                EXPECT_FALSE(manager.appDialogs().closeAllDialogs())
                    << "the window waits for its answer";
                EXPECT_FALSE(window.isNull());
            } else if (c.meanwhile == EMeanwhile::logOut) {
                // The loop does not log in again, so this case has to stay last in the table.
                manager.dataModel()->session().loggedIn = false;
                manager.dataModel()->postNotification(Zevaz::cdm::ntAuthorizationStateUpdated);
                EXPECT_TRUE(vztest::processUntil([&] { return dialog->rows().empty(); }));
            }
            box->button(c.yes ? QMessageBox::Yes : QMessageBox::No)->click();
            // Set last, so the wait below ends only after the whole step has run.
            answered = true;
        });
        // The box is answered while the wait below runs events, after this call has returned.
        dialog->closeDialog(CMyTournamentsDialog::kCloseId);  // its Close button
        ASSERT_TRUE(vztest::processUntil([&] { return answered; }));
        EXPECT_EQ(question, asked);
        // For the cases that send nothing this holds at once; the count is checked again at the
        // end to catch a late request.
        ASSERT_TRUE(vztest::processUntil([&] { return receivedOf(46).size() == before + c.sent; }));
        namespace k = Zevaz::keys::UnregisterInTournament;
        for (std::size_t i = before; i < receivedOf(46).size(); ++i)
            EXPECT_NE(receivedOf(46)[i].message->get(k::tournamentId), 0u);
        // A code 0 for each request sent; with none sent the list is empty and nothing is waited
        // for.
        answer(std::vector<int>(c.sent, 0));
        if (c.closes) {
            EXPECT_TRUE(vztest::processUntil([&] { return window.isNull(); }));
        } else {
            // After a No the closing would come with pending events, so these run before the
            // window is checked.
            turn();
            ASSERT_FALSE(window.isNull()) << "a No leaves the window open";
            EXPECT_EQ(dialog->rows().size(), 2u);
            // Unticked, the close asks nothing.
            dialog->unregisterAllBox().setChecked(false, true);
            dialog->closeDialog(CMyTournamentsDialog::kCloseId);
            EXPECT_TRUE(vztest::processUntil([&] { return window.isNull(); }));
        }
        // In the No case this also covers the second close with the box unticked.
        EXPECT_EQ(receivedOf(46).size(), before + c.sent) << "nothing more";
        EXPECT_EQ(watch.boxes(), 1) << "asked once";
        EXPECT_TRUE(vztest::openMessageBoxes().empty());
    }
}

// The question before one unregistration names the tournament and what comes back, and its
// answer acts only while the window that asked still lives.
TEST_F(MyTournamentsTest, TheUnregisterQuestionNamesWhatComesBackAndOnlyALiveWindowActs) {
    start();
    registered(1, 'G', 1);
    CMyTournamentsDialog dialog(Zevaz::forms::tournamentDetailsPartsOf(manager),
                                Zevaz::forms::myTournamentsRequestsOf(*manager.dataModel()));
    dialog.setDeleteWhenFinished(false);
    dialog.createTopLevel(nullptr);
    // A local copy: changing its entry method below leaves the store as it is.
    Zevaz::CTournamentInfo t = manager.dataModel()->tournamentsStore().getTournamentInfo(1);
    const struct {
        const char* what;
        // 'T' is a tournament entered by ticket alone, 'M' one that can also be bought into.
        std::int32_t entryMethod;
        bool withTicket;
        bool namesBuyIn;
    } cases[] = {
        {"bought in", 'M', false, true},
        {"ticket-only tournament", 'T', false, false},
        {"entered with a ticket", 'M', true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t.entryMethod = c.entryMethod;
        Zevaz::CPlayerInTournamentInfo me;
        me.id = kPlayer;
        me.tournamentId = 1;
        me.withTicket = c.withTicket;
        // The ticket flag is read from the player's entry in the store, whereas the entry method
        // comes from the tournament passed in.
        manager.dataModel()->tournamentsStore().setPlayers(1, {me});
        // Builds the text without showing a box. The buy-in is named just when it was paid: with
        // 'M' and no ticket. In the other two cases the ticket wording is used with the
        // tournament's name.
        const CStringUtf8 text = dialog.unregisterQuestion(t);
        EXPECT_NE(std::string(text.c_str()).find("Cup 1"), std::string::npos) << text.c_str();
        EXPECT_EQ(
            text,
            c.namesBuyIn
                ? Zevaz::askTournamentUnregisterText(t, 1)
                : Zevaz::fillPlaceholders(
                      dialog.getString("confirmation-message.tournament.unregister-with-ticket"),
                      {t.name}));
    }
    dialog.destroyWindow();

    // The real box: the window closes while it is up, and a Yes then sends nothing.
    Zevaz::forms::showMyTournamentsDialog(manager, false, nullptr);
    auto* shown = dynamic_cast<CMyTournamentsDialog*>(
        manager.appDialogs().findZevazDialog("/mytournaments", false));
    ASSERT_NE(shown, nullptr);
    const QPointer<QObject> window(shown->qtObject());
    ASSERT_TRUE(vztest::processUntil([&] { return shown->rows().size() == 1; }));
    CStringUtf8 question;
    bool answered = false;
    CBoxWatch watch([&](QMessageBox* box) {
        // The text is copied first, because closing the window may take the box with it.
        question = box->text().toUtf8().constData();
        // Tells whether the box outlived its window. If it did not, there is nothing left to click
        // and the case still counts as answered.
        const QPointer<QMessageBox> alive(box);
        shown->closeDialog(CMyTournamentsDialog::kCloseId);
        // The window has to be deleted, not just hidden, before the Yes is given.
        EXPECT_TRUE(vztest::processUntil([&] { return window.isNull(); }));
        if (alive)
            alive->button(QMessageBox::Yes)->click();
        answered = true;
    });
    // Fatal, as the next line clicks through this pointer; Cup 1 is open for registration, so its
    // row has a button.
    ASSERT_NE(shown->rowButtons().at(0), nullptr);
    shown->rowButtons()[0]->click();
    ASSERT_TRUE(vztest::processUntil([&] { return answered; }));
    EXPECT_NE(std::string(question.c_str()).find("Cup 1"), std::string::npos);
    // A request caused by the late Yes would need events to go out, so they run before the check.
    turn();
    EXPECT_TRUE(receivedOf(46).empty());
    EXPECT_TRUE(vztest::openMessageBoxes().empty());
}

}  // namespace
