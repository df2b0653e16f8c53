#pragma once

// The tournament lobby panels over the base skin as the build renders it: a data model without
// servers whose clock the test moves, a host window to place the panels in, and the stores
// filled directly.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include "../services/notification_test_support.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "tests/support/TestPaths.h"
#include "tournaments_test_support.h"

namespace vztest {

// A top-level window at a node of the base skin, hosting the panels under test.
class CPanelHost : public Zevaz::gui::CWidgetZevazDialog {
public:
    CPanelHost(Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump* pump,
               const char* path)
        : CWidgetZevazDialog(model, pump, nullptr, false), m_path(path) {
        setDeleteWhenFinished(false);
    }
    kel::base::CStringUtf8 getLayoutPath() const override { return m_path; }
    kel::base::CStringUtf8 getDialogType() const override { return m_path; }

private:
    const char* m_path;
};

class PanelsTest : public NotificationFixture {
protected:
    static void SetUpTestSuite() {
        const kel::base::CStringUtf8 content = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/");
        Zevaz::gui::loadSkinLists(content);
        Zevaz::gui::selectStartupSkins(content, "", true);
    }
    explicit PanelsTest(const char* hostPath = "/tournamentstatuspanel")
        : host(nullptr, nullptr, hostPath) {
        host.createTopLevel(nullptr);
    }
    ~PanelsTest() override { host.destroyWindow(); }

    // Places a panel made by the factory in the host; null when it could not be made.
    template <class Factory>
    Zevaz::gui::IZevazPanel* place(Factory factory) {
        return host.createPanel(&host, factory, true, false);
    }
    static void remove(Zevaz::gui::IZevazPanel* panel) {
        Zevaz::gui::CWidgetZevazDialog::deletePanel(panel);
    }

    Zevaz::CTournamentInfoEx& tournament(std::uint32_t id, std::int32_t state) {
        record = Zevaz::CTournamentInfoEx();
        record.id = id;
        record.name = "Sunday Major";
        record.state = state;
        record.MT = 'R';
        return record;
    }
    void store(const Zevaz::CTournamentInfoEx& t) {
        model->tournamentsStore().applyTournamentDetails(t);
    }
    std::int64_t now() const { return model->tournamentTimeNow(); }

    // Saves what the window shows under build/screenshots.
    static void screenshot(QWidget* widget, const char* name) {
        ASSERT_NE(widget, nullptr);
        settle();
        const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
        QDir().mkpath(dir);
        EXPECT_TRUE(widget->grab().toImage().save(dir + "/" + name));
    }

    CScopedTestCurrencies currencies;
    CPanelHost host;
    Zevaz::CTournamentInfoEx record;
};

}  // namespace vztest
