// Lobby requests against test rooms: the list throttles on the model's clock, the tournaments
// list's choice of server, player-table searches kept by request id, the lobby chat's flood
// lock, play now and the search template texts.

#include <algorithm>

#include "base/system/Random.h"
#include "config/MiniConfig.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/lobby/PlayerTablesStore.h"
#include "datamodel/lobby/SearchTemplates.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/datamodel/model_fixture.h"

namespace vztest {
namespace {

using namespace Zevaz::cdm;
using Zevaz::CChatMessageInfo;
using Zevaz::CMessage;
namespace keys = Zevaz::keys;

// A lobby room and an application server room, both connected.
class LobbyRequestsTest : public ModelTest {
protected:
    // The fixed seed goes first, so that random draws made while the model is built and used
    // repeat from run to run. The lobby's answer to type 474 is also set before connecting,
    // because a request may be waiting for it as soon as the connection is up.
    void SetUp() override {
        kel::base::system::seedRandom(20);
        lobby.answerWith(474, mtResult);
        model = connectTo(lobby, options());
        appRef = CServerRef(
            model->serverManager().getOrCreateServerByAddress(roomAddress(app), 0, true, false));
        // The tests clear this flag again to take the application server out of the choice while
        // its room stays connected.
        appRef.server()->setAppServer(true);
        ASSERT_TRUE(eventually(
            [&] { return model->lobbyServer().isReady() && appRef.server()->isReady(); }));
        // Requests sent while connecting must be finished first, or a later look at what the lobby
        // dispatcher has pending could see them.
        ASSERT_TRUE(eventually([&] { return !model->lobbyDispatcher().hasPendingRequests(); }));
    }
    // Gives the server reference back while the model and both rooms still exist, since the
    // members are destroyed only after this.
    void TearDown() override { appRef.release(); }

    // Sends a ping after the calls: what the room got before it is all that was sent.
    std::size_t countAfterFlush(CTestRoom& room, int type) {
        // Counts over everything the room has received since it started, so the results are
        // running totals: a test expecting 2, then 3, then 3 sees one new message and then none.
        const auto count = [&room](int t) {
            const std::vector<int> types = room.receivedTypes();
            return static_cast<std::size_t>(std::count(types.begin(), types.end(), t));
        };
        // One more ping than the room already has. Waiting for just one would be satisfied at once
        // by the ping of an earlier flush, and the count could then miss messages still on their
        // way.
        const std::size_t pings = count(mtClientPing) + 1;
        // The ping has to travel over the same connection as the messages being counted, because
        // arrival order says nothing across two connections.
        CServerCB& server = &room == &lobby ? model->lobbyServer() : *appRef.server();
        server.send(newMessage(mtClientPing));
        room.waitForType(mtClientPing, pings);
        return count(type);
    }

    // Members are destroyed in reverse order, so the rooms declared here outlive the model that is
    // connected to them.
    CTestRoom lobby;
    CTestRoom app;
    std::unique_ptr<CClientDataModel> model;
    CServerRef appRef;
    int requester = 0;
};

// Requests are throttled per game type: the second 'H' is held back while the first 'O' goes out,
// which makes 2. The forced one passes at the same clock time and makes 3.
TEST_F(LobbyRequestsTest, TablesListWaitsForItsIntervalUnlessForced) {
    // The interval is 30 s by default, spread to 30..37 s.
    model->lobbyRequests().requestTablesList('H', false, &requester);
    model->lobbyRequests().requestTablesList('H', false, &requester);
    model->lobbyRequests().requestTablesList('O', false, &requester);
    EXPECT_EQ(countAfterFlush(app, mtGetTablesList), 2u);
    model->lobbyRequests().requestTablesList('H', true, &requester);
    EXPECT_EQ(countAfterFlush(app, mtGetTablesList), 3u);
    // 29 s is below the shortest possible interval, so the request is held back whatever spread
    // was drawn.
    clock->advanceMs(29'000);
    model->lobbyRequests().requestTablesList('H', false, &requester);
    EXPECT_EQ(countAfterFlush(app, mtGetTablesList), 3u);
    // Now 38 s have passed since the last list was sent, more than the longest interval of 37 s,
    // so the request must go out for any spread.
    clock->advanceMs(9'000);
    model->lobbyRequests().requestTablesList('H', false, &requester);
    EXPECT_EQ(countAfterFlush(app, mtGetTablesList), 4u);
}

TEST_F(LobbyRequestsTest, TablesListWithoutApplicationServerIsLogged) {
    // Without an application server the request is reported in the log, where the game type
    // appears as a number: 'H' is 72.
    appRef.server()->setAppServer(false);
    CLogFile log("warn");
    model->lobbyRequests().requestTablesList('H', false, &requester);
    EXPECT_TRUE(log.waitFor("CClientDataModel::requestTablesList( 72 ): "));
}

// The second identical call adds no message, and the request is pending on the dispatcher that
// belongs to the chosen server.
TEST_F(LobbyRequestsTest, TournamentsListPrefersTheConnectedApplicationServer) {
    model->lobbyRequests().requestTournamentsList(1, &requester);
    model->lobbyRequests().requestTournamentsList(1, &requester);
    EXPECT_EQ(countAfterFlush(app, mtGetTournamentsList), 1u);
    EXPECT_TRUE(model->gameDispatcher().isRequestPending(mtGetTournamentsList));

    // The clock has not moved, yet the next request goes out: the one just sent to the application
    // server does not hold back one to the lobby.
    appRef.server()->setAppServer(false);
    model->lobbyRequests().requestTournamentsList(1, &requester);
    EXPECT_EQ(countAfterFlush(lobby, mtGetTournamentsList), 1u);
    EXPECT_TRUE(model->lobbyDispatcher().isRequestPending(mtGetTournamentsList));
}

TEST_F(LobbyRequestsTest, PlayerTableSearchesAreKeptByRequestId) {
    const std::uint32_t byNick =
        model->lobbyRequests().requestPlayerTablesByNick("ann", &requester);
    ASSERT_NE(byNick, 0u);
    // The result exists from the moment of the request, with player id 0 and no tables until it is
    // filled.
    const CPlayerTablesResult empty = model->playerTables().getPlayerTables(byNick);
    EXPECT_EQ(empty.playerId, 0u);
    EXPECT_TRUE(empty.tables.empty());
    EXPECT_EQ(empty.requestId, byNick);
    const auto sent = lobby.waitForType(157);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->get(keys::GetPlayerTablesByNick::nick), "ann");
    EXPECT_FALSE(sent[0].message->get(keys::GetPlayerTablesByNick::synchronous));

    const std::uint32_t byId = model->lobbyRequests().requestPlayerTablesById(5, &requester);
    // Filled by hand in place of a server's reply. The four pairs become two tables: 10 with
    // entries 0 and 1, its repeated 0 dropped, and 11 with entry 0.
    model->playerTables().fillResult(byNick, 5, {{10, 0}, {10, 1}, {10, 0}, {11, 0}});
    model->playerTables().fillResult(byId, 5, {{12, 2}});
    // Nobody asked for id 999, so this fill is ignored. That is why the collection below has three
    // tables, 10, 11 and 12, and not 13.
    model->playerTables().fillResult(999, 5, {{13, 0}});
    const CPlayerTablesResult filled = model->playerTables().getPlayerTables(byNick);
    ASSERT_EQ(filled.tables.size(), 2u);
    EXPECT_EQ(filled.tables[0].entryIdxs, (std::vector<std::uint32_t>{0, 1}));
    // Joins the filled results of both searches for player 5; as it belongs to no single request,
    // its request id is 0.
    const CPlayerTablesResult all = model->playerTables().collectForPlayer(5);
    EXPECT_EQ(all.requestId, 0u);
    EXPECT_EQ(all.tables.size(), 3u);

    // No known server for the tournament: nothing sent, no result kept.
    const std::size_t kept = model->playerTables().size();
    EXPECT_EQ(model->lobbyRequests().requestPlayerTablesInTournament(77, 5, &requester), 0u);
    EXPECT_EQ(model->playerTables().size(), kept);
}

TEST_F(LobbyRequestsTest, SearchResultsAreBounded) {
    CPlayerTablesStore& store = model->playerTables();
    // Ten more requests than fit, so early ids have to make room for later ones.
    for (std::uint32_t id = 1; id <= CPlayerTablesStore::kMaxResults + 10; ++id)
        store.addRequest(id);
    EXPECT_EQ(store.size(), CPlayerTablesStore::kMaxResults);
    EXPECT_EQ(store.getPlayerTables(1).requestId, 1u) << "a dropped id reads as unanswered";
    // The newest id must still be kept: filling it is what lets removeFilled take exactly one
    // result away, while the unanswered ones stay.
    store.fillResult(CPlayerTablesStore::kMaxResults + 10, 3, {{1, 0}});
    store.removeFilled();
    EXPECT_EQ(store.size(), CPlayerTablesStore::kMaxResults - 1);
}

TEST_F(LobbyRequestsTest, LobbyChatFloodLockDropsTheFifthMessage) {
    for (int i = 0; i < 5; ++i) {
        // The messages are one second apart; the first four reach the room and the fifth is
        // dropped before sending.
        model->lobbyRequests().requestPostLobbyChat("hi", "blue", &requester);
        clock->advanceMs(1'000);
    }
    EXPECT_EQ(countAfterFlush(lobby, mtChat), 4u);
    const auto sent = lobby.waitForType(mtChat);
    const auto& lines = sent[0].message->get(keys::Chat::chatMessage);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second.message, "hi");
    EXPECT_EQ(sent[0].message->get(keys::Chat::tableId), 0u);

    CLobbyChatStore& chat = model->lobbyChat();
    EXPECT_EQ(chat.chatWaitSeconds(), 898u);
    // Half a second more than the reported wait, so a fraction cut off in whole seconds cannot
    // keep the lock closed.
    clock->advanceMs(898'500);
    EXPECT_TRUE(chat.canSendChat());
}

TEST_F(LobbyRequestsTest, LobbyChatStoreKeepsOrderAndCountsOthers) {
    // The player's own id must be known before lines arrive, as the unread count leaves out lines
    // written by 7.
    model->account().setPlayerId(7);
    CLobbyChatStore& chat = model->lobbyChat();
    CChatMessageInfo line;
    line.creationTime = "2026-01-01 10:00:00";
    line.authorId = 3;
    line.message = "a";
    chat.appendMessage(line);
    chat.appendMessage(line);  // the same line again
    CChatMessageInfo older = line;
    older.creationTime = "2026-01-01 09:00:00";
    // A line dated before the last one is refused, not sorted in. Only "a" and "b" remain, and of
    // these only "a", by author 3, is unread.
    chat.appendMessage(older);
    CChatMessageInfo mine = line;
    mine.authorId = 7;
    mine.message = "b";
    chat.appendMessage(mine);
    EXPECT_EQ(chat.messageCount(), 2u);
    EXPECT_EQ(chat.unreadCount(), 1);
    EXPECT_EQ(chat.getMessages(0).size(), 2u);
    // Reading past the end gives an empty list or an empty line, not an error.
    EXPECT_TRUE(chat.getMessages(2).empty());
    EXPECT_TRUE(chat.getMessage(5).message.isEmpty());

    // Past the cap the oldest lines go, and every line keeps its index.
    for (std::size_t i = 0; i < CLobbyChatStore::kMaxMessages + 5; ++i) {
        // Each text differs, so no line is taken for a repeat of the one before although time and
        // author stay the same.
        line.message = std::to_string(i).c_str();
        chat.appendMessage(line);
    }
    // Two lines were there already and kMaxMessages + 5 were added. With kMaxMessages kept, the
    // first index left is 7, and it holds "5" because the loop's lines began at index 2.
    const auto total = static_cast<std::uint32_t>(CLobbyChatStore::kMaxMessages + 7);
    EXPECT_EQ(chat.messageCount(), total);
    EXPECT_EQ(chat.firstMessageIndex(), 7u);
    EXPECT_TRUE(chat.getMessage(6).message.isEmpty()) << "dropped";
    EXPECT_EQ(chat.getMessage(7).message, "5");
    EXPECT_EQ(chat.getMessage(total - 1).message,
              std::to_string(CLobbyChatStore::kMaxMessages + 4).c_str());
    EXPECT_EQ(chat.getMessages(0).size(), CLobbyChatStore::kMaxMessages) << "from the oldest kept";
    const std::vector<CChatMessageInfo> tail = chat.getMessages(total - 2);
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_EQ(tail[0].message, std::to_string(CLobbyChatStore::kMaxMessages + 3).c_str());
    line.message = "next";
    chat.appendMessage(line);
    EXPECT_EQ(chat.messageCount(), total + 1) << "the count goes on past the cap";
    EXPECT_EQ(chat.getMessage(total).message, "next");
}

TEST_F(LobbyRequestsTest, PlayNowSendsTheBalanceAndDefersToTheTemplatesGameTypes) {
    model->account().setBalance('R', 4200);
    // This template names its own game types, so the message carries game type 0 instead of 'H'.
    // The next one names none, and 'H' is sent.
    model->lobbyRequests().requestPlayNow('H', 'R', "PossibleMoneyTypes=82;GameTypes=72;", true,
                                          &requester);
    model->lobbyRequests().requestPlayNow(
        'H', 'R', model->lobbyRequests().playNowTemplate(5, 'R', "seated4-bankroll"), false,
        &requester);
    const auto sent = app.waitForType(267, 2);
    ASSERT_EQ(sent.size(), 2u);
    namespace k = keys::ClientPlayNowRequest;
    EXPECT_EQ(sent[0].message->get(k::gameType), 0);
    EXPECT_EQ(sent[0].message->get(k::cashAmount), 4200);
    EXPECT_TRUE(sent[0].message->get(k::withSitdown));
    EXPECT_EQ(sent[1].message->get(k::gameType), 'H');
    EXPECT_EQ(sent[1].message->get(k::strategy),
              "TemplateTableId=5;PossibleMoneyTypes=82;PlayerCash=4200;SortBy=seated4-bankroll");
}

TEST(SearchTemplates, FullTemplateWritesOnlyTheGivenParts) {
    // Parts left unset are missing from the text, but a fixed buy-in brings the minimum and
    // maximum along as 0. The money type '_' is written as 80, the code of 'P'.
    CTableSearch search;
    search.moneyType = '_';
    search.fixedBuyIn = 500;
    EXPECT_EQ(composeTableSearchTemplate(search, 90),
              "PossibleMoneyTypes=80;FixedBuyIns=500;MinBuyIns=0;MaxBuyIns=0;PlayerCash=90;");
    search.moneyType = 'R';
    search.baseStake = 20;
    // Given as 6, 2 and written in ascending order as 2,6.
    search.allowedSeats = {6, 2};
    // Zero counts as a given value and is written, while -1 for the number of tables leaves that
    // part out.
    search.minPlayers = 0;
    search.numberOfTables = -1;
    search.bbMultiplier = 100;
    search.gameTypes = {72, 79};
    search.sortBy = "seated";
    EXPECT_EQ(composeTableSearchTemplate(search, -5),
              "PossibleMoneyTypes=82;FixedBuyIns=500;MinBuyIns=0;MaxBuyIns=0;BaseStakes=20;"
              "BaseStakesMoneyTypes=82;PlayerCash=-5;TableAllowedSeats=2,6;MinPlayers=0;"
              "BuyInBBMultiplier=100;GameTypes=72,79;SortBy=seated;");
}

TEST_F(LobbyRequestsTest, AddressResolutionIsAskedOnlyWithAResolver) {
    // No resolver address is configured yet, so this call must not lead to a notification.
    model->requestAddressResolution(true, "ignored");
    model->clientConfig().loadText(
        "<mini-config><rate-table/><spin-prize-table/><custom-options>"
        "<option name=\"AddressResolverURL\" value=\"https://resolver.example/r\"/>"
        "</custom-options></mini-config>");
    model->requestAddressResolution(false, "token");
    ASSERT_TRUE(waitForKind(*model, CClientDataModel::kAddressResolutionKind));
    int asked = 0;
    // Goes through the whole list without stopping at the first match, so a notification from the
    // first call would show up in the count and by its tag.
    for (const auto& n : seen) {
        if (n->kind() != CClientDataModel::kAddressResolutionKind)
            continue;
        ++asked;
        EXPECT_EQ(n->intParam(), 0);
        EXPECT_EQ(n->tag(), "token");
    }
    EXPECT_EQ(asked, 1) << "nothing without a resolver address";
}

}  // namespace
}  // namespace vztest
