// The poker window's own notices: the jackpot award and strip, the gold-hand banner and win
// announcement, the bank-up display's end and the dismiss request.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/manager/AppManager.h"
#include "config/converters/EnumConverters.h"
#include "controls/richedit/QtCustomRichEdit.h"
#include "controls/web/Banner.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/web/CasinoDialogs.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "protocol/records/PlayerRecords.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "skins/services/Sounds.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/SceneItems.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/panels/chat/EmoticonsPanel.h"
#include "table/panels/chat/TableChatPanel.h"
#include "table/panels/chat/TableChatSelectorPanel.h"
#include "table/panels/info/AvatarBacklightColors.h"
#include "table/panels/info/TableChinesePanels.h"
#include "table/panels/info/TableInfoPanels.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/panels/info/TablePlayerMenuPanel.h"
#include "table/panels/info/TableRummyPanels.h"
#include "table/panels/info/TableWelcomeExitPanels.h"
#include "table/panels/money/AmountEdit.h"
#include "table/panels/money/SeatCashDialog.h"
#include "table/scene/TableGraphicsSceneRummy.h"
#include "table/window/GoldHandTablePanel.h"
#include "table/window/RummyTableDialog.h"
#include "table/window/TableDialog.h"
#include "table/window/TableGameSelectorDialog.h"
#include "table/window/TableHotKeys.h"
#include "table/window/TableLeaving.h"
#include "table/window/TableSidePanels.h"
#include "table/window/TableTournamentMessages.h"
#include "table/window/TableWindowTexts.h"
#include "table/windows/ForegroundQueue.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/services/notification_test_support.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestData.h"
#include "tests/support/TestPaths.h"
#include "tests/support/hands/RecordedHands.h"
#include "tests/support/qt/RunScript.h"
#include "tests/support/web/TestWebServer.h"
#include "tests/table/base_skins.h"
#include "tests/table/poker_actions_fixture.h"

namespace poker_table_notices_test {

using namespace pokertest;

TEST(GoldHandWinText, NamesAndAPositiveAmount) {
    const struct {
        const char* message;
        bool shown;
        const char* winners;
        std::int64_t amount;
    } cases[] = {
        {"Ann|Bob|2500", true, "AnnBob", 2500},
        {"|7", true, "", 7},
        {"Ann", false, "", 0},
        {"Ann|0", false, "", 0},
        {"Ann|-5", false, "", 0},
        {"Ann|12x", false, "", 0},
        {"Ann|99999999999999999999", false, "", 0},
    };
    for (const auto& c : cases) {
        CStringUtf8 winners;
        std::int64_t amount = 0;
        EXPECT_EQ(forms::goldHandWinText(c.message, winners, amount), c.shown) << c.message;
        if (c.shown) {
            EXPECT_EQ(winners.c_str(), std::string(c.winners));
            EXPECT_EQ(amount, c.amount);
        }
    }
}

// The room's jackpot award and gold-hand win announcement reach the player as message boxes
// with the server's texts, the second once the first is closed.
TEST_F(PokerActionsTest, JackpotAndGoldHandNoticesShowTheirTexts) {
    pump->resume();
    open();
    auto award = vztest::CTestRoom::make(140);
    award->set(keys::JackpotAwarded::tableId, m_tableId);
    award->set(keys::JackpotAwarded::message, "The bad beat jackpot goes to Ann");
    game.push(*award);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return !window->boxes.empty();
    }));
    EXPECT_EQ(window->boxes[0].text, "The bad beat jackpot goes to Ann");
    // The player closes it: the next box may come (one stands at a time).
    window->boxes[0].callback(scl::kModalOk, false);
    window->boxes.clear();

    auto won = vztest::CTestRoom::make(175);
    won->set(keys::CustomTextMessage::tableId, 0u);  // every table of the player
    won->set(keys::CustomTextMessage::type, 1610);
    won->set(keys::CustomTextMessage::message, "Ann|Bob|2500");
    game.push(*won);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return !window->boxes.empty();
    }));
    EXPECT_NE(window->boxes[0].text.find("AnnBob"), std::string::npos);
    EXPECT_NE(window->boxes[0].text.find(utils::formatFunds(2500, 'R').c_str()), std::string::npos);
}

TEST(GoldHandPageCommand, HandFinishedWithAnOptionalText) {
    const struct {
        const char* command;
        bool ends;
        const char* text;
    } cases[] = {
        {"hand-finished", true, ""},       {"hand-finished/Ann wins 2500", true, "Ann wins 2500"},
        {"hand-finished//x", true, "/x"},  // one slash only
        {"hand-finishedNow", true, "Now"}, {"hand", false, ""},
        {"on-close", false, ""},
    };
    for (const auto& c : cases) {
        CStringUtf8 text;
        EXPECT_EQ(forms::CGoldHandTablePanel::handFinishedText(c.command, text), c.ends)
            << c.command;
        EXPECT_EQ(std::string(text.c_str()), c.text) << c.command;
    }
}

// The server's gold-hand message opens the banner: its page gets the message through
// "scenario", the win box waits while it is open, a press on the table leaves it open, and
// the page's "hand-finished" text comes in a box as the banner closes.
TEST_F(PokerActionsTest, TheGoldHandBannerPlaysTheScenarioUntilThePageEndsIt) {
    pump->resume();
    open();
    window->show(true);
    auto scenario = vztest::CTestRoom::make(175);
    scenario->set(keys::CustomTextMessage::tableId, m_tableId);
    scenario->set(keys::CustomTextMessage::type, 1601);
    scenario->set(keys::CustomTextMessage::message, "Ann holds the <b>gold</b> hand");
    game.push(*scenario);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return window->notices().goldHandPanel() != nullptr;
    }));
    forms::CGoldHandTablePanel* panel = window->notices().goldHandPanel();
    ASSERT_TRUE(panel->bannerWindowExists());
    ASSERT_NE(panel->findTimer(forms::CGoldHandTablePanel::kScenarioTimer), nullptr);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return vztest::runScript(*panel->banner(), "typeof scenario") == "function";
    }));
    panel->onTimer(panel->findTimer(forms::CGoldHandTablePanel::kScenarioTimer));
    EXPECT_EQ(panel->findTimer(forms::CGoldHandTablePanel::kScenarioTimer), nullptr);
    EXPECT_EQ(vztest::runScript(*panel->banner(), "document.getElementById('message').textContent"),
              "Ann holds the <b>gold</b> hand");  // one string argument, shown as text
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(window->qtWidget()->grab().toImage().save(dir + "/table_window_gold_hand.png"));

    window->notices().showGoldHandWon("Ann|2500");
    EXPECT_TRUE(window->boxes.empty());
    window->onMousePress(scl::CPoint(5, 5), true, false);
    EXPECT_EQ(window->notices().goldHandPanel(), panel);

    panel->banner()->postJavaScript("finish('Ann wins 2500')");
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return window->notices().goldHandPanel() == nullptr;
    }));
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_EQ(window->boxes[0].text, "Ann wins 2500");
}

// A page that never answers is asked every 500 ms, twenty times, then the banner closes.
TEST_F(PokerActionsTest, AGoldHandPageThatNeverAnswersClosesTheBanner) {
    open();
    window->show(true);
    window->notices().showGoldHandPanel("Ann holds the gold hand");
    forms::CGoldHandTablePanel* panel = window->notices().goldHandPanel();
    ASSERT_NE(panel, nullptr);
    panel->setBannerHtml("<html><body>silent</body></html>", "");
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return vztest::runScript(*panel->banner(), "document.body.textContent") == "silent";
    }));
    // The page may have been asked already while it loaded; its answer comes later, and with
    // it the next timer.
    const auto nextAsk = [&] {
        return vztest::eventually([&] {
            QCoreApplication::processEvents();
            return window->notices().goldHandPanel() == nullptr ||
                   panel->findTimer(forms::CGoldHandTablePanel::kScenarioTimer) != nullptr;
        });
    };
    ASSERT_TRUE(nextAsk());
    const int before = panel->unansweredCalls();
    int asked = 0;
    while (asked <= 30 && nextAsk() && window->notices().goldHandPanel() != nullptr) {
        panel->onTimer(panel->findTimer(forms::CGoldHandTablePanel::kScenarioTimer));
        ++asked;
    }
    EXPECT_EQ(before + asked, forms::CGoldHandTablePanel::kMaxRetries + 1);
    EXPECT_EQ(window->notices().goldHandPanel(), nullptr);
}

// The tournament's result for the player waits for the bank-up display and is shown in a box
// that marks the window finished until it is answered.
TEST_F(PokerActionsTest, TheTournamentResultWaitsForTheBankUpDisplay) {
    constexpr std::uint32_t kTournament = 905;
    CTournamentInfoEx tournament;
    tournament.id = kTournament;
    tournament.TT = 'S';  // scheduled: the window stays after the result
    tournament.state = 'R';
    model->tournamentsStore().applyTournamentDetails(tournament);
    open(0, 'N', kTournament);
    window->setTimer(forms::CPokerPlayDialog::kBankUpTimer, 60000, false);
    CTableEvent event;
    event.tableId = m_tableId;
    event.playerEntryIdx = 0;
    event.eventType = 5;
    event.text = "You finished <b>2nd</b>";
    // The program's pump hands a table event to the window it registered for the table.
    auto message = cdm::newMessage(cdm::mtTableEvent);
    message->set(keys::TableEvent::event, event);
    cdm::CNotification notice(cdm::ntMessage);
    notice.setReply(std::move(message));
    window->onNotification(&notice);
    EXPECT_EQ(std::string(window->tournamentMessages().finishedMessage().c_str()),
              "You finished <b>2nd</b>");
    EXPECT_TRUE(window->boxes.empty());  // the display runs

    window->notices().endBankUpDisplay();
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_EQ(window->boxes[0].text, "You finished <b>2nd</b>");
    EXPECT_TRUE(window->tournamentMessages().finishedMessage().isEmpty());
    EXPECT_TRUE(window->tournamentMessages().isWindowFinished());
    window->boxes[0].callback(scl::kBoxOk, false);
    EXPECT_FALSE(window->tournamentMessages().isWindowFinished());
    vztest::settle();
    EXPECT_TRUE(window->isCreated());

    // Without the display the result shows at once.
    window->killTimer(forms::CPokerPlayDialog::kBankUpTimer);
    window->boxes.clear();
    event.text = "You finished 3rd";
    auto again = cdm::newMessage(cdm::mtTableEvent);
    again->set(keys::TableEvent::event, event);
    cdm::CNotification second(cdm::ntMessage);
    second.setReply(std::move(again));
    window->onNotification(&second);
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_EQ(window->boxes[0].text, "You finished 3rd");
}

// A dismiss request closes the side panel in front, else opens the exit panel.
TEST_F(PokerActionsTest, ADismissRequestClosesThePanelInFrontOrAsksWhereToGo) {
    open();
    window->show(true);
    draw(Turn{{1, 2, 8}});
    window->sidePanels().toggleTableInfo();
    ASSERT_FALSE(window->panelsHost().panels().empty());
    EXPECT_TRUE(window->onDismissRequest());
    vztest::settle();
    EXPECT_EQ(window->panelsHost().find<forms::CTableExitPanel>(), nullptr);
    EXPECT_TRUE(window->onDismissRequest());
    vztest::settle();
    EXPECT_NE(window->panelsHost().find<forms::CTableExitPanel>(), nullptr);
}

// A cash table that plays for a jackpot asks the program for its strip; a placed strip takes the
// label's place, and tournament tables and tables in no jackpot ask nothing.
TEST_F(PokerActionsTest, AJackpotTableAsksForItsStrip) {
    struct Asked {
        std::uint32_t flags;
        std::string path;
    };
    std::vector<Asked> asked;
    bool makeStrip = false;
    gui::IZevazPanel* strip = nullptr;
    forms::CPokerPlayDialog::setJackpotPanelFactory(
        [&](forms::CPokerPlayDialog&, std::uint32_t flags,
            const CStringUtf8& path) -> gui::IZevazPanel* {
            asked.push_back({flags, path.c_str()});
            strip = makeStrip ? new CStripStandIn(model.get(), pump.get(), path) : nullptr;
            return strip;
        });
    open(0x1000);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].flags & 0x1000u, 0x1000u);
    EXPECT_EQ(asked[0].path,
              std::string(window->getLayoutPath().c_str()) + "/jackpot-container-panel");
    EXPECT_EQ(window->notices().jackpotPanel(), nullptr);

    // A strip placed by the skin replaces the label and goes with the window.
    asked.clear();
    makeStrip = true;
    open(0x8);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_NE(window->notices().jackpotPanel(), nullptr);
    EXPECT_EQ(window->notices().jackpotPanel(), strip);
    EXPECT_FALSE(window->notices().jackpotLabel().window().isCreated());

    asked.clear();
    open(0x8, 'N', 77);  // a tournament's table
    open();              // a table in no jackpot
    EXPECT_TRUE(asked.empty());
    forms::CPokerPlayDialog::setJackpotPanelFactory(nullptr);
}

TEST_F(PokerActionsTest, TheJackpotLabelShowsTheRoomsJackpot) {
    cdm::CLobbyStats stats;
    stats.badBeatJackpot = 123456;
    model->session().setStats(stats, {}, 0);
    EXPECT_EQ(std::string(forms::jackpotLabelText(*model).c_str()),
              std::string(utils::formatFunds(123456, 'R').c_str()));
}

}  // namespace poker_table_notices_test
