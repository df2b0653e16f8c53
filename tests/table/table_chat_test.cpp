// The poker window's table chat against a game room: the lines the room sends kept, written and
// shown as balloons, the window's own dealer lines (in the language of the moment), the chat
// panel, the chat laid out in the table form with its lobby chat column, the emoticon picker
// and the report of a player's chat (screenshots under build/screenshots).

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

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "controls/richedit/QtCustomRichEdit.h"
#include "controls/web/Banner.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/web/CasinoDialogs.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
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
#include "table/window/TableContextMenu.h"
#include "table/window/TableDialog.h"
#include "table/window/TableGameSelectorDialog.h"
#include "table/window/TableHotKeys.h"
#include "table/window/TableLeaving.h"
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

namespace {

using namespace pokertest;

// With saving on, a player in a hand of a game whose hands are never saved is told so once, in
// the chat as a dealer line, rather than left to look for a file that never comes; at hold'em
// and omaha, with saving off, or only watching, nothing is said.
TEST_F(PokerActionsTest, AtAGameWhoseHandsAreNotSavedThePlayerIsToldOnce) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    model->session().setLoginName("demo");
    const struct {
        const char* what;
        std::int32_t letter;
        bool saving;
        bool seated;
        bool told;
    } cases[] = {
        {"stud", 'S', true, true, true},
        {"triple draw", 'D', true, true, true},
        {"mixed", '#', true, true, true},
        {"drawmaha", '4', true, true, true},
        {"hold'em is saved", 'H', true, true, false},
        {"omaha hi/lo is saved", 'P', true, true, false},
        {"saving off", 'S', false, true, false},
        {"watching", 'S', true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model->handHistory().setHandHistorySettings(c.saving, "hands", 30);
        open(0, 'P', 0, c.letter);
        draw(Turn{});
        if (!c.seated) {
            auto watched = std::make_shared<CClientGameState>(
                dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
            watched->clientIdx = kNoSeat;
            window->gameData()->drawingState = watched;
        }
        // The chat open below the table, as a player keeps it: the line shows there too.
        window->show(true);
        window->tableChat().expandChatButton().click();
        ASSERT_TRUE(window->tableChat().isChatPanelShown());
        forms::CTableChatPanel* panel = window->tableChat().tableChatPanel();
        ASSERT_NE(panel, nullptr);
        // Every state drawn asks; the second hand says nothing new.
        window->walk().onDrawingGameStateChanged(true);
        window->walk().onDrawingGameStateChanged(false);
        const std::string shown = plainText(panel->history());
        std::vector<std::string> said;
        for (const CChatMessageInfo& line : window->tableChat().chatLines())
            if (line.authorId == 0)
                said.push_back(line.message.c_str());
        if (!c.told) {
            EXPECT_TRUE(said.empty()) << said.front();
            EXPECT_EQ(shown.find("hand history"), std::string::npos) << shown;
        } else {
            ASSERT_EQ(said.size(), 1u);
            // The game as the lobby's list names it.
            const CValueTextItem item = gameTypeConverter().byValue(c.letter);
            const CStringUtf8 key = CStringUtf8("common-string.table-game.") + item.key;
            const std::string game =
                (window->hasString(key) ? window->getString(key) : item.text).c_str();
            EXPECT_NE(said.front().find("the hands of " + game), std::string::npos) << said.front();
            EXPECT_NE(said.front().find("are not"), std::string::npos) << said.front();
            const std::size_t at = shown.find(said.front());
            EXPECT_NE(at, std::string::npos) << shown;
            EXPECT_EQ(shown.find(said.front(), at + 1), std::string::npos) << "said twice";
        }
        window->destroyWindow();
    }
}

// Chat at the table: lines the room sends are kept and shown (a blocked player's only kept),
// light the unread indicator and a seat bubble; the chat button opens the chat panel, where
// a typed line goes to the room.
TEST_F(PokerActionsTest, ChatLinesComeAndGoThroughTheChatPanel) {
    openWithAHandDealt();
    game.answerWith(cdm::mtChat, cdm::mtResult);
    const auto chat = [&](std::uint32_t author, const char* nick, const char* text,
                          std::uint32_t entry = 0) {
        auto message = vztest::CTestRoom::make(cdm::mtChat);
        message->set(keys::Chat::tableId, m_tableId);
        message->set(keys::Chat::playerEntryIdx, entry);
        CChatMessageInfo line;
        line.authorId = author;
        line.author = nick;
        line.message = text;
        line.creationTime = "2026-01-01 10:00:00";
        message->holder(keys::Chat::chatMessage).add(line);
        game.push(*message);
    };
    ASSERT_TRUE(window->tableChat().expandChatButton().window().isCreated());
    EXPECT_FALSE(window->tableChat().expandChatIndicator().window().isVisible());

    window->setPlayerFlag(gui::plBlockPlayerChatMessages, 999, true);
    chat(999, "Blocked", "never shown");
    chat(kPlayer + 1, "Other", "good luck", 1);  // another entry's window takes it
    chat(kPlayer + 1, "Other", "hi there");
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return window->tableChat().chatLines().size() == 1;
    }));
    EXPECT_EQ(window->tableChat().chatLines().back().message, "hi there");
    EXPECT_EQ(window->tableChat().chatLog().messages().size(), 2u);  // the blocked line is kept
    EXPECT_TRUE(window->tableChat().expandChatIndicator().window().isVisible());
    EXPECT_FALSE(window->tableChat().expandChatButton().window().isVisible());
    const auto& bubbles = window->graphicsData()->seatChatMessages;
    EXPECT_NE(std::find(bubbles.begin(), bubbles.end(), CStringUtf8("hi there")), bubbles.end());

    window->tableChat().expandChatIndicator().click();
    ASSERT_TRUE(window->tableChat().isChatPanelShown());
    EXPECT_FALSE(window->tableChat().expandChatIndicator().window().isVisible());
    forms::CTableChatPanel* panel = window->tableChat().tableChatPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return plainText(panel->history()).find("hi there") != std::string::npos;
    }));
    EXPECT_EQ(plainText(panel->history()).find("never shown"), std::string::npos);
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(window->qtWidget()->grab().toImage().save(dir + "/table_window_chat.png"));
    // The context menu over the table with the chat open: the popup drawn into the picture.
    const QPoint at(400, 300);
    window->onContextMenu(scl::CPoint(at.x(), at.y()),
                          scl::CPoint(window->qtWidget()->mapToGlobal(at).x(),
                                      window->qtWidget()->mapToGlobal(at).y()));
    QWidget* menu = window->contextMenu()->menu()->menuWidget();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return menu->isVisible();
    }));
    QImage withMenu = window->qtWidget()->grab().toImage();
    {
        QPainter painter(&withMenu);
        painter.drawImage(menu->pos() - window->qtWidget()->mapToGlobal(QPoint(0, 0)),
                          menu->grab().toImage());
    }
    EXPECT_TRUE(withMenu.save(dir + "/table_window_chat_context_menu.png"));
    menu->hide();

    QApplication::setActiveWindow(window->qtWidget());
    panel->refresh();
    ASSERT_TRUE(panel->input().isEnabled());
    panel->input().setText("well played");
    panel->input().setFocus();
    panel->sendButton().click();
    const auto sent = game.waitForType(cdm::mtChat);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->get(keys::Chat::tableId), m_tableId);
    const auto lines = sent[0].message->get(keys::Chat::chatMessage);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second.message, "well played");

    // The panel's dealer box switches the window's option, and the panel's history follows it
    // both ways (it went on showing the dealer's lines, or never showed the earlier ones).
    chat(0, "", "Ann wins 1.00");
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return plainText(panel->history()).find("Ann wins") != std::string::npos;
    }));
    ASSERT_TRUE(panel->dealerChatBox().isCreated());
    panel->dealerChatBox().click();
    EXPECT_TRUE(window->option(gui::goDisableDealerChatMessages));
    EXPECT_EQ(plainText(panel->history()).find("Ann wins"), std::string::npos);
    EXPECT_NE(plainText(panel->history()).find("hi there"), std::string::npos);
    window->setOption(gui::goDisableDealerChatMessages, false);
    EXPECT_TRUE(panel->dealerChatBox().isChecked());
    EXPECT_NE(plainText(panel->history()).find("Ann wins"), std::string::npos);

    // The chat button hides a shown panel.
    window->tableChat().expandChatButton().click();
    EXPECT_FALSE(window->tableChat().isChatPanelShown());

    // A long history: the window keeps the newest 100 lines and refills its views once 150
    // lines came since the last refill.
    auto many = vztest::CTestRoom::make(cdm::mtChat);
    many->set(keys::Chat::tableId, m_tableId);
    many->set(keys::Chat::playerEntryIdx, 0u);
    many->set(keys::Chat::history, true);
    // Enough lines to reach 150 since the last refill.
    const int more = static_cast<int>(forms::CTableChatPanel::kRebuildAt) -
                     static_cast<int>(window->tableChat().chatLinesSinceRefill());
    ASSERT_GT(more, 100);
    for (int i = 0; i < more; ++i) {
        CChatMessageInfo line;
        line.authorId = kPlayer + 1;
        line.author = "Other";
        line.message = ("line " + std::to_string(i)).c_str();
        many->holder(keys::Chat::chatMessage).add(line);
    }
    const std::string last = "line " + std::to_string(more - 1);
    game.push(*many);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return window->tableChat().chatLines().back().message == last.c_str() &&
               window->tableChat().chatLinesSinceRefill() == 0;
    }));
    EXPECT_EQ(window->tableChat().chatLines().size(), forms::kTableChatListMax);
}

// A player blocked from the table's context menu shows no line of his from the click on: not a
// line the room sent before the click that the window handles after it, not a later one; in
// the table's chat, the open chat panel or a balloon. Another player's lines still show.
TEST_F(PokerActionsTest, APlayerBlockedFromTheMenuShowsNoLineHandledAfterTheClick) {
    openWithAHandDealt();
    const auto say = [&](std::uint32_t author, const char* text) {
        auto message = vztest::CTestRoom::make(cdm::mtChat);
        message->set(keys::Chat::tableId, m_tableId);
        message->set(keys::Chat::playerEntryIdx, 0u);
        CChatMessageInfo line;
        line.authorId = author;
        line.author = author == kPlayer + 1 ? "Other" : "Third";
        line.message = text;
        line.creationTime = "2026-01-01 10:00:00";
        message->holder(keys::Chat::chatMessage).add(line);
        game.push(*message);
    };
    const auto handled = [&](const char* text) {
        return vztest::eventually([&] {
            QCoreApplication::processEvents();
            const auto& lines = window->tableChat().chatLog().messages();
            return std::any_of(lines.begin(), lines.end(),
                               [&](const CChatMessageInfo& line) { return line.message == text; });
        });
    };
    window->tableChat().expandChatButton().click();
    forms::CTableChatPanel* panel = window->tableChat().tableChatPanel();
    ASSERT_NE(panel, nullptr);
    say(kPlayer + 1, "before the click");
    ASSERT_TRUE(handled("before the click"));

    // On its way as he clicks: sent by the room, not yet handled by the window.
    say(kPlayer + 1, "on its way");
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    window->contextMenu()->update(
        data.seats[static_cast<std::size_t>(data.seatToPlace(1))].center());
    window->contextMenu()->menu()->triggerItem(forms::CTableMenuIds::kMenuBlockChat);
    ASSERT_TRUE(window->playerFlag(gui::plBlockPlayerChatMessages, kPlayer + 1));
    say(kPlayer + 1, "after the click");
    say(kPlayer + 2, "someone else");
    ASSERT_TRUE(handled("on its way"));
    ASSERT_TRUE(handled("after the click"));
    ASSERT_TRUE(handled("someone else"));
    vztest::settle();

    std::vector<std::string> shown;
    for (const CChatMessageInfo& line : window->tableChat().chatLines())
        if (line.authorId != 0)
            shown.push_back(line.message.c_str());
    EXPECT_EQ(shown, (std::vector<std::string>{"before the click", "someone else"}));
    const std::string history = plainText(panel->history());
    EXPECT_NE(history.find("someone else"), std::string::npos) << history;
    const auto& bubbles = window->graphicsData()->seatChatMessages;
    for (const char* hidden : {"on its way", "after the click"}) {
        EXPECT_EQ(history.find(hidden), std::string::npos) << history;
        EXPECT_EQ(std::find(bubbles.begin(), bubbles.end(), CStringUtf8(hidden)), bubbles.end())
            << hidden;
    }
}

// A new level of the tournament is announced a few seconds later, in the pop-up information
// and as a dealer line of the table chat. The first level the window learns of and a level of
// another tournament are not announced.
TEST_F(PokerActionsTest, ANewTournamentLevelIsAnnouncedInTheChat) {
    constexpr std::uint32_t kTournament = 907;
    open(0, 'N', kTournament);
    const auto levelUpdate = [&](std::uint32_t tournament, std::int32_t number) {
        CTournamentLevelInfo level;
        level.level = number;
        level.smallBlind = 100 * number;
        level.bigBlind = 200 * number;
        level.receivedAt = 1;
        model->tournamentsStore().setLevelInfo(tournament, level);
        cdm::CNotification notice(cdm::ntTournamentLevelUpdate, tournament);
        window->onNotification(&notice);
    };
    constexpr int kTimer = forms::CTableDialogCommon::kBlindsRaisedTimer;
    levelUpdate(kTournament, 2);
    EXPECT_EQ(window->findTimer(kTimer), nullptr) << "the level seen first";
    levelUpdate(kTournament + 1, 5);
    EXPECT_EQ(window->findTimer(kTimer), nullptr) << "another tournament";
    levelUpdate(kTournament, 2);
    EXPECT_EQ(window->findTimer(kTimer), nullptr) << "the same level again";

    const std::size_t before = window->tableChat().chatLines().size();
    levelUpdate(kTournament, 3);
    scl::CTimer* timer = window->findTimer(kTimer);
    ASSERT_NE(timer, nullptr);
    const std::string text = timer->text().c_str();
    EXPECT_NE(text.find("300"), std::string::npos) << text;
    EXPECT_NE(text.find("600"), std::string::npos) << text;
    window->onTimer(timer);
    ASSERT_EQ(window->tableChat().chatLines().size(), before + 1);
    EXPECT_STREQ(window->tableChat().chatLines().back().message.c_str(), text.c_str());
    EXPECT_EQ(window->tableChat().chatLines().back().authorId, 0u);
    EXPECT_FALSE(window->tableChat().chatLines().back().creationTime.isEmpty());
    if (window->panelsHost().popupInfo().window().isCreated())
        EXPECT_STREQ(window->panelsHost().popupInfo().window().text().c_str(), text.c_str());
    window->destroyWindow();

    // A window opened while the tournament is at a known level announces the very next one.
    CTournamentLevelInfo known;
    known.level = 4;
    known.receivedAt = 1;
    model->tournamentsStore().setLevelInfo(kTournament + 2, known);
    open(0, 'N', kTournament + 2);
    levelUpdate(kTournament + 2, 5);
    EXPECT_NE(window->findTimer(kTimer), nullptr);
}

// A live switch of the language: the window's own lines in the chat (a new level's
// announcement) read in the new language, in the kept lines and in the chat panel the player
// had open, which stays open (the switch closed it); and again in the old language after the
// switch back. The room's lines stay as the room wrote them, but a hand it names by its code in
// the chat's mark-up is the client's to name, in the language of the moment.
TEST_F(PokerActionsTest, TheWindowsOwnChatLinesFollowALiveSwitchOfTheLanguage) {
    constexpr std::uint32_t kTournament = 911;
    model->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table/><spin-prize-table/>"
        "<property-bool name=\"EnableXMLExtensionInChat\" value=\"true\"/></mini-config>");
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    open(0, 'N', kTournament);
    window->show(true);
    const auto levelUpdate = [&](std::int32_t number) {
        CTournamentLevelInfo level;
        level.level = number;
        level.smallBlind = 100 * number;
        level.bigBlind = 200 * number;
        level.receivedAt = 1;
        model->tournamentsStore().setLevelInfo(kTournament, level);
        cdm::CNotification notice(cdm::ntTournamentLevelUpdate, kTournament);
        window->onNotification(&notice);
    };
    levelUpdate(2);
    levelUpdate(3);
    scl::CTimer* timer = window->findTimer(forms::CTableDialogCommon::kBlindsRaisedTimer);
    ASSERT_NE(timer, nullptr);
    window->onTimer(timer);
    auto message = vztest::CTestRoom::make(cdm::mtChat);
    message->set(keys::Chat::tableId, m_tableId);
    message->set(keys::Chat::playerEntryIdx, 0u);
    CChatMessageInfo roomLine;
    roomLine.message = "Ann wins 1.00";
    roomLine.creationTime = "2026-01-01 10:00:00";
    message->holder(keys::Chat::chatMessage).add(roomLine);
    CChatMessageInfo handLine = roomLine;
    handLine.message = "Ann shows <combination ch='H.3:48,49,50'/>";
    message->holder(keys::Chat::chatMessage).add(handLine);
    game.push(*message);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return !window->tableChat().chatLines().empty() &&
               window->tableChat().chatLines().back().message == handLine.message;
    }));
    ASSERT_EQ(window->tableChat().chatLines().size(), 3u);
    window->tableChat().expandChatButton().click();
    vztest::settle();
    ASSERT_TRUE(window->tableChat().isChatPanelShown());

    struct Case {
        const char* language;
        const char* said;
        const char* gone;
        const char* hand;
        const char* otherHand;
    };
    for (const Case& c : {Case{"de", "Neues Level", "New level", "Zwei Paare", "Two pairs"},
                          Case{"en", "New level", "Neues Level", "Two pairs", "Zwei Paare"}}) {
        SCOPED_TRACE(c.language);
        std::optional<vztest::GermanTable> german;
        if (std::string(c.language) == "de")
            german.emplace();
        window->rebuildLayout(true);  // as the switch does
        vztest::settle();
        ASSERT_EQ(window->tableChat().chatLines().size(), 3u);
        const std::string own = window->tableChat().chatLines().front().message.c_str();
        EXPECT_EQ(own.find(c.said), 0u) << own;
        EXPECT_NE(own.find("600"), std::string::npos) << own;
        EXPECT_EQ(window->tableChat().chatLines()[1].message, "Ann wins 1.00");
        EXPECT_EQ(window->tableChat().chatLines().back().message, handLine.message);
        EXPECT_TRUE(window->tableChat().isChatPanelShown());
        forms::CTableChatPanel* panel = window->tableChat().tableChatPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(vztest::eventually([&] {
            QCoreApplication::processEvents();
            return plainText(panel->history()).find(c.said) != std::string::npos;
        })) << plainText(panel->history());
        EXPECT_EQ(plainText(panel->history()).find(c.gone), std::string::npos);
        const std::string shown = plainText(panel->history());
        EXPECT_NE(shown.find("Ann wins 1.00"), std::string::npos) << shown;
        EXPECT_NE(shown.find(std::string("Ann shows ") + c.hand), std::string::npos) << shown;
        EXPECT_EQ(shown.find(c.otherHand), std::string::npos) << shown;
    }
}

// The chat panel opened and closed many times, by the chat button and by its own close
// button: each time it shows or goes, and a panel closed by its own button is made anew.
TEST_F(PokerActionsTest, TheChatPanelOpensAndClosesAgainAndAgain) {
    openWithAHandDealt();
    ASSERT_TRUE(window->tableChat().expandChatButton().window().isCreated());
    for (int round = 0; round < 6; ++round) {
        window->tableChat().expandChatButton().click();
        vztest::settle();
        ASSERT_TRUE(window->tableChat().isChatPanelShown()) << round;
        forms::CTableChatSelectorPanel* selector = window->tableChat().chatSelectorPanel();
        ASSERT_NE(selector, nullptr) << round;
        ASSERT_NE(window->tableChat().tableChatPanel(), nullptr) << round;
        if (round % 2 == 0) {
            auto* close = dynamic_cast<scl::IButton*>(
                selector->findChildById(forms::CTableChatSelectorPanel::kCloseId));
            ASSERT_NE(close, nullptr);
            selector->onButtonClicked(close);
        } else {
            window->tableChat().expandChatButton().click();
        }
        vztest::settle();
        EXPECT_FALSE(window->tableChat().isChatPanelShown()) << round;
    }
}

// A skin that lays the chat out in the table form (the base skin's Chinese layout): lines
// are written into its chat window as they come, the dealer box hides the dealer's lines,
// Enter sends the input, and the room's answer clears it.
TEST_F(PokerActionsTest, TheTableFormsOwnChatWritesReadsAndSends) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    open(0, 'N', 0, 'F');
    window->show(true);
    draw(Turn{{1, 2, 8}});  // seated: the player may chat
    ASSERT_TRUE(window->formChat().window().isCreated());
    ASSERT_TRUE(window->formChat().edit().isCreated());
    ASSERT_TRUE(window->formChat().dealerChatBox().window().isCreated());
    EXPECT_TRUE(window->formChat().dealerChatBox().isChecked());  // the dealer's lines are shown
    game.answerWith(cdm::mtChat, cdm::mtResult);
    auto message = vztest::CTestRoom::make(cdm::mtChat);
    message->set(keys::Chat::tableId, m_tableId);
    message->set(keys::Chat::playerEntryIdx, 0u);
    for (const auto& [author, text] :
         {std::pair{kPlayer + 1, "nice <b>hand</b>"}, std::pair{0u, "Dealer: Ann wins"}}) {
        CChatMessageInfo line;
        line.authorId = author;
        line.author = author == 0 ? "" : "Other";
        line.message = text;
        message->holder(keys::Chat::chatMessage).add(line);
    }
    game.push(*message);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return window->tableChat().chatLines().size() == 2;
    }));
    EXPECT_NE(plainText(window->formChat().window()).find("nice <b>hand</b>"), std::string::npos);
    EXPECT_NE(plainText(window->formChat().window()).find("Ann wins"), std::string::npos);
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(window->qtWidget()->grab().toImage().save(dir + "/table_window_inline_chat.png"));

    window->formChat().dealerChatBox().click();
    EXPECT_TRUE(window->option(gui::goDisableDealerChatMessages));
    EXPECT_EQ(plainText(window->formChat().window()).find("Ann wins"), std::string::npos);
    EXPECT_NE(plainText(window->formChat().window()).find("nice"), std::string::npos);
    window->formChat().dealerChatBox().click();
    EXPECT_NE(plainText(window->formChat().window()).find("Ann wins"), std::string::npos);

    // Enter while the input has the focus sends it (the offscreen platform gives no focus).
    window->formChat().updateInput();
    ASSERT_TRUE(window->formChat().edit().isEnabled());
    window->formChat().edit().setText("thanks");
    window->formChat().toggleEmoticons();
    EXPECT_NE(window->panelsHost().find<forms::CEmoticonsPanel>(), nullptr);
    window->formChat().toggleEmoticons();
    EXPECT_EQ(window->panelsHost().find<forms::CEmoticonsPanel>(), nullptr);
    EXPECT_TRUE(window->formChat().sendInput());
    const auto sent = game.waitForType(cdm::mtChat);
    ASSERT_EQ(sent.size(), 1u);
    const auto lines = sent[0].message->get(keys::Chat::chatMessage);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second.message, "thanks");
    EXPECT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return window->formChat().edit().textLength() == 0 && window->formChat().edit().isEnabled();
    }));
    window->setOption(gui::goDisableDealerChatMessages, false);
}

// The room's answer to a chat line of a window in the background leaves the input to take the
// keys once the window is activated; the room sending the entry to this table again (a fast-fold
// pool's next table, a tournament's reseat) empties the chat of the table it sat at and takes the
// connection's notice away.
TEST_F(PokerActionsTest, TheFormsChatWaitsForTheWindowAndGoesWithTheTableItLeft) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    open(0, 'N', 0, 'F');
    window->show(true);
    draw(Turn{});  // seated, not to act: nothing else waits for the window
    ASSERT_TRUE(window->formChat().edit().isCreated());
    game.answerWith(cdm::mtChat, cdm::mtResult);
    auto line = vztest::CTestRoom::make(cdm::mtChat);
    line->set(keys::Chat::tableId, m_tableId);
    line->set(keys::Chat::playerEntryIdx, 0u);
    CChatMessageInfo said;
    said.authorId = kPlayer + 1;
    said.author = "Other";
    said.message = "see you at the next table";
    line->holder(keys::Chat::chatMessage).add(said);
    game.push(*line);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return window->tableChat().chatLines().size() == 1;
    }));
    QWidget other;  // the window the player works in meanwhile
    other.show();
    other.activateWindow();
    ASSERT_TRUE(vztest::processUntil([&] { return !window->isActiveWindow(false); }));
    window->formChat().updateInput();
    window->formChat().edit().setText("bye");
    ASSERT_TRUE(window->formChat().sendInput());
    EXPECT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return window->windowActivation().focusLater() == window->formChat().edit().qtWidget();
    }));
    window->qtWidget()->activateWindow();
    EXPECT_TRUE(
        vztest::processUntil([&] { return window->formChat().edit().qtWidget()->hasFocus(); }));

    window->formControls().showDisconnectedTip("Connection lost. Reconnecting...");
    ASSERT_TRUE(window->hasInfoTip());
    const auto goTo = [&](std::uint32_t entry) {
        auto message = vztest::CTestRoom::make(keys::GoToTable::info.typeId);
        message->set(keys::GoToTable::info, model->tablesStore().getTableInfo(m_tableId));
        message->set(keys::GoToTable::playerEntryIdx, entry);
        game.push(*message);
    };
    goTo(1);  // another entry's move leaves this window's chat
    game.push(*line);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return window->tableChat().chatLines().size() == 2;
    }));
    EXPECT_TRUE(window->hasInfoTip());
    goTo(0);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return window->tableChat().chatLines().empty();
    }));
    EXPECT_EQ(plainText(window->formChat().window()).find("next table"), std::string::npos);
    EXPECT_FALSE(window->hasInfoTip());
}

// Another player's chat line pops up over his seat unless the player hid that author's
// pop-ups or all pop-ups; hiding them takes a shown balloon away at once.
TEST_F(PokerActionsTest, ChatBalloonsFollowThePlayersPopUpChoices) {
    openDealtIn();
    constexpr std::uint32_t kOther = kPlayer + 1;
    const auto say = [&](const char* text) { sayAsOther(text); };
    const auto balloonShows = [&](const char* text) { return balloonShown(text); };
    say("first");
    ASSERT_TRUE(balloonShows("first"));
    window->setPlayerFlag(gui::plHidePlayerPopupChatMessages, kOther, true);
    EXPECT_FALSE(balloonShows("first"));
    say("second");
    EXPECT_FALSE(balloonShows("second"));
    EXPECT_EQ(window->tableChat().chatLines().size(), 2u);  // the chat window still has his lines
    window->setPlayerFlag(gui::plHidePlayerPopupChatMessages, kOther, false);
    window->setOption(gui::goDisablePopUpChatMessages, true);
    say("third");
    EXPECT_FALSE(balloonShows("third"));
    window->setOption(gui::goDisablePopUpChatMessages, false);
    say("fourth");
    EXPECT_TRUE(balloonShows("fourth"));
}

// A balloon goes after its time from where it is drawn, also when the player turned the seats
// while it showed; one said after the turn goes the same way.
TEST_F(PokerActionsTest, AChatBalloonGoesAfterItsTimeWhenTheSeatsTurnedMeanwhile) {
    openDealtIn();
    gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const auto endBalloonTimers = [&] {
        for (int id = forms::CTableDialogCommon::kFirstSeatBubbleTimer;
             id < forms::CTableDialogCommon::kFirstSeatBubbleTimer + 10; ++id)
            if (scl::CTimer* timer = window->findTimer(id))
                window->onTimer(timer);
    };
    const auto messagesLeft = [&] {
        std::vector<std::string> left;
        for (const CStringUtf8& message : data.seatChatMessages)
            if (!message.isEmpty())
                left.emplace_back(message.c_str());
        return left;
    };
    const struct {
        const char* text;
        std::uint32_t seat;
    } steps[] = {{"before the turn", 3}, {"after the turn", 5}};
    for (const auto& step : steps) {
        const char* text = step.text;
        SCOPED_TRACE(text);
        sayAsOther(text);
        ASSERT_TRUE(balloonShown(text));
        const int before = data.seatRotation;
        seatClientAt(step.seat);
        ASSERT_NE(data.seatRotation, before);
        endBalloonTimers();
        EXPECT_EQ(messagesLeft(), std::vector<std::string>{});
        EXPECT_FALSE(balloonShown(text));
    }
}

// A balloon stands at its author's seat wherever the seats turn: one said before the turn
// goes along with his seat, one said after it stands there too.
TEST_F(PokerActionsTest, AChatBalloonTurnsWithItsAuthorsSeat) {
    openDealtIn();
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const int author = 1;  // "Other"'s seat: seating the client swaps seat 0 with another
    const struct {
        const char* saidBefore;
        std::uint32_t clientSeat;
        const char* saidAfter;
        const char* shown;
    } steps[] = {{"said before the turn", 3, nullptr, "said before the turn"},
                 {nullptr, 5, "said after the turn", "said after the turn"},
                 {nullptr, 0, nullptr, "said after the turn"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        const int before = data.seatRotation;
        if (step.saidBefore)
            sayAsOther(step.saidBefore);
        seatClientAt(step.clientSeat);
        ASSERT_NE(data.seatRotation, before);
        if (step.saidAfter)
            sayAsOther(step.saidAfter);
        EXPECT_EQ(balloonPlace(step.shown), data.seatToPlace(author));
    }
}

// A click on any of the table's buttons closes the emoticons picker first, also a button of
// the chat's own or one that does nothing; the picker's own button toggles it.
TEST_F(PokerActionsTest, AnyButtonClickClosesTheEmoticonsPicker) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    open(0, 'N', 0, 'F');
    window->show(true);
    draw(Turn{{1, 2, 8}});  // seated: the player may chat
    ASSERT_TRUE(window->formChat().emoticonsButton().window().isCreated());
    const auto pickerOpen = [&] {
        vztest::settle();
        return window->panelsHost().find<forms::CEmoticonsPanel>() != nullptr;
    };
    window->onButtonClicked(&window->formChat().emoticonsButton());
    ASSERT_TRUE(pickerOpen());
    window->onButtonClicked(&window->formChat().emoticonsButton());
    EXPECT_FALSE(pickerOpen());
    for (scl::IButton* other :
         {&window->formChat().tableChatTab(), window->boundControls().authorizedBuyIn.get()}) {
        window->onButtonClicked(&window->formChat().emoticonsButton());
        ASSERT_TRUE(pickerOpen());
        window->onButtonClicked(other);
        EXPECT_FALSE(pickerOpen()) << other->window().controlId();
    }
}

// The form's chat shows the table's lines or the room's lobby chat, one in front: the lobby
// chat's unread lines and the table lines missed behind it are counted on the tabs, a blocked
// player's lobby line stays out, and the tab in front stays after a rebuild.
TEST_F(PokerActionsTest, TheFormsChatTabsSwitchBetweenTheTableAndTheLobbyChat) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    open(0, 'N', 0, 'F');
    window->show(true);
    ASSERT_TRUE(window->formChat().lobbyChatWindow().isCreated());
    ASSERT_TRUE(window->formChat().tableChatTab().window().isCreated());
    ASSERT_TRUE(window->formChat().lobbyChatTab().window().isCreated());
    EXPECT_EQ(window->formChat().selectedTab(), forms::CTableInlineChat::kTableChatTab);
    EXPECT_TRUE(window->formChat().tableChatTab().groupPressed());
    EXPECT_TRUE(window->formChat().lobbyChatWindow().isHidden());
    EXPECT_FALSE(window->formChat().window().isHidden());
    scl::IWindow& lobbyUnread = window->formChat().lobbyChatUnreadLabel().window();
    scl::IWindow& tableUnread = window->formChat().tableChatUnreadLabel().window();
    ASSERT_TRUE(lobbyUnread.isCreated());
    ASSERT_TRUE(tableUnread.isCreated());
    EXPECT_FALSE(lobbyUnread.isVisible());
    EXPECT_FALSE(tableUnread.isVisible());

    constexpr std::uint32_t kBlocked = 777;
    window->setPlayerFlag(gui::plBlockPlayerChatMessages, kBlocked, true);
    const auto chat = [](std::uint32_t table,
                         std::vector<std::pair<std::uint32_t, const char*>> lines) {
        auto message = vztest::CTestRoom::make(cdm::mtChat);
        message->set(keys::Chat::tableId, table);
        message->set(keys::Chat::playerEntryIdx, 0u);
        for (const auto& [author, text] : lines) {
            CChatMessageInfo line;
            line.authorId = author;
            line.author = author == 0 ? "" : "Someone";
            line.message = text;
            message->holder(keys::Chat::chatMessage).add(line);
        }
        return message;
    };
    const auto lobbyHtml = [&] {
        return std::string(window->formChat().lobbyChatView().html().c_str());
    };
    // Behind the table chat, the lobby's lines are counted.
    lobby.push(*chat(0, {{kPlayer + 5, "anyone for <i>omaha</i>?"}, {kBlocked, "spam spam"}}));
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return lobbyUnread.isVisible();
    }));
    EXPECT_EQ(lobbyUnread.text(), CStringUtf8::fromInt64(model->lobbyChat().unreadCount()));
    EXPECT_NE(lobbyHtml().find("anyone for &lt;i&gt;omaha&lt;/i&gt;?"), std::string::npos);
    EXPECT_EQ(lobbyHtml().find("spam"), std::string::npos);

    // The lobby tab: its count is read, the lobby chat takes the table chat's place.
    window->formChat().lobbyChatTab().click();
    EXPECT_EQ(window->formChat().selectedTab(), forms::CTableInlineChat::kLobbyChatTab);
    EXPECT_EQ(model->lobbyChat().unreadCount(), 0);
    EXPECT_FALSE(lobbyUnread.isVisible());
    EXPECT_FALSE(window->formChat().lobbyChatWindow().isHidden());
    EXPECT_TRUE(window->formChat().window().isHidden());
    // Lines arriving while it is in front are read at once; the table's player lines (not the
    // dealer's) are counted on the table tab.
    lobby.push(*chat(0, {{kPlayer + 6, "gl all"}}));
    game.push(*chat(m_tableId, {{kPlayer + 1, "hi"}, {0, "Dealer: a new hand"}}));
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return lobbyHtml().find("gl all") != std::string::npos &&
               window->tableChat().chatLines().size() == 2;
    }));
    EXPECT_EQ(model->lobbyChat().unreadCount(), 0);
    EXPECT_FALSE(lobbyUnread.isVisible());
    EXPECT_EQ(window->formChat().tableUnread(), 1u);
    EXPECT_TRUE(tableUnread.isVisible());
    EXPECT_EQ(tableUnread.text(), "1");
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(window->qtWidget()->grab().toImage().save(dir + "/table_window_lobby_chat.png"));
    // A count of four digits reads whole on its tab.
    for (scl::IWindow* count : {&tableUnread, &lobbyUnread}) {
        count->setText("1100");
        const QWidget* widget = count->qtWidget();
        ASSERT_NE(widget, nullptr);
        EXPECT_GE(widget->width(), QFontMetrics(widget->font()).horizontalAdvance("1100"));
    }
    lobbyUnread.show(true);
    vztest::settle();
    EXPECT_TRUE(
        window->qtWidget()->grab().toImage().save(dir + "/table_window_chat_unread_counts.png"));
    lobbyUnread.show(false);

    // A rebuilt form keeps the lobby chat in front.
    window->rebuildLayout(false);
    EXPECT_EQ(window->formChat().selectedTab(), forms::CTableInlineChat::kLobbyChatTab);
    EXPECT_TRUE(window->formChat().lobbyChatTab().groupPressed());
    EXPECT_FALSE(window->formChat().tableChatTab().groupPressed());
    EXPECT_FALSE(window->formChat().lobbyChatWindow().isHidden());
    EXPECT_NE(lobbyHtml().find("gl all"), std::string::npos);

    // Back to the table: its count is read.
    window->formChat().tableChatTab().click();
    EXPECT_EQ(window->formChat().tableUnread(), 0u);
    EXPECT_FALSE(window->formChat().tableChatUnreadLabel().window().isVisible());
    EXPECT_TRUE(window->formChat().lobbyChatWindow().isHidden());
    EXPECT_FALSE(window->formChat().window().isHidden());

    // Another window read the lobby chat: every window hears it and hides its count.
    lobby.push(*chat(0, {{kPlayer + 7, "later"}}));
    scl::IWindow& lobbyLabel = window->formChat().lobbyChatUnreadLabel().window();
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return lobbyLabel.isVisible();
    }));
    model->lobbyChat().resetUnreadCount();
    model->postNotification(forms::CTableChatSelectorPanel::kLobbyUnreadChanged);
    EXPECT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return !lobbyLabel.isVisible();
    }));
}

// A chat report carries the session's token: it goes only over https to a room host.
TEST(ChatReportAddress, HttpsToARoomHostOnly) {
    const auto roomHost = [](const CStringUtf8& host) { return host == "support.room.test"; };
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://support.room.test/report", true},
        {"http://support.room.test/report", false},
        {"https://elsewhere.test/report", false},
        {"https://support.room.test.elsewhere.test/report", false},
        {"/report", false},
        {"", false},
        {"ftp://support.room.test/report", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(forms::isChatReportAddressAllowed(c.url, roomHost), c.allowed) << c.url;
}

// A chat report is posted to the room's support address with the session's token; the player
// is told it was taken only when the room answers "ok:0:success" (in any case), and told it
// failed otherwise, once the answer is in.
TEST_F(PokerActionsTest, AChatReportTellsThePlayerWhatTheRoomAnswered) {
    vztest::CTestWebServer server;
    cc::CAppManager manager(nullptr);
    manager.networkClient()->addTrustedAuthorities(
        QByteArray::fromStdString(vztest::readData("tls_ca.pem")));
    scl::IBanner::setRoomHosts({CStringUtf8("127.0.0.1")});
    // The windows go before the manager they were given, whatever the outcome.
    const std::shared_ptr<void> cleanUp(nullptr, [this](void*) {
        if (window)
            window->destroyWindow();
        window.reset();
        vztest::settle();
        scl::IBanner::setRoomHosts({});
    });
    model->clientConfig().loadText(
        ("<mini-config><custom-options><option name=\"SupportMessageURL\" value=\"" +
         server.baseUrl() +
         "/report\"/></custom-options><rate-table/><spin-prize-table/>"
         "</mini-config>")
            .c_str());
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    const struct {
        int status;
        const char* body;
        bool taken;
    } cases[] = {
        {200, "ok:0:success", true},
        {200, "OK:0:SUCCESS", true},
        {200, "ok:1:refused", false},
        {500, "ok:0:success", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        server.route("POST", "/report", vztest::CScriptedReply::text(c.body, c.status));
        server.clearRequests();
        CTableInfo table = roomTable(0, 'N');
        table.tableId = ++m_tableId;
        g_tableId = m_tableId;
        model->tablesStore().applyTableInfo(table);
        window =
            std::make_unique<PokerWindow>(model.get(), pump.get(), &manager.appDialogs(), table);
        window->setDeleteWhenFinished(false);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated());
        draw(Turn{{1, 2, 8}, 0, 200, 1000});
        ASSERT_TRUE(window->tableChat().reportPlayerChat(1));
        EXPECT_TRUE(window->boxes.empty());  // nothing is told before the room answers
        ASSERT_TRUE(vztest::processUntil([&] { return !window->boxes.empty(); }));
        ASSERT_EQ(server.requestCount(), 1u);
        const auto fields = server.requests()[0].formFields;
        EXPECT_NE(std::find_if(
                      fields.begin(), fields.end(),
                      [](const auto& f) { return f.first == "channel" && f.second == "clients"; }),
                  fields.end());
        ASSERT_EQ(window->boxes.size(), 1u);
        EXPECT_EQ(window->boxes[0].icon, c.taken ? 1 : 3);
        EXPECT_EQ(window->boxes[0].text.find("-message."), std::string::npos);  // a sentence
        EXPECT_EQ(window->boxes[0].text,
                  window
                      ->getString(c.taken ? "dlg.table.report-player-chat-messages.msgbox-message"
                                          : "error-message.operation-failed")
                      .c_str());
        window->destroyWindow();
        window.reset();
        vztest::settle();
    }
}

}  // namespace
