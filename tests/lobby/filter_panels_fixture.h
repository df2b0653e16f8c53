#pragma once

// The lobby's filter bars, popups and dialogs over the base skin as the build renders it: a data
// model without servers, a window at the lobby's node that hosts the panels and records the
// notifications it receives, and helpers that end slides and save screenshots.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

#include "../services/notification_test_support.h"
#include "config/MiniConfig.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "lobby/filters/Filters.h"
#include "skins/managers/SkinsStartup.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/WindowText.h"

namespace vztest {

// A top-level window at a node of the base skin that hosts the panels and records the kinds
// of the notifications that reach it.
class CRecordingHost : public Zevaz::gui::CWidgetZevazDialog {
public:
    CRecordingHost(Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump* pump,
                   const char* path = "/mainlobby", Zevaz::gui::CResLoader* loader = nullptr)
        : CWidgetZevazDialog(model, pump, nullptr, false), m_path(path), m_loader(loader) {
        setDeleteWhenFinished(false);
    }
    kel::base::CStringUtf8 getLayoutPath() const override { return m_path; }
    Zevaz::gui::CResLoader& getResLoader() const override {
        return m_loader ? *m_loader : CWidgetZevazDialog::getResLoader();
    }
    kel::base::CStringUtf8 getDialogType() const override { return m_path; }
    void onNotification(const Zevaz::cdm::CNotification* notification) override {
        kinds.push_back(notification->kind());
        CWidgetZevazDialog::onNotification(notification);
    }
    int count(int kind) const {
        int n = 0;
        for (int k : kinds)
            n += k == kind ? 1 : 0;
        return n;
    }

    std::vector<int> kinds;

private:
    const char* m_path;
    Zevaz::gui::CResLoader* m_loader;
};

class FilterPanelsTest : public NotificationFixture {
protected:
    static void SetUpTestSuite() {
        const kel::base::CStringUtf8 content = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/");
        Zevaz::gui::loadSkinLists(content);
        Zevaz::gui::selectStartupSkins(content, "", true);
    }
    FilterPanelsTest() : host(model.get(), pump.get()) {
        pump->resume();
        host.createTopLevel(nullptr);
        host.show(true);
    }
    ~FilterPanelsTest() override { host.destroyWindow(); }

    // Places a panel made by the factory in the host.
    template <class Panel>
    Panel* place(Panel* panel) {
        Zevaz::gui::IZevazPanel* placed = host.createPanel(
            &host, [panel] { return panel; }, true, false);
        if (placed)
            placed->panelForm().formWindow()->show(true);
        return dynamic_cast<Panel*>(placed);
    }
    static void remove(Zevaz::gui::IZevazPanel* panel) {
        Zevaz::gui::CWidgetZevazDialog::deletePanel(panel);
    }
    // Ends a panel's show or hide slide at once.
    static void endSlide(Zevaz::gui::IZevazPanel* panel) {
        auto* dialog = dynamic_cast<Zevaz::gui::IZevazDialog*>(panel);
        if (dialog && dialog->groupAnimator() && dialog->groupAnimator()->animator())
            dialog->groupAnimator()->animator()->abort();
    }
    // The server configuration's seat and player lists.
    void configure(const char* seats, const char* sitAndGoPlayers = nullptr,
                   const char* speeds = nullptr) {
        std::string xml = "<mini-config><custom-options/><rate-table/><spin-prize-table/>";
        auto list = [&](const char* name, const char* values) {
            if (!values)
                return;
            xml += std::string("<property-uint-list name=\"") + name + "\">";
            for (const char* p = values; *p;) {
                const char* end = p;
                while (*end && *end != ',')
                    ++end;
                xml += "<item value=\"" + std::string(p, end) + "\"/>";
                p = *end ? end + 1 : end;
            }
            xml += "</property-uint-list>";
        };
        list("TableAllowedSeats", seats);
        list("TournamentAllowedMaxPlayers", sitAndGoPlayers);
        list("TableAllowedSpeeds", speeds);
        xml += "</mini-config>";
        model->clientConfig().loadText(xml.c_str());
    }
    // Saves what the widget shows under build/screenshots.
    static void screenshot(QWidget* widget, const char* name) {
        ASSERT_NE(widget, nullptr);
        settle();
        const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
        QDir().mkpath(dir);
        EXPECT_TRUE(widget->grab().toImage().save(dir + "/" + name));
    }

    CRecordingHost host;
};

}  // namespace vztest
