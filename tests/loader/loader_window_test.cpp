// The loader window offscreen, built as the program builds it, against the base skin and a
// local update server: a whole pass, its questions (answered by a timer that finds the open
// box), cancel and close, the client's start and its failure, skins without optional or
// required nodes, the status texts and screenshots of each stage.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <clocale>
#include <functional>
#include <memory>

#include "app/entry/ClientMain.h"
#include "config/strings/GlobalStrings.h"
#include "controls/hyperlink/ExternalUrl.h"
#include "controls/static/QtCustomLabel.h"
#include "game/format/Placeholders.h"
#include "loader/window/LoaderMainWindow.h"
#include "loader_test_support.h"
#include "services/crypto/LaunchToken.h"
#include "services/system/AppFolders.h"
#include "skins/managers/SkinsManagers.h"
#include "tests/support/TestPaths.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CLoaderEnvironment;
using Zevaz::forms::CLoaderMainWindow;
using namespace Zevaz::cc;
using namespace vztest;

const QString kBaseSkins = QString(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins"));

// The window with every display it was given recorded.
class CRecordingWindow : public CLoaderMainWindow {
public:
    using CLoaderMainWindow::CLoaderMainWindow;
    // Kept as owned strings, so the tests can still read them after the window has closed. Entries
    // stand in order of arrival, which makes the last one the final text the window was asked to
    // show.
    std::vector<std::string> labels;

protected:
    // A display without setLabel adds no entry but is passed on like the others, so the real
    // labels and bar behave as they would without the recording.
    void showProgress(const CProgressDisplay& display) override {
        if (display.setLabel)
            labels.push_back(display.label.c_str());
        CLoaderMainWindow::showProgress(display);
    }
};

// Collects the addresses handed to the system browser.
class CUrlSpy : public QObject {
    Q_OBJECT
public:
    // Qt calls the slot by its name through the meta-object, so "open" must match the slot below,
    // and the class needs Q_OBJECT and the moc include at the end of the file. The handler is
    // process-wide and covers https only.
    CUrlSpy() {
        QDesktopServices::setUrlHandler("https", this, "open");
        Zevaz::scl::setExternalUrlCursorTime(std::chrono::milliseconds(0));
    }
    // The handler has to be unset while this object still exists. Otherwise a later test that
    // opens an https address would reach a destroyed receiver.
    ~CUrlSpy() override {
        QDesktopServices::unsetUrlHandler("https");
        Zevaz::scl::setExternalUrlCursorTime(std::chrono::milliseconds(1000));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// Returns the first visible message box, or null when none is open. The visibility check matters
// because an answered box can exist as a widget for a while after it has been hidden.
QMessageBox* openBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
            return box;
    }
    return nullptr;
}

// Answers the boxes as they open, in turn, from a timer (a blocking box runs its own loop).
class CBoxAnswers {
public:
    // Copied when the box opens, because the box itself is usually gone by the time a test looks.
    struct CSeen {
        std::string text;
        std::string title;
    };
    using Action = std::function<void(QMessageBox*)>;

    // Build this before the call that opens a box: a blocking call does not return until the timer
    // has answered. The timer is a member, so the polling, and the captured this, end with the
    // object.
    explicit CBoxAnswers(std::vector<Action> actions) : m_actions(std::move(actions)) {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start(5);
    }
    const std::vector<CSeen>& seen() const { return m_seen; }

private:
    // Each box is answered once, by the action at its own index: the first box raises the size to
    // 1 and runs action 0, the second runs action 1. The box is remembered and recorded before its
    // action runs, because an action may process events and so re-enter poll. Boxes beyond the
    // list are neither recorded nor answered, and a blocking one then stays open.
    void poll() {
        QMessageBox* box = openBox();
        if (box == nullptr || box == m_last || m_seen.size() >= m_actions.size())
            return;
        m_last = box;
        m_seen.push_back({box->text().toStdString(), box->windowTitle().toStdString()});
        m_actions[m_seen.size() - 1](box);
    }

    std::vector<Action> m_actions;
    std::vector<CSeen> m_seen;
    // A QPointer turns null when its box is destroyed, so a later box that happens to get the same
    // address still counts as a new one.
    QPointer<QMessageBox> m_last;
    QTimer m_poll;
};

// Does nothing when the box lacks that button; the box then stays open and the waiting test runs
// into its time limit.
void press(QMessageBox* box, QMessageBox::StandardButton which) {
    if (QAbstractButton* button = box->button(which))
        button->click();
}
const auto yes = [](QMessageBox* box) { press(box, QMessageBox::Yes); };
const auto no = [](QMessageBox* box) { press(box, QMessageBox::No); };
const auto ok = [](QMessageBox* box) { press(box, QMessageBox::Ok); };

// A copy of the base client skin without some of the loader's nodes.
class CSkinVariant {
public:
    // Searches for each node from "<loader>" on and cuts it out with its content. For "label" the
    // closing tag "</label>" is 5 + 3 = 8 characters long, hence the size plus 3. A missing node
    // gives npos, which fails the comparison with end, and is skipped. Only opening tags without
    // attributes match.
    explicit CSkinVariant(const std::vector<std::string>& dropped) {
        m_folder = m_dir.path() + "/skins/client/variant";
        copyFolder(kBaseSkins + "/client/base", m_folder);
        const std::string path = (m_folder + "/res.xml").toStdString();
        std::string xml = readBytes(path);
        const std::size_t begin = xml.find("<loader>");
        const std::size_t end = xml.find("</loader>");
        for (const std::string& node : dropped) {
            const std::size_t from = xml.find("<" + node + ">", begin);
            const std::size_t to = xml.find("</" + node + ">", from);
            if (from < end && to < end)
                xml.erase(from, to + node.size() + 3 - from);
        }
        writeBytes(path, xml);
        Zevaz::gui::CClientSkinsManager::instance().setSkin(fromQString(m_folder + "/").c_str());
    }
    // The body runs before m_dir is destroyed, so the shared skins manager is back on the base
    // skin before the copied folder disappears. Declare a variant ahead of the window in a test,
    // so that the window goes first.
    ~CSkinVariant() {
        Zevaz::gui::CClientSkinsManager::instance().setSkin(
            fromQString(kBaseSkins + "/client/base/").c_str());
    }

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

// Each test gets its own folders, server and network client, but the skins manager and the
// download limit are shared by the whole process, which is why SetUp sets them again each time.
class LoaderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // On Unix, Qt adopts the locale of the environment when the application object is created.
        // Setting the numeric part back to "C" keeps number formatting the same on every machine.
        std::setlocale(LC_NUMERIC, "C");
        Zevaz::gui::CClientSkinsManager::instance().setSkin(
            fromQString(kBaseSkins + "/client/base/").c_str());
        m_root = m_dir.path().toStdString() + "/";
        m_folders.applicationFolder = (m_root + "app/").c_str();
        m_folders.contentFolder = (m_root + "data/content/").c_str();
        m_folders.updateListPath = (m_root + "data/update.filelist").c_str();
        QDir().mkpath(QString::fromStdString(m_root + "data/content"));
        // The same 5 is the upper bound that the whole-pass test checks against the server's peak
        // of simultaneous requests.
        setMaxParallelDownloads(5);
        trustTestAuthority(m_client);
        writeFakeClient(app() + "VostraZevaz", argsFile());
    }

    std::string app() const { return m_folders.applicationFolder.c_str(); }
    std::string content() const { return m_folders.contentFolder.c_str(); }
    std::string argsFile() const { return m_root + "client-args.txt"; }

    // The callbacks hold this and the client's address, so a window must not outlive the fixture;
    // the tests keep it in a local variable for that reason. The server's addresses are copied
    // into loadServers instead. The short poll interval and failure time keep the tests quick.
    CLoaderEnvironment environment() {
        CLoaderEnvironment env;
        env.client = &m_client;
        env.folders = m_folders;
        const CUpdateServer server{m_server.address().c_str(), m_server.pingAddress().c_str(),
                                   false};
        env.loadServers = [server] { return std::vector<CUpdateServer>{server}; };
        // Counts the start and then really launches the fake client, so a test can check both the
        // number of starts and the arguments that arrived.
        env.startClient = [this](const CStringUtf8& program,
                                 const std::vector<CStringUtf8>& arguments) {
            ++m_clientStarts;
            return startDetached(program, arguments);
        };
        env.releaseInstance = [this] { ++m_releases; };
        env.retakeInstance = [this](quintptr id) {
            ++m_retakes;
            m_retakenId = id;
        };
        env.webSiteUrl = "https://www.example.com/";
        env.pollInterval = 10;
        env.failureShowMs = 50;
        return env;
    }

    // As the program does: created top-level, shown when it exists. Closing ends a loop of
    // the test's own (quitting the application would end every later box at once).
    std::unique_ptr<CRecordingWindow> open(CLoaderEnvironment env) {
        auto window = std::make_unique<CRecordingWindow>(std::move(env), &m_loop);
        window->createTopLevel(nullptr);
        // A window can already be closed again when createTopLevel returns, as happens without the
        // label node. It is then not shown, but the object is still returned so that the test can
        // examine it.
        if (window->isCreated())
            window->show(true);
        return window;
    }
    std::unique_ptr<CRecordingWindow> open() { return open(environment()); }

    // Reads the text back from the label itself, unlike the recorded labels, which hold what the
    // window was told to show.
    static std::string label(CLoaderMainWindow& window) {
        CStringUtf8 text;
        window.statusLabel().window().getText(text);
        return text.c_str();
    }
    // Runs events until the window is gone, and gives false if that does not happen in time. Only
    // the window goes: the C++ object stays, so its labels and session can still be read.
    static bool closes(CLoaderMainWindow& window) {
        return spinUntil([&window] { return !window.isCreated(); });
    }
    static std::string text(const char* key) {
        return Zevaz::gui::CClientSkinsManager::instance().strings().text(key).c_str();
    }

    // Members are destroyed in reverse order: the client goes before the server it talks to, and
    // the temporary folder goes last, after everything that uses files in it.
    QTemporaryDir m_dir;
    std::string m_root;
    CInstallFolders m_folders;
    CLocalUpdateServer m_server;
    CNetworkClient m_client;
    QEventLoop m_loop;
    int m_clientStarts = 0;
    int m_releases = 0;
    int m_retakes = 0;
    quintptr m_retakenId = 0;
};

// Compares beginnings only, so "Downloading " matches a text with a file name as well as one with
// a count. An empty prefix matches any label.
bool contains(const std::vector<std::string>& labels, const std::string& prefix) {
    for (const std::string& label : labels) {
        if (label.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

TEST_F(LoaderWindowTest, FollowsAWholePassStartsTheClientOnceAndCloses) {
    serveTwelveFiles(m_server, 1);
    auto window = open();
    ASSERT_TRUE(window->isCreated());
    EXPECT_TRUE(window->isThreadStarted());
    EXPECT_TRUE(window->logo().window().isCreated());
    EXPECT_TRUE(window->progressBackground().window().isCreated());
    EXPECT_EQ(1, window->progressBar().orientation());  // fills from left to right
    ASSERT_TRUE(closes(*window));

    // Reports are shown as they are when they reach the window; a short step may be passed.
    EXPECT_TRUE(contains(window->labels, text("dlg.loader-main.pinging-server")));
    EXPECT_TRUE(contains(window->labels, text("dlg.loader-main.checking-for-updates")));
    EXPECT_TRUE(contains(window->labels, "Downloading "));
    EXPECT_TRUE(contains(window->labels, text("dlg.loader-main.successfully-done")));
    EXPECT_EQ(12u, m_server.fileRequests());
    EXPECT_LE(m_server.peakInFlight(), 5);
    EXPECT_EQ("binary 1", readBytes(app() + "lib/part1.so"));

    EXPECT_EQ(1, m_clientStarts);
    // The instance guard is given up once for the client's start and is not taken back, since
    // taking it back belongs to a start that failed.
    EXPECT_EQ(1, m_releases);
    EXPECT_EQ(0, m_retakes);
    // The client is a detached process that writes its file in its own time, after the window may
    // already have closed.
    ASSERT_TRUE(spinUntil([this] { return exists(argsFile()); }));
    const std::string args = readBytes(argsFile());
    ASSERT_EQ(0u, args.find("-s="));
    // Cuts the token out between the "-s=" prefix and the line end. For "-s=abc" and a newline at
    // index 6, it takes 6 - 3 = 3 characters from index 3.
    EXPECT_TRUE(isLaunchTokenValid(CStringUtf8(args.substr(3, args.find('\n') - 3).c_str())));
}

TEST_F(LoaderWindowTest, WorksWithoutTheLogoAndTheBarBackground) {
    CSkinVariant skin({"bg-logo", "progressbar-bg"});
    serveTwelveFiles(m_server, 1);
    auto window = open();
    ASSERT_TRUE(window->isCreated());
    EXPECT_FALSE(window->logo().window().isCreated());
    EXPECT_FALSE(window->progressBackground().window().isCreated());
    EXPECT_TRUE(window->progressBar().control().controlWindow()->isCreated());
    ASSERT_TRUE(closes(*window));
    EXPECT_EQ(1, m_clientStarts);
}

TEST_F(LoaderWindowTest, WithoutTheLabelTheWarningShowsAndTheThreadNeverRuns) {
    CSkinVariant skin({"label"});
    serveTwelveFiles(m_server, 1);
    // The answers must be ready before open(), because the warning appears while the window is
    // still being created.
    CBoxAnswers boxes({ok});
    auto window = open();
    EXPECT_FALSE(window->isCreated());  // closed before it was shown
    EXPECT_FALSE(window->isThreadStarted());
    ASSERT_EQ(1u, boxes.seen().size());
    EXPECT_EQ("Vostra Zevaz", boxes.seen()[0].title);
    // Counts every request, the ping and the manifest included, so zero shows that the update
    // thread never contacted the server.
    EXPECT_EQ(0u, m_server.web().requestCount());
    // Destroying the window first means that a start made during its teardown would be counted as
    // well.
    window.reset();
    EXPECT_EQ(0, m_clientStarts);
}

TEST_F(LoaderWindowTest, CancelThenNoChangesNothing) {
    serveTwelveFiles(m_server, 1, 0);
    auto window = open();
    // The last argument of serveTwelveFiles makes file 0 stall. Once its request is held at the
    // server, the pass cannot finish by itself, so the click surely arrives during a download.
    ASSERT_TRUE(spinUntil([this] { return m_server.stalledRequests() == 1; }));
    CBoxAnswers boxes({no});
    window->cancelButton().click();
    // The size becomes 1 as soon as the box is noticed, before it is answered. Waiting for
    // openBox() to be null as well ensures that the answer has taken effect before the window is
    // examined.
    ASSERT_TRUE(spinUntil([&boxes] { return boxes.seen().size() == 1 && openBox() == nullptr; }));
    EXPECT_EQ(text("dlg.loader-main.confirm-cancel"), boxes.seen()[0].text);
    EXPECT_TRUE(window->isCreated());
    EXPECT_TRUE(window->session().thread().isRunning());
    // No closing timer means that the refused question did not begin a close that would only show
    // later.
    EXPECT_EQ(nullptr, window->findTimer(CLoaderMainWindow::kClosingTimer));
}

TEST_F(LoaderWindowTest, CancelThenYesDuringAStalledDownloadClosesWithoutAClient) {
    serveTwelveFiles(m_server, 1, 0);
    auto window = open();
    ASSERT_TRUE(spinUntil([this] { return m_server.stalledRequests() == 1; }));
    CBoxAnswers boxes({yes});
    window->cancelButton().click();
    ASSERT_TRUE(closes(*window));
    window.reset();  // waits for the thread
    EXPECT_EQ(0, m_clientStarts);
    // These checks come after the reset because the thread may still be removing its temporary
    // file when the window disappears. Neither the partial file nor a finished one may remain.
    EXPECT_FALSE(exists(content() + "skins/base/f0.png.tmp"));
    EXPECT_FALSE(exists(content() + "skins/base/f0.png"));
}

TEST_F(LoaderWindowTest, ACloseFromTheWindowSystemAsksTheSameQuestion) {
    serveTwelveFiles(m_server, 1, 0);
    auto window = open();
    ASSERT_TRUE(spinUntil([this] { return m_server.stalledRequests() == 1; }));
    CBoxAnswers boxes({no});
    // QWidget::close() sends the same close event that a click on the title bar's button would, so
    // the request passes through the window's own handling.
    window->qtWidget()->close();
    ASSERT_TRUE(spinUntil([&boxes] { return boxes.seen().size() == 1 && openBox() == nullptr; }));
    EXPECT_EQ(text("dlg.loader-main.confirm-cancel"), boxes.seen()[0].text);
    EXPECT_TRUE(window->isCreated());
}

TEST_F(LoaderWindowTest, TheVersionErrorOffersTheWebSiteAndClosesWithoutAClient) {
    // The installed major version 3 is below the offered 4, which raises the version question. The
    // key is spelled "major" here and "Major" by the server, so the comparison must not depend on
    // case.
    writeBytes(content() + "Loader.ini", "[Version]\nmajor=3\n[Content]\nLoader.ini=1\n");
    m_server.serveManifest("[Version]\nMajor=4\n[Content]\nLoader.ini=1\n");
    CUrlSpy spy;
    CBoxAnswers boxes({yes});
    auto window = open();
    ASSERT_TRUE(closes(*window));
    // A single box also shows that the version question is not followed by the retry question.
    ASSERT_EQ(1u, boxes.seen().size());
    // The question is the engine's text as it comes.
    EXPECT_EQ(Zevaz::formatWithArg1(globalStrings().text("common-string.ask-install-new-version"),
                                    kProductName)
                  .c_str(),
              boxes.seen()[0].text);
    ASSERT_EQ(1, spy.opened.size());
    EXPECT_EQ("https", spy.opened[0].scheme().toStdString());
    EXPECT_EQ(0, m_clientStarts);
}

TEST(LoaderVersionBox, YesOpensTheWebSiteAndNoDoesNot) {
    CUrlSpy spy;
    CBoxAnswers boxes({yes, no});
    // Each call blocks until the timer has answered its box, so the first gets Yes and the second
    // No. Only the first may add an address to the spy.
    Zevaz::cc::offerNewVersion("Too old", "https://www.example.com/download");
    Zevaz::cc::offerNewVersion("Too old", "https://www.example.com/download");
    ASSERT_EQ(2u, boxes.seen().size());
    EXPECT_EQ("Too old", boxes.seen()[0].text);
    EXPECT_EQ("Vostra Zevaz", boxes.seen()[0].title);
    ASSERT_EQ(1, spy.opened.size());
    EXPECT_EQ("https://www.example.com/download", spy.opened[0].toString().toStdString());
}

// After the last failed pass the window says why and what comes next, then starts the
// installed client (the update waits for its next start) or, without one, closes: it never
// stands waiting for nothing.
TEST_F(LoaderWindowTest, AFailedPassEndsInTheInstalledClientOrTheLoadersEnd) {
    serveTwelveFiles(m_server, 1);
    m_server.serveFile("content/skins/base/f3.png", "", 404);
    const std::string failed = text("dlg.loader-main.failed");
    // Takes the text up to its placeholder and adds the reason, which gives "The update failed:
    // HTTP 404" and a line break. The final label must be this followed by the sentence on what
    // comes next.
    const std::string because = failed.substr(0, failed.find("%1")) + "HTTP 404\n";
    // The installed case has to run first, since the other one deletes the client. Both rounds
    // share the fixture, so the start count is reset in each.
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed);
        if (!installed)
            QFile::remove(QString::fromStdString(app() + "VostraZevaz"));
        m_clientStarts = 0;
        CBoxAnswers boxes({no});
        auto window = open();
        ASSERT_TRUE(closes(*window));
        ASSERT_EQ(1u, boxes.seen().size());  // the retry question, and no box after it
        EXPECT_EQ(text("dlg.loader-main.retry"), boxes.seen()[0].text);
        const char* key = installed ? "dlg.loader-main.starting-installed"
                                    : "dlg.loader-main.closing-without-client";
        const std::string next = text(key);
        EXPECT_NE(key, next);  // a text of the string tables, not its key
        ASSERT_FALSE(window->labels.empty());
        EXPECT_EQ(because + next, window->labels.back());
        EXPECT_EQ(installed ? 1 : 0, m_clientStarts);
        // The argument file of the first round still exists in the second, so only the start count
        // tells there that no client was launched.
        if (installed)
            EXPECT_TRUE(spinUntil([this] { return exists(argsFile()); }));
    }
}

TEST_F(LoaderWindowTest, AStartedRestartHelperStartsTheClientInstead) {
    serveTwelveFiles(m_server, 1);
    // A folder where a file should go: its rename fails and the entry stays pending.
    writeBytes(app() + "lib/part0.so/keep", "x");
    CLoaderEnvironment env = environment();
    std::vector<CUpdateMove> moves;
    // Stands in for the helper: it keeps the list of pending moves and reports a successful start
    // by returning true. The list is captured by reference, so it must outlive the window.
    env.startRestart = [&moves](const std::vector<CUpdateMove>& list) {
        moves = list;
        return true;
    };
    auto window = open(std::move(env));
    ASSERT_TRUE(closes(*window));
    EXPECT_TRUE(window->session().thread().isRestartScheduled());
    // Only the blocked file is left over. The other eleven were put in place during the pass, and
    // the temporary copy of this one is the source for the later move.
    ASSERT_EQ(1u, moves.size());
    EXPECT_EQ(CStringUtf8((app() + "lib/part0.so.tmp").c_str()), moves[0].source);
    EXPECT_EQ(0, m_clientStarts);
    EXPECT_EQ(0, m_releases);
}

TEST_F(LoaderWindowTest, AMissingClientShowsTheFailureAndTakesTheGuardBack) {
    serveTwelveFiles(m_server, 1);
    QFile::remove(QString::fromStdString(app() + "VostraZevaz"));
    CLoaderEnvironment env = environment();
    env.startClient = nullptr;  // the real detached start
    CBoxAnswers boxes({ok});
    auto window = open(std::move(env));
    // The native id has to be read while the window exists; it is compared later with the id for
    // which the guard was taken back.
    const quintptr id = window->qtWidget()->winId();
    ASSERT_TRUE(closes(*window));
    ASSERT_EQ(1u, boxes.seen().size());
    EXPECT_EQ(text("error-message.operation-failed"), boxes.seen()[0].text);
    EXPECT_EQ(text("dlg.messagebox-caption.error"), boxes.seen()[0].title);
    EXPECT_EQ(1, m_releases);
    EXPECT_EQ(1, m_retakes);
    EXPECT_EQ(id, m_retakenId);
}

TEST_F(LoaderWindowTest, CallsAfterTheWindowHasGoneAnswerNothing) {
    serveTwelveFiles(m_server, 1, 0);
    auto window = open();
    ASSERT_TRUE(spinUntil([this] { return m_server.stalledRequests() == 1; }));
    const std::string before = label(*window);
    window->destroyWindow();
    // Created only after the window is gone. Should a call open a box after all, it would be
    // answered and recorded, so the test would fail at the last check instead of hanging.
    CBoxAnswers boxes({no, no});
    for (int kind = 0; kind <= 5; ++kind)
        EXPECT_EQ(0, window->session().onMarshalledCall(kind, {3, 3})) << kind;
    EXPECT_TRUE(boxes.seen().empty());
}

TEST_F(LoaderWindowTest, StateTexts) {
    // The thread waits for the manifest and reports nothing while the table runs.
    m_server.stallFile("content/Loader.ini", "[Content]\nLoader.ini=1\n");
    auto window = open();
    ASSERT_TRUE(spinUntil([this] { return m_server.stalledRequests() == 1; }));
    CProgressStateHolder& holder = window->session().holder();
    holder.clear();
    // These totals and the step in slot 1 stay the same for the whole table, while each case
    // rewrites slot 0 only. In the several-downloads case the bytes of both slots are added: 10 +
    // 1048565 = 1048575, just under 1024 KB, and the display rounds down.
    holder.filesDone = 2;
    holder.fileCount = 12;
    // With the 10 bytes of the one-download case: 1048575 bytes, shown as 1 023 KB.
    holder.setStep({updateDownloading, "f9.png", 1 << 20, 1048565, ""}, 1);
    struct Case {
        const char* name;
        CProgressStep step;
        std::int32_t count;
        std::string expected;  // empty: unchanged
    };
    const Case cases[] = {
        {"initializing", {0, "", 8, 0, ""}, 0, text("dlg.loader-main.initializing")},
        {"pinging", {1, "", 8, 1, ""}, 0, text("dlg.loader-main.pinging-server")},
        {"checking", {2, "", 8, 3, ""}, 0, text("dlg.loader-main.checking-for-updates")},
        {"one download", {3, "skins/x.png", 100, 10, ""}, 1, "Downloading skins/x.png\n"},
        {"several downloads",
         {3, "skins/x.png", 100, 10, ""},
         3,
         "Downloading file 3 of 12 (1 023 KB)"},
        {"download without a name", {3, "", 100, 10, ""}, 1, ""},
        {"installing a file", {4, "lib/a.so", 8, 7, ""}, 0, "Installing lib/a.so\n"},
        {"installing", {4, "", 8, 7, ""}, 0, text("dlg.loader-main.installing-updates")},
        {"done", {5, "", 8, 8, ""}, 0, text("dlg.loader-main.successfully-done")},
        {"failed with a key",
         {6, "", 0, 0, "error-message.operation-failed"},
         0,
         "The update failed: The operation failed.\n"},
        {"failed with plain text",
         {6, "", 0, 0, "Disk full <b>"},
         0,
         "The update failed: Disk full <b>\n"},
        {"canceled", {7, "", 0, 0, ""}, 0, text("dlg.loader-main.canceled")},
        {"unknown state", {9, "", 0, 0, ""}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A known text is set before each case, so a state that should leave the label alone can
        // be told from one that writes an empty text.
        window->statusLabel().window().setText("before");
        holder.setStep(c.step, 0);
        window->stateText(0, c.count);
        EXPECT_EQ(c.expected.empty() ? "before" : c.expected, label(*window));
        // With several downloads at once the bar does not follow one file's bytes, so the step's
        // maximum and value are checked only for a count of 0 or 1.
        if (c.count <= 1) {
            EXPECT_EQ(c.step.maximum, window->progressBar().maximum());
            EXPECT_EQ(c.step.value, window->progressBar().value());
        }
    }
    // What a server sent is never read as markup.
    ASSERT_NE(nullptr, window->statusLabel().label());
    EXPECT_EQ(Qt::PlainText, window->statusLabel().label()->textFormat());
}

// The window (and the box in front of it, centred) as one picture.
void saveScreenshot(CLoaderMainWindow& window, const char* name, QMessageBox* box = nullptr) {
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    QImage picture = window.qtWidget()->grab().toImage();
    // The box is a top-level widget of its own and does not appear in the window's picture, so the
    // two are combined here. The canvas takes the larger width and height of both; a 300 pixel box
    // over a 400 pixel window starts at (400 - 300) / 2 = 50.
    if (box != nullptr) {
        const QPixmap front = box->grab();
        QImage combined(std::max(picture.width(), front.width()),
                        std::max(picture.height(), front.height()), QImage::Format_ARGB32);
        // A new QImage has uninitialised pixels, which would show wherever neither picture covers
        // the canvas.
        combined.fill(Qt::transparent);
        QPainter painter(&combined);
        painter.drawImage(0, 0, picture);
        painter.drawPixmap((combined.width() - front.width()) / 2,
                           (combined.height() - front.height()) / 2, front);
        // Painting has to end before the image is handed on, as the painter is still in scope at
        // that point.
        painter.end();
        picture = combined;
    }
    // Saving an image does not create missing folders.
    QDir().mkpath(QString(vztest::inBuild(VZ_SCREENSHOT_DIR)));
    EXPECT_TRUE(
        picture.save(QString(vztest::inBuild(VZ_SCREENSHOT_DIR "/loader_")) + name + ".png"));
}

TEST_F(LoaderWindowTest, Screenshots) {
    m_server.stallFile("content/Loader.ini", "[Content]\nLoader.ini=1\n");
    auto window = open();
    const std::string checking = text("dlg.loader-main.checking-for-updates");
    ASSERT_TRUE(spinUntil([&] { return label(*window) == checking; }));
    saveScreenshot(*window, "checking");

    // The thread waits for the manifest; the stages are shown from the holder as reported.
    CProgressStateHolder& holder = window->session().holder();
    holder.setStep({updateDownloading, "skins/base/lobby.png", 40960, 16384, ""}, 0);
    window->stateText(0, 1);
    saveScreenshot(*window, "one_file");

    holder.filesDone = 4;
    holder.fileCount = 12;
    holder.setStep({updateDownloading, "lib/part1.so", 1 << 20, 1 << 20, ""}, 1);
    window->stateText(1, 3);
    // The window leaves the bar alone while several files load, so the test sets 4 of 12 itself to
    // match the counts in the holder.
    window->progressBar().setMaximum(12);
    window->progressBar().setValue(4);
    saveScreenshot(*window, "several_files");

    holder.setStep({updateInstalling, "", 8, 7, ""}, 0);
    window->stateText(0, 0);
    saveScreenshot(*window, "installing");

    holder.setStep({updateDone, "", 8, 8, ""}, 0);
    window->stateText(0, 0);
    saveScreenshot(*window, "done");

    holder.setStep({updateFailed, "", 8, 8, "error-message.operation-failed"}, 0);
    window->stateText(0, 0);
    // The picture is taken before the button is pressed, as the press closes the box.
    // saveScreenshot processes events, so the timer can fire again meanwhile; the remembered box
    // keeps it from being answered twice.
    CBoxAnswers retry({[&window](QMessageBox* box) {
        saveScreenshot(*window, "failed_retry", box);
        press(box, QMessageBox::No);
    }});
    EXPECT_FALSE(window->questionBox(text("dlg.loader-main.retry").c_str(), "Vostra Zevaz"));

    // The retry object is still polling, but its single action is used up, so it ignores this
    // second box and leaves it to the new one.
    CBoxAnswers cancel({[&window](QMessageBox* box) {
        saveScreenshot(*window, "cancel_question", box);
        press(box, QMessageBox::No);
    }});
    window->cancelButton().click();
    ASSERT_TRUE(spinUntil([&cancel] { return cancel.seen().size() == 1 && openBox() == nullptr; }));
    EXPECT_TRUE(window->isCreated());
}

}  // namespace

#include "loader_window_test.moc"
