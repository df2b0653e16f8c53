// The poker window's action area against a game room: the labels of the action buttons for
// the drawn state, the PlayEx each decision sends (funds, cards, the amount checks), the fold
// question, the pre-selected decisions, the pre-action texts, the carried check-box record and
// the options sent as PlayerCommands (screenshots under build/screenshots).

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
#include "app/manager/GameOptions.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "controls/richedit/QtCustomRichEdit.h"
#include "controls/web/Banner.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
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
#include "table/window/PokerOptionBoxRules.h"
#include "table/window/RummyTableDialog.h"
#include "table/window/TableCaptions.h"
#include "table/window/TableDialog.h"
#include "table/window/TableGameSelectorDialog.h"
#include "table/window/TableHotKeys.h"
#include "table/window/TableLeaving.h"
#include "table/window/TableSidePanels.h"
#include "table/window/TableSitOut.h"
#include "table/window/TableTournamentLevel.h"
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

namespace {

using namespace pokertest;

// The option boxes below the table read in one type, in each language: the sit-out box stood
// a size larger than the boxes in its row and column.
TEST_F(PokerActionsTest, TheOptionBoxesReadInOneType) {
    using P = forms::CPokerPlayDialog;
    openDealtIn();
    for (const char* language : {"", "de"}) {
        SCOPED_TRACE(language);
        std::optional<vztest::GermanTable> german;
        if (std::string(language) == "de") {
            german.emplace();
            window->rebuildLayout(true);  // as the switch does
        }
        const QFont own = window->commonControls().sitOutBox().window().font().qfont();
        int compared = 0;
        for (const int id : {P::kBlindBox, P::kAnteBox, P::kRunItTwiceBox, P::kWaitBigBlindBox,
                             P::kMuckBox, P::kSitOutNextBigBlindBox, P::kInsuranceBox}) {
            scl::ICheckBox* other = window->actionBoxes().box(id);
            if (other == nullptr || !other->window().isCreated())
                continue;
            ++compared;
            const QFont font = other->window().font().qfont();
            EXPECT_EQ(font.pointSizeF(), own.pointSizeF()) << id;
            EXPECT_EQ(font.pixelSize(), own.pixelSize()) << id;
            EXPECT_EQ(font.bold(), own.bold()) << id;
        }
        EXPECT_GE(compared, 4);
    }
}

TEST_F(PokerActionsTest, HotKeyTextsNameModifiersAndKey) {
    const struct {
        int key;
        int modifiers;
        const char* text;
    } cases[] = {
        {Qt::Key_T, 0, "T"},
        {Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier, "Shift+Ctrl+T"},
        {Qt::Key_PageUp, Qt::AltModifier, "Alt+PgUp"},
        {Qt::Key_F5, Qt::MetaModifier, "Meta+F5"},
        {Qt::Key_5, Qt::KeypadModifier, "5"},
        {Qt::Key_Up, 0, "Up"},
        {Qt::Key_LaunchMedia, Qt::ShiftModifier, "Shift+"},  // a key without a name
    };
    for (const auto& c : cases)
        EXPECT_EQ(forms::hotKeyText(c.key, c.modifiers).c_str(), std::string(c.text)) << c.text;
}

// The entry a fast-fold player takes next: the lowest he left below his entry count, else the
// one the room offers; a left mark above the count is no entry of his.
TEST(FurtherFastFoldEntry, TheLowestLeftEntryElseTheOneOffered) {
    const struct {
        std::uint32_t entryCnt;
        std::uint8_t leftMask;
        std::uint32_t offered;
        std::uint32_t taken;
    } cases[] = {
        {3, 0x5, 3, 0}, {3, 0x4, 3, 2}, {1, 0x0, 1, 1}, {2, 0x0, 2, 2}, {1, 0x2, 1, 1},
    };
    for (const auto& c : cases) {
        Zevaz::CTablePlayerInfo own;
        own.entryCnt = c.entryCnt;
        own.leavedEntriesMask = c.leftMask;
        own.extraEntryIdx = c.offered;
        EXPECT_EQ(forms::furtherEntryOf(own), c.taken)
            << c.entryCnt << " entries, left " << int(c.leftMask);
    }
}

// Resized by the player, the table closes its side panels; the first size a shown window gets
// closes nothing.
TEST_F(PokerActionsTest, AResizedTableClosesItsSidePanels) {
    open();
    draw(Turn{{}});
    const auto sidePanelOpen = [&] {
        auto* info = window->panelsHost().find<forms::CTableInfoPanel>();
        return info && !info->isPanelHidden();
    };
    window->sidePanels().toggleTableInfo();
    ASSERT_TRUE(sidePanelOpen());
    window->show(true);
    vztest::settle();
    EXPECT_TRUE(sidePanelOpen());

    const scl::CPosition frame = window->frameRect();
    window->resizeTo(frame.w + 60, frame.h + 40);
    ASSERT_TRUE(vztest::processUntil([&] { return window->frameRect().w != frame.w; }));
    vztest::settle();
    EXPECT_FALSE(sidePanelOpen());
}

// The pointer resting on the player's own seat shows his pocket cards of the hand once the
// seat no longer does (he folded); over another seat, beside every seat or out of the window it
// ends, and a move with a button held is no hover.
TEST_F(PokerActionsTest, HoveringTheOwnSeatPeeksAtItsCardsOfTheHand) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open();
    window->show(true);
    draw(Turn{});  // the player at seat 0 holds four cards
    window->walk().onDrawingGameStateChanged(true);
    gui::CGameDataHelperBase& helper = *window->gameData();
    EXPECT_EQ(helper.clientGameId, static_cast<int>(m_gameId));
    auto folded = turnState(Turn{}, m_gameId);
    folded->seats[0].cards = CCardsSet();
    model->gamesStore().appendGameState({}, *folded);
    helper.drawingState = folded;
    window->walk().onDrawingGameStateChanged(false);
    EXPECT_EQ(helper.clientGameId, static_cast<int>(m_gameId));  // still that hand's
    EXPECT_TRUE(helper.canPeekPocketCards(0));
    EXPECT_FALSE(helper.canPeekPocketCards(1));

    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const auto centre = [&](int seat) {
        return data.seats[static_cast<std::size_t>(data.seatToPlace(seat))].center();
    };
    QGraphicsScene& scene = *window->scene()->view()->scene();
    window->scene()->refresh(false);
    const int itemsWithoutCards = scene.items().size();
    window->onMouseMove(centre(0), true, false);
    EXPECT_FALSE(helper.peekPocketCards);
    window->onMouseMove(centre(1), false, false);
    EXPECT_FALSE(helper.peekPocketCards);
    window->onMouseMove(centre(0), false, false);
    EXPECT_TRUE(helper.peekPocketCards);
    EXPECT_GE(scene.items().size(), itemsWithoutCards + 4);
    window->onMouseMove(centre(1), false, false);
    EXPECT_FALSE(helper.peekPocketCards);
    window->onMouseMove(centre(0), false, false);
    EXPECT_TRUE(helper.peekPocketCards);
    window->onMouseMove(scl::CPoint(1, 1), false, false);
    EXPECT_FALSE(helper.peekPocketCards);
    EXPECT_EQ(scene.items().size(), itemsWithoutCards);
    // The pointer leaving the window ends it as well, though no move off the seat reached the
    // window (another window over the table took the pointer).
    window->onMouseMove(centre(0), false, false);
    ASSERT_TRUE(helper.peekPocketCards);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window->qtWidget(), &leave);
    EXPECT_FALSE(helper.peekPocketCards);
    EXPECT_EQ(scene.items().size(), itemsWithoutCards);

    // Two cards known are no peek: a Hold'em hand shows its cards only where they lie.
    auto twoCards = turnState(Turn{}, ++m_gameId);
    twoCards->seats[0].cards = CCardsSet(std::vector<CardCode>{10, 20});
    model->tablesStore().addGameKey(m_tableId, m_gameId, 0);
    model->gamesStore().appendGameState({}, *twoCards);
    helper.drawingState = twoCards;
    window->walk().onDrawingGameStateChanged(true);
    twoCards = turnState(Turn{}, m_gameId);
    twoCards->seats[0].cards = CCardsSet();
    model->gamesStore().appendGameState({}, *twoCards);
    helper.drawingState = twoCards;
    window->onMouseMove(centre(0), false, false);
    EXPECT_FALSE(helper.peekPocketCards);
}

// At a club table whose seats the player decides on (he made the table) the window asks the
// room who asks to play there; the window of a player without that say does not.
TEST_F(PokerActionsTest, AClubTablesMakerHearsWhoAsksToPlay) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    const auto openClubTable = [&](std::uint32_t creator) {
        CTableInfo table = roomTable(0, 'N');
        table.tableId = ++m_tableId;
        g_tableId = m_tableId;
        table.club = 77;
        table.creatorId = creator;
        model->tablesStore().applyTableInfo(table);
        window = std::make_unique<PokerWindow>(model.get(), pump.get(), nullptr, table);
        window->setDeleteWhenFinished(false);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated());
    };
    openClubTable(kPlayer + 7);
    openClubTable(kPlayer);
    namespace k = keys::getClubTableParticipationRequestList;
    const auto asked = lobby.waitForType(k::tableId.typeId, 1);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].message->get(k::tableId), m_tableId);
    EXPECT_EQ(asked[0].message->get(k::clubId), 77u);
}

// The mini games window opens beside the table for a logged-in player, with the table's money
// in its page address, follows the table when it moves and closes with the hide command.
TEST_F(PokerActionsTest, TheMiniGamesWindowOpensBesideTheTableAndCloses) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open();
    window->setRect(scl::CPosition(20, 20, 500, 380));
    window->show(true);
    using Common = forms::CTableDialogCommon;
    window->miniGames().onButton(Common::kShowMiniGamesId);
    forms::CCasinoMiniGamesDialog* mini = window->miniGames().dialog();
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->isCreated());
    EXPECT_EQ(mini->ownerDialog(), static_cast<gui::IZevazDialog*>(window.get()));
    const std::string source = mini->banner()->configuredUrl().c_str();
    EXPECT_NE(source.find("widget-mini-games%5BmoneyType%5D=80"), std::string::npos) << source;
    window->miniGames().onButton(Common::kShowMiniGamesId);
    EXPECT_EQ(window->miniGames().dialog(), mini);  // still the one window

    const auto besideTheTable = [&] {
        const scl::CPosition table = window->getExtendedFrameBounds();
        return mini->getFrameRect().y == window->getFrameRect().y &&
               mini->getExtendedFrameBounds().x == table.x + table.w;
    };
    EXPECT_TRUE(vztest::processUntil(besideTheTable));
    window->setRect(scl::CPosition(60, 40, 500, 380));
    EXPECT_TRUE(vztest::processUntil(besideTheTable));

    window->miniGames().onButton(Common::kHideMiniGamesId);
    EXPECT_TRUE(vztest::processUntil([&] { return window->miniGames().dialog() == nullptr; }));
    vztest::settle();  // the closed window deletes itself on a later turn
}

// The window holds its table's game server while it is open and lets go when it closes.
TEST_F(PokerActionsTest, TheWindowHoldsItsTablesServerWhileOpen) {
    open();
    ASSERT_FALSE(window->gameServerRef().isEmpty());
    EXPECT_EQ(window->gameServerRef().server(), gameRef.server());
    window->closeDialog(-1);
    EXPECT_TRUE(vztest::processUntil([&] { return window->gameServerRef().isEmpty(); }));
}

// A tournament table's title names the blinds now and next where the skin words them; a cash
// table's title names its caption.
TEST_F(PokerActionsTest, ATournamentTitleNamesTheBlindsWhereTheSkinWordsThem) {
    const auto openWith = [&](std::uint32_t tournament) {
        CTableInfo table = roomTable(0, 'N');
        table.tableId = ++m_tableId;
        g_tableId = m_tableId;
        table.tour = tournament;
        model->tablesStore().applyTableInfo(table);
        window = std::make_unique<PokerWindow>(model.get(), pump.get(), nullptr, table);
        window->extraTexts = {{"dlg.table.window-caption.table-name-extended", "%1 | %2"},
                              {"dlg.table.window-caption.table-current-blind", "Blinds"},
                              {"dlg.table.window-caption.table-next-blind", "next"}};
        window->setDeleteWhenFinished(false);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated());
        window->labels().updateTableLabels();
    };
    const auto title = [&] {
        CStringUtf8 text;
        window->getText(text);
        return std::string(text.c_str());
    };
    openWith(0);
    EXPECT_NE(title().find(" | "), std::string::npos) << title();
    EXPECT_EQ(title().find("Blinds"), std::string::npos) << title();
    openWith(907);
    const std::string blinds =
        window->captions().formatTableText("%1 %2; %3 %4", "Blinds", "next").c_str();
    EXPECT_NE(blinds.find("; next"), std::string::npos) << blinds;
    const std::size_t at = title().find(" | ");
    ASSERT_NE(at, std::string::npos) << title();
    EXPECT_EQ(title().substr(at + 3), blinds);
}

// Without the skin's extended title, a tournament table's title names its tournament before
// the level lines its caption holds, starting with no blank, and a cash table's is its caption.
TEST_F(PokerActionsTest, ATournamentTitleNamesItsTournamentBeforeItsLevel) {
    Zevaz::CTournamentInfo listed;
    listed.id = 908;
    listed.name = "Quick Six";
    model->tournamentsStore().applyListedTournament(listed);
    const auto titleOf = [&](std::uint32_t tournament) {
        CTableInfo table = roomTable(0, 'N');
        table.tableId = ++m_tableId;
        g_tableId = m_tableId;
        table.tour = tournament;
        table.name = "Table 3";
        model->tablesStore().applyTableInfo(table);
        window = std::make_unique<PokerWindow>(model.get(), pump.get(), nullptr, table);
        window->setDeleteWhenFinished(false);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        EXPECT_TRUE(window->isCreated());
        window->labels().updateTableLabels();
        CStringUtf8 text;
        window->getText(text);
        return std::string(text.c_str());
    };
    const std::string tournament = titleOf(908);
    EXPECT_EQ(tournament.rfind("Quick Six", 0), 0u) << tournament;
    EXPECT_EQ(tournament.find("  "), std::string::npos) << tournament;
    EXPECT_EQ(tournament.back() == ' ', false) << tournament;
    const std::string cash = titleOf(0);
    EXPECT_EQ(cash.rfind("Table 3", 0), 0u) << cash;
}

// A mixed table's title is the mixed caption without a stakes line, whether the record shows
// the mix ('#') or the game of the moment with the mix's name; it names the game played now.
TEST_F(PokerActionsTest, AMixedTableTitleNamesTheGamePlayedNow) {
    const auto openMixed = [&](std::int32_t letter, const char* mixName) {
        CTableInfo table = roomTable(0, 'L', letter);
        table.tableId = ++m_tableId;
        g_tableId = m_tableId;
        table.mixedGameTypeName = mixName;
        model->tablesStore().applyTableInfo(table);
        window = std::make_unique<PokerWindow>(model.get(), pump.get(), nullptr, table);
        window->extraTexts = {{"dlg.table.window-caption.base.stakes", "Stakes %1"},
                              {"dlg.table.window-caption.base.mixed-table", "Mix[%1]"}};
        window->setDeleteWhenFinished(false);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated());
    };
    const auto title = [&] {
        window->labels().updateTableLabels();
        CStringUtf8 text;
        window->getText(text);
        return std::string(text.c_str());
    };
    const auto gameName = [](std::int32_t letter) {
        return std::string(enumConverter(EEnumConverter::GameType).byValue(letter).text.c_str());
    };
    openMixed('H', "HORSE");
    EXPECT_EQ(title().find("Stakes"), std::string::npos) << title();
    EXPECT_EQ(title().rfind("Mix[", 0), 0u) << title();
    openMixed('#', "");
    window->gameData()->tableInfo.GT = 'O';  // the hand now dealt is Omaha
    EXPECT_NE(title().find(gameName('O')), std::string::npos) << title();
    EXPECT_EQ(title().find(gameName('#')), std::string::npos) << title();
    openMixed('H', "");  // a table of one game keeps its stakes line
    EXPECT_NE(title().find("Stakes"), std::string::npos) << title();
}

// The pointer turns into a pointing hand over a seat the player may take and back off it.
TEST_F(PokerActionsTest, ThePointerPointsAtASeatThePlayerMayTake) {
    openDealtIn();
    auto watching = turnState(Turn{}, m_gameId);
    watching->clientIdx = kNoSeat;
    watching->seats[0] = CClientSeat();
    window->gameData()->drawingState = watching;
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const auto place = [&](int seat) {
        return data.seats[static_cast<std::size_t>(data.seatToPlace(seat))];
    };
    QWidget* form = window->qtWidget();
    ASSERT_NE(form, nullptr);
    using Common = forms::CTableDialogCommon;
    window->onMouseMove(place(3).emptySeatRect.center(), false, false);
    EXPECT_EQ(window->hoverCursor(), Common::kHoverFreeSeat);
    EXPECT_EQ(form->cursor().shape(), Qt::PointingHandCursor);
    window->onMouseMove(place(1).center(), false, false);  // another player's seat
    EXPECT_EQ(window->hoverCursor(), Common::kHoverNone);
    EXPECT_NE(form->cursor().shape(), Qt::PointingHandCursor);
}

// The continuous-play box of a Chinese table asks to go on to the next hand while a hand is
// dealt, and to be ready between hands.
TEST_F(PokerActionsTest, TheContinuousPlayBoxNamesWhatItDoesNow) {
    editTable = [](CTableInfo& table) { table.chineseContinuousPlay = 'D'; };
    open(0, 'N', 0, 'F');
    draw(Turn{});
    scl::ICheckBox* box = window->actionBoxes().box(forms::CPokerPlayDialog::kAutoConfirmBox);
    ASSERT_NE(box, nullptr);
    std::int64_t now = 0;
    window->setClock([&now] { return now; });
    for (const std::int32_t tableState : {0, 1, 2, 3, 0}) {
        SCOPED_TRACE(tableState);
        auto state = std::make_shared<CClientGameState>(
            *dynamic_cast<const CClientGameState*>(window->gameData()->drawingState.get()));
        state->tableState = tableState;
        window->gameData()->drawingState = state;
        now += 1000;
        window->refresh();
        EXPECT_EQ(box->window().text(),
                  window->getString(tableState != 0 ? "dlg.table.chk-auto-continue"
                                                    : "dlg.table.chk-auto-ready"));
    }
    EXPECT_EQ(window->getString("dlg.table.chk-auto-continue"), "Continue automatically");
    editTable = nullptr;
}

// The hot-key frame colour the application gives the window reaches its scene, also after the
// form is built again.
TEST_F(PokerActionsTest, TheHotKeyFrameColourReachesTheScene) {
    open();
    cc::ITableWindow& table = *window;
    table.setFrameColour(0xFF0000FFu);
    ASSERT_NE(window->scene(), nullptr);
    EXPECT_EQ(window->scene()->coloredFrameColor(), 0xFF0000FFu);
    window->createControls();
    ASSERT_NE(window->scene(), nullptr);
    EXPECT_EQ(window->scene()->coloredFrameColor(), 0xFF0000FFu);
}

// The program's windows as a table sees them: the password prompt answers with the typed
// password, the skinned boxes are recorded with their settings key.
class PromptWindows : public cc::IAppWindows {
public:
    void showBox(EBox, const CStringUtf8&, const CStringUtf8&, bool) override {}
    void askYesNo(const CStringUtf8&, const CStringUtf8&, std::function<void(bool)>) override {}
    bool hasMainWindow() const override { return false; }
    void closeMainWindow(int) override {}
    void openInBrowser(const CStringUtf8& address) override { web.push_back(address.c_str()); }
    void showActivateAccountDialog() override {}
    bool showTfaCodeDialog() override { return false; }
    void showForgotPasswordPage(const CStringUtf8&) override {}
    void setBusyCursor(bool) override {}
    void askTablePassword(cdm::CClientDataModel*, cc::CNotificationPump*,
                          const CTableInfoPermanent&, gui::IZevazDialog*,
                          std::function<void(bool, const CStringUtf8&)> answered) override {
        ++prompts;
        if (holdAnswers)
            held.push_back(std::move(answered));
        else
            answered(true, "typed-secret");
    }
    void showSkinnedMessageBoxWithCheck(gui::IZevazDialog*, const CStringUtf8& layout,
                                        const CStringUtf8&, const CStringUtf8&,
                                        const CStringUtf8& settingsKey,
                                        const CStringUtf8&) override {
        boxes.push_back(std::string(layout.c_str()) + " " + settingsKey.c_str());
    }
    int prompts = 0;
    std::vector<std::string> boxes;
    // The pages opened in the browser.
    std::vector<std::string> web;
    // The prompts stay open until the test answers them.
    bool holdAnswers = false;
    std::vector<std::function<void(bool, const CStringUtf8&)>> held;
};

// The bank-up information button and the table menu's statistics entry open in the browser the
// pages the room's configuration names for them; where it names none, nothing opens.
TEST_F(PokerActionsTest, TheBankUpAndStatisticsLinksOpenTheRoomsPages) {
    PromptWindows windows;
    cc::CAppManager manager(nullptr, &windows);
    CTableInfo table = roomTable(0, 'N');
    table.tableId = ++m_tableId;
    g_tableId = m_tableId;
    model->tablesStore().applyTableInfo(table);
    auto opened =
        std::make_unique<PokerWindow>(model.get(), pump.get(), &manager.appDialogs(), table);
    opened->setDeleteWhenFinished(false);
    opened->openTable(table, 0, false);
    opened->createTopLevel(nullptr);
    ASSERT_TRUE(opened->isCreated());
    using P = forms::CPokerPlayDialog;
    opened->bankUpInfo().open();
    opened->contextMenu()->run(P::kMenuAboutStatistics, 255);
    EXPECT_TRUE(windows.web.empty());

    model->clientConfig().loadText(
        "<mini-config><custom-options>"
        "<option name=\"BankUpInfoURL\" value=\"https://pages.example.net/bank-up\"/>"
        "<option name=\"AboutStatisticsURL\" value=\"https://pages.example.net/statistics\"/>"
        "</custom-options><rate-table/><spin-prize-table/></mini-config>");
    opened->bankUpInfo().open();
    opened->contextMenu()->run(P::kMenuAboutStatistics, 255);
    ASSERT_EQ(windows.web.size(), 2u);
    EXPECT_EQ(windows.web[0].rfind("https://pages.example.net/bank-up", 0), 0u) << windows.web[0];
    EXPECT_EQ(windows.web[1].rfind("https://pages.example.net/statistics", 0), 0u)
        << windows.web[1];
    opened->destroyWindow();
    opened.reset();
    vztest::settle();
}

// Joining the wait list of a protected table asks the password and joins with it; the bounty
// box offers to stay away and stays away once the player chose so.
TEST_F(PokerActionsTest, AProtectedWaitListAsksThePasswordAndTheBountyBoxCanStayAway) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    PromptWindows prompts;
    cc::CAppManager manager(nullptr, &prompts);
    CTableInfo table = roomTable(0x1, 'N');
    table.tableId = ++m_tableId;
    g_tableId = m_tableId;
    model->tablesStore().applyTableInfo(table);
    auto protectedTable =
        std::make_unique<PokerWindow>(model.get(), pump.get(), &manager.appDialogs(), table);
    protectedTable->setDeleteWhenFinished(false);
    protectedTable->openTable(table, 0, false);
    protectedTable->createTopLevel(nullptr);
    ASSERT_TRUE(protectedTable->isCreated());
    protectedTable->seatControls().joinWaitList();
    EXPECT_EQ(prompts.prompts, 1);
    const auto joins = game.waitForType(keys::JoinWaitList::tableId.typeId, 1);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].message->get(keys::JoinWaitList::password), "typed-secret");

    const auto bounty = [&] {
        auto message = cdm::newMessage(keys::TableEvent::event.typeId);
        CTableEvent event;
        event.tableId = m_tableId;
        event.eventType = 16;
        event.text = "Bounty won";
        message->set(keys::TableEvent::event, event);
        cdm::CNotification notice(cdm::ntMessage);
        notice.setReply(std::move(message));
        protectedTable->onNotification(&notice);
    };
    cc::CAppSettings().setBool("BountyMsgBox", false);
    bounty();
    EXPECT_EQ(prompts.boxes, std::vector<std::string>{"/bounty-msgbox BountyMsgBox"});
    cc::CAppSettings().setBool("BountyMsgBox", true);
    bounty();
    EXPECT_EQ(prompts.boxes.size(), 1u);
    cc::CAppSettings().setBool("BountyMsgBox", false);
    protectedTable->destroyWindow();
    protectedTable.reset();
    vztest::settle();
}

// Two password prompts open at once: the first answer joins the wait list, the second finds
// the player on it and sends nothing more.
TEST_F(PokerActionsTest, APasswordPromptAnsweredAfterJoiningSendsNothingMore) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    PromptWindows prompts;
    prompts.holdAnswers = true;
    cc::CAppManager manager(nullptr, &prompts);
    CTableInfo table = roomTable(0x1, 'N');
    table.tableId = ++m_tableId;
    g_tableId = m_tableId;
    model->tablesStore().applyTableInfo(table);
    window = std::make_unique<PokerWindow>(model.get(), pump.get(), &manager.appDialogs(), table);
    window->setDeleteWhenFinished(false);
    window->openTable(table, 0, false);
    window->createTopLevel(nullptr);
    ASSERT_TRUE(window->isCreated());
    window->seatControls().joinWaitList();
    window->seatControls().joinWaitList();
    ASSERT_EQ(prompts.held.size(), 2u);
    prompts.held[0](true, "typed-secret");
    ASSERT_EQ(game.waitForType(keys::JoinWaitList::tableId.typeId, 1).size(), 1u);
    model->tablesStore().addToWaitList(m_tableId, kPlayer, "Me", "", "");
    prompts.held[1](true, "typed-secret");
    // Messages arrive in order: once this one is in, a second JoinWaitList would be too.
    model->tableRequests().requestReturnFromAway(m_tableId, 0, nullptr);
    ASSERT_FALSE(game.waitForType(17, 1).empty());
    EXPECT_EQ(game.waitForType(keys::JoinWaitList::tableId.typeId, 1).size(), 1u);
    window->destroyWindow();
    window.reset();
    vztest::settle();
}

TEST_F(PokerActionsTest, OptionsGoToTheServerAsPlayerCommands) {
    open(0x20);
    draw(Turn{{}});
    game.clearReceived();
    const auto commands = [&](std::size_t count) {
        std::vector<std::int32_t> out;
        for (const auto& got : game.waitForType(161, count, std::chrono::milliseconds(3000)))
            out.push_back(got.message->get(keys::PlayerCommand::command));
        game.clearReceived();
        return out;
    };
    struct Case {
        const char* name;
        gui::EGameOption option;
        bool value;
        std::vector<std::int32_t> sent;
    };
    const Case cases[] = {
        {"muck on", gui::goMuckLosingHand, true, {12, 3}},
        {"muck off", gui::goMuckLosingHand, false, {13, 4}},
        {"straddle on", gui::goAutoStraddle, true, {26}},
        {"straddle off", gui::goAutoStraddle, false, {28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->setOption(c.option, c.value);
        EXPECT_EQ(commands(c.sent.size()), c.sent);
    }
    // Blinds while their box is hidden only store the option.
    ASSERT_NE(window->actionBoxes().box(forms::CPokerPlayDialog::kBlindBox), nullptr);
    window->actionBoxes().box(forms::CPokerPlayDialog::kBlindBox)->window().show(false);
    window->setOption(gui::goAutoPostBlinds, false);
    EXPECT_TRUE(commands(1).empty());
    EXPECT_FALSE(window->option(gui::goAutoPostBlinds));
}

// Where the table offers all-in insurance the seated player's choice goes to the room: from
// the box (the table menu relays to it), once he sits down after his other standing choices,
// and a club table starts with it on. Elsewhere there is no box and nothing is sent.
TEST_F(PokerActionsTest, TheInsuranceChoiceGoesToTheRoomWhereTheTableOffersIt) {
    using P = forms::CPokerPlayDialog;
    const auto commands = [&](std::size_t count) {
        std::vector<std::int32_t> out;
        for (const auto& got : game.waitForType(161, count, std::chrono::milliseconds(3000)))
            out.push_back(got.message->get(keys::PlayerCommand::command));
        game.clearReceived();
        return out;
    };
    open();
    draw(Turn{{}});
    EXPECT_EQ(window->actionBoxes().box(P::kInsuranceBox), nullptr);
    window->destroyWindow();

    open(0x4000);
    draw(Turn{{}});
    scl::ICheckBox* insurance = window->actionBoxes().box(P::kInsuranceBox);
    ASSERT_NE(insurance, nullptr);
    EXPECT_FALSE(insurance->isChecked());
    game.clearReceived();
    insurance->setChecked(true, true);
    EXPECT_EQ(commands(1), std::vector<std::int32_t>{35});

    // The table menu's item works the box.
    auto* menuButton = dynamic_cast<scl::IButton*>(window->findChildById(11707));
    ASSERT_NE(menuButton, nullptr);
    menuButton->click();
    auto* menu = window->panelsHost().find<forms::CTableMenuPanel>();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> boxes;
    menu->setInfoBox(
        [&](const CStringUtf8& text, const CStringUtf8&) { boxes.push_back(text.c_str()); });
    scl::ICheckBox* item = menu->checkItem(P::kInsuranceBox);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked());
    item->setChecked(false, false);
    menu->onCheckBoxClicked(item);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(insurance->isChecked());
    EXPECT_EQ(commands(1), std::vector<std::int32_t>{36});

    // Seated: blinds, wait for the big blind, then insurance.
    insurance->setChecked(true, false);
    cdm::CNotification seated(51, m_tableId);
    seated.setUintParam(0);
    window->onNotification(&seated);
    EXPECT_EQ(commands(3), (std::vector<std::int32_t>{11, 1, 35}));
    window->destroyWindow();

    editTable = [](CTableInfo& table) { table.club = 7; };
    game.clearReceived();
    open(0x4000);
    ASSERT_NE(window->actionBoxes().box(P::kInsuranceBox), nullptr);
    EXPECT_TRUE(window->actionBoxes().box(P::kInsuranceBox)->isChecked());
    EXPECT_TRUE(commands(1).empty());  // checked at opening, nothing sent
}

// The rabbit-hunting button names the price where the table charges one.
TEST_F(PokerActionsTest, TheRabbitHuntingButtonNamesItsPrice) {
    const struct {
        const char* name;
        std::uint32_t flags;
        std::int64_t price;
        bool priced;
    } cases[] = {
        {"free", 0, 0, false},
        {"priced table, no price", 0x20000, 0, false},
        {"a price the table does not charge", 0, 150, false},
        {"priced", 0x20000, 150, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editTable = [&c](CTableInfo& table) { table.rabbitHuntingPrice = c.price; };
        open(c.flags);
        scl::IWindow& rabbit = window->boundControls().rabbitHunting->window();
        ASSERT_TRUE(rabbit.isCreated());
        const CStringUtf8 expected =
            c.priced ? formatWithArg1(window->getString("dlg.table.btn-rabbit-hunting-with-price"),
                                      utils::formatFunds(150, 'P', true, true, false))
                     : window->getString("dlg.table.btn-rabbit-hunting");
        EXPECT_EQ(std::string(rabbit.text().c_str()), std::string(expected.c_str()));
        if (c.priced)
            EXPECT_NE(std::string(rabbit.text().c_str())
                          .find(utils::formatFunds(150, 'P', true, true, false).c_str()),
                      std::string::npos);
        window->destroyWindow();
    }
    editTable = nullptr;
}

// The dealer-chat box goes with the record as well (its own byte), and the option it shows
// follows it at the other table.
TEST_F(PokerActionsTest, TheDealerChatBoxCarriesToAnotherTable) {
    using P = forms::CPokerPlayDialog;
    open(0, 'N', 0, 'F');  // a skin layout with the box
    ASSERT_TRUE(window->formChat().dealerChatBox().window().isCreated());
    EXPECT_TRUE(window->formChat().dealerChatBox().isChecked());
    window->formChat().dealerChatBox().setChecked(false, false);
    window->setOption(gui::goDisableDealerChatMessages, true);
    P::CheckBoxRecord record{};
    record[P::kDealerChatByte] = 1;
    window->commonControls().saveCheckBoxStates(record);
    EXPECT_EQ(record[P::kDealerChatByte], 0);
    const cc::AutoActionStates states = window->autoActions().getAutoActionStates();
    EXPECT_EQ(states.count("chkdealerchat"), 1u);
    window->destroyWindow();

    open(0, 'N', 0, 'F');
    EXPECT_TRUE(window->formChat().dealerChatBox().isChecked());
    window->autoActions().setAutoActionStates(states);
    EXPECT_FALSE(window->formChat().dealerChatBox().isChecked());
    EXPECT_TRUE(window->option(gui::goDisableDealerChatMessages));
}

TEST_F(PokerActionsTest, Screenshots) {
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    open();
    draw(Turn{{1, 3, 9}, 100, 200, 4000, 100, 0});
    window->show(true);
    vztest::settle();
    EXPECT_TRUE(window->qtWidget()->grab().toImage().save(dir + "/table_window_players_turn.png"));

    Turn waiting{{}, 0, 200, 1000, 100, 0, 5000, 0, 300};
    auto other = turnState(waiting, ++m_gameId);
    other->activeIdx = 1;
    other->flags |= state_flags::kA;
    model->tablesStore().addGameKey(m_tableId, m_gameId, 0);
    model->gamesStore().appendGameState({}, *other);
    window->gameData()->drawingState = other;
    window->playParts().updateOptionBoxes();
    window->preActions().update();
    window->actionArea().setActionControls(true);
    window->preActions().update();
    vztest::settle();
    EXPECT_TRUE(window->qtWidget()->grab().toImage().save(dir + "/table_window_pre_actions.png"));
}

TEST_F(PokerActionsTest, LeavingWhileSeatedAsksAndTheLastYesEndsTheProgram) {
    forms::CTableLeaving& leaving = forms::tableLeaving();
    int mainResult = 0;
    leaving.closeMainWindow = [&](int result) { mainResult = result; };
    // When the player asks the main window for the exit: before the table's close, or while its
    // question is open.
    enum Exit { kNoExit, kExitBefore, kExitWhileAsked };
    struct Case {
        const char* name;
        int code;
        bool seated;
        Exit exit;
        int answer;
        bool asked;
        bool closes;
        int mainResult;
        bool exitAfter;
    };
    const Case cases[] = {
        {"not seated never asks", 0, false, kNoExit, scl::kBoxNo, false, true, 0, false},
        {"the program's exit never asks", 7, true, kExitBefore, scl::kBoxNo, false, true, 0, true},
        {"-1 never asks", -1, true, kNoExit, scl::kBoxNo, false, true, 0, false},
        {"a pending exit closes the table itself", 0, true, kExitBefore, scl::kBoxYes, false, false,
         0, true},
        {"No stays and cancels the exit", 0, true, kExitWhileAsked, scl::kBoxNo, true, false, 0,
         false},
        {"Yes leaves", 0, true, kNoExit, scl::kBoxYes, true, true, 0, false},
        {"the last Yes of an exit ends the main window with 7", 0, true, kExitWhileAsked,
         scl::kBoxYes, true, true, 7, true},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Turn turn;
        draw(turn);
        if (!c.seated) {
            auto state = turnState(turn, m_gameId);
            state->clientIdx = 255;
            window->gameData()->drawingState = state;
        }
        leaving.exitRequested = c.exit == kExitBefore;
        if (c.exit == kExitWhileAsked)
            window->whileAsked = [&leaving] { leaving.exitRequested = true; };
        mainResult = 0;
        window->questions.clear();
        window->answer = c.answer;
        EXPECT_EQ(window->canClose(c.code), c.closes);
        window->whileAsked = nullptr;
        EXPECT_EQ(!window->questions.empty(), c.asked);
        if (c.asked) {
            EXPECT_EQ(window->questions[0],
                      window->getString("confirmation-message.table.leave").c_str());
        }
        EXPECT_EQ(mainResult, c.mainResult);
        EXPECT_EQ(leaving.exitRequested, c.exitAfter);
        EXPECT_EQ(leaving.openQuestions, 0);
        EXPECT_TRUE(window->leaveButton().window().isEnabled());
    }
    leaving = forms::CTableLeaving();
    // Closing gives the table up.
    game.clearReceived();
    window->onClose(0);
    const auto left = game.waitForType(10);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].message->get(keys::LeaveTable::tableId), m_tableId);
}

// The leave question shows over the table; No keeps the player seated (screenshot under
// build/screenshots).
TEST_F(PokerActionsTest, TheLeaveQuestionShowsOverTheTable) {
    open();
    draw(Turn{});
    window->show(true);
    vztest::settle();
    window->realBoxes = true;
    QImage shot;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QDialog*>(widget);
            if (!box || !box->isVisible() || widget == window->qtWidget())
                continue;
            watcher.stop();
            shot = window->qtWidget()->grab().toImage();
            const QImage question = box->grab().toImage();
            QPainter painter(&shot);
            painter.drawImage((shot.width() - question.width()) / 2,
                              (shot.height() - question.height()) / 2, question);
            painter.end();
            box->reject();
            return;
        }
    });
    watcher.start();
    EXPECT_FALSE(window->canClose(0));
    ASSERT_EQ(window->questions.size(), 1u);
    EXPECT_EQ(window->questions[0], window->getString("confirmation-message.table.leave").c_str());
    ASSERT_FALSE(shot.isNull());
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/table_window_leave_question.png"));
}

// The table menu's Leave and Lobby buttons run the window's own: the lobby button's exit panel,
// the leave question, and Yes gives the seat up. The menu handed over its own buttons, which
// the window did not know, so both did nothing.
TEST_F(PokerActionsTest, TheTableMenusLeaveAndLobbyButtonsRunTheWindowsOwn) {
    open();
    draw(Turn{});
    const auto clickInMenu = [&](int id) {
        auto* menuButton = dynamic_cast<scl::IButton*>(window->findChildById(11707));
        ASSERT_NE(menuButton, nullptr);
        menuButton->click();
        auto* menu = window->panelsHost().find<forms::CTableMenuPanel>();
        ASSERT_NE(menu, nullptr);
        scl::IButton* item = menu->button(id);
        ASSERT_NE(item, nullptr) << id;
        item->click();
    };
    ASSERT_NO_FATAL_FAILURE(clickInMenu(11612));
    EXPECT_NE(window->panelsHost().find<forms::CTableExitPanel>(), nullptr);
    EXPECT_TRUE(window->questions.empty());

    window->answer = scl::kBoxNo;
    ASSERT_NO_FATAL_FAILURE(clickInMenu(7));
    ASSERT_TRUE(vztest::processUntil([&] { return !window->questions.empty(); }));
    ASSERT_EQ(window->questions.size(), 1u);
    EXPECT_EQ(window->questions[0], window->getString("confirmation-message.table.leave").c_str());
    EXPECT_TRUE(window->isCreated());

    game.clearReceived();
    window->answer = scl::kBoxYes;
    ASSERT_NO_FATAL_FAILURE(clickInMenu(7));
    EXPECT_TRUE(vztest::processUntil([&] { return window->questions.size() == 2u; }));
    const auto left = game.waitForType(10);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].message->get(keys::LeaveTable::tableId), m_tableId);
}

// With activation on mouse move, the pointer crossing the table does not take the player away
// from this table's hand selector; over another table's selector it brings the table forward.
TEST_F(PokerActionsTest, HoverActivationSparesTheTablesOwnSelector) {
    open();
    gui::CTableHotKeysOptions hotKeys = window->tableHotKeys();
    hotKeys.setValue(
        static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_ActivateTableOnMouseMove")), "1");
    window->setTableHotKeys(hotKeys);
    window->show(true);
    for (const bool ownTable : {true, false}) {
        SCOPED_TRACE(ownTable);
        forms::CTableGameSelectorDialog selector(gui::tableModelPartsOf(model.get()), pump.get(),
                                                 {}, ownTable ? m_tableId : m_tableId + 100, 0, 0);
        selector.setDeleteWhenFinished(false);
        selector.createTopLevel(nullptr);
        ASSERT_TRUE(selector.isCreated());
        static_cast<scl::IWindow&>(selector).show(true);
        selector.qtWidget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(selector.qtWidget()));
        window->onMouseMove(scl::CPoint(300, 300), false, false);
        if (ownTable) {
            vztest::settle();
            EXPECT_TRUE(selector.qtWidget()->isActiveWindow());
            EXPECT_FALSE(window->isActiveWindow(false));
        } else {
            EXPECT_TRUE(vztest::processUntil([&] { return window->isActiveWindow(false); }));
        }
        selector.destroyWindow();
    }
}

// Hiding a player's picture, or showing it again, changes his seat at once: it waited for the
// next hand.
TEST_F(PokerActionsTest, HidingAPlayersPictureChangesHisSeatAtOnce) {
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    const CStringUtf8 base(pictures.path().toUtf8().constData());
    const QString file = QString::fromUtf8(gui::avatarLocalPath(base, 7).c_str());
    QDir().mkpath(QFileInfo(file).path());
    QImage red(60, 60, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(file));
    open();
    window->avatars().setBaseFolder(base);
    draw(Turn{});
    auto state = std::const_pointer_cast<CClientGameState>(
        std::dynamic_pointer_cast<const CClientGameState>(window->gameData()->drawingState));
    ASSERT_NE(state, nullptr);
    state->seats[1].avt = 7;
    window->avatars().refreshSeatAvatars(false);
    const auto picture = [&] {
        return window->graphicsData()->seatRecord(1).positions.avatarImage.pixmap().toImage();
    };
    const QImage shown = picture();
    ASSERT_FALSE(shown.isNull());
    window->setPlayerFlag(gui::plHidePlayerAvatar, kPlayer + 1, true);
    EXPECT_NE(picture(), shown);
    window->setPlayerFlag(gui::plHidePlayerAvatar, kPlayer + 1, false);
    EXPECT_EQ(picture(), shown);
    window->destroyWindow();
}

// The break's countdown reads with its title ("Break in:3m 20s"); neither the title label
// beside it nor the table's information text on the felt says "Break in" a second time. A
// level that tells no break ahead shows no countdown, on the felt neither.
TEST_F(PokerActionsTest, TheBreakCountdownSaysBreakInOnce) {
    const struct {
        const char* name;
        std::int32_t breakTime;
        std::int32_t resumeTime;
        const char* shown;
    } cases[] = {
        {"a break in minutes", 200, 380, "Break in:3"},
        {"no break told", 0, 0, nullptr},
    };
    std::uint32_t id = 940;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeRebuyTournament(++id, 6000);
        CTournamentLevelInfo level;
        level.smallBlind = 100;
        level.bigBlind = 200;
        level.nextSmallBlind = 150;
        level.nextBigBlind = 300;
        level.levelTime = 250;
        level.breakTime = c.breakTime;
        level.resumeTime = c.resumeTime;
        storeLevel(id, level);
        open(0, 'N', id);
        draw(Turn{});
        window->levelArea().updateStakesTexts();
        window->labels().updateTableLabels();
        scl::IWindow* countdown = window->findChildById(11645);
        scl::IWindow* title = window->findChildById(11644);
        ASSERT_NE(countdown, nullptr);
        ASSERT_NE(title, nullptr);
        const std::string shown = countdown->text().c_str();
        EXPECT_FALSE(title->isVisible());
        CStringUtf8 info;
        window->graphicsData()->tableInfo.getText(info);
        const std::string felt = info.c_str();
        if (c.shown == nullptr) {
            EXPECT_FALSE(countdown->isVisible()) << shown;
            EXPECT_EQ(felt.find("Break in"), std::string::npos) << felt;
            EXPECT_NE(felt.find("Level"), std::string::npos) << felt;
            window->destroyWindow();
            continue;
        }
        EXPECT_EQ(shown.rfind(c.shown, 0), 0u) << shown;
        EXPECT_TRUE(countdown->isVisible());
        const std::size_t first = felt.find("Break in");
        ASSERT_NE(first, std::string::npos) << felt;
        EXPECT_EQ(felt.find("Break in", first + 1), std::string::npos) << felt;
        EXPECT_NE(felt.find(shown), std::string::npos) << felt;
        window->destroyWindow();
    }
}

// A re-entry seats the player's new entry at the table his old one left: the application
// hands the open window the new entry, and from then on the window is the new entry's. The
// old entry's dialogs close; the buttons follow the new entry's status and send its requests;
// the room's table events, rebuy answers and chat for the old entry are no longer its own.
TEST_F(PokerActionsTest, AReentryMovesTheOpenWindowToTheNewEntry) {
    constexpr std::uint32_t kTournament = 930;
    constexpr std::uint32_t kNewEntry = 1;
    // The old entry is out; the new one may buy a rebuy at once.
    addRebuyTournament(kTournament, kNewEntry);
    game.answerWith(cdm::mtChat, cdm::mtResult);
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    open(0, 'N', kTournament);
    window->show(true);
    drawBetweenHands();
    window->setClock([] { return std::int64_t{0}; });
    window->refresh();
    using C = forms::CTableDialogCommon::RebuyCommand;
    ASSERT_EQ(window->rebuyButtons().command(1), C::None);
    // The old entry's add-on question is open when the new entry arrives.
    auto refused = std::make_unique<cdm::CNotification>(cdm::ntTournamentRebuyNotAllowed,
                                                        kTournament, nullptr);
    refused->setUintParam(0);
    refused->setIntParam('A');
    window->onNotification(refused.get());
    ASSERT_TRUE(window->hasChildDialogs());

    cc::ITablePlayWindow& table = *window;
    table.switchEntry(kNewEntry);
    vztest::settle();
    EXPECT_FALSE(window->hasChildDialogs());
    EXPECT_EQ(window->playerEntryIndex(), kNewEntry);
    EXPECT_EQ(window->gameData()->playerEntryIdx, static_cast<int>(kNewEntry));

    // The new entry's status offers its rebuy, and the request names the new entry.
    window->setClock([] { return std::int64_t{0}; });
    window->refresh();
    ASSERT_EQ(window->rebuyButtons().command(1), C::Rebuy);
    game.clearReceived();
    window->boxes.clear();
    window->onButtonClicked(&window->rebuyButtons().button(1));
    for (Box& box : window->boxes)
        if (box.callback)
            box.callback(scl::kModalYes, false);
    const auto rebuys = game.waitForType(176, 1);
    ASSERT_EQ(rebuys.size(), 1u);
    EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::playerEntryIdx), kNewEntry);
    EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::type), 'R');

    // What the room says to each entry: only the new entry's reaches the player here.
    const auto tableEvent = [&](std::uint32_t entry, const char* text) {
        window->onNotification(tableEventOf(m_tableId, entry, 4, text).get());
    };
    const auto rebuyDone = [&](std::uint32_t entry, const char* text) {
        auto done =
            std::make_unique<cdm::CNotification>(cdm::ntTournamentRebuyDone, kTournament, nullptr);
        done->setUintParam(entry);
        done->setIntParam('R');
        done->setTag(text);
        window->onNotification(done.get());
    };
    window->boxes.clear();
    tableEvent(0, "to the old entry");
    rebuyDone(0, "old entry's rebuy");
    EXPECT_TRUE(window->boxes.empty());
    EXPECT_FALSE(window->rebuyButtons().rebuyAnswered());
    tableEvent(kNewEntry, "to the new entry");
    rebuyDone(kNewEntry, "new entry's rebuy");
    ASSERT_EQ(window->boxes.size(), 2u);
    EXPECT_EQ(window->boxes[0].text, "to the new entry");
    EXPECT_EQ(window->boxes[1].text, "new entry's rebuy");
    EXPECT_TRUE(window->rebuyButtons().rebuyAnswered());

    const auto chat = [&](std::uint32_t entry, const char* text) {
        auto message = vztest::CTestRoom::make(cdm::mtChat);
        message->set(keys::Chat::tableId, m_tableId);
        message->set(keys::Chat::playerEntryIdx, entry);
        CChatMessageInfo line;
        line.authorId = kPlayer + 1;
        line.author = "Other";
        line.message = text;
        line.creationTime = "2026-01-01 10:00:00";
        message->holder(keys::Chat::chatMessage).add(line);
        game.push(*message);
    };
    chat(0, "said to the old entry");
    chat(kNewEntry, "said to the new entry");
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return !window->tableChat().chatLines().empty();
    }));
    vztest::settle();
    ASSERT_EQ(window->tableChat().chatLines().size(), 1u);
    EXPECT_EQ(window->tableChat().chatLines().back().message, "said to the new entry");
}

TEST(TournamentLevelStandIns, BlindGamesGetTheTableBlinds) {
    const struct {
        const char* name;
        std::int32_t letter;
        std::uint32_t flags;
        std::int64_t levelSmall, tableSmall, tableBig;
        std::int64_t small, big, nextSmall, nextBig;
    } cases[] = {
        {"hold'em without a level blind", 'H', 0, 0, 50, 100, 50, 100, 50, 100},
        {"hold'em at a table without blinds", 'H', 0, 0, 0, 0, 1, 1, 1, 1},
        {"stud is no blind game", 'S', 0, 0, 50, 100, 0, 0, 0, 0},
        {"an ante-only table", 'H', 0x2000, 0, 50, 100, 0, 0, 0, 0},
        {"a complete level stays", 'H', 0, 30, 50, 100, 30, 60, 40, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTournamentLevelInfo level;
        level.smallBlind = c.levelSmall;
        level.bigBlind = c.levelSmall * 2;
        level.nextSmallBlind = c.levelSmall == 0 ? 0 : 40;
        level.nextBigBlind = c.levelSmall == 0 ? 0 : 80;
        forms::applyLevelStandIns(level, c.letter, c.flags, c.tableSmall, c.tableBig);
        EXPECT_EQ(level.smallBlind, c.small);
        EXPECT_EQ(level.bigBlind, c.big);
        EXPECT_EQ(level.nextSmallBlind, c.nextSmall);
        EXPECT_EQ(level.nextBigBlind, c.nextBig);
    }
}

// A running tournament shows its level, stakes and the nearest countdown; a paused one hides
// them (screenshot under build/screenshots).
TEST_F(PokerActionsTest, ATournamentTableShowsItsLevelAndTheNearestCountdown) {
    constexpr std::uint32_t kTournament = 901;
    storeRebuyTournament(kTournament, 6000);
    CTournamentLevelInfo level;
    level.level = 2;
    level.smallBlind = 100;
    level.bigBlind = 200;
    level.ante = 25;
    level.nextSmallBlind = 150;
    level.nextBigBlind = 300;
    level.levelTime = 600;
    level.breakTime = 900;
    level.resumeTime = 240;
    storeLevel(kTournament, level);
    open(0, 'N', kTournament);
    draw(Turn{{1, 3, 9}, 100, 200, 4000, 100, 0});
    window->levelArea().updateStakesTexts();
    const auto text = [&](int id) {
        scl::IWindow* label = window->findChildById(id);
        return label ? std::string(label->text().c_str()) : std::string("<none>");
    };
    EXPECT_EQ(text(11637), "3");
    EXPECT_NE(text(11639).find(utils::formatFunds(25, 'T', true, true, false).c_str()),
              std::string::npos);
    ASSERT_TRUE(window->levelArea().playTimeLabel().isCreated());
    EXPECT_TRUE(window->levelArea().playTimeLabel().isVisible());
    EXPECT_EQ(std::string(window->levelArea().playTimeLabel().text().c_str()).rfind("Play in:", 0),
              0u);
    EXPECT_FALSE(window->levelArea().lateRegistrationLabel().isVisible());
    window->show(true);
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(window->qtWidget()->grab().toImage().save(dir + "/table_window_tournament.png"));

    // A break: the level labels hide, the time to play goes on.
    Turn paused;
    auto state = turnState(paused, ++m_gameId);
    state->tablePauseType = 'B';
    window->gameData()->drawingState = state;
    window->levelArea().updateStakesTexts();
    scl::IWindow* levelLabel = window->findChildById(11637);
    ASSERT_NE(levelLabel, nullptr);
    EXPECT_FALSE(levelLabel->isVisible());
    EXPECT_TRUE(window->levelArea().playTimeLabel().isVisible());
}

// The result ends a spin-and-go for the player: its window closes with the result box, unless
// he chose to enter again before answering it; a plain sit-and-go's and a scheduled
// tournament's windows stay.
TEST_F(PokerActionsTest, ASitAndGoWindowClosesWithItsResultBox) {
    const struct {
        const char* name;
        std::int32_t type;
        std::int32_t prizes;
        bool reenter;
        bool closes;
    } cases[] = {
        {"spin-and-go", 'G', 'P', false, true},
        {"plain sit-and-go", 'G', 'T', false, false},
        {"spin-and-go entered again", 'G', 'P', true, false},
        {"scheduled", 'S', 'P', false, false},
    };
    std::uint32_t id = 910;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTournamentInfoEx tournament;
        tournament.id = ++id;
        tournament.TT = c.type;
        tournament.state = 'R';
        tournament.prizeDistribution = c.prizes;
        model->tournamentsStore().applyTournamentDetails(tournament);
        open(0, 'N', id);
        window->tournamentResults().showTournamentResult("You finished 4th");
        ASSERT_EQ(window->boxes.size(), 1u);
        if (c.reenter) {
            // The question does not hold the table up: it is answered later.
            window->tournamentMessages().confirmReentry();
            ASSERT_EQ(window->boxes.size(), 2u);
            EXPECT_FALSE(window->tournamentMessages().reentryRequested());
            window->boxes[1].callback(scl::kModalYes, false);
            EXPECT_TRUE(window->tournamentMessages().reentryRequested());
        }
        window->boxes[0].callback(scl::kBoxOk, false);
        vztest::settle();
        EXPECT_EQ(!window->isCreated(), c.closes);
    }
}

// The questions that wait for the player act on his answer as the shown box gives it: Yes to
// the re-entry question enters again, No does not; Yes to the skin's question over a
// tournament button sends the button's rebuy.
TEST_F(PokerActionsTest, TheWaitingQuestionsActOnTheAnswerTheBoxGives) {
    const auto answerShownBox = [&](QMessageBox::StandardButton answer) {
        QAbstractButton* button = nullptr;
        EXPECT_TRUE(vztest::eventually([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box && box->isVisible())
                    button = box->button(answer);
            }
            return button != nullptr;
        }));
        if (button)
            button->click();
        vztest::settle();
    };
    constexpr std::uint32_t kTournament = 930;
    CTournamentInfoEx tournament;
    tournament.id = kTournament;
    tournament.state = 'R';
    tournament.tournamentFlags = 0x200000;
    tournament.maxEntries = 2;
    model->tournamentsStore().applyTournamentDetails(tournament);
    const struct {
        const char* name;
        QMessageBox::StandardButton answer;
        bool reenters;
    } cases[] = {{"Yes", QMessageBox::Yes, true}, {"No", QMessageBox::No, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(0, 'N', kTournament);
        window->show(true);
        window->realAsyncBoxes = true;
        window->tournamentMessages().confirmReentry();
        answerShownBox(c.answer);
        EXPECT_EQ(window->tournamentMessages().reentryRequested(), c.reenters);
    }

    constexpr std::uint32_t kRebuyTournament = 931;
    addRebuyTournament(kRebuyTournament, 0);
    open(0, 'N', kRebuyTournament);
    window->extraTexts = {{"dlg.table.rebuy-or-addon-shure", "Sure?"},
                          {"dlg.table.title.rebuy-or-addon-shure", "Rebuy"}};
    drawBetweenHands();
    window->show(true);
    window->setClock([] { return std::int64_t{0}; });
    window->refresh();
    ASSERT_EQ(window->rebuyButtons().command(1), forms::CTableDialogCommon::RebuyCommand::Rebuy);
    window->realAsyncBoxes = true;
    game.clearReceived();
    window->onButtonClicked(&window->rebuyButtons().button(1));
    answerShownBox(QMessageBox::Yes);
    const auto rebuys = game.waitForType(176, 1);
    ASSERT_EQ(rebuys.size(), 1u);
    EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::type), 'R');
}

// Each window at a tournament's tables takes a share in the tournament's subscription; the
// room hears the tournament given up only when the last of them closes. A window whose leave
// is prevented gives up its share but not the table.
TEST_F(PokerActionsTest, TheLastWindowOfATournamentGivesUpItsSubscription) {
    constexpr std::uint32_t kTournament = 920;
    constexpr int kSubscribe = 184;
    constexpr int kUnsubscribe = 185;
    constexpr int kEntryStatus = 181;
    game.answerWith(kSubscribe, cdm::mtResult);
    CTournamentInfoEx tournament;
    tournament.id = kTournament;
    tournament.state = 'R';
    tournament.gameServerId = kServerId;
    model->tournamentsStore().applyTournamentDetails(tournament);
    pump->resume();
    open(0, 'N', kTournament);
    ASSERT_EQ(game.waitForType(kSubscribe).size(), 1u);
    EXPECT_EQ(game.waitForType(kEntryStatus).size(), 1u);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return model->tournamentRequests().hasTournamentSubscribers(kTournament);
    }));
    std::unique_ptr<PokerWindow> first = std::move(window);
    open(0, 'N', kTournament);  // the player's second entry, at another table
    game.clearReceived();
    // The tournament moved the player on from the first table: he stays there on the room's
    // side, the window gives its share up.
    first->setPreventLeave(true);
    first->onClose(0);
    EXPECT_TRUE(model->tournamentRequests().hasTournamentSubscribers(kTournament));
    window->onClose(0);
    ASSERT_EQ(game.waitForType(kUnsubscribe).size(), 1u);
    EXPECT_FALSE(model->tournamentRequests().hasTournamentSubscribers(kTournament));
    const std::vector<int> types = game.receivedTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), kUnsubscribe), 1);
    EXPECT_EQ(types.back(), kUnsubscribe);
    const auto left = game.waitForType(keys::LeaveTable::tableId.typeId);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].message->get(keys::LeaveTable::tableId), m_tableId);
    first.reset();
}

TEST_F(PokerActionsTest, ChinesePlayWaitsForTheCardsTheDealNeedsPlaced) {
    struct Case {
        const char* name;
        std::int32_t letter;
        int placed;
        int unplaced;
        bool enabled;
    };
    const Case cases[] = {
        {"I: three new cards", 'I', 5, 3, false},  {"I: two left", 'I', 6, 2, false},
        {"I: the discard left", 'I', 7, 1, true},  {"F: first deal not placed", 'F', 4, 1, false},
        {"F: first deal placed", 'F', 5, 0, true}, {"F: a new card to place", 'F', 5, 1, false},
        {"N: one of 13 left", 'N', 12, 1, false},  {"N: all 13 placed", 'N', 13, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(0, 'N', 0, c.letter);
        EXPECT_STREQ(window->getLayoutPath().c_str(), "/table_chinese");
        draw(Turn{{21}});
        auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(data, nullptr);
        data->clearArrangement();
        data->pocketCards.clear();
        int card = 1;
        for (int i = 0; i < c.placed; ++i)
            data->arrangedRows[static_cast<std::size_t>(i < 5    ? 2
                                                        : i < 10 ? 1
                                                                 : 0)]
                .push_back(card++);
        for (int i = 0; i < c.unplaced; ++i)
            data->pocketCards.push_back(card++);
        EXPECT_EQ(window->actionButtons().isActionEnabled(21), c.enabled);
        EXPECT_TRUE(window->actionButtons().isActionEnabled(23));  // surrender never waits
        // Play shown: a Play that waits says what it waits for.
        scl::IButton* play = shownButton(21);
        ASSERT_NE(play, nullptr);
        for (const auto& button : window->commonControls().actionButtons())
            if (button->actionButton() == play)
                window->actionButtons().updateButtonEnabled(*button);
        EXPECT_EQ(play->window().isEnabled(), c.enabled);
        auto* tipped = dynamic_cast<scl::IControl*>(&play->window());
        ASSERT_NE(tipped, nullptr);
        EXPECT_EQ(tipped->toolTip().isEmpty(), c.enabled) << tipped->toolTip().c_str();
        window->destroyWindow();
    }
}

// At a Chinese table the combinations panel shows while cards wait to be placed, offers the
// categories those cards hold, and goes once every card is placed; a new form makes it again.
TEST_F(PokerActionsTest, TheCombinationsPanelShowsWhileCardsWaitToBePlaced) {
    open(0, 'N', 0, 'N');
    window->show(true);
    draw(Turn{{21}});
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    forms::CTableChineseCombinationsPanel* panel = window->combinationsPanel();
    ASSERT_NE(panel, nullptr);
    const auto shown = [&] {
        scl::IWindow* form = panel->panelForm().formWindow();
        return form->isCreated() && !form->isHidden() && !panel->isPanelHidden();
    };
    data->clearArrangement();
    data->pocketCards = {0, 1, 8, 20, 33};  // two deuces among them
    window->refresh();
    EXPECT_TRUE(shown());
    scl::IButton* pair = panel->categoryButton(1);
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->window().isEnabled());
    window->onMousePress(scl::CPoint(1, 1), true, false);  // a press elsewhere keeps it
    EXPECT_TRUE(shown());

    data->arrangedRows[2] = {0, 1, 8, 20, 33};
    data->pocketCards.clear();
    window->refresh();
    EXPECT_FALSE(shown());

    window->createControls();
    EXPECT_NE(window->combinationsPanel(), nullptr);
}

TEST_F(PokerActionsTest, TheSortToggleMovesBetweenSuitAndValue) {
    open(0, 'N', 0, 'F');
    draw(Turn{{21}});
    window->setChinesePocketCardsSortOrder(0);
    std::vector<std::int32_t> orders;
    for (int i = 0; i < 3; ++i) {
        window->onButtonClicked(&window->chineseRows().toggleSortButton());
        orders.push_back(window->chinesePocketCardsSortOrder());
    }
    EXPECT_EQ(orders, (std::vector<std::int32_t>{1, 2, 1}));
}

// The felt names a table's stakes as its title does: an ante table its ante, the first stake
// (at Turkish poker it read "50/100" under the title's "Ante 50"), the others both blinds.
TEST_F(PokerActionsTest, TheFeltNamesAnAnteTablesAnteAsItsTitleDoes) {
    const struct {
        char letter;
        std::uint32_t flags;
        const char* felt;
        const char* title;
    } cases[] = {
        {'K', 0, "Ante 50", "Ante 50"},
        {'H', 0x2000, "Ante 50", nullptr},
        {'H', 0, "50/100", "50/100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " " + std::to_string(c.flags));
        open(c.flags, 'P', 0, c.letter);
        draw(Turn{});
        window->labels().updateTableLabels();
        CStringUtf8 felt;
        window->graphicsData()->tableStakes.getText(felt);
        EXPECT_EQ(std::string(felt.c_str()), c.felt);
        if (c.title != nullptr)
            EXPECT_EQ(std::string(window->gameData()->getStakesText(*window).c_str()), c.title);
        window.reset();
    }
}

// At stud the player sees all his cards, the others only those dealt face up: his own face-up
// cards stand higher than his face-down ones, so that he can tell which cards the table sees.
// Every seven-card game marks them alike; a hold'em hand lies in one line.
TEST_F(PokerActionsTest, TheOwnStudCardsDealtFaceUpStandAboveTheFaceDownOnes) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    for (const char letter : {'S', 'T', 'R', 'H'}) {
        SCOPED_TRACE(std::string(1, letter));
        open(0, 'F', 0, letter);
        window->show(true);
        draw(Turn{{1, 2, 8}});
        auto state = std::make_shared<CClientGameState>(
            dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
        state->gameType = letter;
        const bool stud = letter != 'H';
        // Third street's two down cards and one up, then fourth street's up card.
        state->seats[0].cards =
            CCardsSet(stud ? std::vector<CardCode>{10, 20, 30, 40} : std::vector<CardCode>{10, 20});
        state->seats[1].cards =
            CCardsSet(stud ? std::vector<CardCode>{kHiddenCard, kHiddenCard, 1, 2}
                           : std::vector<CardCode>{kHiddenCard, kHiddenCard});
        window->gameData()->drawingState = state;
        window->scene()->refresh(false);
        auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(data, nullptr);
        const auto topOf = [&](int card) {
            for (QGraphicsItem* item : window->scene()->graphicsScene()->items())
                if (item->isVisible() && gui::CTableGraphicsSceneBase::cardShownBy(item) == card)
                    return item->sceneBoundingRect().top();
            return qreal(-1);
        };
        const qreal down = topOf(10);
        ASSERT_GE(down, 0);
        EXPECT_EQ(topOf(20), down);
        if (stud) {
            ASSERT_GT(data->cardParams.cardsLedge, 0);
            EXPECT_EQ(topOf(30), down - data->cardParams.cardsLedge);
            EXPECT_EQ(topOf(40), down - data->cardParams.cardsLedge);
            // The other seat's open cards show; his down cards stay backs.
            EXPECT_GE(topOf(1), 0);
            EXPECT_GE(topOf(2), 0);
        }
        expectDrawnWhole(*window);
        window.reset();
    }
}

// A form built again (for another language, say) draws the table in its new scene at once:
// the cards as they lay and the table's texts, the insurance label among them.
TEST_F(PokerActionsTest, AFormBuiltAgainDrawsTheTableAtOnce) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open(0x4000);
    window->show(true);
    draw(Turn{{1, 3, 9}});
    window->seats().parseGraphicData(true);
    const auto shows = [&](const std::string& what) {
        const std::vector<std::string> seen = sceneContents(*window);
        return std::any_of(seen.begin(), seen.end(), [&](const std::string& item) {
            return item.find(what) != std::string::npos;
        });
    };
    for (const char* what : {"card 10", "\"Insurance available\"", "\"Other\""})
        ASSERT_TRUE(shows(what)) << what;
    window->onLocaleChanged();
    for (const char* what : {"card 10", "\"Insurance available\"", "\"Other\""})
        EXPECT_TRUE(shows(what)) << what;
    expectDrawnWhole(*window);
}

// "Show bet amounts" switched from a menu while a bet lies on the felt: the chips lose and
// regain their amounts at once, drawn as a table built with the switch draws them.
TEST_F(PokerActionsTest, ShowBetAmountsRedrawsTheBetsOnTheFeltAtOnce) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open();
    window->show(true);
    draw(Turn{{1, 3, 9}});
    window->seats().parseGraphicData(true);
    ASSERT_TRUE(window->option(gui::goDisplayBetAmounts));
    const std::vector<std::string> withAmounts = sceneContents(*window);

    window->setOption(gui::goDisplayBetAmounts, false);
    EXPECT_FALSE(window->graphicsData()->displayBetAmounts);
    const std::vector<std::string> without = sceneContents(*window);
    EXPECT_NE(without, withAmounts);
    window->onLocaleChanged();
    EXPECT_EQ(sceneContents(*window), without) << "as a table built without the amounts";

    window->setOption(gui::goDisplayBetAmounts, true);
    EXPECT_EQ(sceneContents(*window), withAmounts);
}

// The anti-bot prompt's rounds: a full minute of hands first, never while the player acts,
// three prompts per window, none once one was passed in this run.
TEST(AntiBotRounds, AMinuteOfHandsNotWhileActingAtMostThreeTimes) {
    forms::CAntiBotRounds::setPassedThisRun(false);
    std::int64_t now = 5000;
    forms::CAntiBotRounds rounds([&] { return now; });
    rounds.setClock([&] { return now; });
    EXPECT_EQ(rounds.onRound(false, false, true), 0);
    EXPECT_EQ(rounds.onRound(true, false, true), 0);  // the minute starts with a hand
    now += 59'999;
    EXPECT_EQ(rounds.onRound(true, false, true), 0);
    now += 1;
    EXPECT_EQ(rounds.onRound(true, true, true), 0);    // to act
    EXPECT_EQ(rounds.onRound(false, false, true), 0);  // out of the hand
    EXPECT_EQ(rounds.onRound(true, false, true), 3);
    EXPECT_EQ(rounds.onRound(true, false, true), 0);  // one at a time
    rounds.onAnswered(3, false);
    EXPECT_EQ(rounds.promptsLeft(), 2);
    EXPECT_EQ(rounds.onRound(true, false, true), 0);  // a new minute
    now += 60'000;
    EXPECT_EQ(rounds.onRound(true, false, true), 2);
    rounds.onAnswered(2, false);
    now += 1;
    rounds.onRound(true, false, true);
    now += 60'000;
    EXPECT_EQ(rounds.onRound(true, false, true), 1);
    rounds.onAnswered(1, false);
    now += 60'000;
    rounds.onRound(true, false, true);
    now += 60'000;
    EXPECT_EQ(rounds.onRound(true, false, true), 0);  // no prompts left

    // The room's switch off: a due prompt is not asked and none follows.
    forms::CAntiBotRounds off([&] { return now; });
    off.onRound(true, false, false);
    now += 60'000;
    EXPECT_EQ(off.onRound(true, false, false), 0);
    EXPECT_EQ(off.promptsLeft(), 0);

    // Passed once: no window asks again.
    forms::CAntiBotRounds passed([&] { return now; });
    passed.onRound(true, false, true);
    now += 60'000;
    ASSERT_EQ(passed.onRound(true, false, true), 3);
    passed.onAnswered(3, true);
    forms::CAntiBotRounds later([&] { return now; });
    later.onRound(true, false, true);
    now += 60'000;
    EXPECT_EQ(later.onRound(true, false, true), 0);
    forms::CAntiBotRounds::setPassedThisRun(false);
}

// At the table the prompt comes after the current event, with the attempt's index, and a
// failure leaves the next prompt for the next minute.
TEST_F(PokerActionsTest, TheAntiBotPromptComesAfterAMinuteOfHands) {
    forms::CAntiBotRounds::setPassedThisRun(false);
    open();
    std::int64_t now = 1000;
    forms::CTableAntiBotPrompt& prompt = window->antiBotPrompt();
    prompt.rounds().setClock([&] { return now; });
    std::vector<std::int32_t> asked;
    prompt.setPrompt([&](std::int32_t attemptIndex) {
        asked.push_back(attemptIndex);
        return 0;  // failed
    });
    draw(Turn{{1, 2, 8}});  // the player in the hand and to act
    auto state = turnState(Turn{{1, 2, 8}}, ++m_gameId);
    state->tableId = m_tableId;
    window->gameData()->drawingState = state;
    const auto round = [&] {
        prompt.onRoundInfo();
        vztest::settle();
    };
    round();
    now += 60'000;
    round();  // the player is to act
    EXPECT_TRUE(asked.empty());
    state->activeIdx = 1;
    round();
    EXPECT_EQ(asked, std::vector<std::int32_t>{0});
    EXPECT_EQ(prompt.rounds().promptsLeft(), 2);
    round();
    now += 60'000;
    round();
    EXPECT_EQ(asked, (std::vector<std::int32_t>{0, 1}));
}

// A table that posts its players' blinds for them starts with posting on, even for a player who
// switched it off, and its help line says so; elsewhere the player's own choice holds. The
// wait-for-big-blind box agrees with the line: unticked where a blind is posted to play now,
// ticked where he waits for the big blind.
TEST_F(PokerActionsTest, ATableThatPostsTheBlindsStartsWithPostingOn) {
    cc::CAppManager manager(nullptr);
    gui::CGameOptionsHolder& master = manager.gameOptions();
    master.gui::CGameOptionsHolder::setOption(gui::goAutoPostBlinds, false);
    for (const std::uint32_t flags : {0x400u, 0u}) {
        SCOPED_TRACE(flags);
        CTableInfo table = roomTable(flags, 'N');
        table.tableId = ++m_tableId;
        model->tablesStore().applyTableInfo(table);
        auto opened =
            std::make_unique<PokerWindow>(model.get(), pump.get(), &manager.appDialogs(), table);
        opened->setDeleteWhenFinished(false);
        opened->openTable(table, 0, false);
        opened->createTopLevel(nullptr);
        ASSERT_TRUE(opened->isCreated()) << opened->error;
        const bool posts = flags != 0;
        EXPECT_EQ(opened->option(gui::goAutoPostBlinds), posts);
        scl::IWindow& help = opened->optionBoxRules().waitBigBlindHelp().window();
        ASSERT_TRUE(help.isCreated());
        EXPECT_STREQ(help.text().c_str(), opened
                                              ->getString(posts ? "dlg.table.label-wait-bb-help.off"
                                                                : "dlg.table.label-wait-bb-help.on")
                                              .c_str());
        scl::ICheckBox* wait = opened->actionBoxes().box(forms::CPokerPlayDialog::kWaitBigBlindBox);
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->isChecked(), !posts);
        opened->destroyWindow();
        opened.reset();
        vztest::settle();
    }
}

// Without AutoOpenTable a turn at a table in the background asks for attention; once the
// player is out of the running hand the round update stops it.
TEST_F(PokerActionsTest, ATurnFlashesTheTableUntilThePlayerIsOutOfTheHand) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open();
    window->setOption(gui::goAutoOpenTable, false);
    ASSERT_FALSE(window->isActiveWindow(false));
    draw(Turn{{1, 2, 8}, 0, 200, 1000});
    EXPECT_EQ(window->flashes, std::vector<bool>{true});

    window->flashes.clear();
    window->roundUpdate().update();  // still in the hand
    EXPECT_TRUE(window->flashes.empty());
    const auto& drawn = *window->gameData()->drawingState;
    auto folded = turnState(Turn{}, drawn.gameId);
    folded->gameType = drawn.gameType;
    folded->seats[0].flags = 0x2 | 0x8;
    window->gameData()->drawingState = folded;
    window->roundUpdate().update();
    EXPECT_EQ(window->flashes, std::vector<bool>{false});
    window->setOption(gui::goAutoOpenTable, true);
}

// With several tables open the one where the player must act comes forward; acting there
// hands the front to the next waiting table.
TEST_F(PokerActionsTest, TheTableWhereThePlayerMustActComesForward) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open();
    std::unique_ptr<PokerWindow> first = std::move(window);
    first->setOption(gui::goAutoOpenTable, true);
    first->show(true);
    open();
    window->setOption(gui::goAutoOpenTable, true);
    window->show(true);
    auto& queue = gui::CForegroundQueue::instance();
    draw(Turn{{1, 2, 8}, 0, 200, 1000});
    EXPECT_TRUE(window->windowActivation().isInForegroundQueue());
    EXPECT_FALSE(first->windowActivation().isInForegroundQueue());
    // The player acts: the window leaves the queue.
    window->actionButtons().playAction(2, false, false);
    EXPECT_FALSE(window->windowActivation().isInForegroundQueue());
    // Without AutoOpenTable a turn only flashes the window.
    window->setOption(gui::goAutoOpenTable, false);
    EXPECT_FALSE(queue.bringsToFront());
    draw(Turn{{1, 2, 8}, 0, 200, 1000, 100, 0, 5000, 0, 100, 2});
    EXPECT_FALSE(window->windowActivation().isInForegroundQueue());
    first->destroyWindow();
    first.reset();
    window->setOption(gui::goAutoOpenTable, true);
}

// A table the queue brings forward at the player's turn takes no action from a click or hot
// key for a moment: meant for the window that was in front, they land on the table under the
// pointer. Once the moment is over the same click acts.
TEST_F(PokerActionsTest, ATableJustBroughtForwardIgnoresActionClicksForAMoment) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    std::int64_t now = 10000;
    open();
    window->setClock([&now] { return now; });
    window->setOption(gui::goAutoOpenTable, true);
    gui::CTableHotKeysOptions hotKeys = window->tableHotKeys();
    hotKeys.setValue(static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_UseHotKeys")), "1");
    window->setTableHotKeys(hotKeys);
    window->show(true);
    // The player is at another window of the program, the replay say.
    QWidget replay;
    replay.show();
    replay.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&replay));
    ASSERT_FALSE(window->isActiveWindow(false));
    draw(Turn{{1, 3, 9}, 100, 200, 1000, 100, 50});
    ASSERT_TRUE(window->windowActivation().isInForegroundQueue());
    ASSERT_NE(shownButton(3), nullptr);
    game.clearReceived();

    for (const std::int64_t later : {0, 250, 499}) {
        SCOPED_TRACE(later);
        now = 10000 + later;
        EXPECT_TRUE(window->windowActivation().actionsGuarded());
        shownButton(3)->click();
        window->onShortcutKey(Qt::Key_K, 0, "k", 0);  // the call's hot key
    }
    EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(300)), nullptr);
    EXPECT_TRUE(window->windowActivation().isInForegroundQueue());

    now = 10000 + forms::CTableDialogCommon::kCameForwardGuardMs;
    EXPECT_FALSE(window->windowActivation().actionsGuarded());
    ASSERT_NE(shownButton(3), nullptr);
    shownButton(3)->click();
    auto sent = nextPlayEx(std::chrono::milliseconds(5000));
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->get(keys::PlayEx::action), 3);
    window->destroyWindow();
}

}  // namespace

// The stake panel of its own form: a press on it beside its text background puts the stake
// away (the pending bet forgotten); a press on the background keeps it open.
TEST_F(PokerActionsTest, APressBesideTheStakePanelsBackgroundPutsTheStakeAway) {
    ownStakeForm = true;
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open(0x8);
    window->show(true);
    draw(Turn{{1, 3, 9}});
    vztest::settle();
    forms::CTableStakeControlsPanel* stake = window->betAmount().controls().panel();
    ASSERT_NE(stake, nullptr);
    ASSERT_FALSE(stake->isPanelHidden());
    stake->showForAction(9);
    // The base skin lays the background out at 6,6 268x116, a margin of the panel around it.
    stake->onMousePress({20, 60}, true, false);
    vztest::settle();
    EXPECT_TRUE(window->betAmount().controls().isShown());
    EXPECT_EQ(stake->pendingAction(), 9);
    stake->onMousePress({2, 2}, true, false);
    vztest::settle();
    EXPECT_FALSE(window->betAmount().controls().isShown());
    EXPECT_EQ(stake->pendingAction(), 0);
}

// The jackpot strip and the stake controls' own form belong to the table's layout: minimising
// or restoring the window and a press on the table beside them close the side panels only.
TEST_F(PokerActionsTest, MinimisedOrPressedTheTableKeepsItsJackpotStripAndStakeControls) {
    forms::CPokerPlayDialog::setJackpotPanelFactory(
        [&](forms::CPokerPlayDialog&, std::uint32_t, const CStringUtf8& path) -> gui::IZevazPanel* {
            return new CStripStandIn(model.get(), pump.get(), path);
        });
    ownStakeForm = true;
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open(0x8);
    window->show(true);
    draw(Turn{{1, 3, 9}});
    vztest::settle();
    gui::IZevazPanel* strip = window->notices().jackpotPanel();
    ASSERT_NE(strip, nullptr);
    forms::CTableStakeControlsPanel* stake = window->betAmount().controls().panel();
    ASSERT_NE(stake, nullptr);
    ASSERT_FALSE(strip->isPanelHidden());
    ASSERT_FALSE(stake->isPanelHidden());
    const auto sidePanelOpen = [&] {
        auto* info = window->panelsHost().find<forms::CTableInfoPanel>();
        return info && !info->isPanelHidden();
    };

    window->sidePanels().toggleTableInfo();
    ASSERT_TRUE(sidePanelOpen());
    window->qtWidget()->setWindowState(Qt::WindowMinimized);
    vztest::settle();
    window->qtWidget()->setWindowState(Qt::WindowNoState);
    vztest::settle();
    EXPECT_FALSE(sidePanelOpen());
    EXPECT_FALSE(strip->isPanelHidden());
    EXPECT_FALSE(stake->isPanelHidden());

    // A press on the table outside both.
    window->sidePanels().toggleTableInfo();
    ASSERT_TRUE(sidePanelOpen());
    const scl::CPosition client = window->clientRect();
    scl::CPoint beside{client.w - 2, client.h - 2};
    for (scl::CPoint candidate :
         {scl::CPoint{2, 2}, scl::CPoint{client.w - 2, 2}, scl::CPoint{2, client.h - 2}})
        if (!strip->position().contains(candidate) && !stake->position().contains(candidate))
            beside = candidate;
    window->onMousePress(beside, true, false);
    window->onMouseRelease(beside, true, false);
    vztest::settle();
    EXPECT_FALSE(sidePanelOpen());
    EXPECT_FALSE(strip->isPanelHidden());
    EXPECT_FALSE(stake->isPanelHidden());
    forms::CPokerPlayDialog::setJackpotPanelFactory(nullptr);
}

// A window of the program for a lobby, over the table skin: what the tables bring forward.
class StandInLobby : public gui::CWidgetZevazDialog {
public:
    StandInLobby(gui::CResLoader& loader, cdm::CClientDataModel* model, cc::CNotificationPump* pump)
        : CWidgetZevazDialog(model, pump, nullptr, false), m_loader(loader) {
        setDeleteWhenFinished(false);
    }
    CStringUtf8 getLayoutPath() const override { return "/table"; }
    CStringUtf8 getDialogType() const override { return "stand-in-lobby"; }
    gui::CResLoader& getResLoader() const override { return m_loader; }

private:
    gui::CResLoader& m_loader;
};

// The last table closed from the front hands the front to the lobby the player came from:
// its tournament's lobby at a tournament table, the main lobby at a cash table. A tournament
// table's hand replay closes with it.
TEST_F(PokerActionsTest, ClosingTheLastTableBringsItsLobbyForward) {
    constexpr std::uint32_t kTournament = 7701;
    cc::CAppManager manager(nullptr);
    const auto openAt = [&](std::uint32_t tournament) {
        CTableInfo table = roomTable(0, 'N');
        table.tableId = ++m_tableId;
        table.tour = tournament;
        g_tableId = m_tableId;
        model->tablesStore().applyTableInfo(table);
        auto made =
            std::make_unique<PokerWindow>(model.get(), pump.get(), &manager.appDialogs(), table);
        made->setDeleteWhenFinished(false);
        made->setOption(gui::goAnimation, false);
        made->openTable(table, 0, false);
        made->createTopLevel(nullptr);
        return made;
    };
    const auto activate = [](QWidget* widget) {
        widget->show();
        widget->activateWindow();
        return QTest::qWaitForWindowActive(widget);
    };
    for (const bool tournament : {true, false}) {
        SCOPED_TRACE(tournament);
        window = openAt(tournament ? kTournament : 0);
        ASSERT_TRUE(window->isCreated()) << window->error;
        StandInLobby mainLobby(window->getResLoader(), model.get(), pump.get());
        StandInLobby tournamentLobby(window->getResLoader(), model.get(), pump.get());
        for (StandInLobby* lobby : {&mainLobby, &tournamentLobby}) {
            lobby->createTopLevel(nullptr);
            ASSERT_TRUE(lobby->isCreated());
            lobby->show(true);
        }
        manager.appDialogs().setMainLobby(&mainLobby);
        manager.appDialogs().registerZevazDialog(&tournamentLobby,
                                                 CStringUtf8::fromUInt32(kTournament));
        const CStringUtf8 key = window->getDialogType();
        manager.appDialogs().registerZevazDialog(window.get(), key);
        ASSERT_TRUE(activate(window->qtWidget()));
        window->closeForm(-1);
        manager.appDialogs().unregisterZevazDialog(window.get(), key, -1);
        StandInLobby& expected = tournament ? tournamentLobby : mainLobby;
        EXPECT_TRUE(vztest::processUntil([&] { return expected.isActiveWindow(false); }));
        window->destroyWindow();
        window.reset();
        manager.appDialogs().unregisterZevazDialog(&tournamentLobby,
                                                   CStringUtf8::fromUInt32(kTournament), 0);
        manager.appDialogs().setMainLobby(nullptr);
        for (StandInLobby* lobby : {&mainLobby, &tournamentLobby})
            lobby->destroyWindow();
        vztest::settle();
    }

    // The replay of a tournament table's hand, open beside it.
    window = openAt(kTournament);
    std::unique_ptr<PokerWindow> replay = openAt(kTournament);
    const CStringUtf8 key = window->getDialogType();
    const CStringUtf8 replayKey =
        cc::makeTableDialogKey(false, window->gameData()->tableInfo.tableId, true, 0);
    manager.appDialogs().registerZevazDialog(window.get(), key);
    manager.appDialogs().registerZevazDialog(replay.get(), replayKey);
    window->closeForm(-1);
    EXPECT_TRUE(vztest::processUntil([&] { return !replay->isCreated(); }));
    manager.appDialogs().unregisterZevazDialog(window.get(), key, -1);
    manager.appDialogs().unregisterZevazDialog(replay.get(), replayKey, -1);
    window->destroyWindow();
    window.reset();
    replay->destroyWindow();
    replay.reset();
    vztest::settle();
}
