// The nick change panel against a local HTTPS web-services server: the availability check two
// seconds after typing (the timer fired by the test), the cache of answers, the checks before
// the change and the change itself.

#include <string>
#include <vector>

#include "account/nick/ChangeNickPanel.h"
#include "account/profile/AccountChecks.h"
#include "account_fixture.h"
#include "app/manager/AppWebServices.h"
#include "config/MiniConfig.h"
#include "tests/support/web/TestWebServer.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CScriptedReply;
using Zevaz::forms::CChangeNickPanel;

// Replaces the panel's three message hooks, so each text lands in a vector the test can read and
// the base versions do not run.
class RecordingNickPanel : public CChangeNickPanel {
public:
    using CChangeNickPanel::CChangeNickPanel;
    std::vector<std::string> warnings, infos, errors;

protected:
    void warnAbout(const CStringUtf8& text) override { warnings.push_back(text.c_str()); }
    void tellChanged(const CStringUtf8& text) override { infos.push_back(text.c_str()); }
    void showError(const CStringUtf8& text) override { errors.push_back(text.c_str()); }
};

// The minimum is four code points, not bytes: "b\xC3\xB6\xC3\xB6" has five bytes but three code
// points and is too short, and one more letter makes it long enough. With plain characters
// required, that short nick still reports its length, so length is checked before characters.
// Underscore, digits and @ pass as plain characters.
TEST(NickChecks, LengthCharactersAndTheCurrentNick) {
    Zevaz::CMiniConfigValues config;
    config.MinNicknameLength = 4;
    config.AllowOnlyAlphanumericCharactersInPlayerName = true;
    const struct {
        const char* nick;
        bool plainOnly;
        const char* key;  // null: accepted
    } cases[] = {
        {"bob", true, "dlg.new-account.msg-nolong-userid"},
        {"b\xC3\xB6\xC3\xB6", true, "dlg.new-account.msg-nolong-userid"},  // 3 code points
        {"b\xC3\xB6\xC3\xB6x", true, "dlg.new-account.msg-novalid-userid"},
        {"b\xC3\xB6\xC3\xB6x", false, nullptr},
        {"alice", true, "dlg.change-nick.err.nick-is-the-same"},
        {"Alice", true, nullptr},  // byte-wise: another nick
        {"bob_2@x", true, nullptr},
    };
    for (const auto& c : cases) {
        // Each row sets the character rule anew, which lets the same nick be refused in one row
        // and accepted in the next.
        config.AllowOnlyAlphanumericCharactersInPlayerName = c.plainOnly;
        const Zevaz::forms::CFormProblem problem =
            Zevaz::forms::nickChangeProblem(c.nick, "alice", config);
        // A null key means the nick was accepted, so the returned pointer itself must be null.
        if (c.key)
            EXPECT_STREQ(problem.messageKey, c.key) << c.nick;
        else
            EXPECT_EQ(problem.messageKey, nullptr) << c.nick;
    }
}

class ChangeNickTest : public vztest::AccountFixture {
protected:
    // The base SetUp comes first because the later steps work on what it prepares. The web server
    // is a member and already exists by then, so its base URL can be handed to the client.
    void SetUp() override {
        AccountFixture::SetUp();
        trustLocalServersAndLogIn();
        useWebServices(web.baseUrl() + "/svc/");
        web.route(
            "POST", "/svc/clientapi/users/nickname-availability-check",
            [](const vztest::CRecordedRequest& request) {
                // The nick may arrive in the raw body or as a parsed form field, and either is
                // enough. Only "carol" is free: "caro" and "dave" do not contain it and are
                // answered as taken.
                bool free = request.body.find("carol") != std::string::npos;
                for (const auto& [name, value] : request.formFields)
                    free = free || (name == "nick" && value == "carol");
                return CScriptedReply::json(std::string("{\"code\":0,\"data\":{\"available\":") +
                                            (free ? "true" : "false") + "}}");
            });
        web.route(
            "POST", "/svc/clientapi/users/change-nick",
            CScriptedReply::json("{\"code\":0,\"data\":{\"canChange\":true,\"requiredPoints\":"
                                 "250,\"remainingPoints\":0,\"receivedPoints\":0}}"));
    }
    // A failed ASSERT in here leaves only this helper, not the test that called it.
    void open(RecordingNickPanel& panel) {
        panel.setDeleteWhenFinished(false);
        panel.createTopLevel(nullptr);
        ASSERT_TRUE(panel.isCreated());
        panel.show(true);
        turn();
    }
    static Zevaz::cc::CNickChangeInfo allowed() {
        Zevaz::cc::CNickChangeInfo info;
        info.loaded = true;
        info.canChange = true;
        info.requiredPoints = 250;
        info.remainingPoints = 120;
        return info;
    }
    // Types the nick and, when the check timer runs, lets it expire.
    static void typeAndWait(CChangeNickPanel& panel, const char* nick) {
        vztest::typeInto(panel.nickEdit(), nick);
        // A nick that starts no check leaves no timer, and then there is nothing to deliver. This
        // lets the helper serve fresh nicks and cached ones alike.
        if (Zevaz::scl::CTimer* timer = panel.findTimer(CChangeNickPanel::kCheckTimerId))
            panel.deliverTimer(timer);
    }
    std::size_t checks() const {
        std::size_t n = 0;
        // Adds one for each matching path, so requests to other addresses, such as the change
        // itself, stay out of the count.
        for (const auto& r : web.requests())
            n += r.path == "/svc/clientapi/users/nickname-availability-check";
        return n;
    }

    vztest::CTestWebServer web{vztest::CTestWebServer::EScheme::https};
};

TEST_F(ChangeNickTest, ATypedNickIsCheckedOnceAfterTheDelayAndTheCacheAnswersAgain) {
    RecordingNickPanel panel(manager.dataModel(), manager.notificationPump(),
                             &manager.dataModel()->account(), nullptr,
                             manager.webServices().webServicesRequestor(), allowed());
    open(panel);
    EXPECT_TRUE(panel.nickEdit().window().isEnabled());
    EXPECT_FALSE(panel.changeButton().window().isEnabled());

    // Two keystrokes: one timer, restarted; nothing is sent before it expires.
    vztest::typeInto(panel.nickEdit(), "caro");
    // Both edits happen before the timer is delivered, so "caro" must never reach the server. The
    // single request counted further down belongs to "carol".
    vztest::typeInto(panel.nickEdit(), "carol");
    ASSERT_NE(panel.findTimer(CChangeNickPanel::kCheckTimerId), nullptr);
    EXPECT_EQ(checks(), 0u);
    // Delivering the timer by hand replaces the two-second wait. The state is read before the
    // event loop runs again, so it shows the check under way and not yet its answer.
    panel.deliverTimer(panel.findTimer(CChangeNickPanel::kCheckTimerId));
    EXPECT_EQ(panel.checkState(), CChangeNickPanel::kChecking);
    EXPECT_TRUE(panel.checkingMark().window().isVisible());
    ASSERT_TRUE(
        vztest::processUntil([&] { return panel.checkState() == CChangeNickPanel::kChecked; }));
    EXPECT_EQ(checks(), 1u);
    EXPECT_TRUE(panel.availableMark().window().isVisible());
    EXPECT_TRUE(panel.changeButton().window().isEnabled());
    screenshot(panel.qtWidget(), "change_nick_panel.png");

    // A taken nick; then back to the free one: the cache answers without a request.
    typeAndWait(panel, "dave");
    ASSERT_TRUE(
        vztest::processUntil([&] { return panel.checkState() == CChangeNickPanel::kChecked; }));
    EXPECT_TRUE(panel.unavailableMark().window().isVisible());
    EXPECT_FALSE(panel.changeButton().window().isEnabled());
    typeAndWait(panel, "carol");
    // There is no processUntil here on purpose of the check: a cached answer must be in place as
    // soon as the timer has been dealt with. The two requests counted next are the first "carol"
    // and "dave".
    EXPECT_EQ(panel.checkState(), CChangeNickPanel::kChecked);
    EXPECT_EQ(checks(), 2u);

    // A short nick starts no check; the current nick clears the marks.
    vztest::typeInto(panel.nickEdit(), "ab");
    // Typing a nick that cannot be checked must also leave no earlier timer running, or a check
    // would go out for text no longer in the field.
    EXPECT_EQ(panel.findTimer(CChangeNickPanel::kCheckTimerId), nullptr);
    vztest::typeInto(panel.nickEdit(), "alice");
    EXPECT_EQ(panel.findTimer(CChangeNickPanel::kCheckTimerId), nullptr);
    EXPECT_FALSE(panel.availableMark().window().isVisible());
    EXPECT_FALSE(panel.unavailableMark().window().isVisible());
    // The handler is called directly, so the checks before the change run whatever state the
    // button is in. The refusal arrives through warnAbout.
    panel.onButtonClicked(&panel.changeButton());
    ASSERT_EQ(panel.warnings.size(), 1u);
    EXPECT_NE(panel.warnings[0].find("already your nick"), std::string::npos);
}

TEST_F(ChangeNickTest, TheChangeGoesOutAndClosesThePanel) {
    RecordingNickPanel panel(manager.dataModel(), manager.notificationPump(),
                             &manager.dataModel()->account(), nullptr,
                             manager.webServices().webServicesRequestor(), allowed());
    open(panel);
    typeAndWait(panel, "carol");
    // The button stays disabled until the availability answer is in, so the click has to wait for
    // it.
    ASSERT_TRUE(vztest::processUntil([&] { return panel.changeButton().window().isEnabled(); }));
    panel.onButtonClicked(&panel.changeButton());
    // Read before the event loop turns, while the reply cannot have been handled yet. A button
    // still enabled here would allow a second change request.
    EXPECT_FALSE(panel.changeButton().window().isEnabled()) << "while the change is pending";
    ASSERT_TRUE(vztest::processUntil([&] { return !panel.infos.empty(); }));
    bool sent = false;
    // Looks for a form field that is exactly nick=carol, which is stricter than the availability
    // route, where a match anywhere in the body is enough.
    for (const auto& r : web.requests())
        if (r.path == "/svc/clientapi/users/change-nick")
            for (const auto& [name, value] : r.formFields)
                sent = sent || (name == "nick" && value == "carol");
    EXPECT_TRUE(sent);
    // The scripted reply and allowed() both give 250 as the required points, so the text may take
    // the number from either.
    EXPECT_NE(panel.infos[0].find("250"), std::string::npos) << panel.infos[0];
    EXPECT_TRUE(panel.isPanelHidden());
}

TEST_F(ChangeNickTest, WithoutTheServersYesNothingCanBeTyped) {
    // Only canChange differs from allowed(). The info still counts as loaded, so this is a refusal
    // and not an answer that is yet to come.
    Zevaz::cc::CNickChangeInfo refused = allowed();
    refused.canChange = false;
    RecordingNickPanel panel(manager.dataModel(), manager.notificationPump(),
                             &manager.dataModel()->account(), nullptr,
                             manager.webServices().webServicesRequestor(), refused);
    open(panel);
    EXPECT_FALSE(panel.nickEdit().window().isEnabled());
    EXPECT_FALSE(panel.changeButton().window().isEnabled());
    EXPECT_FALSE(panel.checkingMark().window().isVisible());
    EXPECT_FALSE(panel.availableMark().window().isVisible());
}

}  // namespace
