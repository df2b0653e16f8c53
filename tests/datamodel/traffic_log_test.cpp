// What a session at the room leaves in the log at the client's INFO level and at DEBUG: the
// messages each way and the server references a table's requests take are traffic, written at
// DEBUG only; a connect and a lost connection are written at INFO as well.

#include <string>

#include "datamodel/requests/RequestRoutes.h"
#include "tests/datamodel/model_fixture.h"

namespace vztest {
namespace {

using namespace Zevaz::cdm;

TEST_F(ModelTest, TrafficIsLoggedAtDebugOnlyWhileConnectsAndLossesStayAtInfo) {
    const struct {
        const char* level;
        bool traffic;
    } cases[] = {{"info", false}, {"debug", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        seen.clear();
        CLogFile log(c.level);
        CTestRoom room;
        room.answerWith(mtClientPing, mtResult);
        const std::string endpoint = "127.0.0.1:" + std::to_string(room.port());
        auto model = connectTo(room, options());
        // The greeting goes both ways.
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        {
            // A request answered, as a table's window sends them, holding the server meanwhile.
            const CServerRef holder(model->lobbyServer());
            const int requester = 0;
            model->requestRoutes().sendRequest(model->lobbyServer(), model->lobbyDispatcher(),
                                               newMessage(mtClientPing), &requester);
            ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
                return n.kind() == ntResponse && n.requester() == &requester;
            }));
        }
        room.dropConnections();
        ASSERT_TRUE(waitForKind(*model, ntDisconnected));
        ASSERT_TRUE(log.waitFor("Lost the connection to " + endpoint));
        const std::string text = log.text();
        EXPECT_NE(text.find("Connected to " + endpoint), std::string::npos);
        for (const std::string& traffic :
             {"SENT to " + endpoint, "RECEIVED from " + endpoint, std::string("ServerCB addRef = "),
              std::string("ServerCB releaseRef = ")}) {
            EXPECT_EQ(text.find(traffic) != std::string::npos, c.traffic) << traffic;
        }
    }
}

}  // namespace
}  // namespace vztest
