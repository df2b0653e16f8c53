// Table and seat requests against test rooms: each method's message, fields and server; the
// route failures that are logged instead of thrown; the pending-request skip; the stored
// conversion choice; the location announcement; and a table's life from subscription to
// leaving.

#include <algorithm>
#include <functional>

#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/requests/GeoLocation.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/chat/ChatRecords.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/PlayerRecords.h"
#include "tests/datamodel/model_fixture.h"

namespace vztest {
namespace {

using namespace Zevaz::cdm;
using Zevaz::CMessage;
using Zevaz::CTableInfo;
namespace keys = Zevaz::keys;

// SetUp puts this table in the store with a route to the game room. Tests that need a table
// without a route use ids never put in the store, such as 555.
constexpr std::uint32_t kTable = 100;
// Joins the two records that make the route: the table names this server id, and the server info
// gives the id its address. If the two differed, requests for kTable would find no server.
constexpr std::uint32_t kServerId = 9;

// Only the id, the server and the name are set. Tests that need a fast-fold, tournament or
// location-restricted table change the returned copy before applying it, and applying it again
// under kTable changes the table that SetUp stored.
CTableInfo cashTable(std::uint32_t tableId, std::uint32_t serverId) {
    CTableInfo table;
    table.tableId = tableId;
    table.gameServerId = serverId;
    table.name = "Table";
    return table;
}

// A lobby room and a game room that serves table kTable; the model is connected to both.
class TableRequestsTest : public ModelTest {
protected:
    // Builds the route in steps: server 9 gets the game room's address, then table 100 is said to
    // be on server 9. The answer to 474 is set before the model connects, so that one arriving
    // with the connection already finds it.
    void SetUp() override {
        lobby.answerWith(474, mtResult);
        model = connectTo(lobby, options());
        model->serverInfos().update(gameServerInfo(kServerId, game), "game", roomAddress(game));
        model->tablesStore().applyTableInfo(cashTable(kTable, kServerId));
        // This reference counts as a holder of the server for the length of the test, which the
        // holder count in the waiting-list test includes.
        gameRef = CServerRef(
            model->serverManager().getOrCreateServerByAddress(roomAddress(game), 0, true, false));
        // Both connections must be ready before a test body runs, since the tests send requests at
        // once and check which room received them.
        ASSERT_TRUE(eventually(
            [&] { return model->lobbyServer().isReady() && gameRef.server()->isReady(); }));
        // Drops the notifications that connecting produced, so that a test looking for the
        // presence or absence of a kind sees only what its own calls caused.
        take(*model);
    }
    // Runs before the members are destroyed, so the server is let go while the model that manages
    // it still exists.
    void TearDown() override { gameRef.release(); }

    // Members are destroyed in reverse order of declaration: the model goes before the two rooms
    // it is connected to. Keep the rooms declared first.
    CTestRoom lobby;
    CTestRoom game;
    std::unique_ptr<CClientDataModel> model;
    CServerRef gameRef;
    // Only the address is used, as the identity that a request carries and its notifications give
    // back. The value is not read.
    int requester = 0;
};

// Each case holds a name, the call, the expected message type, a flag for the room and a check of
// the fields. The flag is false for messages that go to the game room and true for the one that
// goes to the lobby. Arguments mostly differ from one another within a call, so a swapped pair
// shows up in the checks.
TEST_F(TableRequestsTest, EachMethodSendsItsMessageToItsServer) {
    const std::vector<CExpectedRequest> cases = {
        {"subscribe",
         [](CClientDataModel& m, const void* r) {
             m.tableRequests().requestSubscribeTable(kTable, 2, "pw", r);
         },
         9, false,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::SelectTable::tableId), kTable);
             EXPECT_EQ(m.get(keys::SelectTable::playerEntryIdx), 2u);
             EXPECT_EQ(m.get(keys::SelectTable::password), "pw");
         }},
        {"reserve",
         [](CClientDataModel& m, const void* r) {
             m.tableRequests().requestReserveSeat(kTable, 4, r);
         },
         162, false,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::ReserveSeat::tableId), kTable);
             EXPECT_EQ(m.get(keys::ReserveSeat::seatIdx), 4);
         }},
        {"unreserve",
         [](CClientDataModel& m, const void* r) { m.tableRequests().requestUnreserve(kTable, r); },
         163, false,
         [](const CMessage& m) { EXPECT_EQ(m.get(keys::UnreserveSeat::tableId), kTable); }},
        {"buy-in range",
         [](CClientDataModel& m, const void* r) {
             m.tableRequests().requestTableSitDownBuyInRange(kTable, r);
         },
         191, false,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::TableSitDownBuyInRangeRequest::tableId), kTable);
         }},
        {"sit down",
         [](CClientDataModel& m, const void* r) {
             // The second argument is the number of entries, not an index: 1 arrives as entryCnt
             // 1, while playerEntryIdx stays 0. The values after the requester are the conversion
             // choice, namely use, source currency, rate and precision, and then the paying club.
             m.tableRequests().requestSitDown(kTable, 1, 3, 5000, "pw", r, true, 7, 123456, 4, 11);
         },
         11, false,
         [](const CMessage& m) {
             namespace k = keys::SitDown;
             EXPECT_EQ(m.get(k::seatIdx), 3);
             EXPECT_EQ(m.get(k::cash), 5000);
             EXPECT_EQ(m.get(k::password), "pw");
             EXPECT_EQ(m.get(k::entryCnt), 1u);
             EXPECT_EQ(m.get(k::playerEntryIdx), 0u);
             EXPECT_TRUE(m.get(k::useCurrencyConversion));
             EXPECT_EQ(m.get(k::srcCurrencyId), 7u);
             EXPECT_EQ(m.get(k::acceptedExchangeRate), 123456);
             EXPECT_EQ(m.get(k::acceptedPrecision), 4u);
             EXPECT_EQ(m.get(k::paymentClubId), 11u);
         }},
        {"add seat cash",
         [](CClientDataModel& m, const void* r) {
             // Shares message 11 with the sit-down, but here the second argument is the entry's
             // index: 1 arrives as playerEntryIdx 1, and entryCnt is fixed at 1. The call takes
             // neither password nor conversion, so the message carries an empty password and the
             // pair 100000 and 5.
             m.tableRequests().requestAddSeatCash(kTable, 1, 3, 700, r);
         },
         11, false,
         [](const CMessage& m) {
             namespace k = keys::SitDown;
             EXPECT_EQ(m.get(k::cash), 700);
             EXPECT_EQ(m.get(k::password), "");
             EXPECT_EQ(m.get(k::entryCnt), 1u);
             EXPECT_EQ(m.get(k::playerEntryIdx), 1u);
             EXPECT_EQ(m.get(k::acceptedExchangeRate), 100000);
             EXPECT_EQ(m.get(k::acceptedPrecision), 5u);
         }},
        {"stand up",
         [](CClientDataModel& m, const void* r) {
             // Standing up and unsubscribing are told apart by message type, 227 here and 10
             // there. Both put '_' in tbtLeaveMethod, which the caller does not pass.
             m.tableRequests().requestStandUpFromTable(kTable, 1, r);
         },
         227, false,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::LeaveTableWithoutUnsubsribe::playerEntryIdx), 1u);
             EXPECT_EQ(m.get(keys::LeaveTableWithoutUnsubsribe::tbtLeaveMethod), '_');
         }},
        {"join wait list",
         [](CClientDataModel& m, const void* r) {
             m.tableRequests().requestJoinWaitList(kTable, "pw", r);
         },
         12, false,
         [](const CMessage& m) {
             EXPECT_TRUE(m.get(keys::JoinWaitList::join));
             EXPECT_EQ(m.get(keys::JoinWaitList::password), "pw");
         }},
        {"leave wait list",
         [](CClientDataModel& m, const void* r) {
             // Joining and leaving the list share message 12 and differ in the join flag. The
             // leave call takes no password, so the field goes out empty.
             m.tableRequests().requestLeaveWaitList(kTable, r);
         },
         12, false,
         [](const CMessage& m) {
             EXPECT_FALSE(m.get(keys::JoinWaitList::join));
             EXPECT_EQ(m.get(keys::JoinWaitList::password), "");
         }},
        {"away",
         [](CClientDataModel& m, const void* r) {
             m.tableRequests().requestGotoAway(kTable, 1, r);
         },
         16, false,
         [](const CMessage& m) { EXPECT_EQ(m.get(keys::GoToAway::playerEntryIdx), 1u); }},
        {"back",
         [](CClientDataModel& m, const void* r) {
             m.tableRequests().requestReturnFromAway(kTable, 1, r);
         },
         17, false,
         [](const CMessage& m) { EXPECT_EQ(m.get(keys::ReturnFromAway::playerEntryIdx), 1u); }},
        {"play",
         [](CClientDataModel& m, const void* r) {
             // The cards are passed as plain numbers but arrive as pairs, with the number in the
             // second member. The order is kept: {3, 7} is read back as 3, then 7.
             m.tableRequests().requestPlayAction(kTable, 0, 5, 250, {3, 7}, r);
         },
         307, false,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::PlayEx::action), 5);
             EXPECT_EQ(m.get(keys::PlayEx::funds), 250);
             const auto& cards = m.get(keys::PlayEx::cardIndexes);
             // The size is asserted, not just expected, because the next lines index the list. A
             // failed assertion leaves this lambda before they can read past the end.
             ASSERT_EQ(cards.size(), 2u);
             EXPECT_EQ(cards[0].second, 3);
             EXPECT_EQ(cards[1].second, 7);
         }},
        {"command",
         [](CClientDataModel& m, const void* r) {
             // The form without cards sends the same message 161 as the form with them, with the
             // card list empty.
             m.tableRequests().requestPlayerGameCommand(kTable, 1, 8, r);
         },
         161, false,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::PlayerCommand::command), 8);
             EXPECT_EQ(m.get(keys::PlayerCommand::playerEntryIdx), 1u);
             EXPECT_TRUE(m.get(keys::PlayerCommand::cardIndexes).empty());
         }},
        {"command with cards",
         [](CClientDataModel& m, const void* r) {
             m.tableRequests().requestPlayerGameCommand(kTable, 1, 8, {3, 7}, r);
         },
         161, false,
         [](const CMessage& m) {
             const auto& cards = m.get(keys::PlayerCommand::cardIndexes);
             ASSERT_EQ(cards.size(), 2u);
             EXPECT_EQ(cards[0].second, 3);
             EXPECT_EQ(cards[1].second, 7);
         }},
        {"table chat",
         [](CClientDataModel& m, const void* r) {
             // The caller gives the text and the colour. The method wraps them in a list of one
             // line and adds messageType 1 and a false history flag by itself.
             m.tableRequests().requestPostTableChat(kTable, 1, "hello", "red", r);
         },
         0, false,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::Chat::tableId), kTable);
             EXPECT_FALSE(m.get(keys::Chat::history));
             const auto& lines = m.get(keys::Chat::chatMessage);
             ASSERT_EQ(lines.size(), 1u);
             EXPECT_EQ(lines[0].second.message, "hello");
             EXPECT_EQ(lines[0].second.color, "red");
             EXPECT_EQ(lines[0].second.messageType, 1);
         }},
        {"insurance",
         [](CClientDataModel& m, const void* r) {
             // Unlike most calls in this list, the second argument is not an entry: it arrives as
             // potIdx.
             m.tableRequests().requestInsuranceDecision(kTable, 1, 90, {4, 9}, r);
         },
         605, false,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::InsuranceDecision::potIdx), 1u);
             EXPECT_EQ(m.get(keys::InsuranceDecision::insuranceAmount), 90);
             EXPECT_EQ(m.get(keys::InsuranceDecision::outs).size(), 2u);
         }},
        {"player statistic",
         [](CClientDataModel& m, const void* r) {
             m.tableRequests().requestTablePlayerStatistic(kTable, 2, r);
         },
         328, false,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::TablePlayerStatisticRequest::playerEntryIdx), 2u);
         }},
        {"table action",
         [](CClientDataModel& m, const void* r) {
             // The one case that expects the lobby. It names a table like the others, but the
             // message does not follow the table's route to the game room.
             m.tableRequests().requestTableAction(kTable, r);
         },
         616, true,
         [](const CMessage& m) { EXPECT_EQ(m.get(keys::RequestAction::tableId), kTable); }},
        {"unsubscribe",
         [](CClientDataModel& m, const void* r) {
             // With the server connected the message is sent. For a table whose server is not
             // connected the same call is silent, which a later test covers.
             m.tableRequests().requestUnsubscribeTable(kTable, 1, r);
         },
         10, false,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::LeaveTable::playerEntryIdx), 1u);
             EXPECT_EQ(m.get(keys::LeaveTable::tbtLeaveMethod), '_');
         }},
    };
    checkRequestCases(*model, lobby, game, cases, &requester);
}

// The server accepts the player onto a full table's waiting list and off it again: the player
// is listed and the table's server held while he waits.
TEST_F(TableRequestsTest, AcceptedWaitListJoinListsThePlayerAndHoldsTheServer) {
    // One answer serves both halves of the test, since joining and leaving both send message 12.
    // The model changes the list on this plain result, without the server sending a new table
    // state.
    game.answerWith(12, mtResult);
    // The result does not name the player, so the model takes him from the account. The id must be
    // set before the join, or player 7 would not be the one listed.
    model->account().setPlayerId(7);
    model->tableRequests().requestJoinWaitList(kTable, "", &requester);
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntTableUpdated && n.objectId() == kTable && n.requester() == &requester;
    }));
    EXPECT_TRUE(model->tablesStore().isInWaitList(kTable, 7));
    EXPECT_TRUE(model->tablesStore().holdsWaitListServer(kTable));
    // The test's and the waiting list's, once the request's own is gone.
    EXPECT_TRUE(eventually([&] { return gameRef.server()->holderCount() == 2; }));

    // The wait for the leave looks for the same kind, table and requester as the wait for the
    // join. Clearing keeps the join's notification from being taken for the leave's.
    seen.clear();
    model->tableRequests().requestLeaveWaitList(kTable, &requester);
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntTableUpdated && n.objectId() == kTable && n.requester() == &requester;
    }));
    EXPECT_FALSE(model->tablesStore().isInWaitList(kTable, 7));
    EXPECT_FALSE(model->tablesStore().holdsWaitListServer(kTable));
}

// The table's state may know the player's rate before the account does: a seat or a waiting
// place of his with another rate updates the account and tells the windows.
TEST_F(TableRequestsTest, TheTableStateCarriesThePlayersNewRateToTheAccount) {
    const auto player = [](std::uint32_t id, std::uint32_t rate) {
        Zevaz::CTablePlayerInfo p;
        p.playerId = id;
        p.playerRate = rate;
        p.cash = 500;
        return p;
    };
    struct Case {
        const char* name;
        bool waiting;
        std::uint32_t rate;
        bool announced;
    };
    model->account().setPlayerId(7);
    // The account starts from 2, so the first case's rate of 3 counts as new.
    model->account().setAccountFlags(2, false, false);
    // The cases build on one another and their order matters. The account goes from 2 to 3, then
    // from 3 to 4, and the last case sends 4 again, which must not be announced.
    for (const Case& c :
         {Case{"seated, new rate", false, 3, true}, Case{"waiting, new rate", true, 4, true},
          Case{"same rate", false, 4, false}}) {
        SCOPED_TRACE(c.name);
        // The case is captured by value because the handler stays set in the room after the loop
        // has moved on. A reference would outlive the list of cases.
        game.setHandler(
            14, [c, player](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                auto state = CTestRoom::make(keys::TableState::tableId.typeId);
                // Ties the state to the request, so that it counts as its reply and the request
                // can end.
                state->set(keys::TableState::srcMsgId, request.id());
                state->set(keys::TableState::tableId, kTable);
                // Another player with rate 9 is in each state. Were the model to take the rate of
                // whichever seat it met, the account would show 9 instead of the case's rate.
                state->holder(keys::TableState::seats).add(player(8, 9));
                state->holder(c.waiting ? keys::TableState::waitList : keys::TableState::seats)
                    .add(player(7, c.rate));
                room.send(session, *state);
            });
        // Both the notifications still in the model and those already collected are dropped. A
        // leftover ntAccountUpdated from the case before would make the unchanged rate look
        // announced.
        take(*model);
        seen.clear();
        model->tableRequests().requestTableState(kTable, &requester);
        // The request ends after its reply's handler ran.
        ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            return n.kind() == ntEndRequest && n.requester() == &requester;
        }));
        EXPECT_EQ(model->account().playerRate(), c.rate);
        // Looks through everything collected up to the end of the request. Because the end comes
        // after the reply was handled, finding no account update here means that none was sent,
        // not that it is still to come.
        const bool announced = std::any_of(
            seen.begin(), seen.end(),
            [](const std::unique_ptr<CNotification>& n) { return n->kind() == ntAccountUpdated; });
        EXPECT_EQ(announced, c.announced);
    }
}

// The call takes no requester. The room is given no answer to 460 here, so a tracked request would
// still be pending once the message has arrived; finding none pending shows that it was never
// registered.
TEST_F(TableRequestsTest, ReturningTableMoneyIsNotTracked) {
    model->tableRequests().requestReturnTableMoney(42, kTable, 900);
    const auto message = receivedOne(game, 460);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->get(keys::TableMoneyReturn::playerId), 42u);
    EXPECT_EQ(message->get(keys::TableMoneyReturn::amount), 900);
    EXPECT_FALSE(model->gameDispatcher().isRequestPending(460));
}

TEST_F(TableRequestsTest, UnknownTableServerIsLoggedNotThrown) {
    // The log is opened before the calls, so that it catches their lines. Each line names the
    // method and the table id, which tells the failures apart.
    CLogFile log("warn");
    model->tableRequests().requestReserveSeat(555, 1, &requester);
    EXPECT_TRUE(log.waitFor("CClientDataModel::requestReserveSeat( 555 ): "));
    model->tableRequests().requestReturnTableMoney(1, 555, 10);
    EXPECT_TRUE(log.waitFor("CClientDataModel::requestReturnTableMoney( 555 ): "));
    // No application server: the raw message is dropped (and freed) with a log line.
    model->tableRequests().sendRawGameMessage(newMessage(mtClientPing), 0, &requester);
    EXPECT_TRUE(log.waitFor("CClientDataModel::sendRawGameMessage("));
    EXPECT_FALSE(model->gameDispatcher().hasPendingRequests());
    // A route is looked for before the request is announced. A window that saw ntBeginRequest
    // without a matching end would go on waiting.
    for (const auto& n : take(*model))
        EXPECT_NE(n->kind(), ntBeginRequest);
}

// A table's state lost on the way (its frame unreadable) fails the request, which is asked
// again, and leaves the table where it was; the room's own refusal means the table is gone.
TEST_F(TableRequestsTest, AnUnreadableTableStateKeepsTheTableAndARefusalDropsIt) {
    // The state is complete and answers the right request; only its frame is cut before sending.
    // The failure therefore comes from reading the frame and not from a wrong id.
    game.setHandler(14, [](CTestRoom& room, CTestRoom::Session, const CMessage& request) {
        auto state = CTestRoom::make(keys::TableState::tableId.typeId);
        state->set(keys::TableState::srcMsgId, request.id());
        state->set(keys::TableState::tableId, request.get(keys::GetTableState::tableId));
        room.pushRaw(CTestRoom::cutFrame(*state));
    });
    model->tableRequests().requestTableState(kTable, &requester);
    ASSERT_TRUE(waitForNotification(*model, [](const CNotification& n) {
        return n.kind() == ntResponse && n.request() && n.request()->typeId() == 14;
    }));
    // The name set by cashTable is still there, so the stored record was kept and not replaced by
    // an empty one.
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(kTable).name, "Table");
    // The failed request must no longer be pending, or the next call for the same table would be
    // skipped and the refusal below never asked for.
    EXPECT_FALSE(model->gameDispatcher().isRequestPending(14));

    game.setHandler(14, [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
        auto refused = CTestRoom::make(mtResult);
        refused->set(keys::Result::srcMsgId, request.id());
        refused->set(keys::Result::resultCode, 1);
        refused->set(keys::Result::text, "No such table");
        room.send(session, *refused);
    });
    model->tableRequests().requestTableState(kTable, &requester);
    // A table that is not in the store reads as a record with id 0, so this waits until the
    // refusal has removed it.
    ASSERT_TRUE(eventually(
        [&] { return model->tablesStore().getTablePermanentInfo(kTable).tableId == 0; }));
}

TEST_F(TableRequestsTest, TableStateAsksOnceAndKnowsFastFoldAndTournamentTables) {
    // The room has no answer for message 14 here, so the first request is still pending when the
    // second call comes, and the second is skipped.
    model->tableRequests().requestTableState(kTable, &requester);
    model->tableRequests().requestTableState(kTable, &requester);
    // A later message on the same connection: a second GetTableState would arrive before it.
    model->tableRequests().requestUnreserve(kTable, &requester);
    ASSERT_EQ(game.waitForType(163).size(), 1u);
    auto got = game.waitForType(14);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].message->get(keys::GetTableState::isRealTable));

    CTableInfo fastFold = cashTable(101, kServerId);
    fastFold.tableFlags |= Zevaz::table_flags::kFastFold;
    model->tablesStore().applyTableInfo(fastFold);
    // Without this the wait below would be met at once by the earlier request for table 100.
    game.clearReceived();
    // The request for table 100 is still unanswered, yet this one goes out: the skip applies per
    // table, not to the message type as a whole.
    model->tableRequests().requestTableState(101, &requester);
    got = game.waitForType(14);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].message->get(keys::GetTableState::isRealTable));

    CLogFile log("warn");
    // With server id 0 and a tournament set, the route has to come from the tournament. None is
    // known under 77, which gives a log text of its own.
    CTableInfo tournamentTable = cashTable(102, 0);
    tournamentTable.tour = 77;
    model->tablesStore().applyTableInfo(tournamentTable);
    model->tableRequests().requestTableState(102, &requester);
    EXPECT_TRUE(log.waitFor(
        "CClientDataModel::requestTableState( 102 ): Server for tournament table not found"));
    // A cash table with no known server asks the application server, which is missing here.
    model->tableRequests().requestTableState(103, &requester);
    EXPECT_TRUE(log.waitFor("CClientDataModel::requestTableState( 103 ): "));
}

// A table state asked when the connection goes says nothing of the table: it stays in the
// store with its route to its game server. The room's own answer other than the state means the
// table is gone.
TEST_F(TableRequestsTest, ATableStateLostWithItsConnectionKeepsTheTable) {
    model->tableRequests().requestTableState(kTable, &requester);
    // Waiting for the message to arrive makes sure that the request is under way, unanswered, when
    // the connection is dropped.
    ASSERT_EQ(game.waitForType(14).size(), 1u);
    game.dropConnections();
    ASSERT_TRUE(eventually([&] { return !model->gameDispatcher().isRequestPending(14); }));
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(kTable).tableId, kTable);
    EXPECT_NE(model->serverManager().getServerForTable(kTable), nullptr);

    // Moves the test clock one millisecond past the longest retry delay, so that whatever delay
    // was chosen is over. A limit of 30 seconds would give 30001 ms. The product is computed in 64
    // bits.
    clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
    // The new request needs the connection back; sent earlier, it could fail for lack of a server
    // and say nothing about the refusal.
    ASSERT_TRUE(eventually([&] { return gameRef.server()->isReady(); }));
    const CScopedHandler refuse(
        game, 14, [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
            auto result = CTestRoom::make(mtResult);
            result->set(keys::Result::srcMsgId, request.id());
            // The other refusal test answers with code 1 and this one with 2. Both remove the
            // table, so the removal is not tied to a single code.
            result->set(keys::Result::resultCode, 2);
            room.send(session, *result);
        });
    model->tableRequests().requestTableState(kTable, &requester);
    EXPECT_TRUE(eventually(
        [&] { return model->tablesStore().getTablePermanentInfo(kTable).tableId == 0; }));
}

// Table 555 has no route, which makes a seat reservation log a warning. Leaving is different:
// without a connection there is nothing to leave, so neither a request nor a log line is expected.
TEST_F(TableRequestsTest, UnsubscribingFromADisconnectedServerSendsNothing) {
    CLogFile log("warn");
    model->tableRequests().requestUnsubscribeTable(555, 0, &requester);
    EXPECT_FALSE(model->gameDispatcher().hasPendingRequests());
    EXPECT_EQ(log.text().find("requestUnsubscribeTable"), std::string::npos);
}

TEST_F(TableRequestsTest, SeveralEntriesStoreTheConversionChoiceForReconnects) {
    namespace k = keys::SitDown;
    // The last argument asks for the stored choice. Nothing has been stored yet, so the message
    // goes out with no conversion, currency 0 and the pair 100000 and 5.
    model->tableRequests().requestSeatReconnect(kTable, 1, 2, "", &requester, true);
    auto got = game.waitForType(11);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].message->get(k::useCurrencyConversion));
    EXPECT_EQ(got[0].message->get(k::srcCurrencyId), 0u);
    EXPECT_EQ(got[0].message->get(k::acceptedExchangeRate), 100000);
    EXPECT_EQ(got[0].message->get(k::acceptedPrecision), 5u);

    // Three entries sit down with currency 4, rate 98765 and precision 3, and the choice is kept
    // under the table's id. The reconnect that follows passes none of these values, so they can
    // only come from the store.
    model->tableRequests().requestSitDown(kTable, 3, 2, 1000, "", &requester, true, 4, 98765, 3);
    model->tableRequests().requestSeatReconnect(kTable, 1, 2, "", &requester, true);
    // Received messages are counted from the start of the test: the first reconnect, the sit-down
    // and the second reconnect, which is at index 2.
    got = game.waitForType(11, 3);
    ASSERT_EQ(got.size(), 3u);
    const CMessage& reconnect = *got[2].message;
    // A reconnect brings no money to the table and speaks for one entry, here the one with index
    // 1.
    EXPECT_EQ(reconnect.get(k::cash), 0);
    EXPECT_EQ(reconnect.get(k::entryCnt), 1u);
    EXPECT_EQ(reconnect.get(k::playerEntryIdx), 1u);
    EXPECT_TRUE(reconnect.get(k::useCurrencyConversion));
    EXPECT_EQ(reconnect.get(k::srcCurrencyId), 4u);
    EXPECT_EQ(reconnect.get(k::acceptedExchangeRate), 98765);
    EXPECT_EQ(reconnect.get(k::acceptedPrecision), 3u);
    // The plain form ignores the stored choice.
    model->tableRequests().requestSeatReconnect(kTable, 1, 2, "", &requester);
    got = game.waitForType(11, 4);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_FALSE(got[3].message->get(k::useCurrencyConversion));

    // A sit-down that could not be sent leaves no choice behind.
    model->tableRequests().requestSitDown(555, 3, 2, 1000, "", &requester, true, 4, 98765, 3);
    // The starting values are those of no conversion. A choice wrongly kept for table 555 would
    // turn them into true and 98765.
    bool use = false;
    std::int32_t currency = 0;
    std::int64_t rate = 100000;
    std::int32_t precision = 5;
    model->tablesStore().getSitDownConversion(555, use, currency, rate, precision);
    EXPECT_FALSE(use);
    EXPECT_EQ(rate, 100000);
}

TEST_F(TableRequestsTest, LocationGoesBeforeASitDownOnlyWhenKnownAndAsked) {
    CTableInfo restricted = cashTable(kTable, kServerId);
    // Marks the table as one that asks for the location. At the first sit-down no location is
    // known yet, so the request goes out without it and is not held back.
    restricted.gpsRestrictionMode = 'E';
    model->tablesStore().applyTableInfo(restricted);
    model->tableRequests().requestSitDown(kTable, 1, 0, 100, "", &requester);
    ASSERT_EQ(game.waitForType(11).size(), 1u);
    // Sent first, the location would have arrived before the sit-down.
    const std::vector<int> before = game.receivedTypes();
    // Here 555 is the type of the location message, not the table id that other tests use.
    EXPECT_EQ(std::count(before.begin(), before.end(), 555), 0);

    model->geoLocation().setGeoLocation(12.5, -3.25);
    // Without clearing, the first sit-down would satisfy the wait for message 11 before the second
    // had arrived.
    game.clearReceived();
    model->tableRequests().requestSitDown(kTable, 1, 0, 100, "", &requester);
    ASSERT_EQ(game.waitForType(11).size(), 1u);
    const std::vector<int> types = game.receivedTypes();
    const auto gps = std::find(types.begin(), types.end(), 555);
    ASSERT_NE(gps, types.end());
    // Compares positions in the order of arrival. Both types are known to be in the list by now,
    // so neither search returns the end.
    EXPECT_LT(gps - types.begin(), std::find(types.begin(), types.end(), 11) - types.begin());
    // The lobby is told as well, and exactly once, although two sit-downs were made.
    const auto toLobby = lobby.waitForType(555);
    ASSERT_EQ(toLobby.size(), 1u);
    EXPECT_DOUBLE_EQ(toLobby[0].message->get(keys::SetDeviceGPSCoordinates::latitude), 12.5);
    EXPECT_DOUBLE_EQ(toLobby[0].message->get(keys::SetDeviceGPSCoordinates::longitude), -3.25);
}

// A player's visit to a fast-fold table, from subscribing to leaving, with the table closed by
// the server at the end: every request reaches the table's server and its answer reaches the
// window; the server's own table messages are relayed with the table's fast-fold mark.
TEST_F(TableRequestsTest, ATablesLifeFromSubscriptionToClose) {
    CTableInfo fastFold = cashTable(kTable, kServerId);
    fastFold.tableFlags |= Zevaz::table_flags::kFastFold;
    model->tablesStore().applyTableInfo(fastFold);
    // Only the first message is a reply to the subscription. The two states carry no srcMsgId, so
    // they reach the model as messages that the server sent on its own.
    game.setHandler(9, [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
        room.reply(session, request, 34);  // GoToTable
        auto state = CTestRoom::make(23);  // TableState
        state->set(keys::TableState::tableId, kTable);
        room.send(session, *state);
        room.send(session, *CTestRoom::make(mtGameState));
    });
    // The remaining steps need no content in their answers, so a plain result does for each.
    // Message 9 is left out because it has its own handler above.
    for (const int type : {162, 191, 11, 307, 161, 227, 10})
        game.answerWith(type, mtResult);

    struct CStep {
        const char* name;
        std::function<void()> call;
        int type;
    };
    const std::vector<CStep> steps = {
        {"subscribe",
         [&] { model->tableRequests().requestSubscribeTable(kTable, 0, "", &requester); }, 9},
        {"reserve", [&] { model->tableRequests().requestReserveSeat(kTable, 2, &requester); }, 162},
        {"buy-in range",
         [&] { model->tableRequests().requestTableSitDownBuyInRange(kTable, &requester); }, 191},
        {"sit down",
         [&] { model->tableRequests().requestSitDown(kTable, 2, 2, 1000, "", &requester); }, 11},
        {"act", [&] { model->tableRequests().requestPlayAction(kTable, 0, 3, 20, {}, &requester); },
         307},
        {"command",
         [&] { model->tableRequests().requestPlayerGameCommand(kTable, 0, 4, &requester); }, 161},
        {"stand up", [&] { model->tableRequests().requestStandUpFromTable(kTable, 0, &requester); },
         227},
        {"leave", [&] { model->tableRequests().requestUnsubscribeTable(kTable, 0, &requester); },
         10},
    };
    // Each step waits for its own response before the next is called, matched by requester and
    // request type. The collected notifications are not cleared between steps, because the check
    // at the end looks for messages relayed during the subscription.
    for (const CStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.call();
        ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            return n.kind() == ntResponse && n.requester() == &requester && n.request() &&
                   n.request()->typeId() == step.type;
        }));
    }
    EXPECT_FALSE(model->gameDispatcher().hasPendingRequests());
    // The sit-down with two entries keeps its conversion choice for reconnects.
    bool use = true;
    // The starting values are the opposite of what is expected, so the check passes only if the
    // store writes the stored choice: no conversion, at rate 100000.
    std::int32_t currency = -1;
    std::int64_t rate = 0;
    std::int32_t precision = 0;
    model->tablesStore().getSitDownConversion(kTable, use, currency, rate, precision);
    EXPECT_FALSE(use);
    EXPECT_EQ(rate, 100000);

    auto event = CTestRoom::make(mtTableEvent);
    Zevaz::CTableEvent closed;
    // The event carries the table id, which lets the model find the stored flags and add the
    // fast-fold mark to the notification.
    closed.tableId = kTable;
    closed.eventType = Zevaz::CTableEvent::kTableClosed;
    event->recordHolder<Zevaz::CTableEvent>("event").set(closed);
    game.push(*event);
    ASSERT_TRUE(waitForNotification(*model, [](const CNotification& n) {
        return n.kind() == ntMessage && n.reply()->typeId() == mtTableEvent;
    }));
    // The wait stops at the matching notification, so the last one collected is the table event.
    EXPECT_EQ(seen.back()->intParamNamed("isFastFoldTable"), 1);
    EXPECT_EQ(seen.back()->tag(), "game");
    // Collects the types of all relayed messages. The answer 34 is expected among them too, so a
    // reply can be relayed as a message besides ending its request. The order is not checked.
    std::vector<int> relayed;
    for (const auto& n : seen) {
        if (n->kind() == ntMessage)
            relayed.push_back(n->reply()->typeId());
    }
    // The enumerator is converted to int because the elements of a braced list in a range-for must
    // have one type.
    for (const int type : {34, 23, int{mtGameState}})
        EXPECT_NE(std::find(relayed.begin(), relayed.end(), type), relayed.end()) << type;
}

}  // namespace
}  // namespace vztest
