#pragma once

// The lobby dialogs over the base skin as the build renders it, with a data model whose pump
// is left paused so that the notifications the dialogs post stay in the model's queue.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

#include "../dialogs/web_fixture.h"
#include "../services/notification_test_support.h"
#include "controls/form/Form.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "tests/support/TestPaths.h"

namespace vztest {

// Saves what the window shows under build/screenshots.
inline void saveScreenshot(QWidget* widget, const char* name) {
    ASSERT_NE(widget, nullptr);
    settle();
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    EXPECT_TRUE(widget->grab().toImage().save(dir + "/" + name));
}

class LobbyDialogsTest : public NotificationFixture {
protected:
    static void SetUpTestSuite() {
        const kel::base::CStringUtf8 content = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/");
        Zevaz::gui::loadSkinLists(content);
        Zevaz::gui::selectStartupSkins(content, "", true);
    }

    // Every notification of the kind waiting in the model's queue, in order.
    std::vector<std::unique_ptr<Zevaz::cdm::CNotification>> takeQueued(std::int32_t kind) {
        std::vector<std::unique_ptr<Zevaz::cdm::CNotification>> found;
        while (auto notification = model->notificationQueue().takeFront())
            if (notification->kind() == kind)
                found.push_back(std::move(notification));
        return found;
    }

    static void screenshot(QWidget* widget, const char* name) { saveScreenshot(widget, name); }
};

// The client skin's texts in a language for a scope.
class ScopedSkinLanguage {
public:
    explicit ScopedSkinLanguage(const kel::base::CStringUtf8& language)
        : m_previous(skins().strings().currentQualifier()) {
        skins().setLanguage(language);
    }
    ~ScopedSkinLanguage() { skins().setLanguage(m_previous); }
    ScopedSkinLanguage(const ScopedSkinLanguage&) = delete;
    ScopedSkinLanguage& operator=(const ScopedSkinLanguage&) = delete;

private:
    static Zevaz::gui::CClientSkinsManager& skins() {
        return Zevaz::gui::CClientSkinsManager::instance();
    }
    kel::base::CStringUtf8 m_previous;
};

// Text shown by a control's window.
template <class Control>
kel::base::CStringUtf8 shownText(Control& control) {
    kel::base::CStringUtf8 text;
    control.window().getText(text);
    return text;
}

}  // namespace vztest
