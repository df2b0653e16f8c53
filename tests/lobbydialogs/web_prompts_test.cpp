// The display-name, login advertising and deposit freeroll pages: one window each, what
// their closing asks of the application manager.

#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/common/LobbyDialogsHost.h"
#include "lobbydialogs/web/WebPromptDialogs.h"

namespace {

using namespace Zevaz::forms;

// Stands in as the global lobby host for as long as it lives, so what the dialogs ask of the host
// ends up in its counters and can be compared.
class RecordingLobbyHost : public ILobbyDialogsHost {
public:
    RecordingLobbyHost() { setLobbyDialogsHost(this); }
    ~RecordingLobbyHost() override { setLobbyDialogsHost(nullptr); }
    void logout() override { ++logouts; }
    bool showLoginMessage() const override { return show; }
    void setShowLoginMessage(bool on) override { stored.push_back(on); }

    int logouts = 0;
    bool show = true;
    std::vector<bool> stored;
};

class WebPromptsTest : public vztest::LobbyDialogsTest {
protected:
    WebPromptsTest() { web.navigate = false; }
    // This body runs before the members are destroyed, so leftover boxes close while the recording
    // host is still installed.
    ~WebPromptsTest() override { vztest::closeBoxes(); }

    vztest::RecordingHost web;
    RecordingLobbyHost lobby;
};

TEST_F(WebPromptsTest, TheDisplayNamePageCompletesOrLogsOut) {
    const struct {
        const char* how;
        int logouts;
    } cases[] = {{"on-complete/?name=wolf", 0}, {"close", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // One host serves both cases, so the count starts again from zero for each.
        lobby.logouts = 0;
        CEnterDisplayNameDialog* dialog =
            CEnterDisplayNameDialog::show(nullptr, model.get(), pump.get());
        ASSERT_NE(dialog, nullptr);
        // While the page is open, a second show returns the same dialog instead of making another.
        EXPECT_EQ(CEnterDisplayNameDialog::show(nullptr, model.get(), pump.get()), dialog);
        // Wrapping the text compares its characters; two plain char pointers would compare
        // addresses.
        if (kel::base::CStringUtf8(c.how) == "close")
            dialog->closeForm(0);
        else
            EXPECT_TRUE(dialog->onBannerEvent(dialog->banner(), c.how));
        // Waiting for instance() to become null matters for the loop too: the next show would
        // otherwise hand back the dialog that is still closing.
        ASSERT_TRUE(
            vztest::processUntil([] { return CEnterDisplayNameDialog::instance() == nullptr; }));
        EXPECT_EQ(lobby.logouts, c.logouts);
    }
}

// The box is the inverse of the option, both when read and when stored. With the option on, the
// box opens clear, and ticking it stores false; with the option off, it opens ticked and, left
// alone, stores false again.
TEST_F(WebPromptsTest, LoginAdvertisingHandsTheBoxToTheOption) {
    const struct {
        bool showBefore;
        bool tick;
        bool showAfter;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        lobby.show = c.showBefore;
        lobby.stored.clear();
        CLoginAdvertisingDialog* dialog =
            CLoginAdvertisingDialog::show(nullptr, model.get(), pump.get());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(CLoginAdvertisingDialog::show(nullptr, model.get(), pump.get()), dialog);
        EXPECT_EQ(dialog->dontShowCheckBox().isChecked(), !c.showBefore);
        EXPECT_EQ(vztest::shownText(dialog->closeButton()), "Close");
        if (c.tick)
            dialog->dontShowCheckBox().click();
        dialog->closeButton().click();
        ASSERT_TRUE(
            vztest::processUntil([] { return CLoginAdvertisingDialog::instance() == nullptr; }));
        // Each closing stores exactly one value, even when the option has not changed.
        EXPECT_EQ(lobby.stored, std::vector<bool>{c.showAfter});
    }
}

TEST_F(WebPromptsTest, TheDepositFreerollExistsOnce) {
    CDepositFreerollDialog* dialog = CDepositFreerollDialog::show(nullptr, model.get(), pump.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(CDepositFreerollDialog::show(nullptr, model.get(), pump.get()), dialog);
    // The dialog's own button must also release the single instance, so that a later show can
    // start afresh.
    dialog->closeButton().click();
    ASSERT_TRUE(vztest::processUntil([] { return CDepositFreerollDialog::instance() == nullptr; }));
}

}  // namespace
