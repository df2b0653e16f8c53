#pragma once

// One Qt application object for a whole test executable, with the user's settings store in a
// private temporary folder so that no test reads or writes the real one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace vztest {

// App is QCoreApplication (no windows: network, processes, settings) or a GUI application,
// which gets offscreen windows at a fixed DPI so that pixels and fonts are the same everywhere.
template <class App>
class CQtTestApplication : public ::testing::Environment {
public:
    using SettingsFolderHook = std::function<void(const QString&)>;

    explicit CQtTestApplication(const char* name, SettingsFolderHook onSettings = {})
        : m_name(name), m_onSettings(std::move(onSettings)) {}

    void SetUp() override {
        static int argc = 1;
        // Qt keeps argv for the application's life and never writes through it.
        static char* argv[] = {const_cast<char*>(m_name), nullptr};
        if constexpr (!std::is_same_v<App, QCoreApplication>) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
            // The web engine runs as root on the test machines only without its sandbox and
            // GPU; the client never sets this.
            if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
                qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
            QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
        }
        m_app = std::make_unique<App>(argc, argv);
        m_settings = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings->path());
        if (m_onSettings)
            m_onSettings(m_settings->path());
    }

    void TearDown() override {
        m_settings.reset();
        m_app.reset();
    }

private:
    const char* m_name;
    SettingsFolderHook m_onSettings;
    std::unique_ptr<App> m_app;
    std::unique_ptr<QTemporaryDir> m_settings;
};

// Registers the application for the test run; call once per executable, at namespace scope.
template <class App>
::testing::Environment* addQtTestApplication(
    const char* name, typename CQtTestApplication<App>::SettingsFolderHook onSettings = {}) {
    return ::testing::AddGlobalTestEnvironment(
        new CQtTestApplication<App>(name, std::move(onSettings)));
}

}  // namespace vztest
