// Tournaments against test rooms: a tournament's life from announcement to its end through the
// lobby and its game server, the tournament requests (message, fields, server), subscriptions,
// the pending-request skips, re-buy answers, registrations, the lobby's copy that may not
// overwrite the game server's, the summary of a tournament table and the reset with the lobby.

#include <algorithm>
#include <functional>
#include <limits>

#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/datamodel/tournament_records.h"

namespace vztest {
namespace tournaments {

using namespace Zevaz::cdm;
using Zevaz::CMessage;
using Zevaz::CPlayerInTournamentInfo;
using Zevaz::CTableInfo;
using Zevaz::CTablePlayerInfo;
using Zevaz::CTournamentInfo;
using Zevaz::CTournamentInfoEx;
using Zevaz::CTournamentLevelInfo;
namespace keys = Zevaz::keys;

constexpr std::uint32_t kT = 500;
// This id stands both in the tournament records and in the server info given to the model, which
// is how a tournament leads to the game room's address.
constexpr std::uint32_t kServerId = 9;
constexpr std::uint32_t kSelf = 77;
constexpr std::uint32_t kTable = 700;

// Carries the game server's id, unlike the store tests' records, because requests must find their
// server through it.
CTournamentInfo listed(std::uint32_t id, char state) {
    return listedTournament(id, state, kServerId);
}

CTournamentInfoEx detailed(std::uint32_t id, char state) {
    return detailedTournament(id, state, kServerId);
}

// A tableId of 0 means the player sits nowhere. The avatar is set to 1 so that a seat built from
// this record can be told from one that kept an older avatar.
CPlayerInTournamentInfo player(std::uint32_t id, std::uint32_t entry, std::int64_t cash,
                               std::uint32_t tableId = 0) {
    CPlayerInTournamentInfo p;
    p.id = id;
    p.plEntryIdx = entry;
    p.cash = cash;
    p.tableId = tableId;
    p.avatar = 1;
    return p;
}

// A key's typeId names the message it belongs to, so the helpers here take the message type from
// the key and need no separate number.
std::unique_ptr<CMessage> listMessage(const std::vector<CTournamentInfo>& list) {
    auto message = CTestRoom::make(keys::TournamentsList::tournaments.typeId);
    for (const CTournamentInfo& t : list)
        message->holder(keys::TournamentsList::tournaments).add(t);
    return message;
}

// One message brings both the tournament's description and its players. The list may be empty, as
// in the first steps of the life test.
std::unique_ptr<CMessage> infoMessage(const CTournamentInfoEx& info,
                                      const std::vector<CPlayerInTournamentInfo>& players) {
    namespace k = keys::LobbyTournamentInfo;
    auto message = CTestRoom::make(k::info.typeId);
    message->set(k::info, info);
    for (const CPlayerInTournamentInfo& p : players)
        message->holder(k::players).add(p);
    return message;
}

// Started and closed messages differ in their key but carry the same kind of record, so the key is
// a parameter.
template <class Key>
std::unique_ptr<CMessage> detailsMessage(const Key& key, const CTournamentInfoEx& info) {
    auto message = CTestRoom::make(key.typeId);
    message->set(key, info);
    return message;
}

// Copies the request's id into the answer, by which the model matches the result to the request
// that is waiting for it.
std::unique_ptr<CMessage> resultTo(const CMessage& request, std::int32_t code) {
    auto result = CTestRoom::make(mtResult);
    result->set(keys::Result::srcMsgId, request.id());
    result->set(keys::Result::resultCode, code);
    return result;
}

// The handler runs after this function has returned, so it holds the code by value. Code 0 is
// success; another code is a failure.
void answerResult(CTestRoom& room, int type, std::int32_t code = 0) {
    room.setHandler(type, [code](CTestRoom& r, CTestRoom::Session s, const CMessage& request) {
        r.send(s, *resultTo(request, code));
    });
}

// A lobby room and a game room that serves the tournaments; the model knows the game server's
// address and the logged-in player.
class TournamentsTest : public ModelTest {
protected:
    // The lobby's handler is set before the model connects, so that message 474 finds its answer
    // whenever it comes. The server address and the player id follow, since finding a game server
    // and telling the player's own data apart depend on them.
    void SetUp() override {
        lobby.answerWith(474, mtResult);
        model = connectTo(lobby, options());
        model->serverInfos().update(gameServerInfo(kServerId, game), "game", roomAddress(game));
        model->setPlayerId(kSelf);
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        // Takes away the notifications from connecting, so that a later wait is not met by one of
        // them.
        take(*model);
    }
    // The reference holds one of the model's servers, so it is let go while the model still
    // exists.
    void TearDown() override { gameRef.release(); }

    // The tournament known in state, and the game server connected.
    void serveTournament(char state) {
        // Written straight into the store, so no lobby message and no notification from one gets
        // in a test's way. It must come before requests by tournament id, which find the server
        // through this record.
        model->tournamentsStore().applyTournamentDetails(detailed(kT, state));
        gameRef = CServerRef(
            model->serverManager().getOrCreateServerByAddress(roomAddress(game), 0, true, false));
        ASSERT_TRUE(eventually([&] { return gameRef.server()->isReady(); }));
        // The client can be ready before the room has recorded the session its pushes go to.
        ASSERT_TRUE(eventually([&] { return game.openSessions() > 0; }));
        take(*model);
    }

    // Counts what has arrived up to now. To show that something was not sent, first wait for a
    // later message on the same connection; before that a 0 may merely be early.
    std::size_t countOf(const CTestRoom& room, int type) const {
        const std::vector<int> types = room.receivedTypes();
        return static_cast<std::size_t>(std::count(types.begin(), types.end(), type));
    }

    // Compares the object as well as the kind, so that a notification of the same kind about
    // another tournament or player does not end the wait.
    bool waitFor(std::int32_t kind, std::uint32_t objectId) {
        return waitForNotification(*model, [&](const CNotification& n) {
            return n.kind() == kind && n.objectId() == objectId;
        });
    }

    // The store kinds taken since the last clear, in order: connection states, messages and
    // requests left out.
    std::vector<std::int32_t> seenKinds() const {
        // Relies on the order of the kinds: those up to ntEndRequest are left out by comparison,
        // and the two server kinds above it by name. A new kind that does not concern the stores
        // would appear in the exact lists compared below.
        std::vector<std::int32_t> kinds;
        for (const auto& n : seen)
            if (n->kind() > ntEndRequest && n->kind() != ntServerUpdated &&
                n->kind() != ntServerRemoved)
                kinds.push_back(n->kind());
        return kinds;
    }

    // Members are destroyed in reverse order: the server reference, then the model, and the rooms
    // last, so the model never outlives the rooms it is connected to. Keep this order.
    CTestRoom lobby;
    CTestRoom game;
    std::unique_ptr<CClientDataModel> model;
    CServerRef gameRef;
    // Stands in for a window: requests are given its address as the requester, and its value is
    // not read.
    int window = 0;
};

// Takes one tournament through the states A, G, S, R and D. Each block starts from the state,
// connection and notifications the block before it left, so the blocks cannot be reordered or run
// alone.
TEST_F(TournamentsTest, ATournamentFromAnnouncementToItsEnd) {
    CTournamentsStore& store = model->tournamentsStore();

    // Announced by the lobby list.
    lobby.push(*listMessage({listed(kT, 'A')}));
    ASSERT_TRUE(waitForKind(*model, ntTournamentsListUpdated));
    EXPECT_EQ(store.getTournamentInfo(kT).state, 'A');
    ASSERT_EQ(store.getTournaments().size(), 1u);

    // Registering: the lobby's full description.
    lobby.push(*infoMessage(detailed(kT, 'G'), {}));
    ASSERT_TRUE(waitFor(ntTournamentUpdated, kT));
    EXPECT_EQ(store.getTournamentInfo(kT).state, 'G');
    EXPECT_EQ(store.getDetailedTournaments().size(), 1u);

    // Register without and with a ticket; the lobby says yes both times.
    answerResult(lobby, keys::RegisterInTournament::tournamentId.typeId);
    model->tournamentRequests().requestRegisterInTournament(kT, 0, "", 0, &window);
    auto registered = receivedOne(lobby, keys::RegisterInTournament::tournamentId.typeId);
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->get(keys::RegisterInTournament::grantTicketId), 0u);
    // The object of this notification is the player, not the tournament.
    ASSERT_TRUE(waitFor(ntPlayerTournamentsUpdated, kSelf));
    EXPECT_TRUE(model->tournamentQueries().isRegisteredInTournament(kT));
    // Forget the first request, so that the one read next is surely the second.
    lobby.clearReceived();
    model->tournamentRequests().requestRegisterInTournament(kT, 1, "", 555, &window);
    registered = receivedOne(lobby, keys::RegisterInTournament::tournamentId.typeId);
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->get(keys::RegisterInTournament::grantTicketId), 555u);
    EXPECT_EQ(registered->get(keys::RegisterInTournament::playerEntryIdx), 1u);
    ASSERT_TRUE(waitFor(ntPlayerTournamentsUpdated, kSelf));
    // Registering a second entry does not list the tournament twice.
    EXPECT_EQ(store.getRegisteredTournamentIds(kSelf), std::vector<std::uint32_t>{kT});

    // Seating: started, bound to its game server, which is connected for a registered player
    // after the first-connect delay.
    seen.clear();
    // The player's registration is what makes the model connect to the game server by itself.
    CTournamentInfoEx seating = detailed(kT, 'S');
    seating.playerRegistered = true;
    lobby.push(*detailsMessage(keys::TournamentStarted::info, seating));
    ASSERT_TRUE(waitFor(ntTournamentStarted, kT));
    // The order matters to listeners: by the time the start is announced, the tournament already
    // has its server and its new state.
    EXPECT_EQ(seenKinds(), (std::vector<std::int32_t>{ntTournamentServerReceived,
                                                      ntTournamentUpdated, ntTournamentStarted}));
    // The test clock jumps 11 seconds, past the delay; connecting itself takes real time on other
    // threads, hence the wait.
    clock->advanceMs(11000);
    ASSERT_TRUE(eventually([&] { return model->serverManager().isTournamentServerConnected(kT); }));
    // Held as the tournament's windows hold it, so that it outlives the clock's jumps.
    gameRef = CServerRef(*model->serverManager().getServerForTournament(kT));

    // A list that would move it back is ignored.
    lobby.push(*listMessage({listed(kT, 'G')}));
    ASSERT_TRUE(waitForKind(*model, ntTournamentsListUpdated));
    EXPECT_EQ(store.getTournamentInfo(kT).state, 'S');

    // Seated at a table on its game server.
    ASSERT_TRUE(game.waitFor([&] { return game.openSessions() > 0; }));
    seen.clear();
    // The table names its tournament and its server, so that both can be found from the table id
    // afterwards.
    CTableInfo table;
    table.tableId = kTable;
    table.tour = kT;
    table.gameServerId = kServerId;
    auto seated = CTestRoom::make(keys::TournamentSeatedDown::info.typeId);
    seated->set(keys::TournamentSeatedDown::tournamentId, kT);
    seated->set(keys::TournamentSeatedDown::playerEntryIdx, 1u);
    seated->set(keys::TournamentSeatedDown::info, table);
    game.push(*seated);
    ASSERT_TRUE(waitForKind(*model, ntTournamentSitDown));
    // Kept by reference on purpose: the model finds the seated table's record by the notification
    // object itself, so this same object has to be handed back.
    const CNotification& sitDown = *seen.back();
    EXPECT_EQ(sitDown.objectId(), kTable);
    EXPECT_EQ(sitDown.uintParam(), 1u);
    // The table is stored and announced before the sit-down, so a window opened for the sit-down
    // finds the table's data ready.
    EXPECT_EQ(seenKinds(), (std::vector<std::int32_t>{ntTableUpdated, ntTournamentSitDown}));
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(kTable).tour, kT);
    EXPECT_EQ(store.getTableIds(kT), std::vector<std::uint32_t>{kTable});
    CTableInfo taken;
    EXPECT_TRUE(model->takeSeatedTableInfo(&sitDown, taken));
    EXPECT_EQ(taken.tableId, kTable);
    // A record is handed over once; the second call for the same notification finds nothing.
    EXPECT_FALSE(model->takeSeatedTableInfo(&sitDown, taken));
    // Copies nobody takes stay bounded; a notification without one finds none.
    std::vector<std::unique_ptr<CNotification>> untaken;
    // Stores one record more than the bound, so exactly the first must give way. The notifications
    // are all kept alive in the vector, since two of them sharing an address would look the same
    // to the model.
    for (std::size_t i = 0; i <= CClientDataModel::kSeatedTablesKept; ++i) {
        untaken.push_back(std::make_unique<CNotification>(ntTournamentSitDown, kTable));
        model->storeSeatedTableInfo(untaken.back().get(), table);
    }
    EXPECT_FALSE(model->takeSeatedTableInfo(untaken.front().get(), taken)) << "the oldest went";
    EXPECT_TRUE(model->takeSeatedTableInfo(untaken.back().get(), taken));
    const CNotification bare(ntTournamentSitDown, kTable);
    EXPECT_FALSE(model->takeSeatedTableInfo(&bare, taken));
    // The table leads to the same server as its tournament.
    EXPECT_EQ(model->serverManager().getServerForTable(kTable),
              model->serverManager().getServerForTournament(kT));

    // Running, with its first level.
    auto running = CTestRoom::make(keys::TournamentStateChanged::state.typeId);
    // This short message carries a state alone, and it comes from the game server, not the lobby.
    running->set(keys::TournamentStateChanged::tournamentId, kT);
    running->set(keys::TournamentStateChanged::state, 'R');
    game.push(*running);
    ASSERT_TRUE(waitFor(ntTournamentUpdated, kT));
    EXPECT_EQ(store.getTournamentInfo(kT).state, 'R');
    namespace ks = keys::TournamentState;
    auto level = CTestRoom::make(ks::level.typeId);
    level->set(ks::tournamentId, kT);
    level->set(ks::level, 2);
    // The message gives small blinds. The store gets the big ones as their doubles: 50 gives 100,
    // and 75 gives 150 for the next level.
    level->set(ks::currentBlind, std::int64_t{50});
    level->set(ks::nextBlind, std::int64_t{75});
    level->set(ks::levelTime, 60);
    game.push(*level);
    ASSERT_TRUE(waitFor(ntTournamentLevelUpdate, kT));
    const CTournamentLevelInfo stored = store.getLevelInfo(kT);
    EXPECT_EQ(stored.smallBlind, 50);
    EXPECT_EQ(stored.bigBlind, 100);
    EXPECT_EQ(stored.nextBigBlind, 150);
    TournamentSummary summary = model->tournamentQueries().getTournamentSummary(kT);
    EXPECT_TRUE(summary.isRunning);
    EXPECT_EQ(summary.level, 2);
    EXPECT_EQ(summary.levelSecondsLeft, 60);
    // The summary works out the time left when asked: 60 - 45 = 15 here, and after 100 seconds
    // more it stops at 0 instead of going negative.
    clock->advanceMs(45000);
    EXPECT_EQ(model->tournamentQueries().getTournamentSummary(kT).levelSecondsLeft, 15);
    clock->advanceMs(100000);
    EXPECT_EQ(model->tournamentQueries().getTournamentSummary(kT).levelSecondsLeft, 0);

    // The lobby's copy of a running tournament whose server is connected changes nothing.
    seen.clear();
    // The new name marks this record, so the two checks of the name show from which server it was
    // taken.
    CTournamentInfoEx lobbyCopy = detailed(kT, 'R');
    lobbyCopy.name = "From the lobby";
    lobby.push(*infoMessage(lobbyCopy, {player(1, 0, 10)}));
    ASSERT_TRUE(waitFor(ntTournamentUpdated, kT));
    // The update is still announced, which lets whoever waits for an answer go on, but there is no
    // notification for tables or seats because the players were not taken.
    EXPECT_EQ(seenKinds(), std::vector<std::int32_t>{ntTournamentUpdated});
    EXPECT_EQ(store.getTournamentInfo(kT).name, "Detailed");
    EXPECT_TRUE(store.getPlayers(kT).empty());
    // The same from its game server applies everything.
    game.push(*infoMessage(lobbyCopy, {player(kSelf, 1, 10, kTable)}));
    ASSERT_TRUE(waitFor(ntTablesListUpdated, kT));
    EXPECT_EQ(store.getTournamentInfo(kT).name, "From the lobby");
    EXPECT_TRUE(store.isEntryConfirmed(kT, 1)) << "the player sits at a table";
    EXPECT_EQ(model->tablesStore().getSeats(kTable).size(), 1u);

    // Done.
    seen.clear();
    // The closing message does apply although it comes from the lobby while the game server is
    // connected; holding back the lobby's copy concerns the description of a running tournament.
    lobby.push(*detailsMessage(keys::TournamentClosed::info, detailed(kT, 'D')));
    ASSERT_TRUE(waitFor(ntTournamentClosed, kT));
    EXPECT_EQ(store.getTournamentInfo(kT).state, 'D');

    // A cancel always applies.
    model->tournamentsStore().applyTournamentDetails(detailed(kT + 1, 'R'));
    lobby.push(*listMessage({listed(kT, 'D'), listed(kT + 1, 'C')}));
    ASSERT_TRUE(waitForKind(*model, ntTournamentsListUpdated));
    EXPECT_EQ(store.getTournamentInfo(kT + 1).state, 'C');
}

// Each case gives a name, the call, the message type expected, the room it must reach (true for
// the lobby, false for the game server) and a check of its fields. The tournament has to be served
// first, because the game server's cases need a connected server.
TEST_F(TournamentsTest, EachRequestSendsItsMessageToItsServer) {
    serveTournament('R');
    const auto tournamentIs = [](const auto& key) {
        // Captures the key by value, because the check runs after tournamentIs has returned.
        return [key](const CMessage& m) { EXPECT_EQ(m.get(key), kT); };
    };
    const std::vector<CExpectedRequest> cases = {
        {"subscribe",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestSubscribeTournament(kT, r);
         },
         184, false, tournamentIs(keys::SubscribeTournament::tournamentId)},
        {"server info",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestServerTournamentInfo(kT, r);
         },
         48, false, tournamentIs(keys::GetLobbyTournamentInfo::tournamentId)},
        {"lobby info",
         [](CClientDataModel& m, const void* r) {
             // The same message 48 as in the case before, so the receiving room is the one thing
             // that tells the two calls apart. The prize requests with 195 work in the same way.
             m.tournamentRequests().requestLobbyTournamentInfo(kT, r);
         },
         48, true, tournamentIs(keys::GetLobbyTournamentInfo::tournamentId)},
        {"confirm",
         [](CClientDataModel& m, const void* r) {
             // The cases use different entry numbers, so a call that sent a fixed entry index
             // would be noticed.
             m.tournamentRequests().requestTournamentConfirm(kT, 2, r);
         },
         21, false,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::TournamentConfirm::tournamentId), kT);
             EXPECT_EQ(m.get(keys::TournamentConfirm::playerEntryIdx), 2u);
         }},
        {"status",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestPlayerInTournamentStatus(kT, 3, r);
         },
         181, false,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::PlayerInTournamentStatusRequest::playerEntryIdx), 3u);
         }},
        {"rebuy",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestRebuy(kT, 1, 'A', r);
         },
         176, false,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::RebuyRequest::tournamentId), kT);
             EXPECT_EQ(m.get(keys::RebuyRequest::playerEntryIdx), 1u);
             EXPECT_EQ(m.get(keys::RebuyRequest::type), 'A');
             // The call takes no amount; the message then says 0.
             EXPECT_EQ(m.get(keys::RebuyRequest::chipsAmount), 0);
         }},
        {"command",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestTournamentPlayerCommand(kT, 1, 4, r);
         },
         183, false,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::TournamentPlayerCommand::command), 4u);
             EXPECT_EQ(m.get(keys::TournamentPlayerCommand::playerEntryIdx), 1u);
         }},
        {"leave",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestLeaveTournament(kT, 1, r);
         },
         263, false,
         [](const CMessage& m) { EXPECT_EQ(m.get(keys::LeaveTournament::playerEntryIdx), 1u); }},
        {"prizes",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestTournamentPrizeDistribution(kT, r);
         },
         195, false, tournamentIs(keys::TournamentPrizeDistributionRequest::tournamentId)},
        {"lobby prizes",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestLobbyTournamentPrizeDistribution(kT, r);
         },
         195, true, tournamentIs(keys::TournamentPrizeDistributionRequest::tournamentId)},
        {"register",
         [](CClientDataModel& m, const void* r) {
             // The numbers after the tournament id are all different, so two arguments exchanged
             // on their way into the message would fail a check: entry 2, ticket 8, currency 3,
             // precision 6, club 11.
             m.tournamentRequests().requestRegisterInTournament(kT, 2, "pw", 8, r, true, 3, 1234567,
                                                                6, 11);
         },
         45, true,
         [](const CMessage& m) {
             namespace k = keys::RegisterInTournament;
             EXPECT_EQ(m.get(k::tournamentId), kT);
             EXPECT_EQ(m.get(k::password), "pw");
             EXPECT_EQ(m.get(k::grantTicketId), 8u);
             EXPECT_EQ(m.get(k::playerEntryIdx), 2u);
             EXPECT_TRUE(m.get(k::useCurrencyConversion));
             EXPECT_EQ(m.get(k::srcCurrencyId), 3u);
             EXPECT_EQ(m.get(k::acceptedExchangeRate), 1234567);
             EXPECT_EQ(m.get(k::acceptedPrecision), 6u);
             EXPECT_EQ(m.get(k::paymentClubId), 11u);
         }},
        {"unregister",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestUnregisterInTournament(kT, 1, r);
         },
         46, true,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::UnregisterInTournament::tournamentId), kT);
             EXPECT_EQ(m.get(keys::UnregisterInTournament::playerEntryIdx), 1u);
         }},
        {"spin",
         [](CClientDataModel& m, const void* r) {
             // The one buy-in given is sent as both ends of the range. The 500 here is that amount
             // and has nothing to do with the tournament id of the same value.
             m.tournamentRequests().requestRegisterInSpinTournaments(500, 3, 'R', r);
         },
         364, true,
         [](const CMessage& m) {
             namespace k = keys::RegisterInSpinTournamentsRequest;
             EXPECT_EQ(m.get(k::buyInFrom), 500);
             EXPECT_EQ(m.get(k::buyInTo), 500);
             EXPECT_EQ(m.get(k::numberOfTournaments), 3u);
             EXPECT_EQ(m.get(k::moneyType), 'R');
         }},
        {"player tournaments",
         [](CClientDataModel& m, const void* r) {
             // Player 42 is not the logged-in one, so the id must come from the argument.
             m.tournamentRequests().requestPlayerTournaments(42, r);
         },
         246, true,
         [](const CMessage& m) { EXPECT_EQ(m.get(keys::GetPlayerTournaments::playerId), 42u); }},
        {"history",
         [](CClientDataModel& m, const void* r) {
             // The case checks the message type and the lobby as its target, and does not look at
             // the two texts.
             m.tournamentRequests().requestTournamentsHistory("a", "b", r);
         },
         356, true, [](const CMessage&) {}},
        {"players",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestTournamentPlayers(kT, r);
         },
         20, true, tournamentIs(keys::GetTournamentPlayers::tournamentId)},
        {"server",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestTournamentServer(kT, r);
         },
         47, true, tournamentIs(keys::GetTournamentServer::tournamentId)},
        {"prize schemes",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestTournamentPrizeSchemes(r);
         },
         220, true, [](const CMessage&) {}},
        {"tickets",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestGrantTicketList(r);
         },
         335, true, [](const CMessage&) {}},
        {"tickets for tournament",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestGrantTicketListForTournament(kT, r);
         },
         341, true, tournamentIs(keys::GrantTicketListForTournamentRequest::tournamentId)},
        {"tournaments for ticket",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestTournamentsListForGrantTicket(8, r);
         },
         338, true,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::GetTournamentsListForGrantTicket::grantTicketId), 8u);
         }},
        {"satellites",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestTournamentSatellites(kT, r);
         },
         361, true, tournamentIs(keys::GrantTicketTournamentSatteliteRequest::tournamentId)},
        {"convert ticket",
         [](CClientDataModel& m, const void* r) {
             m.tournamentRequests().requestConvertGrantTicket(8, r);
         },
         337, true,
         [](const CMessage& m) {
             EXPECT_EQ(m.get(keys::ConvertGrantTicketToMoney::grantTicketId), 8u);
         }},
    };
    // The same requester serves all cases, and the rooms are passed in the order lobby, game.
    checkRequestCases(*model, lobby, game, cases, &window);
}

// Here serveTournament is not called, so the store has no record of kT and no server can be found
// for it.
TEST_F(TournamentsTest, ATournamentWithoutAKnownServerSendsNothing) {
    model->tournamentRequests().requestTournamentConfirm(kT, 0, &window);
    model->tournamentRequests().requestRebuy(kT, 0, 'R', &window);
    model->tournamentRequests().requestSubscribeTournament(kT, &window);
    // The requests are dropped, not queued: nothing is pending that could go out later.
    EXPECT_FALSE(model->gameDispatcher().hasPendingRequests());
    // A subscription that was never sent leaves no subscriber behind. If it did, the next window
    // would take the tournament as subscribed and send nothing.
    EXPECT_FALSE(model->tournamentRequests().hasTournamentSubscribers(kT));
    // No request is announced as begun, so a window does not start waiting for an end.
    for (const auto& n : take(*model))
        EXPECT_NE(n->kind(), ntBeginRequest);
}

// The server is asked once for several windows and told to stop when the last one leaves.
TEST_F(TournamentsTest, SubscriptionsAreSharedBetweenWindows) {
    serveTournament('R');
    answerResult(game, keys::SubscribeTournament::tournamentId.typeId);
    int first = 0;
    int second = 0;
    model->tournamentRequests().requestSubscribeTournament(kT, &first);
    // The second window can share the subscription once the first one is in force, so wait for
    // that.
    ASSERT_TRUE(
        eventually([&] { return model->tournamentRequests().hasTournamentSubscribers(kT); }));
    // The second window joins what is already there, and then the first leaves while the second
    // still holds the subscription.
    model->tournamentRequests().requestSubscribeTournament(kT, &second);
    model->tournamentRequests().requestUnsubscribeTournament(kT, &first);
    // Nothing was sent for the second window, nor when the first left; a forced subscription
    // asks again.
    model->tournamentRequests().requestSubscribeTournament(kT, &second, true);
    // Two messages in all: the first window's and the forced one.
    ASSERT_EQ(game.waitForType(184, 2).size(), 2u);
    // The forced request must be answered before the last window leaves, so that the
    // unsubscription does not meet one still on its way.
    ASSERT_TRUE(eventually([&] { return !model->gameDispatcher().isRequestPending(184); }));
    EXPECT_EQ(countOf(game, 185), 0u);
    model->tournamentRequests().requestUnsubscribeTournament(kT, &second);
    const auto unsubscribed = receivedOne(game, 185);
    ASSERT_TRUE(unsubscribed);
    EXPECT_EQ(unsubscribed->get(keys::UnsubscribeTournament::tournamentId), kT);
    EXPECT_FALSE(model->tournamentRequests().hasTournamentSubscribers(kT));
    model->tournamentRequests().requestUnsubscribeTournament(kT, &second);  // nobody left: nothing
    // A status request serves as a marker: it goes out after the unsubscriptions on the same
    // connection, so once it has arrived a second 185 would have arrived too.
    model->tournamentRequests().requestPlayerInTournamentStatus(kT, 0, &window);
    ASSERT_TRUE(receivedOne(game, 181));
    EXPECT_EQ(countOf(game, 185), 1u);
}

// No answer is set up for these requests, so the first of each kind stays pending while the next
// ones are made.
TEST_F(TournamentsTest, PendingListRequestsAreNotRepeated) {
    serveTournament('R');
    model->tournamentRequests().requestTournamentPrizeDistribution(kT, &window);
    model->tournamentRequests().requestTournamentPrizeDistribution(kT, &window);
    model->tournamentRequests().requestTournamentsListForGrantTicket(8, &window);
    model->tournamentRequests().requestTournamentsListForGrantTicket(8, &window);
    // What is pending is told apart by ticket, not by message type alone: the repeat for 8 is
    // skipped and 9 is sent, which makes two messages 338.
    model->tournamentRequests().requestTournamentsListForGrantTicket(9, &window);
    // Markers after them on each connection.
    model->tournamentRequests().requestPlayerInTournamentStatus(kT, 0, &window);
    model->tournamentRequests().requestGrantTicketList(&window);
    ASSERT_TRUE(receivedOne(game, 181));
    ASSERT_TRUE(receivedOne(lobby, 335));
    EXPECT_EQ(countOf(game, 195), 1u);
    EXPECT_EQ(countOf(lobby, 338), 2u);
}

// The big blinds are the small ones doubled; blinds at the ends of the range stay there.
TEST_F(TournamentsTest, LevelBlindsAtTheEndsOfTheRangeSaturate) {
    serveTournament('R');
    namespace ks = keys::TournamentState;
    auto level = CTestRoom::make(ks::level.typeId);
    level->set(ks::tournamentId, kT);
    // Doubling either end would overflow a signed 64-bit number, which C++ leaves undefined, so
    // the model has to limit the result before it multiplies.
    level->set(ks::currentBlind, std::numeric_limits<std::int64_t>::max());
    level->set(ks::nextBlind, std::numeric_limits<std::int64_t>::min());
    game.push(*level);
    ASSERT_TRUE(waitFor(ntTournamentLevelUpdate, kT));
    const CTournamentLevelInfo stored = model->tournamentsStore().getLevelInfo(kT);
    EXPECT_EQ(stored.bigBlind, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(stored.nextBigBlind, std::numeric_limits<std::int64_t>::min());
}

// Follows one entry's status from the server's message to the time left, then the re-buy answers,
// a failed command and a confirmed seat.
TEST_F(TournamentsTest, EntryStatusAndRebuyAnswersFromTheGameServer) {
    serveTournament('R');
    namespace k = keys::PlayerInTournamentStatusNotification;
    auto status = CTestRoom::make(k::tournamentId.typeId);
    status->set(k::tournamentId, kT);
    status->set(k::playerEntryIdx, 1u);
    status->set(k::isRebuyPeriodActive, true);
    status->set(k::numberOfRebuyAllowed, 3u);
    status->set(k::secondsToRebuyPeriodEnd, 30);
    status->set(k::secondsToLateRegistrationPeriodEnd, 60);
    // Larger than a 32-bit number can hold, so an amount cut down on its way to the store would
    // show.
    status->set(k::sharedPrizeAmount, std::int64_t{5000000000});
    game.push(*status);
    ASSERT_TRUE(waitFor(ntTournamentEntryStatusUpdated, kT));
    // The object is the tournament and the number beside it the entry, since one player can have
    // several entries.
    EXPECT_EQ(seen.back()->uintParam(), 1u);
    const CTournamentEntryStatus stored = model->tournamentsStore().getEntryStatus(kT, 1);
    EXPECT_TRUE(stored.isRebuyPeriodActive);
    EXPECT_EQ(stored.numberOfRebuyAllowed, 3);
    EXPECT_EQ(stored.sharedPrizeAmount, 5000000000);
    // Timed counters on the model's clock.
    clock->advanceMs(10000);
    // The copy taken above still counts down, because it holds the seconds received and the moment
    // of receipt: 30 - 10 = 20. After 50 seconds in all the re-buy stands at 0 and late
    // registration at 60 - 50 = 10.
    EXPECT_EQ(stored.rebuySecondsLeft(model->tournamentTimeNow()), 20);
    EXPECT_TRUE(stored.isLateRegistrationOpen(model->tournamentTimeNow()));
    clock->advanceMs(40000);
    EXPECT_EQ(stored.rebuySecondsLeft(model->tournamentTimeNow()), 0);
    EXPECT_EQ(stored.lateRegistrationSecondsLeft(model->tournamentTimeNow()), 10);

    // Re-buy answers: the kind by success and cause, then the status is asked for again.
    struct Case {
        bool success;
        char cause;
        std::int32_t kind;
    };
    // Success decides first, so the cause 'X' does not matter in the first row. Without success,
    // 'N' means not allowed and 'X' counts as a plain failure.
    for (const Case& c :
         {Case{true, 'X', ntTournamentRebuyDone}, Case{false, 'N', ntTournamentRebuyNotAllowed},
          Case{false, 'X', ntTournamentRebuyFailed}}) {
        SCOPED_TRACE(c.kind);
        // Each answer makes the model ask for the status; clearing here ensures that the request
        // found below belongs to this answer.
        game.clearReceived();
        namespace kr = keys::RebuyNotification;
        auto rebuy = CTestRoom::make(kr::tournamentId.typeId);
        rebuy->set(kr::tournamentId, kT);
        rebuy->set(kr::playerEntryIdx, 2u);
        rebuy->set(kr::success, c.success);
        rebuy->set(kr::cause, c.cause);
        rebuy->set(kr::type, 'R');
        rebuy->set(kr::text, "why");
        game.push(*rebuy);
        ASSERT_TRUE(waitForKind(*model, c.kind));
        EXPECT_EQ(seen.back()->objectId(), kT);
        EXPECT_EQ(seen.back()->uintParam(), 2u);
        // The notification carries the re-buy's type as its number and the server's text as its
        // tag, so a window can explain the answer without the message itself.
        EXPECT_EQ(seen.back()->intParam(), 'R');
        EXPECT_EQ(seen.back()->tag(), "why");
        // The model sends this on its own and for the entry the answer named, because a re-buy
        // changes what the entry may still do.
        const auto asked = receivedOne(game, 181);
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->get(keys::PlayerInTournamentStatusRequest::playerEntryIdx), 2u);
    }

    // A command's answer goes to its window.
    answerResult(game, keys::TournamentPlayerCommand::tournamentId.typeId, 3);
    model->tournamentRequests().requestTournamentPlayerCommand(kT, 1, 6, &window);
    ASSERT_TRUE(waitForKind(*model, ntTournamentCommandFailed));
    EXPECT_EQ(seen.back()->requester(), &window);
    EXPECT_EQ(seen.back()->intParam(), 6);

    // A confirmed seat.
    answerResult(game, keys::TournamentConfirm::tournamentId.typeId);
    // Success marks the entry as confirmed in the store at once, without waiting for a status
    // message.
    model->tournamentRequests().requestTournamentConfirm(kT, 4, &window);
    ASSERT_TRUE(eventually([&] { return model->tournamentsStore().isEntryConfirmed(kT, 4); }));
}

TEST_F(TournamentsTest, PlayerTournamentsAndRebuyWaits) {
    serveTournament('R');
    namespace k = keys::PlayerTournaments;
    auto mine = CTestRoom::make(k::playerId.typeId);
    mine->set(k::playerId, kSelf);
    // The repeated 500 is dropped and the order of first appearance kept.
    for (const int id : {500, 501, 500})
        mine->holder(k::tournaments).add(id);
    lobby.push(*mine);
    ASSERT_TRUE(waitFor(ntPlayerTournamentsUpdated, kSelf));
    EXPECT_EQ(model->tournamentsStore().getRegisteredTournamentIds(kSelf),
              (std::vector<std::uint32_t>{500, 501}));
    // The model reacts to the player's tournaments by asking the lobby for the tournaments list,
    // with -1 as the type.
    const auto list = receivedOne(lobby, keys::GetTournamentsList::tournamentType.typeId);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->get(keys::GetTournamentsList::tournamentType), -1);

    // Players waiting for a re-buy at a table of the tournament; unequal lists are ignored.
    CTableInfo table;
    table.tableId = kTable;
    table.tour = kT;
    table.gameServerId = kServerId;
    // The re-buy message names a table and no tournament, so the table must be known beforehand
    // for the wait to be stored under kT.
    model->tablesStore().applyTableInfo(table);
    namespace kw = keys::PlayersAwaitingRebuy;
    // Both messages name player 5 twice. The first has one entry index for two players and is
    // ignored; the second has two, which pair up by position into entries 0 and 1 of the one
    // player.
    for (const std::size_t entries : {1u, 2u}) {
        auto wait = CTestRoom::make(kw::tableId.typeId);
        wait->set(kw::tableId, kTable);
        wait->set(kw::secondsLeft, 20u);
        wait->holder(kw::playerIdxs).add(5u);
        wait->holder(kw::playerIdxs).add(5u);
        for (std::size_t i = 0; i < entries; ++i)
            wait->holder(kw::playersEntryIdxs).add(static_cast<std::uint32_t>(i));
        game.push(*wait);
    }
    ASSERT_TRUE(waitFor(ntPlayersAwaitingRebuy, kTable));
    const CAwaitingRebuyInfo got = model->tournamentsStore().getAwaitingRebuy(kT, kTable);
    EXPECT_EQ(got.secondsLeft, 20);
    // Two waiting entries of the same player make one item in the map, not two.
    ASSERT_EQ(got.players.size(), 1u);
    EXPECT_EQ(got.players.at(5), (std::vector<std::uint32_t>{0, 1}));
    // The wait counts on the model's clock from its receipt: 20 - 5 = 15.
    clock->advanceMs(5000);
    EXPECT_EQ(got.secondsLeftNow(model->tournamentTimeNow()), 15);
}

// First one table closes while the tournament goes on, then the whole lobby connection is lost.
TEST_F(TournamentsTest, ClosingATableAndLosingTheLobby) {
    serveTournament('R');
    CTableInfo table;
    table.tableId = kTable;
    table.tour = kT;
    table.gameServerId = kServerId;
    model->tablesStore().applyTableInfo(table);
    model->tournamentsStore().setTableIds(kT, {kTable, kTable + 1});
    // The player sits at the other table, so closing kTable takes no seat away from the list.
    model->tournamentsStore().setPlayers(kT, {player(kSelf, 0, 10, kTable + 1)});

    auto closed = CTestRoom::make(keys::TableClosed::tableId.typeId);
    closed->set(keys::TableClosed::tableId, kTable);
    lobby.push(*closed);
    ASSERT_TRUE(waitForKind(*model, ntTablesListUpdated));
    EXPECT_EQ(seen.back()->objectId(), kT);
    // The tournament drops the table before the closing is announced, so a listener that then
    // reads the table ids no longer finds it. The last notification names the tournament, not the
    // table.
    EXPECT_EQ(seenKinds(),
              (std::vector<std::int32_t>{ntTournamentUpdated, ntTableClosed, ntTablesListUpdated}));
    EXPECT_EQ(model->tournamentsStore().getTableIds(kT), std::vector<std::uint32_t>{kTable + 1});

    // The lobby goes: the tournaments' live data with it.
    lobby.dropConnections();
    ASSERT_TRUE(waitForKind(*model, ntTournamentsListUpdated));
    EXPECT_TRUE(model->tournamentsStore().getPlayers(kT).empty());
    EXPECT_TRUE(model->tournamentsStore().getTableIds(kT).empty());
    EXPECT_EQ(model->tournamentsStore().getTournamentInfo(kT).state, 'R');
}

TEST_F(TournamentsTest, PrizesSatellitesAndLateRegistrationResults) {
    serveTournament('R');
    lobby.setHandler(361, [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
        namespace k = keys::GrantTicketTournamentSatteliteResponse;
        auto answer = CTestRoom::make(k::tournaments.typeId);
        // The answer names its request but no tournament, so the model must take kT from the
        // request it matches. The prize answer further down works in the same way.
        answer->set(k::srcMsgId, request.id());
        answer->holder(k::tournaments).add(listed(600, 'G'));
        answer->holder(k::tournaments).add(listed(601, 'R'));
        room.send(session, *answer);
    });
    model->tournamentRequests().requestTournamentSatellites(kT, &window);
    ASSERT_TRUE(waitFor(ntTournamentSatellitesUpdated, kT));
    // The satellites arrive as ordinary list records and are stored as such first. When their own
    // notification comes, getSatellites can already find them.
    EXPECT_EQ(seenKinds(),
              (std::vector<std::int32_t>{ntTournamentsListUpdated, ntTournamentSatellitesUpdated}));
    const std::vector<CTournamentInfo> satellites = model->tournamentsStore().getSatellites(kT);
    ASSERT_EQ(satellites.size(), 2u);
    EXPECT_EQ(satellites[1].state, 'R');

    game.setHandler(195, [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
        namespace k = keys::TournamentPrizeDistributionResponse;
        auto answer = CTestRoom::make(k::distributionTable.typeId);
        answer->set(k::srcMsgId, request.id());
        // One row pays places 1 to 4, both ends included, which the summary counts as 4 paid
        // places.
        Zevaz::CTournamentPrizeDistribution row;
        row.placeFrom = 1;
        row.placeTo = 4;
        row.mainPrizeAmount = 100;
        answer->holder(k::distributionTable).add(row);
        room.send(session, *answer);
    });
    model->tournamentRequests().requestTournamentPrizeDistribution(kT, &window);
    ASSERT_TRUE(waitFor(ntTournamentPrizesUpdated, kT));
    // The tag tells these prizes, which the game server sent, by the word "game".
    EXPECT_EQ(seen.back()->tag(), "game");
    EXPECT_EQ(model->tournamentQueries().getTournamentSummary(kT).paidPlaces, 4);

    namespace kr = keys::TournamentResultAfterLateRegistrationFinished;
    auto result = CTestRoom::make(kr::tournamentId.typeId);
    result->set(kr::tournamentId, kT);
    result->set(kr::playerEntryIdx, 2u);
    result->set(kr::text, "late");
    // This comes from the lobby although the tournament runs on a connected game server.
    lobby.push(*result);
    ASSERT_TRUE(waitFor(ntTournamentResultAfterLateRegistrationFinished, kT));
    EXPECT_EQ(seen.back()->uintParam(), 2u);
    // The notification keeps the whole message as its reply, so fields without a place of their
    // own, like the text, are read from there.
    ASSERT_TRUE(seen.back()->reply());
    EXPECT_EQ(seen.back()->reply()->get(kr::text), "late");
}

// The steps and queries that need no server.
class TournamentModelTest : public ModelTest {
protected:
    void SetUp() override {
        // The model is never connected; these tests write to the stores, call the model's own
        // steps or hand a message straight to a dispatcher.
        model = std::make_unique<CClientDataModel>(options());
        model->setPlayerId(kSelf);
        // The panels' rank: players still in by chips, the others by place.
        model->tournamentQueries().setTournamentPlayersComparator(
            [](const CTournamentInfoEx&, const auto& key, bool) {
                // The queries have to ask for this sort key; another one would order the players
                // differently from the panels.
                EXPECT_EQ(key, "rank");
                return [](const CPlayerInTournamentInfo& a, const CPlayerInTournamentInfo& b) {
                    // A place of -1 means the player is still in. Those come before the players
                    // who are out, whatever their chips; within each group the next line decides,
                    // more chips first or the better place first.
                    if ((a.place == -1) != (b.place == -1))
                        return a.place == -1;
                    return a.place == -1 ? a.cash > b.cash : a.place < b.place;
                };
            });
    }
    std::unique_ptr<CClientDataModel> model;
};

// The summary's blinds answer is the game rules' one for every letter (Turkish poker too).
TEST_F(TournamentModelTest, TheBlindsAnswerFollowsTheGameRules) {
    // The letters cover various games, and the expected value is asked of the rules and not
    // written down here, so the summary and the rules cannot drift apart unnoticed.
    for (const char letter : {'H', 'K', 'Q', '4', 'S', 'N', 'A'}) {
        SCOPED_TRACE(letter);
        CTournamentInfoEx t = detailed(kT, 'R');
        t.GT = letter;
        // Details for the same id replace the stored ones, so one tournament serves the whole
        // loop.
        model->tournamentsStore().applyTournamentDetails(t);
        EXPECT_EQ(model->tournamentQueries().getTournamentSummary(kT).isBlindsGame,
                  Zevaz::isBlindsGameType(letter));
    }
}

TEST_F(TournamentModelTest, StacksPositionsAndLevels) {
    // For an unknown tournament the position, level and time left are -1, which keeps them apart
    // from real values such as 0 seconds left. Counts are simply 0.
    const TournamentSummary unknown = model->tournamentQueries().getTournamentSummary(kT);
    EXPECT_EQ(unknown.position, -1);
    EXPECT_EQ(unknown.level, -1);
    EXPECT_EQ(unknown.levelSecondsLeft, -1);
    EXPECT_EQ(unknown.playersCount, 0);
    EXPECT_FALSE(unknown.isBlindsGame);

    CTournamentInfoEx t = detailed(kT, 'R');
    t.GT = 'H';
    t.numPlayers = 3;
    t.tournamentFlags = 1u;  // "Br": the level clock stands
    model->tournamentsStore().applyTournamentDetails(t);
    // The logged-in player is out in place 3 and stands first in the list given, so position 3
    // below cannot come from the order of arrival.
    CPlayerInTournamentInfo out = player(kSelf, 0, 0);
    out.place = 3;
    out.outLevel = 4;
    model->applyTournamentPlayers(kT, {out, player(1, 0, 5000000000), player(2, 0, 6000000000)});
    CTournamentLevelInfo level;
    level.level = 5;
    level.levelTime = 60;
    // Tournament times are whole seconds, while the test clock is moved in milliseconds.
    level.receivedAt = static_cast<std::uint32_t>(model->tournamentTimeNow());
    model->tournamentsStore().setLevelInfo(kT, level);
    // 100 seconds is longer than the level's 60, so a clock that ran would show 0; the standing
    // one still shows 60.
    clock->advanceMs(100000);

    TournamentSummary s = model->tournamentQueries().getTournamentSummary(kT);
    EXPECT_TRUE(s.isBlindsGame);
    EXPECT_TRUE(s.isRunning);
    EXPECT_EQ(s.playersCount, 3);
    EXPECT_EQ(s.playersIn, 2);
    // The smallest stack leaves out the player who is out with 0 chips. The average is likewise
    // taken over the two still in: 11000000000 / 2 = 5500000000.
    EXPECT_EQ(s.minStack, 5000000000);
    EXPECT_EQ(s.maxStack, 6000000000);
    EXPECT_EQ(s.totalChips, 11000000000);
    EXPECT_EQ(s.averageStack, 5500000000);
    // The record's registered flag is not set here; the answer comes from finding the player in
    // the players list.
    EXPECT_TRUE(s.playerRegistered);
    EXPECT_TRUE(s.playerOut);
    EXPECT_EQ(s.position, 3);
    EXPECT_EQ(s.levelSecondsLeft, 60) << "the clock stands";
    // Without the flag the same level has run out long ago: 60 - 100 is below zero and reads as 0.
    t.tournamentFlags = 0;
    model->tournamentsStore().applyTournamentDetails(t);
    EXPECT_EQ(model->tournamentQueries().getTournamentSummary(kT).levelSecondsLeft, 0);
}

// Stacks at the end of the range: the total stays at its end, the average is exact.
TEST_F(TournamentModelTest, ChipTotalsOfHugeStacksSaturate) {
    model->tournamentsStore().applyTournamentDetails(detailed(kT, 'R'));
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // The two stacks add up to twice the maximum. An average taken from the limited total would be
    // half of kMax, so it must be worked out without that limit.
    model->applyTournamentPlayers(kT, {player(1, 0, kMax), player(2, 0, kMax)});
    const TournamentSummary s = model->tournamentQueries().getTournamentSummary(kT);
    EXPECT_EQ(s.playersIn, 2);
    EXPECT_EQ(s.totalChips, kMax);
    EXPECT_EQ(s.averageStack, kMax);
}

// Seats are built from the players list, one group for each table id, and what a table already
// knows about a player's avatar wins over the list.
TEST_F(TournamentModelTest, SeatsRebuiltFromPlayersKeepTheTablesAvatars) {
    CTablePlayerInfo seat;
    seat.playerId = 1;
    seat.playerAvatar = 33;
    model->tablesStore().setSeats(kTable, {seat});
    // Avatar 7 in the list competes with 33 at the table, while the nick is known to the list
    // alone, so the first seat shows which source each field came from.
    CPlayerInTournamentInfo a = player(1, 0, 100, kTable);
    a.avatar = 7;
    a.nick = "one";
    model->tournamentsStore().setPlayers(
        kT, {a, player(2, 0, 200, kTable), player(3, 0, 300, kTable + 1), player(4, 0, 1)});
    model->rebuildTournamentTableSeats(kT);
    const std::vector<CTablePlayerInfo> seats = model->tablesStore().getSeats(kTable);
    ASSERT_EQ(seats.size(), 2u);
    EXPECT_EQ(seats[0].playerAvatar, 33u);
    EXPECT_EQ(seats[0].playerNick, "one");
    // Player 2 had no seat before, so the list's avatar is used.
    EXPECT_EQ(seats[1].playerAvatar, 1u);
    EXPECT_EQ(model->tablesStore().getSeats(kTable + 1).size(), 1u);

    // Cash from the seats goes back to the players.
    CTablePlayerInfo moved;
    moved.playerId = 2;
    moved.cash = 999;
    // The cash goes the other way here, from seat to list, and is matched by player id: the one
    // seat given changes the second player.
    model->updateTournamentPlayersCash(kT, {moved});
    EXPECT_EQ(model->tournamentsStore().getPlayers(kT)[1].cash, 999);
    // This counts the logged-in player's entries, and player 77 is not in the list.
    EXPECT_EQ(model->tournamentQueries().countPlayerEntriesInTournament(kT), 0u);
}

}  // namespace tournaments
}  // namespace vztest

namespace vztest {
namespace tournaments {

// A list is complete for its own club, so an open tournament of that club which it does not name
// is closed, while those of other clubs are left alone.
TEST_F(TournamentModelTest, ALobbyListClosesOnlyTournamentsOfItsOwnClub) {
    CTournamentsStore& store = model->tournamentsStore();
    CTournamentInfoEx ofClub = detailed(2, 'G');
    ofClub.club = 9;
    store.applyTournamentDetails(detailed(1, 'G'));
    store.applyTournamentDetails(ofClub);
    store.applyListedTournament(listed(3, 'G'));
    // The list is for club 0 and names 4 alone. Tournaments 1 and 3 are closed, and 2 stays open
    // because it belongs to club 9.
    model->applyTournamentsList({listed(4, 'A')}, 0);
    EXPECT_EQ(store.getTournamentInfo(1).id, 1u) << "detailed: closed, kept";
    EXPECT_EQ(store.getTournamentInfo(3).id, 0u) << "never detailed: gone";
    std::vector<std::uint32_t> open = store.getTournamentIds();
    // Sorted before comparing, so the test does not depend on the order in which the store gives
    // the ids.
    std::sort(open.begin(), open.end());
    EXPECT_EQ(open, (std::vector<std::uint32_t>{2, 4}));
    // An unchanged mark names it again; the club's own list closes the club's.
    CTournamentInfo mark = listed(1, 'G');
    mark.changeState = CTournamentInfo::kUnchanged;
    // Tournament 1 was closed but kept, so a mark without data is enough to open it again.
    model->applyTournamentsList({mark, listed(4, 'A')}, 0);
    // An empty list is still a full answer for its club: it closes tournament 2 and leaves 1 and 4
    // open.
    model->applyTournamentsList({}, 9);
    open = store.getTournamentIds();
    std::sort(open.begin(), open.end());
    EXPECT_EQ(open, (std::vector<std::uint32_t>{1, 4}));
}

// With no stored record to refer to, the unchanged mark must not create a tournament from its own
// fields. The players in the same message are complete in themselves and are taken.
TEST_F(TournamentModelTest, AnUnchangedDescriptionOfAnUnknownTournamentBringsOnlyItsLists) {
    CTournamentInfoEx unchanged = detailed(kT, 'R');
    unchanged.changeState = CTournamentInfo::kUnchanged;
    auto info = infoMessage(unchanged, {player(1, 0, 10, kTable)});
    // Handed straight to the lobby's dispatcher, as if the message had arrived there, so no
    // connection is needed.
    model->lobbyDispatcher().dispatch(model->lobbyServer(), *info);
    EXPECT_TRUE(model->tournamentsStore().getDetailedTournaments().empty());
    EXPECT_EQ(model->tournamentsStore().getPlayers(kT).size(), 1u);
    // The seats are built from the players list, so they appear even though the tournament's
    // description is missing.
    EXPECT_EQ(model->tablesStore().getSeats(kTable).size(), 1u);
}

}  // namespace tournaments
}  // namespace vztest
