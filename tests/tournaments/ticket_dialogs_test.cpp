// Granted tickets: their orders, the tickets dialog with its redemption, the redemption result
// and the choice of a tournament for a ticket, against the test room.

#include <algorithm>

#include "dialogs_fixture.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/dialogs/RegisterForTournamentDialog.h"
#include "tournaments/dialogs/SelectTicketTournamentDialog.h"
#include "tournaments/dialogs/TicketOrders.h"
#include "tournaments/dialogs/TicketRedemptionResultDialog.h"
#include "tournaments/dialogs/TournamentTicketsDialog.h"

namespace vztest::ticketdialogs {

using kel::base::CStringUtf8;
using vztest::CTestRoom;
using Zevaz::CGrantTicketInfo;
using Zevaz::CTournamentInfo;
using Zevaz::forms::TicketColumnLess;

// Test record with the defaults the dialog tests rely on: status 'A' is what the tickets dialog
// lists, and isConvertible has to be asked for. The money type is fixed, so the orders are tested
// within one currency.
CGrantTicketInfo ticket(std::uint32_t id, const char* name, std::int64_t amount, const char* expiry,
                        std::int32_t status = 'A', bool convertible = false) {
    CGrantTicketInfo t;
    t.isConvertible = convertible;
    t.id = id;
    t.name = name;
    t.amount = amount;
    t.expirationDate = expiry;
    t.status = status;
    t.moneyType = 'R';
    return t;
}

// The name is built from the id, so an order by name follows the ids here: 11 gives "Cup 11" and
// 13 gives "Cup 13". TT is the tournament type and MT the money type.
CTournamentInfo tournament(std::uint32_t id, std::int32_t type, std::int32_t state,
                           const char* start) {
    CTournamentInfo t;
    t.id = id;
    t.name = "Cup " + CStringUtf8::fromUInt32(id);
    t.TT = type;
    t.state = state;
    t.start = start;
    t.MT = 'R';
    return t;
}

// Reduces a sorted list to its ids, so that one comparison checks the whole order and a failure
// prints both sequences.
std::vector<std::uint32_t> ids(const std::vector<CGrantTicketInfo>& tickets) {
    std::vector<std::uint32_t> out;
    for (const auto& t : tickets)
        out.push_back(t.id);
    return out;
}

// Tickets 2 and 3 tie at 100, and February comes before June, which puts 3 ahead of 2. Ticket 1
// has the earliest expiry of all but costs 500, so it must still come last.
TEST(TicketOrders, RegisterDialogTakesTheCheapestThenTheEarliestExpiry) {
    std::vector<CGrantTicketInfo> tickets{ticket(1, "A", 500, "2027-01-01 00:00:00"),
                                          ticket(2, "B", 100, "2027-06-01 00:00:00"),
                                          ticket(3, "C", 100, "2027-02-01 00:00:00")};
    std::sort(tickets.begin(), tickets.end(), Zevaz::forms::TicketAmountExpiryLess());
    EXPECT_EQ(ids(tickets), (std::vector<std::uint32_t>{3, 2, 1}));
}

// Turning a column round also turns its tie break. Tickets 1 and 2 tie at 100: ascending gives 1,
// 2 and descending gives 2, 1. The tie does not go by expiry, since ticket 2 expires first yet
// stands second when ascending; it follows the id, with which the names rise too.
TEST(TicketOrders, GridColumnsWithTheTieBreakInTheSameDirection) {
    const std::vector<CGrantTicketInfo> tickets{ticket(1, "A", 100, "2027-03-01 00:00:00"),
                                                ticket(2, "B", 100, "2027-01-01 00:00:00"),
                                                ticket(3, "C", 50, "2027-02-01 00:00:00")};
    // Ticket 2 has no tournament on purpose. In the two tournament columns it is expected after
    // the others when ascending and before them when descending.
    const TicketColumnLess::Tournaments byTicket{
        {1, tournament(11, 'S', 'G', "2027-05-01 10:00:00")},
        {3, tournament(13, 'S', 'G', "2027-04-01 10:00:00")}};
    const struct {
        const char* column;
        bool ascending;
        std::vector<std::uint32_t> order;
    } cases[] = {
        {"price", false, {2, 1, 3}},          {"price", true, {3, 1, 2}},
        {"name", false, {3, 2, 1}},           {"expiration-date", true, {2, 3, 1}},
        {"start-date", true, {3, 1, 2}},      {"start-date", false, {2, 1, 3}},
        {"tournament-name", true, {1, 3, 2}}, {"other", false, {3, 2, 1}},
    };
    // Each case sorts its own copy, so no case starts from the order the previous one left. The
    // "other" case names no known column, which leaves the tie break alone to decide: descending
    // gives 3, 2, 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + (c.ascending ? " up" : " down"));
        std::vector<CGrantTicketInfo> sorted = tickets;
        std::sort(sorted.begin(), sorted.end(),
                  TicketColumnLess(c.column, c.ascending, &byTicket,
                                   [](const CTournamentInfo& t) { return t.name; }));
        EXPECT_EQ(ids(sorted), c.order);
    }
}

// The first element after sorting is the tournament offered for a ticket. The cases rank the
// preferred flag above the state, the state above the start, and a real date above a missing one.
TEST(TicketOrders, ATicketsTournamentIsTheBestCandidate) {
    // Has no start at all, so it cannot win over the dated tournament 2 by its date.
    const auto registeringSitAndGo = tournament(1, 'G', 'G', "");
    const auto earlierAnnounced = tournament(2, 'S', 'A', "2026-01-01 00:00:00");
    const auto laterAnnounced = tournament(3, 'S', 'A', "2027-01-01 00:00:00");
    // As plain text this date would sort before any real one; the third case checks that it counts
    // as no date and loses to 2027.
    const auto undated = tournament(4, 'S', 'A', "0000-00-00 00:00:00");
    // Its start is the earliest among the unflagged candidates, so an order that looked at dates
    // first would wrongly choose it over the undated one.
    const auto cancelled = tournament(5, 'S', 'C', "2025-01-01 00:00:00");
    // Differs from the cancelled tournament in its id and the flag alone. Being chosen over one
    // that is registering can therefore come only from the flag.
    auto flagged = tournament(6, 'S', 'C', "2025-01-01 00:00:00");
    flagged.tournamentFlags = Zevaz::forms::TicketTournamentLess::kPreferredFlag;
    const struct {
        const char* what;
        std::vector<CTournamentInfo> candidates;
        std::uint32_t chosen;
    } cases[] = {
        {"registering before an earlier announced", {earlierAnnounced, registeringSitAndGo}, 1},
        {"the earlier start", {laterAnnounced, earlierAnnounced}, 2},
        {"a date before none", {undated, laterAnnounced}, 3},
        {"cancelled last", {cancelled, undated}, 4},
        {"only cancelled", {cancelled}, 5},
        {"the flag first", {registeringSitAndGo, flagged}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CTournamentInfo> sorted = c.candidates;
        std::sort(sorted.begin(), sorted.end(), Zevaz::forms::TicketTournamentLess());
        EXPECT_EQ(sorted.front().id, c.chosen);
    }
}

// Scripts the room for the ticket dialogs: request 335 is answered by 336 with the granted
// tickets, and redemption 337 by a plain result. A test changes the answers with grant() and
// redeemCode while the room is running.
class TicketDialogsTest : public vztest::TournamentDialogsFixture {
protected:
    void SetUp() override {
        TournamentDialogsFixture::SetUp();
        // The reply carries the request's id as srcMsgId, which ties it to the request that asked.
        // The list is read when the request arrives, so a grant() made after the dialog has loaded
        // shows up at its next request.
        lobby.setHandler(335, [this](CTestRoom& room, CTestRoom::Session session,
                                     const Zevaz::CMessage& request) {
            auto reply = CTestRoom::make(336);
            namespace k = Zevaz::keys::GrantTicketListResponse;
            reply->set(k::srcMsgId, request.id());
            std::lock_guard<std::mutex> lock(m_lock);
            for (const auto& t : granted)
                reply->holder(k::items).add(t);
            room.send(session, *reply);
        });
        lobby.setHandler(337, [this](CTestRoom& room, CTestRoom::Session session,
                                     const Zevaz::CMessage& request) {
            auto result = CTestRoom::make(Zevaz::cdm::mtResult);
            result->set(Zevaz::keys::Result::srcMsgId, request.id());
            // The tests use 0 for a redemption that succeeds and 5 for one that is refused.
            result->set(Zevaz::keys::Result::resultCode, redeemCode);
            room.send(session, *result);
        });
    }
    // Replaces the whole list under the lock that the 335 handler takes. Rows already on screen
    // stay as they are until the dialog asks again.
    void grant(std::vector<CGrantTicketInfo> tickets) {
        std::lock_guard<std::mutex> lock(m_lock);
        granted = std::move(tickets);
    }

    std::vector<CGrantTicketInfo> granted;
    std::atomic<int> redeemCode{0};

private:
    // Guards granted, which the handler and the test both use. redeemCode is atomic and needs no
    // lock.
    std::mutex m_lock;
};

// One dialog goes through all the steps, and each step builds on the rows, the selection and the
// request counts left by the one before. Moving or removing a step changes the numbers expected
// further down.
TEST_F(TicketDialogsTest, TicketsListRedeemAndSelection) {
    // Of these five, statuses 'E' and 'X' are filtered out. Bronze stays although it expired in
    // 2001, because its status is still 'A'; that leaves three rows.
    grant({ticket(1, "Gold pass", 5000, "2099-01-01 00:00:00", 'A', true),
           ticket(2, "Old pass", 300, "2099-01-01 00:00:00", 'E', true),
           ticket(3, "Odd pass", 300, "2099-01-01 00:00:00", 'X'),
           ticket(4, "Bronze pass", 1000, "2001-01-01 00:00:00", 'A', true),
           ticket(5, "Silver pass", 2500, "2098-01-01 00:00:00", 'A', true)});
    start();
    Zevaz::forms::CTournamentTicketsDialog dialog(
        Zevaz::forms::tournamentPanelParts(manager.dataModel(), manager.notificationPump()),
        manager.tournaments(), manager.gameOptions(),
        [model = manager.dataModel()] { return model->utcNow(); });
    int asked = 0;
    bool answer = false;
    std::vector<std::uint32_t> shown;
    // The answer is captured by reference, so the test can switch from no to yes later without
    // setting another callback.
    dialog.setConfirm([&](const CStringUtf8&, const CStringUtf8&) {
        ++asked;
        return answer;
    });
    dialog.setShowResult([&](const CGrantTicketInfo& t) { shown.push_back(t.id); });
    dialog.createTopLevel(nullptr);
    dialog.show(true);
    ASSERT_TRUE(vztest::processUntil([&] { return dialog.tickets().size() == 3; }));
    // Only active tickets, sorted by expiry; an active ticket past its expiry cannot be used.
    EXPECT_EQ(ids(dialog.tickets()), (std::vector<std::uint32_t>{4, 5, 1}));
    EXPECT_TRUE(receivedOf(338).empty()) << "the base skin's grid shows no tournament";
    EXPECT_EQ(dialog.getCellValue(&dialog.grid(), 0, "expiration-date"),
              dialog.getString("dlg.tournament-tickets.expired"));
    // There is one use button per row, in row order: row 0 is the expired Bronze and row 1 is
    // Silver, which runs until 2098.
    ASSERT_EQ(dialog.useButtons().size(), 3u);
    EXPECT_FALSE(dialog.useButtons()[0]->window().isEnabled());
    EXPECT_TRUE(dialog.useButtons()[1]->window().isEnabled());
    EXPECT_EQ(dialog.radioBoxes().size(), 3u);

    // An expired ticket cannot be redeemed.
    // As the player picks a row: the grid selects it and reports the change.
    const auto pick = [&](int row) {
        dialog.grid().selectRow(row);
        dialog.onSelectionChanged(&dialog.grid(), row, -1);
    };
    pick(0);
    EXPECT_FALSE(dialog.redeemButton().window().isEnabled());
    // A convertible ticket: redeem asks first, and a no sends nothing.
    grant({ticket(1, "Gold pass", 5000, "2099-01-01 00:00:00", 'A', true),
           ticket(5, "Silver pass", 2500, "2098-01-01 00:00:00", 'A', true)});
    // The grant above changes only what the room will send next. The dialog still has the rows 4,
    // 5, 1, so row 2 is the Gold ticket.
    pick(2);
    ASSERT_TRUE(dialog.redeemButton().window().isEnabled());
    EXPECT_TRUE(dialog.radioBoxes()[2]->isChecked());
    dialog.redeemButton().click();
    EXPECT_EQ(asked, 1);
    // Without this turn the check below could pass simply because a request sent by mistake had
    // not been seen yet.
    turn();
    EXPECT_TRUE(receivedOf(337).empty());

    answer = true;
    dialog.redeemButton().click();
    ASSERT_TRUE(vztest::processUntil([&] { return !shown.empty(); }));
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(
        receivedOf(337).front().message->get(Zevaz::keys::ConvertGrantTicketToMoney::grantTicketId),
        1u);
    // The list is loaded again; the selection moves to the last row left.
    ASSERT_TRUE(vztest::processUntil([&] { return dialog.tickets().size() == 2; }));
    // Row 2 was selected before the reload. With the two rows 5 and 1 left, the last valid row is
    // 1, which is Gold again.
    EXPECT_EQ(dialog.grid().selectedRow(), 1);
    // Id 0 means that no redemption is under way any more once the result has been shown.
    EXPECT_EQ(dialog.redeemedTicket().id, 0u);
    screenshot(dialog.qtWidget(), "tournament_tickets.png");

    // A failed redemption shows nothing.
    redeemCode = 5;
    // Gold is still selected and the confirmation still answers yes, so this press sends a second
    // 337, which the room refuses with code 5.
    dialog.redeemButton().click();
    ASSERT_TRUE(vztest::processUntil([&] { return receivedOf(337).size() == 2; }));
    turn();
    EXPECT_EQ(shown.size(), 1u);

    // An empty list leaves nothing selected and redeem disabled.
    grant({});
    dialog.refreshTickets();
    // The three list requests are the first load, the reload after the successful redemption and
    // this refresh.
    ASSERT_TRUE(vztest::processUntil([&] { return receivedOf(335).size() == 3; }));
    // The wait above proves only that the request reached the room; the reply still has to be
    // handled before the empty list can be checked.
    turn();
    EXPECT_TRUE(dialog.tickets().empty());
    EXPECT_FALSE(dialog.redeemButton().window().isEnabled());

    // The list loaded again while the question is up: the ticket the player agreed to is the
    // one converted, not the one that took its row.
    grant({ticket(1, "Gold pass", 5000, "2099-01-01 00:00:00", 'A', true),
           ticket(5, "Silver pass", 2500, "2098-01-01 00:00:00", 'A', true)});
    dialog.refreshTickets();
    ASSERT_TRUE(vztest::processUntil([&] { return dialog.tickets().size() == 2; }));
    // Expiry order puts Silver, which ends in 2098, at row 0 before Gold, which ends in 2099.
    pick(0);
    ASSERT_TRUE(dialog.redeemButton().window().isEnabled());
    const std::uint32_t agreed = dialog.tickets()[0].id;
    ASSERT_EQ(agreed, 5u);
    dialog.setConfirm([&](const CStringUtf8&, const CStringUtf8&) {
        // The question's loop brings the new list in: another ticket takes his row.
        grant({ticket(1, "Gold pass", 5000, "2099-01-01 00:00:00", 'A', true)});
        dialog.refreshTickets();
        EXPECT_TRUE(vztest::processUntil([&] { return dialog.tickets().size() == 1; }));
        return true;
    });
    // Two redemptions have been sent by now. Counting from here makes the wait look for exactly
    // one more.
    const std::size_t redeemed = receivedOf(337).size();
    dialog.redeemButton().click();
    ASSERT_TRUE(vztest::processUntil([&] { return receivedOf(337).size() == redeemed + 1; }));
    // Ticket 5 is no longer in the list at this point, so the right id can only come from what was
    // remembered before the question.
    EXPECT_EQ(
        receivedOf(337).back().message->get(Zevaz::keys::ConvertGrantTicketToMoney::grantTicketId),
        agreed);
    dialog.destroyWindow();
}

// The base skin's grid has no tournament column, so using a ticket goes through the callback that
// picks a tournament. The list is loaded again afterwards, because using the ticket may have spent
// it.
TEST_F(TicketDialogsTest, UsingATicketWithoutATournamentColumnPicksOneAndReloads) {
    grant({ticket(8, "Entry pass", 1000, "2099-01-01 00:00:00")});
    start();
    Zevaz::forms::CTournamentTicketsDialog dialog(
        Zevaz::forms::tournamentPanelParts(manager.dataModel(), manager.notificationPump()),
        manager.tournaments(), manager.gameOptions(),
        [model = manager.dataModel()] { return model->utcNow(); });
    std::vector<std::uint32_t> picked;
    dialog.setSelectTournament([&](const CGrantTicketInfo& t) { picked.push_back(t.id); });
    dialog.createTopLevel(nullptr);
    // The window is never shown here: creating it is enough to load the list and make the row's
    // button.
    ASSERT_TRUE(vztest::processUntil([&] { return dialog.useButtons().size() == 1; }));
    dialog.useButtons()[0]->click();
    ASSERT_TRUE(vztest::processUntil([&] { return !picked.empty(); }));
    EXPECT_EQ(picked, (std::vector<std::uint32_t>{8}));
    EXPECT_TRUE(vztest::processUntil([&] { return receivedOf(335).size() == 2; }));
    dialog.destroyWindow();
}

// Takes a ticket with markup in its name and an amount of 0, to check that the name reads back
// character for character and that a zero amount is still written out.
TEST_F(TicketDialogsTest, RedemptionResultShowsTheTicket) {
    start();
    Zevaz::forms::CTicketRedemptionResultDialog dialog(
        manager.dataModel(), manager.notificationPump(),
        ticket(9, "<i>Gold</i>", 0, "2099-01-01 00:00:00"), "Done");
    dialog.createTopLevel(nullptr);
    CStringUtf8 name;
    CStringUtf8 info;
    dialog.ticketName().window().getText(name);
    dialog.ticketInfo().window().getText(info);
    EXPECT_EQ(name, "<i>Gold</i>");
    EXPECT_TRUE(vztest::contains(info, "0"));
    dialog.destroyWindow();
}

// The room holds back the tournament information, so the test decides when it arrives. Pressing
// register must be remembered until then and lead to one confirmation and one registration.
TEST_F(TicketDialogsTest, RegisterPressedBeforeTheInformationRegistersOnceItArrives) {
    CTournamentInfo candidate = tournament(77, 'S', 'G', "2099-01-01 18:00:00");
    candidate.entryMethod = 'T';
    lobby.setHandler(338, [candidate](CTestRoom& room, CTestRoom::Session session,
                                      const Zevaz::CMessage& request) {
        auto reply = CTestRoom::make(339);
        namespace k = Zevaz::keys::TournamentsListForGrantTicket;
        reply->set(k::srcMsgId, request.id());
        reply->holder(k::tournaments).add(candidate);
        room.send(session, *reply);
    });
    // Session and message id of the unanswered requests, kept so that the test can reply later.
    // Both variables are declared before the handler that refers to them, so they are destroyed
    // after it.
    std::vector<std::pair<CTestRoom::Session, std::uint32_t>> held;
    std::mutex heldLock;
    const vztest::CScopedHandler answering(
        lobby, 48, [&](CTestRoom&, CTestRoom::Session session, const Zevaz::CMessage& request) {
            std::lock_guard<std::mutex> lock(heldLock);
            held.emplace_back(session, request.id());
        });
    start();
    Zevaz::forms::CSelectTicketTournamentDialog dialog(
        Zevaz::forms::tournamentPanelParts(manager.dataModel(), manager.notificationPump()),
        manager.tournaments(), manager.gameOptions(),
        ticket(31, "Entry pass", 1000, "2099-01-01 00:00:00"));
    int confirmations = 0;
    // Returning 1 accepts the registration. The dialog must arrive with the one ticket this window
    // was opened for.
    dialog.setAskRegister([&](Zevaz::forms::CRegisterForTournamentDialog& confirm) {
        ++confirmations;
        EXPECT_EQ(confirm.tickets.size(), 1u);
        return 1;
    });
    dialog.setDetailsDelay(60000);  // the press asks first
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(vztest::processUntil([&] { return dialog.tournaments().size() == 1; }));
    ASSERT_EQ(dialog.grid().selectedRow(), 0);
    EXPECT_TRUE(dialog.registerButton().window().isEnabled());
    // The buy-in column names the ticket instead of an amount of money, as the ticket is what
    // pays.
    EXPECT_EQ(dialog.getCellValue(&dialog.grid(), 0, "buy-in"), "Entry pass");

    // The second press comes while the first is still waiting for the information. It must add
    // neither another request nor another confirmation.
    dialog.registerButton().click();
    dialog.registerButton().click();
    ASSERT_TRUE(vztest::processUntil([&] {
        std::lock_guard<std::mutex> lock(heldLock);
        return !held.empty();
    }));
    turn();
    EXPECT_EQ(confirmations, 0);
    {
        std::lock_guard<std::mutex> lock(heldLock);
        EXPECT_EQ(held.size(), 1u) << "one information request";
        // Built from the same candidate the list offered, so the details answer for tournament 77
        // and its state still allows registration.
        Zevaz::CTournamentInfoEx info(candidate);
        auto reply = CTestRoom::make(57);
        reply->set(Zevaz::keys::LobbyTournamentInfo::srcMsgId, held.front().second);
        reply->set(Zevaz::keys::LobbyTournamentInfo::info, info);
        lobby.send(held.front().first, *reply);
    }
    ASSERT_TRUE(vztest::processUntil([&] { return !receivedOf(45).empty(); }));
    turn();
    EXPECT_EQ(confirmations, 1);
    // A copy is taken after the extra turn, so a second registration caused by the double press
    // would be counted here.
    const auto sent = receivedOf(45);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->get(Zevaz::keys::RegisterInTournament::tournamentId), 77u);
    EXPECT_EQ(sent[0].message->get(Zevaz::keys::RegisterInTournament::grantTicketId), 31u);
    dialog.destroyWindow();
}

}  // namespace vztest::ticketdialogs
