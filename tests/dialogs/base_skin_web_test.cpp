// The web forms and the VIP suit selection as the base skin lays them out, and a screenshot of
// a bannered dialog.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <vector>

#include "controls/images/Image.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/vip/VipStatusSuitSelectionDialog.h"
#include "dialogs/web/CasinoDialogs.h"
#include "dialogs/web/ConfiguredWebDialogs.h"
#include "dialogs/web/WebAccountDialogs.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/RunScript.h"
#include "web_fixture.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::forms;

const CStringUtf8 kContent = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/");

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

TEST_F(BaseSkinWebTest, AConfiguredWebDialogExistsOnce) {
    host.navigate = false;
    vztest::TestDialogOnClientSkin parent(model.get(), pump.get());
    parent.createTopLevel(nullptr);
    CLuckySpinDialog* first = showLuckySpinDialog(&parent);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isCreated());
    EXPECT_TRUE(first->windowModality());
    EXPECT_EQ(showLuckySpinDialog(&parent), first);
    EXPECT_EQ(CLuckySpinDialog::instance(), first);
    EXPECT_EQ(CLuckySpinLightDialog::instance(), nullptr);
    // No address configured: the standard parameters alone.
    EXPECT_EQ(first->banner()->configuredUrl(), "");
    delete first;
    EXPECT_EQ(CLuckySpinDialog::instance(), nullptr);
}

// The special offers with the player's answer given.
class Offers : public CSpecialOffersManagementDialog {
public:
    using CSpecialOffersManagementDialog::CSpecialOffersManagementDialog;
    bool answer = false;
    int asked = 0;

protected:
    bool confirmLeaving() override {
        ++asked;
        return answer;
    }
};

TEST_F(BaseSkinWebTest, SpecialOffersAskBeforeLeavingAndNeverQuit) {
    host.navigate = false;
    host.offersRequired = true;
    model->session().loggedIn = true;
    Offers offers(model.get(), pump.get());
    offers.createTopLevel(nullptr);
    offers.show(true);
    // The page's confirmation closes with 1 and asks nothing.
    EXPECT_TRUE(offers.onBannerEvent(offers.banner(), "close/ok"));
    EXPECT_TRUE(offers.canClose(1));
    EXPECT_EQ(offers.asked, 0);
    // Any other close asks; no keeps the window, yes logs out instead of quitting.
    EXPECT_FALSE(offers.canClose(0));
    EXPECT_EQ(host.logouts, 0);
    offers.answer = true;
    EXPECT_TRUE(offers.canClose(0));
    EXPECT_EQ(offers.asked, 2);
    EXPECT_EQ(host.logouts, 1);
    // Nothing to settle, or nobody logged in: no question.
    host.offersRequired = false;
    EXPECT_TRUE(offers.canClose(0));
    EXPECT_EQ(offers.asked, 2);
    model->session().loggedIn = false;
}

TEST_F(BaseSkinWebTest, ScreenshotOfABanneredDialog) {
    CNewAccountHTMLDialog dialog(model.get(), pump.get(), "", "");
    dialog.createTopLevel(nullptr);
    dialog.show(true);
    // The default page of the skin shows until the room's page loads. It is the program's first
    // page: the web engine starts its renderer for it, which on a loaded machine (four sanitized
    // tests on two cores) has taken longer than the usual limit.
    ASSERT_TRUE(vztest::processUntil(
        [&] {
            return vztest::runScript(*dialog.banner(), "document.body.innerText")
                .startsWith("Welcome");
        },
        std::chrono::minutes(2)));
    vztest::settle();
    const QImage shot = dialog.qtWidget()->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(800, 600));
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/bannered_dialog.png")));
}

TEST_F(BaseSkinWebTest, SuitSelectionAndAvatarsFromTheBaseSkin) {
    CPlayerVipStatusSuitSelectionDialog dialog(model.get(), pump.get());
    dialog.createTopLevel(nullptr);
    EXPECT_TRUE(dialog.okButton().window().isCreated());
    EXPECT_FALSE(dialog.okButton().window().isEnabled());
    dialog.show(true);
    dialog.choice(Zevaz::forms::CPlayerVipStatusSuitSelectionDialog::kHearts).click();
    vztest::settle();
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.qtWidget()->grab().toImage().save(dir + "/vip_suit_selection.png"));

    const Zevaz::gui::CResLoader& loader = Zevaz::gui::CClientSkinsManager::instance().resLoader();
    Zevaz::scl::CImage avatar;
    Zevaz::gui::loadDefaultAvatar(avatar, loader);
    ASSERT_FALSE(avatar.isNull());
    const QImage plain = avatar.pixmap().toImage();
    Zevaz::gui::drawNickAbbreviation(avatar, "wolf", "", loader);
    EXPECT_NE(avatar.pixmap().toImage(), plain);
}

// The window factory's host: the table skin's loader and texts lay out the casino game.
class TableSkinHost : public vztest::RecordingHost {
public:
    Zevaz::gui::CResLoader* tableResLoader() const override {
        Zevaz::gui::CTableSkinsManager* skin = Zevaz::gui::tableSkinsManagers().getManager(0);
        return skin ? &skin->resLoader() : nullptr;
    }
    CGlobalStrings* tableStrings() const override {
        Zevaz::gui::CTableSkinsManager* skin = Zevaz::gui::tableSkinsManagers().getManager(0);
        return skin ? &skin->strings() : nullptr;
    }
};

class KeptCasinoGame : public CCasinoGameHTMLDialog {
public:
    KeptCasinoGame(Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump* pump,
                   Zevaz::gui::CZevazDialogsHolder* holder)
        : CCasinoGameHTMLDialog(model, pump, holder, model->account(), model->currencies(), "7",
                                "Sun", false) {
        setDeleteWhenFinished(false);
    }
};

// A picked game opens in a window laid out by the shipped table skin, with its page and the
// lobby and leave buttons; leaving closes it.
TEST_F(BaseSkinWebTest, TheCasinoGameWindowIsLaidOutByTheTableSkin) {
    TableSkinHost tableSkin;
    tableSkin.navigate = false;
    ASSERT_NE(tableSkin.tableResLoader(), nullptr);
    Zevaz::gui::CZevazDialogsHolder holder;
    KeptCasinoGame game(model.get(), pump.get(), &holder);
    // A layout error shows a modal box: told and closed, so that it cannot hold the test.
    std::vector<std::string> boxes;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        for (QMessageBox* box : vztest::openBoxes()) {
            boxes.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
        }
    });
    closer.start(20);
    game.createTopLevel(nullptr);
    game.show(true);
    closer.stop();
    EXPECT_EQ(boxes, std::vector<std::string>{});
    ASSERT_TRUE(game.isCreated());
    EXPECT_TRUE(game.bannerWindowExists());
    EXPECT_TRUE(game.lobbyButton().window().isCreated());
    ASSERT_TRUE(game.leaveButton().window().isCreated());
    game.leaveButton().click();
    ASSERT_TRUE(vztest::processUntil([&] { return !game.isCreated(); }));
}

// Tiled, maximized or at its layout's size, the casino game's page fills the window below its
// top strip and the strip's buttons keep their size at the window's right edge (tiled the page
// kept its layout's width and left a black strip at the right; maximized it did not fill).
TEST_F(BaseSkinWebTest, TheCasinoGamesPageAndButtonsFollowTheWindowsSize) {
    TableSkinHost tableSkin;
    tableSkin.navigate = false;
    Zevaz::gui::CZevazDialogsHolder holder;
    KeptCasinoGame game(model.get(), pump.get(), &holder);
    game.createTopLevel(nullptr);
    game.show(true);
    ASSERT_TRUE(game.isCreated());
    QWidget* top = game.qtWidget();
    ASSERT_NE(top, nullptr);
    const QSize sizes[] = {{480, 360}, {718, 628}, {1440, 860}, {800, 640}, {600, 700}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        top->resize(size);
        ASSERT_TRUE(vztest::processUntil([&] { return top->size() == size; }));
        vztest::settle();
        const QWidget* page = game.banner()->bannerWindow()->qtWidget();
        ASSERT_NE(page, nullptr);
        const QRect at(page->mapTo(top, QPoint(0, 0)), page->size());
        EXPECT_EQ(at, QRect(0, 40, size.width(), size.height() - 40));
        // Lobby and Leave: as laid out, 12 and 108 px from the right edge.
        const QWidget* leave = game.leaveButton().window().qtWidget();
        const QWidget* lobby = game.lobbyButton().window().qtWidget();
        ASSERT_TRUE(leave && lobby);
        EXPECT_EQ(leave->geometry(), QRect(size.width() - 100, 8, 88, 24));
        EXPECT_EQ(lobby->geometry(), QRect(size.width() - 196, 8, 88, 24));
    }
}

// The skin paints the nick's initial on the default picture: that picture is a plain tile, no
// figure of its own for the letter to lie over.
TEST_F(BaseSkinWebTest, TheInitialStandsAloneOnThePlainDefaultAvatar) {
    const Zevaz::gui::CResLoader& loader = Zevaz::gui::CClientSkinsManager::instance().resLoader();
    Zevaz::scl::CImage avatar;
    Zevaz::gui::loadDefaultAvatar(avatar, loader);
    ASSERT_FALSE(avatar.isNull());
    const QImage plain = avatar.pixmap().toImage();
    // Inside the rounded corners every pixel is the tile's colour.
    const int corner = plain.width() / 6;
    const QRgb tile = plain.pixel(plain.width() / 2, plain.height() / 2);
    int figure = 0;
    for (int y = corner; y < plain.height() - corner; ++y)
        for (int x = corner; x < plain.width() - corner; ++x)
            figure += plain.pixel(x, y) != tile ? 1 : 0;
    EXPECT_EQ(figure, 0);
    Zevaz::gui::drawNickAbbreviation(avatar, "wolf", "", loader);
    const QImage initial = avatar.pixmap().toImage();
    EXPECT_NE(initial, plain);
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    EXPECT_TRUE(initial.scaled(initial.size() * 4).save(dir + "/avatar_initial.png"));
}

}  // namespace
