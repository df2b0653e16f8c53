// The client's entry in child processes: the program (a stand-in main window in place of the
// lobby) runs from a temporary installation beside a fake loader that records its start.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <unistd.h>

#include "app/entry/ClientMain.h"
#include "app_test_support.h"
#include "services/crypto/LaunchToken.h"
#include "support/ScopedEnv.h"
#include "tests/support/TestPaths.h"

namespace {

using Zevaz::cc::fromQString;

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The program as "VostraZevaz" in bin/, a fake "Loader" beside it, the user's data folder with
// an installed content.
class EntryInstallation {
public:
    EntryInstallation() {
        const QString bin = binFolder();
        QDir().mkpath(bin);
        const QString program = bin + "VostraZevaz";
        if (::link(vztest::inBuild(VZ_APP_ENTRY_HELPER), program.toUtf8().constData()) != 0)
            QFile::copy(QString(vztest::inBuild(VZ_APP_ENTRY_HELPER)), program);
        writeFile(bin + "Loader",
                  "#!/bin/sh\nprintf 'loader%s\\n' \"$*\" >> \"$VZ_TEST_RECORD\"\n");
        QFile::setPermissions(bin + "Loader",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString content = dataFolder() + "content/";
        QDir().mkpath(content);
        QSettings ini(content + "Client.ini", QSettings::IniFormat);
        ini.setValue("Connection/LobbyAddress", "127.0.0.1");
        ini.setValue("Connection/LobbyClientPort", 1);
        ini.sync();
        writeFile(content + "Loader.ini", "[Content]\n");
        writeFile(content + "strings.txt",
                  "error-message.operation-failed:=Operation failed\n"
                  "common-string.ask-install-new-version:=Install a new version of %1?\n");
        QDirIterator skins(QString(vztest::inBuild(VZ_BASE_SKIN_CONTENT)) + "/skins", QDir::Files,
                           QDirIterator::Subdirectories);
        while (skins.hasNext()) {
            const QString source = skins.next();
            const QString target =
                content + "skins" +
                source.mid(QString(vztest::inBuild(VZ_BASE_SKIN_CONTENT)).size() + 6);
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(source, target);
        }
    }

    QString binFolder() const { return m_dir.path() + "/bin/"; }
    QString dataFolder() const { return m_dir.path() + "/xdg/Vostra Zevaz/"; }
    QString recordPath() const { return m_dir.path() + "/record.txt"; }
    QByteArray record() const { return readAll(recordPath()); }

    void start(QProcess& process, const QStringList& arguments, const char* mainWindow,
               const char* boxAnswer = "no") const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", m_dir.path() + "/xdg");
        env.insert("XDG_RUNTIME_DIR", m_dir.path() + "/run");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VZ_TEST_RECORD", recordPath());
        env.insert("VZ_TEST_MAIN_WINDOW", mainWindow);
        env.insert("VZ_TEST_BOX_ANSWER", boxAnswer);
        QDir().mkpath(m_dir.path() + "/run");
        process.setProcessEnvironment(env);
        process.start(binFolder() + "VostraZevaz", arguments);
        ASSERT_TRUE(process.waitForStarted());
    }
    // Runs the program to its end; its exit code.
    int run(const QStringList& arguments, const char* mainWindow,
            const char* boxAnswer = "no") const {
        QProcess process;
        start(process, arguments, mainWindow, boxAnswer);
        EXPECT_TRUE(process.waitForFinished(120000));
        return process.exitCode();
    }

private:
    QTemporaryDir m_dir;
};

QString token() {
    return QString::fromUtf8(Zevaz::cc::kLaunchTokenPrefix) +
           QString::fromUtf8(Zevaz::cc::makeLaunchToken().c_str());
}

TEST(ClientEntry, WithoutATokenTheLoaderStartsAndTheLogsStayUnrotated) {
    EntryInstallation installation;
    writeFile(installation.binFolder() + "logs/log.txt", "previous run\n");
    EXPECT_EQ(installation.run({"-s=not-a-token"}, "quit:5"), 1);
    EXPECT_TRUE(vztest::processUntil([&] { return installation.record().contains("loader\n"); }));
    EXPECT_FALSE(installation.record().contains("window"));
    EXPECT_FALSE(QFile::exists(installation.binFolder() + "logs/log1.txt"));
}

TEST(ClientEntry, AValidTokenRunsTheLoopAndStopsInOrder) {
    EntryInstallation installation;
    writeFile(installation.binFolder() + "logs/log.txt", "previous run\n");
    EXPECT_EQ(installation.run({token()}, "quit:5"), 5);
    EXPECT_TRUE(installation.record().contains("window"));
    EXPECT_TRUE(installation.record().contains("skinned boxes on, dialog host set, web host set"))
        << installation.record().constData();
    EXPECT_FALSE(installation.record().contains("loader"));
    EXPECT_EQ(readAll(installation.binFolder() + "logs/log1.txt"), "previous run\n");
    const QByteArray log = readAll(installation.binFolder() + "logs/log.txt");
    EXPECT_TRUE(log.contains("The app manager is being stopped")) << log.constData();
    EXPECT_TRUE(installation.record().contains("web cashier closed, application up, data model up"))
        << installation.record().constData();
}

TEST(ClientEntry, WithoutAMainWindowTheRunEndsWithOne) {
    EntryInstallation installation;
    EXPECT_EQ(installation.run({token()}, "none"), 1);
    EXPECT_FALSE(installation.record().contains("loader"));
}

TEST(ClientEntry, ASecondStartEndsWithTwoAndBringsTheFirstForward) {
    EntryInstallation installation;
    QProcess first;
    installation.start(first, {token()}, "wait");
    ASSERT_TRUE(
        vztest::processUntil([&] { return installation.record().contains("window"); }, 30000));
    EXPECT_EQ(installation.run({token()}, "quit:5"), 2);
    ASSERT_TRUE(first.waitForFinished(120000));
    EXPECT_EQ(first.exitCode(), 7);  // brought forward
}

TEST(ClientEntry, AMissingInstallationAsksAndEndsWithOne) {
    EntryInstallation installation;
    QFile::remove(installation.dataFolder() + "content/Loader.ini");
    EXPECT_EQ(installation.run({token()}, "quit:5"), 1);
    EXPECT_TRUE(installation.record().contains("box ")) << installation.record().constData();
    EXPECT_FALSE(installation.record().contains("window"));
}

TEST(ClientEntry, ABrokenInstallationEndsWithOneWithoutACrashRestart) {
    for (const char* missing : {"content/strings.txt", "content/skins"}) {
        EntryInstallation installation;
        const QString path = installation.dataFolder() + missing;
        ASSERT_TRUE(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path))
            << missing;
        QProcess process;
        installation.start(process, {token()}, "quit:5");
        ASSERT_TRUE(process.waitForFinished(120000)) << missing;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << missing;
        EXPECT_EQ(process.exitCode(), 1) << missing;
        EXPECT_FALSE(installation.record().contains("window")) << missing;
        EXPECT_FALSE(installation.record().contains("-dump=")) << missing;
    }
}

TEST(ClientEntry, MakeCrashWritesAReportAndRestartsWithItAndAToken) {
    EntryInstallation installation;
    EXPECT_EQ(installation.run({"makeCrash"}, "quit:5"), 2);
    ASSERT_TRUE(vztest::processUntil(
        [&] { return installation.record().contains("client -dump=DUMP-"); }, 30000));
    const QByteArray record = installation.record();
    const int at = record.indexOf("client -dump=");
    const QList<QByteArray> restart = record.mid(at, record.indexOf('\n', at) - at).split(' ');
    ASSERT_EQ(restart.size(), 3) << record.constData();
    EXPECT_TRUE(QFile::exists(installation.binFolder() + restart[1].mid(6)));
    ASSERT_TRUE(restart[2].startsWith("-s="));
    EXPECT_TRUE(Zevaz::cc::isLaunchTokenValid(restart[2].mid(3).constData()));
}

TEST(ClientEntry, MakeCrashInLowerCaseDoesNothing) {
    EntryInstallation installation;
    EXPECT_EQ(installation.run({token(), "makecrash"}, "quit:5"), 5);
}

TEST(ClientEntry, RunAsRootTheWebSandboxIsTurnedOffOnce) {
    const struct {
        bool root;
        const char* before;  // nullptr: not set
        const char* after;
    } cases[] = {
        {false, nullptr, nullptr},
        {false, "--disable-gpu", "--disable-gpu"},
        {true, nullptr, "--no-sandbox"},
        {true, " --disable-gpu ", "--disable-gpu --no-sandbox"},
        {true, "--disable-gpu --no-sandbox", "--disable-gpu --no-sandbox"},
    };
    for (const auto& c : cases) {
        vztest::CScopedEnv env("QTWEBENGINE_CHROMIUM_FLAGS", c.before);
        EXPECT_EQ(Zevaz::cc::turnWebSandboxOffForRoot(c.root), c.root);
        const bool set = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
        EXPECT_EQ(set, c.after != nullptr) << c.root;
        if (set && c.after)
            EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray(c.after)) << c.root;
    }
}

TEST(ClientEntry, TheWebEnginesLogKeepsToItsFatalLinesUnlessALevelWasChosen) {
    const struct {
        const char* before;  // nullptr: not set
        const char* after;
    } cases[] = {
        {nullptr, "--log-level=3"},
        {"--no-sandbox", "--no-sandbox --log-level=3"},
        {"--log-level=0 --no-sandbox", "--log-level=0 --no-sandbox"},
        {"--no-sandbox --log-level=3", "--no-sandbox --log-level=3"},
    };
    for (const auto& c : cases) {
        vztest::CScopedEnv env("QTWEBENGINE_CHROMIUM_FLAGS", c.before);
        Zevaz::cc::quietWebEngineLog();
        EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray(c.after))
            << (c.before ? c.before : "not set");
    }
}

TEST(RotateLogs, ShiftsEachLogOnePlace) {
    const struct {
        QStringList present;
        QStringList expected;  // file=content after the rotation
    } cases[] = {
        {{"log.txt"}, {"log1.txt=log.txt"}},
        {{"log.txt", "log1.txt", "log2.txt", "log3.txt"},
         {"log1.txt=log.txt", "log2.txt=log1.txt", "log3.txt=log2.txt"}},
        {{"log1.txt"}, {"log2.txt=log1.txt"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        for (const QString& name : c.present)
            writeFile(dir.path() + "/logs/" + name, name.toUtf8());
        Zevaz::cc::rotateLogs(fromQString(dir.path()) + "/");
        QStringList found;
        for (const QString& name : QDir(dir.path() + "/logs").entryList(QDir::Files))
            found << name + "=" + readAll(dir.path() + "/logs/" + name);
        EXPECT_EQ(found, c.expected) << c.present.join(",").toStdString();
    }
}

}  // namespace
