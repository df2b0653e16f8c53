/*
 * Starts the application manager over a fresh test installation for each test and hands out its
 * options window. Calling open() again reuses the window with new pages, so page pointers from
 * before are stale, and turn() runs the work the window puts off.
 */
#pragma once

// The application manager over a test installation with the base skin, and the options
// window it opens.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "../app/app_test_support.h"
#include "settings/options/OptionsDialog.h"

namespace vztest {

class OptionsFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(manager.startApp(false, true)); }  // never logged in
    void TearDown() override {
        // The window goes before the manager stops, since it works on the manager's data.
        if (auto* window = Zevaz::forms::COptionsDialog::instance())
            delete window;
        manager.dataModel()->session().loggedIn = false;
        manager.stopApp();
    }
    Zevaz::forms::COptionsDialog& open(std::int32_t argument = 0) {
        Zevaz::forms::COptionsDialog& window = Zevaz::forms::showOptionsDialog(
            {manager.dataModel(), manager.notificationPump(), manager.gameOptions()},
            manager.appDialogs(), manager.contentFolderPath(), argument);
        window.show(true);
        return window;
    }
    static void turn() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Declared before the manager, which uses both, and so destroyed after it.
    RecordingWindows windows;
    Installation installation{1};
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
};

}  // namespace vztest
