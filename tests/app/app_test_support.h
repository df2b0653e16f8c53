#pragma once

// A temporary installation for the application manager (application, data and runtime
// folders, a Client.ini pointing at a test room, the test authority as the content's CA), a
// window factory that records what it is asked, and a Qt application for the test run.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <string>
#include <vector>

#include "app/manager/AppManager.h"
#include "services/common/QtText.h"
#include "tests/support/TestData.h"
#include "tests/support/qt/CopyFolder.h"
#include "tests/support/testroom/TestRoom.h"

namespace vztest {

inline bool processUntil(const std::function<bool()>& condition, int withinMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > withinMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

class RecordingWindows : public Zevaz::cc::IAppManagerHelper {
public:
    void showBox(EBox, const kel::base::CStringUtf8&, const kel::base::CStringUtf8& text,
                 bool) override {
        boxes.push_back(text.c_str());
    }
    void askYesNo(const kel::base::CStringUtf8&, const kel::base::CStringUtf8& text,
                  std::function<void(bool)> answered) override {
        boxes.push_back(text.c_str());
        answered(false);
    }
    bool hasMainWindow() const override { return false; }
    void closeMainWindow(int) override {}
    void openInBrowser(const kel::base::CStringUtf8&) override {}
    void showActivateAccountDialog() override { ++activations; }
    bool showTfaCodeDialog() override { return true; }
    void showForgotPasswordPage(const kel::base::CStringUtf8&) override {}
    void setBusyCursor(bool) override {}

    std::vector<std::string> boxes;
    int activations = 0;
};

class Installation {
public:
    explicit Installation(int lobbyPort) {
        QDir(m_dir.path()).mkpath("app");
        QDir(m_dir.path()).mkpath("data/content/certs");
        QDir(m_dir.path()).mkpath("run");
        const QString content = m_dir.path() + "/data/content/";
        QSettings ini(content + "Client.ini", QSettings::IniFormat);
        ini.setValue("Connection/LobbyAddress", "127.0.0.1");
        ini.setValue("Connection/LobbyClientPort", lobbyPort);
        ini.sync();
        write(content + "Loader.ini", "[Content]\n");
        write(content + "strings.txt", "common-string.server:=Server\n");
        write(content + "certs/ca-certificate.crt", testRoomPem("tls_ca.pem").c_str());
        copyFolder(QString(VZ_BASE_SKIN_CONTENT) + "/skins", content + "skins");
    }
    Zevaz::cc::CAppFolders folders() const {
        const kel::base::CStringUtf8 root = Zevaz::cc::fromQString(m_dir.path());
        return {root + "/app/", root + "/data/", root + "/run"};
    }

private:
    static void write(const QString& path, const std::string& bytes) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    QTemporaryDir m_dir;
};

}  // namespace vztest
