// Qt's own messages go to the program's log at their level, and nothing of them to the terminal.

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "services/system/QtMessageLog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Zevaz::cc::installQtMessageLog;

// What the process writes on its standard error while the object lives.
class StderrCapture {
public:
    StderrCapture() : m_file(m_dir.file("stderr.txt")) {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrCapture() { restore(); }
    std::string text() {
        restore();
        std::ifstream in(m_file);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    void restore() {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    vztest::CTempDir m_dir;
    std::string m_file;
    int m_saved = -1;
};

// The handler the program installs, for one test; the one before it comes back after.
class QtMessageLogTest : public ::testing::Test {
protected:
    QtMessageLogTest() : m_previous(installQtMessageLog()) {}
    ~QtMessageLogTest() override { qInstallMessageHandler(m_previous); }

private:
    QtMessageHandler m_previous;
};

TEST_F(QtMessageLogTest, QtsMessagesReachTheLogAtTheirLevelAndNotTheTerminal) {
    vztest::LogCapture log;
    StderrCapture terminal;
    qInfo("an info note %d", 2);
    qWarning("QWidget::setMinimumSize: (box/QGroupBox) Negative sizes (10,-434) are not possible");
    qCritical("a critical note %d", 4);
    // Text beyond ASCII keeps its bytes; a category names itself before the text.
    qWarning("%s", QString::fromUtf8(u8"Größe").toUtf8().constData());
    QLoggingCategory pages("js");
    qCWarning(pages) << "Uncaught ReferenceError";
    const std::string written = log.captured();
    EXPECT_EQ(terminal.text(), "");
    const struct {
        const char* level;
        const char* text;
    } expected[] = {
        {"-INFO :", "[Qt] an info note 2\n"},
        {"-WARN :",
         "[Qt] QWidget::setMinimumSize: (box/QGroupBox) Negative sizes (10,-434) are not "
         "possible\n"},
        {"-ERROR:", "[Qt] a critical note 4\n"},
        {"-WARN :", u8"[Qt] Größe\n"},
        {"-WARN :", "[Qt] js: Uncaught ReferenceError\n"},
    };
    for (const auto& e : expected) {
        // The level's name, the thread and the time come before the logger's name.
        constexpr std::size_t kHead = std::char_traits<char>::length("-WARN :<*0000> ") + 19 + 1;
        const std::size_t at = written.find(e.text);
        ASSERT_NE(at, std::string::npos) << e.text << " in:\n" << written;
        ASSERT_GE(at, kHead);
        EXPECT_EQ(written.substr(at - kHead, std::strlen(e.level)), e.level) << written;
    }
}

}  // namespace
