// Whole update passes against a local update server: the install, the parallel downloads,
// the client launch with its token, a pass with nothing new, failures, cancel, unsafe names and
// what a plain-http server may not change.

#include <gtest/gtest.h>

#include <algorithm>

#include <QDirIterator>
#include <QProcess>

#include <sys/stat.h>

#include "loader/servers/UpdateServers.h"
#include "loader/update/AuthorityCheck.h"
#include "loader_test_support.h"
#include "services/crypto/LaunchToken.h"
#include "services/system/SingleInstance.h"
#include "services/zip_test_support.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPaths.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::cc;
using namespace vztest;

class UpdatePassTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_dir.path().toStdString() + "/";
        m_folders.applicationFolder = (m_root + "app/").c_str();
        m_folders.contentFolder = (m_root + "data/content/").c_str();
        m_folders.updateListPath = (m_root + "data/update.filelist").c_str();
        QDir().mkpath(QString::fromStdString(m_root + "app"));
        QDir().mkpath(QString::fromStdString(m_root + "data/content"));
        setMaxParallelDownloads(5);
        trustTestAuthority(m_client);
        // The fake client records its arguments, one a line.
        writeFakeClient(app() + "VostraZevaz", m_root + "client-args.txt");
    }

    std::string app() const { return m_folders.applicationFolder.c_str(); }
    // Runs the Loader of the application folder to its end, its boxes answered No and listed
    // in boxes.txt; false when it did not end.
    bool ranAnsweringNo(QProcess& loader) {
        QProcessEnvironment env = loaderProcessEnvironment(m_root);
        env.insert("VZ_TEST_BOX_ANSWER", "no");
        env.insert("VZ_TEST_RECORD", QString::fromStdString(m_root + "boxes.txt"));
        loader.setProcessEnvironment(env);
        loader.start(QString::fromStdString(app() + "Loader"), QStringList());
        return loader.waitForFinished(120000);
    }
    std::string content() const { return m_folders.contentFolder.c_str(); }

    std::string serveTwelve(int rev, int stalled = -1) {
        return serveTwelveFiles(m_server, rev, stalled);
    }

    struct CRun {
        int exitCode = -1;
        std::vector<std::string> questions;
        std::vector<std::string> labels;
    };

    // meddle runs before the pass starts, and done once the pass ended, while the session
    // still lives: a thread that meddles with the session ends there.
    CRun runSession(std::vector<CUpdateServer> servers, bool answer = false,
                    std::function<void(CLoaderSession&)> meddle = nullptr,
                    std::function<void()> done = nullptr) {
        CRun run;
        CLoaderSession::CHooks hooks;
        hooks.translate = [](const CStringUtf8& key) { return key; };
        hooks.ask = [&run, answer](const CStringUtf8& text) {
            run.questions.push_back(text.c_str());
            return answer;
        };
        hooks.show = [&run](const CProgressDisplay& display) {
            if (display.setLabel)
                run.labels.push_back(display.label.c_str());
        };
        hooks.loadServers = [servers] { return servers; };
        bool finished = false;
        hooks.finished = [&run, &finished](int code) {
            run.exitCode = code;
            finished = true;
        };
        CLoaderSession session(*m_passClient, m_folders, hooks);
        session.thread().setPollInterval(10);
        if (meddle)
            meddle(session);
        session.start();
        EXPECT_TRUE(spinUntil([&finished] { return finished; }));
        if (done)
            done();
        return run;
    }

    std::vector<CUpdateServer> localServer() const {
        return {{m_server.address().c_str(), m_server.pingAddress().c_str(), false}};
    }

    QTemporaryDir m_dir;
    std::string m_root;
    CInstallFolders m_folders;
    CLocalUpdateServer m_server;
    CNetworkClient m_client;
    CNetworkClient* m_passClient = &m_client;  // the client the next session runs on
};

// What the installed authority vouches for, as the Loader program trusts it at its start.
std::unique_ptr<CNetworkClient> clientTrustingInstalledAuthority(const CInstallFolders& folders) {
    auto client = std::make_unique<CNetworkClient>();
    trustInstalledAuthority(*client, folders.contentFolder);
    return client;
}

// The temporary files of passes (".tmp", and the network client's ".downloading") below root.
std::vector<std::string> temporaryFilesBelow(const std::string& root) {
    std::vector<std::string> found;
    QDirIterator it(QString::fromStdString(root), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(".tmp") || path.endsWith(".downloading"))
            found.push_back(path.toStdString().substr(root.size()));
    }
    return found;
}

std::size_t requestsFor(CLocalUpdateServer& server, const std::string& path) {
    std::size_t count = 0;
    for (const CRecordedRequest& request : server.web().requests())
        count += request.path == path ? 1 : 0;
    return count;
}

TEST_F(UpdatePassTest, InstallsTwelveFilesFiveAtATimeAndStartsTheClientWithAValidToken) {
    const std::string manifest = serveTwelve(3);
    const CRun first = runSession(localServer());
    EXPECT_EQ(0, first.exitCode);
    EXPECT_TRUE(first.questions.empty());
    EXPECT_EQ(12u, m_server.fileRequests());
    EXPECT_LE(m_server.peakInFlight(), 5);
    EXPECT_GE(m_server.peakInFlight(), 2);
    for (int i = 0; i < 10; ++i) {
        const std::string path = content() + "skins/base/f" + std::to_string(i) + ".png";
        EXPECT_EQ("content " + std::to_string(i), readBytes(path));
        EXPECT_FALSE(exists(path + ".tmp"));
    }
    EXPECT_EQ("binary 1", readBytes(app() + "lib/part1.so"));
    EXPECT_EQ(manifest, readBytes(content() + "Loader.ini"));
    EXPECT_FALSE(exists(m_folders.updateListPath.c_str()));

    ASSERT_TRUE(spinUntil([this] { return exists(m_root + "client-args.txt"); }));
    std::string args;
    ASSERT_TRUE(spinUntil([&] {
        args = readBytes(m_root + "client-args.txt");
        return !args.empty() && args.back() == '\n';
    }));
    ASSERT_EQ(0u, args.rfind("-s=", 0));
    const std::string token = args.substr(3, args.size() - 4);
    EXPECT_TRUE(isLaunchTokenValid(token.c_str()));
    const std::string argument = args.substr(0, args.size() - 1);
    const char* argv[] = {"VostraZevaz", argument.c_str()};
    EXPECT_TRUE(checkLaunchToken(2, argv, true));

    // Everything is current now: the next pass fetches the manifest only.
    m_server.web().clearRequests();
    const CRun second = runSession(localServer());
    EXPECT_EQ(0, second.exitCode);
    EXPECT_EQ(0u, m_server.fileRequests());
    EXPECT_EQ(2u, m_server.web().requestCount());  // the ping and the manifest
}

// Nothing vouches for files fetched over plain http: such a server updates the content, and the
// program files wait for a server whose https certificate verifies.
TEST_F(UpdatePassTest, APlainHttpServerUpdatesTheContentButNoProgramFile) {
    CLocalUpdateServer plain(CTestWebServer::EScheme::http);
    serveTwelveFiles(plain, 3);
    writeBytes(content() + "Loader.ini",
               "[Content]\nLoader.ini=1\n[App-Linux64]\nlib/part0.so=1\n");
    const CRun run = runSession({{plain.address().c_str(), plain.pingAddress().c_str(), false}});
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ(10u, plain.fileRequests()) << "the content files only";
    EXPECT_EQ("content 4", readBytes(content() + "skins/base/f4.png"));
    EXPECT_FALSE(exists(app() + "lib/part0.so"));
    EXPECT_FALSE(exists(app() + "lib/part1.so"));
    // The manifest keeps what the program folder holds, so a later https pass fetches them.
    const std::string installed = readBytes(content() + "Loader.ini");
    EXPECT_NE(installed.find("skins/base/f9.png=3"), std::string::npos) << installed;
    EXPECT_NE(installed.find("[App-Linux64]\nlib/part0.so=1\n"), std::string::npos) << installed;
    EXPECT_EQ(installed.find("part1"), std::string::npos) << installed;

    serveTwelve(3);
    EXPECT_EQ(0, runSession(localServer()).exitCode);
    EXPECT_EQ(2u, m_server.fileRequests());
    EXPECT_EQ("binary 1", readBytes(app() + "lib/part1.so"));
}

// One plain update must not hand a man in the middle the next ones: what the client trusts
// (its authorities and certificate), where it connects (Client.ini) and where the Loader looks
// for updates (the manifest's own sections) stay as they are, as do the program files; plain
// content still updates. A later https pass fetches what was refused.
TEST_F(UpdatePassTest, APlainHttpServerChangesNeitherWhatTheClientTrustsNorWhereItConnects) {
    const std::string localManifest =
        "[Version]\nMajor=1\n\n[Update-Linux64]\nURL=" + m_server.address() +
        "\n\n[Content]\nLoader.ini=1\ncerts/ca-certificate.crt=1\n"
        "certs/client_certificate.key=1\nClient.ini=1\nskins/a.png=1\n"
        "\n[App-Linux64]\nlib/part0.so=1\n";
    writeBytes(content() + "Loader.ini", localManifest);
    writeBytes(content() + "certs/ca-certificate.crt", "room authority");
    writeBytes(content() + "certs/client_certificate.key", "room key");
    writeBytes(content() + "Client.ini", "[Connection]\nLobbyAddress=room\n");
    writeBytes(content() + "skins/a.png", "a 1");
    writeBytes(app() + "lib/part0.so", "binary 1");

    // The server leaves the client key out of its list and offers a package at the content's
    // root that carries an authority beside a plain file.
    CLocalUpdateServer plain(CTestWebServer::EScheme::http);
    const auto serveOffer = [this](CLocalUpdateServer& server, const std::string& certificate,
                                   const std::string& authority) {
        const std::string package = m_root + "pack.zip";
        ASSERT_TRUE(makeRawZip(package.c_str(),
                               {{"skins/b.png", "b 2"}, {"certs/ca-certificate.crt", authority}}));
        server.serveManifest("[Version]\nMajor=1\n\n[Update-Linux64]\nURL=" + server.address() +
                             "\n\n[Content]\nLoader.ini=2\ncerts/ca-certificate.crt=2\n" +
                             certificate +
                             "=1\nClient.ini=2\npack.zip=2\n"
                             "skins/a.png=2\n\n[App-Linux64]\nlib/part0.so=2\n");
        server.serveFile("content/certs/ca-certificate.crt", authority);
        server.serveFile("content/certs/client_certificate.crt", "other certificate");
        server.serveFile("content/Client.ini", "[Connection]\nLobbyAddress=other\n");
        server.serveFile("content/pack.zip", readBytes(package));
        server.serveFile("content/skins/a.png", "a 2");
        server.serveFile("lib/part0.so", "binary 2");
    };
    // The plain server spells a key with a "." level and a doubled slash.
    serveOffer(plain, "./certs//client_certificate.crt", "other authority");
    const LogCapture log;
    ASSERT_EQ(0,
              runSession({{plain.address().c_str(), plain.pingAddress().c_str(), false}}).exitCode);
    EXPECT_EQ("a 2", readBytes(content() + "skins/a.png"));
    EXPECT_EQ("room authority", readBytes(content() + "certs/ca-certificate.crt"));
    EXPECT_EQ("room key", readBytes(content() + "certs/client_certificate.key"));
    EXPECT_FALSE(exists(content() + "certs/client_certificate.crt"));
    EXPECT_EQ("[Connection]\nLobbyAddress=room\n", readBytes(content() + "Client.ini"));
    EXPECT_EQ("binary 1", readBytes(app() + "lib/part0.so"));
    // The package is refused whole, and leaves nothing behind.
    for (const char* left : {"skins/b.png", "pack.zip", "pack.zip.tmp", "Client.ini.tmp",
                             "certs/ca-certificate.crt.tmp", "Loader.ini.tmp"})
        EXPECT_FALSE(exists(content() + left)) << left;
    // Refused files are not even fetched; only the package has to be looked into.
    for (const CRecordedRequest& request : plain.web().requests()) {
        EXPECT_TRUE(request.path == "/ping" || request.path == "/content/Loader.ini" ||
                    request.path == "/content/skins/a.png" || request.path == "/content/pack.zip")
            << request.path;
    }

    // The installed manifest names the local update server still, and the local revisions
    // of what was refused, so that the next verified pass fetches them.
    const CStringUtf8 manifest = (content() + "Loader.ini").c_str();
    EXPECT_EQ(m_server.address(), loadServerList(manifest, QByteArray())[0].serverUrl.c_str());
    SectionMap files;
    SectionMap versions;
    readUpdateFileList(manifest, files, versions);
    EXPECT_EQ((FileRevisionMap{{"Loader.ini", 1},
                               {"certs/ca-certificate.crt", 1},
                               {"certs/client_certificate.key", 1},
                               {"Client.ini", 1},
                               {"skins/a.png", 2}}),
              files["Content"]);
    EXPECT_EQ((FileRevisionMap{{"lib/part0.so", 1}}), files["App-Linux64"]);

    // One line names what was refused at the check, one the package.
    const std::string logged = log.captured();
    EXPECT_EQ(1, log.count("Update over plain http: refused")) << logged;
    const std::size_t at = logged.find("Update over plain http: refused");
    const std::string refused =
        at == std::string::npos ? "" : logged.substr(at, logged.find('\n', at) - at);
    for (const char* name : {"Client.ini", "certs/ca-certificate.crt", "client_certificate.crt",
                             "lib/part0.so [App-Linux64]", "the manifest's [Update-Linux64]"})
        EXPECT_NE(std::string::npos, refused.find(name)) << name << "\n" << refused;
    EXPECT_EQ(1, log.count("packages refused")) << logged;
    EXPECT_EQ(1, log.count("pack.zip (certs/ca-certificate.crt)")) << logged;

    // A verified server may bring another authority, one that still vouches for it.
    const std::string authority = readData("tls_other_ca.pem") + readData("tls_ca.pem");
    serveOffer(m_server, "certs/client_certificate.crt", authority);
    ASSERT_EQ(0, runSession(localServer()).exitCode);
    EXPECT_EQ(authority, readBytes(content() + "certs/ca-certificate.crt"));
    EXPECT_EQ("other certificate", readBytes(content() + "certs/client_certificate.crt"));
    EXPECT_EQ("[Connection]\nLobbyAddress=other\n", readBytes(content() + "Client.ini"));
    EXPECT_FALSE(exists(content() + "pack.zip"));  // unpacked, and what it held stays
    EXPECT_EQ("b 2", readBytes(content() + "skins/b.png"));
    EXPECT_EQ("binary 2", readBytes(app() + "lib/part0.so"));
}

// The list names a package, not what it unpacked: the files stay installed, and a pass with
// nothing new fetches and deletes nothing. A new revision replaces what the package held, and
// a package the list drops takes its files with it.
TEST_F(UpdatePassTest, AContentPackageStaysInstalledAndTheNextPassChangesNothing) {
    const auto offer = [this](int skinRevision, const std::vector<ZipEntry>& skin, bool sounds) {
        const std::string skinZip = m_root + "skin.zip";
        const std::string soundsZip = m_root + "sounds.zip";
        ASSERT_TRUE(makeRawZip(skinZip.c_str(), skin));
        // A package whose files lie outside the folder named after it.
        ASSERT_TRUE(makeRawZip(soundsZip.c_str(), {{"sounds/bell.wav", "bell"}}));
        m_server.serveFile("content/skins/blue.zip", readBytes(skinZip));
        m_server.serveFile("content/sounds.zip", readBytes(soundsZip));
        m_server.serveManifest("[Content]\nLoader.ini=1\nstrings.txt=1\nskins/blue.zip=" +
                               std::to_string(skinRevision) + "\n" +
                               (sounds ? "sounds.zip=1\n" : ""));
        m_server.serveFile("content/strings.txt", "a:=b\n");
    };
    offer(1, {{"blue/res.xml", "<res/>"}, {"blue/img/table.png", "table 1"}}, true);
    ASSERT_EQ(0, runSession(localServer()).exitCode);
    EXPECT_EQ(3u, m_server.fileRequests());
    const auto installed = [this] {
        std::map<std::string, std::string> files;
        QDirIterator it(QString::fromStdString(content()), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const std::string path = it.next().toStdString();
            files[path.substr(content().size())] = readBytes(path);
        }
        return files;
    };
    const std::map<std::string, std::string> first = installed();
    EXPECT_EQ("<res/>", first.count("skins/blue/res.xml") ? first.at("skins/blue/res.xml") : "");
    EXPECT_EQ("table 1",
              first.count("skins/blue/img/table.png") ? first.at("skins/blue/img/table.png") : "");
    EXPECT_EQ("bell", first.count("sounds/bell.wav") ? first.at("sounds/bell.wav") : "");
    EXPECT_EQ(0u, first.count("skins/blue.zip"));

    m_server.web().clearRequests();
    ASSERT_EQ(0, runSession(localServer()).exitCode);
    EXPECT_EQ(0u, m_server.fileRequests());
    EXPECT_EQ(first, installed());

    offer(2, {{"blue/res.xml", "<res v='2'/>"}}, false);
    m_server.web().clearRequests();
    ASSERT_EQ(0, runSession(localServer()).exitCode);
    EXPECT_EQ(1u, m_server.fileRequests());  // the new skin only
    EXPECT_EQ("<res v='2'/>", readBytes(content() + "skins/blue/res.xml"));
    EXPECT_FALSE(exists(content() + "skins/blue/img/table.png"));
    EXPECT_FALSE(exists(content() + "sounds/bell.wav"));
    EXPECT_EQ("a:=b\n", readBytes(content() + "strings.txt"));
}

// Nothing vouches for a plain-http list: what it leaves out stays (the skins, the strings),
// while what it offers is added or replaced, a package too, and recorded as over https.
TEST_F(UpdatePassTest, APlainHttpServerAddsAndReplacesContentButDeletesNothing) {
    writeBytes(content() + "Loader.ini",
               "[Content]\nLoader.ini=1\nstrings.txt=1\nskins/base/res.xml=1\nskins/a.png=1\n");
    writeBytes(content() + "strings.txt", "greeting:=Hello\n");
    writeBytes(content() + "skins/base/res.xml", "<res/>");
    writeBytes(content() + "skins/a.png", "a 1");
    writeBytes(content() + "skins/unlisted.png", "u");
    CLocalUpdateServer plain(CTestWebServer::EScheme::http);
    const std::string package = m_root + "pack.zip";
    ASSERT_TRUE(makeRawZip(package.c_str(), {{"sounds/bell.wav", "bell"}}));
    plain.serveManifest("[Content]\nLoader.ini=2\nskins/a.png=2\nskins/b.png=1\nsounds.zip=1\n");
    plain.serveFile("content/skins/a.png", "a 2");
    plain.serveFile("content/skins/b.png", "b 1");
    plain.serveFile("content/sounds.zip", readBytes(package));
    const std::vector<CUpdateServer> servers{
        {plain.address().c_str(), plain.pingAddress().c_str(), false}};

    ASSERT_EQ(0, runSession(servers).exitCode);
    EXPECT_EQ("a 2", readBytes(content() + "skins/a.png"));
    EXPECT_EQ("b 1", readBytes(content() + "skins/b.png"));
    EXPECT_EQ("bell", readBytes(content() + "sounds/bell.wav"));
    EXPECT_EQ("greeting:=Hello\n", readBytes(content() + "strings.txt"));
    EXPECT_EQ("<res/>", readBytes(content() + "skins/base/res.xml"));
    EXPECT_EQ("u", readBytes(content() + "skins/unlisted.png"));

    plain.web().clearRequests();
    ASSERT_EQ(0, runSession(servers).exitCode);
    EXPECT_EQ(0u, plain.fileRequests());
    EXPECT_EQ("bell", readBytes(content() + "sounds/bell.wav"));
    EXPECT_EQ("greeting:=Hello\n", readBytes(content() + "strings.txt"));
}

// A list that leaves out the trust files, the installation's settings and the programs, and
// offers an empty file: over https and over plain http nothing of the installation goes, the
// empty file is installed as one, the client starts and no temporary file stays; the next
// start, trusting what is installed, still verifies the server.
TEST_F(UpdatePassTest, AListWithoutTheTrustFilesKeepsThemAndAnEmptyFileIsInstalled) {
    for (const bool verified : {true, false}) {
        SCOPED_TRACE(verified ? "https" : "http");
        CLocalUpdateServer plain(CTestWebServer::EScheme::http);
        CLocalUpdateServer& server = verified ? m_server : plain;
        const std::string authority = readData("tls_ca.pem");
        writeBytes(content() + "Loader.ini",
                   "[Content]\nLoader.ini=1\ncerts/ca-certificate.crt=1\nClient.ini=1\n"
                   "skins/a.png=1\n[App-Linux64]\nVostraZevaz=1\n");
        writeBytes(content() + "certs/ca-certificate.crt", authority);
        writeBytes(content() + "Client.ini", "[Connection]\nLobbyAddress=room\n");
        writeBytes(content() + "skins/a.png", "a 1");
        QFile::remove(QString::fromStdString(m_root + "client-args.txt"));
        server.serveManifest("[Content]\nLoader.ini=2\nskins/a.png=2\nsounds/empty.wav=1\n");
        server.serveFile("content/skins/a.png", "a 2");
        server.serveFile("content/sounds/empty.wav", "");

        const LogCapture log;
        const std::vector<CUpdateServer> servers{
            {server.address().c_str(), server.pingAddress().c_str(), false}};
        const CRun run = runSession(servers);
        EXPECT_EQ(0, run.exitCode);
        EXPECT_TRUE(run.questions.empty());
        EXPECT_EQ(authority, readBytes(content() + "certs/ca-certificate.crt"));
        EXPECT_EQ("[Connection]\nLobbyAddress=room\n", readBytes(content() + "Client.ini"));
        EXPECT_TRUE(exists(app() + "VostraZevaz"));
        EXPECT_EQ("a 2", readBytes(content() + "skins/a.png"));
        EXPECT_TRUE(exists(content() + "sounds/empty.wav"));
        EXPECT_EQ("", readBytes(content() + "sounds/empty.wav"));
        EXPECT_EQ(std::vector<std::string>(), temporaryFilesBelow(m_root));
        EXPECT_TRUE(spinUntil([this] { return exists(m_root + "client-args.txt"); }));
        if (verified) {
            EXPECT_EQ(1, log.count("Update: kept what the server's list leaves out"))
                << log.captured();
            EXPECT_EQ(1, log.count("leaves out (an update never deletes the trust files or "
                                   "Client.ini): Client.ini, certs/ca-certificate.crt"))
                << log.captured();
        }

        // The next start trusts only what is installed: the server verifies still, and
        // nothing is new.
        const auto next = clientTrustingInstalledAuthority(m_folders);
        m_passClient = verified ? next.get() : &m_client;
        server.web().clearRequests();
        const CRun second = runSession(servers);
        m_passClient = &m_client;
        EXPECT_EQ(0, second.exitCode);
        EXPECT_TRUE(second.questions.empty());
        EXPECT_EQ(0u, server.fileRequests());
        EXPECT_EQ(2u, server.web().requestCount());  // the ping and the manifest
        EXPECT_EQ(authority, readBytes(content() + "certs/ca-certificate.crt"));
        EXPECT_EQ(std::vector<std::string>(), temporaryFilesBelow(m_root));
    }
}

TEST_F(UpdatePassTest, AFailedFileCancelsThePassAndRemovesEveryTemporaryFile) {
    // The manifest is current, so the check does not select it; its copy goes all the same.
    writeBytes(content() + "Loader.ini", "[Content]\nLoader.ini=1\n");
    serveTwelve(1);
    m_server.serveFile("content/skins/base/f7.png", "", 404);
    const CRun run = runSession(localServer());
    EXPECT_EQ(1, run.exitCode);
    ASSERT_EQ(1u, run.questions.size());  // the retry question, answered No
    EXPECT_EQ("dlg.loader-main.retry", run.questions[0]);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(exists(content() + "skins/base/f" + std::to_string(i) + ".png.tmp")) << i;
    EXPECT_FALSE(exists(app() + "lib/part0.so.tmp"));
    EXPECT_EQ(std::vector<std::string>(), temporaryFilesBelow(m_root));  // the manifest's too
    EXPECT_FALSE(exists(m_root + "client-args.txt"));
    // The failure text shown has no server address in it.
    ASSERT_FALSE(run.labels.empty());
    EXPECT_EQ(std::string::npos, run.labels.back().find("127.0.0.1")) << run.labels.back();
}

TEST_F(UpdatePassTest, ANewerMajorVersionAsksTheQuestionAndNeverRetries) {
    writeBytes(content() + "Loader.ini", "[Version]\nmajor=3\n[Content]\nLoader.ini=1\n");
    m_server.serveManifest("[Version]\nMajor=4\n[Content]\nLoader.ini=1\n");
    const CRun run = runSession(localServer(), true);
    EXPECT_EQ(1, run.exitCode);
    ASSERT_EQ(1u, run.questions.size());
    EXPECT_NE(std::string::npos, run.questions[0].find("ask-install-new-version"));
}

TEST_F(UpdatePassTest, UnsafeNamesInTheManifestFailThePassAndWriteNothingOutside) {
    for (const char* key : {"../escape.txt", "/etc/evil", "a/../../b"}) {
        SCOPED_TRACE(key);
        m_server.serveManifest(std::string("[Content]\nLoader.ini=1\n") + key + "=1\n");
        m_server.serveFile("escape.txt", "x");
        const CRun run = runSession(localServer());
        EXPECT_EQ(1, run.exitCode);
        EXPECT_FALSE(exists(m_root + "data/escape.txt.tmp"));
        EXPECT_FALSE(exists(m_root + "data/escape.txt"));
    }
}

TEST_F(UpdatePassTest, ALinkInTheContentTreeDoesNotCarryADownloadOutside) {
    QDir().mkpath(QString::fromStdString(m_root + "outside"));
    QFile::link(QString::fromStdString(m_root + "outside"),
                QString::fromStdString(content() + "skins"));
    writeBytes(content() + "Loader.ini", "[Content]\nLoader.ini=1\n");
    m_server.serveManifest("[Content]\nLoader.ini=1\nskins/x.png=1\n");
    m_server.serveFile("content/skins/x.png", "x");
    const CRun run = runSession(localServer());
    EXPECT_EQ(1, run.exitCode);
    EXPECT_FALSE(exists(m_root + "outside/x.png.tmp"));
    EXPECT_FALSE(exists(m_root + "outside/x.png"));
}

TEST_F(UpdatePassTest, ACancelDuringTheDownloadsEndsThePassCanceled) {
    serveTwelve(1);
    CLoaderSession* running = nullptr;
    CRun run;
    std::thread canceller;
    run = runSession(
        localServer(), false,
        [&](CLoaderSession& session) {
            running = &session;
            canceller = std::thread([&session, this] {
                for (int i = 0; i < 5000 && m_server.web().requestCount() < 4; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                session.cancel();
            });
        },
        [&] { canceller.join(); });
    EXPECT_EQ(1, run.exitCode);
    EXPECT_TRUE(run.questions.empty());  // a canceled pass is not retried
    EXPECT_LT(m_server.fileRequests(), 12u);
    EXPECT_EQ("dlg.loader-main.canceled", run.labels.back());
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(exists(content() + "skins/base/f" + std::to_string(i) + ".png.tmp")) << i;
}

TEST_F(UpdatePassTest, ACancelWhileADownloadStallsEndsThePassWithoutTemporaryFiles) {
    serveTwelve(1, 0);
    std::thread canceller;
    const CRun run = runSession(
        localServer(), false,
        [&](CLoaderSession& session) {
            canceller = std::thread([&session, this] {
                for (int i = 0; i < 5000 && m_server.stalledRequests() == 0; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                session.cancel();
            });
        },
        [&] { canceller.join(); });
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(1, m_server.stalledRequests());
    EXPECT_EQ("dlg.loader-main.canceled", run.labels.back());
    EXPECT_FALSE(exists(content() + "skins/base/f0.png"));
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(exists(content() + "skins/base/f" + std::to_string(i) + ".png.tmp")) << i;
    EXPECT_FALSE(exists(m_root + "client-args.txt"));
}

TEST_F(UpdatePassTest, TheLoaderProgramRunsAPassAndStartsTheClient) {
    serveTwelve(2);
    // The program takes its folders from its own place and the data home.
    QFile::copy(QString(vztest::inBuild(VZ_LOADER_PROGRAM)),
                QString::fromStdString(app() + "Loader"));
    writeBytes(m_root + "xdg/Vostra Zevaz/content/Loader.ini",
               "[Update-Linux64]\nURL=" + m_server.address() + "\n");
    writeBytes(m_root + "xdg/Vostra Zevaz/content/strings.txt", "common-string.server:=Server\n");
    // The room's authority in the content vouches for its https update server.
    writeBytes(m_root + "xdg/Vostra Zevaz/content/certs/ca-certificate.crt",
               testAuthorityPem().toStdString());
    copyFolder(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins"),
               QString::fromStdString(m_root + "xdg/Vostra Zevaz/content/skins"));
    QProcess loader;
    loader.setProcessEnvironment(loaderProcessEnvironment(m_root));
    loader.start(QString::fromStdString(app() + "Loader"), QStringList());
    ASSERT_TRUE(loader.waitForFinished(120000)) << loader.readAllStandardError().toStdString();
    EXPECT_EQ(0, loader.exitCode()) << loader.readAllStandardOutput().toStdString();
    EXPECT_EQ(12u, m_server.fileRequests());
    EXPECT_EQ("binary 0", readBytes(app() + "lib/part0.so"));
    EXPECT_EQ("content 9", readBytes(m_root + "xdg/Vostra Zevaz/content/skins/base/f9.png"));
    ASSERT_TRUE(spinUntil([this] { return exists(m_root + "client-args.txt"); }));
}

// The update server's certificate does not verify (no authority of the room in the content):
// the pass fails, the player says No to the retry, and the Loader starts the installed client
// by itself instead of standing before the failure.
TEST_F(UpdatePassTest, TheLoaderProgramEndsAFailedPassByStartingTheInstalledClient) {
    QFile::copy(QString(vztest::inBuild(VZ_LOADER_BOX_HELPER)),
                QString::fromStdString(app() + "Loader"));
    writeBytes(m_root + "xdg/Vostra Zevaz/content/Loader.ini",
               "[Update-Linux64]\nURL=" + m_server.address() + "\n");
    writeBytes(m_root + "xdg/Vostra Zevaz/content/strings.txt", "common-string.server:=Server\n");
    copyFolder(vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins"),
               QString::fromStdString(m_root + "xdg/Vostra Zevaz/content/skins"));
    QProcess loader;
    ASSERT_TRUE(ranAnsweringNo(loader)) << loader.readAllStandardError().toStdString();
    EXPECT_EQ(0, loader.exitCode()) << loader.readAllStandardError().toStdString();
    const std::string boxes = readBytes(m_root + "boxes.txt");
    EXPECT_EQ(1, std::count(boxes.begin(), boxes.end(), '\n')) << boxes;  // the retry question
    EXPECT_EQ(0u, m_server.web().requestCount());
    ASSERT_TRUE(spinUntil([this] { return exists(m_root + "client-args.txt"); }));
}

TEST_F(UpdatePassTest, WithoutLoaderIniTheProgramOffersTheNewVersionAndEndsWithOne) {
    QFile::copy(QString(vztest::inBuild(VZ_LOADER_BOX_HELPER)),
                QString::fromStdString(app() + "Loader"));
    writeBytes(m_root + "xdg/Vostra Zevaz/content/strings.txt",
               "common-string.ask-install-new-version:=Install a new version of %1?\n");
    QProcess loader;
    ASSERT_TRUE(ranAnsweringNo(loader)) << loader.readAllStandardError().toStdString();
    EXPECT_EQ(1, loader.exitCode()) << loader.readAllStandardError().toStdString();
    const std::string boxes = readBytes(m_root + "boxes.txt");
    EXPECT_EQ(0u, boxes.find("box Install a new version of ")) << boxes;
    EXPECT_EQ(1, std::count(boxes.begin(), boxes.end(), '\n')) << boxes;
    EXPECT_EQ(0u, m_server.web().requestCount());
    EXPECT_FALSE(exists(m_root + "client-args.txt"));
}

TEST_F(UpdatePassTest, WithoutItsTextsOrSkinTheProgramEndsWithOneInsteadOfAborting) {
    QFile::copy(QString(vztest::inBuild(VZ_LOADER_PROGRAM)),
                QString::fromStdString(app() + "Loader"));
    writeBytes(m_root + "xdg/Vostra Zevaz/content/Loader.ini",
               "[Update-Linux64]\nURL=" + m_server.address() + "\n");
    for (bool withTexts : {false, true}) {
        if (withTexts)
            writeBytes(m_root + "xdg/Vostra Zevaz/content/strings.txt", "a:=b\n");
        QProcess loader;
        loader.setProcessEnvironment(loaderProcessEnvironment(m_root));
        loader.start(QString::fromStdString(app() + "Loader"), QStringList());
        ASSERT_TRUE(loader.waitForFinished(120000)) << withTexts;
        EXPECT_EQ(QProcess::NormalExit, loader.exitStatus()) << withTexts;
        EXPECT_EQ(1, loader.exitCode()) << loader.readAllStandardError().toStdString();
    }
    EXPECT_EQ(0u, m_server.web().requestCount());
    EXPECT_FALSE(exists(m_root + "client-args.txt"));
}

TEST_F(UpdatePassTest, TheLoaderProgramEndsWithTwoWhileAnotherInstanceRuns) {
    QFile::copy(QString(vztest::inBuild(VZ_LOADER_PROGRAM)),
                QString::fromStdString(app() + "Loader"));
    QProcess loader;
    loader.setProcessEnvironment(loaderProcessEnvironment(m_root));
    // This process plays the running client: it holds the guard and comes to the front.
    CSingleInstance running((m_root + "run").c_str());
    ASSERT_TRUE(running.open());
    ASSERT_FALSE(running.alreadyRunning());
    int raised = 0;
    ASSERT_TRUE(running.setMainWindow([&raised] { ++raised; }));
    loader.start(QString::fromStdString(app() + "Loader"), QStringList());
    ASSERT_TRUE(spinUntil([&loader] { return loader.state() == QProcess::NotRunning; }));
    EXPECT_EQ(2, loader.exitCode()) << loader.readAllStandardError().toStdString();
    EXPECT_EQ(1, raised);
    EXPECT_EQ(0u, m_server.web().requestCount());
    EXPECT_FALSE(exists(m_root + "client-args.txt"));
}

// A verified server that offers an authority which does not vouch for it, alone or inside a
// package, is refused: the installed one stays, the next pass (trusting what is installed)
// still verifies the server and does not fetch the refused files again until their revision
// changes.
TEST_F(UpdatePassTest, AnAuthorityThatDoesNotVerifyItsServerIsRefusedAndTheNextPassVerifies) {
    const std::string installed = readData("tls_ca.pem");
    const std::string other = readData("tls_other_ca.pem");
    writeBytes(content() + "Loader.ini", "[Content]\nLoader.ini=1\ncerts/ca-certificate.crt=1\n");
    writeBytes(content() + "certs/ca-certificate.crt", installed);
    const std::string package = m_root + "pack.zip";
    ASSERT_TRUE(
        makeRawZip(package.c_str(), {{"skins/b.png", "b 2"}, {"certs/ca-certificate.crt", other}}));
    const auto offer = [&](int authorityRevision) {
        m_server.serveManifest("[Content]\nLoader.ini=" + std::to_string(authorityRevision) +
                               "\ncerts/ca-certificate.crt=" + std::to_string(authorityRevision) +
                               "\npack.zip=2\nskins/a.png=2\n");
    };
    offer(2);
    m_server.serveFile("content/certs/ca-certificate.crt", other);
    m_server.serveFile("content/pack.zip", readBytes(package));
    m_server.serveFile("content/skins/a.png", "a 2");

    const LogCapture log;
    EXPECT_EQ(0, runSession(localServer()).exitCode);
    EXPECT_EQ(installed, readBytes(content() + "certs/ca-certificate.crt"));
    EXPECT_EQ("a 2", readBytes(content() + "skins/a.png"));
    for (const char* left : {"skins/b.png", "pack.zip", "pack.zip.tmp",
                             "certs/ca-certificate.crt.tmp", "pack.zip.tmp.authority"})
        EXPECT_FALSE(exists(content() + left)) << left;
    EXPECT_EQ(1, log.count("Update refused an authority")) << log.captured();
    EXPECT_EQ(1, log.count("certs/ca-certificate.crt (unable to get local issuer certificate)"))
        << log.captured();
    EXPECT_EQ(1, log.count("pack.zip (")) << log.captured();

    // The next start trusts what is installed: the server still verifies, and nothing
    // refused is fetched again.
    const auto next = clientTrustingInstalledAuthority(m_folders);
    m_passClient = next.get();
    m_server.web().clearRequests();
    const CRun second = runSession(localServer());
    EXPECT_EQ(0, second.exitCode);
    EXPECT_TRUE(second.questions.empty());
    EXPECT_EQ(0u, m_server.fileRequests());
    EXPECT_EQ(installed, readBytes(content() + "certs/ca-certificate.crt"));
    EXPECT_EQ(1, log.count("Update refused an authority"));

    // A new revision is fetched, and checked, again.
    offer(3);
    m_server.web().clearRequests();
    EXPECT_EQ(0, runSession(localServer()).exitCode);
    EXPECT_EQ(1u, requestsFor(m_server, "/content/certs/ca-certificate.crt"));
    EXPECT_EQ(0u, requestsFor(m_server, "/content/pack.zip"));
    EXPECT_EQ(installed, readBytes(content() + "certs/ca-certificate.crt"));
    EXPECT_EQ(2, log.count("Update refused an authority"));
}

// An authority that vouches for its server (here a bundle that adds another) is installed, and
// the next start verifies the server by it.
TEST_F(UpdatePassTest, AnAuthorityThatVerifiesItsServerIsInstalled) {
    writeBytes(content() + "Loader.ini", "[Content]\nLoader.ini=1\ncerts/ca-certificate.crt=1\n");
    writeBytes(content() + "certs/ca-certificate.crt", readData("tls_ca.pem"));
    const std::string bundle = readData("tls_other_ca.pem") + readData("tls_ca.pem");
    m_server.serveManifest("[Content]\nLoader.ini=2\ncerts/ca-certificate.crt=2\n");
    m_server.serveFile("content/certs/ca-certificate.crt", bundle);
    const LogCapture log;
    EXPECT_EQ(0, runSession(localServer()).exitCode);
    EXPECT_EQ(bundle, readBytes(content() + "certs/ca-certificate.crt"));
    EXPECT_EQ(0, log.count("Update refused an authority")) << log.captured();

    const auto next = clientTrustingInstalledAuthority(m_folders);
    m_passClient = next.get();
    m_server.web().clearRequests();
    EXPECT_EQ(0, runSession(localServer()).exitCode);
    EXPECT_EQ(0u, m_server.fileRequests());
}

// Over plain http a package that carries a protected file is refused; it is remembered by its
// revision, so the next pass does not fetch it, and a new revision is fetched again.
TEST_F(UpdatePassTest, ARefusedPackageIsFetchedOnceUntilTheListOffersANewRevision) {
    CLocalUpdateServer plain(CTestWebServer::EScheme::http);
    const std::vector<CUpdateServer> servers{
        {plain.address().c_str(), plain.pingAddress().c_str(), false}};
    writeBytes(content() + "Loader.ini", "[Content]\nLoader.ini=1\n");
    const std::string package = m_root + "pack.zip";
    ASSERT_TRUE(makeRawZip(package.c_str(),
                           {{"skins/b.png", "b"}, {"certs/ca-certificate.crt", "authority"}}));
    plain.serveFile("content/pack.zip", readBytes(package));
    plain.serveFile("content/skins/a.png", "a");
    const auto offer = [&plain](int revision) {
        plain.serveManifest(
            "[Content]\nLoader.ini=1\nskins/a.png=1\npack.zip=" + std::to_string(revision) + "\n");
    };

    offer(2);
    EXPECT_EQ(0, runSession(servers).exitCode);
    EXPECT_EQ(1u, requestsFor(plain, "/content/pack.zip"));
    EXPECT_EQ("a", readBytes(content() + "skins/a.png"));
    EXPECT_FALSE(exists(content() + "skins/b.png"));
    EXPECT_TRUE(exists(m_root + "data/refused-http.filelist"));

    EXPECT_EQ(0, runSession(servers).exitCode);
    EXPECT_EQ(1u, requestsFor(plain, "/content/pack.zip"));

    offer(3);
    EXPECT_EQ(0, runSession(servers).exitCode);
    EXPECT_EQ(2u, requestsFor(plain, "/content/pack.zip"));
    EXPECT_FALSE(exists(content() + "skins/b.png"));
    EXPECT_FALSE(exists(content() + "certs/ca-certificate.crt"));

    // What plain http refused binds no verified server: it fetches the package (and judges it
    // by its own rules).
    m_server.serveManifest("[Content]\nLoader.ini=1\npack.zip=3\n");
    m_server.serveFile("content/pack.zip", readBytes(package));
    EXPECT_EQ(0, runSession(localServer()).exitCode);
    EXPECT_EQ(1u, requestsFor(m_server, "/content/pack.zip"));
}

}  // namespace
