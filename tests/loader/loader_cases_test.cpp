// Tables of cases: file selection, the major-version check, ping replies, the server list from
// "InfoData", the walk over servers, cancel before a pass, the progress holder, the
// marshaller, the paths a plain-http pass leaves alone, the check of an offered authority and the
// record of refused files.

#include <gtest/gtest.h>

#include <QThread>

#include "base/text/Exceptions.h"
#include "loader/update/AuthorityCheck.h"
#include "loader/update/RefusedUpdates.h"
#include "loader/update/UpdateTrust.h"
#include "loader_test_support.h"
#include "services/crypto/TextCipher.h"
#include "services/settings/AppSettings.h"
#include "services/update/ContentPackages.h"
#include "services/zip_test_support.h"
#include "tests/support/LogCapture.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::cc;
using namespace vztest;

// Each object owns its own temporary directory, which QTemporaryDir removes with its contents when
// the object is destroyed. A test or case that makes a new CFolders therefore starts with no files
// left by another one.
struct CFolders {
    CFolders() {
        root = dir.path().toStdString() + "/";
        // The folder names end in a slash because the tests append file names to them directly, as
        // in content/ plus a.png. The update list lies beside the two folders, so it is not
        // mistaken for an installed file.
        folders.applicationFolder = (root + "app/").c_str();
        folders.contentFolder = (root + "content/").c_str();
        folders.updateListPath = (root + "update.filelist").c_str();
    }
    QTemporaryDir dir;
    std::string root;
    CInstallFolders folders;
};

// A higher server revision selects the file, and a higher local one (5 against 2) does not. At
// equal revisions the file is selected only if it is missing on disk, except that a missing apk is
// left alone. Suffixes count in either case, as x.APK and y.ZIP show.
TEST(LoaderCases, FileSelection) {
    struct CCase {
        const char* name;
        const char* key;
        int localRevision;  // 0: not in the local list
        int serverRevision;
        const char* onDisk;  // a file or folder made below the content folder, or null
        bool selected;
        // The section name is the package and the number after the equals sign is the revision it
        // was unpacked at. With skins/x.zip at revision 2 on both lists and bell.wav=1 in the
        // record, the zip is selected although bell.wav exists. In y/a=b.png=1 the file name
        // itself holds an equals sign, so only the last one separates the revision.
        const char* packages = nullptr;  // the record of installed packages, or null
    };
    // A package is judged by the record of what it unpacked: its folder may hold nothing (an
    // earlier cleanup emptied it), or it may unpack elsewhere.
    const CCase cases[] = {
        {"newer revision", "a.png", 1, 2, "a.png", true},
        {"not listed locally", "a.png", 0, 1, "a.png", true},
        {"equal revision, present", "a.png", 2, 2, "a.png", false},
        {"equal revision, missing", "a.png", 2, 2, nullptr, true},
        {"local revision higher", "a.png", 5, 2, "a.png", false},
        {"equal apk, missing", "x.APK", 1, 1, nullptr, false},
        {"skin zip with its folder but no record", "skins/x.zip", 1, 1, "skins/x/", true},
        {"skin zip whose folder is missing", "skins/x.zip", 1, 1, "skins/x.zip", true},
        {"recorded zip with its files", "skins/x.zip", 1, 1, "sounds/bell.wav", false,
         "[skins/x.zip]\nsounds/bell.wav=1\n"},
        {"recorded zip with a file gone", "skins/x.zip", 1, 1, nullptr, true,
         "[skins/x.zip]\nsounds/bell.wav=1\n"},
        {"zip recorded at an older revision", "skins/x.zip", 2, 2, "sounds/bell.wav", true,
         "[skins/x.zip]\nsounds/bell.wav=1\n"},
        {"another zip recorded", "skins/y.zip", 1, 1, "sounds/bell.wav", true,
         "[skins/x.zip]\nsounds/bell.wav=1\n"},
        {"ZIP in capitals recorded", "skins/y.ZIP", 1, 1, "y/a=b.png", false,
         "[skins/y.ZIP]\ny/a=b.png=1\n"},
    };
    // Folders, lists and thread are made anew for each case, since a file or package record left
    // over from the previous one could change what gets selected.
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFolders f;
        // The record has to be on disk before selectFiles runs. Null means that no record file
        // exists at all, which the skin zip cases without a record depend on.
        if (c.packages != nullptr)
            writeBytes(contentPackageListPath(f.folders).c_str(), c.packages);
        if (c.onDisk != nullptr) {
            const std::string path = std::string(f.folders.contentFolder.c_str()) + c.onDisk;
            // A trailing slash asks for an empty folder, anything else for a file with one byte.
            // So "skins/x/" makes the folder of the zip, while "skins/x.zip" makes only a file
            // with the name of the package.
            if (path.back() == '/')
                QDir().mkpath(QString::fromStdString(path));
            else
                writeBytes(path, "x");
        }
        SectionMap local;
        SectionMap server;
        // Creates the section without keys. "Not listed locally" then tests a missing key inside a
        // known section; a section missing altogether is the subject of the next test.
        local["Content"];
        if (c.localRevision > 0)
            local["Content"][c.key] = c.localRevision;
        server["Content"][c.key] = c.serverRevision;
        CNetworkClient client;
        trustTestAuthority(client);
        trustTestAuthority(client);
        CLoadThread thread(nullptr, client, f.folders);
        SectionMap install;
        thread.selectFiles(local, server, install);
        // The lookup adds an empty section if selectFiles made none, so a file that was not
        // selected reads as size 0 instead of failing.
        EXPECT_EQ(c.selected ? 1u : 0u, install["Content"].size());
        if (c.selected) {
            // The install list carries the server's revision, not the local one: local 1 and
            // server 2 give 2.
            EXPECT_EQ(c.serverRevision, install["Content"][c.key]);
        }
    }
}

TEST(LoaderCases, AServerSectionMissingLocallyIsCopiedWhole) {
    CFolders f;
    // One of the two listed files already exists, yet both are expected in the result: without a
    // local section there is no revision to compare, so being on disk does not excuse a file.
    writeBytes(std::string(f.folders.applicationFolder.c_str()) + "bin", "x");
    SectionMap local{{"Content", {}}};
    SectionMap server{{"App-Linux64", {{"bin", 1}, {"lib", 1}}}};
    CNetworkClient client;
    trustTestAuthority(client);
    CLoadThread thread(nullptr, client, f.folders);
    SectionMap install;
    thread.selectFiles(local, server, install);
    EXPECT_EQ(2u, install["App-Linux64"].size());
}

// Refusal means that the server's major number is higher than the local one, 4 against 3 for
// example. A missing local section or key counts as lower than 1, so it is refused, while a server
// list without a major number refuses nothing. The key may be spelled major or Major on either
// side.
TEST(LoaderCases, MajorVersionCheck) {
    struct CCase {
        const char* name;
        SectionMap local;
        SectionMap server;
        bool refused;
    };
    const CCase cases[] = {
        {"equal, either spelling",
         {{"Version", {{"major", 3}}}},
         {{"Version", {{"Major", 3}}}},
         false},
        {"higher on the server",
         {{"Version", {{"Major", 3}}}},
         {{"Version", {{"Major", 4}}}},
         true},
        {"lower on the server",
         {{"Version", {{"Major", 5}}}},
         {{"Version", {{"Major", 4}}}},
         false},
        {"local section missing", {}, {{"Version", {{"Major", 1}}}}, true},
        {"local key missing", {{"Version", {}}}, {{"Version", {{"Major", 1}}}}, true},
        {"server without a major key", {{"Version", {}}}, {{"Version", {{"Minor", 9}}}}, false},
        {"server without the section", {}, {}, false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool refused = false;
        try {
            // A refusal is reported by throwing and a normal return means the version is accepted.
            // Only EIncorrectVersionError is caught, so an exception of another type fails the
            // test instead of passing for a refusal.
            CLoadThread::checkMajorVersion("Version", c.local, c.server);
        } catch (const kel::base::EIncorrectVersionError&) {
            refused = true;
        }
        EXPECT_EQ(c.refused, refused);
    }
}

// The plain replies are compared without regard to case, and white space around them is dropped,
// as "  OK \n" shows. The whole text must match: "okay" begins with ok and is still refused. A
// bare "code":0 without the braces is not accepted either.
TEST(LoaderCases, PingReplies) {
    const std::pair<const char*, bool> cases[] = {
        {"ok", true},
        {"  OK \n", true},
        {"ok:0:success", true},
        {"OK:0:SUCCESS", true},
        {"{\"code\":0,\"msg\":\"fine\"}", true},
        {"{\"code\": 0}", false},
        {"{\"code\":1}", false},
        {"okay", false},
        {"", false},
        {"\"code\":0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, CLoadThread::isGoodPingReply(c.first)) << c.first;
}

// Records the reports of a thread run without a window.
class CRecordingSink : public IUpdateProgressNotifier {
public:
    void onProgress(std::int32_t state, const CStringUtf8&, std::int32_t index, std::int32_t,
                    std::int32_t value, std::int32_t maximum) override {
        // Reports may come from the worker thread that runs the pass, so both vectors are filled
        // under the lock. The tests read them without it, which is sound only after runThread has
        // joined that worker.
        std::lock_guard<std::mutex> guard(lock);
        // Keeps the reports on the pass as a whole, those with index 0 and the step count as
        // maximum. Other progress, such as that of single files, is dropped, so the tests can
        // compare exact pairs of state and step.
        if (index == 0 && maximum == kUpdateStepCount)
            steps.push_back({state, value});
    }
    void onFinished(std::int32_t state, const CStringUtf8& message) override {
        std::lock_guard<std::mutex> guard(lock);
        finished.push_back({state, message.c_str()});
    }
    // Answering No ends the walk after a failure. With Yes, a pass against a server that keeps
    // failing would start again and runThread would wait for it until its limit. The counter is
    // atomic because it is raised without the lock.
    bool askRetry() override {
        ++retries;
        return false;
    }
    std::mutex lock;
    std::vector<std::pair<int, int>> steps;
    std::vector<std::pair<int, std::string>> finished;
    std::atomic<int> retries{0};
};

// Runs the whole pass on a worker while this thread spins, and returns once the worker has ended.
void runThread(CLoadThread& thread) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        thread.run();
        done = true;
    });
    // EXPECT and not ASSERT: a fatal assertion would return from here with the worker still
    // joinable, and destroying such a std::thread terminates the program.
    EXPECT_TRUE(spinUntil([&] { return done.load(); }));
    worker.join();
}

TEST(LoaderCases, PingAnsweredWith404FailsWithTheGenericText) {
    CFolders f;
    CLocalUpdateServer server;
    // The server is reachable and does answer, but with a failing status, which must count as an
    // unanswered ping. No manifest is served, as the pass is not expected to get that far.
    server.web().route("GET", "/ping", CScriptedReply::statusOnly(404));
    CNetworkClient client;
    trustTestAuthority(client);
    CRecordingSink sink;
    CLoadThread thread(&sink, client, f.folders);
    thread.setPollInterval(10);
    thread.setServer(server.address().c_str(), server.pingAddress().c_str());
    runThread(thread);
    ASSERT_EQ(1u, sink.finished.size());
    EXPECT_EQ(updateFailed, sink.finished[0].first);
    // The sink gets the general message and not the status 404.
    EXPECT_EQ("error-message.operation-failed", sink.finished[0].second);
}

TEST(LoaderCases, CancelBeforeAPassEndsItAtOnce) {
    CFolders f;
    CNetworkClient client;
    trustTestAuthority(client);
    CRecordingSink sink;
    CLoadThread thread(&sink, client, f.folders);
    thread.setServer("http://127.0.0.1:1", "");
    // The request is made before run, so run must not reset it when it starts.
    thread.requestCancel();
    runThread(thread);
    // One step report is expected, the last step number together with the initializing state. A
    // report of checking or downloading would show that the pass went on in spite of the request.
    ASSERT_EQ(1u, sink.steps.size());
    EXPECT_EQ((std::pair<int, int>{updateInitializing, 8}), sink.steps[0]);
    ASSERT_EQ(1u, sink.finished.size());
    EXPECT_EQ(updateCanceled, sink.finished[0].first);
    EXPECT_EQ("", sink.finished[0].second);
    // A canceled pass still goes through the retry question once; the sink's No then ends it as
    // canceled, with no error text.
    EXPECT_EQ(1, sink.retries.load());
}

TEST(LoaderCases, WithoutAPingThePassStartsWithTheCheck) {
    CFolders f;
    CLocalUpdateServer server;
    // The manifest lists nothing but itself, so there is no content left to download and the
    // request count below stays at one.
    server.serveManifest("[Content]\nLoader.ini=1\n");
    CNetworkClient client;
    trustTestAuthority(client);
    CRecordingSink sink;
    CLoadThread thread(&sink, client, f.folders);
    thread.setPollInterval(10);
    thread.setServer(server.address().c_str(), "");
    runThread(thread);
    ASSERT_FALSE(sink.steps.empty());
    // With no ping address the initializing state is skipped and the first report is already the
    // check, step 1. Compare the canceled pass above, which reports initializing.
    EXPECT_EQ((std::pair<int, int>{updateChecking, 1}), sink.steps.front());
    EXPECT_EQ((std::pair<int, int>{updateInstalling, 8}), sink.steps.back());
    ASSERT_EQ(1u, sink.finished.size());
    EXPECT_EQ(updateDone, sink.finished[0].first);
    // Holds for exactly one request. With none, the unsigned subtraction wraps to a huge number
    // and the check fails as well.
    EXPECT_EQ(0u, server.web().requestCount() - 1);  // the manifest only
}

// The server from the manifest comes first and those from the stored data follow in their order.
// Data that cannot be deciphered adds nothing and does not disturb the first entry.
TEST(LoaderCases, ServerListFromInfoData) {
    CFolders f;
    const CStringUtf8 manifest = (f.root + "Loader.ini").c_str();
    writeBytes(manifest.c_str(), "[Update-Linux64]\nURL=http://first/\n");
    // Builds stored data with the cipher itself, so the cases stay readable. The length is passed
    // along because enciphered bytes may contain zeros, at which a plain C string would end.
    const auto encipher = [](const char* text) {
        const std::optional<std::string> bytes = CTextCipher().encrypt(text);
        return QByteArray(bytes->data(), static_cast<int>(bytes->size()));
    };
    struct CCase {
        const char* name;
        QByteArray infoData;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // Bars separate the entries, and a line feed separates the server address from its ping
    // address. The two-entry text ends in a bar, which adds no empty third entry: the result is
    // the manifest's server plus b and c, three in all. An entry without a line feed has no ping
    // address.
    const CCase cases[] = {
        {"nothing stored", QByteArray(), {{"http://first/", ""}}},
        {"two entries with trailing bars",
         encipher("http://b/\nhttp://b/ping|http://c/\nhttp://c/ping|"),
         {{"http://first/", ""}, {"http://b/", "http://b/ping"}, {"http://c/", "http://c/ping"}}},
        {"an entry without a line feed",
         encipher("http://d/"),
         {{"http://first/", ""}, {"http://d/", ""}}},
        {"undecipherable", QByteArray("not enciphered at all"), {{"http://first/", ""}}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CUpdateServer> servers = loadServerList(manifest, c.infoData);
        // Fatal on purpose, since the loop below indexes the expected list by the size of the
        // actual one.
        ASSERT_EQ(c.expected.size(), servers.size());
        for (std::size_t i = 0; i < servers.size(); ++i) {
            EXPECT_EQ(c.expected[i].first, servers[i].serverUrl.c_str());
            EXPECT_EQ(c.expected[i].second, servers[i].pingUrl.c_str());
        }
    }
    // Even without a manifest the list has one entry, holding just the scheme, so taking element 0
    // is valid.
    EXPECT_EQ("http://", loadServerList((f.root + "none.ini").c_str(), QByteArray())[0].serverUrl);
}

// A walk over a fixed list that records the servers handed over and the questions asked.
struct CWalk {
    // The three callbacks give the walker its list, take the server it moves to, and answer its
    // question. They capture this, so a CWalk must stay where it was built: a copy's walker would
    // still refer to the first object.
    explicit CWalk(std::vector<CUpdateServer> servers)
        : list(std::move(servers)),
          walker([this] { return list; },
                 [this](const CUpdateServer& s) { handed.push_back(s.serverUrl.c_str()); },
                 [this] {
                     ++questions;
                     return answer;
                 }) {
        // Starting hands over the first server, which is why the recorded walks below begin with A
        // before a decision was asked for.
        walker.start();
    }
    std::vector<CUpdateServer> list;
    std::vector<std::string> handed;
    int questions = 0;
    bool answer = true;
    // Declared last, so that the members its callbacks use are constructed before it and destroyed
    // after it.
    CServerWalker walker;
};

TEST(LoaderCases, RetryWalkOverThreeServers) {
    CWalk walk({{"http://a/", "", false},
                {"http://b/", "http://b/ping", false},
                {"http://c/", "", false}});
    CServerWalker& walker = walk.walker;
    EXPECT_EQ(1, walker.retryDecision());     // failed on A without progress: B, no question
    EXPECT_EQ(1, walker.pingVerdict(false));  // B's ping unanswered: C
    EXPECT_EQ(1, walker.retryDecision());     // and the pass's failure does not skip C
    EXPECT_EQ(1, walker.retryDecision());     // C failed: the question, Yes starts again at A
    // Four decisions lead to only three moves after the start. The third call finds that the ping
    // verdict has already moved the walk to C and merely confirms it; otherwise C would be passed
    // over untried.
    EXPECT_EQ((std::vector<std::string>{"http://a/", "http://b/", "http://c/", "http://a/"}),
              walk.handed);
    EXPECT_EQ(1, walk.questions);

    // The walk stands at A again with B and C still ahead. Progress makes the walker ask instead
    // of moving on, and the answer No turns into 0, which means stop.
    walker.setProgressMade();  // a failure after downloading asks at once
    walk.answer = false;
    EXPECT_EQ(0, walker.retryDecision());
    EXPECT_EQ(2, walk.questions);
    // An answered ping lets the pass continue with the same server and is noted in that server's
    // entry of the walker's own list.
    EXPECT_EQ(1, walker.pingVerdict(true));
    EXPECT_TRUE(walker.servers()[walker.currentServer()].pingAnswered);
}

// A failed ping is reported twice, first as the verdict and then as the failure of the pass. The
// walker has to remember that it has decided already, or the user would be asked twice, or a
// server skipped.
TEST(LoaderCases, AFailedPingAtTheEndOfTheListAsksOnce) {
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "Yes" : "No");
        CWalk walk({{"http://a/", "http://a/ping", false}, {"http://b/", "http://b/ping", false}});
        walk.answer = answer;
        EXPECT_EQ(1, walk.walker.pingVerdict(false));  // A: on to B
        EXPECT_EQ(1, walk.walker.retryDecision());
        EXPECT_EQ(answer ? 1 : 0, walk.walker.pingVerdict(false));  // B, the last: the question
        // The pass's failure follows the verdict: no second question, no further move.
        EXPECT_EQ(answer ? 1 : 0, walk.walker.retryDecision());
        EXPECT_EQ(1, walk.questions);
        // Yes starts the list again, so A is handed over a second time; No leaves the walk at B.
        const std::vector<std::string> expected =
            answer ? std::vector<std::string>{"http://a/", "http://b/", "http://a/"}
                   : std::vector<std::string>{"http://a/", "http://b/"};
        EXPECT_EQ(expected, walk.handed);
    }
}

// Each report carries the total received so far for its file, so a later one replaces the earlier
// one. File a goes from 100 to 300 and b adds 50, which gives 350 and not 450.
TEST(LoaderCases, ProgressHolderCountsBytesPerFile) {
    CProgressStateHolder holder;
    holder.setStep({updateDownloading, "a", 1000, 100, ""}, 0);
    holder.setStep({updateDownloading, "a", 1000, 300, ""}, 0);
    holder.setStep({updateDownloading, "b", 1000, 50, ""}, 0);
    EXPECT_EQ(350u, holder.bytesReceived());
    // A step that was never set reads as state 0.
    EXPECT_EQ(0, holder.step(5).state);
    holder.clear();
    EXPECT_EQ(0u, holder.bytesReceived());
}

// The index counts from zero, so 2 is shown as 3. Bytes are divided by 1024 and rounded down:
// 1048575 gives 1023 and 1023 gives 0. The three percent signs at the end of the format come out
// as one. The last expected text is split in two because a hex escape takes in every hex digit
// after it, so the digits 234 would otherwise become part of it.
TEST(LoaderCases, DownloadSummary) {
    const CStringUtf8 format = "%1 of %2: %3 KB 100%%%";
    EXPECT_EQ("3 of 12: 1 023 KB 100%", downloadSummary(format, 2, 12, 1048575, ""));
    EXPECT_EQ("1 of 1: 0 KB 100%", downloadSummary(format, 0, 1, 1023, nullptr));
    EXPECT_EQ("1 of 1: 1,234,567 KB 100%",
              downloadSummary(format, 0, 1, std::uint64_t(1234567) << 10, ","));
    // A separator of several bytes (a narrow no-break space) goes in whole.
    EXPECT_EQ(
        "1 of 1: 1\xE2\x80\xAF"
        "234 KB 100%",
        downloadSummary(format, 0, 1, std::uint64_t(1234) << 10, "\xE2\x80\xAF"));
}

class CRecordingTarget : public IGuiCallMarshaller {
public:
    // The result is derived from the number, so a caller can tell that it got the answer to its
    // own call. The vector has no lock, so the calls have to arrive on one thread.
    int onMarshalledCall(int number, const std::vector<std::intptr_t>& arguments) override {
        calls.push_back({number, arguments});
        return number * 10;
    }
    std::vector<std::pair<int, std::vector<std::intptr_t>>> calls;
};

TEST(LoaderCases, MarshallerKeepsOrderAndBlocks) {
    CRecordingTarget target;
    CGuiCallMarshaller marshaller(&target);
    EXPECT_EQ(70, marshaller.call(7, true, {1, 0, 3}));  // on this thread: at once
    ASSERT_EQ(1u, target.calls.size());
    // The arguments end at the first zero: of 1, 0, 3 only the 1 arrives.
    EXPECT_EQ(std::vector<std::intptr_t>{1}, target.calls[0].second);

    // The results are multiples of ten, so -1 can stand for "not returned yet".
    std::atomic<int> blockingResult{-1};
    std::thread worker([&] {
        marshaller.call(1, false, {2});
        marshaller.call(2, false, {});
        marshaller.call(3, false, {});
        // The three calls before this one do not wait. This one returns only after the target has
        // answered, and as the order is kept, the other three have been delivered by then.
        blockingResult = marshaller.callNoArgs(4, true);
    });
    // This thread has to keep spinning while the worker waits for its answer. Joining first would
    // leave each of them waiting for the other.
    EXPECT_TRUE(spinUntil([&] { return blockingResult.load() >= 0; }));
    worker.join();
    EXPECT_EQ(40, blockingResult.load());
    // One direct call and four from the worker; index 0 is the direct one, so the loop starts at
    // 1.
    ASSERT_EQ(5u, target.calls.size());
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(i, target.calls[static_cast<std::size_t>(i)].first);
}

}  // namespace

namespace {

// installWithRestart gathers moves from a temporary file to its final name and passes them to the
// starter, which here records them instead of launching a helper.
TEST(LoaderCases, PendingEntriesGoToTheRestartHelper) {
    CFolders f;
    const std::string app = f.folders.applicationFolder.c_str();
    // A downloaded file waits under its final name plus .tmp. This is the source of the move for
    // "bin"; "gone" gets no such file and so yields no move.
    writeBytes(app + "bin.tmp", "new");
    ASSERT_TRUE(makeRawZip((app + "pack.zip").c_str(), {{"lib/x.so", "X"}}));
    writeBytes(f.folders.updateListPath.c_str(), "[App]\nbin=2\n");
    CNetworkClient client;
    trustTestAuthority(client);
    CLoadThread thread(nullptr, client, f.folders);
    std::vector<std::string> moves;
    thread.setRestartStarter([&moves](const std::vector<CUpdateMove>& list) {
        for (const CUpdateMove& move : list) {
            moves.push_back(move.source.c_str());
            moves.push_back(move.target.c_str());
        }
        // True reports that the helper has started, which lets the client drop its pending list.
        return true;
    });
    // "gone" has no source; the package is unpacked now, so the helper only renames.
    thread.installWithRestart({{"App", {{"bin", 2}, {"gone", 1}, {"pack.zip", 3}}}});
    // The moves follow the entries, each as source and then target. The package itself does not
    // appear: in its place stands the file it contained, already unpacked under a .tmp name.
    EXPECT_EQ((std::vector<std::string>{app + "bin.tmp", app + "bin", app + "lib/x.so.tmp",
                                        app + "lib/x.so"}),
              moves);
    EXPECT_EQ("X", readBytes(app + "lib/x.so.tmp"));
    EXPECT_TRUE(thread.isRestartScheduled());
    EXPECT_TRUE(thread.isRestartStarted());
    // The helper has taken over the moves, so the list must go, or the next start would try to
    // install the same entries again.
    EXPECT_FALSE(exists(f.folders.updateListPath.c_str()));

    // The only entry has no source, so there is no move to make and no restart is scheduled.
    CLoadThread nothing(nullptr, client, f.folders);
    nothing.installWithRestart({{"App", {{"gone", 1}}}});
    EXPECT_FALSE(nothing.isRestartScheduled());

    // A helper that does not start leaves the list for the client's next start.
    writeBytes(app + "bin.tmp", "newer");
    writeBytes(f.folders.updateListPath.c_str(), "[App]\nbin=3\n");
    CLoadThread refused(nullptr, client, f.folders);
    refused.setRestartStarter([](const std::vector<CUpdateMove>&) { return false; });
    refused.installWithRestart({{"App", {{"bin", 3}}}});
    // Scheduled and started are separate answers: there was a move to make, but the starter
    // returned false.
    EXPECT_TRUE(refused.isRestartScheduled());
    EXPECT_FALSE(refused.isRestartStarted());
    EXPECT_TRUE(exists(f.folders.updateListPath.c_str()));

    // A package that cannot be unpacked fails the pass.
    writeBytes(app + "bad.zip", "damaged");
    EXPECT_THROW(refused.installWithRestart({{"App", {{"bad.zip", 1}}}}), kel::base::ELogicError);
}

// Over plain http nothing may land on the authorities, the client's settings or the manifest,
// whichever way the name is spelled, nor on the temporary files the install takes them from.
TEST(LoaderCases, ProtectedContentPaths) {
    struct CCase {
        const char* path;
        bool isProtected;
    };
    // Names are compared after resolving dots and doubled slashes and without regard to case, so
    // skins/../certs/ca-certificate.crt is judged as certs/ca-certificate.crt. Endings of .tmp are
    // taken off repeatedly, on folders too. Protection holds only at the top of the content folder
    // and for whole names: skins/Client.ini and certsfolder/a.png are free.
    const CCase cases[] = {
        {"certs/ca-certificate.crt", true},
        {"certs/client_certificate.key", true},
        {"certs", true},
        {"Certs/CA-certificate.crt", true},
        {"./certs//ca-certificate.crt", true},
        {"skins/../certs/ca-certificate.crt", true},
        {"certs.tmp/ca-certificate.crt", true},
        {"certs/ca-certificate.crt.tmp", true},
        {"Client.ini", true},
        {"client.INI", true},
        {"./Client.ini", true},
        {"Client.ini.tmp", true},
        {"Loader.ini", true},
        {"Loader.ini.tmp", true},
        {"Loader.ini.tmp.tmp", true},
        {"skins/Client.ini", false},
        {"skins/certs/ca-certificate.crt", false},
        {"certsfolder/a.png", false},
        {"Client.ini.bak", false},
        {"skins/a.png", false},
        {"", false},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(c.isProtected, isProtectedContentPath(c.path)) << c.path;
}

// An offered authority must vouch, by itself, for the chain and the name of the server.
TEST(LoaderCases, AnAuthorityVerifiesTheServersChainAndName) {
    const auto chainOf = [](const char* file) {
        return QSslCertificate::fromData(QByteArray::fromStdString(readData(file)), QSsl::Pem);
    };
    const std::string ca = readData("tls_ca.pem");
    const std::string other = readData("tls_other_ca.pem");
    struct CCase {
        const char* what;
        std::string pem;
        const char* chain;
        const char* host;
        bool verifies;
        const char* reason;
    };
    // The offered file may hold several certificates, and the right one need not come first, as
    // the bundle shows. The chain, the host name and the dates can each fail by themselves. The
    // reason tells them apart, with a different text for a host given by name and one given by
    // address.
    const CCase cases[] = {
        {"its own authority, by address", ca, "tls_server.pem", "127.0.0.1", true, ""},
        {"its own authority, by name", ca, "tls_server.pem", "localhost", true, ""},
        {"a bundle holding it", other + ca, "tls_server.pem", "127.0.0.1", true, ""},
        {"another authority", other, "tls_server.pem", "127.0.0.1", false, "issuer"},
        {"another host", ca, "tls_server.pem", "other.invalid", false, "hostname mismatch"},
        {"a certificate for another name", ca, "tls_wrong_name.pem", "127.0.0.1", false,
         "IP address mismatch"},
        {"an expired certificate", readData("tls_expiry_ca.pem"), "tls_expired.pem", "127.0.0.1",
         false, "expired"},
        {"no certificate in the file", "not a certificate", "tls_server.pem", "127.0.0.1", false,
         "no certificate"},
        {"an empty file", "", "tls_server.pem", "127.0.0.1", false, "no certificate"},
        {"no chain", ca, nullptr, "127.0.0.1", false, "no certificate chain"},
    };
    for (const CCase& c : cases) {
        std::string reason;
        // A null name stands for a server that presented no certificates, which has to be refused
        // even though the authority itself is the right one.
        const QList<QSslCertificate> chain =
            c.chain != nullptr ? chainOf(c.chain) : QList<QSslCertificate>();
        EXPECT_EQ(c.verifies,
                  authorityVerifiesServer(QByteArray::fromStdString(c.pem), chain, c.host, reason))
            << c.what;
        // The reason only has to contain the expected words, so the rest of the message may
        // change.
        EXPECT_NE(std::string::npos, reason.find(c.reason)) << c.what << ": " << reason;
    }

    // This check is narrower than the protection tested above: it picks out the authority file
    // alone, not its backup copy or the client's certificate. Backslashes count as slashes here,
    // and case is ignored.
    for (const auto& [path, isAuthority] :
         std::vector<std::pair<const char*, bool>>{{"certs/ca-certificate.crt", true},
                                                   {"certs\\ca-certificate.crt", true},
                                                   {"./Certs//CA-Certificate.crt", true},
                                                   {"skins/../certs/ca-certificate.crt", true},
                                                   {"certs/ca-certificate.crt.bak", false},
                                                   {"certs/client_certificate.crt", false},
                                                   {"skins/certs/ca-certificate.crt", false},
                                                   {"", false}})
        EXPECT_EQ(isAuthority, isAuthorityPath(path)) << path;
}

// The record keeps a refusal while the list offers that revision, and stays bounded: an
// oversized record is forgotten, and no more than its limit is kept.
TEST(LoaderCases, TheRecordOfRefusedFiles) {
    CFolders dir;
    CRefusedUpdates record(dir.folders);
    // The flag chooses which of the two records is read, so load comes before the refusals that
    // save then writes.
    record.load(false);
    record.refuse("Content", "a.zip", 2);
    record.refuse("Content", "b.zip", 5);
    record.save();

    CRefusedUpdates later(dir.folders);
    later.load(false);
    // Against the stored refusals of a.zip at 2 and b.zip at 5, only a.zip is offered at the same
    // revision. It is taken out of the list and returned, while b.zip at 6 and c.png remain to be
    // installed.
    SectionMap list{{"Content", {{"a.zip", 2}, {"b.zip", 6}, {"c.png", 1}}}};
    later.keepOffered(list);  // b.zip is offered at another revision now
    // Runs after keepOffered, because it removes the refused files from the list. In the opposite
    // order keepOffered would no longer find a.zip there and would drop its refusal.
    EXPECT_EQ(std::vector<std::string>{"a.zip"}, later.skipRefused(list));
    EXPECT_EQ((FileRevisionMap{{"b.zip", 6}, {"c.png", 1}}), list["Content"]);
    later.save();
    // Loading again replaces what is held in memory, so the next line checks what save really
    // wrote.
    later.load(false);
    EXPECT_EQ(std::set<std::string>{"a.zip"}, later.contentKeys());
    // Each kind of pass has its own record.
    later.load(true);
    EXPECT_TRUE(later.contentKeys().empty());

    later.load(false);
    // Goes ten entries past the limit, on top of the a.zip already held. After saving and loading,
    // exactly the limit remains.
    for (std::size_t i = 0; i < CRefusedUpdates::kMaxEntries + 10; ++i)
        later.refuse("Content", ("p" + std::to_string(i) + ".zip").c_str(), 1);
    later.save();
    later.load(false);
    EXPECT_EQ(CRefusedUpdates::kMaxEntries, later.contentKeys().size());

    // The run of x alone reaches the size limit, and the header and the ending take the file past
    // it. Such a file is ignored as a whole, not read up to the limit.
    writeBytes(later.path().c_str(),
               "[Content]\n" + std::string(CRefusedUpdates::kMaxBytes, 'x') + "=1\n");
    later.load(false);
    EXPECT_TRUE(later.contentKeys().empty());
}

// What a verified server's list leaves out goes, but for the files of the packages it lists
// and the installation's own trust files and settings; a plain-http list deletes nothing.
TEST(LoaderCases, ObsoleteContentIsRemovedAndListedFilesStay) {
    CFolders f;
    const std::string content = f.folders.contentFolder.c_str();
    // Both passes start from this same layout. It is written only once, because the plain-http
    // pass must leave every file in place for the second one.
    const auto layOut = [&] {
        writeBytes(content + "skins/old/x.png", "x");
        writeBytes(content + "skins/old/y.png", "y");
        writeBytes(content + "a/b/c/deep.txt", "d");
        writeBytes(content + "sounds/bell.wav", "bell");
        writeBytes(content + "sounds/horn.wav", "horn");
        // The installation's settings, manifest and trust files, which a list may leave out,
        // one of them put there by a package the list no longer names.
        writeBytes(content + "Client.ini", "[Settings]\nlocale=de\n");
        writeBytes(content + "Loader.ini", "[Content]\n");
        writeBytes(content + "certs/ca-certificate.crt", "authority");
        writeBytes(content + "certs/horn.crt", "horn authority");
        // Records which files each package unpacked. The list below names sounds.zip but not
        // horns.zip, so bell.wav is covered by its package, while horn.wav and certs/horn.crt no
        // longer are.
        writeBytes(contentPackageListPath(f.folders).c_str(),
                   "[sounds.zip]\nsounds/bell.wav=1\n[horns.zip]\nsounds/horn.wav=1\n"
                   "certs/horn.crt=1\n");
    };
    // The backslashes are deliberate: the entry must match skins/old/x.png on disk, or a listed
    // file would be deleted.
    const SectionMap list{{"Content", {{"skins\\old\\x.png", 1}, {"sounds.zip", 1}}}};
    CNetworkClient client;

    layOut();
    CLoadThread plain(nullptr, client, f.folders);
    plain.setServer("http://127.0.0.1:1/", "");
    plain.removeObsoleteContent(list);
    for (const char* kept : {"skins/old/y.png", "a/b/c/deep.txt", "sounds/horn.wav"})
        EXPECT_TRUE(exists(content + kept)) << kept;

    CLoadThread thread(nullptr, client, f.folders);
    // Apart from the scheme, the address and the list are those of the plain pass, so https alone
    // accounts for the deletions.
    thread.setServer("https://127.0.0.1:1/", "");
    // Created after the plain pass, so the counts below cover only what the https pass logs.
    const LogCapture log;
    thread.removeObsoleteContent(list);
    for (const char* kept :
         {"Client.ini", "Loader.ini", "certs/ca-certificate.crt", "certs/horn.crt"})
        EXPECT_TRUE(exists(content + kept)) << kept;
    // certs/horn.crt shows that the trust folder wins over the package record: horn.wav from the
    // same package is deleted, the certificate is kept and named. Loader.ini is kept too but does
    // not appear in this line.
    EXPECT_EQ(1, log.count("leaves out (an update never deletes the trust files or Client.ini): "
                           "Client.ini, certs/ca-certificate.crt, certs/horn.crt"))
        << log.captured();
    EXPECT_EQ(1, log.count("no longer names: a/b/c/deep.txt, skins/old/y.png, sounds/horn.wav"))
        << log.captured();
    EXPECT_TRUE(exists(content + "skins/old/x.png"));
    EXPECT_TRUE(exists(content + "sounds/bell.wav"));
    EXPECT_FALSE(exists(content + "skins/old/y.png"));
    EXPECT_FALSE(exists(content + "a/b/c/deep.txt"));
    EXPECT_FALSE(exists(content + "sounds/horn.wav"));  // its package is no longer listed
    EXPECT_TRUE(exists(content + "a/b/c"));             // folders stay
    // The section of horns.zip leaves the record together with its files. If it stayed, the record
    // would name files that are gone.
    EXPECT_EQ((SectionMap{{"sounds.zip", {{"sounds/bell.wav", 1}}}}),
              readContentPackages(f.folders));

    // A line names the first fifty files and counts the rest.
    for (int i = 0; i < 60; ++i)
        writeBytes(content + "many/f" + std::to_string(100 + i) + ".png", "f");
    thread.removeObsoleteContent(list);
    EXPECT_EQ(1, log.count("many/f149.png and 10 more")) << log.captured();
    EXPECT_EQ(0, log.count("many/f150.png")) << log.captured();
}

}  // namespace
