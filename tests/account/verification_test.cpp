// The verification dialog against a local HTTPS server: the documents' state reply, uploads
// with their replies and the picture's size, and closing while requests run.

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "account/verification/VerificationDialog.h"
#include "account_fixture.h"
#include "app/manager/AppSession.h"
#include "config/MiniConfig.h"
#include "datamodel/session/SessionRequests.h"
#include "tests/support/TestData.h"
#include "tests/support/web/TestWebServer.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CScriptedReply;
using Zevaz::forms::CVerificationDialog;

// Each row gives a reply, the return value and how many digits were applied. The length is checked
// before the digits: "012" and "01234" apply nothing although their digits are in range, while
// "01x3" applies the two digits ahead of the bad one and then fails.
TEST(VerificationReplies, StatesAreFourDigitsFromZeroToThree) {
    const struct {
        const char* reply;
        bool complete;
        std::size_t applied;
    } cases[] = {{"0123", true, 4}, {"01x3", false, 2}, {"012", false, 0}, {"01234", false, 0},
                 {"3330", true, 4}, {"4000", false, 0}, {"", false, 0}};
    for (const auto& c : cases) {
        std::array<int, Zevaz::forms::kDocumentCount> states{};
        // Starts at 9, a count no row expects, so a reader that returns early without setting it
        // fails the row.
        std::size_t applied = 9;
        EXPECT_EQ(Zevaz::forms::readDocumentStates(c.reply, states, applied), c.complete)
            << c.reply;
        EXPECT_EQ(applied, c.applied) << c.reply;
    }
}

// Success is the full "ok:0:success" text in either of the two casings or a number from 0 to 3. A
// bare "ok", an empty reply, a negative number and 4 are failures, and so is a number too long for
// 32 bits.
TEST(VerificationReplies, UploadSuccessIsOkOrASmallNumber) {
    const std::pair<const char*, bool> cases[] = {{"ok:0:success", true},
                                                  {"OK:0:Success", true},
                                                  {"2", true},
                                                  {"0", true},
                                                  {"3", true},
                                                  {"4", false},
                                                  {"-1", false},
                                                  {"", false},
                                                  {"ok", false},
                                                  {"99999999999999", false}};
    for (const auto& [reply, success] : cases)
        EXPECT_EQ(Zevaz::forms::isDocumentUploadSuccess(reply), success) << reply;
}

// The longer side is limited to 2000 and the other follows in proportion, rounded to the nearest
// pixel: 1000 x 3000 gives 1000 * 2000 / 3000 = 666.67, so 667. A picture within the limit is not
// enlarged, as 1500 x 1500 shows.
TEST(VerificationReplies, PicturesFitIntoTwoThousandPixels) {
    const struct {
        int w, h, fw, fh;
    } cases[] = {{4000, 1000, 2000, 500},
                 {1000, 3000, 667, 2000},
                 {1500, 1500, 1500, 1500},
                 {2001, 2001, 2000, 2000}};
    for (const auto& c : cases) {
        QImage image(c.w, c.h, QImage::Format_RGB32);
        // A QImage made from a size holds uninitialised pixels; the fill gives the scaling defined
        // input.
        image.fill(Qt::gray);
        const QImage fitted = Zevaz::forms::fitDocumentImage(image);
        EXPECT_EQ(fitted.width(), c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(fitted.height(), c.fh) << c.w << "x" << c.h;
    }
}

// Fixture for a logged-in player whose web services are the local server. SetUp prepares the
// account, then a test opens the dialog with open(), or builds an OnServer itself when it has to
// act before the state reply is in.
class VerificationTest : public vztest::AccountFixture {
protected:
    // The dialog with the local server's endpoints.
    class OnServer : public CVerificationDialog {
    public:
        OnServer(Zevaz::cc::CAppManager& manager, std::string base)
            : CVerificationDialog(manager.dataModel(), manager.notificationPump(),
                                  vztest::cashierServices(manager)),
              m_base(std::move(base)) {
            // The tests own their dialogs through unique_ptr and still read them after closing, so
            // the window must not delete itself when it finishes.
            setDeleteWhenFinished(false);
        }
        // Setting name to path on the local server. It is public so that a test can take services
        // away before the window is created.
        std::map<std::string, std::string> endpoints{{"ValidationDocumentsStateURL", "/state"},
                                                     {"ValidationDocumentsUploadURL", "/upload"}};

    protected:
        // Puts the server's base in front of the path, so "ValidationDocumentsStateURL" becomes
        // the base followed by "/state". An unlisted name gives an empty string, which stands for
        // a room without that service.
        CStringUtf8 endpoint(const CStringUtf8& name) const override {
            const auto it = endpoints.find(name.c_str());
            return it == endpoints.end() ? CStringUtf8()
                                         : CStringUtf8((m_base + it->second).c_str());
        }

    private:
        std::string m_base;
    };

    // The player logged in, the room's web services on the local server (the phone number
    // confirmed unless a test answers otherwise).
    void SetUp() override {
        AccountFixture::SetUp();
        // The local server's authority, as the room's would come with the content.
        manager.networkClient()->addTrustedAuthorities(
            QByteArray::fromStdString(vztest::readData("tls_ca.pem")));
        // The configured address ends in "/svc/", so the room's web calls arrive under that
        // prefix; the routes below and in answer() must start with it to match.
        manager.dataModel()->clientConfig().loadText(
            ("<mini-config><rate-table/><spin-prize-table/><custom-options>"
             "<option name=\"ServicesURL\" value=\"" +
             server.baseUrl() + "/svc/\"/></custom-options></mini-config>")
                .c_str());
        // Set before any dialog exists, because the dialog asks for the account data by itself
        // when it opens.
        server.route("GET", "/svc/clientapi/player/account-data",
                     CScriptedReply::json(R"({"code":0,"data":{"phoneNumberVerified":"true"}})"));
        manager.dataModel()->sessionRequests().requestLogin("alice", "pw", "", '_',
                                                            manager.requester());
        // The login is answered asynchronously, so events are processed until the session reports
        // it. A fatal failure here makes GoogleTest skip the test's body.
        ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    }

    // Serves the given state digits, opens the dialog and returns once the state request has
    // ended. The route has to come first, since opening the dialog sends the request. The wait
    // uses EXPECT because the ASSERT macros cannot be used in a function that returns a value.
    std::unique_ptr<OnServer> open(const char* state) {
        server.route("GET", "/state", CScriptedReply::text(state));
        auto dialog = std::make_unique<OnServer>(manager, server.baseUrl());
        dialog->createTopLevel(nullptr);
        dialog->show(true);
        EXPECT_TRUE(vztest::processUntil([&] { return !dialog->isStateRequestRunning(); }));
        // One more turn lets work queued by the reply run before the caller looks at the controls.
        turn();
        return dialog;
    }
    // Creation is tested first, so a control that has no window counts as not shown and is not
    // asked for its visibility.
    static bool shown(Zevaz::scl::IWindow& window) {
        return window.isCreated() && window.isVisible();
    }

    // A fixture member, so it outlives the dialogs, which are locals of the test bodies.
    vztest::CTestWebServer server;
};

// Digit i belongs to document i: 0 shows the approved mark, 1 and 3 both leave an enabled upload
// button, and 2 shows the pending mark.
TEST_F(VerificationTest, TheStateReplySetsEachDocument) {
    auto dialog = open("0123");
    EXPECT_TRUE(openBoxes().empty());
    EXPECT_TRUE(shown(dialog->approvedMark(0).window()));
    EXPECT_FALSE(shown(dialog->uploadButton(0).window()));
    for (std::size_t i : {1u, 3u}) {
        EXPECT_TRUE(shown(dialog->uploadButton(i).window()));
        EXPECT_TRUE(dialog->uploadButton(i).window().isEnabled());
    }
    EXPECT_TRUE(shown(dialog->pendingMark(2).window()));
    screenshot(dialog->qtWidget(), "verification_dialog.png");
    // The state request carries the standard web parameters.
    bool stateAsked = false;
    // The flag is needed because a loop that finds no "/state" request would check nothing and
    // still pass.
    for (const auto& request : server.requests())
        if (request.path == "/state") {
            stateAsked = true;
            EXPECT_EQ(request.queryItem("channel"), "clients");
        }
    EXPECT_TRUE(stateAsked);
}

// "01x3" is the telling case: its first two digits are valid, yet document 0 must not keep an
// approved mark. After a bad reply the buttons are shown but disabled, unlike states 1 and 3,
// where they can be pressed.
TEST_F(VerificationTest, ABadStateReplyResetsEveryDocumentWithOneMessage) {
    for (const char* reply : {"01x3", "012", "01234"}) {
        SCOPED_TRACE(reply);
        auto dialog = open(reply);
        // The message comes on a later turn.
        EXPECT_TRUE(vztest::processUntil([&] { return !openBoxes().empty(); }));
        EXPECT_EQ(openBoxes().size(), 1u);
        closeBoxes();
        for (std::size_t i = 0; i < Zevaz::forms::kDocumentCount; ++i) {
            EXPECT_TRUE(shown(dialog->uploadButton(i).window()));
            EXPECT_FALSE(dialog->uploadButton(i).window().isEnabled());
            EXPECT_FALSE(shown(dialog->approvedMark(i).window()));
            EXPECT_FALSE(shown(dialog->pendingMark(i).window()));
        }
    }
}

// A room that offers no verification service, neither the documents' state nor the web
// services the phone number goes through: one box says so, in the player's language.
TEST_F(VerificationTest, WithoutTheRoomsServicesOneBoxSaysTheServiceIsNotAvailable) {
    // Replaces the configuration from SetUp after its login is done; with no "ServicesURL" the
    // phone section has no service to call.
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><rate-table/><spin-prize-table/><custom-options/></mini-config>");
    auto dialog = std::make_unique<OnServer>(manager, server.baseUrl());
    // Emptied before createTopLevel(), so that both document endpoints are already missing when
    // the dialog starts its requests.
    dialog->endpoints.clear();
    dialog->createTopLevel(nullptr);
    dialog->show(true);
    ASSERT_TRUE(vztest::processUntil([&] { return !openBoxes().empty(); }));
    // Gives a second box time to appear before the count; the documents and the phone could each
    // report their own missing service.
    turn();
    ASSERT_EQ(openBoxes().size(), 1u);
    EXPECT_EQ(openBoxes().front()->text(), "The verification service is not available now.");
    closeBoxes();
    for (std::size_t i = 0; i < Zevaz::forms::kDocumentCount; ++i)
        EXPECT_FALSE(dialog->uploadButton(i).window().isEnabled());
}

TEST_F(VerificationTest, AnUploadSendsTheFittedPictureAndFollowsTheReply) {
    const struct {
        const char* reply;
        bool success;
    } cases[] = {{"OK:0:Success", true}, {"2", true}, {"4", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        server.route("POST", "/upload", CScriptedReply::text(c.reply));
        // Drops the requests of the previous row, which would otherwise be counted among the posts
        // below.
        server.clearRequests();
        auto dialog = open("1111");
        // Stands in for the file choice: true with a real picture lets the upload go on. At 4000 x
        // 1000 the picture is over the limit, so the size that arrives shows whether it was
        // fitted.
        dialog->setImageChooser([](QImage& image) {
            image = QImage(4000, 1000, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            return true;
        });
        dialog->uploadButton(1).click();
        // The upload must count as running as soon as click() returns; otherwise the wait below
        // would end at once, before any reply.
        EXPECT_TRUE(dialog->isUploadInProgress());
        ASSERT_TRUE(vztest::processUntil([&] { return !dialog->isUploadInProgress(); }));
        turn();
        // An accepted upload swaps the button for the pending mark without a box; a refused one
        // keeps the button, so the player can try again, and shows one box.
        EXPECT_EQ(shown(dialog->pendingMark(1).window()), c.success);
        EXPECT_EQ(shown(dialog->uploadButton(1).window()), !c.success);
        EXPECT_EQ(openBoxes().size(), c.success ? 0u : 1u);
        closeBoxes();
        std::vector<vztest::CRecordedRequest> posts;
        for (const auto& request : server.requests())
            if (request.method == "POST")
                posts.push_back(request);
        ASSERT_EQ(posts.size(), 1u);
        // Copied into a map so that a missing field reads as an empty string and fails its
        // comparison.
        std::map<std::string, std::string> fields(posts[0].formFields.begin(),
                                                  posts[0].formFields.end());
        // The field carries the zero-based document index, the same one uploadButton() takes.
        EXPECT_EQ(fields["docnum"], "1");
        EXPECT_EQ(fields["channel"], "clients");
        const QByteArray jpeg = QByteArray::fromStdString(fields["docimg"]);
        QBuffer buffer;
        buffer.setData(jpeg);
        // The format is named, so bytes that are no JPEG give an invalid size and fail the
        // comparison. QImageReader opens the buffer itself.
        QImageReader reader(&buffer, "JPEG");
        EXPECT_EQ(reader.size(), QSize(2000, 500));
    }
}

// The slow replies outlast the test, so every request is still open at the close. open() is of no
// use here, as it waits for the state request to end.
TEST_F(VerificationTest, ClosingWithFiveRequestsRunningCancelsThemWithoutAMessage) {
    // The state request and an upload of each document, all still running.
    server.route("GET", "/state", CScriptedReply::slow(std::chrono::seconds(20), "1111"));
    server.route("POST", "/upload", CScriptedReply::slow(std::chrono::seconds(20), "ok:0:success"));
    auto dialog = std::make_unique<OnServer>(manager, server.baseUrl());
    dialog->createTopLevel(nullptr);
    dialog->show(true);
    // Lets the phone section's account request finish first; it would otherwise add to the five
    // counted below, one for the state and four for the uploads.
    ASSERT_TRUE(vztest::processUntil([&] { return dialog->pendingWebRequestId() == 0; }));
    dialog->setImageChooser([](QImage& image) {
        image = QImage(64, 64, QImage::Format_RGB32);
        image.fill(Qt::white);
        return true;
    });
    // Calls the handler directly, so the uploads start whatever the buttons look like while the
    // state reply is outstanding.
    for (std::size_t i = 0; i < Zevaz::forms::kDocumentCount; ++i)
        dialog->onButtonClicked(&dialog->uploadButton(i));
    EXPECT_TRUE(dialog->isStateRequestRunning());
    EXPECT_TRUE(dialog->isUploadInProgress());
    ASSERT_EQ(manager.networkClient()->runningRequests(), 5u);
    dialog->closeForm(0);
    turn();
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_FALSE(dialog->isUploadInProgress());
    EXPECT_EQ(manager.networkClient()->runningRequests(), 0u);
    EXPECT_TRUE(openBoxes().empty());
    // The dialog is destroyed and events run once more, so a late callback of a cancelled request
    // would have its chance to show a box.
    dialog.reset();
    turn();
    EXPECT_TRUE(openBoxes().empty());
}

// The chooser has two ways to give no picture: false means the chosen file was refused and brings
// one box, while true with a null image means the player cancelled and brings nothing.
TEST_F(VerificationTest, ANonPictureIsRefusedAndACancelSendsNothing) {
    auto dialog = open("3333");
    dialog->setImageChooser([](QImage&) { return false; });
    dialog->uploadButton(0).click();
    turn();
    EXPECT_EQ(openBoxes().size(), 1u);
    closeBoxes();
    dialog->setImageChooser([](QImage& image) {
        image = QImage();
        return true;
    });
    dialog->uploadButton(0).click();
    turn();
    EXPECT_TRUE(openBoxes().empty());
    EXPECT_FALSE(dialog->isUploadInProgress());
    EXPECT_TRUE(shown(dialog->uploadButton(0).window()));
}

// The phone section against the room's web services on the local server, with the player
// logged in and the clock the test's.
class PhoneConfirmationTest : public VerificationTest {
protected:
    // Sets the reply for a path below the player service; called again for the same path, it
    // changes what the next request gets.
    void answer(const char* method, const char* path, const char* json) {
        server.route(method, std::string("/svc/clientapi/player/") + path,
                     CScriptedReply::json(json));
    }
    // Waits for the dialog's web request to come back.
    void settle(OnServer& dialog) {
        // An id of 0 means no web request is outstanding. A timeout here ends only this helper,
        // and the test body goes on.
        ASSERT_TRUE(vztest::processUntil([&] { return dialog.pendingWebRequestId() == 0; }));
        turn();
    }
};

// Walks one dialog through the whole phone section: entering the number, waiting to resend, a
// locked code field, a failure without a lock, and the confirmation. Each step relies on the state
// the previous one left.
TEST_F(PhoneConfirmationTest, SendResendAndALockAfterTooManyAttempts) {
    answer("GET", "account-data", R"({"code":0,"data":{"phoneNumberVerified":"TRUE"}})");
    auto dialog = open("1111");
    // The fixed time makes the lock below exact: a timeout ten minutes later is 10 * 60 * 1000 =
    // 600000 ms.
    dialog->setClock([] { return CStringUtf8("2030-01-01 00:00:00"); });
    settle(*dialog);
    // Only the exact "true" is a confirmed number.
    EXPECT_FALSE(shown(dialog->phoneVerifiedMark().window()));
    ASSERT_TRUE(shown(dialog->phoneEdit().window()));
    EXPECT_FALSE(dialog->sendCodeButton().window().isEnabled());
    vztest::typeInto(dialog->phoneEdit(), "+44 7700 900123");
    EXPECT_TRUE(dialog->sendCodeButton().window().isEnabled());

    answer("POST", "set-data", R"({"code":0})");
    dialog->sendCodeButton().click();
    // Shows that the click started a request, without which settle() would return at once and the
    // checks after it would test nothing.
    EXPECT_NE(dialog->pendingWebRequestId(), 0);
    settle(*dialog);
    EXPECT_TRUE(shown(dialog->codeEdit().window()));
    EXPECT_FALSE(shown(dialog->phoneEdit().window()));
    EXPECT_TRUE(shown(dialog->resendCodeButton().window()));
    EXPECT_FALSE(dialog->resendCodeButton().window().isEnabled());
    EXPECT_TRUE(dialog->resendTimer().isActive());
    EXPECT_EQ(dialog->resendTimer().interval(), 60000);
    // Called in place of the timer's timeout, so the test does not wait the 60 seconds.
    dialog->onResendWaitOver();
    EXPECT_TRUE(dialog->resendCodeButton().window().isEnabled());
    screenshot(dialog->qtWidget(), "verification_phone_code.png");

    // Any text in the code field replaces the resend button with the verify button, which stays
    // disabled at five digits and is enabled at six.
    vztest::typeInto(dialog->codeEdit(), "12345");
    EXPECT_TRUE(shown(dialog->verifyCodeButton().window()));
    EXPECT_FALSE(shown(dialog->resendCodeButton().window()));
    EXPECT_FALSE(dialog->verifyCodeButton().window().isEnabled());
    vztest::typeInto(dialog->codeEdit(), "123456");
    EXPECT_TRUE(dialog->verifyCodeButton().window().isEnabled());

    answer(
        "POST", "confirm-phone-number",
        R"({"success":false,"messages":{"attempts_exceeded":"1","timeout":"2030-01-01 00:10:00"}})");
    dialog->verifyCodeButton().click();
    // The field is emptied by the click itself, before the reply is in, so each further attempt
    // has to type a code again.
    EXPECT_EQ(vztest::shownText(dialog->codeEdit()), "");
    settle(*dialog);
    EXPECT_EQ(openBoxes().size(), 1u);
    closeBoxes();
    EXPECT_FALSE(dialog->codeEdit().window().isEnabled());
    EXPECT_TRUE(dialog->codeTimer().isActive());
    EXPECT_EQ(dialog->codeTimer().interval(), 600000);
    EXPECT_FALSE(shown(dialog->verifyCodeButton().window()));
    // The emptied field brings the resend button back even while the code is locked.
    EXPECT_TRUE(shown(dialog->resendCodeButton().window()));
    dialog->onCodeLockOver();
    EXPECT_TRUE(dialog->codeEdit().window().isEnabled());

    // A "timeout" that is no date locks nothing.
    answer("POST", "confirm-phone-number",
           R"({"success":false,"messages":{"attempts_exceeded":"1","timeout":"soon"}})");
    vztest::typeInto(dialog->codeEdit(), "654321");
    dialog->verifyCodeButton().click();
    settle(*dialog);
    EXPECT_EQ(openBoxes().size(), 1u);
    closeBoxes();
    EXPECT_TRUE(dialog->codeEdit().window().isEnabled());

    answer("POST", "confirm-phone-number", R"({"success":true,"messages":{}})");
    vztest::typeInto(dialog->codeEdit(), "111111");
    dialog->verifyCodeButton().click();
    settle(*dialog);
    EXPECT_TRUE(shown(dialog->phoneVerifiedMark().window()));
    EXPECT_FALSE(shown(dialog->codeEdit().window()));
    EXPECT_EQ(openBoxes().size(), 1u);  // the confirmation
    closeBoxes();
}

// After settle() the dialog waits for no request, so a completion with any id is foreign to it.
// The type passed is one it does handle, which leaves the id as the reason to ignore the failure.
TEST_F(PhoneConfirmationTest, RepliesToOtherRequestsChangeNothing) {
    answer("GET", "account-data", R"({"code":0,"data":{"phoneNumberVerified":"true"}})");
    auto dialog = open("1111");
    settle(*dialog);
    EXPECT_TRUE(shown(dialog->phoneVerifiedMark().window()));
    // A failure of type 10 that this dialog did not ask for is not its own.
    Zevaz::cc::CWebDataTree failure;
    failure.child("data").child("not_match") = Zevaz::cc::CWebDataTree("1");
    dialog->onWebRequestCompleted(nullptr, CVerificationDialog::kConfirmPhoneRequest, 4242, false,
                                  failure);
    turn();
    EXPECT_TRUE(openBoxes().empty());
}

}  // namespace
