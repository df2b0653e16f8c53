// The login prompts: one at a time, table layout over tables, credentials kept only on OK.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialog_fixture.h"
#include "dialogs/utils/LoginPrompts.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::utils;

// Writes its steps into the host's log, so calls on the dialog and calls on the host form one
// sequence whose order can be compared. The log is held by reference and has to outlive the
// dialog.
struct FakeDialog : ILoginDialogPrompt {
    explicit FakeDialog(std::vector<std::string>& log, int endCode) : m_log(log), m_end(endCode) {}
    void setCredentials(const CStringUtf8& user, const CStringUtf8& password, bool save) override {
        m_log.push_back("fill " + std::string(user.c_str()) + "/" + password.c_str() +
                        (save ? "/save" : ""));
    }
    int runModal(Zevaz::gui::IZevazDialog* parent) override {
        // The parent is used without a null check, so the prompt code has to supply a window: when
        // the caller passes none, the log shows "/lobby", the host's main window.
        m_log.push_back("modal over " + std::string(parent->getLayoutPath().c_str()));
        return m_end;
    }
    CStringUtf8 userName() const override { return "typed"; }
    CStringUtf8 password() const override { return "secret"; }
    bool saveFlag() const override { return true; }
    // Returned in every mode, but it reaches the login call only from the code step; the plain
    // prompt logs in with an empty code.
    CStringUtf8 thirdText() const override { return "123456"; }
    std::vector<std::string>& m_log;
    int m_end;
};

// Laid out, as every dialog, from the client skin.
struct FakeTfa : ITfaCodeDialogPrompt {
    FakeTfa(std::vector<std::string>& log, bool& deleted, Zevaz::gui::CResLoader& skin)
        : m_log(log), m_deleted(deleted), m_skin(skin) {}
    // The dialog is owned by the prompt code, so its destruction can be seen just through this
    // flag in the host.
    ~FakeTfa() override { m_deleted = true; }
    CStringUtf8 layoutPath() const override { return "/tfa_code"; }
    bool hasLayout() const override { return m_skin.hasNode(layoutPath()); }
    int runModal(Zevaz::gui::IZevazDialog*) override {
        m_log.push_back("tfa modal");
        // Differs from the login dialog's 1 and 2, so a test can tell which dialog produced the
        // result.
        return 7;
    }
    std::vector<std::string>& m_log;
    bool& m_deleted;
    Zevaz::gui::CResLoader& m_skin;
};

class FakeHost : public ILoginPromptHost {
public:
    Zevaz::gui::IZevazDialog* mainWindow() override { return lobby; }
    CLoginCredentials loadCredentials() override { return saved; }
    void saveCredentials(const CLoginCredentials& credentials) override {
        saved = credentials;
        log.push_back("saved");
    }
    // True means an open dialog was raised and no new one is needed; false lets the caller create
    // one. Nothing is logged in the false case.
    bool bringLoginDialogToFront(bool toCodeStep) override {
        if (loginOpen)
            log.push_back(toCodeStep ? "front code step" : "front");
        return loginOpen;
    }
    bool bringTfaPanelToFront() override {
        if (tfaOpen)
            log.push_back("tfa front");
        return tfaOpen;
    }
    std::unique_ptr<ILoginDialogPrompt> createLoginDialog(Zevaz::cdm::CClientDataModel*, void*,
                                                          bool tablePrompt, int mode) override {
        log.push_back(std::string("create ") + (tablePrompt ? "table" : "lobby") + " mode " +
                      std::to_string(mode));
        return std::make_unique<FakeDialog>(log, endCode);
    }
    std::unique_ptr<ITfaCodeDialogPrompt> createTfaCodeDialog(Zevaz::cdm::CClientDataModel*, void*,
                                                              bool) override {
        // Reset before the new dialog is made, so a true value afterwards belongs to this dialog
        // and not to an earlier one.
        tfaDeleted = false;
        return std::make_unique<FakeTfa>(log, tfaDeleted, *clientSkin);
    }
    void setLoginDialogShown() override { log.push_back("shown"); }
    // Tells the two kinds of login apart in the log: the code step passes this 'E', the plain
    // prompt passes '_'.
    std::int32_t currentLoginValue() const override { return 'E'; }
    void login(const CStringUtf8& user, const CStringUtf8& password, const CStringUtf8& code,
               std::int32_t value, Zevaz::gui::IZevazDialog*) override {
        log.push_back("login " + std::string(user.c_str()) + "/" + password.c_str() + "/" +
                      code.c_str() + "/" + static_cast<char>(value));
    }

    Zevaz::gui::IZevazDialog* lobby = nullptr;
    Zevaz::gui::CResLoader* clientSkin = nullptr;
    // The entered mark starts as false, so a true value later shows that a confirmed prompt
    // replaced the credentials.
    CLoginCredentials saved{"stored", "pw", true, false};
    bool loginOpen = false;
    bool tfaOpen = false;
    bool tfaDeleted = false;
    int endCode = 1;
    std::vector<std::string> log;
};

class LoginPromptsTest : public ::testing::Test {
protected:
    LoginPromptsTest() {
        skin.loadLayout(R"(<skin><lobby/></skin>)");
        tableSkin.loadLayout(R"(<skin><table/></skin>)");
        host.lobby = &lobby;
        host.clientSkin = &skin.loader();
    }
    // The skins come before the dialogs because the initializers of the dialogs call their
    // loaders; members are built in the order of declaration.
    vztest::SkinFixture skin;  // the client skin
    vztest::SkinFixture tableSkin{"table"};
    vztest::TestDialog lobby{skin.loader(), nullptr, nullptr, nullptr, "/lobby"};
    vztest::TestDialog table{tableSkin.loader(), nullptr, nullptr, nullptr, "/table"};
    Zevaz::cdm::CClientDataModel model{Zevaz::cdm::CClientDataModelOptions{}};
    FakeHost host;
};

TEST_F(LoginPromptsTest, ConfirmedPromptSavesAndLogsIn) {
    EXPECT_TRUE(runLoginDialog(&model, &model.session(), nullptr, nullptr, host));
    // Stored credentials are filled in and the dialog is reported as shown before the modal run
    // blocks. Saving comes before the login, which uses what was typed, not what was stored.
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"create lobby mode 0", "fill stored/pw/save", "shown",
                                        "modal over /lobby", "saved", "login typed/secret//_"}));
    EXPECT_EQ(host.saved.userName, "typed");
    EXPECT_TRUE(host.saved.entered);
}

TEST_F(LoginPromptsTest, TablePromptAndLoginUnderWay) {
    // A login already running doesn't suppress the prompt or the saving, and the result is still
    // true; just the login call is left out.
    model.session().loginInProgress = true;
    EXPECT_TRUE(runLoginDialog(&model, &model.session(), nullptr, &table, host));
    EXPECT_EQ(host.log.front(), "create table mode 0");
    EXPECT_EQ(host.log.back(), "saved");  // no second login while one is under way
}

TEST_F(LoginPromptsTest, CancelLeavesTheCredentials) {
    host.endCode = 2;
    EXPECT_FALSE(runLoginDialog(&model, &model.session(), nullptr, &table, host));
    EXPECT_EQ(host.saved.userName, "stored");
    EXPECT_FALSE(host.saved.entered);
    // The modal run is the last step, so a cancel is followed by neither saving nor login.
    EXPECT_EQ(host.log.back(), "modal over /table");
}

TEST_F(LoginPromptsTest, OpenDialogIsOnlyBroughtForward) {
    host.loginOpen = true;
    // False although a dialog is open: nothing was confirmed by this call, and no second dialog is
    // created.
    EXPECT_FALSE(runLoginDialog(&model, &model.session(), nullptr, nullptr, host));
    EXPECT_EQ(host.log, (std::vector<std::string>{"front"}));
}

TEST_F(LoginPromptsTest, CodePromptUsesTheSkinnedDialogWhenTheSkinHasIt) {
    // Without the node: the login dialog in its code mode.
    EXPECT_EQ(runLoginDialogEx(&model, &model.session(), nullptr, nullptr, host), 1);
    EXPECT_EQ(host.log.front(), "create lobby mode 1");
    // The code step passes on the typed code and the host's current login value, where the plain
    // prompt had an empty code and '_'.
    EXPECT_EQ(host.log.back(), "login typed/secret/123456/E");
    // The code dialog is created first to ask whether its layout exists, and must be released
    // again when the login dialog takes its place.
    EXPECT_TRUE(host.tfaDeleted);

    host.log.clear();
    host.loginOpen = true;
    // Still without the node: the open login dialog is switched to its code step, and 0 reports
    // that no new prompt ran.
    EXPECT_EQ(runLoginDialogEx(&model, &model.session(), nullptr, nullptr, host), 0);
    EXPECT_EQ(host.log, (std::vector<std::string>{"front code step"}));

    host.log.clear();
    // Reloading the same fixture keeps the host's loader pointer usable. loginOpen is still true
    // from the step above, yet the skinned dialog takes over and the login dialog is not raised.
    skin.loadLayout(R"(<skin><lobby/><tfa_code/></skin>)");
    EXPECT_EQ(runLoginDialogEx(&model, &model.session(), nullptr, nullptr, host), 7);
    EXPECT_EQ(host.log, (std::vector<std::string>{"tfa modal"}));
    EXPECT_TRUE(host.tfaDeleted);

    host.log.clear();
    // An open code panel is raised before anything else is tried, so the log holds no modal run
    // and the result is 0.
    host.tfaOpen = true;
    EXPECT_EQ(runLoginDialogEx(&model, &model.session(), nullptr, nullptr, host), 0);
    EXPECT_EQ(host.log, (std::vector<std::string>{"tfa front"}));
}

// Over a table window, drawn from a table skin, the code dialog still comes from the client
// skin: that skin alone decides between the code dialog and the login window.
TEST_F(LoginPromptsTest, OverATableTheClientSkinDecidesOnTheCodeDialog) {
    skin.loadLayout(R"(<skin><lobby/><tfa_code/></skin>)");
    // The table skin has no such node at this point, so a result of 7 can come only from asking
    // the client skin.
    EXPECT_EQ(runLoginDialogEx(&model, &model.session(), nullptr, &table, host), 7);
    EXPECT_EQ(host.log, (std::vector<std::string>{"tfa modal"}));

    host.log.clear();
    skin.loadLayout(R"(<skin><lobby/></skin>)");
    // The reverse arrangement: the node is now in the table skin alone. Asking the parent's skin
    // would give 7; the expected 1 comes from the login dialog in code mode.
    tableSkin.loadLayout(R"(<skin><table/><tfa_code/></skin>)");
    EXPECT_EQ(runLoginDialogEx(&model, &model.session(), nullptr, &table, host), 1);
    EXPECT_EQ(host.log.front(), "create table mode 1");
    EXPECT_TRUE(host.tfaDeleted);
}

}  // namespace
