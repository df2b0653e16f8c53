// Crash reports: a crash writes the report and ends with code 2; "-dump=" takes only a bare
// report name of the application folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>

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

TEST(CrashReport, ACleanStopLeavesNoReport) {
    QTemporaryDir dir;
    ASSERT_TRUE(Zevaz::cc::installCrashHandler(Zevaz::cc::fromQString(dir.path()) + "/", "1.2"));
    Zevaz::cc::removeCrashHandler();
    EXPECT_TRUE(QDir(dir.path()).entryList({"DUMP-*"}).isEmpty());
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
