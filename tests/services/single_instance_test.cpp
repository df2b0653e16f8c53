#include <gtest/gtest.h>

#include <signal.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "services/system/SingleInstance.h"
#include "services_test_support.h"
#include "tests/support/TestPaths.h"

using Zevaz::cc::CSingleInstance;

namespace {

// Runs the helper program and keeps this process's event loop turning meanwhile, so that the
// guard of this process can answer it. Returns the exit code, or -1 when it did not finish.
int runHelper(const QStringList& arguments) {
    QProcess helper;
    QEventLoop loop;
    QObject::connect(&helper, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop,
                     &QEventLoop::quit);
    QObject::connect(&helper, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);  // a hung helper fails, never blocks
    helper.start(vztest::inBuild(VZ_SERVICES_TEST_HELPER), arguments);
    loop.exec();
    if (helper.state() != QProcess::NotRunning) {
        helper.kill();
        helper.waitForFinished();
        return -1;
    }
    return helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -1;
}

TEST(SingleInstanceTest, SecondProgramActivatesTheFirstAndExitsWithTwo) {
    vztest::TempFolder runtime;
    CSingleInstance first(runtime.path());
    ASSERT_TRUE(first.open());
    EXPECT_FALSE(first.alreadyRunning());
    int activations = 0;
    ASSERT_TRUE(first.setMainWindow([&activations] { ++activations; }));

    const QString folder = Zevaz::cc::toQString(runtime.path());
    EXPECT_EQ(runHelper({"single-instance", folder}), 2);
    EXPECT_EQ(activations, 1);

    // Once the first has let go, the next program is the first again.
    first.close();
    EXPECT_EQ(runHelper({"single-instance", folder}), 0);
    EXPECT_EQ(activations, 1);
}

TEST(SingleInstanceTest, NewcomerBeforeTheMainWindowJustFindsTheGuardTaken) {
    vztest::TempFolder runtime;
    CSingleInstance first(runtime.path());
    ASSERT_TRUE(first.open());
    CSingleInstance second(runtime.path());
    ASSERT_TRUE(second.open());
    EXPECT_TRUE(second.alreadyRunning());
    EXPECT_FALSE(second.activateRunningInstance(200));  // nobody answers yet
}

TEST(SingleInstanceTest, AKilledFirstProgramNeverBlocksTheNextStart) {
    vztest::TempFolder runtime;
    const QString folder = Zevaz::cc::toQString(runtime.path());
    QProcess holder;
    holder.start(vztest::inBuild(VZ_SERVICES_TEST_HELPER), {"hold", folder});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), "locked");
    {
        CSingleInstance probe(runtime.path());
        ASSERT_TRUE(probe.open());
        EXPECT_TRUE(probe.alreadyRunning());
    }
    ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(120000));

    CSingleInstance next(runtime.path());
    ASSERT_TRUE(next.open());
    EXPECT_FALSE(next.alreadyRunning());
    // The crashed program's socket file is cleared when the new first one starts serving.
    EXPECT_TRUE(next.setMainWindow([] {}));
}

}  // namespace
