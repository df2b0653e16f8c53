// The web forms and the VIP suit selection as the base skin lays them out, and a screenshot of
// a bannered dialog.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "controls/images/Image.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/vip/VipStatusSuitSelectionDialog.h"
#include "dialogs/web/WebAccountDialogs.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "web_fixture.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::forms;

const CStringUtf8 kContent = VZ_BASE_SKIN_CONTENT "/";

class BaseSkinWebTest : public vztest::NotificationFixture {
protected:
    static void SetUpTestSuite() {
        Zevaz::gui::loadSkinLists(kContent);
        Zevaz::gui::selectStartupSkins(kContent, "", true);
    }
    BaseSkinWebTest() { pump->resume(); }
    ~BaseSkinWebTest() override { vztest::closeBoxes(); }

    vztest::RecordingHost host;
};

TEST_F(BaseSkinWebTest, EveryWebDialogHasItsBanner) {
    host.navigate = false;
    std::vector<std::unique_ptr<CWidgetBanneredDialog>> dialogs;
    dialogs.push_back(std::make_unique<CNewAccountHTMLDialog>(model.get(), pump.get(), "", ""));
    dialogs.push_back(std::make_unique<CChangePhoneNumberHTMLDialog>(model.get(), pump.get()));
    dialogs.push_back(std::make_unique<CVerificationHTMLDialog>(model.get(), pump.get()));
    dialogs.push_back(std::make_unique<CActivateAccountHTMLDialog>(model.get(), pump.get()));
    dialogs.push_back(std::make_unique<CFinancialHistoryWebDialog>(model.get(), pump.get()));
    for (const char* path : {"/lucky-spin", "/lucky-spin-light", "/special-offers-management"})
        dialogs.push_back(std::make_unique<CWidgetBanneredDialog>(model.get(), pump.get(), path, "",
                                                                  nullptr, "", nullptr));
    for (auto& dialog : dialogs) {
        SCOPED_TRACE(dialog->getLayoutPath().c_str());
        dialog->createTopLevel(nullptr);
        EXPECT_TRUE(dialog->bannerWindowExists());
        EXPECT_TRUE(vztest::openBoxes().empty());
    }
    const auto& registration = *dialogs.front();
    EXPECT_EQ(registration.scripts().count("sendImage"), 1u);
    EXPECT_EQ(registration.banner()->configuredUrl(), "registration?widgetType=registration");
}

TEST_F(BaseSkinWebTest, ScreenshotOfABanneredDialog) {
    CNewAccountHTMLDialog dialog(model.get(), pump.get(), "", "");
    dialog.createTopLevel(nullptr);
    dialog.show(true);
    // The default page of the skin shows until the room's page loads.
    ASSERT_TRUE(vztest::processUntil([&] {
        return dialog.banner()->runJavaScript("document.body.innerText").startsWith("Welcome");
    }));
    vztest::settle();
    const QImage shot = dialog.qtWidget()->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(800, 600));
    const QString dir = QStringLiteral(VZ_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/bannered_dialog.png")));
}

TEST_F(BaseSkinWebTest, SuitSelectionAndAvatarsFromTheBaseSkin) {
    CPlayerVipStatusSuitSelectionDialog dialog(model.get(), pump.get());
    dialog.createTopLevel(nullptr);
    EXPECT_TRUE(dialog.okButton().window().isCreated());
    EXPECT_FALSE(dialog.okButton().window().isEnabled());

    const Zevaz::gui::CResLoader& loader = Zevaz::gui::CClientSkinsManager::instance().resLoader();
    Zevaz::scl::CImage avatar;
    Zevaz::gui::loadDefaultAvatar(avatar, loader);
    ASSERT_FALSE(avatar.isNull());
    const QImage plain = avatar.pixmap().toImage();
    Zevaz::gui::drawNickAbbreviation(avatar, "wolf", "", loader);
    EXPECT_NE(avatar.pixmap().toImage(), plain);
}

}  // namespace
