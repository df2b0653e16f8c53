// The chest of money's gift panel against a local HTTPS web-services server: the players
// count, the interval after each answer, the winners popup and the chest page's API address.

#include <QApplication>
#include <QUrl>
#include <QWidget>

#include <string>

#include "account/chest/ChestPanels.h"
#include "account_fixture.h"
#include "tests/support/web/TestWebServer.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CScriptedReply;
using Zevaz::forms::CGiftPanel;

constexpr const char* kChestsPath = "/svc/treasure-chests/info/open-chests";

class ChestTest : public vztest::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        trustLocalServersAndLogIn();
    }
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
        for (std::size_t at; (at = shown.find("\xC2\xA0")) != std::string::npos;)
            shown.replace(at, 2, " ");
        return shown;
    }

    vztest::CTestWebServer web{vztest::CTestWebServer::EScheme::https};
};

TEST_F(ChestTest, ThePlayersCountComesFromTheWebServicesAndIsAskedAgainAfterTheInterval) {
    configure(option("ChestsRequestInterval", "60"));
    // The first answer fails with a reason; the next one counts.
    web.route("POST", kChestsPath, CScriptedReply::json("{\"error\":\"closed today\"}", 500));
    web.route("GET", kChestsPath, CScriptedReply::json("{\"error\":\"closed today\"}", 500));
    CGiftPanel panel(manager);
    EXPECT_EQ(panel.requestIntervalMs(), 60000);
    open(panel);
    EXPECT_EQ(linkText(panel), "? players") << "unknown until the first answer";
    ASSERT_TRUE(vztest::processUntil(
        [&] { return panel.findTimer(CGiftPanel::kChestTimerId) != nullptr; }));
    EXPECT_EQ(chestRequests(), 1u);
    EXPECT_FALSE(panel.isPlayersCountKnown());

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
    ASSERT_TRUE(vztest::processUntil([&] { return chestRequests() == 3; }));
    ASSERT_TRUE(vztest::processUntil([&] { return panel.playersCount() == 0; }))
        << "no number: 0 players";
}

TEST_F(ChestTest, TheDefaultIntervalTheWinnersPopupAndTheChestPagesApiAddress) {
    configure("");
    web.route("POST", kChestsPath, CScriptedReply::json("{\"count\":3}"));
    web.route("GET", kChestsPath, CScriptedReply::json("{\"count\":3}"));
    CGiftPanel panel(manager);
    EXPECT_EQ(panel.requestIntervalMs(), 300000);
    open(panel);
    EXPECT_TRUE(panel.onHyperLinkClicked(&panel.playersLink()));
    ASSERT_NE(panel.winnersPanel(), nullptr);
    EXPECT_TRUE(panel.onHyperLinkClicked(&panel.playersLink()));
    EXPECT_EQ(panel.winnersPanel(), nullptr) << "a second click closes it";

    // The chest button opens the chest page over the lobby window, which it holds while open.
    const auto windowModal = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->windowModality() == Qt::WindowModal)
                return widget;
        return static_cast<QWidget*>(nullptr);
    };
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
    const std::string api =
        QUrl::toPercentEncoding(QString::fromStdString(web.baseUrl() + "/svc/")).toStdString();
    EXPECT_NE(url.find("chest-api-url=" + api), std::string::npos) << url;
}

}  // namespace
