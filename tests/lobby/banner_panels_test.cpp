// The game-type banner's page hears the lobby page and the jackpot: at once, again while the
// page does not answer (for a while), again after a build. Pages come from a local web server.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../dialogs/dialog_fixture.h"
#include "../dialogs/web_fixture.h"
#include "lobby/shared/GameTypeBannerPanel.h"
#include "lobby_test_support.h"
#include "tests/support/LogCapture.h"
#include "tests/support/qt/RunScript.h"
#include "tests/support/web/TestWebServer.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CGameTypeBannerPanel;

// Records every call of the two page functions; answers while "answering" is set.
const char* const kBannerPage = R"(<!DOCTYPE html><html><head><meta charset="utf-8"><script>
var calls = [];
var answering = true;
function SetPanelType(type) { calls.push('type:' + type); return answering ? 'ok' : null; }
function SetJackPot(amount) { calls.push('jackpot:' + amount); return answering ? 'ok' : null; }
</script></head><body>banner</body></html>)";

class GameTypeBannerTest : public vztest::NotificationFixture {
protected:
    GameTypeBannerTest() {
        vztest::CScriptedReply page = vztest::CScriptedReply::bytes(kBannerPage, "text/html");
        // The browser keeps no connection open that would hold the server's stop.
        page.headers.emplace_back("Connection", "close");
        server.route("GET", "/banner", page);
        const std::string xml = std::string(R"(<skin><rpath src="/"/>
            <host><pos x="0" y="0" w="400" h="300"/>
              <gametype_banner><pos x="0" y="0" w="300" h="100"/>
                <banner><pos x="0" y="0" w="300" h="100"/><params url=")") +
                                server.baseUrl() + R"(/banner"/></banner>
                <scripts><script id="SetPanelType">SetPanelType(%1)</script>
                         <script id="SetJackPot">SetJackPot(%1)</script></scripts>
              </gametype_banner></host></skin>)";
        skin.loadLayout(xml.c_str());
        skin.loader().setAspectRatio(0);
        pump->resume();
        host.createTopLevel(nullptr);
    }
    ~GameTypeBannerTest() override {
        for (CGameTypeBannerPanel* panel : made) {
            Zevaz::gui::IZevazPanel* placed = panel;
            Zevaz::gui::CWidgetZevazDialog::deletePanel(placed);
        }
        vztest::closeBoxes();
    }

    // A panel of the host; values set before it is placed wait for its build.
    CGameTypeBannerPanel* make(const char* typeBeforePlacing = nullptr) {
        Zevaz::gui::IZevazPanel* placed = host.createPanel(
            &host,
            [&]() -> Zevaz::gui::IZevazPanel* {
                auto* panel = new CGameTypeBannerPanel(
                    model.get(), pump.get(), "/host/gametype_banner",
                    [this]() -> Zevaz::gui::CResLoader& { return skin.loader(); });
                // Only the test's ticks deliver, apart from a changed value's first call.
                panel->setDeliveryIntervals({10, 3600000, 3600000});
                if (typeBeforePlacing)
                    panel->setPanelType(typeBeforePlacing);
                return panel;
            },
            true, false);
        auto* panel = dynamic_cast<CGameTypeBannerPanel*>(placed);
        if (panel)
            made.push_back(panel);
        return panel;
    }
    static bool pageReady(CGameTypeBannerPanel& panel) {
        return vztest::processUntil([&] {
            return vztest::runScript(*panel.banner(), "typeof SetPanelType") == "function";
        });
    }
    static std::string calls(CGameTypeBannerPanel& panel) {
        return vztest::str(vztest::runScript(*panel.banner(), "calls.join('|')"));
    }
    static bool waiting(CGameTypeBannerPanel& panel, int timerId) {
        return panel.findTimer(timerId) != nullptr;
    }
    // A retry waits once the page's answer (or its silence) has come back.
    static bool retryComes(CGameTypeBannerPanel& panel, int timerId) {
        return vztest::processUntil([&] { return waiting(panel, timerId); });
    }
    static void tick(CGameTypeBannerPanel& panel, int timerId) {
        ASSERT_TRUE(retryComes(panel, timerId)) << timerId;
        panel.onTimer(panel.findTimer(timerId));
    }

    vztest::CTestWebServer server{vztest::CTestWebServer::EScheme::http};
    vztest::SkinFixture skin;
    vztest::RecordingHost webHost;
    vztest::TestDialog host{skin.loader(), model.get(), pump.get(), nullptr, "/host"};
    std::vector<CGameTypeBannerPanel*> made;
};

TEST_F(GameTypeBannerTest, ValuesReachThePageOnceItIsReadyAndEachChangeAgain) {
    CGameTypeBannerPanel* panel = make();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->bannerWindowExists());
    // The page is still loading: the first calls find no answer and wait for a retry.
    panel->setPanelType("cash");
    panel->setJackPot("1500");
    EXPECT_TRUE(retryComes(*panel, CGameTypeBannerPanel::kPanelTypeTimerId));
    EXPECT_TRUE(retryComes(*panel, CGameTypeBannerPanel::kJackPotTimerId));
    ASSERT_TRUE(pageReady(*panel));
    EXPECT_EQ(calls(*panel), "") << "nothing reached the loading page";

    tick(*panel, CGameTypeBannerPanel::kPanelTypeTimerId);
    tick(*panel, CGameTypeBannerPanel::kJackPotTimerId);
    EXPECT_EQ(calls(*panel), "type:cash|jackpot:1500");
    EXPECT_FALSE(waiting(*panel, CGameTypeBannerPanel::kPanelTypeTimerId)) << "answered";
    EXPECT_FALSE(waiting(*panel, CGameTypeBannerPanel::kJackPotTimerId));

    // The same value again sends nothing; a changed one goes at once, as a plain text.
    panel->setJackPot("1500");
    panel->setPanelType("cash");
    panel->setJackPot("2500");
    panel->setPanelType("mtt');calls.push('injected");
    EXPECT_EQ(calls(*panel), "type:cash|jackpot:1500|jackpot:2500|type:mtt');calls.push('injected");
    EXPECT_EQ(panel->jackPot(), "2500");

    // A value given before the panel is built goes once its page can take it.
    CGameTypeBannerPanel* later = make("sng");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->panelType(), "sng");
    ASSERT_TRUE(pageReady(*later));
    tick(*later, CGameTypeBannerPanel::kPanelTypeTimerId);
    EXPECT_EQ(calls(*later), "type:sng");
    EXPECT_FALSE(waiting(*later, CGameTypeBannerPanel::kJackPotTimerId)) << "no jackpot yet";
}

TEST_F(GameTypeBannerTest, APageThatNeverAnswersIsAskedSixtyTimesThenOnlyOnAChange) {
    CGameTypeBannerPanel* panel = make();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pageReady(*panel));
    vztest::runScript(*panel->banner(), "answering = false");
    vztest::LogCapture log;

    panel->setPanelType("cash");  // the first try
    for (int i = 1; i < CGameTypeBannerPanel::kMaxTries; ++i)
        tick(*panel, CGameTypeBannerPanel::kPanelTypeTimerId);
    EXPECT_FALSE(waiting(*panel, CGameTypeBannerPanel::kPanelTypeTimerId)) << "given up";
    EXPECT_EQ(vztest::runScript(*panel->banner(), "String(calls.length)"), "60");
    EXPECT_EQ(log.count("did not answer SetPanelType in 60 tries"), 1) << log.captured();

    // Two jackpot changes while a retry waits: the later one is delivered, once.
    panel->setJackPot("100");
    EXPECT_TRUE(retryComes(*panel, CGameTypeBannerPanel::kJackPotTimerId));
    panel->setJackPot("200");
    vztest::runScript(*panel->banner(), "answering = true");
    tick(*panel, CGameTypeBannerPanel::kJackPotTimerId);
    EXPECT_FALSE(waiting(*panel, CGameTypeBannerPanel::kJackPotTimerId));
    // A new panel type is tried afresh.
    panel->setPanelType("rapid");
    EXPECT_EQ(vztest::runScript(*panel->banner(), "calls.slice(60).join('|')"),
              "jackpot:100|jackpot:200|type:rapid");
}

}  // namespace
