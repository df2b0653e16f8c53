// The chest of money's gift panel against a local HTTPS web-services server: the players
// count, the interval after each answer, the winners popup and the chest page's API address.

#include <QApplication>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "account/chest/ChestPanels.h"
#include "account_fixture.h"
#include "app/manager/AppDialogHosts.h"
#include "dialogs/web/WebFormHost.h"
#include "tests/support/web/TestWebServer.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CScriptedReply;
using Zevaz::forms::CGiftPanel;

// Hears, as the winners panel's owner, with which result each of them closed.
class CRecordingGiftPanel : public CGiftPanel {
public:
    using CGiftPanel::CGiftPanel;
    void unregisterZevazDialog(Zevaz::gui::IZevazDialog* dialog, const CStringUtf8& key,
                               std::int32_t result) override {
        // The result is noted first and then passed on. The base call must stay, because the base
        // class does its own bookkeeping for the closed dialog there, and the tests expect
        // dialogs() to be empty afterwards.
        closedWith.push_back(result);
        CGiftPanel::unregisterZevazDialog(dialog, key, result);
    }
    std::vector<std::int32_t> closedWith;
};

// Each test routes this path for POST and GET with the same reply, so it does not matter which
// method the panel uses.
constexpr const char* kChestsPath = "/svc/treasure-chests/info/open-chests";

class ChestTest : public vztest::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        trustLocalServersAndLogIn();
    }
    // Kept out of SetUp because the extra options differ between tests. Call it before building
    // the panel, whose interval is read right after construction.
    void configure(const std::string& extra) { useWebServices(web.baseUrl() + "/svc/", extra); }
    std::size_t chestRequests() const {
        std::size_t n = 0;
        for (const auto& r : web.requests())
            n += r.path == kChestsPath;
        return n;
    }
    void open(CGiftPanel& panel) {
        panel.setDeleteWhenFinished(false);
        panel.createTopLevel(nullptr);
        ASSERT_TRUE(panel.isCreated());
        panel.show(true);
        turn();
    }
    static std::string linkText(CGiftPanel& panel) {
        CStringUtf8 text;
        panel.playersLink().linkWindow().getText(text);
        // The link keeps its words together with no-break spaces.
        std::string shown = text.c_str();
        // The no-break space is two bytes in UTF-8 and becomes one plain space. The replacement
        // cannot create a new match, so the loop ends once none is left.
        for (std::size_t at; (at = shown.find("\xC2\xA0")) != std::string::npos;)
            shown.replace(at, 2, " ");
        return shown;
    }

    vztest::CTestWebServer web{vztest::CTestWebServer::EScheme::https};
};

TEST_F(ChestTest, ThePlayersCountComesFromTheWebServicesAndIsAskedAgainAfterTheInterval) {
    // The option is in seconds and the panel's interval in milliseconds, so 60 becomes 60000.
    configure(option("ChestsRequestInterval", "60"));
    // The first answer fails with a reason; the next one counts.
    web.route("POST", kChestsPath, CScriptedReply::json("{\"error\":\"closed today\"}", 500));
    web.route("GET", kChestsPath, CScriptedReply::json("{\"error\":\"closed today\"}", 500));
    CGiftPanel panel(manager.dataModel(), manager.notificationPump(), manager.session(),
                     manager.webServices());
    EXPECT_EQ(panel.requestIntervalMs(), 60000);
    open(panel);
    EXPECT_EQ(linkText(panel), "? players") << "unknown until the first answer";
    // The timer appears only once an answer is in, and a failed answer arms it too. Otherwise one
    // error would end the polling for good.
    ASSERT_TRUE(vztest::processUntil(
        [&] { return panel.findTimer(CGiftPanel::kChestTimerId) != nullptr; }));
    EXPECT_EQ(chestRequests(), 1u);
    EXPECT_FALSE(panel.isPlayersCountKnown());

    // Routing the same path again changes the reply for the next request. It has to happen before
    // the timer is delivered, since that sends the request.
    web.route("POST", kChestsPath, CScriptedReply::json("{\"count\":1}"));
    web.route("GET", kChestsPath, CScriptedReply::json("{\"count\":1}"));
    panel.deliverTimer(panel.findTimer(CGiftPanel::kChestTimerId));
    ASSERT_TRUE(vztest::processUntil([&] { return panel.isPlayersCountKnown(); }));
    EXPECT_EQ(linkText(panel), "1 player");
    EXPECT_NE(panel.findTimer(CGiftPanel::kChestTimerId), nullptr) << "armed after each answer";
    screenshot(panel.qtWidget(), "gift_panel.png");

    // An answer that is no number counts no players.
    web.route("POST", kChestsPath, CScriptedReply::json("{\"count\":\"many\"}"));
    web.route("GET", kChestsPath, CScriptedReply::json("{\"count\":\"many\"}"));
    panel.deliverTimer(panel.findTimer(CGiftPanel::kChestTimerId));
    // The request count shows only that the server was asked a third time. The panel handles the
    // answer later, hence the second wait, and since the count was 1 before, 0 can only come from
    // this answer.
    ASSERT_TRUE(vztest::processUntil([&] { return chestRequests() == 3; }));
    ASSERT_TRUE(vztest::processUntil([&] { return panel.playersCount() == 0; }))
        << "no number: 0 players";
}

TEST_F(ChestTest, TheDefaultIntervalTheWinnersPopupAndTheChestPagesApiAddress) {
    configure("");
    web.route("POST", kChestsPath, CScriptedReply::json("{\"count\":3}"));
    web.route("GET", kChestsPath, CScriptedReply::json("{\"count\":3}"));
    CGiftPanel panel(manager.dataModel(), manager.notificationPump(), manager.session(),
                     manager.webServices());
    // With no option given the interval is 300000 ms, five minutes.
    EXPECT_EQ(panel.requestIntervalMs(), 300000);
    open(panel);
    EXPECT_TRUE(panel.onHyperLinkClicked(&panel.playersLink()));
    ASSERT_NE(panel.winnersPanel(), nullptr);
    EXPECT_TRUE(panel.onHyperLinkClicked(&panel.playersLink()));
    EXPECT_TRUE(vztest::processUntil([&] { return panel.winnersPanel() == nullptr; }))
        << "a second click closes it";

    // The chest button opens the chest page over the lobby window, which it holds while open.
    const auto windowModal = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->windowModality() == Qt::WindowModal)
                return widget;
        // The cast gives both return statements the same type, which the lambda needs to deduce
        // its result.
        return static_cast<QWidget*>(nullptr);
    };
    // No window-modal window may be open yet, or the search after the click could find that one
    // instead of the chest page.
    ASSERT_EQ(windowModal(), nullptr);
    panel.chestButton().click();
    turn();
    QWidget* page = windowModal();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parentWidget(), panel.qtWidget()->window());
    page->close();
    ASSERT_TRUE(vztest::processUntil([&] { return windowModal() == nullptr; }));

    Zevaz::forms::CChestDialog chest(manager.dataModel(), manager.notificationPump());
    chest.setDeleteWhenFinished(false);
    chest.createTopLevel(nullptr);
    ASSERT_NE(chest.banner(), nullptr);
    const std::string url = chest.banner()->url().c_str();
    // The address travels as a parameter value inside another URL, so its colons and slashes must
    // be escaped: "/svc/" appears as "%2Fsvc%2F".
    const std::string api =
        QUrl::toPercentEncoding(QString::fromStdString(web.baseUrl() + "/svc/")).toStdString();
    EXPECT_NE(url.find("chest-api-url=" + api), std::string::npos) << url;
}

// The players link opens the winners as a popup that this panel owns: the link again, Escape
// or Back with the focus inside it, and the panel's host close it with result 0, its close
// button with 7; each time the panel hears of it and forgets it, and the link opens it anew.
TEST_F(ChestTest, TheWinnersPopupClosesWithItsResultAndTheLinkReopensIt) {
    configure("");
    web.route("POST", kChestsPath, CScriptedReply::json("{\"count\":3}"));
    web.route("GET", kChestsPath, CScriptedReply::json("{\"count\":3}"));
    CRecordingGiftPanel panel(manager.dataModel(), manager.notificationPump(), manager.session(),
                              manager.webServices());
    open(panel);
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. Callers
    // therefore check the returned pointer themselves.
    const auto openWinners = [&] {
        EXPECT_TRUE(panel.onHyperLinkClicked(&panel.playersLink()));
        Zevaz::gui::IZevazPanel* winners = panel.winnersPanel();
        EXPECT_NE(winners, nullptr);
        return winners;
    };
    // Waits until the panel has forgotten the popup, then compares the newest recorded result. A
    // failed ASSERT leaves only this lambda.
    const auto closedWith = [&](std::int32_t result) {
        EXPECT_TRUE(vztest::processUntil([&] { return panel.winnersPanel() == nullptr; }));
        ASSERT_FALSE(panel.closedWith.empty()) << "the owner hears of the close";
        EXPECT_EQ(panel.closedWith.back(), result);
        EXPECT_TRUE(panel.dialogs().empty());
    };

    ASSERT_NE(openWinners(), nullptr);
    EXPECT_TRUE(panel.onHyperLinkClicked(&panel.playersLink()));
    closedWith(0);

    // The owner hands out the general panel interface, and the close button is reachable only
    // through the concrete type. The pointer is good for this one popup and is fetched again after
    // each reopening.
    auto* winners = dynamic_cast<Zevaz::forms::CChestWinnersPanel*>(openWinners());
    ASSERT_NE(winners, nullptr);
    winners->onButtonClicked(&winners->closeButton());
    closedWith(Zevaz::forms::CChestWinnersPanel::kCloseId);

    // Escape and Back: only with the focus inside the popup and no modifier held.
    for (const int key : {0x01000000, 0x01000061}) {
        winners = dynamic_cast<Zevaz::forms::CChestWinnersPanel*>(openWinners());
        ASSERT_NE(winners, nullptr);
        QWidget* top = panel.qtWidget()->window();
        top->activateWindow();
        // Qt reports a focus widget only within the active window, so the window is activated
        // before any focus is set.
        QApplication::setActiveWindow(top);
        // Puts the focus on the gift panel itself, so the first key press must be left unhandled
        // although the popup is open.
        panel.qtWidget()->setFocus();
        turn();
        EXPECT_FALSE(panel.onKeyPressed(key, 0)) << "the focus is outside the popup";
        QWidget* inside = winners->closeButton().window().qtWidget();
        ASSERT_NE(inside, nullptr);
        inside->setFocusPolicy(Qt::StrongFocus);
        inside->setFocus();
        // The key presses below depend on where the focus is, so the test goes on only once it has
        // really arrived inside the popup.
        ASSERT_TRUE(vztest::processUntil([&] { return QApplication::focusWidget() == inside; }));
        EXPECT_FALSE(panel.onKeyPressed(key, 0x04000000)) << "with Control";
        // The refused press must leave the same popup open, not close it and open another.
        EXPECT_EQ(panel.winnersPanel(), winners);
        EXPECT_TRUE(panel.onKeyPressed(key, 0));
        closedWith(0);
    }

    ASSERT_NE(openWinners(), nullptr);
    panel.closeWinnersPanel();
    closedWith(0);
    // One entry for each close: the second link click, the close button, Escape, Back and
    // closeWinnersPanel. A close reported twice would make the number larger.
    EXPECT_EQ(panel.closedWith.size(), 5u);
}

// The panel's close takes an open winners panel with it.
TEST_F(ChestTest, ClosingTheGiftPanelDeletesAnOpenWinnersPanel) {
    configure("");
    web.route("POST", kChestsPath, CScriptedReply::json("{\"count\":3}"));
    web.route("GET", kChestsPath, CScriptedReply::json("{\"count\":3}"));
    CRecordingGiftPanel panel(manager.dataModel(), manager.notificationPump(), manager.session(),
                              manager.webServices());
    open(panel);
    ASSERT_TRUE(panel.onHyperLinkClicked(&panel.playersLink()));
    Zevaz::gui::IZevazPanel* winners = panel.winnersPanel();
    ASSERT_NE(winners, nullptr);
    // The life token is taken while the popup exists. After closeForm the winners pointer may
    // dangle, so only the token is used from there on.
    const std::weak_ptr<bool> life = winners->panelForm().formLife();
    panel.closeForm(0);
    // Checked before the event loop turns, so the popup must be gone by the time closeForm returns
    // and not at some later moment.
    EXPECT_FALSE(Zevaz::scl::IForm::isAlive(life)) << "deleted with the panel's close";
    EXPECT_EQ(panel.winnersPanel(), nullptr);
    turn();
}

// Under the phone layouts the panel takes the phone variant of its layout.
TEST_F(ChestTest, UnderThePhoneLayoutsThePanelTakesItsPhoneLayout) {
    class PhoneHosts : public Zevaz::cc::CAppDialogHosts {
    public:
        using CAppDialogHosts::CAppDialogHosts;
        // Only this answer differs from the ordinary dialog hosts, so a changed layout path can
        // come from nothing else.
        bool isPhoneLayout() const override { return true; }
    };
    CGiftPanel panel(manager.dataModel(), manager.notificationPump(), manager.session(),
                     manager.webServices());
    EXPECT_EQ(panel.getLayoutPath(), "/gift_panel");
    PhoneHosts phone(manager);
    // The host is global and this one lives on the stack, so the manager's own host must be put
    // back before the test ends. The checks in between are EXPECTs, which do not return early and
    // so cannot skip that last step.
    Zevaz::gui::setWebFormHost(&phone);
    // The same panel object now gives another path, so the layout is chosen at each call and not
    // fixed at construction.
    EXPECT_EQ(panel.getLayoutPath(), "/gift_panel_xphone");
    EXPECT_EQ(panel.getDialogType(), "/gift_panel_xphone");
    Zevaz::gui::setWebFormHost(&manager.dialogHosts());
}

}  // namespace
