// The web cashier against a local HTTPS page: the page and nick in its address, page switches
// through the page bridge without a reload, the page's commands (confirmation, deposit) run
// after they returned, hostile nicks arrive as data, and a log-out closes it.

#include <QAbstractButton>
#include <QMessageBox>
#include <QUrl>
#include <QUrlQuery>

#include "account/cashier/CashierHTMLDialog.h"
#include "account/cashier/CashierPages.h"
#include "account_fixture.h"
#include "controls/web/Banner.h"
#include "controls/web/QtWebPage.h"
#include "datamodel/model/Notification.h"
#include "dialogs/web/WebFormHost.h"
#include "tests/support/TestData.h"
#include "tests/support/qt/RunScript.h"
#include "tests/support/web/TestWebServer.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CScriptedReply;
using vztest::processUntil;
using Zevaz::forms::CCashierHTMLDialog;

TEST(CashierPages, NamesAddressesAndScripts) {
    const struct {
        // Ids 1 to 7 stand for pages. 0 means no particular page, and 9 is an id without a name.
        std::int32_t page;
        const char* nick;
        const char* name;
        const char* address;
    } cases[] = {
        {4, "Bob", "transfer",
         "https://c.example/cashier?widget-cashier%5BdefaultPage%5D=transfer"
         "&widget-cashier%5BtransferNick%5D=Bob"},
        {3, "", "cashout", "https://c.example/cashier?widget-cashier%5BdefaultPage%5D=cashout"},
        {7, "", "redeem-codes",
         "https://c.example/cashier?widget-cashier%5BdefaultPage%5D=redeem-codes"},
        {0, "Bob", "", "https://c.example/cashier"},
        {9, "", "", "https://c.example/cashier?widget-cashier%5BdefaultPage%5D="},
        // The nick is a value: it cannot add items to the address.
        {4, "a&b=c d", "transfer",
         "https://c.example/cashier?widget-cashier%5BdefaultPage%5D=transfer"
         "&widget-cashier%5BtransferNick%5D=a%26b%3Dc%20d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(Zevaz::forms::cashierPageName(c.page), c.name);
        // Pages 0 and 9 both have an empty name but not the same address: 0 leaves the base
        // address untouched and drops even the nick, while 9 still adds an empty defaultPage item.
        // The brackets of the item names are written as %5B and %5D.
        EXPECT_EQ(Zevaz::forms::cashierPageAddress("https://c.example/cashier", c.page, c.nick),
                  c.address);
        // Only these ids can be turned back from their names. The empty name belongs to both 0 and
        // 9 and reads as 0.
        if (c.page > 0 && c.page < 8) {
            EXPECT_EQ(Zevaz::forms::cashierPageId(c.name), c.page);
        }
    }
    EXPECT_EQ(Zevaz::forms::cashierPageId(""), 0);
    EXPECT_EQ(Zevaz::forms::cashierPageId("nowhere"), 0);
    // Page 4, the transfer page, has a command for the nick; page 2 has none and gives an empty
    // string.
    EXPECT_EQ(Zevaz::forms::cashierNickCommand(4, true), "change-transfer-nick");
    EXPECT_EQ(Zevaz::forms::cashierNickCommand(2, true), "");
    // Page 0 gives no script even with a nick, so an open cashier is left as it is.
    EXPECT_EQ(Zevaz::forms::cashierPageScript(0, "Bob"), "");
    // The page is changed first and the nick sent second, as two separate messages; the test of
    // the open cashier counts on both the number and the order.
    EXPECT_EQ(Zevaz::forms::cashierPageScript(4, "Bob"),
              "zevazWidgets.send( 'change-page', {widgetType: 'cashier', data: {page: "
              "\"transfer\"}} );zevazWidgets.send( \"change-transfer-nick\", {widgetType: "
              "'cashier', data: {nick: \"Bob\"}} );");
}

TEST(CashierPages, ScriptLiteralsEscapeEverythingThatEndsThem) {
    // The literal is put in double quotes, so an apostrophe stays as it is. The slash of a closing
    // tag is escaped because an HTML parser ends a script at that tag even inside a string, and
    // U+2028 and U+2029 because older JavaScript takes them for line ends.
    const std::pair<const char*, const char*> cases[] = {
        {"O'Neil", "\"O'Neil\""},
        {"a\\b\"c", "\"a\\\\b\\\"c\""},
        {"</script><b>", "\"<\\/script><b>\""},
        {"line\u2028end\u2029", "\"line\\u2028end\\u2029\""},
        {"tab\tnew\n", "\"tab\\tnew\\n\""},
    };
    for (const auto& [text, literal] : cases)
        EXPECT_EQ(Zevaz::gui::scriptStringLiteral(text), literal) << text;
}

TEST(CashierPages, AuthNeverLeavesForTheBrowser) {
    // The item goes together with one separator, so its neighbours stay joined by a single
    // ampersand.
    EXPECT_EQ(Zevaz::forms::withoutAuth("https://a.example/p?x=1&auth=secret&y=2"),
              "https://a.example/p?x=1&y=2");
    EXPECT_EQ(Zevaz::forms::withoutAuth("https://a.example/p?x=1"), "https://a.example/p?x=1");
}

// The cashier site: it records what the client sends it through its widget bridge.
const char* const kCashierPage = R"(<html><body><script>
window.received = [];
window.zevazWidgets = {send: function(name, data) {
  window.received.push([name, JSON.stringify(data)]);
}};
// Opened on its history page, the site asks the player to confirm.
if (location.search.indexOf('%5BdefaultPage%5D=history') >= 0)
  location.href = 'zevaz://show-confirm?id=42&title=Confirm&content=Send%20%3Cb%3Enow';
</script><p>Cashier</p></body></html>)";

class WebCashierTest : public vztest::AccountFixture {
protected:
    // The base set-up comes first, since the options can only be loaded into a manager that is
    // running and configured.
    void SetUp() override {
        AccountFixture::SetUp();
        server.route("GET", "/cashier", CScriptedReply::bytes(kCashierPage, "text/html"));
        server.route("GET", "/deposit", CScriptedReply::bytes("<html>Deposit</html>", "text/html"));
        // The test server's certificate comes from a local authority that the web page would not
        // accept without this.
        Zevaz::scl::QtWebPage::setTestTrustedAuthorities(readFile("tls_ca.pem"));
        configureHost("localhost");
    }
    // The cashier's site and the deposit page on that host of the local server.
    void configureHost(const std::string& host) {
        const std::string base = "https://" + host + ":" + std::to_string(server.port());
        // The cashier's option holds only the root of the site; the path /cashier that the server
        // sees is added by the program.
        configureOptions(option("CashierURL", base + "/") +
                         option("DepositURL", base + "/deposit"));
        // The room's own hosts, once the manager has read the room's configuration.
        turn();
        // The list names localhost whatever host was passed in. That makes the same server a
        // foreign one when it is addressed as 127.0.0.1.
        Zevaz::scl::IBanner::setRoomHosts({CStringUtf8("localhost")});
    }
    // The cashier goes first because it works on the manager's model and services, which the base
    // tear-down stops. The authorities and hosts are set through static calls and outlive the
    // fixture, so they are emptied for the tests that follow.
    void TearDown() override {
        Zevaz::forms::destroyWebCashier();
        Zevaz::scl::QtWebPage::setTestTrustedAuthorities({});
        Zevaz::scl::IBanner::setRoomHosts({});
        AccountFixture::TearDown();
    }
    // The web cashier opened as the program opens it, with the test manager's model and services.
    CCashierHTMLDialog* openCashier(std::int32_t page, const CStringUtf8& nick) {
        return Zevaz::forms::showWebCashier(
            manager.dataModel(), manager.notificationPump(), vztest::cashierServices(manager),
            vztest::accountStores(manager), manager.dataModel()->lobbyRequests(), {}, page, nick);
    }
    static QByteArray readFile(const char* name) {
        QFile file(QString::fromStdString(vztest::dataPath(name)));
        // A file that cannot be opened gives an empty array, so the failure shows later, as a page
        // that does not load.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The path is compared without its query, so loads of every cashier page count.
    std::vector<vztest::CRecordedRequest> cashierLoads() const {
        std::vector<vztest::CRecordedRequest> loads;
        for (const auto& request : server.requests())
            if (request.path == "/cashier")
                loads.push_back(request);
        return loads;
    }
    // The result comes back as text, which is why numbers are compared with strings such as "2".
    static CStringUtf8 evaluate(CCashierHTMLDialog& cashier, const char* script) {
        return vztest::runScript(*cashier.banner(), script);
    }
    // Waits until the page's bridge script has run.
    static bool pageReady(CCashierHTMLDialog& cashier) {
        // Before the page's script has run the type is "undefined", so the question is repeated
        // until the array exists.
        return processUntil(
            [&] { return evaluate(cashier, "typeof window.received") == "object"; });
    }
    static CStringUtf8 received(CCashierHTMLDialog& cashier) {
        return evaluate(cashier, "JSON.stringify(window.received)");
    }
    static QWidget* cashierWidget() {
        CCashierHTMLDialog* cashier = CCashierHTMLDialog::current();
        return cashier ? cashier->qtWidget() : nullptr;
    }

    vztest::CTestWebServer server;
};

TEST_F(WebCashierTest, OpensOnThePageAndSwitchesPagesInPlace) {
    CCashierHTMLDialog* cashier = openCashier(4, "Bob");
    ASSERT_NE(cashier, nullptr);
    ASSERT_TRUE(cashier->isCreated());
    ASSERT_TRUE(processUntil([&] { return !cashierLoads().empty(); }));
    // Copied, since the list it comes from is a temporary that is gone after this line.
    const vztest::CRecordedRequest load = cashierLoads().front();
    EXPECT_NE(load.target.find("widget-cashier%5BdefaultPage%5D=transfer"), std::string::npos)
        << load.target;
    EXPECT_NE(load.target.find("widget-cashier%5BtransferNick%5D=Bob"), std::string::npos)
        << load.target;
    // The dialog adds this item itself; cashierPageAddress does not produce it.
    EXPECT_EQ(load.queryItem("widgetType"), "cashier");
    // The page must have its bridge before the next open, whose script would otherwise find
    // nothing to call.
    ASSERT_TRUE(pageReady(*cashier));

    // An open cashier switches through one script; a hostile nick arrives as data.
    const char* hostile = "O'Neil\\</script><b>\u2028";
    // The same pointer comes back: the open dialog is used again and only gets a script.
    EXPECT_EQ(openCashier(4, hostile), cashier);
    const CStringUtf8 sent = received(*cashier);
    EXPECT_EQ(evaluate(*cashier, "window.received.length"), "2") << sent.c_str();
    EXPECT_EQ(evaluate(*cashier, "window.received[0][0]"), "change-page");
    // The page stored each message's data as JSON text, so it has to be parsed before a field can
    // be read.
    EXPECT_EQ(evaluate(*cashier, "JSON.parse(window.received[0][1]).data.page"), "transfer");
    EXPECT_EQ(evaluate(*cashier, "window.received[1][0]"), "change-transfer-nick");
    // The nick comes back unchanged, with its quote, backslash, closing tag and line separator, so
    // none of them broke out of the literal.
    EXPECT_EQ(evaluate(*cashier, "JSON.parse(window.received[1][1]).data.nick"), hostile);
    // Page 0 leaves it alone; nothing reloaded the page.
    openCashier(0, "");
    EXPECT_EQ(evaluate(*cashier, "window.received.length"), "2");
    // One load after three opens.
    EXPECT_EQ(cashierLoads().size(), 1u);
    cashier->show(true);
    screenshot(cashier->qtWidget(), "web_cashier.png");
}

TEST_F(WebCashierTest, ConfirmationsAnswerThroughThePage) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        QString shownText;
        QString shownTitle;
        // The question box is answered once it is up.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QMessageBox* box : openBoxes()) {
                shownText = box->text();
                shownTitle = box->windowTitle();
                box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
            }
        });
        // Started before the cashier opens, because page 6 asks its question while it loads.
        poll.start(50);
        CCashierHTMLDialog* cashier = openCashier(6, "");
        ASSERT_TRUE(pageReady(*cashier));
        // The one message expected is the answer, sent to the page after the box was closed.
        ASSERT_TRUE(processUntil([&] {
            return evaluate(*cashier, "window.received.length") == "1";
        })) << shownText.toStdString();
        poll.stop();
        // The address carries the text percent-encoded. It is decoded to a plain tag and then
        // escaped for the box, so the player reads the tag and the box does not format it.
        EXPECT_TRUE(shownText.contains(QStringLiteral("Send &lt;b&gt;now")))
            << shownText.toStdString();
        EXPECT_TRUE(shownTitle.contains(QStringLiteral("Confirm")));
        EXPECT_EQ(evaluate(*cashier, "window.received[0][0]"), "confirmation-done");
        EXPECT_EQ(evaluate(*cashier, "JSON.parse(window.received[0][1]).data.id"), "42");
        // Yes is sent as 1 and No as 2.
        EXPECT_EQ(evaluate(*cashier, "JSON.parse(window.received[0][1]).data.result"),
                  yes ? "1" : "2");
        // Without this the second pass would find the cashier open and switch it by script; the
        // page would not load again and would not ask.
        Zevaz::forms::destroyWebCashier();
    }
    CCashierHTMLDialog* cashier = openCashier(2, "");
    // Without an id nothing is asked.
    evaluate(*cashier, "window.received = []");
    // True means that the command was recognised, even though nothing is asked without an id. The
    // name comes without the scheme that the page puts before it.
    EXPECT_TRUE(cashier->onBannerEvent(cashier->banner(), "show-confirm?title=Confirm"));
    EXPECT_TRUE(cashier->onBannerEvent(cashier->banner(), "show-confirm"));
    // Commands run only after the call returned, so a box would need this turn to appear; checking
    // at once would prove nothing.
    turn();
    EXPECT_TRUE(openBoxes().empty());
}

TEST_F(WebCashierTest, CommandsRunAfterTheyReturnedAndOnlyByTheirExactName) {
    CCashierHTMLDialog* cashier = openCashier(0, "");
    ASSERT_TRUE(cashier->isCreated());
    using P = CCashierHTMLDialog;
    // The call only queues the command, so the page is not closed or covered while its own call is
    // still running.
    EXPECT_TRUE(cashier->onBannerEvent(cashier->banner(), "opendepositwindow"));
    // Not yet: the page's call is still running.
    EXPECT_EQ(cashier->openPage(P::kDepositId), nullptr);
    ASSERT_TRUE(processUntil([&] { return cashier->openPage(P::kDepositId) != nullptr; }));
    // A name that only begins like a command is not one.
    EXPECT_FALSE(cashier->onBannerEvent(cashier->banner(), "opendepositwindowx"));
    // The name is compared as a whole up to the question mark, so a longer name with an item
    // behind it is refused too.
    EXPECT_FALSE(cashier->onBannerEvent(cashier->banner(), "show-confirmx?id=1"));
}

TEST_F(WebCashierTest, ALogOutClosesItAndTheNextOpenMakesANewOne) {
    CCashierHTMLDialog* cashier = openCashier(3, "");
    ASSERT_TRUE(cashier->isCreated());
    // The notice is only posted; the dialog closes when the pump delivers it, hence the wait. The
    // old pointer must not be used after that.
    manager.dataModel()->postNotification(Zevaz::cdm::ntAuthorizationStateUpdated);
    ASSERT_TRUE(processUntil([] { return CCashierHTMLDialog::current() == nullptr; }));
    CCashierHTMLDialog* again = openCashier(3, "");
    // Compared with the current dialog and not with the old pointer, whose address a new dialog
    // could be given again.
    EXPECT_EQ(CCashierHTMLDialog::current(), again);
    EXPECT_EQ(again->page(), 3);
}

// The certificate check itself is the banner's (the control library's web tests); here the
// same page from a host that is not the room's: its question never comes.
TEST_F(WebCashierTest, PagesOfOtherHostsSendNoCommands) {
    configureHost("127.0.0.1");
    // Page 6 is the one that asks on loading, so silence here means that its command was dropped.
    CCashierHTMLDialog* cashier = openCashier(6, "");
    ASSERT_TRUE(pageReady(*cashier));
    // The condition is never true, so this keeps events running for the whole time limit and gives
    // a late question the chance to appear.
    processUntil([] { return false; }, 1000);
    EXPECT_TRUE(openBoxes().empty());
    // The array exists, so the page did load and run its script; it just got no answer, because
    // its question was never taken up.
    EXPECT_EQ(evaluate(*cashier, "window.received.length"), "0");
}

}  // namespace
