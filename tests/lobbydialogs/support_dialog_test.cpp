// The support window: its texts and links from the translations, and the message posted to
// the room's support address on a local HTTPS server.

#include <QTextEdit>

#include "config/MiniConfig.h"
#include "game/history/GameHistory.h"
#include "lobby_room_fixture.h"
#include "lobbydialogs/support/SupportDialog.h"
#include "services/web/NetworkClient.h"
#include "tests/support/TestData.h"
#include "tests/support/web/TestWebServer.h"

namespace {

using kel::base::CStringUtf8;
using vztest::BoxAnswerer;
using vztest::CScriptedReply;
using vztest::CTestWebServer;
using Zevaz::forms::CSupportDialog;

// Each test starts its own HTTPS server and opens the window against it, unless it hands open()
// another address. The window is a local of the test body, so it is destroyed before the server
// and before the base fixture's manager, whose model, pump and network client it was given.
class SupportDialogTest : public vztest::LobbyRoomTest {
protected:
    std::unique_ptr<CSupportDialog> open(const std::string& url) {
        // The local server's certificate comes from the tests' own authority.
        manager.networkClient()->addTrustedAuthorities(
            QByteArray::fromStdString(vztest::readData("tls_ca.pem")));
        // The authority and the address are both in place before the window exists, so nothing it
        // reads while being built or shown can be out of date.
        configureOptions({{"SupportMessageURL", url}});
        auto dialog = std::make_unique<CSupportDialog>(
            manager.dataModel(), manager.notificationPump(), manager.networkClient());
        // The returned unique_ptr owns the window. If the window also deleted itself on finishing,
        // it would be destroyed twice.
        dialog->setDeleteWhenFinished(false);
        dialog->createDialog(nullptr);
        dialog->show(true);
        vztest::settle();
        return dialog;
    }
    // Replaces the whole text of the edit. The ASSERT needs a void function and leaves only this
    // helper when the control is not a QTextEdit; the calling test goes on with its old text.
    static void type(CSupportDialog& dialog, const QString& text) {
        auto* edit = qobject_cast<QTextEdit*>(
            dynamic_cast<Zevaz::scl::IWindow&>(dialog.messageEdit()).qtObject());
        ASSERT_NE(edit, nullptr);
        edit->setPlainText(text);
    }
    // Returns a value, so it cannot use ASSERT: a control that is not a QTextEdit reads as an
    // empty string.
    static QString typed(CSupportDialog& dialog) {
        auto* edit = qobject_cast<QTextEdit*>(
            dynamic_cast<Zevaz::scl::IWindow&>(dialog.messageEdit()).qtObject());
        return edit ? edit->toPlainText() : QString();
    }
    std::string supportUrl() const { return server.baseUrl() + "/support"; }

    CTestWebServer server;
};

TEST_F(SupportDialogTest, TheFormShowsItsTextsAndKeepsTheMessageToItsLimit) {
    auto dialog = open(supportUrl());
    ASSERT_TRUE(dialog->isCreated());
    EXPECT_TRUE(dialog->hasMessageLabel());
    EXPECT_EQ(vztest::shownText(dialog->sendButton()), "Send");
    auto* edit = qobject_cast<QTextEdit*>(
        dynamic_cast<Zevaz::scl::IWindow&>(dialog->messageEdit()).qtObject());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->placeholderText(), "Type your message here");
    // Counted in UTF-16 units, as the edit counts them.
    type(*dialog, QString(CSupportDialog::kMessageLimit + 40, QChar('x')));
    // The text arrives in one piece, 40 units too long. The surplus is cut from the edit and the
    // cursor stands at the end of what is left.
    EXPECT_EQ(typed(*dialog).size(), CSupportDialog::kMessageLimit);
    EXPECT_EQ(edit->textCursor().position(), CSupportDialog::kMessageLimit);
    type(*dialog, "My chips vanished after the last hand.");
    vztest::saveScreenshot(dialog->qtWidget(), "support.png");
    // Cancel clears the text and keeps the window.
    dialog->cancelButton().click();
    EXPECT_TRUE(typed(*dialog).isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    dialog->closeForm(0);
}

TEST_F(SupportDialogTest, AnEmptyMessageOrAPlainHttpAddressSendsNothing) {
    CTestWebServer plain(CTestWebServer::EScheme::http);
    // The plain server would answer with success. A message that got out would therefore show up
    // both in its request count and as a thank-you box.
    plain.route("POST", "/support", CScriptedReply::text("OK:0:Success"));
    BoxAnswerer boxes(QMessageBox::Ok);
    auto dialog = open(plain.baseUrl() + "/support");
    dialog->send();
    // Read straight after send() without running the event loop: a refusal made before any request
    // is shown inside the call itself.
    EXPECT_EQ(boxes.texts, QStringList{"Please type a message first."});
    type(*dialog, "Hello");
    dialog->send();
    EXPECT_FALSE(dialog->isSending());
    // An ASSERT, because the next check reads index 1.
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[1],
              "Your message could not be sent: the room's support desk is not "
              "at a secure (https) address.");
    // Gives a request that was wrongly started time to reach the server before the count is read.
    vztest::settle();
    EXPECT_EQ(plain.requestCount(), 0u);
    dialog->closeForm(0);
}

// A room that names no support desk: the window says so and points to its e-mail addresses.
TEST_F(SupportDialogTest, WithoutASupportDeskTheWindowSaysToWriteByEmail) {
    BoxAnswerer boxes(QMessageBox::Ok);
    auto dialog = open("");
    type(*dialog, "Hello");
    dialog->send();
    EXPECT_FALSE(dialog->isSending());
    EXPECT_EQ(boxes.texts, QStringList{"This room takes no messages from this window. Please "
                                       "write to us by e-mail."});
    // A refused message stays in the edit, so the player can still copy it into an e-mail.
    EXPECT_EQ(typed(*dialog), "Hello");
    dialog->closeForm(0);
}

TEST_F(SupportDialogTest, TheReplyDecidesAndAFailureShowsItsBodyAsText) {
    struct Case {
        int status;
        const char* body;
        const char* box;  // what the player reads
        bool cleared;
    };
    // Success is the exact text ok:0:success in either case. The third row differs from the second
    // only by a line feed, and that is enough to make it a failure that quotes the body. Status
    // 422 is judged by its body like 200, while 500 reports the status and ignores the same good
    // body.
    const Case cases[] = {
        {200, "OK:0:Success", "Your message has been sent. Thank you.", true},
        {422, "ok:0:success", "Your message has been sent. Thank you.", true},
        {200, "ok:0:success\n", "Your message could not be sent: ok:0:success\n", false},
        {200, "<b>Refused</b>", "Your message could not be sent: <b>Refused</b>", false},
        {500, "ok:0:success", "Your message could not be sent: HTTP 500", false},
    };
    BoxAnswerer boxes(QMessageBox::Ok);
    auto dialog = open(supportUrl());
    const CStringUtf8 auth = manager.dataModel()->clientConfig().authText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.route("POST", "/support", CScriptedReply::text(c.body, c.status));
        // Each round replaces the route and forgets the earlier requests, so requests[0] below
        // belongs to this row.
        server.clearRequests();
        boxes.texts.clear();
        boxes.plainText.clear();
        type(*dialog, "  ");  // blanks are a message
        dialog->send();
        // The reply can only come through the event loop, so right after send() the request is
        // still open. The disabled button keeps a second click from sending the message again.
        EXPECT_TRUE(dialog->isSending());
        EXPECT_FALSE(dialog->sendButton().window().isEnabled());
        ASSERT_TRUE(vztest::processUntil([&] { return !boxes.texts.isEmpty(); }));
        EXPECT_EQ(boxes.texts.front(), c.box);
        // The body comes from the server. As rich text, the tags of the fourth row would be
        // rendered instead of shown.
        EXPECT_TRUE(boxes.plainText.front());
        EXPECT_FALSE(dialog->isSending());
        EXPECT_TRUE(dialog->sendButton().window().isEnabled());
        EXPECT_EQ(typed(*dialog).isEmpty(), c.cleared);
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        using Field = std::pair<std::string, std::string>;
        // Comparing whole vectors fixes the order of the fields as well as their values, and shows
        // that the two blanks are sent untrimmed.
        EXPECT_EQ(requests[0].formFields,
                  (std::vector<Field>{
                      {"message", "  "}, {"auth", auth.c_str()}, {"channel", "clients"}}));
    }
    dialog->closeForm(0);
}

TEST_F(SupportDialogTest, ClosingWhileSendingAsksAndYesCancelsTheRequest) {
    // The delay of 400 ms keeps the request open long enough to ask for closing in the middle of
    // it.
    server.route("POST", "/support",
                 CScriptedReply::slow(std::chrono::milliseconds(400), "ok:0:success"));
    BoxAnswerer boxes(QMessageBox::No);
    auto dialog = open(supportUrl());
    type(*dialog, "Where is my bonus?");
    dialog->send();
    ASSERT_TRUE(dialog->isSending());
    // No: the window and the request stay, and the answer is still shown.
    EXPECT_FALSE(dialog->canClose(0));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], "Your message is still being sent. Close the window and cancel it?");
    ASSERT_TRUE(vztest::processUntil([&] { return boxes.texts.size() == 2; }));
    EXPECT_EQ(boxes.texts[1], "Your message has been sent. Thank you.");
    // Yes: the request goes with the window and no answer follows.
    boxes.texts.clear();
    boxes.setButton(QMessageBox::Yes);
    // The first message was sent and cleared, so the second request needs a text of its own.
    type(*dialog, "Second try");
    dialog->send();
    EXPECT_TRUE(dialog->canClose(0));
    EXPECT_FALSE(dialog->isSending());
    dialog->closeForm(0);
    // The condition is never true, so this runs events for the full 700 ms. That is longer than
    // the 400 ms delay: a request that had not been cancelled would have been answered by then and
    // would add a second box.
    vztest::processUntil([] { return false; }, std::chrono::milliseconds(700));
    EXPECT_EQ(boxes.texts, QStringList{"Your message is still being sent. Close the window and "
                                       "cancel it?"});
}

}  // namespace
