// Game-server entries: merging a tournament's placeholder into the real entry, losing one
// server among several, and handlers and windows reaching the server manager at the same time.

#include <map>
#include <mutex>

#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/requests/RequestRoutes.h"
#include "tests/datamodel/model_fixture.h"

namespace vztest {
namespace {

using namespace Zevaz::cdm;
using Zevaz::CMessage;

// Tournaments whose server the test decides; no table is known.
class CDirectory : public IServerDirectory {
public:
    CTableRoute tableRoute(std::uint32_t) const override { return {}; }
    bool tournamentServer(std::uint32_t tournamentId, std::uint32_t& serverId) const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_servers.find(tournamentId);
        if (found == m_servers.end())
            return false;
        serverId = found->second;
        return true;
    }
    std::vector<std::uint32_t> tournamentsOnServer(std::uint32_t serverId) const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::uint32_t> out;
        for (const auto& [tournament, server] : m_servers) {
            if (server == serverId)
                out.push_back(tournament);
        }
        return out;
    }
    void set(std::uint32_t tournamentId, std::uint32_t serverId) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_servers[tournamentId] = serverId;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::uint32_t, std::uint32_t> m_servers;
};

TEST_F(ModelTest, TournamentPlaceholderMergesIntoTheConnectedServer) {
    CTestRoom game;
    game.answerWith(mtClientPing, mtResult);
    auto directory = std::make_shared<CDirectory>();
    CClientDataModelOptions o = options();
    o.directory = directory;
    CClientDataModel model(std::move(o));
    model.serverInfos().update(gameServerInfo(9, game), "game", roomAddress(game));
    CServerManager& servers = model.serverManager();
    CServerRef real(servers.getOrCreateServerByAddress(roomAddress(game), 0, true, false));
    ASSERT_TRUE(eventually([&] { return real.server()->isReady(); }));
    // Shown connected once it has said something.
    game.push(*newMessage(mtGetLobbyState));
    ASSERT_TRUE(waitForKind(model, ntConnected));
    seen.clear();

    CServerRef placeholder = CServerRef::fromServerId(model, 500, CServerRef::kTournament);
    ASSERT_NE(placeholder.server(), real.server());
    EXPECT_EQ(placeholder.server()->binding(), 500u);
    int requester = 0;
    const std::uint32_t id = model.requestRoutes().sendRequest(
        *placeholder.server(), model.gameDispatcher(), newMessage(mtClientPing), &requester);
    EXPECT_EQ(placeholder.server()->pendingCount(), 1u);

    directory->set(500, 9);
    take(model);
    const auto merged = servers.setTournamentServer(500, 9, true, true);
    EXPECT_EQ(merged.get(), real.server());
    EXPECT_EQ(placeholder.server(), real.server()) << "the holder follows the merge";
    EXPECT_EQ(servers.size(), 1u);
    EXPECT_EQ(servers.getServerForTournament(500).get(), real.server());

    // The held request goes out on the real server and its reply completes it there.
    ASSERT_TRUE(waitForNotification(model, [&](const CNotification& n) {
        return n.kind() == ntResponse && n.request()->id() == id;
    }));
    EXPECT_EQ(seen.back()->requester(), &requester);
    // Both holders and, until it completed, the pending request's.
    EXPECT_TRUE(eventually([&] { return real.server()->holderCount() == 2; }));
    bool announced = false;
    bool connectedAgain = false;
    for (const auto& n : seen) {
        announced |= n->kind() == ntTournamentServerReceived && n->objectId() == 500;
        connectedAgain |= n->kind() == ntConnected;
    }
    EXPECT_TRUE(announced);
    // Each moved holder makes the handlers greet the server again (how many holders moved
    // depends on whether the held request was still pending); the repeated ntConnected within
    // 5 s of the first is not posted.
    EXPECT_GE(game.waitForType(mtClientVersion, 2).size(), 2u);
    EXPECT_FALSE(connectedAgain);
}

// A tournament bound to a server the client has no description of keeps a placeholder of its
// own: it is not merged into another tournament's placeholder, and nothing connects to nowhere.
TEST_F(ModelTest, ATournamentOfAnUnknownServerKeepsItsOwnPlaceholder) {
    CClientDataModel model(options());
    CServerManager& servers = model.serverManager();
    const auto first = servers.getOrCreateTournamentServer(500);
    const auto second = servers.getOrCreateTournamentServer(501);
    ASSERT_NE(first, second);
    EXPECT_EQ(servers.setTournamentServer(501, 99, true, true), second);
    EXPECT_EQ(servers.setTournamentServer(502, 99, true, true)->binding(), 502u);
    EXPECT_EQ(servers.findByBinding(500), first);
    EXPECT_EQ(servers.findByBinding(501), second);
    EXPECT_EQ(servers.size(), 3u);
    // Looked up again, placeholders stay without a connection: they have no address yet.
    EXPECT_EQ(servers.getOrCreateTournamentServer(500), first);
    const auto app = servers.getOrCreateAppServer();
    EXPECT_EQ(servers.getOrCreateAppServer(), app);
    for (const auto& entry : servers.getServers())
        EXPECT_EQ(entry->connection(), nullptr);
    EXPECT_EQ(servers.findByAddress(CServerAddress()), nullptr);
}

TEST_F(ModelTest, LosingAGameServerFailsOnlyItsOwnRequests) {
    CTestRoom lobby;
    CTestRoom game;
    lobby.answerWith(474, mtResult);
    auto model = connectTo(lobby, options());
    CServerRef server(
        model->serverManager().getOrCreateServerByAddress(roomAddress(game), 0, true, false));
    ASSERT_TRUE(
        eventually([&] { return model->lobbyServer().isReady() && server.server()->isReady(); }));
    ASSERT_TRUE(eventually([&] { return !model->lobbyDispatcher().hasPendingRequests(); }));
    int lobbyAsker = 0;
    int gameAsker = 0;
    model->requestRoutes().sendRequest(model->lobbyServer(), model->lobbyDispatcher(),
                                       newMessage(mtClientPing), &lobbyAsker);
    model->requestRoutes().sendRequest(*server.server(), model->gameDispatcher(),
                                       newMessage(mtClientPing), &gameAsker);
    ASSERT_EQ(game.waitForType(mtClientPing).size(), 1u);
    ASSERT_EQ(lobby.waitForType(mtClientPing).size(), 1u);

    game.dropConnections();
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntResponse && n.requester() == &gameAsker;
    }));
    EXPECT_EQ(seen.back()->tag(), "game");
    EXPECT_FALSE(model->gameDispatcher().hasPendingRequests());
    EXPECT_TRUE(model->lobbyDispatcher().isRequestPending(mtClientPing));
}

// Lobby handlers (under the lobby dispatcher's lock) reach the server manager while another
// thread makes server references and sends requests: neither order may deadlock.
TEST_F(ModelTest, HandlersAndWindowsReachTheServerManagerTogether) {
    CTestRoom lobby;
    lobby.answerWith(474, mtResult);
    lobby.answerWith(mtGetActiveServers, mtResult);
    auto model = connectTo(lobby, options());
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    std::atomic<int> handled{0};
    model->lobbyDispatcher().addMessageHandler(
        mtGetLobbyState, [&handled](CClientDataModel& m, CServerCB&, CMessage&) {
            CServerRef ref = CServerRef::fromServerId(m, 1000 + handled % 7, CServerRef::kTable);
            ++handled;
        });
    constexpr int kRounds = 200;
    std::string burst;
    for (int i = 0; i < kRounds; ++i)
        burst += CTestRoom::frame(*newMessage(mtGetLobbyState));
    lobby.pushRaw(burst);
    for (int i = 0; i < kRounds; ++i) {
        CServerRef ref = CServerRef::fromServerId(*model, 2000 + i % 7, CServerRef::kTable);
        model->requestRoutes().sendRequest(model->lobbyServer(), model->lobbyDispatcher(),
                                           newMessage(mtClientPing), nullptr);
    }
    EXPECT_TRUE(eventually([&] { return handled == kRounds; }));
}

// A window may close after the model it held servers of: its holders, copied, assigned and
// released then, reach only what they own (run under the address checks).
TEST_F(ModelTest, AServerReferenceOutlivesItsModel) {
    CTestRoom lobby;
    CTestRoom game;
    lobby.answerWith(mtClientPing, mtResult);
    std::vector<CServerRef> held;
    std::vector<std::weak_ptr<CServerCB>> entries;
    {
        auto model = connectTo(lobby, options());
        CServerManager& servers = model->serverManager();
        CServerRef connected(servers.getOrCreateServerByAddress(roomAddress(game), 0, true, false));
        ASSERT_TRUE(eventually([&] { return connected.server()->isReady(); }));
        held.push_back(connected);
        held.push_back(CServerRef::fromServerId(*model, 500, CServerRef::kTournament));
        held.push_back(CServerRef(model->lobbyServer()));
        // A request waits on the lobby while the model goes.
        model->requestRoutes().sendRequest(model->lobbyServer(), model->lobbyDispatcher(),
                                           newMessage(mtClientPing), nullptr);
        for (const CServerRef& ref : held)
            entries.push_back(ref.server()->weak_from_this());
    }
    for (const auto& entry : entries)
        EXPECT_FALSE(entry.expired()) << "a holder keeps its entry";
    EXPECT_FALSE(held[0].server()->isConnected());
    EXPECT_EQ(held[0].server()->holderCount(), 1u);
    CServerRef copy = held[0];
    EXPECT_EQ(copy.server()->holderCount(), 2u);
    copy = held[2];
    EXPECT_EQ(held[0].server()->holderCount(), 1u);
    held[1].release();
    EXPECT_TRUE(held[1].isEmpty());
    EXPECT_TRUE(entries[1].expired()) << "its last holder gone, the placeholder goes";
    held[0].release();
    EXPECT_TRUE(entries[0].expired());
    held.clear();
    // The last release starts the idle clock, the model's, which the entry shares.
    const std::shared_ptr<CServerCB> lobbyEntry = entries[2].lock();
    ASSERT_NE(lobbyEntry, nullptr) << "the copy still holds the lobby's entry";
    copy.release();
    EXPECT_EQ(lobbyEntry->holderCount(), 0u);
    EXPECT_FALSE(lobbyEntry->isIdle());
    EXPECT_TRUE(lobbyEntry->idleAt().has_value());
}

}  // namespace
}  // namespace vztest
