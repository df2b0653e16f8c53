// The web login window: its page command, the credentials it hands over, and the template
// operations every web-page dialog shares.

#include "account/login/LoginHtmlDialog.h"
#include "account_fixture.h"
#include "datamodel/model/Notification.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CLoginHTMLDialog;

// The web login over a fixture skin whose "/login" holds the page's banner.
class WebLoginTest : public ::testing::Test {
protected:
    class OnFixture : public CLoginHTMLDialog {
    public:
        explicit OnFixture(Zevaz::gui::CResLoader& loader)
            : CLoginHTMLDialog(nullptr, nullptr, false), m_loader(loader) {
            setDeleteWhenFinished(false);
        }
        Zevaz::gui::CResLoader& getResLoader() const override { return m_loader; }
        CGlobalStrings* skinStrings() const override { return nullptr; }
        int closedWith = -2;
        void onClose(int code) override {
            closedWith = code;
            CLoginHTMLDialog::onClose(code);
        }

    private:
        Zevaz::gui::CResLoader& m_loader;
    };

    WebLoginTest() {
        skin.loadLayout(R"(<skin><login><pos x="0" y="0" w="300" h="200"/>
            <banner><pos x="0" y="0" w="300" h="200"/></banner></login></skin>)");
    }
    // Runs a page command and the turns its closing takes.
    bool command(OnFixture& dialog, const char* text) {
        const bool handled = dialog.onBannerEvent(dialog.banner(), text);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return handled;
    }

    vztest::SkinFixture skin;
};

TEST_F(WebLoginTest, OnlyTheExactLoginCommandFillsTheMembersAndCloses) {
    const struct {
        const char* command;
        bool handled;
        const char* login;
        const char* password;
    } cases[] = {
        {"on-login?login=Ann%20Lee&password=p%2Bw+d", true, "Ann Lee", "p+w+d"},
        {"on-login", true, "", ""},
        {"on-loginx?login=eve", false, "", ""},
        {"local?login=eve", false, "", ""},
        {"on-close", true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        OnFixture dialog(skin.loader());
        dialog.createTopLevel(nullptr);
        ASSERT_TRUE(dialog.isCreated());
        EXPECT_EQ(dialog.getLayoutPath(), "/login");
        EXPECT_EQ(dialog.getDialogType(), "/login");
        EXPECT_EQ(CLoginHTMLDialog::current(), &dialog);
        EXPECT_EQ(command(dialog, c.command), c.handled);
        EXPECT_EQ(dialog.login, c.login);
        EXPECT_EQ(dialog.password, c.password);
        const bool closes =
            CStringUtf8(c.command).startsWith("on-login?") || CStringUtf8(c.command) == "on-login";
        EXPECT_EQ(dialog.closedWith, closes ? 1 : CStringUtf8(c.command) == "on-close" ? 0 : -2);
    }
    EXPECT_EQ(CLoginHTMLDialog::current(), nullptr);
}

TEST_F(WebLoginTest, ATokenStandsInForNameAndPassword) {
    OnFixture dialog(skin.loader());
    dialog.createTopLevel(nullptr);
    command(dialog, "on-login?login=ann&email=ann%40example.org&password=pw");
    // Without a data model only the nick counts as a login name.
    EXPECT_EQ(dialog.loginName(), "ann");
    EXPECT_EQ(dialog.credential(), "pw");
    dialog.auth = "token-1";
    EXPECT_EQ(dialog.loginName(), "");
    EXPECT_EQ(dialog.credential(), "token-1");
}

TEST(WebLoginNames, TheFirstAllowedKindIsTheLoginName) {
    const struct {
        bool nick, email, phone;
        const char* auth;
        const char* expected;
    } cases[] = {{true, true, true, "", "ann"},
                 {false, true, false, "", "ann@example.org"},
                 {false, false, true, "", "+1 555"},
                 {false, false, false, "", ""},
                 {true, true, true, "token", ""}};
    for (const auto& c : cases) {
        Zevaz::CMiniConfigValues config;
        config.UseNickAsLoginAtAuthentication = c.nick;
        config.UseEmailAsLoginAtAuthentication = c.email;
        config.UsePhoneAsLoginAtAuthentication = c.phone;
        EXPECT_EQ(Zevaz::forms::webLoginName("ann", "ann@example.org", "+1 555", c.auth, config),
                  c.expected);
    }
    // A missing login falls to the next allowed kind.
    Zevaz::CMiniConfigValues all;
    all.UseEmailAsLoginAtAuthentication = true;
    EXPECT_EQ(Zevaz::forms::webLoginName("", "ann@example.org", "", "", all), "ann@example.org");
}

}  // namespace
