// Web banners against a local HTTPS page: certificates of other authorities are refused,
// page commands come only from the main frame of room pages, alerts show plain text.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <thread>

#include "controls/form/WidgetForm.h"
#include "controls/text/QtText.h"
#include "controls/web/Banner.h"
#include "controls/web/ExternalLinkHook.h"
#include "controls/web/QtWebPage.h"
#include "controls/web/WebPagesShutdown.h"
#include "form_fixture.h"
#include "tests/support/TestData.h"
#include "tests/support/qt/RunScript.h"
#include "tests/support/web/ListenInBackground.h"

using namespace Zevaz::scl;

namespace vztest::web {

// The engine runs as root in the test machines only without its sandbox and GPU; the
// client never sets this.
const bool kWebEngineReady = [] {
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

QByteArray readFile(const char* name) {
    QFile file(QString::fromStdString(vztest::dataPath(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixture pages over HTTPS on 127.0.0.1, certificate for "localhost" by the test CA.
class PageServer {
public:
    PageServer()
        : m_server(vztest::dataPath("tls_server.pem").c_str(),
                   vztest::dataPath("tls_server.pem").c_str()) {
        auto html = [](const char* body) {
            return [body](const httplib::Request&, httplib::Response& res) {
                res.set_content(body, "text/html");
            };
        };
        m_server.Get("/", html("<html><body><script>"
                               "location.href='zevaz://main-command/42';</script>"
                               "</body></html>"));
        m_server.Get("/framed", html("<html><body><iframe src=\"/frame\"></iframe>"
                                     "</body></html>"));
        m_server.Get("/frame", html("<html><body><script>"
                                    "location.href='zevaz://frame-command';</script>"
                                    "</body></html>"));
        // The clipboard reaches the page only through a command the player clicked.
        m_server.Get("/clip", html("<html><body style=\"margin:0\"><script>"
                                   "window.zevazWidgets={send:function(n,d){"
                                   "document.title=n+':'+d.text;}};"
                                   "location.href='zevaz://get-clipboard-text';</script>"
                                   "<a href=\"zevaz://get-clipboard-text\" style=\"display:block;"
                                   "width:320px;height:240px\">paste</a></body></html>"));
        m_server.Get("/leave", html("<html><body><script>"
                                    "window.open('https://popup.invalid/b');</script>"
                                    "</body></html>"));
        m_server.Get("/plain", html("<html><body>plain</body></html>"));
        m_server.Get("/alert", html("<html><body><script>"
                                    "alert('<b>bold?</b> & <i>no</i>');</script>"
                                    "</body></html>"));
        // Bound and listening here: connections wait until the accept loop starts.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = vztest::listenInBackground(m_server);
    }
    ~PageServer() {
        m_server.stop();
        m_thread.join();
    }
    QString url(const char* host, const char* path) const {
        return QStringLiteral("https://%1:%2%3")
            .arg(QLatin1String(host))
            .arg(m_port)
            .arg(QLatin1String(path));
    }

private:
    httplib::SSLServer m_server;
    int m_port = 0;
    std::thread m_thread;
};

struct Sink : IBannerEvents {
    bool onBannerEvent(IBanner* /*banner*/, const CStringUtf8& command) override {
        commands.push_back(toQString(command));
        return true;
    }
    QStringList commands;
};

class WebBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kWebEngineReady);
        form.setOriginalSize(CSize(320, 240));
        form.createTopLevel(nullptr);
        banner.createControl(form.formWindow(), CPosition(0, 0, 320, 240), 0, 7);
        ASSERT_TRUE(banner.isCreated());
        banner.setEvents(&sink);
        QObject::connect(banner.view(), &QWebEngineView::loadFinished,
                         [this](bool ok) { loads.push_back(ok); });
        IBanner::setRoomHosts({CStringUtf8("localhost")});
    }
    void TearDown() override {
        QtWebPage::setTestTrustedAuthorities({});
        IBanner::setRoomHosts({});
    }
    bool load(const QString& url) {
        loads.clear();
        banner.navigate(fromQString(url));
        return QTest::qWaitFor([this] { return !loads.empty(); }, 20000) && loads.front();
    }

    PageServer server;
    Sink sink;
    CWidgetForm form;
    CWidgetBanner banner;
    std::vector<bool> loads;
};

TEST_F(WebBannerTest, CertificateOfAnotherAuthorityIsRejected) {
    // No authority trusted (the default) and the wrong one: the page never loads.
    EXPECT_FALSE(load(server.url("localhost", "/frame")));
    QtWebPage::setTestTrustedAuthorities(readFile("tls_other_ca.pem"));
    EXPECT_FALSE(load(server.url("localhost", "/frame")));
    EXPECT_TRUE(sink.commands.isEmpty());
}

TEST_F(WebBannerTest, CommandsComeFromTheMainFrameOfRoomPagesOnly) {
    QtWebPage::setTestTrustedAuthorities(readFile("tls_ca.pem"));
    // The refused navigation to the command ends the page's load early.
    load(server.url("localhost", "/"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sink.commands.isEmpty(); }, 10000));
    EXPECT_EQ(sink.commands, QStringList{QStringLiteral("main-command/42")});

    // A frame of the same page sends nothing.
    sink.commands.clear();
    ASSERT_TRUE(load(server.url("localhost", "/framed")));
    QTest::qWait(500);
    EXPECT_TRUE(sink.commands.isEmpty());

    // The same page from a host that is not the room's sends nothing.
    sink.commands.clear();
    load(server.url("127.0.0.1", "/"));
    QTest::qWait(500);
    EXPECT_TRUE(sink.commands.isEmpty());
}

// A command's box waits in an event loop of its own, in which the page's window may close:
// nothing of the page or its view is used after the command has run.
TEST_F(WebBannerTest, AWindowClosedWhileACommandWaitsIsNotUsedAfter) {
    QtWebPage::setTestTrustedAuthorities(readFile("tls_ca.pem"));
    struct ClosingSink : IBannerEvents {
        bool onBannerEvent(IBanner* /*banner*/, const CStringUtf8& /*command*/) override {
            ++commands;
            QEventLoop box;
            QTimer::singleShot(0, [this] { banner->destroyWindow(); });
            QTimer::singleShot(100, &box, &QEventLoop::quit);
            box.exec();
            return true;
        }
        CWidgetBanner* banner = nullptr;
        int commands = 0;
    } closing;
    closing.banner = &banner;
    banner.setEvents(&closing);
    banner.navigate(fromQString(server.url("localhost", "/")));
    ASSERT_TRUE(QTest::qWaitFor([&closing] { return closing.commands == 1; }, 10000));
    QTest::qWait(200);
    EXPECT_FALSE(banner.isCreated());
    EXPECT_EQ(closing.commands, 1);
}

TEST_F(WebBannerTest, ClipboardReachesThePageOnlyAfterAClickAndAsJson) {
    QtWebPage::setTestTrustedAuthorities(readFile("tls_ca.pem"));
    const QString clip = QStringLiteral("it's \"quoted\" ');alert(1);// \\ </script>");
    QGuiApplication::clipboard()->setText(clip);
    load(server.url("localhost", "/clip"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return banner.watcher()->isLoaded(); }, 10000));
    QTest::qWait(300);
    EXPECT_FALSE(banner.view()->title().startsWith(QLatin1String("clipboard-text")));
    // A key press on the view is the player's action; the page then asks again.
    QWidget* render = banner.view()->focusProxy();
    ASSERT_NE(render, nullptr);
    QTest::keyClick(render, Qt::Key_Shift);
    vztest::runScript(banner, CStringUtf8("location.href='zevaz://get-clipboard-text'; 1"));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return banner.view()->title().startsWith(QLatin1String("clipboard-text")); },
        10000));
    EXPECT_EQ(banner.view()->title(), QStringLiteral("clipboard-text:") + clip);
}

// The keys that reach the page's window, each accepted there as a window's own key handling does.
struct WindowKeys : QObject {
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        keys.push_back(static_cast<QKeyEvent*>(event)->key());
        event->accept();
        return true;
    }
    std::vector<int> keys;
};

// The engine keeps the keys pressed in a page; Escape goes to the page's window first, so that
// the window closes on it as every other window does. Other keys stay with the page.
TEST_F(WebBannerTest, EscapeInAPageReachesItsWindow) {
    QtWebPage::setTestTrustedAuthorities(readFile("tls_ca.pem"));
    load(server.url("localhost", "/clip"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return banner.watcher()->isLoaded(); }, 10000));
    QWidget* render = banner.view()->focusProxy();
    ASSERT_NE(render, nullptr);
    WindowKeys window;
    form.formWindow()->qtWidget()->installEventFilter(&window);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> reached;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, {}},
        {Qt::Key_Escape, Qt::ShiftModifier, {}},
        {Qt::Key_Escape, Qt::NoModifier, {Qt::Key_Escape}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        window.keys.clear();
        QTest::keyClick(render, c.key, c.modifiers);
        EXPECT_EQ(window.keys, c.reached);
    }
    form.formWindow()->qtWidget()->removeEventFilter(&window);
}

TEST_F(WebBannerTest, AnAnswerPostedWhileThePageLoadsRunsOnceTheLoadEnds) {
    QtWebPage::setTestTrustedAuthorities(readFile("tls_ca.pem"));
    ASSERT_TRUE(load(server.url("localhost", "/framed")));
    // The page's load start reported late, after the command it sent: the answer waits.
    banner.watcher()->onLoadStart();
    banner.postJavaScript(CStringUtf8("document.title = 'answered'"));
    QTest::qWait(300);
    EXPECT_NE(banner.view()->title(), QStringLiteral("answered"));
    banner.watcher()->onLoadFinish(false);
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return banner.view()->title() == QStringLiteral("answered"); }, 10000));
}

// A page that stays loading keeps only the latest answers, in their order.
TEST_F(WebBannerTest, AnswersPostedWhileThePageLoadsAreBounded) {
    QtWebPage::setTestTrustedAuthorities(readFile("tls_ca.pem"));
    ASSERT_TRUE(load(server.url("localhost", "/framed")));
    banner.watcher()->onLoadStart();
    const int posted = QtWebViewEventWatcher::kMaxPendingScripts + 36;
    for (int i = 0; i < posted; ++i) {
        banner.postJavaScript(
            fromQString(QStringLiteral("window.got = (window.got || []).concat([%1])").arg(i)));
    }
    banner.watcher()->onLoadFinish(false);
    const CStringUtf8 expected = fromQString(
        QStringLiteral("%1:36:%2").arg(QtWebViewEventWatcher::kMaxPendingScripts).arg(posted - 1));
    EXPECT_TRUE(QTest::qWaitFor(
        [this, &expected] {
            return vztest::runScript(banner,
                                     "window.got ? window.got.length + ':' + window.got[0] + ':' + "
                                     "window.got[window.got.length - 1] : ''") == expected;
        },
        10000))
        << vztest::runScript(banner, "String(window.got && window.got.length)").c_str();
}

TEST_F(WebBannerTest, PopUpsLeaveForTheBrowserWhileNavigationIsOff) {
    QtWebPage::setTestTrustedAuthorities(readFile("tls_ca.pem"));
    std::vector<QUrl> opened;
    setExternalLinkHandler([&opened](const QUrl& url) { opened.push_back(url); });
    ASSERT_TRUE(load(server.url("localhost", "/leave")));
    const bool seen = QTest::qWaitFor([&opened] { return !opened.empty(); }, 10000);
    setExternalLinkHandler(nullptr);
    ASSERT_TRUE(seen);
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl(QStringLiteral("https://popup.invalid/b"))});
    EXPECT_EQ(banner.view()->url().path(), QStringLiteral("/leave"));
}

// Script results come back through the callback, never from inside the call; a page that
// is not loaded or answers too late costs its time-out and answers empty, once.
TEST_F(WebBannerTest, ScriptResultsArriveLaterThroughTheCallback) {
    std::vector<CStringUtf8> answers;
    const auto record = [&answers](const CStringUtf8& text) { answers.push_back(text); };

    banner.runJavaScriptAsync("String(6 * 7)", record);  // nothing loaded yet
    EXPECT_TRUE(answers.empty()) << "answered from inside the call";
    ASSERT_TRUE(QTest::qWaitFor([&answers] { return !answers.empty(); }, 5000));
    EXPECT_EQ(answers, std::vector<CStringUtf8>{CStringUtf8()});

    QtWebPage::setTestTrustedAuthorities(readFile("tls_ca.pem"));
    ASSERT_TRUE(load(server.url("localhost", "/plain")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return banner.watcher()->isLoaded(); }, 10000));
    answers.clear();
    banner.runJavaScriptAsync("String(6 * 7)", record);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(QTest::qWaitFor([&answers] { return !answers.empty(); }, 10000));
    EXPECT_EQ(answers, std::vector<CStringUtf8>{CStringUtf8("42")});

    // The page busy for longer than the time-out: empty at the time-out, the late answer
    // dropped (scripts answer in order, so the next one comes after it).
    answers.clear();
    banner.setScriptTimeout(1);
    banner.runJavaScriptAsync("var t = Date.now(); while (Date.now() - t < 400) {} 'late'", record);
    ASSERT_TRUE(QTest::qWaitFor([&answers] { return !answers.empty(); }, 5000));
    EXPECT_EQ(answers, std::vector<CStringUtf8>{CStringUtf8()});
    banner.setScriptTimeout(IBanner::kScriptTimeoutMs);
    banner.runJavaScriptAsync("'next'", record);
    ASSERT_TRUE(QTest::qWaitFor([&answers] { return answers.size() >= 2; }, 10000));
    EXPECT_EQ(answers, (std::vector<CStringUtf8>{CStringUtf8(), CStringUtf8("next")}));

    // A banner that goes before its page answers hands nothing on.
    bool heard = false;
    {
        CWidgetBanner passing;
        passing.createControl(form.formWindow(), CPosition(0, 0, 10, 10), 0, 8);
        passing.setScriptTimeout(1);
        passing.runJavaScriptAsync("1", [&heard](const CStringUtf8&) { heard = true; });
    }
    // Timers fire in the order they expire: once a later one has, the time-out has too.
    bool later = false;
    QTimer::singleShot(20, [&later] { later = true; });
    ASSERT_TRUE(QTest::qWaitFor([&later] { return later; }, 5000));
    EXPECT_FALSE(heard);
}

// At exit the pages go before the web engine's profile: a page left to a deferred delete and
// the page of a banner whose window goes later; the banner and its window then go as ever.
TEST_F(WebBannerTest, ThePagesLeftAtExitGoBeforeTheEnginesProfile) {
    QtWebPage::setTestTrustedAuthorities(readFile("tls_ca.pem"));
    ASSERT_TRUE(load(server.url("localhost", "/plain")));
    QPointer<QWebEnginePage> shown = banner.view()->page();
    ASSERT_FALSE(shown.isNull());
    QPointer<QWebEnginePage> closing = new QWebEnginePage(banner.view());
    closing->deleteLater();
    EXPECT_GE(deleteWebPagesLeft(), 1);
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(banner.view()->findChildren<QWebEnginePage*>().isEmpty());
    banner.destroyWindow();
    form.destroyWindow();
}

TEST_F(WebBannerTest, AlertShowsPlainTextTitledWithTheHost) {
    QtWebPage::setTestTrustedAuthorities(readFile("tls_ca.pem"));
    QString title;
    QString shown;
    Qt::TextFormat textFormat = Qt::AutoText;
    bool seen = false;
    test::onNextBox([&](QMessageBox* box) {
        title = box->windowTitle();
        shown = box->text();
        textFormat = box->textFormat();
        seen = true;
        box->accept();
    });
    load(server.url("localhost", "/alert"));
    ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen; }, 10000));
    // The page's raw message, shown as plain text: no markup read, no entities shown.
    EXPECT_EQ(shown, QStringLiteral("<b>bold?</b> & <i>no</i>"));
    EXPECT_EQ(textFormat, Qt::PlainText);
    EXPECT_EQ(title, QStringLiteral("localhost"));
}

TEST(BannerCommands, CustomUrlsAndSchemes) {
    Sink sink;
    EXPECT_EQ(urlScheme(CStringUtf8("ZEVAZ://x")), CStringUtf8("zevaz"));
    EXPECT_EQ(urlScheme(CStringUtf8("a1://x")), CStringUtf8());
    EXPECT_FALSE(IBanner::handleCustomUrl(nullptr, CStringUtf8("https://x/"), &sink));
    EXPECT_TRUE(IBanner::handleCustomUrl(nullptr, CStringUtf8("ZEVAZ://Open-Cashier/Tab/"), &sink));
    EXPECT_EQ(sink.commands, QStringList{QStringLiteral("open-cashier/Tab")});
    EXPECT_TRUE(
        IBanner::handleCustomUrl(nullptr, CStringUtf8("zevaz://copy-to-clipboard/a/b"), &sink));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a/b"));
    EXPECT_EQ(IBanner::create(2), nullptr);
}

}  // namespace vztest::web
