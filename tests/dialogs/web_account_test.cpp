// The web account dialogs: registration with the login methods and the remembered password,
// the phone, verification and activation commands, the financial history page.

#include <gtest/gtest.h>

#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/web/WebAccountDialogs.h"
#include "tests/support/qt/RunScript.h"
#include "web_fixture.h"

namespace {

using kel::base::CStringUtf8;
using vztest::OnSkin;
using namespace Zevaz::forms;

// The registration dialog with the result it closed with.
class Registration : public OnSkin<CNewAccountHTMLDialog> {
public:
    using OnSkin::OnSkin;
    // The code is stored before the base handles the close, so it is on record whatever the base
    // does with the window afterwards.
    void closeForm(int code) override {
        closedWith = code;
        OnSkin::closeForm(code);
    }
    // Stays -1 until the form closes, which tells a dialog that never closed from one that closed
    // with code 1.
    int closedWith = -1;
};

// Every test here builds its dialogs over one skin, with one layout node for each kind of dialog.
// All nodes but financial-history name page.html as the banner's address; that one has no params,
// so its banner starts without an address.
class WebAccountTest : public vztest::NotificationFixture {
protected:
    WebAccountTest() {
        skin.write("page.html", vztest::kFixturePage);
        skin.loadLayout(R"(<skin><rpath src="/"/>
            <create-new-account><banner><pos x="0" y="0" w="200" h="150"/>
              <params url="page.html"/></banner></create-new-account>
            <change-phone><banner><pos x="0" y="0" w="200" h="150"/>
              <params url="page.html"/></banner></change-phone>
            <user-verification><banner><pos x="0" y="0" w="200" h="150"/>
              <params url="page.html"/></banner></user-verification>
            <activate-account><banner><pos x="0" y="0" w="200" h="150"/>
              <params url="page.html"/></banner></activate-account>
            <financial-history><banner><pos x="0" y="0" w="200" h="150"/></banner>
              </financial-history>
            </skin>)");
        skin.loader().setAspectRatio(0);
        pump->resume();
    }
    // This body runs before the members and the base fixture are destroyed, so the boxes close and
    // the follow-up work settles while skin, host and model still exist. The login flag is put
    // back because the registration cases set it on the session.
    ~WebAccountTest() override {
        vztest::closeBoxes();
        model->session().loggedIn = false;
    }

    vztest::SkinFixture skin;
    // Registers itself as the web form host when constructed, so it is in place before a test body
    // creates its first dialog.
    vztest::RecordingHost host;
};

TEST_F(WebAccountTest, RegistrationSavesAndLogsInWithTheAllowedLogin) {
    const struct {
        const char* name;
        const char* command;
        Zevaz::gui::CLoginMethods methods;
        bool remember;
        bool loggedIn;
        // When this is null, savedPassword is not read either.
        const char* savedLogin;  // null: nothing saved
        const char* savedPassword;
        bool logsIn;
    } cases[] = {
        {"nick stands for login",
         "on-register?nick=bob&password=pw",
         {true, false, false},
         false,
         false,
         "bob",
         "",
         true},
        {"login wins over nick",
         "on-register?login=al&nick=bob&password=pw",
         {true, false, false},
         true,
         false,
         "al",
         "pw",
         true},
        {"e-mail when nicks are not allowed",
         "on-register?nick=bob&email=b%40x.io&password=pw",
         {false, true, false},
         false,
         false,
         "b@x.io",
         "",
         true},
        {"phone as the last choice",
         "on-register?phone=%2B4411&password=pw",
         {false, false, true},
         false,
         false,
         "+4411",
         "",
         true},
        {"no usable login",
         "on-register?email=&password=pw",
         {true, true, true},
         true,
         false,
         nullptr,
         nullptr,
         false},
        {"already logged in",
         "on-register?nick=bob&password=pw",
         {true, false, false},
         true,
         true,
         "bob",
         "pw",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.methods = c.methods;
        host.remember = c.remember;
        // One host serves all rows, so its records are emptied first; otherwise the size checks
        // below would count entries of earlier rows.
        host.saved.clear();
        host.logins.clear();
        model->session().loggedIn = c.loggedIn;
        auto dialog =
            std::make_unique<Registration>(skin.loader(), model.get(), pump.get(), "", "");
        dialog->createTopLevel(nullptr);
        dialog->show(true);
        EXPECT_TRUE(dialog->onBannerEvent(dialog->banner(), c.command));
        if (c.savedLogin == nullptr) {
            EXPECT_TRUE(host.saved.empty());
        } else {
            // Stops the test here if nothing was saved, because the next lines index the first
            // entry.
            ASSERT_EQ(host.saved.size(), 1u);
            EXPECT_EQ(host.saved[0].login, c.savedLogin);
            // The password is saved only when the host remembers passwords: with remember false,
            // password=pw is stored as an empty string next to the login.
            EXPECT_EQ(host.saved[0].password, c.savedPassword);
            EXPECT_EQ(host.saved[0].remember, c.remember);
        }
        // Saving and logging in are independent. In the "already logged in" row bob and pw are
        // saved, yet no login is started.
        ASSERT_EQ(host.logins.size(), c.logsIn ? 1u : 0u);
        if (c.logsIn) {
            // The login uses the password from the command even in the rows where an empty one was
            // saved.
            EXPECT_EQ(host.logins[0].password, "pw");
        }
        // The player is told; the dialog closes once the box is.
        ASSERT_TRUE(vztest::processUntil([] { return !vztest::openBoxes().empty(); }));
        // The open box holds the dialog; it goes away on a later turn after the box is closed,
        // hence the second wait.
        EXPECT_TRUE(dialog->isCreated());
        vztest::closeBoxes();
        ASSERT_TRUE(vztest::processUntil([&] { return !dialog->isCreated(); }));
        // The code is 1 in every row, including the one where no login could be found and nothing
        // was saved.
        EXPECT_EQ(dialog->closedWith, 1);
    }
}

// A bare command carries no data, so the login "me" and password "pw" given to the constructor are
// not saved and no box appears. The dialog still closes with 1, as it does after a real
// registration.
TEST_F(WebAccountTest, RegistrationWithoutQueryClosesAtOnce) {
    auto dialog =
        std::make_unique<Registration>(skin.loader(), model.get(), pump.get(), "me", "pw");
    dialog->createTopLevel(nullptr);
    dialog->show(true);
    EXPECT_TRUE(dialog->onBannerEvent(dialog->banner(), "on-register"));
    // The close may finish only on a later turn of the event loop, so it is waited for.
    ASSERT_TRUE(vztest::processUntil([&] { return !dialog->isCreated(); }));
    EXPECT_EQ(dialog->closedWith, 1);
    EXPECT_TRUE(vztest::openBoxes().empty());
    EXPECT_TRUE(host.saved.empty());
}

// The dialogs are never given a window here; the commands are passed straight to onBannerEvent.
// Its result says whether the command was recognised, not whether it brought usable data.
TEST_F(WebAccountTest, PagesReportPhoneVerificationAndActivation) {
    OnSkin<CChangePhoneNumberHTMLDialog> phone(skin.loader(), model.get(), pump.get());
    // The command is accepted without a phoneNumber parameter, but the number stays empty.
    EXPECT_TRUE(phone.onBannerEvent(phone.banner(), "on-phone-number-changed/?other=1"));
    EXPECT_EQ(phone.phoneNumber(), "");
    EXPECT_TRUE(
        phone.onBannerEvent(phone.banner(), "on-phone-number-changed/?phoneNumber=%2B3712345"));
    // %2B is decoded to a plus sign.
    EXPECT_EQ(phone.phoneNumber(), "+3712345");
    EXPECT_FALSE(phone.onBannerEvent(phone.banner(), "on-something-else"));

    OnSkin<CVerificationHTMLDialog> verification(skin.loader(), model.get(), pump.get());
    EXPECT_TRUE(verification.onBannerEvent(verification.banner(), "on-user-verified/?ok=1"));
    // The same command without its query part is not accepted.
    EXPECT_FALSE(verification.onBannerEvent(verification.banner(), "on-user-verified"));

    OnSkin<CActivateAccountHTMLDialog> activation(skin.loader(), model.get(), pump.get());
    EXPECT_TRUE(activation.onBannerEvent(activation.banner(), "on-user-activated"));
    EXPECT_TRUE(activation.activated());
    EXPECT_FALSE(activation.onBannerEvent(activation.banner(), "select-file"));
    // The flag follows the latest command: one the dialog does not handle clears the activation
    // reported just before.
    EXPECT_FALSE(activation.activated());
}

TEST_F(WebAccountTest, ActivationPageGetsTheLastNick) {
    // Keeps the host from loading a page, so the address the dialog put together can be read as it
    // stands. It has to be set before the window and its banner are created.
    host.navigate = false;
    host.userNick = "saved&nick";
    OnSkin<CActivateAccountHTMLDialog> activation(skin.loader(), model.get(), pump.get());
    activation.createTopLevel(nullptr);
    const std::string source = activation.banner()->configuredUrl().c_str();
    EXPECT_NE(source.find("widgetType=user-activation"), std::string::npos) << source;
    // The ampersand in the nick must arrive as %26; left as it is, it would end the value at
    // "saved" and start another parameter.
    EXPECT_NE(source.find("nick=saved%26nick"), std::string::npos) << source;
}

TEST_F(WebAccountTest, FinancialHistoryWithoutAddressShowsTheMessagePage) {
    OnSkin<CFinancialHistoryWebDialog> history(skin.loader(), model.get(), pump.get());
    history.createTopLevel(nullptr);
    ASSERT_TRUE(history.bannerWindowExists());
    // The page loads asynchronously, so its text is polled until the message appears.
    ASSERT_TRUE(vztest::processUntil([&] {
        return vztest::runScript(*history.banner(), "document.body.innerText").startsWith("404");
    }));
    // Showing the message page leaves the configured address empty.
    EXPECT_TRUE(history.banner()->configuredUrl().isEmpty());
}

}  // namespace
