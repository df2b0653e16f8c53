// The connection state window: one line per server, its text and picture following the
// server entry's state, the game line only when wanted and an application server exists.

#include "datamodel/model/ClientDataModel.h"
#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/connection/ConnectionStateDialog.h"
#include "skins/loader/ResLoader.h"

namespace {

using Zevaz::forms::CConnectionStateDialog;

class ConnectionStateTest : public vztest::LobbyDialogsTest {
protected:
    const Zevaz::cdm::CServerAddress lobbyAddress{"lobby.test", 7000};

    void setLobbyState(std::int32_t state) {
        Zevaz::CServerInfo info;
        info.id = 1;
        model->serverInfos().update(info, "lobby", lobbyAddress);
        model->serverInfos().setConnectionState(lobbyAddress, state);
    }

    std::unique_ptr<CConnectionStateDialog> open(bool showGameServer) {
        auto dialog = std::make_unique<CConnectionStateDialog>(
            model.get(), pump.get(), model->serverInfos(), model->serverManager(), showGameServer);
        dialog->setDeleteWhenFinished(false);
        dialog->createDialog(nullptr);
        dialog->show(true);
        vztest::settle();
        return dialog;
    }

    // The one lobby picture shown (0 good, 1 bad, 2 unknown), -1 for none or several.
    static int shownLobbyImage(CConnectionStateDialog& dialog) {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (!dialog.lobbyImage(i).window().isHidden())
                shown = shown == -1 ? i : -2;
        return shown < 0 ? -1 : shown;
    }
};

TEST_F(ConnectionStateTest, TheLobbyLineFollowsTheStateAndAnUnknownStateChangesNothing) {
    struct Case {
        std::int32_t state;
        const char* text;
        int image;
    };
    // Each case starts from "Connected" with the good picture.
    const Case cases[] = {
        {0, "Lobby server Inactive", 2},     {1, "Lobby server Disconnected", 1},
        {2, "Lobby server Connected", 0},    {3, "Lobby server Connecting", 2},
        {4, "Lobby server Connected", 0},    {5, "Lobby server Disconnected", 1},
        {6, "Lobby server Disconnected", 1}, {7, "Lobby server Connected", 0},
        {1000, "Lobby server Connected", 0},
    };
    setLobbyState(4);
    auto dialog = open(false);
    ASSERT_TRUE(dialog->isCreated());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        setLobbyState(4);
        dialog->onNotification(
            std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntConnected).get());
        setLobbyState(c.state);
        dialog->onNotification(
            std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntDisconnected).get());
        EXPECT_STREQ(vztest::shownText(dialog->lobbyText()).c_str(), c.text);
        EXPECT_EQ(shownLobbyImage(*dialog), c.image);
    }
    setLobbyState(4);
    dialog->onNotification(std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntReady).get());
    screenshot(dialog->qtWidget(), "connection_state.png");
    dialog->closeForm(0);
}

TEST_F(ConnectionStateTest, WithoutAnEntryOrAGameServerTheLinesReadInactive) {
    // No lobby entry at all; the game line is wanted, but no application server exists.
    for (bool wanted : {false, true}) {
        SCOPED_TRACE(wanted);
        auto dialog = open(wanted);
        ASSERT_TRUE(dialog->isCreated());
        EXPECT_STREQ(vztest::shownText(dialog->lobbyText()).c_str(), "Lobby server Inactive");
        EXPECT_EQ(shownLobbyImage(*dialog), 2);
        EXPECT_TRUE(dialog->gameText().window().isHidden());
        EXPECT_STREQ(vztest::shownText(dialog->gameText()).c_str(), "Game server Inactive");
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(dialog->gameImage(i).window().isHidden());
        dialog->closeForm(0);
    }
}

// The window is the size its layout gives: it took the 400x300 picture of the About window,
// and its two lines and OK stood in a window with an empty band below them.
TEST_F(ConnectionStateTest, TheWindowIsTheSizeOfItsLayout) {
    setLobbyState(4);
    auto dialog = open(true);
    ASSERT_TRUE(dialog->isCreated());
    const Zevaz::scl::CPosition layout =
        Zevaz::gui::readPosition(dialog->getResLoader().findNode(dialog->getLayoutPath() + "/pos"));
    const Zevaz::scl::CPosition client = dialog->getClientRect();
    EXPECT_EQ(client.w, layout.w);
    EXPECT_EQ(client.h, layout.h);
    dialog->closeForm(0);
}

}  // namespace
