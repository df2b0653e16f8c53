// Crash reports: a crash writes the report and ends with code 2; "-dump=" takes only a bare
// report name of the application folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <string>

#include "app/entry/CrashReport.h"
#include "services/common/QtText.h"

namespace {

TEST(CrashReport, AForcedCrashWritesTheReportAndExitsWithTwo) {
    QTemporaryDir dir;
    const kel::base::CStringUtf8 folder = Zevaz::cc::fromQString(dir.path()) + "/";
    EXPECT_EXIT(
        {
            Zevaz::cc::installCrashHandler(folder, "6.9.9.13a3eaf3");
            std::raise(SIGSEGV);
        },
        ::testing::ExitedWithCode(2), "");
    const QStringList reports = QDir(dir.path()).entryList({"DUMP-6-9-9-13a3eaf3-*.dmp"});
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(Zevaz::cc::isValidDumpName(Zevaz::cc::fromQString(reports[0])));
    QFile report(dir.path() + "/" + reports[0]);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    EXPECT_TRUE(text.contains("signal 11")) << text.constData();
    EXPECT_TRUE(text.contains("backtrace:"));
}

// The program re-arms the restart while it runs; a crash on another thread meanwhile must find
// the arguments it read still in place, whatever length the new ones have.
TEST(CrashReport, ReArmingLeavesTheArgumentsACrashReadIntact) {
    using Zevaz::cc::restartArgumentsAfterCrash;
    using Zevaz::cc::setRestartAfterCrash;
    setRestartAfterCrash("/opt/client/VostraZevaz", "-s=short");
    char* const* armed = restartArgumentsAfterCrash();
    ASSERT_NE(armed, nullptr);
    const std::string longToken = "-s=" + std::string(3000, 'k');
    setRestartAfterCrash(kel::base::CStringUtf8(("/opt/" + std::string(2000, 'p')).c_str()),
                         kel::base::CStringUtf8(longToken.c_str()));
    EXPECT_STREQ(armed[0], "/opt/client/VostraZevaz");
    EXPECT_STREQ(armed[2], "-s=short");
    EXPECT_EQ(armed[3], nullptr);
    char* const* now = restartArgumentsAfterCrash();
    ASSERT_NE(now, armed);
    EXPECT_EQ(std::string(now[2]), longToken);
    EXPECT_EQ(std::string(now[1], 6), "-dump=");

    // Arguments that do not fit keep the last ones armed.
    setRestartAfterCrash("/opt/client/VostraZevaz",
                         kel::base::CStringUtf8(("-s=" + std::string(9000, 'x')).c_str()));
    EXPECT_EQ(restartArgumentsAfterCrash(), now);
    EXPECT_EQ(std::string(now[2]), longToken);
}

TEST(CrashReport, OnlyACrashMakesAReportAndEmptyOnesAreRemoved) {
    QTemporaryDir dir;
    const kel::base::CStringUtf8 folder = Zevaz::cc::fromQString(dir.path()) + "/";
    const auto make = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    make("DUMP-1-2-20260101-101010-77.dmp", {});
    make("DUMP-1-2-20260101-101011-78.dmp", "Crash report\nsignal 11\n");
    make("notes.dmp", {});
    // A run that ends without a crash, by its clean stop or by exiting at once, leaves none.
    EXPECT_EXIT(
        {
            Zevaz::cc::installCrashHandler(folder, "1.2");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(Zevaz::cc::installCrashHandler(folder, "1.2"));
    Zevaz::cc::removeCrashHandler();
    // The empty report of an earlier version went; a written one and other files stay.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{"DUMP-1-2-20260101-101011-78.dmp", "notes.dmp"}));
}

TEST(CrashReport, DumpArgumentTakesOnlyABareReportName) {
    const struct {
        const char* argument;
        const char* path;
    } cases[] = {
        {"-dump=DUMP-6-9-9-1-20260301-100000-42.dmp", "/app/DUMP-6-9-9-1-20260301-100000-42.dmp"},
        {"-dump=../x", ""},
        {"-dump=/etc/passwd", ""},
        {"-dump=DUMP-../../etc/passwd.dmp", ""},
        {"-dump=sub/DUMP-1.dmp", ""},
        {"-dump=DUMP-1.txt", ""},
        {"-dump=", ""},
        {"-other", ""},
    };
    for (const auto& c : cases) {
        const char* argv[] = {"VostraZevaz", "-s=token", c.argument};
        EXPECT_EQ(Zevaz::cc::dumpArgumentPath(3, argv, "/app/"), c.path) << c.argument;
    }
}

}  // namespace
