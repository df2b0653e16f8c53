/*
 * Gives tests a concrete dialog whose layout path, type and loader come from the constructor.
 * Calls pass through to the real base class, so its behaviour stays intact while notifications and
 * refreshes are recorded on the way. The path is kept as a bare pointer and must outlive the
 * dialog; string literals do.
 */
#pragma once

// A skinned widget dialog over a fixture skin, with a data model and notification pump, that
// records what reaches it.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../services/notification_test_support.h"
#include "../skins/skin_fixture.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace vztest {

class TestDialog : public Zevaz::gui::CWidgetZevazDialog {
public:
    TestDialog(Zevaz::gui::CResLoader& loader, Zevaz::cdm::CClientDataModel* model,
               Zevaz::cc::CNotificationPump* pump, Zevaz::gui::CZevazDialogsHolder* holder,
               const char* path = "/dlg")
        : CWidgetZevazDialog(model, pump, holder, false), m_loader(loader), m_path(path) {}

    kel::base::CStringUtf8 getLayoutPath() const override { return m_path; }
    kel::base::CStringUtf8 getDialogType() const override { return m_path; }
    Zevaz::gui::CResLoader& getResLoader() const override { return m_loader; }
    void createControls() override {
        CWidgetZevazDialog::createControls();
        // Runs once the controls exist but before createTopLevel has returned, which lets a test
        // act in the middle of the build.
        if (duringBuild)
            duringBuild();
    }
    void onNotification(const Zevaz::cdm::CNotification* notification) override {
        kinds.push_back(notification->kind());
        CWidgetZevazDialog::onNotification(notification);
    }
    void refresh() override {
        ++refreshes;
        CWidgetZevazDialog::refresh();
    }

    std::function<void()> duringBuild;
    std::vector<int> kinds;
    int refreshes = 0;

private:
    Zevaz::gui::CResLoader& m_loader;
    const char* m_path;
};

}  // namespace vztest
