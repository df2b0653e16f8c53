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
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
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

namespace {

using namespace Zevaz;
using kel::base::CStringUtf8;
namespace keys = Zevaz::keys;

constexpr std::uint32_t kTable = 4100;
constexpr std::uint32_t kServerId = 9;
constexpr std::uint32_t kPlayer = 501;

// A message box the window opened, answered by the test.
struct Box {
    int icon = 0;
    std::string text;
    std::string checkText;
    bool checked = false;
    scl::ModalCallback callback;
};

class PokerWindow : public forms::CTableDialog {
public:
    using forms::CTableDialog::confirmReentry;
    using forms::CTableDialog::CTableDialog;
    using forms::CTableDialog::isPlayExPending;
    using forms::CTableDialog::joinWaitList;
    using forms::CTableDialog::onDrawingGameStateChanged;
    using forms::CTableDialog::onLocaleChanged;
    using forms::CTableDialog::onMouseMove;
    using forms::CTableDialog::onMousePress;
    using forms::CTableDialog::onStepped;
    using forms::CTableDialog::parseGraphicData;
    using forms::CTableDialog::prepareAnimation;
    using forms::CTableDialog::rebuildItems;
    using forms::CTableDialog::reportPlayerChat;
    using forms::CTableDialog::showSeatAction;
    using forms::CTableDialog::updateActionButtonEnabled;
    using forms::CTableDialog::updateRoundInfo;
    std::vector<Box> boxes;
    // Every call for attention, on or off.
    std::vector<bool> flashes;
    void flash(bool on) override {
        flashes.push_back(on);
        forms::CTableDialog::flash(on);
    }
    // The stake controls inline in the table form unless a test wants the skin's own choice.
    bool skinChoosesStakeForm = false;
    bool stakeControlsInOwnForm(bool hasNode, bool hasVertical) const override {
        return skinChoosesStakeForm &&
               forms::CTableDialog::stakeControlsInOwnForm(hasNode, hasVertical);
    }

    // The window's own boxes that wait for the player, shown as he sees them, when asked to.
    bool realAsyncBoxes = false;
    void messageBoxAsync(int icon, const CStringUtf8& text, const CStringUtf8& title, bool yesNo,
                         bool above, const CStringUtf8& checkText, bool checked,
                         scl::ModalCallback callback) override {
        if (realAsyncBoxes) {
            forms::CTableDialog::messageBoxAsync(icon, text, title, yesNo, above, checkText,
                                                 checked, std::move(callback));
            return;
        }
        boxes.push_back({icon, text.c_str(), checkText.c_str(), checked, std::move(callback)});
    }
    std::string error;
    void showErrorBox(const CStringUtf8& text) override { error = text.c_str(); }
    // Counts the add-money command instead of opening its dialog, when asked to.
    bool countAddMoney = false;
    int addMoneyCommands = 0;
    void onAddMoneyCommand() override {
        if (!countAddMoney)
            return forms::CTableDialog::onAddMoneyCommand();
        ++addMoneyCommands;
    }
    std::vector<std::string> refusals;
    void showMoneyRefusal(const CStringUtf8& key) override { refusals.push_back(key.c_str()); }
    bool betAmountsOffered = false;
    bool betAmountsCommandOffered() const override { return betAmountsOffered; }
    // The colour chooser's answer: none (cancelled) or this label.
    std::optional<std::uint32_t> pickedLabel;
    std::uint32_t chooserStart = 0;
    // The real chooser when asked for (it must not block the table).
    bool realChooser = false;
    void pickLabelColor(std::uint32_t label, LabelPicked done) override {
        if (realChooser)
            return forms::CTableDialog::pickLabelColor(label, std::move(done));
        chooserStart = label;
        done(pickedLabel);
    }
    // Texts a skin may add over the base skin's.
    std::map<std::string, std::string> extraTexts;
    CStringUtf8 getString(const CStringUtf8& key) const override {
        const auto found = extraTexts.find(key.c_str());
        return found != extraTexts.end() ? CStringUtf8(found->second.c_str())
                                         : forms::CTableDialog::getString(key);
    }
    bool hasString(const CStringUtf8& key) const override {
        return extraTexts.count(key.c_str()) != 0 || forms::CTableDialog::hasString(key);
    }
    // The blocking question answers at once.
    int answer = scl::kBoxYes;
    std::vector<std::string> questions;
    // The window's own blocking box, as the player sees it.
    bool realBoxes = false;
    // What the events the box's own loop runs do, before its answer comes back; it may take
    // the window away.
    std::function<void()> whileAsked;
    int messageBox(int icon, const CStringUtf8& text, const CStringUtf8& title, bool yesNo,
                   bool above, const CStringUtf8& checkText, bool& checked) override {
        questions.push_back(text.c_str());
        if (realBoxes)
            return forms::CTableDialog::messageBox(icon, text, title, yesNo, above, checkText,
                                                   checked);
        const int given = answer;
        if (std::function<void()> events = std::move(whileAsked))
            events();  // nothing of this window is touched afterwards
        return given;
    }
};

std::string plainText(scl::CWidgetRichEdit& edit) {
    return qobject_cast<scl::QtCustomRichEdit*>(edit.qtObject())->toPlainText().toStdString();
}

CTableInfo roomTable(std::uint32_t flags, std::int32_t pot, std::int32_t letter = 'H') {
    CTableInfo table;
    table.tableId = kTable;
    table.gameServerId = kServerId;
    table.name = "Action table";
    table.GT = letter;
    table.PType = pot;
    table.MT = 'P';
    table.seats = isChineseGameType(letter) ? 3 : 6;
    table.smallBlind = 50;
    table.bigBlind = 100;
    table.tableFlags = flags;
    return table;
}

// The drawn state: the client at seat 0 to act with the given actions and amounts.
struct Turn {
    std::set<std::int32_t> actions;
    std::int64_t call = 100;
    std::int64_t minRaise = 200;
    std::int64_t maxRaise = 1000;
    std::int64_t step = 100;
    std::int64_t bet = 0;
    std::int64_t stack = 5000;
    std::uint32_t timeBank = 0;
    std::int64_t maxBet = 100;
    std::uint32_t round = 1;
};

// The table of the window the test opened last.
std::uint32_t g_tableId = kTable;
std::size_t g_seats = 6;

std::shared_ptr<CClientGameState> turnState(const Turn& turn, std::uint32_t gameId) {
    auto state = std::make_shared<CClientGameState>(g_seats);
    state->tableId = g_tableId;
    state->gameId = gameId;
    state->gameType = 'H';
    state->tableState = 1;
    state->roundN = turn.round;
    state->clientIdx = 0;
    state->activeIdx = 0;
    state->secPerMove = 20;
    state->secTimeBank = turn.timeBank;
    state->availableActions = turn.actions;
    state->callFunds = turn.call;
    state->minRaiseFunds = turn.minRaise;
    state->maxRaiseFunds = turn.maxRaise;
    state->stepFunds = turn.step;
    state->maxBet = turn.maxBet;
    const std::vector<CardCode> cards = {10, 20, 30, 40};
    for (std::uint32_t i = 0; i < 2; ++i) {
        CClientSeat& seat = state->seats[i];
        seat.id = kPlayer + i;
        seat.nk = i == 0 ? "Me" : "Other";
        seat.flags = 0x2;
        seat.stack = i == 0 ? turn.stack : 5000;
        seat.bet = i == 0 ? turn.bet : turn.maxBet;
        seat.cards = CCardsSet(i == 0 ? cards : std::vector<CardCode>{1, 2});
    }
    return state;
}

class PokerActionsTest : public vztest::ModelTest {
public:
    static void SetUpTestSuite() {
        initEnumConverters();
        const CStringUtf8 content = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/");
        gui::loadSkinLists(content);
        gui::selectStartupSkins(content, "", true);
    }

    void SetUp() override {
        lobby.answerWith(474, cdm::mtResult);
        // The game room answers every decision and command at once, so none stays pending.
        game.answerWith(307, cdm::mtResult);
        game.answerWith(161, cdm::mtResult);
        model = connectTo(lobby, options());
        model->serverInfos().update(vztest::gameServerInfo(kServerId, game), "game",
                                    vztest::roomAddress(game));
        gameRef = cdm::CServerRef(model->serverManager().getOrCreateServerByAddress(
            vztest::roomAddress(game), 0, true, false));
        ASSERT_TRUE(vztest::eventually(
            [&] { return model->lobbyServer().isReady() && gameRef.server()->isReady(); }));
        pump = std::make_unique<cc::CNotificationPump>(model.get(), false);
    }

    // A running tournament at this table's game server with rebuys, double rebuys and an
    // add-on, whose entry may buy a rebuy and is asked to decide now; the status it was given.
    cdm::CTournamentEntryStatus addRebuyTournament(std::uint32_t id, std::uint32_t entry) {
        CTournamentInfoEx tournament;
        tournament.id = id;
        tournament.state = 'R';
        tournament.gameServerId = kServerId;
        tournament.tournamentFlags = 0x1000 | 0x2000 | 0x4000;
        tournament.rebuyHiChipsAmountThreshold = 100000;
        model->tournamentsStore().applyTournamentDetails(tournament);
        cdm::CTournamentEntryStatus status;
        status.rebuyAllowedPersonal = true;
        status.awaitingPlayerRebuyAddonDecision = true;
        model->tournamentsStore().setEntryStatus(id, entry, status);
        return status;
    }

    void TearDown() override {
        window.reset();
        pump.reset();
        gameRef.release();
    }

    void open(std::uint32_t flags = 0, std::int32_t pot = 'N', std::uint32_t tournament = 0,
              std::int32_t letter = 'H') {
        CTableInfo table = roomTable(flags, pot, letter);
        table.tableId = ++m_tableId;  // each window its own table: no stored game of another
        g_tableId = m_tableId;
        g_seats = table.seats;
        table.tour = tournament;
        if (editTable)
            editTable(table);
        model->tablesStore().applyTableInfo(table);
        window = std::make_unique<PokerWindow>(model.get(), pump.get(), registry, table);
        window->skinChoosesStakeForm = ownStakeForm;
        window->setDeleteWhenFinished(false);
        window->setOption(gui::goAnimation, false);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated()) << window->error;
    }

    // Logged in, the window shown, the player dealt in at seat 0.
    void openDealtIn() {
        model->setPlayerId(kPlayer);
        model->session().loggedIn = true;
        open();
        window->show(true);
        draw(Turn{});
    }
    // Logged in, the window shown with a hand dealt.
    void openWithAHandDealt() {
        model->setPlayerId(kPlayer);
        model->session().loggedIn = true;
        pump->resume();
        open();
        window->show(true);
        draw(Turn{{1, 2, 8}, 0, 200, 1000});
    }
    // The state is stored as the table's newest and drawn; the buttons follow it.
    void draw(const Turn& turn) {
        const auto state = turnState(turn, ++m_gameId);
        state->gameType = window->gameData()->tableInfo.GT;
        state->tableId = m_tableId;
        model->tablesStore().addGameKey(m_tableId, m_gameId, 0);
        model->gamesStore().appendGameState({}, *state);
        window->gameData()->drawingState = state;
        window->gameData()->timeLeftMs = 15000;
        window->updateTableCheckBoxes();
        window->updateAutoActionCheckboxes();
        window->setActionControls(true);
    }

    // Another player is to act: his turn is stored and drawn, and the pre-action boxes follow it.
    void drawOthersTurn(const Turn& turn) {
        auto other = turnState(turn, ++m_gameId);
        other->activeIdx = 1;
        other->flags |= state_flags::kA;
        model->tablesStore().addGameKey(m_tableId, m_gameId, 0);
        model->gamesStore().appendGameState({}, *other);
        window->gameData()->drawingState = other;
        window->updateAutoActionCheckboxes();
    }

    scl::IButton* shownButton(std::int32_t action) const {
        for (const auto& button : window->actionButtons())
            if (button->action() == action && button->actionButton()->window().isVisible())
                return button->actionButton();
        return nullptr;
    }

    std::string label(std::int32_t action) const {
        scl::IButton* button = shownButton(action);
        return button ? button->window().text().c_str() : "<none>";
    }

    std::string amount(std::int64_t value) const {
        return gui::formatTableAmount(value, window->gameData()->tableInfo, 0, true, false).c_str();
    }

    // The PlayEx the room got next; null when none came within the wait.
    std::shared_ptr<const CMessage> nextPlayEx(std::chrono::milliseconds within) {
        auto got = game.waitForType(307, 1, within);
        game.clearReceived();
        return got.empty() ? nullptr : got.back().message;
    }

    // A running tournament with rebuys whose entry 0 may rebuy up to the threshold.
    void storeRebuyTournament(std::uint32_t id, std::int64_t threshold) {
        CTournamentInfoEx tournament;
        tournament.id = id;
        tournament.state = 'R';
        tournament.tournamentFlags = 0x1000;
        tournament.rebuyHiChipsAmountThreshold = threshold;
        model->tournamentsStore().applyTournamentDetails(tournament);
        cdm::CTournamentEntryStatus status;
        status.rebuyAllowedPersonal = true;
        model->tournamentsStore().setEntryStatus(id, 0, status);
    }

    // The tournament's level as received now.
    void storeLevel(std::uint32_t tournament, CTournamentLevelInfo level) {
        level.receivedAt = static_cast<std::uint32_t>(model->tournamentTimeNow());
        model->tournamentsStore().setLevelInfo(tournament, level);
    }

    void typeAmount(std::int64_t total) {
        window->stakeControls().setEditText(
            forms::formatMoneyEditAmount(total, window->gameData()->tableInfo.MT));
    }

    // A line of the player at seat 1 ("Other"), as the room sends it.
    void sayAsOther(const char* text) {
        auto message = vztest::CTestRoom::make(cdm::mtChat);
        message->set(keys::Chat::tableId, m_tableId);
        message->set(keys::Chat::playerEntryIdx, 0u);
        CChatMessageInfo line;
        line.authorId = kPlayer + 1;
        line.author = "Other";
        line.message = text;
        message->holder(keys::Chat::chatMessage).add(line);
        window->onChatMessage(*message);
    }

    // The player takes another seat: the skin draws his own seat at its place, the others
    // turn with it.
    void seatClientAt(std::uint32_t seat) {
        auto state = turnState(Turn{}, m_gameId);
        std::swap(state->seats[0], state->seats[seat]);
        state->clientIdx = seat;
        state->activeIdx = seat;
        window->gameData()->drawingState = state;
        window->onDrawingGameStateChanged(false);
    }

    // The drawn place whose balloon area is nearest the shown balloon of the text, -1 for none.
    int balloonPlace(const char* text) const {
        const gui::CTableGraphicsDataBase& data = *window->graphicsData();
        for (QGraphicsItem* item : window->scene()->view()->scene()->items()) {
            const auto* shown = dynamic_cast<const gui::CQtGraphicsCustomTextItem*>(item);
            CStringUtf8 value;
            if (shown)
                shown->text().getText(value);
            if (value != text || !item->isVisible())
                continue;
            const QPointF at = item->sceneBoundingRect().center();
            int nearest = -1;
            double best = 0;
            for (std::size_t place = 0; place < data.seats.size(); ++place) {
                const gui::CSeatGraphicsData& seat = data.seats[place];
                if (seat.chatTextPopupRects.empty())
                    continue;
                const scl::CPosition r = seat.chatTextPopupRect(0);
                const double dx = r.x + r.w / 2.0 - at.x();
                const double dy = r.y + r.h / 2.0 - at.y();
                if (nearest < 0 || dx * dx + dy * dy < best) {
                    nearest = static_cast<int>(place);
                    best = dx * dx + dy * dy;
                }
            }
            return nearest;
        }
        return -1;
    }

    // Whether a balloon (a text of the scene) shows the text.
    bool balloonShown(const char* text) const {
        for (QGraphicsItem* item : window->scene()->view()->scene()->items()) {
            const auto* shown = dynamic_cast<const gui::CQtGraphicsCustomTextItem*>(item);
            CStringUtf8 value;
            if (shown)
                shown->text().getText(value);
            if (value == text && item->isVisible())
                return true;
        }
        return false;
    }

    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    vztest::CTestRoom lobby;
    vztest::CTestRoom game;
    std::unique_ptr<cdm::CClientDataModel> model;
    cdm::CServerRef gameRef;
    std::unique_ptr<cc::CNotificationPump> pump;
    std::unique_ptr<PokerWindow> window;
    std::uint32_t m_gameId = 70000;
    std::uint32_t m_tableId = kTable;
    bool ownStakeForm = false;
    // The registry of the windows a test opens (an application manager), or none.
    gui::CZevazDialogsHolder* registry = nullptr;
    // What a test changes in the record of the tables it opens.
    std::function<void(CTableInfo&)> editTable;
};

TEST_F(PokerActionsTest, ButtonLabelsFollowTheOfferedActions) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        Turn turn;
        std::int32_t action;
        std::function<std::string(PokerActionsTest&)> expected;
    };
    const auto allIn = [](PokerActionsTest& t) {
        return std::string(t.window->graphicsData()->allInText(*t.window).c_str());
    };
    const Case cases[] = {
        {"call below the maximum", 0, Turn{{1, 3, 9}, 100, 200, 1000}, 3,
         [](PokerActionsTest& t) { return "Call\n" + t.amount(100) + "\n"; }},
        {"call of everything", 0, Turn{{1, 3}, 800, 0, 500}, 3,
         [&](PokerActionsTest& t) { return allIn(t) + "\n" + t.amount(500) + "\n"; }},
        // No raise left: the room's maximum of 0 caps nothing.
        {"an all-in call of a short stack", 0, Turn{{1, 3}, 3, 0, 0, 100, 0, 3}, 3,
         [&](PokerActionsTest& t) { return allIn(t) + "\n" + t.amount(3) + "\n"; }},
        {"a call with no raise left", 0, Turn{{1, 3}, 3, 0, 0, 100, 0, 5000}, 3,
         [](PokerActionsTest& t) { return "Call\n" + t.amount(3) + "\n"; }},
        {"raise to the minimum", 0, Turn{{1, 3, 9}, 100, 200, 1000, 100, 50}, 9,
         [](PokerActionsTest& t) { return "Raise\n" + t.amount(250) + "\n"; }},
        {"bring-in never shows 0", 0, Turn{{5, 8}, 0, 0, 1000, 1}, 5,
         [](PokerActionsTest& t) { return "Bring-In\n" + t.amount(1) + "\n"; }},
        {"fast-fold fold", 0x100, Turn{{1, 2}}, 1,
         [](PokerActionsTest& t) {
             return std::string(t.window->getString("dlg.table.btn-fold-and-view").c_str()) + "\n";
         }},
        {"time bank", 0, Turn{{1, 15}, 0, 0, 0, 0, 0, 5000, 30}, 15,
         [](PokerActionsTest& t) {
             // The skin's time-bank format holds minutes and seconds.
             return std::string(Zevaz::gui::timeBankText(
                                    t.window->getString("dlg.table.btn-time-bank-format"), 30)
                                    .c_str()) +
                    "\n";
         }},
        {"an empty time bank", 0, Turn{{1, 15}, 0, 0, 0, 0, 0, 5000, 0}, 15,
         [](PokerActionsTest& t) {
             const std::string text =
                 Zevaz::gui::timeBankText(t.window->getString("dlg.table.btn-time-bank-format"), 0)
                     .c_str();
             EXPECT_NE(text.find("0:00"), std::string::npos) << text;
             return text + "\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.flags);
        draw(c.turn);
        EXPECT_EQ(label(c.action), c.expected(*this));
        // Buttons that no offered action uses stay hidden with no action.
        for (const auto& button : window->actionButtons()) {
            if (!button->actionButton()->window().isVisible()) {
                EXPECT_EQ(button->action(), 0);
            }
        }
        window->destroyWindow();
    }
}

// Each line of the text is drawn whole in the width the control leaves it.
void expectFits(scl::IWindow& control, int textWidth) {
    const QFontMetrics metrics(control.font().qfont());
    for (const QString& line : QString::fromUtf8(control.text().c_str()).split('\n'))
        EXPECT_LE(metrics.horizontalAdvance(line), textWidth) << line.toStdString();
}

// A player who chose German reads the actions in German wherever the table names them: on the
// turn's buttons (with their amounts), on a fast-fold table's fold button, on the pre-action
// boxes while another player acts, and on a seat that acted. The German words are longer: each
// action's name fits every button that may show it, and the boxes' texts fit the boxes.
TEST_F(PokerActionsTest, InGermanTheTableNamesTheActionsInGerman) {
    vztest::GermanTable german;
    const auto word = [this](std::int32_t action) {
        const std::string text = label(action);
        return text.substr(0, text.find('\n'));
    };
    open();
    for (const auto& button : window->actionButtons()) {
        scl::IWindow& control = button->actionButton()->window();
        const QFontMetrics metrics(control.font().qfont());
        for (const std::int32_t code : button->actionCodes()) {
            const QString name = QString::fromUtf8(gui::playerActionName(*window, code).c_str());
            EXPECT_LE(metrics.horizontalAdvance(name), control.clientRect().w - 8)
                << name.toStdString();
        }
    }
    draw(Turn{{1, 3, 9}, 100, 200, 1000, 100, 50});
    EXPECT_EQ(word(1), "Passen");
    EXPECT_EQ(label(3), "Mitgehen\n" + amount(100) + "\n");
    EXPECT_EQ(label(9), "Erhöhen\n" + amount(250) + "\n");
    draw(Turn{{1, 2, 8}, 0});
    EXPECT_EQ(word(2), "Checken");
    EXPECT_EQ(word(8), "Setzen");
    window->showSeatAction(1, 1);
    EXPECT_STREQ(window->graphicsData()->seatActions[1].text.c_str(), "Passen");
    window->showSeatAction(1, 9);
    EXPECT_STREQ(window->graphicsData()->seatActions[1].text.c_str(), "Erhöhen");

    window->destroyWindow();

    // Another player acts: the boxes offer the next decision, with nothing to call and with a
    // bet to call.
    using P = forms::CPokerPlayDialog;
    open(0, 'F');  // fixed limit: the any-raise box too
    const auto othersTurn = [this](std::int64_t bet, std::int64_t maxBet) {
        drawOthersTurn(Turn{{}, 0, 200, 1000, 100, bet, 5000, 0, maxBet});
    };
    const auto boxesFit = [this] {
        for (const int id : {P::kCheckFoldBox, P::kFoldBox, P::kCheckCallBox, P::kCheckCallAnyBox,
                             P::kBetRaiseBox, P::kBetRaiseAnyBox}) {
            scl::ICheckBox* box = window->box(id);
            if (!box || !box->window().isCreated() || !box->window().isVisible())
                continue;
            SCOPED_TRACE(id);
            scl::IWindow& control = box->window();
            expectFits(control, control.clientRect().w - control.textMarginsTopLeft().x);
        }
    };
    othersTurn(0, 0);
    EXPECT_STREQ(window->box(P::kCheckCallBox)->window().text().c_str(), "Checken\n");
    boxesFit();
    othersTurn(100, 2345);
    EXPECT_EQ(window->box(P::kCheckCallBox)->window().text().c_str(),
              "Mitgehen " + amount(2245) + "\n");
    EXPECT_STREQ(window->box(P::kFoldBox)->window().text().c_str(), "Passen");
    boxesFit();
    window->destroyWindow();

    open(0x100);
    draw(Turn{{1, 2}});
    EXPECT_EQ(word(1), "Passen");
}

// The action area binds the boxes the table offers: the any-bet box at fixed limit only, the
// sit-out-at-the-next-big-blind box where the table has big blinds to sit out (not with flag
// 0x2000, not at Turkish or Chinese poker), the card order boxes at Chinese poker.
TEST_F(PokerActionsTest, TheActionAreaBindsTheBoxesTheTableOffers) {
    using P = forms::CPokerPlayDialog;
    const struct {
        const char* name;
        std::uint32_t flags;
        std::int32_t pot;
        std::int32_t letter;
        bool sitOutNextBigBlind;
        bool betRaiseAny;
        bool cardOrder;
    } cases[] = {
        {"no limit", 0, 'N', 'H', true, false, false},
        {"pot limit", 0, 'P', 'H', true, false, false},
        {"fixed limit", 0, 'F', 'H', true, true, false},
        {"no blind options", 0x2000, 'N', 'H', false, false, false},
        {"Turkish poker", 0, 'N', 'K', false, false, false},
        {"Chinese poker", 0, 'N', 'F', false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.flags, c.pot, 0, c.letter);
        EXPECT_EQ(window->box(P::kSitOutNextBigBlindBox) != nullptr, c.sitOutNextBigBlind);
        EXPECT_EQ(window->box(P::kBetRaiseAnyBox) != nullptr, c.betRaiseAny);
        for (const int id : {P::kSortNoneBox, P::kSortSuitBox, P::kSortValueBox})
            EXPECT_EQ(window->box(id) != nullptr, c.cardOrder) << id;
        window->destroyWindow();
    }
}

// The sit-out box shows where the player sits and is present; away or standing, it is hidden
// and cleared, and it shows again once he is back.
TEST_F(PokerActionsTest, TheSitOutBoxFollowsThePlayersSeat) {
    openDealtIn();
    scl::ICheckBox& box = window->sitOutBox();
    ASSERT_TRUE(box.window().isCreated());
    EXPECT_TRUE(box.window().isVisible());
    const struct {
        const char* name;
        std::uint32_t clientIdx;
        std::uint32_t flags;
    } gone[] = {{"away", 0, 0x3}, {"not seated", kNoSeat, 0x2}};
    for (const auto& c : gone) {
        SCOPED_TRACE(c.name);
        box.setChecked(true, false);
        auto state = turnState(Turn{}, 999);
        state->tableId = window->gameData()->tableInfo.tableId;
        state->seats[0].flags = c.flags;
        state->clientIdx = c.clientIdx;
        window->gameData()->drawingState = state;
        window->updateTableCheckBoxes();
        EXPECT_FALSE(box.window().isVisible());
        EXPECT_FALSE(box.isChecked());
        draw(Turn{});
        EXPECT_TRUE(box.window().isVisible());
    }
}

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
        const QFont own = window->sitOutBox().window().font().qfont();
        int compared = 0;
        for (const int id : {P::kBlindBox, P::kAnteBox, P::kRunItTwiceBox, P::kWaitBigBlindBox,
                             P::kMuckBox, P::kSitOutNextBigBlindBox, P::kInsuranceBox}) {
            scl::ICheckBox* other = window->box(id);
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

TEST_F(PokerActionsTest, DecisionsSendTheirFundsAndCards) {
    struct Case {
        const char* name;
        Turn turn;
        std::int32_t action;
        std::int64_t typed;  // 0: nothing typed
        bool automatic;
        bool sent;
        std::int64_t funds;
        std::vector<std::int32_t> cards;
        const char* errorKey;
    };
    const Case cases[] = {
        {"call sends the negative of the seat's bet",
         Turn{{1, 3, 9}, 100, 200, 1000, 100, 50},
         3,
         0,
         false,
         true,
         -50,
         {},
         nullptr},
        {"check with nothing bet sends 0",
         Turn{{1, 2, 8}, 0, 200, 1000},
         2,
         0,
         false,
         true,
         0,
         {},
         nullptr},
        {"a typed raise adds the total minus the bet",
         Turn{{1, 3, 9}, 100, 200, 1000, 100, 50},
         9,
         400,
         false,
         true,
         350,
         {},
         nullptr},
        {"an automatic raise sends the minimum",
         Turn{{1, 3, 9}, 100, 200, 1000, 100, 50},
         9,
         0,
         true,
         true,
         200,
         {},
         nullptr},
        {"a short stack raises all it has",
         Turn{{1, 3, 9}, 100, 200, 120, 100, 50, 120},
         9,
         0,
         true,
         true,
         120,
         {},
         nullptr},
        {"a typed total above the maximum is refused",
         Turn{{1, 3, 9}, 100, 200, 1000, 100, 50},
         9,
         2000,
         false,
         false,
         0,
         {},
         "error-message.table.cash-out-of-range"},
        {"a raise with no range to choose plays the amount its button names",
         Turn{{1, 3, 9}, 100, 300, 300, 100, 50, 300},
         9,
         -1,
         false,
         true,
         300,
         {},
         nullptr},
        {"a typed total of 0 is refused",
         Turn{{1, 3, 9}, 100, 200, 1000, 100, 50},
         9,
         -1,
         false,
         false,
         0,
         {},
         "error-message.table.negative-cash"},
        {"discard sends the selected cards' places",
         Turn{{18, 19}},
         18,
         0,
         false,
         true,
         0,
         {1, 3},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        draw(c.turn);
        if (c.typed > 0)
            typeAmount(c.typed);
        else if (c.typed < 0)
            window->stakeControls().setEditText("0");
        if (c.action == 18) {
            auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
            data->selectCard(20);
            data->selectCard(40);
        }
        const std::string before = window->stakeControls().editText().c_str();
        window->boxes.clear();
        window->playAction(c.action, false, c.automatic);
        auto sent =
            nextPlayEx(c.sent ? std::chrono::milliseconds(5000) : std::chrono::milliseconds(200));
        if (!c.sent) {
            EXPECT_EQ(sent, nullptr);
            ASSERT_EQ(window->boxes.size(), 1u);
            EXPECT_EQ(window->boxes[0].text.substr(0, 10),
                      std::string(window->getString(c.errorKey).c_str()).substr(0, 10));
            if (c.typed > 0) {  // the maximum goes into the edit
                EXPECT_EQ(window->stakeControls().amount(), 1050);
            } else {
                EXPECT_EQ(window->stakeControls().editText().c_str(), before);
            }
        } else {
            ASSERT_NE(sent, nullptr);
            EXPECT_EQ(sent->get(keys::PlayEx::tableId), m_tableId);
            EXPECT_EQ(sent->get(keys::PlayEx::action), c.action);
            EXPECT_EQ(sent->get(keys::PlayEx::funds), c.funds);
            std::vector<std::int32_t> cards;
            for (const auto& value : sent->get(keys::PlayEx::cardIndexes))
                cards.push_back(value.second);
            EXPECT_EQ(cards, c.cards);
        }
        window->destroyWindow();
    }
}

// A raise sends what the player chose with the stake controls' slider and presets, whether
// they sit in the table form or in their own panel opened by the Raise button.
TEST_F(PokerActionsTest, ARaiseSendsTheAmountChosenInTheStakeControls) {
    const Turn turn{{1, 3, 9}, 100, 200, 1000, 100, 50};
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own panel" : "inline");
        ownStakeForm = own;
        open();
        window->show(true);
        draw(turn);
        forms::CStakeAmountControls& stake = window->stakeControls();
        ASSERT_EQ(stake.ownForm(), own);
        forms::CTableStakeControlsContainer* controls = stake.container();
        ASSERT_NE(controls, nullptr);
        if (own) {
            // The button names no amount; its click opens the panel and sends nothing yet.
            EXPECT_EQ(label(9), "Raise\n");
            EXPECT_FALSE(stake.isShown());
            shownButton(9)->click();
            EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);
            ASSERT_TRUE(stake.isShown());
            controls = stake.container();
            EXPECT_EQ(stake.amount(), 250);  // the minimum raise waits in the edit
            window->show(true);
            vztest::settle();
            const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
            QDir().mkpath(dir);
            EXPECT_TRUE(
                window->qtWidget()->grab().toImage().save(dir + "/table_window_stake_panel.png"));
        } else {
            EXPECT_EQ(label(9), "Raise\n" + amount(250) + "\n");
        }
        controls->stepSliderUp(3);
        const std::int64_t chosen = stake.amount();
        EXPECT_GT(chosen, 250);
        EXPECT_LE(chosen, 1050);
        if (own) {
            forms::CTableStakeControlsPanel* panel = stake.panel();
            panel->onButtonClicked(&panel->okButton());
            EXPECT_FALSE(stake.isShown());
        } else {
            // The button follows the amount.
            EXPECT_NE(label(9).find(std::string(
                          forms::formatMoneyEditAmount(chosen, window->gameData()->tableInfo.MT)
                              .c_str())),
                      std::string::npos);
            shownButton(9)->click();
        }
        auto sent = nextPlayEx(std::chrono::milliseconds(5000));
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->get(keys::PlayEx::action), 9);
        EXPECT_EQ(sent->get(keys::PlayEx::funds), chosen - 50);
        window->destroyWindow();
    }
    ownStakeForm = false;
}

// A bet chosen with the "1/2 pot" preset of the stake panel and confirmed goes out as that bet,
// whatever the table does between the clicks: the same turn drawn again, the room's word that
// the actions changed, another seat's state drawn on the way back to the turn.
TEST_F(PokerActionsTest, APotPresetBetConfirmedGoesOutAsThatBet) {
    struct Case {
        const char* what;
        std::function<void(PokerActionsTest&)> between;
    };
    const Turn turn{{1, 2, 8}, 0, 200, 5000, 100};
    const auto redraw = [](PokerActionsTest& t) { t.window->setActionControls(true); };
    const Case cases[] = {
        {"nothing", [](PokerActionsTest&) {}},
        {"the turn drawn again", redraw},
        {"the actions changed", [](PokerActionsTest& t) { t.window->onActionsChanged(); }},
        {"another seat's state, then the turn again",
         [turn](PokerActionsTest& t) {
             const auto mine = t.window->gameData()->drawingState;
             auto other =
                 std::make_shared<CClientGameState>(dynamic_cast<const CClientGameState&>(*mine));
             other->activeIdx = 1;
             other->availableActions.clear();
             t.window->gameData()->drawingState = other;
             t.window->setActionControls(true);
             t.window->gameData()->drawingState = mine;
             t.window->setActionControls(true);
         }},
    };
    ownStakeForm = true;
    for (const Case& c : cases) {
        for (const bool beforePreset : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (beforePreset ? ", before the preset" : ""));
            open();
            window->show(true);
            draw(turn);
            auto flop = std::make_shared<CClientGameState>(
                dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
            flop->desk.cards = {1, 2, 3};
            flop->desk.addFundsToPot(600);
            window->gameData()->drawingState = flop;
            window->setActionControls(true);
            game.clearReceived();
            ASSERT_NE(shownButton(8), nullptr);
            QTest::mouseClick(shownButton(8)->window().qtWidget(), Qt::LeftButton);
            forms::CStakeAmountControls& stake = window->stakeControls();
            ASSERT_TRUE(stake.isShown());
            if (beforePreset)
                c.between(*this);
            forms::CTableStakeControlsContainer* controls = stake.container();
            ASSERT_GE(controls->presetCount(), 2u);
            gui::IChangeCashButton& half = controls->preset(1);  // "1/2 pot" after the flop
            ASSERT_EQ(half.postFlopType(), forms::kCashHalf);
            QWidget* preset = half.changeCashButton()->window().qtWidget();
            ASSERT_TRUE(preset && preset->isVisible());
            QTest::mouseClick(preset, Qt::LeftButton);
            const forms::CStakeFacts facts = forms::stakeFactsOf(
                *dynamic_cast<const gui::CGameDataHelper*>(window->gameData()), *window);
            const std::int64_t chosen = forms::potFractionTotal(facts, 0.5);
            EXPECT_EQ(stake.amount(), chosen);
            if (!beforePreset)
                c.between(*this);
            QWidget* ok = stake.panel()->okButton().window().qtWidget();
            ASSERT_TRUE(ok && ok->isVisible()) << "the stake panel closed under the player";
            QTest::mouseClick(ok, Qt::LeftButton);
            auto sent = nextPlayEx(std::chrono::milliseconds(5000));
            ASSERT_NE(sent, nullptr) << "nothing went out: the room's clock would check";
            EXPECT_EQ(sent->get(keys::PlayEx::action), 8);
            EXPECT_EQ(sent->get(keys::PlayEx::funds), chosen);
            window->destroyWindow();
            window.reset();
        }
    }
    ownStakeForm = false;
}

// The bet presets chosen in the options reach the table's stake panel: at a table open when
// they are chosen (the application passes them on to every open window) and at one opened
// after; the post-flop "3/4 pot" puts three quarters of the pot into the amount.
TEST_F(PokerActionsTest, TheOptionsBetPresetsReachOpenAndLaterTables) {
    cc::CAppManager manager(nullptr);
    registry = &manager;
    ownStakeForm = true;
    gui::CChangeCashButtonsOptions presets = manager.changeCashButtons();
    presets.setValue(static_cast<std::size_t>(presets.indexOf("ChangeCashBtn2PostKey")), "cbt.34");
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "a table opened after" : "a table open meanwhile");
        if (later)
            manager.gui::CGameOptionsHolder::setChangeCashButtons(presets);
        open();
        window->show(true);
        if (!later)
            window->setChangeCashButtons(presets);
        // After the flop, with 600 in the pot.
        draw(Turn{{1, 2, 8}, 0, 200, 5000, 100});
        auto flop = std::make_shared<CClientGameState>(
            dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
        flop->desk.cards = {1, 2, 3};
        flop->desk.addFundsToPot(600);
        window->gameData()->drawingState = flop;
        window->setActionControls(true);
        shownButton(8)->click();
        forms::CStakeAmountControls& stake = window->stakeControls();
        ASSERT_TRUE(stake.isShown());
        forms::CTableStakeControlsContainer* controls = stake.container();
        ASSERT_GE(controls->presetCount(), 2u);
        gui::IChangeCashButton& second = controls->preset(1);
        EXPECT_EQ(second.postFlopType(), forms::kCashThreeQuarters);
        QWidget* button = second.changeCashButton()->window().qtWidget();
        ASSERT_TRUE(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        const forms::CStakeFacts facts = forms::stakeFactsOf(
            *dynamic_cast<const gui::CGameDataHelper*>(window->gameData()), *window);
        EXPECT_EQ(stake.amount(), forms::potFractionTotal(facts, 0.75));
        EXPECT_NE(stake.amount(), forms::potFractionTotal(facts, 0.5));
        window->destroyWindow();
        window.reset();
    }
    registry = nullptr;
    ownStakeForm = false;
}

// With the hot keys on, Up and Down step the bet amount a slider step more or less: the first
// opens the stake panel for the bet offered, as the Bet button does, and with the amount edit
// focused in the panel they still step it.
TEST_F(PokerActionsTest, UpAndDownHotKeysStepTheAmountInTheStakePanel) {
    ownStakeForm = true;
    open();
    window->show(true);
    gui::CTableHotKeysOptions hotKeys = window->tableHotKeys();
    hotKeys.setValue(static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_UseHotKeys")), "1");
    window->setTableHotKeys(hotKeys);
    draw(Turn{{1, 2, 8}, 0, 200, 1000, 100});
    forms::CStakeAmountControls& stake = window->stakeControls();
    ASSERT_TRUE(stake.ownForm());
    ASSERT_FALSE(stake.isShown());
    const std::int64_t least = stake.amount();
    QTest::keyClick(window->qtWidget(), Qt::Key_Up);
    ASSERT_TRUE(stake.isShown());
    const std::int64_t more = stake.amount();
    EXPECT_GT(more, least);
    QWidget* edit = stake.edit()->window().qtWidget();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_GT(stake.amount(), more);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(stake.amount(), more);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(stake.amount(), least);
    EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);
    window->destroyWindow();
    ownStakeForm = false;
}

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
        model->setHandHistorySettings(c.saving, "hands", 30);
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
        window->expandChatButton().click();
        ASSERT_TRUE(window->isChatPanelShown());
        forms::CTableChatPanel* panel = window->tableChatPanel();
        ASSERT_NE(panel, nullptr);
        // Every state drawn asks; the second hand says nothing new.
        window->onDrawingGameStateChanged(true);
        window->onDrawingGameStateChanged(false);
        const std::string shown = plainText(panel->history());
        std::vector<std::string> said;
        for (const CChatMessageInfo& line : window->chatLines())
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
    ASSERT_TRUE(window->expandChatButton().window().isCreated());
    EXPECT_FALSE(window->expandChatIndicator().window().isVisible());

    window->setPlayerFlag(gui::plBlockPlayerChatMessages, 999, true);
    chat(999, "Blocked", "never shown");
    chat(kPlayer + 1, "Other", "good luck", 1);  // another entry's window takes it
    chat(kPlayer + 1, "Other", "hi there");
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return window->chatLines().size() == 1;
    }));
    EXPECT_EQ(window->chatLines().back().message, "hi there");
    EXPECT_EQ(window->chatLog().messages().size(), 2u);  // the blocked line is kept
    EXPECT_TRUE(window->expandChatIndicator().window().isVisible());
    EXPECT_FALSE(window->expandChatButton().window().isVisible());
    const auto& bubbles = window->graphicsData()->seatChatMessages;
    EXPECT_NE(std::find(bubbles.begin(), bubbles.end(), CStringUtf8("hi there")), bubbles.end());

    window->expandChatIndicator().click();
    ASSERT_TRUE(window->isChatPanelShown());
    EXPECT_FALSE(window->expandChatIndicator().window().isVisible());
    forms::CTableChatPanel* panel = window->tableChatPanel();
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
    QWidget* menu = window->contextMenu()->menuWidget();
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
    window->expandChatButton().click();
    EXPECT_FALSE(window->isChatPanelShown());

    // A long history: the window keeps the newest 100 lines and refills its views once 150
    // lines came since the last refill.
    auto many = vztest::CTestRoom::make(cdm::mtChat);
    many->set(keys::Chat::tableId, m_tableId);
    many->set(keys::Chat::playerEntryIdx, 0u);
    many->set(keys::Chat::history, true);
    // Enough lines to reach 150 since the last refill.
    const int more = static_cast<int>(forms::CTableChatPanel::kRebuildAt) -
                     static_cast<int>(window->chatLinesSinceRefill());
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
        return window->chatLines().back().message == last.c_str() &&
               window->chatLinesSinceRefill() == 0;
    }));
    EXPECT_EQ(window->chatLines().size(), forms::kTableChatListMax);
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

    const std::size_t before = window->chatLines().size();
    levelUpdate(kTournament, 3);
    scl::CTimer* timer = window->findTimer(kTimer);
    ASSERT_NE(timer, nullptr);
    const std::string text = timer->text().c_str();
    EXPECT_NE(text.find("300"), std::string::npos) << text;
    EXPECT_NE(text.find("600"), std::string::npos) << text;
    window->onTimer(timer);
    ASSERT_EQ(window->chatLines().size(), before + 1);
    EXPECT_STREQ(window->chatLines().back().message.c_str(), text.c_str());
    EXPECT_EQ(window->chatLines().back().authorId, 0u);
    EXPECT_FALSE(window->chatLines().back().creationTime.isEmpty());
    if (window->popupInfoStatic().window().isCreated())
        EXPECT_STREQ(window->popupInfoStatic().window().text().c_str(), text.c_str());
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
        return !window->chatLines().empty() &&
               window->chatLines().back().message == handLine.message;
    }));
    ASSERT_EQ(window->chatLines().size(), 3u);
    window->expandChatButton().click();
    vztest::settle();
    ASSERT_TRUE(window->isChatPanelShown());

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
        ASSERT_EQ(window->chatLines().size(), 3u);
        const std::string own = window->chatLines().front().message.c_str();
        EXPECT_EQ(own.find(c.said), 0u) << own;
        EXPECT_NE(own.find("600"), std::string::npos) << own;
        EXPECT_EQ(window->chatLines()[1].message, "Ann wins 1.00");
        EXPECT_EQ(window->chatLines().back().message, handLine.message);
        EXPECT_TRUE(window->isChatPanelShown());
        forms::CTableChatPanel* panel = window->tableChatPanel();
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
    ASSERT_TRUE(window->expandChatButton().window().isCreated());
    for (int round = 0; round < 6; ++round) {
        window->expandChatButton().click();
        vztest::settle();
        ASSERT_TRUE(window->isChatPanelShown()) << round;
        forms::CTableChatSelectorPanel* selector = window->chatSelectorPanel();
        ASSERT_NE(selector, nullptr) << round;
        ASSERT_NE(window->tableChatPanel(), nullptr) << round;
        if (round % 2 == 0) {
            auto* close = dynamic_cast<scl::IButton*>(
                selector->findChildById(forms::CTableChatSelectorPanel::kCloseId));
            ASSERT_NE(close, nullptr);
            selector->onButtonClicked(close);
        } else {
            window->expandChatButton().click();
        }
        vztest::settle();
        EXPECT_FALSE(window->isChatPanelShown()) << round;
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

// With the hot keys on, keys press the action buttons and move the bet amount; a shown chat
// panel takes the keys first; without the option the keys do nothing of the kind.
TEST_F(PokerActionsTest, HotKeysPressTheActionButtons) {
    open();
    window->show(true);
    draw(Turn{{1, 3, 9}, 100, 200, 1000, 100, 50});
    EXPECT_FALSE(window->onShortcutKey(Qt::Key_K, 0, "k", 0));
    EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);

    gui::CTableHotKeysOptions hotKeys = window->tableHotKeys();
    hotKeys.setValue(static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_UseHotKeys")), "1");
    window->setTableHotKeys(hotKeys);
    forms::CStakeAmountControls& stake = window->stakeControls();
    const std::int64_t before = stake.amount();
    EXPECT_TRUE(window->onShortcutKey(Qt::Key_Up, 0, "", 0));
    EXPECT_GT(stake.amount(), before);
    EXPECT_TRUE(window->onShortcutKey(Qt::Key_Down, 0, "", 0));
    EXPECT_EQ(stake.amount(), before);
    // All-in without automatic betting only fills the amount.
    EXPECT_TRUE(window->onShortcutKey(Qt::Key_A, 0, "a", 0));
    EXPECT_EQ(stake.amount(), 1050);
    EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);

    window->toggleChatPanel(false);
    ASSERT_TRUE(window->isChatPanelShown());
    EXPECT_FALSE(window->onShortcutKey(Qt::Key_K, 0, "k", 0));
    EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);
    window->toggleChatPanel(false);
    ASSERT_FALSE(window->isChatPanelShown());

    EXPECT_TRUE(window->onShortcutKey(Qt::Key_K, 0, "k", 0));
    auto sent = nextPlayEx(std::chrono::milliseconds(5000));
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->get(keys::PlayEx::action), 3);
}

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

// The room's jackpot award and gold-hand win announcement reach the player as message boxes
// with the server's texts.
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
    ASSERT_TRUE(window->inlineChatWindow().isCreated());
    ASSERT_TRUE(window->inlineChatEdit().isCreated());
    ASSERT_TRUE(window->dealerChatBox().window().isCreated());
    EXPECT_TRUE(window->dealerChatBox().isChecked());  // the dealer's lines are shown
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
        return window->chatLines().size() == 2;
    }));
    EXPECT_NE(plainText(window->inlineChatWindow()).find("nice <b>hand</b>"), std::string::npos);
    EXPECT_NE(plainText(window->inlineChatWindow()).find("Ann wins"), std::string::npos);
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(window->qtWidget()->grab().toImage().save(dir + "/table_window_inline_chat.png"));

    window->dealerChatBox().click();
    EXPECT_TRUE(window->option(gui::goDisableDealerChatMessages));
    EXPECT_EQ(plainText(window->inlineChatWindow()).find("Ann wins"), std::string::npos);
    EXPECT_NE(plainText(window->inlineChatWindow()).find("nice"), std::string::npos);
    window->dealerChatBox().click();
    EXPECT_NE(plainText(window->inlineChatWindow()).find("Ann wins"), std::string::npos);

    // Enter while the input has the focus sends it (the offscreen platform gives no focus).
    window->updateInlineChatInput();
    ASSERT_TRUE(window->inlineChatEdit().isEnabled());
    window->inlineChatEdit().setText("thanks");
    // The common window's entry points reach the table form's own input.
    forms::CTableDialogCommon& common = *window;
    common.toggleEmoticonsPanel();
    EXPECT_NE(window->findChildPanel<forms::CEmoticonsPanel>(), nullptr);
    common.toggleEmoticonsPanel();
    EXPECT_EQ(window->findChildPanel<forms::CEmoticonsPanel>(), nullptr);
    EXPECT_TRUE(common.sendChatInput());
    const auto sent = game.waitForType(cdm::mtChat);
    ASSERT_EQ(sent.size(), 1u);
    const auto lines = sent[0].message->get(keys::Chat::chatMessage);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second.message, "thanks");
    EXPECT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return window->inlineChatEdit().textLength() == 0 && window->inlineChatEdit().isEnabled();
    }));
    window->setOption(gui::goDisableDealerChatMessages, false);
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
    EXPECT_EQ(window->chatLines().size(), 2u);  // the chat window still has his lines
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
    ASSERT_TRUE(window->emoticonsButton().window().isCreated());
    const auto pickerOpen = [&] {
        vztest::settle();
        return window->findChildPanel<forms::CEmoticonsPanel>() != nullptr;
    };
    window->onButtonClicked(&window->emoticonsButton());
    ASSERT_TRUE(pickerOpen());
    window->onButtonClicked(&window->emoticonsButton());
    EXPECT_FALSE(pickerOpen());
    for (scl::IButton* other : {&window->tableChatTab(), &window->authorizedBuyInButton()}) {
        window->onButtonClicked(&window->emoticonsButton());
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
    using P = forms::CPokerPlayDialog;
    ASSERT_TRUE(window->lobbyChatWindow().isCreated());
    ASSERT_TRUE(window->tableChatTab().window().isCreated());
    ASSERT_TRUE(window->lobbyChatTab().window().isCreated());
    EXPECT_EQ(window->selectedChatTab(), P::kTableChatTab);
    EXPECT_TRUE(window->tableChatTab().groupPressed());
    EXPECT_TRUE(window->lobbyChatWindow().isHidden());
    EXPECT_FALSE(window->inlineChatWindow().isHidden());
    scl::IWindow& lobbyUnread = window->lobbyChatUnreadLabel().window();
    scl::IWindow& tableUnread = window->tableChatUnreadLabel().window();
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
    const auto lobbyHtml = [&] { return std::string(window->lobbyChatView().html().c_str()); };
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
    window->lobbyChatTab().click();
    EXPECT_EQ(window->selectedChatTab(), P::kLobbyChatTab);
    EXPECT_EQ(model->lobbyChat().unreadCount(), 0);
    EXPECT_FALSE(lobbyUnread.isVisible());
    EXPECT_FALSE(window->lobbyChatWindow().isHidden());
    EXPECT_TRUE(window->inlineChatWindow().isHidden());
    // Lines arriving while it is in front are read at once; the table's player lines (not the
    // dealer's) are counted on the table tab.
    lobby.push(*chat(0, {{kPlayer + 6, "gl all"}}));
    game.push(*chat(m_tableId, {{kPlayer + 1, "hi"}, {0, "Dealer: a new hand"}}));
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return lobbyHtml().find("gl all") != std::string::npos && window->chatLines().size() == 2;
    }));
    EXPECT_EQ(model->lobbyChat().unreadCount(), 0);
    EXPECT_FALSE(lobbyUnread.isVisible());
    EXPECT_EQ(window->tableChatUnread(), 1u);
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
    EXPECT_EQ(window->selectedChatTab(), P::kLobbyChatTab);
    EXPECT_TRUE(window->lobbyChatTab().groupPressed());
    EXPECT_FALSE(window->tableChatTab().groupPressed());
    EXPECT_FALSE(window->lobbyChatWindow().isHidden());
    EXPECT_NE(lobbyHtml().find("gl all"), std::string::npos);

    // Back to the table: its count is read.
    window->tableChatTab().click();
    EXPECT_EQ(window->tableChatUnread(), 0u);
    EXPECT_FALSE(window->tableChatUnreadLabel().window().isVisible());
    EXPECT_TRUE(window->lobbyChatWindow().isHidden());
    EXPECT_FALSE(window->inlineChatWindow().isHidden());

    // Another window read the lobby chat: every window hears it and hides its count.
    lobby.push(*chat(0, {{kPlayer + 7, "later"}}));
    scl::IWindow& lobbyLabel = window->lobbyChatUnreadLabel().window();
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
        return window->goldHandPanel() != nullptr;
    }));
    forms::CGoldHandTablePanel* panel = window->goldHandPanel();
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

    window->showGoldHandWon("Ann|2500");
    EXPECT_TRUE(window->boxes.empty());
    window->onMousePress(scl::CPoint(5, 5), true, false);
    EXPECT_EQ(window->goldHandPanel(), panel);

    panel->banner()->postJavaScript("finish('Ann wins 2500')");
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return window->goldHandPanel() == nullptr;
    }));
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_EQ(window->boxes[0].text, "Ann wins 2500");
}

// A page that never answers is asked every 500 ms, twenty times, then the banner closes.
TEST_F(PokerActionsTest, AGoldHandPageThatNeverAnswersClosesTheBanner) {
    open();
    window->show(true);
    window->showGoldHandPanel("Ann holds the gold hand");
    forms::CGoldHandTablePanel* panel = window->goldHandPanel();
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
            return window->goldHandPanel() == nullptr ||
                   panel->findTimer(forms::CGoldHandTablePanel::kScenarioTimer) != nullptr;
        });
    };
    ASSERT_TRUE(nextAsk());
    const int before = panel->unansweredCalls();
    int asked = 0;
    while (asked <= 30 && nextAsk() && window->goldHandPanel() != nullptr) {
        panel->onTimer(panel->findTimer(forms::CGoldHandTablePanel::kScenarioTimer));
        ++asked;
    }
    EXPECT_EQ(before + asked, forms::CGoldHandTablePanel::kMaxRetries + 1);
    EXPECT_EQ(window->goldHandPanel(), nullptr);
}

// The context menu: items follow the clicked seat and the options, and its commands change
// the options and the player's marks.
TEST_F(PokerActionsTest, TheContextMenuFollowsTheClickedSeat) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open();
    window->show(true);
    draw(Turn{{1, 2, 8}, 0, 200, 1000});
    scl::CWidgetMenu* menu = window->contextMenu();
    ASSERT_NE(menu, nullptr);
    using P = forms::CPokerPlayDialog;
    EXPECT_EQ(menu->findItem(P::kMenuRebuy), nullptr);  // a cash table
    EXPECT_EQ(menu->findItem(P::kMenuAutoStraddle), nullptr);

    // A click beside every seat: no player items.
    window->updateOptionsMenu(scl::CPoint(1, 1));
    EXPECT_FALSE(menu->findItem(P::kMenuBlockChat)->isEnabled());
    // The seat choices only where the layout does not fix the player's place.
    EXPECT_EQ(menu->findItem(P::kMenuSitDownHere) != nullptr,
              window->graphicsData()->preferredClientPlace <= 0);
    window->setOption(gui::goSound, true);
    window->updateOptionsMenu(scl::CPoint(1, 1));
    EXPECT_TRUE(menu->findItem(P::kMenuSound)->isChecked());
    menu->triggerItem(P::kMenuSound);
    EXPECT_FALSE(window->option(gui::goSound));

    // The other player's seat (state seat 1): blocking his chat marks him.
    window->runMenuCommand(P::kMenuBlockChat, 1);
    EXPECT_TRUE(window->playerFlag(gui::plBlockPlayerChatMessages, kPlayer + 1));
    window->runMenuCommand(P::kMenuBlockChat, 1);
    EXPECT_FALSE(window->playerFlag(gui::plBlockPlayerChatMessages, kPlayer + 1));
}

// The context menu offers the same entries at an ante game as at a blind game, and only the
// options and the player marks carry a tick: a command such as "Get chips" shows no check box
// (each one showed an empty box), at the seat of another player and beside every seat.
TEST_F(PokerActionsTest, TheContextMenuTicksOptionsAndMarksButNoCommand) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    using P = forms::CPokerPlayDialog;
    const int commands[] = {
        P::kMenuGetMoney, P::kMenuReturnMoney, P::kMenuChangeAvatar, P::kMenuSitOutAll,
        P::kMenuSitInAll, P::kMenuSitDownHere, P::kMenuReplay,       P::kMenuSitOutNextBigBlindAll};
    const int ticked[] = {P::kMenuHideAvatar, P::kMenuBlockChat,     P::kMenuHidePopupChat,
                          P::kMenuDealerChat, P::kMenuFavoriteSeat,  P::kMenuAnimation,
                          P::kMenuSound,      P::kMenuAutoOpenTable, P::kMenuBetOnEnter};
    for (const std::int32_t letter : {'S', 'R', 'H'}) {
        SCOPED_TRACE(static_cast<char>(letter));
        open(0, 'P', 0, letter);
        window->show(true);
        draw(Turn{{1, 2, 8}, 0, 200, 1000});
        scl::CWidgetMenu* menu = window->contextMenu();
        ASSERT_NE(menu, nullptr);
        gui::CTableGraphicsDataBase& data = *window->graphicsData();
        const scl::CPoint other =
            data.seats[static_cast<std::size_t>(data.seatToPlace(1))].center();
        for (const scl::CPoint& at : {scl::CPoint(1, 1), other}) {
            window->updateOptionsMenu(at);
            for (const int id : commands) {
                const scl::IMenuItem* item = menu->findItem(id);
                if (id == P::kMenuSitDownHere && item == nullptr)
                    continue;  // a layout that fixes the player's place
                ASSERT_NE(item, nullptr) << id;
                EXPECT_FALSE(item->action()->isCheckable()) << id;
            }
            for (const int id : ticked) {
                const scl::IMenuItem* item = menu->findItem(id);
                if (id == P::kMenuFavoriteSeat && item == nullptr)
                    continue;
                ASSERT_NE(item, nullptr) << id;
                EXPECT_TRUE(item->action()->isCheckable()) << id;
            }
        }
        window->destroyWindow();
    }
}

// At a rotated table the menu's player items act on the player drawn where the click was, and
// the seating items carry the place he is drawn at.
TEST_F(PokerActionsTest, TheContextMenuOfARotatedTableActsOnTheClickedPlayer) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open();
    window->show(true);
    draw(Turn{{1, 2, 8}, 0, 200, 1000});
    using P = forms::CPokerPlayDialog;
    gui::CTableGraphicsDataBase& data = *window->graphicsData();
    data.seatRotation = 2;
    const int place = data.seatToPlace(1);
    ASSERT_NE(place, 1);
    const scl::CPoint other = data.seats[static_cast<std::size_t>(place)].center();
    ASSERT_EQ(window->seatAtPoint(other), 1u);
    window->updateOptionsMenu(other);
    scl::CWidgetMenu* menu = window->contextMenu();
    scl::IMenuItem* block = menu->findItem(P::kMenuBlockChat);
    ASSERT_TRUE(block->isEnabled());
    EXPECT_EQ(block->data(), 1);
    EXPECT_EQ(menu->findItem(P::kMenuPlayerNote)->data(), 1);
    if (scl::IMenuItem* here = menu->findItem(P::kMenuSitDownHere))
        EXPECT_EQ(here->data(), place);
    menu->triggerItem(P::kMenuBlockChat);
    EXPECT_TRUE(window->playerFlag(gui::plBlockPlayerChatMessages, kPlayer + 1));
    // The statistics switch the menu commands offer.
    window->runMenuCommand(P::kMenuDisableStatistics, 255);
    EXPECT_TRUE(window->option(gui::goDisableStatistics));
}

// A click acts on a seat only when it was pressed and released on that seat.
TEST_F(PokerActionsTest, ASeatActsOnlyWhenPressedAndReleasedOnIt) {
    openDealtIn();
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const auto centre = [&](int seat) {
        return data.seats[static_cast<std::size_t>(data.seatToPlace(seat))].center();
    };
    window->onMousePress(centre(3), true, false);
    window->onMouseRelease(centre(1), true, false);
    vztest::settle();
    EXPECT_EQ(window->findChildPanel<forms::CTablePlayerMenuPanel>(), nullptr);
    window->onMousePress(centre(1), true, false);
    window->onMouseRelease(centre(1), true, false);
    vztest::settle();
    EXPECT_NE(window->findChildPanel<forms::CTablePlayerMenuPanel>(), nullptr);
}

// Minimised or restored, the table closes the side panels it shows.
TEST_F(PokerActionsTest, AWindowStateChangeClosesTheSidePanels) {
    openDealtIn();
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const scl::CPoint other = data.seats[static_cast<std::size_t>(data.seatToPlace(1))].center();
    window->onMousePress(other, true, false);
    window->onMouseRelease(other, true, false);
    vztest::settle();
    auto* menu = window->findChildPanel<forms::CTablePlayerMenuPanel>();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->isPanelHidden());
    QWindowStateChangeEvent change(Qt::WindowNoState);
    QApplication::sendEvent(window->qtWidget(), &change);
    vztest::settle();
    menu = window->findChildPanel<forms::CTablePlayerMenuPanel>();
    EXPECT_TRUE(menu == nullptr || menu->isPanelHidden());
}

// Resized by the player, the table closes its side panels; the first size a shown window gets
// closes nothing.
TEST_F(PokerActionsTest, AResizedTableClosesItsSidePanels) {
    open();
    draw(Turn{{}});
    const auto sidePanelOpen = [&] {
        auto* info = window->findChildPanel<forms::CTableInfoPanel>();
        return info && !info->isPanelHidden();
    };
    window->toggleTableInfoPanel();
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

// Seated and out of the hand, a click pressed and released on the table beside the seats asks
// to add chips; one during his hand, one that ends off the table and one on a seat do not.
TEST_F(PokerActionsTest, AClickOnTheTableBesideTheSeatsAddsChips) {
    openDealtIn();
    window->countAddMoney = true;
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const scl::CSize size = data.tableImage.size();
    const scl::CPoint middle(data.tableImage.x + size.w / 2, data.tableImage.y + size.h / 2);
    const scl::CPoint off(data.tableImage.x + size.w + 5, middle.y);
    const scl::CPoint seat = data.seats[static_cast<std::size_t>(data.seatToPlace(1))].center();
    ASSERT_EQ(window->seatAtPoint(middle), Zevaz::kNoSeat);
    const auto click = [&](const scl::CPoint& press, const scl::CPoint& release) {
        window->onMousePress(press, true, false);
        window->onMouseRelease(release, true, false);
        vztest::settle();
        return std::exchange(window->addMoneyCommands, 0);
    };
    EXPECT_EQ(click(middle, middle), 0);  // his cards are in the hand
    auto out = turnState(Turn{}, m_gameId);
    out->seats[0].flags = 0;
    out->seats[0].cards = CCardsSet();
    window->gameData()->drawingState = out;
    EXPECT_EQ(click(middle, middle), 1);
    EXPECT_EQ(click(middle, off), 0);
    EXPECT_EQ(click(seat, seat), 0);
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
    window->onDrawingGameStateChanged(true);
    gui::CGameDataHelperBase& helper = *window->gameData();
    EXPECT_EQ(helper.clientGameId, static_cast<int>(m_gameId));
    auto folded = turnState(Turn{}, m_gameId);
    folded->seats[0].cards = CCardsSet();
    model->gamesStore().appendGameState({}, *folded);
    helper.drawingState = folded;
    window->onDrawingGameStateChanged(false);
    EXPECT_EQ(helper.clientGameId, static_cast<int>(m_gameId));  // still that hand's
    EXPECT_TRUE(helper.canPeekPocketCards(0));
    EXPECT_FALSE(helper.canPeekPocketCards(1));

    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const auto centre = [&](int seat) {
        return data.seats[static_cast<std::size_t>(data.seatToPlace(seat))].center();
    };
    QGraphicsScene& scene = *window->scene()->view()->scene();
    window->rebuildItems();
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
    window->onDrawingGameStateChanged(true);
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
    window->onMiniGamesButton(Common::kShowMiniGamesId);
    forms::CCasinoMiniGamesDialog* mini = window->miniGamesDialog();
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->isCreated());
    EXPECT_EQ(mini->ownerDialog(), static_cast<gui::IZevazDialog*>(window.get()));
    const std::string source = mini->banner()->configuredUrl().c_str();
    EXPECT_NE(source.find("widget-mini-games%5BmoneyType%5D=80"), std::string::npos) << source;
    window->onMiniGamesButton(Common::kShowMiniGamesId);
    EXPECT_EQ(window->miniGamesDialog(), mini);  // still the one window

    const auto besideTheTable = [&] {
        const scl::CPosition table = window->getExtendedFrameBounds();
        return mini->getFrameRect().y == window->getFrameRect().y &&
               mini->getExtendedFrameBounds().x == table.x + table.w;
    };
    EXPECT_TRUE(vztest::processUntil(besideTheTable));
    window->setRect(scl::CPosition(60, 40, 500, 380));
    EXPECT_TRUE(vztest::processUntil(besideTheTable));

    window->onMiniGamesButton(Common::kHideMiniGamesId);
    EXPECT_TRUE(vztest::processUntil([&] { return window->miniGamesDialog() == nullptr; }));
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

// The table's event boxes wait for the player without holding the window: notifications go on
// while they are open, and the tournament's message offers the re-entry once answered.
TEST_F(PokerActionsTest, TableEventBoxesLeaveTheWindowRunning) {
    open();
    const auto send = [&](std::int32_t type, const char* text) {
        CTableEvent event;
        event.tableId = m_tableId;
        event.playerEntryIdx = 0;
        event.eventType = type;
        event.text = text;
        auto message = cdm::newMessage(cdm::mtTableEvent);
        message->set(keys::TableEvent::event, event);
        cdm::CNotification notice(cdm::ntMessage);
        notice.setReply(std::move(message));
        window->onNotification(&notice);
    };
    send(4, "Table message");
    send(7, "");
    send(8, "Tournament message");
    EXPECT_TRUE(window->questions.empty());
    ASSERT_EQ(window->boxes.size(), 3u);
    EXPECT_EQ(window->boxes[0].text, "Table message");
    EXPECT_EQ(window->boxes[1].text,
              window->getString("info-message.tournament.time-ended").c_str());
    EXPECT_EQ(window->boxes[2].text, "Tournament message");
    window->boxes[2].callback(scl::kBoxOk, false);
    vztest::settle();
    EXPECT_TRUE(window->isCreated());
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
        window->updateTableLabels();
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
    const std::string blinds = window->formatTableText("%1 %2; %3 %4", "Blinds", "next").c_str();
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
        window->updateTableLabels();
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
        window->updateTableLabels();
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
    scl::ICheckBox* box = window->box(forms::CPokerPlayDialog::kAutoConfirmBox);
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

// At a club table a seated player without chips, who may not confirm buy-ins himself, is told
// that his buy-in waits for the club; with chips he sees the club's pause.
TEST_F(PokerActionsTest, AClubBuyInWaitingForConfirmationIsNamed) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    editTable = [](CTableInfo& table) { table.club = 77; };
    open();
    auto state = turnState(Turn{}, ++m_gameId);
    state->seats[0].stack = 0;
    CStringUtf8 text;
    EXPECT_FALSE(window->checkClubPause(*state, text));
    EXPECT_EQ(text, window->getString("info-message.table.paused.club-wait-buy-in-confrimation"));
    state->seats[0].stack = 500;
    EXPECT_TRUE(window->checkClubPause(*state, text));
    EXPECT_EQ(text, window->getString("info-message.table.paused.club-pause"));
}

// A step of the walk at a club table that is not paused clears the pause label, then names
// again the buy-in of a seated player without chips that waits for the club; with chips the
// label stays empty.
TEST_F(PokerActionsTest, EachStepNamesTheClubBuyInStillWaiting) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    editTable = [](CTableInfo& table) { table.club = 77; };
    open();
    const auto pauseText = [&] {
        CStringUtf8 text;
        window->pauseInfoStatic().window().getText(text);
        return text;
    };
    auto waiting = turnState(Turn{}, ++m_gameId);
    waiting->seats[0].stack = 0;
    window->gameData()->drawingState = waiting;
    window->onStepped();
    EXPECT_EQ(pauseText(),
              window->getString("info-message.table.paused.club-wait-buy-in-confrimation"));

    auto playing = turnState(Turn{}, m_gameId);
    playing->seats[0].stack = 500;
    window->gameData()->drawingState = playing;
    window->onStepped();
    EXPECT_TRUE(pauseText().isEmpty());
    EXPECT_TRUE(window->pauseInfoStatic().window().isHidden());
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
    auto opened = std::make_unique<PokerWindow>(model.get(), pump.get(), &manager, table);
    opened->setDeleteWhenFinished(false);
    opened->openTable(table, 0, false);
    opened->createTopLevel(nullptr);
    ASSERT_TRUE(opened->isCreated());
    using P = forms::CPokerPlayDialog;
    opened->openBankUpInfo();
    opened->runMenuCommand(P::kMenuAboutStatistics, 255);
    EXPECT_TRUE(windows.web.empty());

    model->clientConfig().loadText(
        "<mini-config><custom-options>"
        "<option name=\"BankUpInfoURL\" value=\"https://pages.example.net/bank-up\"/>"
        "<option name=\"AboutStatisticsURL\" value=\"https://pages.example.net/statistics\"/>"
        "</custom-options><rate-table/><spin-prize-table/></mini-config>");
    opened->openBankUpInfo();
    opened->runMenuCommand(P::kMenuAboutStatistics, 255);
    ASSERT_EQ(windows.web.size(), 2u);
    EXPECT_EQ(windows.web[0].rfind("https://pages.example.net/bank-up", 0), 0u) << windows.web[0];
    EXPECT_EQ(windows.web[1].rfind("https://pages.example.net/statistics", 0), 0u)
        << windows.web[1];
    opened->destroyWindow();
    opened.reset();
    vztest::settle();
}

// The all-tables items of the menu are offered while some table has a seat to sit out, or one
// to sit in again.
TEST_F(PokerActionsTest, TheAllTablesItemsFollowTheSeatsAtTheTables) {
    cc::CAppManager manager(nullptr);
    CTableInfo table = roomTable(0, 'N');
    table.tableId = ++m_tableId;
    g_tableId = m_tableId;
    model->tablesStore().applyTableInfo(table);
    window = std::make_unique<PokerWindow>(model.get(), pump.get(), &manager, table);
    window->setDeleteWhenFinished(false);
    window->openTable(table, 0, false);
    window->createTopLevel(nullptr);
    ASSERT_TRUE(window->isCreated());
    const CStringUtf8 key = window->getDialogType();
    manager.registerZevazDialog(window.get(), key);
    const std::shared_ptr<void> cleanUp(nullptr, [&](void*) {
        manager.unregisterZevazDialog(window.get(), key, 0);
        window->destroyWindow();
        window.reset();
        vztest::settle();
    });
    using P = forms::CPokerPlayDialog;
    scl::CWidgetMenu& menu = *window->contextMenu();
    const auto offered = [&] {
        window->updateOptionsMenu(scl::CPoint(1, 1));
        return std::make_pair(menu.findItem(P::kMenuSitOutAll)->isEnabled(),
                              menu.findItem(P::kMenuSitInAll)->isEnabled());
    };
    auto watching = turnState(Turn{}, ++m_gameId);
    watching->clientIdx = 255;
    window->gameData()->drawingState = watching;
    EXPECT_EQ(offered(), std::make_pair(false, false));
    draw(Turn{});
    EXPECT_EQ(offered(), std::make_pair(true, false));
    auto away = std::make_shared<CClientGameState>(
        *dynamic_cast<const CClientGameState*>(window->gameData()->drawingState.get()));
    away->seats[away->clientIdx].flags |= Zevaz::seat_flags::kSittingOut;
    window->gameData()->drawingState = away;
    EXPECT_EQ(offered(), std::make_pair(false, true));
}

// "Sit out at the next big blind on all tables" is offered until some table where the player
// sits has its box ticked; a table he only watches is not asked. The item was always offered.
TEST_F(PokerActionsTest, TheNextBigBlindSitOutOfAllTablesIsOfferedUntilOneTableHasIt) {
    cc::CAppManager manager(nullptr);
    std::vector<std::unique_ptr<PokerWindow>> windows;
    std::vector<CStringUtf8> keys;
    for (int i = 0; i < 3; ++i) {
        CTableInfo table = roomTable(0, 'N');
        table.tableId = ++m_tableId;
        g_tableId = m_tableId;
        model->tablesStore().applyTableInfo(table);
        auto made = std::make_unique<PokerWindow>(model.get(), pump.get(), &manager, table);
        made->setDeleteWhenFinished(false);
        made->openTable(table, 0, false);
        made->createTopLevel(nullptr);
        ASSERT_TRUE(made->isCreated());
        auto state = turnState(Turn{}, ++m_gameId);
        if (i == 2)
            state->clientIdx = 255;  // watching only
        made->gameData()->drawingState = state;
        made->updateTableCheckBoxes();
        keys.push_back(made->getDialogType());
        manager.registerZevazDialog(made.get(), keys.back());
        windows.push_back(std::move(made));
    }
    const std::shared_ptr<void> cleanUp(nullptr, [&](void*) {
        for (std::size_t i = 0; i < windows.size(); ++i) {
            manager.unregisterZevazDialog(windows[i].get(), keys[i], 0);
            windows[i]->destroyWindow();
        }
        windows.clear();
        vztest::settle();
    });
    using P = forms::CPokerPlayDialog;
    const auto offered = [&](PokerWindow& at) {
        at.updateOptionsMenu(scl::CPoint(1, 1));
        scl::IMenuItem* item = at.contextMenu()->findItem(P::kMenuSitOutNextBigBlindAll);
        return item && item->isEnabled();
    };
    scl::ICheckBox* watchedBox = windows[2]->box(P::kSitOutNextBigBlindBox);
    scl::ICheckBox* seatedBox = windows[1]->box(P::kSitOutNextBigBlindBox);
    ASSERT_NE(watchedBox, nullptr);
    ASSERT_NE(seatedBox, nullptr);
    EXPECT_TRUE(offered(*windows[0]));
    watchedBox->setChecked(true, false);
    EXPECT_TRUE(offered(*windows[0]));
    seatedBox->setChecked(true, false);
    EXPECT_FALSE(offered(*windows[0]));
    EXPECT_FALSE(offered(*windows[1]));
    seatedBox->setChecked(false, false);
    EXPECT_TRUE(offered(*windows[0]));
}

// The Sound item of a table's menu switches the program's sounds, as the lobby's menu does:
// every table window follows and the sounds are silenced everywhere, then heard again.
TEST_F(PokerActionsTest, TheTableMenusSoundItemSwitchesTheProgramsSounds) {
    cc::CAppManager manager(nullptr);
    manager.setOption(gui::goSound, true);
    std::vector<std::unique_ptr<PokerWindow>> windows;
    std::vector<CStringUtf8> keys;
    for (int i = 0; i < 2; ++i) {
        CTableInfo table = roomTable(0, 'N');
        table.tableId = ++m_tableId;
        g_tableId = m_tableId;
        model->tablesStore().applyTableInfo(table);
        auto made = std::make_unique<PokerWindow>(model.get(), pump.get(), &manager, table);
        made->setDeleteWhenFinished(false);
        made->openTable(table, 0, false);
        made->createTopLevel(nullptr);
        ASSERT_TRUE(made->isCreated());
        keys.push_back(made->getDialogType());
        manager.registerZevazDialog(made.get(), keys.back());
        windows.push_back(std::move(made));
    }
    const std::shared_ptr<void> cleanUp(nullptr, [&](void*) {
        for (std::size_t i = 0; i < windows.size(); ++i) {
            manager.unregisterZevazDialog(windows[i].get(), keys[i], 0);
            windows[i]->destroyWindow();
        }
        windows.clear();
        cc::setSoundsMuted(false);
        vztest::settle();
    });
    using P = forms::CPokerPlayDialog;
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        EXPECT_TRUE(windows[0]->onOptionMenuCommand(P::kMenuSound));
        EXPECT_EQ(manager.option(gui::goSound), on);
        for (const auto& window : windows)
            EXPECT_EQ(window->option(gui::goSound), on);
        EXPECT_EQ(cc::soundsMuted(), !on);
    }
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
    auto protectedTable = std::make_unique<PokerWindow>(model.get(), pump.get(), &manager, table);
    protectedTable->setDeleteWhenFinished(false);
    protectedTable->openTable(table, 0, false);
    protectedTable->createTopLevel(nullptr);
    ASSERT_TRUE(protectedTable->isCreated());
    protectedTable->joinWaitList();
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
    window = std::make_unique<PokerWindow>(model.get(), pump.get(), &manager, table);
    window->setDeleteWhenFinished(false);
    window->openTable(table, 0, false);
    window->createTopLevel(nullptr);
    ASSERT_TRUE(window->isCreated());
    window->joinWaitList();
    window->joinWaitList();
    ASSERT_EQ(prompts.held.size(), 2u);
    prompts.held[0](true, "typed-secret");
    ASSERT_EQ(game.waitForType(keys::JoinWaitList::tableId.typeId, 1).size(), 1u);
    model->tablesStore().addToWaitList(m_tableId, kPlayer, "Me", "", "");
    prompts.held[1](true, "typed-secret");
    // Messages arrive in order: once this one is in, a second JoinWaitList would be too.
    model->requestReturnFromAway(m_tableId, 0, nullptr);
    ASSERT_FALSE(game.waitForType(17, 1).empty());
    EXPECT_EQ(game.waitForType(keys::JoinWaitList::tableId.typeId, 1).size(), 1u);
    window->destroyWindow();
    window.reset();
    vztest::settle();
}

// A right click on a seat the player may take opens the seat flow, not the table's menu; on
// another player's seat the menu opens.
TEST_F(PokerActionsTest, ARightClickOnAFreeSeatTakesItInsteadOfTheMenu) {
    open();
    window->show(true);
    auto state = turnState(Turn{}, ++m_gameId);
    state->clientIdx = 255;  // watching
    window->gameData()->drawingState = state;
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const auto centre = [&](int seat) {
        return data.seats[static_cast<std::size_t>(data.seatToPlace(seat))].center();
    };
    ASSERT_EQ(window->seatAtPoint(centre(3)), 3u);
    QWidget* menu = window->contextMenu()->menuWidget();
    ASSERT_NE(menu, nullptr);
    window->onContextMenu(centre(3), centre(3));
    EXPECT_FALSE(menu->isVisible());
    window->onContextMenu(centre(1), centre(1));
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

// Every colour of the label palette, white included, can be seen on the seat menu's ground: its
// swatch has pixels that stand clear of the ground the menu draws the item on.
TEST_F(PokerActionsTest, EveryLabelColoursSwatchStandsOutFromTheMenusGround) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open();
    window->show(true);
    draw(Turn{{1, 2, 8}, 0, 200, 1000});
    using Colors = forms::CAvatarBacklightColors;
    scl::CWidgetMenu* menu = window->contextMenu();
    ASSERT_NE(menu, nullptr);
    scl::IMenuItem* labels = menu->findItem(forms::CPokerPlayDialog::kMenuBacklight);
    ASSERT_TRUE(labels && labels->subMenu());
    gui::CTableGraphicsDataBase& data = *window->graphicsData();
    window->updateOptionsMenu(data.seats[static_cast<std::size_t>(data.seatToPlace(1))].center());
    QMenu* sub = labels->action()->menu();
    ASSERT_NE(sub, nullptr);
    sub->adjustSize();
    const QImage drawn = sub->grab().toImage();
    const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(shots);
    drawn.save(shots + "/seat_menu_colour_labels.png");
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    };
    int colours = 0;
    for (int id = Colors::kFirstCommand; id <= Colors::kLastCommand; ++id) {
        scl::IMenuItem* item = labels->subMenu()->findItem(id);
        if (!item)
            continue;
        SCOPED_TRACE(item->text().c_str());
        ++colours;
        const QRect row = sub->actionGeometry(item->action());
        ASSERT_FALSE(row.isEmpty());
        // The ground at the row's far end, where no text or icon is drawn.
        const QRgb ground = drawn.pixel(row.right() - 2, row.center().y());
        const QImage swatch = item->action()->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(swatch.isNull());
        int clear = 0;
        for (int y = 0; y < swatch.height(); ++y)
            for (int x = 0; x < swatch.width(); ++x)
                if (distance(swatch.pixel(x, y), ground) >= 96)
                    ++clear;
        // At least a ring round the square.
        EXPECT_GE(clear, 4 * 15) << std::hex << "ground " << ground;
    }
    EXPECT_EQ(colours, 12);
}

// The seat items that reach other windows: a colour label (one at a time, cleared by "off"
// and set from the chooser), money refused while not seated, the player's note in his menu,
// the avatar change only with a level that allows it, and the bet-amounts switch only when
// the application offers it.
TEST_F(PokerActionsTest, TheContextMenuLabelsPlayersAndOpensTheMoneyAndNoteWindows) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open();
    window->show(true);
    draw(Turn{{1, 2, 8}, 0, 200, 1000});
    using P = forms::CPokerPlayDialog;
    using Colors = forms::CAvatarBacklightColors;
    scl::CWidgetMenu* menu = window->contextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->findItem(P::kMenuBacklight), nullptr);
    EXPECT_EQ(menu->findItem(P::kMenuBetAmounts), nullptr);  // always shown: no switch
    gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const scl::CPoint other = data.seats[static_cast<std::size_t>(data.seatToPlace(1))].center();
    const Colors palette(static_cast<std::int32_t>(kPlayer + 1), window->getResLoader(),
                         window->getLayoutPath());
    const auto labelOf = [&]() -> std::optional<std::uint32_t> {
        const auto& labels = window->masterOptions().playerColorLabels();
        const auto it = labels.find(kPlayer + 1);
        return it == labels.end() ? std::nullopt : std::optional<std::uint32_t>(it->second);
    };
    const auto checkedColors = [&] {
        window->updateOptionsMenu(other);
        std::vector<int> checked;
        for (int id = Colors::kFirstCommand; id <= Colors::kLastCommand; ++id)
            if (scl::IMenuItem* item = menu->findItem(id); item && item->isChecked())
                checked.push_back(id);
        if (menu->findItem(P::kMenuBacklightOff)->isChecked())
            checked.push_back(P::kMenuBacklightOff);
        return checked;
    };
    window->updateOptionsMenu(scl::CPoint(1, 1));
    EXPECT_FALSE(menu->findItem(P::kMenuBacklight)->isEnabled());
    EXPECT_EQ(checkedColors(), std::vector<int>{P::kMenuBacklightOff});
    EXPECT_TRUE(menu->findItem(P::kMenuBacklight)->isEnabled());

    const struct {
        int command;
        std::vector<int> checked;
    } steps[] = {
        {Colors::kFirstCommand + 1, {Colors::kFirstCommand + 1}},
        {Colors::kFirstCommand, {Colors::kFirstCommand}},  // one label at a time
        {P::kMenuBacklightOff, {P::kMenuBacklightOff}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        window->runMenuCommand(step.command, 1);
        EXPECT_EQ(checkedColors(), step.checked);
    }
    EXPECT_FALSE(labelOf().has_value());

    // The chooser starts at the default green; a cancelled one changes nothing.
    window->runMenuCommand(P::kMenuBacklightChoose, 1);
    EXPECT_EQ(window->chooserStart, 0xFF008000u);
    EXPECT_FALSE(labelOf().has_value());
    window->pickedLabel = 0xFF123456u;
    window->runMenuCommand(P::kMenuBacklightChoose, 1);
    EXPECT_EQ(labelOf(), std::optional<std::uint32_t>(0xFF123456u));
    EXPECT_EQ(checkedColors(), std::vector<int>{});  // a colour of no palette entry
    // The chooser starts at the label in use; cancelled, the label stays.
    window->pickedLabel.reset();
    window->runMenuCommand(P::kMenuBacklightChoose, 1);
    EXPECT_EQ(window->chooserStart, 0xFF123456u);
    EXPECT_EQ(labelOf(), std::optional<std::uint32_t>(0xFF123456u));
    window->chooserStart = 0;
    window->runMenuCommand(P::kMenuBacklightChoose, 255);  // no seat: nothing asked
    EXPECT_EQ(window->chooserStart, 0u);

    // The real chooser leaves the table running: the command returns with the chooser open,
    // and the colour chosen there becomes the label when the player closes it.
    window->realChooser = true;
    window->runMenuCommand(P::kMenuBacklightChoose, 1);
    QColorDialog* chooser = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<QColorDialog*>(widget); found && found->isVisible())
            chooser = found;
    ASSERT_NE(chooser, nullptr);
    chooser->setCurrentColor(QColor(0x12, 0x34, 0x99));
    chooser->accept();
    EXPECT_EQ(labelOf(), std::optional<std::uint32_t>(0xFF993412u));
    window->realChooser = false;

    // Seated at a cash table: getting money opens the add-chips dialog; returning it is
    // refused with the reason while the player's chips are in play.
    window->runMenuCommand(P::kMenuGetMoney, 0);
    ASSERT_NE(window->seatCashDialog(), nullptr);
    window->seatCashDialog()->closeForm(2);
    vztest::settle();
    window->runMenuCommand(P::kMenuReturnMoney, 0);
    EXPECT_EQ(window->refusals,
              std::vector<std::string>{"error-message.table.maynot-return-money"});

    // The note goes through the player's menu of that seat.
    window->runMenuCommand(P::kMenuPlayerNote, 1);
    EXPECT_NE(window->findChildPanel<forms::CTablePlayerMenuPanel>(), nullptr);

    // Avatar change: the level must allow it and the player must sit here.
    int avatarOpened = 0;
    forms::CPokerPlayDialog::setAvatarChangeOpener([&](gui::IZevazDialog&) { ++avatarOpened; });
    window->runMenuCommand(P::kMenuChangeAvatar, 0);
    EXPECT_EQ(avatarOpened, 0);
    EXPECT_FALSE(window->canChangeAvatar());
    forms::CPokerPlayDialog::setAvatarChangeOpener({});

    // A skin and application that offer the bet-amounts switch.
    window->destroyWindow();
    window.reset();
    open();
    window->betAmountsOffered = true;
    window->createControls();
    ASSERT_NE(window->contextMenu()->findItem(P::kMenuBetAmounts), nullptr);
    const bool shown = window->option(gui::goDisplayBetAmounts);
    window->runMenuCommand(P::kMenuBetAmounts, 0);
    EXPECT_NE(window->option(gui::goDisplayBetAmounts), shown);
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
        window = std::make_unique<PokerWindow>(model.get(), pump.get(), &manager, table);
        window->setDeleteWhenFinished(false);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated());
        draw(Turn{{1, 2, 8}, 0, 200, 1000});
        ASSERT_TRUE(window->reportPlayerChat(1));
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

TEST_F(PokerActionsTest, FoldWhileCheckIsFreeAsksFirst) {
    cc::CAppSettings().remove("DontConfirmFold");
    struct Case {
        const char* name;
        int answer;
        bool dontRemind;
        bool nextHandFirst;  // the clock moved the game to his turn in the next hand meanwhile
        bool folds;
    };
    const Case cases[] = {
        {"No sends nothing", scl::kModalNo, true, false, false},
        {"Yes with the reminder box stores the option and folds", scl::kModalYes, true, false,
         true},
        {"Yes in the next hand's turn folds nothing", scl::kModalYes, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        window->setOption(gui::goDontConfirmFold, false);
        draw(Turn{{1, 2, 8}, 0, 200, 1000});
        window->boxes.clear();
        shownButton(1)->click();
        ASSERT_EQ(window->boxes.size(), 1u);
        EXPECT_EQ(window->boxes[0].text,
                  window->getString("confirmation-message.table.fold-on-check").c_str());
        EXPECT_FALSE(window->boxes[0].checkText.empty());
        EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(200)), nullptr);
        if (c.nextHandFirst)
            draw(Turn{{1, 3, 8}, 100, 200, 1000});
        window->boxes[0].callback(c.answer, c.dontRemind);
        auto sent =
            nextPlayEx(c.folds ? std::chrono::milliseconds(5000) : std::chrono::milliseconds(200));
        EXPECT_EQ(sent != nullptr, c.folds);
        if (sent) {
            EXPECT_EQ(sent->get(keys::PlayEx::action), 1);
        }
        const bool stored = c.answer == scl::kModalYes && c.dontRemind;
        EXPECT_EQ(window->option(gui::goDontConfirmFold), stored);
        EXPECT_EQ(cc::CAppSettings().getBool("DontConfirmFold", false), stored);
        cc::CAppSettings().remove("DontConfirmFold");
        window->destroyWindow();
    }
    // Once stored, a fold goes out without a question.
    open();
    window->setOption(gui::goDontConfirmFold, true);
    draw(Turn{{1, 2, 8}, 0, 200, 1000});
    window->boxes.clear();
    window->playAction(1, true, false);
    EXPECT_TRUE(window->boxes.empty());
    EXPECT_NE(nextPlayEx(std::chrono::milliseconds(5000)), nullptr);
    cc::CAppSettings().remove("DontConfirmFold");
}

// The room's reply to a decision can come before its next state, which still shows the
// player to act. That turn, drawn again, lays out no buttons and sends no second decision; the
// next state where he must act shows its buttons at once, in the next hand as in this one.
TEST_F(PokerActionsTest, AnAnsweredTurnGetsNoButtonsUntilANewerStateIsDrawn) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    const Turn checkOrBet{{1, 2, 8}, 0, 200, 1000};
    // After his check the other player bet 200: a call or a raise for him in the same hand.
    const Turn callOrRaise{{1, 3, 9}, 200, 400, 1000, 100, 0, 5000, 0, 200};
    const struct {
        const char* name;
        bool sameHand;
        std::int32_t offered;
    } cases[] = {
        {"the next hand", false, 2},
        {"the same hand after the other bet", true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        window->show(true);
        draw(checkOrBet);
        ASSERT_NE(shownButton(2), nullptr);
        game.clearReceived();
        shownButton(2)->click();
        ASSERT_NE(nextPlayEx(std::chrono::milliseconds(5000)), nullptr);
        ASSERT_TRUE(vztest::eventually([&] { return !window->isPlayExPending(); }));
        QCoreApplication::processEvents();  // the reply

        // The answered turn rebuilt and drawn again before the room's next state: as it was,
        // and on the way to the next state, with his own bet already on the table and no seat
        // acting.
        for (const std::int64_t bet : {0, 100}) {
            SCOPED_TRACE(bet);
            auto rebuilt = window->gameData()->drawingState->clone();
            rebuilt->seats[0].bet = bet;
            rebuilt->seats[0].stack = 5000 - bet;
            if (bet != 0)
                rebuilt->activeIdx = kNoSeat;
            window->gameData()->drawingState = std::move(rebuilt);
            window->updateRoundInfo();
            for (const auto& button : window->actionButtons())
                EXPECT_FALSE(button->actionButton()->window().isVisible())
                    << button->actionButton()->window().text().c_str();
            window->playAction(2, false, false);
            EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(300)), nullptr);
        }

        if (c.sameHand) {
            auto state = turnState(callOrRaise, m_gameId);
            state->tableId = m_tableId;
            window->gameData()->drawingState = state;
            window->updateRoundInfo();
        } else {
            draw(checkOrBet);
        }
        ASSERT_NE(shownButton(c.offered), nullptr);
        shownButton(c.offered)->click();
        EXPECT_NE(nextPlayEx(std::chrono::milliseconds(5000)), nullptr);
        window->destroyWindow();
    }
}

// The room's move for the player (its clock folded him, or it posted for him) ends his turn as
// it is drawn: the buttons go at once, and stay gone while the step's other events play (a stud
// street dealt after the fold) and the turn is drawn again, not only once the state after it
// comes. Another seat's move and his own time-bank request leave them.
TEST_F(PokerActionsTest, TheRoomsMoveForThePlayerTakesHisButtons) {
    const struct {
        const char* what;
        std::uint32_t seat;
        std::int32_t action;
        std::vector<std::int64_t> merged;  // (action, seat, amount, timed out) groups
        bool gone;
        bool noSeatActing = false;  // the state drawn while the event plays
    } cases[] = {
        {"the clock folded him", 0, 1, {}, true},
        {"the clock folded him, drawn with no seat acting", 0, 1, {}, true, true},
        {"his fold merged into the event before it", 1, 2, {1, 0, 0, 1}, true},
        {"another seat folded", 1, 1, {}, false},
        {"his time bank began", 0, 15, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openWithAHandDealt();
        ASSERT_NE(shownButton(1), nullptr);
        if (c.noSeatActing) {
            auto during = window->gameData()->drawingState->clone();
            during->activeIdx = kNoSeat;
            window->gameData()->drawingState = std::move(during);
        }
        auto event = anim::makePlayerAction(c.seat, c.action, 0, true);
        event->extraValues = c.merged;
        window->prepareAnimation(*event);
        window->updateRoundInfo();
        for (const std::int32_t action : {1, 2, 8})
            EXPECT_EQ(shownButton(action) == nullptr, c.gone) << action;
        window->destroyWindow();
    }
}

// A decision the room refuses leaves the turn the player's: its buttons come back with the
// reply, and he acts again.
TEST_F(PokerActionsTest, ARefusedAnswerGivesTheTurnItsButtonsBack) {
    std::atomic<int> refusals{1};
    const vztest::CScopedHandler answering(
        game, 307,
        [&refusals](vztest::CTestRoom& room, vztest::CTestRoom::Session session,
                    const CMessage& request) {
            auto result = vztest::CTestRoom::make(cdm::mtResult);
            result->set(keys::Result::srcMsgId, request.id());
            result->set(keys::Result::resultCode, refusals-- > 0 ? 5 : 0);
            room.send(session, *result);
        });
    openWithAHandDealt();
    game.clearReceived();
    shownButton(2)->click();
    ASSERT_NE(nextPlayEx(std::chrono::milliseconds(5000)), nullptr);
    EXPECT_EQ(shownButton(2), nullptr);
    ASSERT_TRUE(vztest::eventually([&] {
        QCoreApplication::processEvents();
        return shownButton(2) != nullptr;
    }));
    EXPECT_NE(shownButton(1), nullptr);
    shownButton(2)->click();
    const auto again = nextPlayEx(std::chrono::milliseconds(5000));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->get(keys::PlayEx::action), 2);
    // Taken this time: the turn stays answered.
    ASSERT_TRUE(vztest::eventually([&] { return !window->isPlayExPending(); }));
    QCoreApplication::processEvents();
    window->updateRoundInfo();
    EXPECT_EQ(shownButton(2), nullptr);
}

TEST_F(PokerActionsTest, APreselectedBoxPlaysWhenTheTurnComes) {
    using P = forms::CPokerPlayDialog;
    struct Case {
        const char* name;
        int box;
        Turn waiting;  // another seat acts: the boxes show
        std::set<std::int32_t> offered;
        std::int32_t played;  // 0: nothing
    };
    const Case cases[] = {
        {"check/fold checks when free",
         P::kCheckFoldBox,
         Turn{{}, 0, 200, 1000, 100, 0, 5000, 0, 0},
         {1, 2, 8},
         2},
        {"fold folds", P::kFoldBox, Turn{}, {1, 3, 9}, 1},
        {"call any calls", P::kCheckCallAnyBox, Turn{}, {1, 3, 9}, 3},
        {"a named call calls", P::kCheckCallBox, Turn{}, {1, 3, 9}, 3},
        {"bet/raise raises", P::kBetRaiseBox, Turn{}, {1, 3, 9}, 9},
        {"bet/raise with only a call offered plays nothing", P::kBetRaiseBox, Turn{}, {1, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        Turn waiting = c.waiting;
        waiting.actions = {};
        draw(waiting);
        // Another seat is to act: the pre-action boxes are offered.
        auto other = turnState(waiting, m_gameId);
        other->activeIdx = 1;
        other->flags |= state_flags::kA;
        model->gamesStore().appendGameState({}, *other);
        window->gameData()->drawingState = other;
        window->updateAutoActionCheckboxes();
        scl::ICheckBox* box = window->box(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->window().isVisible());
        box->click();
        EXPECT_TRUE(box->isChecked());
        // The turn comes.
        Turn mine = c.waiting;
        mine.actions = c.offered;
        auto turn = turnState(mine, m_gameId);
        model->gamesStore().appendGameState({}, *turn);
        window->gameData()->drawingState = turn;
        EXPECT_EQ(window->playPreselectedAction(), c.played != 0);
        auto sent =
            nextPlayEx(c.played ? std::chrono::milliseconds(5000) : std::chrono::milliseconds(200));
        ASSERT_EQ(sent != nullptr, c.played != 0);
        if (sent) {
            EXPECT_EQ(sent->get(keys::PlayEx::action), c.played);
            EXPECT_FALSE(window->box(c.box)->isChecked());
        }
        window->destroyWindow();
    }
}

TEST_F(PokerActionsTest, PreActionTextsFollowTheBets) {
    using P = forms::CPokerPlayDialog;
    open();
    struct Case {
        const char* name;
        std::int64_t maxBet;
        std::int64_t bet;
        std::int64_t stack;
        std::string call;
        int mode;
        bool raiseShown;
    };
    const auto text = [&](const char* key, std::int64_t value) {
        return std::string(
                   formatWithArg1(window->getString(key), CStringUtf8(amount(value).c_str()))
                       .c_str()) +
               "\n";
    };
    const std::string allIn = window->graphicsData()->allInText(*window).c_str();
    const Case cases[] = {
        {"nothing bet: check", 0, 0, 5000,
         std::string(window->getString("dlg.table.chkcheck").c_str()) + "\n", 1, true},
        {"a bet to call", 300, 100, 5000, text("dlg.table.chkcall", 200), 2, true},
        {"a call of the whole stack", 3000, 0, 800, allIn + " " + amount(800) + "\n", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Turn waiting{{}, 0, 200, 1000, 100, c.bet, c.stack, 0, c.maxBet};
        auto other = turnState(waiting, ++m_gameId);
        other->activeIdx = 1;
        other->flags |= state_flags::kA;
        other->seats[1].bet = c.maxBet;
        model->tablesStore().addGameKey(m_tableId, m_gameId, 0);
        model->gamesStore().appendGameState({}, *other);
        window->gameData()->drawingState = other;
        window->updateAutoActionCheckboxes();
        EXPECT_EQ(window->box(P::kCheckCallBox)->window().text().c_str(), c.call);
        EXPECT_EQ(window->checkCallMode(), c.mode);
        EXPECT_EQ(window->box(P::kBetRaiseBox)->window().isVisible(), c.raiseShown);
    }
    // A check/fold ticked before a bet becomes a fold.
    window->box(P::kCheckFoldBox)->setChecked(true, false);
    drawOthersTurn(Turn{{}, 0, 200, 1000, 100, 0, 5000, 0, 400});
    EXPECT_FALSE(window->box(P::kCheckFoldBox)->isChecked());
    EXPECT_TRUE(window->box(P::kFoldBox)->isChecked());
}

// While the players of a tournament may agree to share the prize the pre-action boxes give way
// to the sharing controls, and come back once the offer is gone.
TEST_F(PokerActionsTest, APrizeSharingOfferHidesThePreActionBoxes) {
    using P = forms::CPokerPlayDialog;
    constexpr std::uint32_t kTournament = 7702;
    CTournamentInfoEx tournament;
    tournament.id = kTournament;
    tournament.state = 'R';
    tournament.gameServerId = kServerId;
    model->tournamentsStore().applyTournamentDetails(tournament);
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open(0, 'N', kTournament);
    ASSERT_NE(window->box(P::kSharePrizeBox), nullptr);
    for (const bool offered : {false, true, false}) {
        SCOPED_TRACE(offered);
        cdm::CTournamentEntryStatus status;
        status.sharedPrizeAvaliable = offered;
        model->tournamentsStore().setEntryStatus(kTournament, 0, status);
        window->updatePrizeSharing();
        drawOthersTurn(Turn{{}, 0, 200, 1000, 100, 0, 5000, 0, 400});
        EXPECT_EQ(window->box(P::kCheckCallBox)->window().isVisible(), !offered);
        EXPECT_EQ(window->box(P::kFoldBox)->window().isVisible(), !offered);
        EXPECT_EQ(window->box(P::kSharePrizeBox)->window().isVisible(), offered);
    }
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
    ASSERT_NE(window->box(forms::CPokerPlayDialog::kBlindBox), nullptr);
    window->box(forms::CPokerPlayDialog::kBlindBox)->window().show(false);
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
    EXPECT_EQ(window->box(P::kInsuranceBox), nullptr);
    window->destroyWindow();

    open(0x4000);
    draw(Turn{{}});
    scl::ICheckBox* insurance = window->box(P::kInsuranceBox);
    ASSERT_NE(insurance, nullptr);
    EXPECT_FALSE(insurance->isChecked());
    game.clearReceived();
    insurance->setChecked(true, true);
    EXPECT_EQ(commands(1), std::vector<std::int32_t>{35});

    // The table menu's item works the box.
    auto* menuButton = dynamic_cast<scl::IButton*>(window->findChildById(11707));
    ASSERT_NE(menuButton, nullptr);
    menuButton->click();
    auto* menu = window->findChildPanel<forms::CTableMenuPanel>();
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
    ASSERT_NE(window->box(P::kInsuranceBox), nullptr);
    EXPECT_TRUE(window->box(P::kInsuranceBox)->isChecked());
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
        scl::IWindow& rabbit = window->rabbitHuntingButton().window();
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

TEST_F(PokerActionsTest, TheCheckBoxRecordCarriesToAnotherTable) {
    using P = forms::CPokerPlayDialog;
    open();
    draw(Turn{{}});
    window->box(P::kFoldBox)->setChecked(true, false);
    window->box(P::kCheckCallBox)->setChecked(false, false);
    P::CheckBoxRecord record{};
    window->saveCheckBoxStates(record);
    EXPECT_EQ(record[10], 1);
    EXPECT_EQ(record[12], 0);
    const cc::AutoActionStates states = window->getAutoActionStates();
    window->destroyWindow();

    open();
    draw(Turn{{}});
    EXPECT_FALSE(window->box(P::kFoldBox)->isChecked());
    window->setAutoActionStates(states);
    EXPECT_TRUE(window->box(P::kFoldBox)->isChecked());
    EXPECT_FALSE(window->box(P::kCheckCallBox)->isChecked());
}

// The dealer-chat box goes with the record as well (its own byte), and the option it shows
// follows it at the other table.
TEST_F(PokerActionsTest, TheDealerChatBoxCarriesToAnotherTable) {
    using P = forms::CPokerPlayDialog;
    open(0, 'N', 0, 'F');  // a skin layout with the box
    ASSERT_TRUE(window->dealerChatBox().window().isCreated());
    EXPECT_TRUE(window->dealerChatBox().isChecked());
    window->dealerChatBox().setChecked(false, false);
    window->setOption(gui::goDisableDealerChatMessages, true);
    P::CheckBoxRecord record{};
    record[P::kDealerChatByte] = 1;
    window->saveCheckBoxStates(record);
    EXPECT_EQ(record[P::kDealerChatByte], 0);
    const cc::AutoActionStates states = window->getAutoActionStates();
    EXPECT_EQ(states.count("chkdealerchat"), 1u);
    window->destroyWindow();

    open(0, 'N', 0, 'F');
    EXPECT_TRUE(window->dealerChatBox().isChecked());
    window->setAutoActionStates(states);
    EXPECT_FALSE(window->dealerChatBox().isChecked());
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
    window->updateTableCheckBoxes();
    window->updateAutoActionCheckboxes();
    window->setActionControls(true);
    window->updateAutoActionCheckboxes();
    vztest::settle();
    EXPECT_TRUE(window->qtWidget()->grab().toImage().save(dir + "/table_window_pre_actions.png"));
}

TEST_F(PokerActionsTest, LeavingWhileSeatedAsksAndTheLastYesEndsTheProgram) {
    forms::CTableLeaving& leaving = forms::tableLeaving();
    int mainResult = 0;
    leaving.closeMainWindow = [&](int result) { mainResult = result; };
    struct Case {
        const char* name;
        int code;
        bool seated;
        bool exitRequested;
        int answer;
        bool asked;
        bool closes;
        int mainResult;
        bool exitAfter;
    };
    const Case cases[] = {
        {"not seated never asks", 0, false, false, scl::kBoxNo, false, true, 0, false},
        {"the program's exit never asks", 7, true, true, scl::kBoxNo, false, true, 0, true},
        {"-1 never asks", -1, true, false, scl::kBoxNo, false, true, 0, false},
        {"No stays and cancels the exit", 0, true, true, scl::kBoxNo, true, false, 0, false},
        {"Yes leaves", 0, true, false, scl::kBoxYes, true, true, 0, false},
        {"the last Yes of an exit ends the main window with 7", 0, true, true, scl::kBoxYes, true,
         true, 7, true},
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
        leaving.exitRequested = c.exitRequested;
        mainResult = 0;
        window->questions.clear();
        window->answer = c.answer;
        EXPECT_EQ(window->canClose(c.code), c.closes);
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
        auto* menu = window->findChildPanel<forms::CTableMenuPanel>();
        ASSERT_NE(menu, nullptr);
        scl::IButton* item = menu->button(id);
        ASSERT_NE(item, nullptr) << id;
        item->click();
    };
    ASSERT_NO_FATAL_FAILURE(clickInMenu(11612));
    EXPECT_NE(window->findChildPanel<forms::CTableExitPanel>(), nullptr);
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

// At his turn the bet amount takes the keyboard, but not from the chat the player is typing
// in; a table in the back gives the amount the focus once he turns to it. It took the keys out
// of the chat, and a table in the back never focused it.
TEST_F(PokerActionsTest, TheBetAmountTakesTheFocusAtTheTurnButNotFromTheChat) {
    openWithAHandDealt();
    QWidget* top = window->qtWidget();
    top->activateWindow();
    ASSERT_TRUE(vztest::processUntil([&] { return window->isActiveWindow(false); }));
    const Turn turn{{1, 2, 8}, 0, 200, 1000};
    window->expandChatButton().click();
    ASSERT_TRUE(window->isChatPanelShown());
    forms::CTableChatPanel* panel = window->tableChatPanel();
    ASSERT_NE(panel, nullptr);
    panel->refresh();
    panel->input().setFocus();
    ASSERT_TRUE(vztest::processUntil([&] { return panel->input().hasFocus(); }));
    draw(turn);
    vztest::settle();
    EXPECT_TRUE(panel->input().hasFocus());
    EXPECT_FALSE(window->stakeControls().editHasFocus());

    top->setFocus();
    draw(turn);
    EXPECT_TRUE(vztest::processUntil([&] { return window->stakeControls().editHasFocus(); }));

    // In the back: the amount waits for the table to come forward.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(vztest::processUntil([&] { return !window->isActiveWindow(false); }));
    top->setFocus();
    draw(turn);
    EXPECT_FALSE(window->stakeControls().editHasFocus());
    top->activateWindow();
    EXPECT_TRUE(vztest::processUntil([&] { return window->stakeControls().editHasFocus(); }));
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
        forms::CTableGameSelectorDialog selector(model.get(), pump.get(),
                                                 ownTable ? m_tableId : m_tableId + 100, 0, 0);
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

// A player asked to decide on a rebuy, and later in the add-on period between hands, sees the
// three tournament buttons at a poker table and at a Chinese one alike, labelled with what each
// one sends.
TEST_F(PokerActionsTest, TheTournamentButtonsShowAtPokerAndChineseTables) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    const struct {
        const char* name;
        std::int32_t letter;
    } cases[] = {{"hold'em", 'H'}, {"Chinese poker", 'F'}};
    std::uint32_t tournament = 905;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addRebuyTournament(++tournament, 0);
        open(0, 'N', tournament, c.letter);
        draw(Turn{});
        window->show(true);
        window->setClock([] { return std::int64_t{0}; });
        window->refresh();
        vztest::settle();
        const char* const labels[] = {"dlg.table.btn-leave-tournament", "dlg.table.btn-rebuy",
                                      "dlg.table.btn-rebuy-2x"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const scl::IWindow& button = window->rebuyButton(i).window();
            ASSERT_TRUE(button.isCreated());
            EXPECT_TRUE(button.isVisible());
            EXPECT_EQ(button.text(), window->getString(labels[i]));
        }
        cdm::CTournamentEntryStatus status =
            model->tournamentsStore().getEntryStatus(tournament, 0);
        status.awaitingPlayerRebuyAddonDecision = false;
        status.isAddonPeriodActive = true;
        status.addonAllowedPersonal = true;
        model->tournamentsStore().setEntryStatus(tournament, 0, status);
        auto between = turnState(Turn{}, ++m_gameId);
        between->gameType = c.letter;
        between->tableState = 0;
        window->gameData()->drawingState = between;
        window->setClock([] { return std::int64_t{1000}; });
        window->refresh();
        vztest::settle();
        const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots";
        QDir().mkpath(shots);
        EXPECT_TRUE(window->qtWidget()->grab().toImage().save(
            shots + "/table_window_tournament_addon_" + QChar(c.letter) + ".png"));
        const char* const addon[] = {"dlg.table.btn-rebuy", "dlg.table.btn-rebuy-2x",
                                     "dlg.table.btn-addon"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const scl::IWindow& button = window->rebuyButton(i).window();
            EXPECT_TRUE(button.isVisible());
            EXPECT_EQ(button.text(), window->getString(addon[i]));
        }
    }
}

TEST_F(PokerActionsTest, ARebuyNeedsTheStackAtOrBelowTheThreshold) {
    constexpr std::uint32_t kTournament = 900;
    storeRebuyTournament(kTournament, 2000);
    open(0, 'N', kTournament);
    struct Case {
        const char* name;
        std::int64_t stack;
        bool allowed;
    };
    const Case cases[] = {{"1500 + 500 in the pot", 1500, true}, {"one chip more", 1501, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Turn turn;
        turn.stack = c.stack;
        turn.bet = 500;
        draw(turn);
        EXPECT_EQ(window->canRebuy(), c.allowed);
        window->questions.clear();
        window->answer = scl::kBoxNo;
        window->requestRebuy();
        ASSERT_EQ(window->questions.size(), 1u);
        EXPECT_EQ(window->questions[0],
                  window
                      ->getString(c.allowed ? "confirmation-message.tournament.rebuy"
                                            : "error-message.table.maynot-make-rebuy")
                      .c_str());
        EXPECT_TRUE(window->rebuyAnswered());
    }
}

// The rebuy question runs a loop of its own: a window the events of that loop took away (its
// table closed meanwhile) asks for nothing after a Yes and is not touched again.
TEST_F(PokerActionsTest, AYesToTheRebuyAfterItsWindowWentIsNotCarriedOut) {
    constexpr std::uint32_t kTournament = 902;
    storeRebuyTournament(kTournament, 2000);
    open(0, 'N', kTournament);
    Turn turn;
    turn.stack = 1000;
    draw(turn);
    ASSERT_TRUE(window->canRebuy());
    window->answer = scl::kBoxYes;
    window->whileAsked = [this] { window.reset(); };
    PokerWindow* asking = window.get();
    asking->requestRebuy();
    EXPECT_EQ(window, nullptr);
    vztest::settle();
}

// A menu command whose box or dialog runs a loop of its own (the rebuy question, the avatar
// page) may find its window gone when the loop returns: the menu touches it no more. It read
// its items again on the deleted window.
TEST_F(PokerActionsTest, AMenuCommandWhoseLoopTookTheWindowAwayTouchesItNoMore) {
    using P = forms::CPokerPlayDialog;
    constexpr std::uint32_t kTournament = 903;
    storeRebuyTournament(kTournament, 2000);
    CPlayerLevelInfo level;
    level.flags = CPlayerLevelInfo::kAllowChangeAvatar;
    model->setPlayerLevels({{0, level}});
    forms::CPokerPlayDialog::setAvatarChangeOpener([this](gui::IZevazDialog&) { window.reset(); });
    for (const int command : {int(P::kMenuRebuy), int(P::kMenuChangeAvatar)}) {
        SCOPED_TRACE(command);
        open(0, 'N', kTournament);
        Turn turn;
        turn.stack = 1000;
        draw(turn);
        ASSERT_TRUE(command != P::kMenuRebuy || window->canRebuy());
        ASSERT_TRUE(command != P::kMenuChangeAvatar || window->canChangeAvatar());
        window->answer = scl::kBoxNo;
        window->whileAsked = [this] { window.reset(); };
        PokerWindow* running = window.get();
        running->onMenuCommand(nullptr, nullptr, command);
        EXPECT_EQ(window, nullptr);
        vztest::settle();
    }
    forms::CPokerPlayDialog::setAvatarChangeOpener({});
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
    window->setAvatarBaseFolder(base);
    draw(Turn{});
    auto state = std::const_pointer_cast<CClientGameState>(
        std::dynamic_pointer_cast<const CClientGameState>(window->gameData()->drawingState));
    ASSERT_NE(state, nullptr);
    state->seats[1].avt = 7;
    window->refreshSeatAvatars(false);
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

// The three tournament buttons send the command each one shows: leaving the tournament,
// rebuy, double rebuy and add-on, after the skin's question when it has one.
TEST_F(PokerActionsTest, TheTournamentButtonsSendTheirCommands) {
    constexpr std::uint32_t kTournament = 901;
    cdm::CTournamentEntryStatus status = addRebuyTournament(kTournament, 0);
    open(0, 'N', kTournament);
    draw(Turn{});
    window->show(true);
    window->setClock([] { return std::int64_t{0}; });
    window->refresh();
    using C = forms::CTableDialogCommon::RebuyCommand;
    ASSERT_EQ(window->rebuyCommand(0), C::LeaveTournament);
    ASSERT_EQ(window->rebuyCommand(1), C::Rebuy);
    ASSERT_EQ(window->rebuyCommand(2), C::DoubleRebuy);
    vztest::settle();
    const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(shots);
    EXPECT_TRUE(
        window->qtWidget()->grab().toImage().save(shots + "/table_window_tournament_buttons.png"));
    // A question of the skin is answered Yes.
    const auto click = [&](int button) {
        window->boxes.clear();
        window->onButtonClicked(&window->rebuyButton(button));
        for (Box& box : window->boxes)
            if (box.callback)
                box.callback(scl::kModalYes, false);
    };
    click(1);
    click(2);
    auto rebuys = game.waitForType(176, 2);
    ASSERT_EQ(rebuys.size(), 2u);
    EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::type), 'R');
    EXPECT_EQ(rebuys[1].message->get(keys::RebuyRequest::type), '2');
    EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::tournamentId), kTournament);
    EXPECT_FALSE(window->rebuyAnswered());
    click(0);
    const auto left = game.waitForType(183, 1);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].message->get(keys::TournamentPlayerCommand::command), 7u);

    // In the add-on period without a rebuy the last button takes the add-on.
    status.rebuyAllowedPersonal = false;
    status.awaitingPlayerRebuyAddonDecision = false;
    status.isAddonPeriodActive = true;
    status.addonAllowedPersonal = true;
    model->tournamentsStore().setEntryStatus(kTournament, 0, status);
    auto between = turnState(Turn{}, ++m_gameId);
    between->tableState = 0;
    window->gameData()->drawingState = between;
    window->setClock([] { return std::int64_t{0}; });
    window->refresh();
    ASSERT_EQ(window->rebuyCommand(2), C::Addon);
    game.clearReceived();
    click(2);
    rebuys = game.waitForType(176, 1);
    ASSERT_EQ(rebuys.size(), 1u);
    EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::type), 'A');
    EXPECT_FALSE(window->addonAnswered());

    // Short of money for it: the room's refusal opens the add-on question under the table.
    auto refused = std::make_unique<cdm::CNotification>(cdm::ntTournamentRebuyNotAllowed,
                                                        kTournament, nullptr);
    refused->setUintParam(0);
    refused->setIntParam('A');
    window->onNotification(refused.get());
    EXPECT_TRUE(window->hasChildDialogs());
    window->closeChildDialogs();
    vztest::settle();
    EXPECT_FALSE(window->hasChildDialogs());
    // A done add-on tells the room's text and is answered.
    auto done =
        std::make_unique<cdm::CNotification>(cdm::ntTournamentRebuyDone, kTournament, nullptr);
    done->setUintParam(0);
    done->setIntParam('A');
    done->setTag("Add-on done");
    window->boxes.clear();
    window->onNotification(done.get());
    EXPECT_TRUE(window->addonAnswered());
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_EQ(window->boxes[0].text, "Add-on done");
}

// The application's sit out and sit in on all tables reach the real window: the sit-out box
// sends the player away once his hand is over, sitting in brings him back; a re-entry moves
// the window's requests to the new entry.
TEST_F(PokerActionsTest, SittingOutAndInOnAllTablesAndTheNewEntryReachTheWindow) {
    open();
    window->show(true);
    auto folded = turnState(Turn{}, ++m_gameId);
    folded->seats[0].flags = 0x2 | 0x8;
    window->gameData()->drawingState = folded;
    window->switchEntry(3);
    EXPECT_EQ(window->playerEntryIndex(), 3u);
    EXPECT_EQ(window->gameData()->playerEntryIdx, 3);
    cc::ITableWindow& table = *window;
    table.sitOut();
    EXPECT_TRUE(window->isSitOutChecked());
    const auto away = game.waitForType(16, 1);
    ASSERT_EQ(away.size(), 1u);
    EXPECT_EQ(away[0].message->get(keys::GoToAway::playerEntryIdx), 3u);
    auto sittingOut = turnState(Turn{}, ++m_gameId);
    sittingOut->seats[0].flags = 0x1;
    window->gameData()->drawingState = sittingOut;
    table.sitIn();
    EXPECT_FALSE(window->isSitOutChecked());
    const auto back = game.waitForType(17, 1);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].message->get(keys::ReturnFromAway::playerEntryIdx), 3u);
}

// At a rebuy tournament's table the entry's status is asked for every minute while the
// tournament runs; the updates of every second do not put the minute off, and the asking
// stops once the tournament is over.
TEST_F(PokerActionsTest, ARunningRebuyTournamentsTableAsksForTheEntryStatusEveryMinute) {
    constexpr std::uint32_t kTournament = 950;
    constexpr int kEntryStatus = 181;
    storeRebuyTournament(kTournament, 6000);
    CTournamentInfoEx running = model->tournamentsStore().getTournamentInfo(kTournament);
    running.gameServerId = kServerId;
    model->tournamentsStore().applyTournamentDetails(running);
    open(0, 'N', kTournament);
    draw(Turn{});
    window->updateRebuyInfo();
    const scl::CTimer* poll = window->findTimer(forms::CTableDialogCommon::kRebuyInfoTimer);
    ASSERT_NE(poll, nullptr);
    window->updateRebuyInfo();
    EXPECT_EQ(window->findTimer(forms::CTableDialogCommon::kRebuyInfoTimer), poll);
    vztest::settle();
    game.clearReceived();
    window->onTimer(window->findTimer(forms::CTableDialogCommon::kRebuyInfoTimer));
    const auto asked = game.waitForType(kEntryStatus, 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message->get(keys::PlayerInTournamentStatusRequest::tournamentId),
              kTournament);

    CTournamentInfoEx over = model->tournamentsStore().getTournamentInfo(kTournament);
    over.state = 'D';
    model->tournamentsStore().applyTournamentDetails(over);
    window->updateRebuyInfo();
    EXPECT_EQ(window->findTimer(forms::CTableDialogCommon::kRebuyInfoTimer), nullptr);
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
        window->updateStakesTexts();
        window->updateTableLabels();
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
    draw(Turn{});
    window->setClock([] { return std::int64_t{0}; });
    window->refresh();
    using C = forms::CTableDialogCommon::RebuyCommand;
    ASSERT_EQ(window->rebuyCommand(1), C::None);
    // The old entry's add-on question is open when the new entry arrives.
    auto refused = std::make_unique<cdm::CNotification>(cdm::ntTournamentRebuyNotAllowed,
                                                        kTournament, nullptr);
    refused->setUintParam(0);
    refused->setIntParam('A');
    window->onNotification(refused.get());
    ASSERT_TRUE(window->hasChildDialogs());

    cc::ITableWindow& table = *window;
    table.switchEntry(kNewEntry);
    vztest::settle();
    EXPECT_FALSE(window->hasChildDialogs());
    EXPECT_EQ(window->playerEntryIndex(), kNewEntry);
    EXPECT_EQ(window->gameData()->playerEntryIdx, static_cast<int>(kNewEntry));

    // The new entry's status offers its rebuy, and the request names the new entry.
    window->setClock([] { return std::int64_t{0}; });
    window->refresh();
    ASSERT_EQ(window->rebuyCommand(1), C::Rebuy);
    game.clearReceived();
    window->boxes.clear();
    window->onButtonClicked(&window->rebuyButton(1));
    for (Box& box : window->boxes)
        if (box.callback)
            box.callback(scl::kModalYes, false);
    const auto rebuys = game.waitForType(176, 1);
    ASSERT_EQ(rebuys.size(), 1u);
    EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::playerEntryIdx), kNewEntry);
    EXPECT_EQ(rebuys[0].message->get(keys::RebuyRequest::type), 'R');

    // What the room says to each entry: only the new entry's reaches the player here.
    const auto tableEvent = [&](std::uint32_t entry, const char* text) {
        CTableEvent event;
        event.tableId = m_tableId;
        event.playerEntryIdx = entry;
        event.eventType = 4;
        event.text = text;
        auto message = cdm::newMessage(cdm::mtTableEvent);
        message->set(keys::TableEvent::event, event);
        cdm::CNotification notice(cdm::ntMessage);
        notice.setReply(std::move(message));
        window->onNotification(&notice);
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
    EXPECT_FALSE(window->rebuyAnswered());
    tableEvent(kNewEntry, "to the new entry");
    rebuyDone(kNewEntry, "new entry's rebuy");
    ASSERT_EQ(window->boxes.size(), 2u);
    EXPECT_EQ(window->boxes[0].text, "to the new entry");
    EXPECT_EQ(window->boxes[1].text, "new entry's rebuy");
    EXPECT_TRUE(window->rebuyAnswered());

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
        return !window->chatLines().empty();
    }));
    vztest::settle();
    ASSERT_EQ(window->chatLines().size(), 1u);
    EXPECT_EQ(window->chatLines().back().message, "said to the new entry");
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
    window->updateStakesTexts();
    const auto text = [&](int id) {
        scl::IWindow* label = window->findChildById(id);
        return label ? std::string(label->text().c_str()) : std::string("<none>");
    };
    EXPECT_EQ(text(11637), "3");
    EXPECT_NE(text(11639).find(utils::formatFunds(25, 'T', true, true, false).c_str()),
              std::string::npos);
    ASSERT_TRUE(window->playTimeLabel().window().isCreated());
    EXPECT_TRUE(window->playTimeLabel().window().isVisible());
    EXPECT_EQ(std::string(window->playTimeLabel().window().text().c_str()).rfind("Play in:", 0),
              0u);
    EXPECT_FALSE(window->lateRegistrationLabel().window().isVisible());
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
    window->updateStakesTexts();
    scl::IWindow* levelLabel = window->findChildById(11637);
    ASSERT_NE(levelLabel, nullptr);
    EXPECT_FALSE(levelLabel->isVisible());
    EXPECT_TRUE(window->playTimeLabel().window().isVisible());
}

// A rebuy period ending within five minutes takes the countdowns' place with the rebuys
// left; the tournament's offer to share the prize shows who agreed and the player's share
// while he is not to act, and his answer goes to the table as command 15.
TEST_F(PokerActionsTest, RebuyCountdownAndPrizeSharingAtATournamentTable) {
    constexpr std::uint32_t kTournament = 902;
    storeRebuyTournament(kTournament, 6000);
    CTournamentInfoEx tournament = model->tournamentsStore().getTournamentInfo(kTournament);
    tournament.numRebuyAllowed = 3;  // a limited count
    tournament.MT = 'T';
    tournament.gameServerId = kServerId;  // the tournament's tables are played there
    model->tournamentsStore().applyTournamentDetails(tournament);
    cdm::CTournamentEntryStatus status;
    status.rebuyAllowedPersonal = true;
    status.numberOfRebuyAllowed = 2;
    status.secondsToRebuyPeriodEnd = 200;
    status.receivedAt = static_cast<cdm::TournamentTime>(model->tournamentTimeNow());
    status.sharedPrizeAvaliable = true;
    status.sharedPrizeAmount = 7500;
    model->tournamentsStore().setEntryStatus(kTournament, 0, status);
    CTournamentLevelInfo level;
    level.level = 1;
    level.smallBlind = 50;
    level.bigBlind = 100;
    level.levelTime = 900;
    level.breakTime = 1200;
    level.resumeTime = 1500;  // the countdowns far off: the rebuy's wins
    storeLevel(kTournament, level);
    open(0, 'N', kTournament);
    window->show(true);
    Turn waiting{{1, 3, 9}};
    auto state = turnState(waiting, ++m_gameId);
    state->tableId = m_tableId;
    state->activeIdx = 1;                                      // another player acts
    state->seats[1].flags |= Zevaz::seat_flags::kSharesPrize;  // the other player agreed to share
    window->gameData()->drawingState = state;
    window->updateStakesTexts();

    ASSERT_TRUE(window->rebuyTimerLabel().window().isCreated());
    EXPECT_TRUE(window->rebuyTimerLabel().window().isVisible());
    EXPECT_EQ(std::string(window->rebuyTimerLabel().window().text().c_str()),
              std::string(formatDurationShort(200, *window).c_str()));
    EXPECT_FALSE(window->playTimeLabel().window().isVisible());
    EXPECT_EQ(std::string(window->rebuyNumberLabel().window().text().c_str()), "2");

    scl::ICheckBox* share = window->box(forms::CPokerPlayDialog::kSharePrizeBox);
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->window().isVisible());
    EXPECT_EQ(std::string(window->readyToShareLabel().window().text().c_str()), "1 of 2");
    EXPECT_EQ(std::string(window->sharePrizeLabel().window().text().c_str()),
              std::string(utils::formatFunds(7500, 'T').c_str()));
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(
        window->qtWidget()->grab().toImage().save(dir + "/table_window_tournament_rebuy.png"));

    game.clearReceived();
    share->click();
    auto sent = game.waitForType(161);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->get(keys::PlayerCommand::command), 15);

    // The player's turn: the offer waits.
    state->activeIdx = 0;
    window->gameData()->timeLeftMs = 15000;
    window->updatePrizeSharing();
    EXPECT_FALSE(share->window().isVisible());
    EXPECT_EQ(std::string(window->sharePrizeLabel().window().text().c_str()), "");
}

TEST_F(PokerActionsTest, TheAutomaticRebuyBoxesSendTheirCommandsAndAFailurePutsTheBoxBack) {
    constexpr std::uint32_t kTournament = 904;
    storeRebuyTournament(kTournament, 6000);
    CTournamentInfoEx tournament = model->tournamentsStore().getTournamentInfo(kTournament);
    tournament.tournamentFlags = 0x1000 | 0x2000 | 0x4000;  // rebuys, double rebuys, add-on
    tournament.gameServerId = kServerId;
    model->tournamentsStore().applyTournamentDetails(tournament);
    cdm::CTournamentEntryStatus status;
    status.rebuyAllowedPersonal = true;
    status.isRebuyPeriodActive = true;
    model->tournamentsStore().setEntryStatus(kTournament, 0, status);
    // The room answers the commands with the code the test sets.
    pump->resume();
    std::atomic<std::int32_t> code{0};
    const vztest::CScopedHandler answering(
        game, 183,
        [&code](vztest::CTestRoom& room, vztest::CTestRoom::Session session,
                const CMessage& request) {
            auto result = vztest::CTestRoom::make(cdm::mtResult);
            result->set(keys::Result::srcMsgId, request.id());
            result->set(keys::Result::resultCode, code.load());
            room.send(session, *result);
        });
    open(0, 'N', kTournament);
    window->show(true);
    Turn waiting{{1, 3, 9}};
    auto state = turnState(waiting, ++m_gameId);
    state->tableId = m_tableId;
    state->activeIdx = 1;
    window->gameData()->drawingState = state;

    using P = forms::CPokerPlayDialog;
    scl::ICheckBox* rebuy = window->box(P::kAutoRebuyBox);
    scl::ICheckBox* twice = window->box(P::kAutoRebuy2xBox);
    scl::ICheckBox* addOn = window->box(P::kAutoAddOnBox);
    ASSERT_TRUE(rebuy && twice && addOn);
    // Logged out the boxes stay hidden; logged in and seated they show.
    window->updateRebuyInfo();
    EXPECT_FALSE(rebuy->window().isVisible());
    model->setPlayerId(kPlayer);
    window->updateRebuyInfo();
    EXPECT_TRUE(rebuy->window().isVisible());
    EXPECT_TRUE(twice->window().isVisible());
    EXPECT_TRUE(addOn->window().isVisible());
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(window->qtWidget()->grab().toImage().save(dir + "/table_window_auto_rebuy.png"));

    const auto clickAndWait = [&](scl::ICheckBox* box, std::uint32_t command) {
        game.clearReceived();
        box->click();
        EXPECT_FALSE(rebuy->window().isEnabled());  // all three wait for the result
        const auto sent = game.waitForType(183);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].message->get(keys::TournamentPlayerCommand::command), command);
        EXPECT_EQ(sent[0].message->get(keys::TournamentPlayerCommand::tournamentId), kTournament);
        EXPECT_TRUE(vztest::eventually([&] {
            QCoreApplication::processEvents();
            return rebuy->window().isEnabled();
        }));
    };
    clickAndWait(rebuy, 1);
    EXPECT_TRUE(rebuy->isChecked());
    clickAndWait(twice, 2);  // the double one takes the single one's place
    EXPECT_TRUE(twice->isChecked());
    EXPECT_FALSE(rebuy->isChecked());
    clickAndWait(twice, 3);
    EXPECT_FALSE(twice->isChecked());
    code = 7;  // refused: the clicked box shows the server's choice again
    clickAndWait(addOn, 4);
    EXPECT_FALSE(addOn->isChecked());
    clickAndWait(rebuy, 1);
    EXPECT_FALSE(rebuy->isChecked());

    // The record carried to the next table of the tournament holds the boxes.
    code = 0;
    clickAndWait(twice, 2);
    forms::CPokerPlayDialog::CheckBoxRecord record{};
    window->saveCheckBoxStates(record);
    EXPECT_EQ(record[16], 0);
    EXPECT_EQ(record[17], 1);
    EXPECT_EQ(record[18], 0);
    record[16] = 1;
    record[17] = 0;
    game.clearReceived();
    window->applyCheckBoxStates(record);
    EXPECT_TRUE(rebuy->isChecked());
    EXPECT_FALSE(twice->isChecked());
    EXPECT_TRUE(game.waitForType(183, 1, std::chrono::milliseconds(50)).empty());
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
    EXPECT_EQ(std::string(window->tournamentFinishedMessage().c_str()), "You finished <b>2nd</b>");
    EXPECT_TRUE(window->boxes.empty());  // the display runs

    window->endBankUpDisplay();
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_EQ(window->boxes[0].text, "You finished <b>2nd</b>");
    EXPECT_TRUE(window->tournamentFinishedMessage().isEmpty());
    EXPECT_TRUE(window->isWindowFinished());
    window->boxes[0].callback(scl::kBoxOk, false);
    EXPECT_FALSE(window->isWindowFinished());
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

// The table closing while the player's tournament result is still to be answered, or still
// waits for the bank-up display, adds no closed-table box over it: the result's box closes the
// window, at a scheduled tournament too. Without a result the closed table is told in a box of
// its own, once.
TEST_F(PokerActionsTest, AClosedTableAddsNoBoxOverTheTournamentResult) {
    enum class Result { None, Shown, Waiting };
    const struct {
        const char* name;
        Result result;
        std::size_t boxes;  // after the table closed
    } cases[] = {
        {"no result", Result::None, 1},
        {"result shown", Result::Shown, 1},
        {"result waits for the bank-up display", Result::Waiting, 0},
    };
    std::uint32_t id = 940;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTournamentInfoEx tournament;
        tournament.id = ++id;
        tournament.TT = 'S';
        tournament.state = 'R';
        model->tournamentsStore().applyTournamentDetails(tournament);
        open(0, 'N', id);
        const auto tableEvent = [&](std::int32_t type, const char* text) {
            CTableEvent event;
            event.tableId = m_tableId;
            event.playerEntryIdx = 0;
            event.eventType = type;
            event.text = text;
            auto message = cdm::newMessage(cdm::mtTableEvent);
            message->set(keys::TableEvent::event, event);
            cdm::CNotification notice(cdm::ntMessage);
            notice.setReply(std::move(message));
            window->onNotification(&notice);
        };
        if (c.result == Result::Waiting)
            window->setTimer(forms::CPokerPlayDialog::kBankUpTimer, 60000, false);
        if (c.result != Result::None)
            tableEvent(5, "You finished 2nd");
        ASSERT_EQ(window->boxes.size(), c.result == Result::Shown ? 1u : 0u);
        tableEvent(1, "");
        tableEvent(21, "");
        ASSERT_EQ(window->boxes.size(), c.boxes);
        if (c.boxes != 0)
            EXPECT_EQ(window->boxes.back().text,
                      c.result == Result::Shown
                          ? std::string("You finished 2nd")
                          : std::string(window->getString("info-message.table.closed").c_str()));
        if (c.result == Result::Waiting) {
            window->endBankUpDisplay();
            ASSERT_EQ(window->boxes.size(), 1u);
            EXPECT_EQ(window->boxes[0].text, "You finished 2nd");
        }
        window->boxes.back().callback(scl::kBoxOk, false);
        vztest::settle();
        EXPECT_FALSE(window->isCreated());
    }
}

// The result ends a sit-and-go for the player: its window closes with the result box, unless
// he chose to enter again before answering it; a scheduled tournament's window stays.
TEST_F(PokerActionsTest, ASitAndGoWindowClosesWithItsResultBox) {
    const struct {
        const char* name;
        std::int32_t type;
        bool reenter;
        bool closes;
    } cases[] = {
        {"sit-and-go", 'G', false, true},
        {"sit-and-go entered again", 'G', true, false},
        {"scheduled", 'S', false, false},
    };
    std::uint32_t id = 910;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTournamentInfoEx tournament;
        tournament.id = ++id;
        tournament.TT = c.type;
        tournament.state = 'R';
        model->tournamentsStore().applyTournamentDetails(tournament);
        open(0, 'N', id);
        window->showTournamentResult("You finished 4th");
        ASSERT_EQ(window->boxes.size(), 1u);
        if (c.reenter) {
            // The question does not hold the table up: it is answered later.
            window->confirmReentry();
            ASSERT_EQ(window->boxes.size(), 2u);
            EXPECT_FALSE(window->reentryRequested());
            window->boxes[1].callback(scl::kModalYes, false);
            EXPECT_TRUE(window->reentryRequested());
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
        window->confirmReentry();
        answerShownBox(c.answer);
        EXPECT_EQ(window->reentryRequested(), c.reenters);
    }

    constexpr std::uint32_t kRebuyTournament = 931;
    addRebuyTournament(kRebuyTournament, 0);
    open(0, 'N', kRebuyTournament);
    window->extraTexts = {{"dlg.table.rebuy-or-addon-shure", "Sure?"},
                          {"dlg.table.title.rebuy-or-addon-shure", "Rebuy"}};
    draw(Turn{});
    window->show(true);
    window->setClock([] { return std::int64_t{0}; });
    window->refresh();
    ASSERT_EQ(window->rebuyCommand(1), forms::CTableDialogCommon::RebuyCommand::Rebuy);
    window->realAsyncBoxes = true;
    game.clearReceived();
    window->onButtonClicked(&window->rebuyButton(1));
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
        return model->hasTournamentSubscribers(kTournament);
    }));
    std::unique_ptr<PokerWindow> first = std::move(window);
    open(0, 'N', kTournament);  // the player's second entry, at another table
    game.clearReceived();
    // The tournament moved the player on from the first table: he stays there on the room's
    // side, the window gives its share up.
    first->setPreventLeave(true);
    first->onClose(0);
    EXPECT_TRUE(model->hasTournamentSubscribers(kTournament));
    window->onClose(0);
    ASSERT_EQ(game.waitForType(kUnsubscribe).size(), 1u);
    EXPECT_FALSE(model->hasTournamentSubscribers(kTournament));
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
        EXPECT_EQ(window->isActionEnabled(21), c.enabled);
        EXPECT_TRUE(window->isActionEnabled(23));  // surrender never waits
        // Play shown: a Play that waits says what it waits for.
        scl::IButton* play = shownButton(21);
        ASSERT_NE(play, nullptr);
        for (const auto& button : window->actionButtons())
            if (button->actionButton() == play)
                window->updateActionButtonEnabled(*button);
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

// The player's word that he plays the coming Chinese batch goes to the room as its command.
TEST_F(PokerActionsTest, ConfirmingPlayTellsTheRoom) {
    open(0, 'N', 0, 'N');
    game.clearReceived();
    window->confirmPlaying();
    const auto sent = game.waitForType(keys::PlayerCommand::command.typeId, 1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].message->get(keys::PlayerCommand::command), 14);
    EXPECT_EQ(sent[0].message->get(keys::PlayerCommand::tableId), m_tableId);
}

TEST_F(PokerActionsTest, TheSortToggleMovesBetweenSuitAndValue) {
    open(0, 'N', 0, 'F');
    draw(Turn{{21}});
    window->setChinesePocketCardsSortOrder(0);
    std::vector<std::int32_t> orders;
    for (int i = 0; i < 3; ++i) {
        window->onButtonClicked(window->toggleSortButton());
        orders.push_back(window->chinesePocketCardsSortOrder());
    }
    EXPECT_EQ(orders, (std::vector<std::int32_t>{1, 2, 1}));
}

// At a draw a click on an own card selects it and a second click takes it back; the Draw
// button counts the selected cards and sends their places, and the next draw starts from none.
// Where nothing is to be picked (hold'em's bets) a click selects nothing.
TEST_F(PokerActionsTest, AClickOnAnOwnCardSelectsItForTheDraw) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    for (const std::int32_t letter : {'D', 'H'}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(letter)));
        const bool drawGame = letter == 'D';
        open(0, 'P', 0, letter);
        window->show(true);
        Turn turn{drawGame ? std::set<std::int32_t>{18, 19} : std::set<std::int32_t>{1, 3, 9}};
        turn.round = 2;
        draw(turn);
        auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(data, nullptr);
        const auto clickCard = [&](int index) {
            // The cards overlap: the next one covers the right of this one.
            const scl::CPosition rect = data->cardRect(index, 0);
            const scl::CPoint at(rect.x + 3, rect.y + rect.h / 2);
            window->onMousePress(at, true, false);
        };
        clickCard(1);
        if (!drawGame) {
            EXPECT_EQ(data->selectedCardCount(), 0);
            window->destroyWindow();
            continue;
        }
        EXPECT_EQ(data->selectedCardCount(), 1);
        EXPECT_TRUE(data->isCardSelected(20));
        clickCard(1);
        EXPECT_EQ(data->selectedCardCount(), 0) << "a second click takes it back";
        clickCard(1);
        clickCard(3);
        EXPECT_EQ(data->selectedCardCount(), 2);
        EXPECT_NE(label(18).find('2'), std::string::npos) << label(18);
        window->playAction(18, false, false);
        const auto sent = nextPlayEx(std::chrono::milliseconds(5000));
        ASSERT_NE(sent, nullptr);
        std::vector<std::int32_t> cards;
        for (const auto& value : sent->get(keys::PlayEx::cardIndexes))
            cards.push_back(value.second);
        EXPECT_EQ(cards, (std::vector<std::int32_t>{1, 3}));
        EXPECT_EQ(data->selectedCardCount(), 0) << "sent, the choice is over";
        // The draws left, counted in the label's plural form.
        const auto drawsLabel = [] {
            for (QWidget* widget : QApplication::allWidgets()) {
                auto* label = qobject_cast<QLabel*>(widget);
                if (label && label->isVisible() && label->text().contains(" left"))
                    return label->text().toStdString();
            }
            return std::string("<none>");
        };
        window->updateRoundInfo();
        EXPECT_EQ(drawsLabel(), "3 draws left");
        turn.round = 6;
        draw(turn);
        window->updateRoundInfo();
        EXPECT_EQ(drawsLabel(), "1 draw left");
        window->destroyWindow();
    }
}

// The view scales and centres the drawn table to the window's size (a tile, maximized): a
// click on an own card selects that card there too, and a second click takes it back.
TEST_F(PokerActionsTest, AClickOnAnOwnCardSelectsItAtEveryWindowSize) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open(0, 'P', 0, 'D');
    window->show(true);
    Turn turn{std::set<std::int32_t>{18, 19}};
    turn.round = 2;
    draw(turn);
    QWidget* top = window->qtWidget();
    for (const QSize size : {QSize(800, 700), QSize(718, 628), QSize(1440, 881)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        top->resize(size);
        ASSERT_TRUE(vztest::processUntil([&] { return top->size() == size; }));
        vztest::settle();
        auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(data, nullptr);
        // Where the window shows the uncovered left of the second card.
        const scl::CPosition rect = data->cardRect(1, 0);
        const scl::CPoint at = window->windowPointOf(rect.x + 3, rect.y + rect.h / 2.0);
        window->onMousePress(at, true, false);
        window->onMouseRelease(at, true, false);
        EXPECT_EQ(data->selectedCardCount(), 1);
        EXPECT_TRUE(data->isCardSelected(20));
        window->onMousePress(at, true, false);
        window->onMouseRelease(at, true, false);
        EXPECT_EQ(data->selectedCardCount(), 0);
    }
}

// At pineapple the room's clock discards for a player whose Discard came too late (a loaded
// machine draws the turn long after the room started its clock): the card clicked stood out,
// but the room threw its own choice. The chat names the card that went, also when the walk
// merged his discard into the one of the seat before him; a discard the player made in time,
// another seat's on the clock, or one whose hand is gone before it shows, says nothing.
TEST_F(PokerActionsTest, ACardTheClockDiscardsIsNamedInTheChat) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    const char* const named = "Your time ran out: Jc was discarded for you.";
    const struct {
        const char* what;
        std::uint32_t seat;
        bool timedOut;
        bool afterAnother;  // the seat before him discarded in the same step
        const char* said;
        bool handGone = false;  // the next state drawn holds none of his cards
    } cases[] = {
        {"the clock threw his last card", 0, true, false, named},
        {"the clock threw his after the seat before him", 0, true, true, named},
        {"his own discard in time", 0, false, false, nullptr},
        {"his own in time after the seat before him", 0, false, true, nullptr},
        {"another seat's on the clock", 1, true, false, nullptr},
        {"his hand gone before the discard showed", 0, true, false, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(0, 'P', 0, 'J');
        window->show(true);
        // Dealt 4c 7c Jc, the Discard his to choose; he selects the first.
        auto turn = turnState(Turn{{18}}, ++m_gameId);
        turn->gameType = 'J';
        turn->tableId = m_tableId;
        turn->roundN = 2;
        turn->seats[0].cards = CCardsSet(std::vector<CardCode>{8, 20, 36});
        turn->seats[1].cards = CCardsSet(std::vector<CardCode>{1, 2, 3});
        turn->activeIdx = c.seat;
        model->tablesStore().addGameKey(m_tableId, m_gameId, 0);
        model->gamesStore().appendGameState({}, *turn);
        window->gameData()->resetCursorToStart(m_gameId);
        window->moveToNextStep(false);
        auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(data, nullptr);
        data->selectCard(8);
        const std::size_t before = window->chatLines().size();
        // The room's step: the seat's discard, the clock's when timed out (the last card).
        auto after = std::make_shared<CClientGameState>(*turn);
        after->activeIdx = c.seat == 0 ? 1 : 0;
        after->availableActions.clear();
        CClientSeat& thrower = after->seats[c.seat];
        thrower.cards = CCardsSet(
            c.timedOut ? std::vector<CardCode>{thrower.cards.cards()[0], thrower.cards.cards()[1]}
                       : std::vector<CardCode>{thrower.cards.cards()[1], thrower.cards.cards()[2]});
        std::vector<CAnimationEvent> events;
        if (c.afterAnother) {
            after->seats[1].cards = CCardsSet(std::vector<CardCode>{1, 2});
            events.push_back(*anim::makePlayerAction(1, 18, 1, false));
        }
        events.push_back(*anim::makePlayerAction(c.seat, 18, 1, c.timedOut));
        events.push_back(*anim::makeChangeActive(after->activeIdx));
        if (c.handGone)
            thrower.cards = CCardsSet();
        model->gamesStore().appendGameState(events, *after);
        window->moveToNextStep(false);
        ASSERT_EQ(window->gameData()->drawingState->seats[c.seat].cards.cardCount(),
                  c.handGone ? 0u : 2u);
        std::vector<std::string> said;
        for (std::size_t i = before; i < window->chatLines().size(); ++i)
            said.push_back(window->chatLines()[i].message.c_str());
        if (c.said) {
            EXPECT_EQ(said, std::vector<std::string>{c.said});
            // Shown over the table as well: the chat may be closed.
            ASSERT_TRUE(window->popupInfoStatic().window().isCreated());
            EXPECT_STREQ(window->popupInfoStatic().window().text().c_str(), c.said);
            EXPECT_TRUE(window->popupInfoStatic().window().isVisible());
        } else {
            EXPECT_TRUE(said.empty()) << said.front();
        }
        // Said once: the next state of the hand says nothing more.
        model->gamesStore().appendGameState({}, *after);
        window->moveToNextStep(false);
        EXPECT_EQ(window->chatLines().size(), before + said.size());
        window->destroyWindow();
    }
}

TEST_F(PokerActionsTest, ARowClickPlacesTheTwoLowestOfThreeNewCards) {
    open(0, 'N', 0, 'I');
    draw(Turn{{21}});
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    data->clearArrangement();
    data->arrangedRows[2] = {1, 2, 3, 4, 5};
    data->pocketCards = {30, 10, 20};
    for (const int card : data->pocketCards)
        data->selectCard(card);
    game.clearReceived();
    EXPECT_TRUE(window->placeIntoRow(0));
    EXPECT_EQ(data->arrangedRows[0], (std::vector<int>{10, 20}));
    EXPECT_EQ(data->pocketCards, (std::vector<int>{30}));
    EXPECT_TRUE(data->isCardSelected(30));
    // The arrangement goes to the server once.
    const auto sent = game.waitForType(161);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->get(keys::PlayerCommand::command), 34);
    EXPECT_FALSE(sent[0].message->get(keys::PlayerCommand::cardIndexes).empty());
    // Nothing more fits in this deal: the last card is the discard.
    EXPECT_FALSE(window->placeIntoRow(1));

    window->show(true);
    window->scene()->refresh(false);
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(
        window->qtWidget()->grab().toImage().save(dir + "/table_window_chinese_arranging.png"));
}

// At a Chinese-poker table a card pulled past the drag distance follows the pointer and
// lands in the row it is released over; a short move or the right button starts nothing.
TEST_F(PokerActionsTest, APulledCardIsDraggedIntoTheRowItIsDroppedOn) {
    open(0, 'N', 0, 'N');
    draw(Turn{{21}});
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    data->clearArrangement();
    data->pocketCards = {10, 20, 30};
    // A point on the first unplaced card.
    scl::CPoint press(-1, -1);
    for (int y = 0; y < 1200 && press.x < 0; y += 4)
        for (int x = 0; x < 1600 && press.x < 0; x += 4)
            if (data->pocketCardAt({x, y}) == 10)
                press = {x, y};
    ASSERT_GE(press.x, 0);
    game.clearReceived();
    // The mouse arrives as the form's events.
    scl::IForm& form = *window;
    form.onMousePress(press, true, false);
    form.onMouseMove({press.x + 1, press.y}, true, false);
    EXPECT_EQ(data->draggedCard, -1) << "within the drag distance";
    const int far = QApplication::startDragDistance() + 5;
    form.onMouseMove({press.x, press.y + far}, false, true);
    EXPECT_EQ(data->draggedCard, -1) << "the right button drags nothing";
    form.onMouseMove({press.x, press.y + far}, true, false);
    EXPECT_EQ(data->draggedCard, 10);
    const scl::CPosition top = data->rowRect(0);
    form.onMouseRelease({top.x + top.w / 2, top.y + top.h / 2}, true, false);
    EXPECT_EQ(data->draggedCard, -1);
    EXPECT_EQ(data->arrangedRows[0], (std::vector<int>{10}));
    const auto sent = game.waitForType(161);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->get(keys::PlayerCommand::command), 34);
}

// At a Chinese-poker table a double click puts the unplaced card under it into the lowest
// row with room (the back row first), once, and a second double click takes it out again;
// the release ending a double click places nothing. Quick clicks on a row place a card
// each. Once the seat's rows are confirmed, no click, double click or pull changes them.
TEST_F(PokerActionsTest, DoubleClicksPlaceAndReturnChineseCardsUntilTheRowsAreConfirmed) {
    open(0, 'N', 0, 'N');
    draw(Turn{{21}});
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    // Dealt five cards, none placed.
    auto dealt = std::make_shared<CClientGameState>(
        dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
    dealt->seats[0].cards = CCardsSet(std::vector<CardCode>{10, 20, 30, 40, 50});
    window->gameData()->drawingState = dealt;
    data->clearArrangement();
    data->pocketCards = {10, 20, 30, 40, 50};
    const auto cardPoint = [&](int card) {
        for (int y = 0; y < 1200; y += 4)
            for (int x = 0; x < 1600; x += 4)
                if (data->pocketCardAt({x, y}) == card || data->arrangedCardAt({x, y}) == card)
                    return scl::CPoint(x, y);
        return scl::CPoint(-1, -1);
    };
    scl::IForm& form = *window;
    const auto doubleClick = [&](const scl::CPoint& at) {
        form.onMousePress(at, true, false);
        form.onMouseRelease(at, true, false);
        form.onMouseDoubleClick(at, true, false);
        form.onMouseRelease(at, true, false);
    };
    scl::CPoint at = cardPoint(20);
    ASSERT_GE(at.x, 0);
    doubleClick(at);
    EXPECT_EQ(data->arrangedRows[2], (std::vector<int>{20}));
    EXPECT_EQ(data->pocketCards.size(), 4u);
    at = cardPoint(20);
    ASSERT_GE(at.x, 0);
    doubleClick(at);
    EXPECT_TRUE(data->arrangedRows[2].empty()) << "taken back";
    EXPECT_EQ(data->pocketCards.size(), 5u);
    // Quick clicks on a row are clicks, each placing a card (on its free end: a click on a
    // placed card places nothing).
    const scl::CPosition front = data->rowRect(0);
    const scl::CPoint row(front.x + front.w - 3, front.y + front.h / 2);
    doubleClick(row);
    EXPECT_EQ(data->arrangedRows[0].size(), 2u);
    form.onMousePress(row, true, false);
    form.onMouseRelease(row, true, false);
    EXPECT_EQ(data->arrangedRows[0].size(), 3u);

    // Confirmed: the rows stay as they are.
    auto confirmed = std::make_shared<CClientGameState>(*dealt);
    confirmed->seats[0].flags |= Zevaz::seat_flags::kRowsArranged;
    window->gameData()->drawingState = confirmed;
    const std::vector<int> pocket = data->pocketCards;
    const auto rows = data->arrangedRows;
    form.onMousePress(row, true, false);
    form.onMouseRelease(row, true, false);
    at = cardPoint(pocket.front());
    ASSERT_GE(at.x, 0);
    doubleClick(at);
    form.onMousePress(at, true, false);
    form.onMouseMove({at.x, at.y + QApplication::startDragDistance() + 5}, true, false);
    EXPECT_EQ(data->draggedCard, -1);
    form.onMouseRelease(row, true, false);
    EXPECT_EQ(data->pocketCards, pocket);
    EXPECT_EQ(data->arrangedRows, rows);
}

// Cards selected together (the combinations panel selects a combination's) move together: a
// double click on one of them puts them all into the lowest row that holds them all, and one
// of them pulled onto a row takes the others along; those the row has no room for stay
// selected. A double click on a card that is not selected still places that card alone.
TEST_F(PokerActionsTest, SelectedChineseCardsMoveTogether) {
    using Rows = std::vector<std::vector<int>>;
    const std::vector<int> hand = {10, 20, 30, 40, 44, 50, 51};
    const std::set<int> selected = {20, 30, 40};
    const struct {
        const char* what;
        Rows before;  // front, middle, back
        int card;     // the card double-clicked or pulled
        bool pull;    // pulled onto the front row
        Rows after;
        std::set<int> stillSelected;
    } cases[] = {
        {"a double click, the back row empty", {{}, {}, {}}, 30, false, {{}, {}, {20, 30, 40}}, {}},
        {"a double click, the back row without room for all",
         {{}, {}, {10, 50, 51}},
         30,
         false,
         {{}, {20, 30, 40}, {10, 50, 51}},
         {}},
        {"a double click, no row with room for all",
         {{50, 51}, {44, 10, 11, 12}, {13, 14, 15, 16}},
         20,
         false,
         {{50, 51, 40}, {44, 10, 11, 12, 30}, {13, 14, 15, 16, 20}},
         {}},
        {"a double click on a card not selected", {{}, {}, {}}, 50, false, {{}, {}, {50}}, {}},
        {"pulled onto the front row", {{}, {}, {}}, 30, true, {{20, 30, 40}, {}, {}}, {}},
        {"pulled onto a front row with room for two",
         {{10}, {}, {}},
         40,
         true,
         {{10, 20, 30}, {}, {}},
         {40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(0, 'N', 0, 'N');
        draw(Turn{{21}});
        auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(data, nullptr);
        auto dealt = std::make_shared<CClientGameState>(
            dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
        std::vector<CardCode> cards(hand.begin(), hand.end());
        for (const auto& row : c.before)
            for (const int card : row)
                if (std::find(cards.begin(), cards.end(), card) == cards.end())
                    cards.push_back(card);
        dealt->seats[0].cards = CCardsSet(cards);
        window->gameData()->drawingState = dealt;
        data->clearArrangement();
        for (std::size_t r = 0; r < 3; ++r)
            data->arrangedRows[r] = c.before[r];
        for (const int card : hand)
            if (!data->isArranged(card))
                data->pocketCards.push_back(card);
        for (const int card : selected)
            data->selectCard(card);
        scl::CPoint at(-1, -1);
        for (int y = 0; y < 1200 && at.x < 0; y += 4)
            for (int x = 0; x < 1600 && at.x < 0; x += 4)
                if (data->pocketCardAt({x, y}) == c.card)
                    at = {x, y};
        ASSERT_GE(at.x, 0);
        game.clearReceived();
        scl::IForm& form = *window;
        form.onMousePress(at, true, false);
        if (c.pull) {
            // A selected card needs a clear pull.
            form.onMouseMove({at.x, at.y - QApplication::startDragDistance() - 15}, true, false);
            ASSERT_EQ(data->draggedCard, c.card);
            std::set<int> others = selected;
            others.erase(c.card);
            EXPECT_EQ(data->selectedCards, others) << "the others stand out while it is pulled";
            const scl::CPosition front = data->rowRect(0);
            form.onMouseRelease({front.x + front.w - 3, front.y + front.h / 2}, true, false);
        } else {
            form.onMouseRelease(at, true, false);
            form.onMouseDoubleClick(at, true, false);
            form.onMouseRelease(at, true, false);
        }
        EXPECT_EQ(data->draggedCard, -1);
        Rows after = c.after;
        for (auto& row : after)
            std::sort(row.begin(), row.end());
        EXPECT_EQ(Rows(data->arrangedRows.begin(), data->arrangedRows.end()), after);
        EXPECT_EQ(data->selectedCards, c.stillSelected);
        const auto sent = game.waitForType(161);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].message->get(keys::PlayerCommand::command), 34);
        window->destroyWindow();
    }
}

// What the table's scene shows: each visible item's kind, place, size, layer and opacity, with
// the card or the text it shows.
std::vector<std::string> sceneContents(gui::CTableDialogBase& window) {
    std::vector<std::string> seen;
    for (QGraphicsItem* item : window.scene()->graphicsScene()->items()) {
        if (!item->isVisible())
            continue;
        const QRect at = item->sceneBoundingRect().toAlignedRect();
        std::string what = std::to_string(item->type()) + " at " + std::to_string(at.x()) + "," +
                           std::to_string(at.y()) + " " + std::to_string(at.width()) + "x" +
                           std::to_string(at.height()) + " z " + std::to_string(item->zValue()) +
                           " opacity " + std::to_string(item->opacity()) + " card " +
                           std::to_string(gui::CTableGraphicsSceneBase::cardShownBy(item));
        if (auto* text = dynamic_cast<gui::CQtGraphicsCustomTextItem*>(item)) {
            CStringUtf8 value;
            text->text().getText(value);
            what += std::string(" \"") + value.c_str() + "\"";
        }
        seen.push_back(what);
    }
    std::sort(seen.begin(), seen.end());
    return seen;
}

// What the window drew by itself is what a whole redraw of its scene shows.
void expectDrawnWhole(gui::CTableDialogBase& window) {
    const std::vector<std::string> drawn = sceneContents(window);
    window.scene()->refresh(false);
    EXPECT_EQ(drawn, sceneContents(window)) << "left for a whole redraw";
}

// The player's own cards the table shows inside a rectangle of the scene, left to right, each
// told by its picture; the rectangle of none: all of them.
std::vector<int> ownCardsShownIn(gui::CTableDialogBase& window, const std::vector<int>& hand,
                                 const std::optional<scl::CPosition>& rect = std::nullopt) {
    const gui::CTableGraphicsDataBase& data = *window.graphicsData();
    std::map<qint64, int> byPicture;
    for (const int card : hand) {
        scl::CImage picture = data.ownCardsMatrix.cellAt(card / 4, card % 4);
        byPicture[picture.pixmap().cacheKey()] = card;
    }
    std::vector<std::pair<qreal, int>> found;
    for (QGraphicsItem* item : window.scene()->graphicsScene()->items()) {
        const auto card = byPicture.find(item->data(0).toLongLong());
        if (!item->isVisible() || card == byPicture.end())
            continue;
        const QRectF at = item->sceneBoundingRect();
        if (rect && !QRectF(rect->x, rect->y, rect->w, rect->h).contains(at.center()))
            continue;
        found.emplace_back(at.x(), card->second);
    }
    std::sort(found.begin(), found.end());
    std::vector<int> cards;
    for (const auto& entry : found)
        cards.push_back(entry.second);
    return cards;
}

// Each move of the player's Chinese cards shows on the table at once, drawn by the move itself:
// a double click puts a card into a row and takes it back, a click on a row places the next
// card, a card pulled onto a row lands in it, a cleared row gives its cards back, and another
// sort order lays the unplaced cards out in it.
TEST_F(PokerActionsTest, EveryMoveOfAChineseCardShowsOnTheTableAtOnce) {
    open(0, 'N', 0, 'N');
    window->show(true);
    draw(Turn{{21}});
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    const std::vector<int> hand = {50, 10, 40, 20, 30};
    auto dealt = std::make_shared<CClientGameState>(
        dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
    dealt->seats[0].cards = CCardsSet(std::vector<CardCode>(hand.begin(), hand.end()));
    window->gameData()->drawingState = dealt;
    data->clearArrangement();
    data->pocketCards = hand;
    window->scene()->refresh(false);  // the table as dealt
    ASSERT_EQ(ownCardsShownIn(*window, hand).size(), hand.size());

    const auto cardPoint = [&](int card) {
        for (int y = 0; y < 1200; y += 4)
            for (int x = 0; x < 1600; x += 4)
                if (data->pocketCardAt({x, y}) == card || data->arrangedCardAt({x, y}) == card)
                    return scl::CPoint(x, y);
        return scl::CPoint(-1, -1);
    };
    const auto middleOf = [](const scl::CPosition& r) {
        return scl::CPoint(r.x + r.w / 2, r.y + r.h / 2);
    };
    scl::IForm& form = *window;
    const auto click = [&](const scl::CPoint& at) {
        form.onMousePress(at, true, false);
        form.onMouseRelease(at, true, false);
    };
    const auto doubleClick = [&](const scl::CPoint& at) {
        click(at);
        form.onMouseDoubleClick(at, true, false);
        form.onMouseRelease(at, true, false);
        // The next click is a click of its own.
        form.onMouseMove({at.x + 1, at.y}, false, false);
    };
    const struct {
        const char* move;
        std::function<void()> act;
    } moves[] = {
        {"a double click puts a card into the back row", [&] { doubleClick(cardPoint(20)); }},
        {"a second double click takes it back", [&] { doubleClick(cardPoint(20)); }},
        {"a click on the front row places the next card",
         [&] { click(middleOf(data->rowRect(0))); }},
        {"a card pulled onto the middle row lands there",
         [&] {
             const scl::CPoint from = cardPoint(data->pocketCards.back());
             form.onMousePress(from, true, false);
             form.onMouseMove({from.x, from.y - QApplication::startDragDistance() - 5}, true,
                              false);
             ASSERT_EQ(data->draggedCard, hand.back());
             form.onMouseRelease(middleOf(data->rowRect(1)), true, false);
         }},
        {"the front row cleared", [&] { window->onButtonClicked(&window->clearRowButton(0)); }},
        {"sorted the other way",
         [&] {
             const std::int32_t order = window->chinesePocketCardsSortOrder() == 2 ? 1 : 2;
             window->setChinesePocketCardsSortOrder(order);
             // By suit, the high cards first; by value, the low cards first.
             const auto bySuit = [](int a, int b) {
                 return a % 4 != b % 4 ? a % 4 < b % 4 : a / 4 > b / 4;
             };
             const std::vector<int>& pocket = data->pocketCards;
             EXPECT_TRUE(order == 1 ? std::is_sorted(pocket.begin(), pocket.end(), bySuit)
                                    : std::is_sorted(pocket.begin(), pocket.end()));
         }},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.move);
        const std::vector<int> pocketBefore = data->pocketCards;
        const auto rowsBefore = data->arrangedRows;
        m.act();
        EXPECT_TRUE(data->pocketCards != pocketBefore || data->arrangedRows != rowsBefore)
            << "the move changed nothing";
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(ownCardsShownIn(*window, hand, data->rowRect(row)),
                      data->arrangedRows[static_cast<std::size_t>(row)])
                << "row " << row;
        // The unplaced cards lie left to right in their order.
        std::vector<int> unplaced;
        for (const int card : ownCardsShownIn(*window, hand)) {
            bool inRow = false;
            for (const auto& placed : data->arrangedRows)
                inRow = inRow || std::count(placed.begin(), placed.end(), card) != 0;
            if (!inRow)
                unplaced.push_back(card);
        }
        EXPECT_EQ(unplaced, data->pocketCards);
    }
}

// At a draw a card the player picks stands out of his hand at once, and sinks back as he takes
// it back or as the next state of the hand ends the choice.
TEST_F(PokerActionsTest, ACardPickedForTheDrawStandsOutAtOnce) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open(0, 'P', 0, 'D');
    window->show(true);
    Turn turn{{18, 19}};
    turn.round = 2;
    draw(turn);
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);
    window->scene()->refresh(false);
    const auto topOf = [&](int card) {
        for (QGraphicsItem* item : window->scene()->graphicsScene()->items())
            if (item->isVisible() && gui::CTableGraphicsSceneBase::cardShownBy(item) == card)
                return item->sceneBoundingRect().top();
        return qreal(-1);
    };
    const qreal dealtTop = topOf(20);
    ASSERT_GE(dealtTop, 0);
    const auto clickCard = [&](int index) {
        const scl::CPosition rect = data->cardRect(index, 0);
        window->onMousePress(scl::CPoint(rect.x + 3, rect.y + rect.h / 2), true, false);
    };
    clickCard(1);
    ASSERT_TRUE(data->isCardSelected(20));
    EXPECT_EQ(topOf(20), dealtTop - data->cardParams.selectedCardsLedge);
    EXPECT_EQ(topOf(10), dealtTop) << "the others stay in the hand";
    clickCard(1);
    EXPECT_EQ(topOf(20), dealtTop) << "taken back";
    clickCard(1);
    ASSERT_EQ(topOf(20), dealtTop - data->cardParams.selectedCardsLedge);
    // The hand goes on to its showdown, drawn as the walk draws it: the pick is over.
    auto showdown = std::make_shared<CClientGameState>(
        dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
    showdown->tableState = 2;
    window->gameData()->drawingState = showdown;
    window->scene()->refresh(false);
    window->updateRoundInfo();
    EXPECT_FALSE(data->hasSelectedCards());
    expectDrawnWhole(*window);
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
        window->updateTableLabels();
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
    window->parseGraphicData(true);
    const auto shows = [&](const std::string& what) {
        const std::vector<std::string> seen = sceneContents(*window);
        return std::any_of(seen.begin(), seen.end(), [&](const std::string& item) {
            return item.find(what) != std::string::npos;
        });
    };
    for (const char* what : {"card 10", "\"Insurance on\"", "\"Other\""})
        ASSERT_TRUE(shows(what)) << what;
    window->onLocaleChanged();
    for (const char* what : {"card 10", "\"Insurance on\"", "\"Other\""})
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
    window->parseGraphicData(true);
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

// At a Chinese table Stand up and Sit out show between the player's hands, with their
// captions, and with the question whether he plays the coming batch; not while he plays, sits
// out, is away or has his seat held, nor to a watcher.
TEST_F(PokerActionsTest, ChineseSeatButtonsShowBetweenThePlayersHands) {
    open(0, 'N', 0, 'N');
    window->show(true);
    draw(Turn{{21}});
    const auto base = std::make_shared<CClientGameState>(
        dynamic_cast<const CClientGameState&>(*window->gameData()->drawingState));
    const struct {
        const char* name;
        std::int32_t tableState;
        std::uint32_t flags;
        bool seated;
        bool shown;
    } cases[] = {
        {"between hands", 0, 0, true, true},
        {"asked to confirm the batch", 0, 1u << 25, true, true},
        {"playing a hand", 1, 0x2, true, false},
        {"folded out of the hand", 1, 0x2 | 0x8, true, true},
        {"sitting out", 0, 0x1, true, false},
        {"seat held", 0, 0x80, true, false},
        {"away", 0, 0x100, true, false},
        {"watching", 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_shared<CClientGameState>(*base);
        state->tableState = c.tableState;
        state->chineseBatch = 0;
        state->seats[0].flags = c.flags;
        state->clientIdx = c.seated ? 0 : kNoSeat;
        window->gameData()->drawingState = state;
        window->updateStandUpButton();
        EXPECT_EQ(!window->standUpButton().window().isHidden(), c.shown);
        EXPECT_EQ(!window->sitOutButton().window().isHidden(), c.shown);
        // Shown, each says what it does.
        CStringUtf8 standUp, sitOut;
        window->standUpButton().window().getText(standUp);
        window->sitOutButton().window().getText(sitOut);
        EXPECT_STREQ(standUp.c_str(), "Stand up");
        EXPECT_STREQ(sitOut.c_str(), "Sit out");
    }
}

class RummyWindow : public forms::CTableDialogRummy {
public:
    using forms::CTableDialogRummy::CTableDialogRummy;
    using forms::CTableDialogRummy::isPlayExPending;
    using forms::CTableDialogRummy::setActionControls;
    int refusals = 0;
    std::vector<Box> boxes;
    // The blocking question answers at once.
    int answer = scl::kBoxNo;
    std::vector<std::string> questions;
    int messageBox(int, const CStringUtf8& text, const CStringUtf8&, bool, bool, const CStringUtf8&,
                   bool&) override {
        questions.push_back(text.c_str());
        return answer;
    }
    void messageBoxAsync(int icon, const CStringUtf8& text, const CStringUtf8&, bool, bool,
                         const CStringUtf8& checkText, bool checked,
                         scl::ModalCallback callback) override {
        boxes.push_back({icon, text.c_str(), checkText.c_str(), checked, std::move(callback)});
    }

    std::vector<int> sounds;
    // Counts the layouts of the action area, the one a reply to a decision brings among them.
    int actionsChanged = 0;
    void onActionsChanged() override {
        ++actionsChanged;
        forms::CTableDialogRummy::onActionsChanged();
    }

protected:
    void showWildJokerRefusal() override { ++refusals; }
    void playTableSound(int sound) override { sounds.push_back(sound); }
};

// A rummy window over a test-room table.
std::unique_ptr<RummyWindow> openRummyWindow(cdm::CClientDataModel& model,
                                             cc::CNotificationPump& pump,
                                             std::int32_t letter = 'A') {
    const CTableInfo table = roomTable(0, 'N', letter);
    model.tablesStore().applyTableInfo(table);
    auto rummy = std::make_unique<RummyWindow>(&model, &pump, nullptr, table);
    rummy->setDeleteWhenFinished(false);
    rummy->setOption(gui::goAnimation, false);
    rummy->openTable(table, 0, false);
    rummy->createTopLevel(nullptr);
    return rummy;
}

// The player at seat 0 of the rummy window's table, playing and holding the cards; the window
// draws the state, which the caller fills further (phase, turn, actions, decks).
std::shared_ptr<CRummyClientGameState> drawOwnRummySeat(RummyWindow& rummy, std::uint64_t gameId,
                                                        std::vector<CardCode> cards) {
    auto state = std::make_shared<CRummyClientGameState>(6);
    state->tableId = kTable;
    state->gameId = gameId;
    state->clientIdx = 0;
    state->seats[0].id = kPlayer;
    state->seats[0].flags = 0x2;
    state->seats[0].cards = CCardsSet(std::move(cards));
    rummy.gameData()->drawingState = state;
    return state;
}

// A seated player leaving a rummy table is asked first, with the rummy text while his hand is
// shown down or scored; No keeps the window, and standing up asks the same way.
TEST_F(PokerActionsTest, LeavingARummyTableWhileSeatedAsksFirst) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    auto state = std::make_shared<CRummyClientGameState>(6);
    state->tableId = kTable;
    state->gameId = 99003;
    state->clientIdx = 0;
    state->seats[0].id = kPlayer;
    state->seats[0].flags = 0x2;
    rummy->gameData()->drawingState = state;
    // The rummy phase is the rummy state's own; the table's state says a hand runs (1) in
    // every phase of play.
    state->tableState = 1;
    const struct {
        std::int32_t rummyTableState;
        const char* key;
    } cases[] = {{2, "confirmation-message.table.leave-rummy"},
                 {3, "confirmation-message.table.leave-rummy"},
                 {4, "confirmation-message.table.leave"},
                 {0, "confirmation-message.table.leave"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rummyTableState);
        state->rummyTableState = c.rummyTableState;
        rummy->questions.clear();
        EXPECT_FALSE(rummy->canClose(0));
        ASSERT_EQ(rummy->questions.size(), 1u);
        EXPECT_EQ(rummy->questions[0], rummy->getString(c.key).c_str());
    }
    // Left during a hand, the player is told when his money comes back.
    EXPECT_NE(std::string(rummy->getString("confirmation-message.table.leave-rummy").c_str())
                  .find("comes back to your balance when it ends"),
              std::string::npos);
    rummy->answer = scl::kBoxYes;
    EXPECT_TRUE(rummy->canClose(0));
    EXPECT_TRUE(rummy->canClose(-1));  // a forced close never asks
    EXPECT_EQ(rummy->questions.size(), 2u);
    state->rummyTableState = 2;
    rummy->confirmStandUp();
    ASSERT_EQ(rummy->boxes.size(), 1u);
    EXPECT_EQ(rummy->boxes[0].text,
              rummy->getString("confirmation-message.table.standup-rummy").c_str());
    rummy->destroyWindow();
}

// The rummy window takes the table hot keys every table has: the tiling and cascading keys,
// with the hot keys on only. It had none of them.
TEST_F(PokerActionsTest, ARummyTableTakesTheTilingHotKeys) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    EXPECT_FALSE(rummy->onShortcutKey(Qt::Key_T, 0, "t", 0));
    gui::CTableHotKeysOptions hotKeys = rummy->tableHotKeys();
    hotKeys.setValue(static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_UseHotKeys")), "1");
    rummy->setTableHotKeys(hotKeys);
    EXPECT_TRUE(rummy->onShortcutKey(Qt::Key_T, 0, "t", 0));
    EXPECT_TRUE(rummy->onShortcutKey(Qt::Key_Q, 0, "q", 0));
    EXPECT_FALSE(rummy->onShortcutKey(Qt::Key_T, Qt::ShiftModifier, "T", 0));
    rummy->destroyWindow();
}

TEST_F(PokerActionsTest, RummyActionsAndTheWildJokerRefusal) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    EXPECT_STREQ(rummy->getLayoutPath().c_str(), "/table_rummy");

    auto state = drawOwnRummySeat(*rummy, 99001, {8, 12, 16, 20});
    state->tableState = 1;
    state->activeIdx = 0;
    state->availableActions = {31, 33, 34, 35};
    state->wildJoker = 5;
    state->openDeck.push_back({4, 1});  // rank 1, as the wild joker
    rummy->gameData()->timeLeftMs = 15000;
    auto* data = dynamic_cast<gui::CTableGraphicsDataRummy*>(rummy->graphicsData());
    ASSERT_NE(data, nullptr);
    data->updateClientCards(state->seats[0].cards);

    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::int32_t action;
        bool sent;
        std::vector<std::int32_t> cards;
    };
    const Case cases[] = {
        {"a wild joker from the open deck is refused", [] {}, 33, false, {}},
        {"another open card is drawn", [&] { state->openDeck.back().card = 21; }, 33, true, {}},
        {"discard sends the one selected card", [&] { data->selectClientCard(2); }, 31, true, {2}},
        {"finish without one selected card sends none",
         [&] { data->selectClientCard(1); },
         35,
         true,
         {}},
        {"an action not offered sends nothing", [] {}, 30, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case a turn of its own: a turn answered takes no second decision.
        ++state->roundN;
        c.prepare();
        game.clearReceived();
        EXPECT_TRUE(rummy->playAction(c.action));
        auto sent =
            nextPlayEx(c.sent ? std::chrono::milliseconds(5000) : std::chrono::milliseconds(200));
        ASSERT_EQ(sent != nullptr, c.sent);
        if (sent) {
            EXPECT_EQ(sent->get(keys::PlayEx::action), c.action);
            EXPECT_EQ(sent->get(keys::PlayEx::funds), 0);
            std::vector<std::int32_t> cards;
            for (const auto& value : sent->get(keys::PlayEx::cardIndexes))
                cards.push_back(value.second);
            EXPECT_EQ(cards, c.cards);
        }
    }
    EXPECT_EQ(rummy->refusals, 1);
    // A refused draw leaves the turn to play here: the table keeps its place at the front,
    // which a decision sent gives up.
    state->openDeck.back().card = 4;
    ++state->roundN;
    rummy->setOption(gui::goAutoOpenTable, true);
    rummy->announceTurn(true);
    ASSERT_TRUE(rummy->isInForegroundQueue());
    EXPECT_TRUE(rummy->playAction(33));
    EXPECT_EQ(rummy->refusals, 2);
    EXPECT_TRUE(rummy->isInForegroundQueue());
    EXPECT_TRUE(rummy->playAction(34));
    EXPECT_FALSE(rummy->isInForegroundQueue());
    // Discard and finish can be pressed with exactly one card selected.
    EXPECT_FALSE(rummy->isActionEnabled(31));
    data->takeClientCardSelection(1);
    EXPECT_TRUE(rummy->isActionEnabled(35));

    rummy->setActionControls(false);
    rummy->show(true);
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(rummy->qtWidget()->grab().toImage().save(dir + "/table_window_rummy.png"));
    rummy->destroyWindow();
}

// The rummy turn: each offered action takes the first free button that lists it, labelled
// with its text and a line feed; a new or changed set of buttons alerts the player (the sound
// only when not silent, the table queues for the front with AutoOpenTable), the same set again
// does not; the shown buttons are laid out, and while a decision waits for the room's reply
// the buttons keep their state.
TEST_F(PokerActionsTest, RummyTurnButtonsAlertOnChangeAndWaitForThePendingDecision) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    rummy->setOption(gui::goSound, true);
    rummy->setOption(gui::goAutoOpenTable, true);
    rummy->setActionButtonsAlignment(0);
    auto state = drawOwnRummySeat(*rummy, 99003, {8, 12, 16, 20});
    state->tableState = 1;
    state->activeIdx = 0;
    state->openDeck.push_back({21, 1});
    rummy->gameData()->timeLeftMs = 15000;
    const auto shown = [&] {
        std::map<std::int32_t, scl::IWindow*> buttons;
        for (const auto& button : rummy->actionButtons())
            if (scl::IButton* control = button->actionButton())
                if (control->window().isCreated() && !control->window().isHidden())
                    buttons[button->action()] = &control->window();
        return buttons;
    };
    const auto text = [&](std::int32_t action) {
        return playerActionConverter().byValue(action).text + "\n";
    };
    const struct {
        const char* name;
        std::set<std::int32_t> offered;
        bool silent;
        bool alerted;
        std::vector<int> sounds;
    } cases[] = {
        {"a first turn, silent", {33, 34}, true, true, {}},
        {"the same buttons again", {33, 34}, false, false, {}},
        {"another action", {31, 35}, false, true, {8}},
        {"an action no button lists", {31, 35, 99}, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rummy->leaveForegroundQueue();
        rummy->sounds.clear();
        state->availableActions = c.offered;
        rummy->setActionControls(c.silent);
        EXPECT_EQ(rummy->sounds, c.sounds);
        EXPECT_EQ(rummy->isInForegroundQueue(), c.alerted);
        const auto buttons = shown();
        std::set<std::int32_t> actions;
        for (const auto& [action, window] : buttons) {
            actions.insert(action);
            EXPECT_STREQ(window->text().c_str(), text(action).c_str());
        }
        std::set<std::int32_t> expected = c.offered;
        expected.erase(99);
        EXPECT_EQ(actions, expected);
    }
    // Laid out: the two buttons take the first two places of their row.
    state->availableActions = {33, 34};
    rummy->setActionControls(true);
    auto buttons = shown();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_LT(buttons[33]->getFrameRect().x, buttons[34]->getFrameRect().x);
    EXPECT_EQ(buttons[33]->getFrameRect().x, 420);
    EXPECT_EQ(buttons[34]->getFrameRect().x, 544);

    // A draw sent and not yet answered: the buttons stay as they are.
    game.setHandler(307, [](vztest::CTestRoom&, vztest::CTestRoom::Session, const CMessage&) {});
    game.clearReceived();
    EXPECT_TRUE(rummy->playAction(34));
    ASSERT_EQ(game.waitForType(307, 1, std::chrono::milliseconds(5000)).size(), 1u);
    ASSERT_TRUE(rummy->isPlayExPending());
    state->availableActions = {31, 35};
    rummy->sounds.clear();
    rummy->setActionControls(false);
    buttons = shown();
    EXPECT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(buttons.count(33) && buttons.count(34));
    EXPECT_TRUE(rummy->sounds.empty());
    game.answerWith(307, cdm::mtResult);
    rummy->leaveForegroundQueue();
    rummy->destroyWindow();
}

// The room's reply to a rummy decision can come before its next state, which still shows the
// player to act. Taken, that turn lays out no buttons, drawn again or not, and sends no second
// decision; refused, its buttons come back and he decides again. The room's next state shows
// its buttons at once.
TEST_F(PokerActionsTest, ARummyTurnAnsweredGetsNoButtonsUntilANewerStateIsDrawn) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    std::atomic<int> resultCode{0};
    const vztest::CScopedHandler answering(
        game, 307,
        [&resultCode](vztest::CTestRoom& room, vztest::CTestRoom::Session session,
                      const CMessage& request) {
            auto result = vztest::CTestRoom::make(cdm::mtResult);
            result->set(keys::Result::srcMsgId, request.id());
            result->set(keys::Result::resultCode, resultCode.load());
            room.send(session, *result);
        });
    const struct {
        const char* name;
        int resultCode;
        std::set<std::int32_t> shownAfterReply;
        bool decidesAgain;
    } cases[] = {
        {"taken", 0, {}, false},
        {"refused", 5, {33, 34}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resultCode = c.resultCode;
        auto rummy = openRummyWindow(*model, *pump);
        ASSERT_TRUE(rummy->isCreated());
        const auto shown = [&] {
            std::set<std::int32_t> actions;
            for (const auto& button : rummy->actionButtons())
                if (scl::IButton* control = button->actionButton())
                    if (control->window().isCreated() && !control->window().isHidden())
                        actions.insert(button->action());
            return actions;
        };
        const auto drawTurn = [&](const CRummyClientGameState& turn) {
            rummy->gameData()->drawingState = turn.clone();
            rummy->setActionControls(false);
        };
        CRummyClientGameState turn(6);
        turn.tableId = kTable;
        turn.gameId = 99004;
        turn.tableState = 1;
        turn.rummyTableState = 2;
        turn.clientIdx = 0;
        turn.activeIdx = 0;
        turn.availableActions = {33, 34};
        turn.seats[0].id = kPlayer;
        turn.seats[0].flags = 0x2;
        turn.seats[0].cards = CCardsSet(std::vector<CardCode>{8, 12, 16, 20});
        turn.openDeck.push_back({21, 1});
        rummy->gameData()->timeLeftMs = 15000;
        drawTurn(turn);
        ASSERT_EQ(shown(), (std::set<std::int32_t>{33, 34}));

        game.clearReceived();
        const int layouts = rummy->actionsChanged;
        for (const auto& button : rummy->actionButtons())
            if (button->action() == 34)
                button->actionButton()->click();
        ASSERT_NE(nextPlayEx(std::chrono::milliseconds(5000)), nullptr);
        ASSERT_TRUE(vztest::eventually([&] {
            QCoreApplication::processEvents();
            return rummy->actionsChanged > layouts;
        }));
        EXPECT_EQ(shown(), c.shownAfterReply);

        // The same turn drawn again before the room's next state.
        drawTurn(turn);
        EXPECT_EQ(shown(), c.shownAfterReply);
        resultCode = 0;
        rummy->playAction(34);
        const auto again = nextPlayEx(c.decidesAgain ? std::chrono::milliseconds(5000)
                                                     : std::chrono::milliseconds(300));
        EXPECT_EQ(again != nullptr, c.decidesAgain);
        ASSERT_TRUE(vztest::eventually([&] { return !rummy->isPlayExPending(); }));

        // The room's next state: the card drawn, a discard or the finish to come.
        CRummyClientGameState next = turn;
        next.availableActions = {31, 35};
        next.seats[0].cards = CCardsSet(std::vector<CardCode>{8, 12, 16, 20, 24});
        drawTurn(next);
        EXPECT_EQ(shown(), (std::set<std::int32_t>{31, 35}));
        rummy->destroyWindow();
    }
}

// The rummy window carries its sit-out box and the Sound option to the next table of a
// tournament; what the other window did not carry stays as it is.
TEST_F(PokerActionsTest, RummyCheckBoxesCarryToAnotherTable) {
    auto first = openRummyWindow(*model, *pump);
    ASSERT_TRUE(first->sitOutBox().window().isCreated());
    first->sitOutBox().setChecked(true, false);
    first->setOption(gui::goSound, true);
    const cc::AutoActionStates states = first->getAutoActionStates();
    EXPECT_EQ(states, (cc::AutoActionStates{{"chksitout", true}, {"chk-sound", true}}));
    first->destroyWindow();
    first.reset();

    auto next = openRummyWindow(*model, *pump);
    next->setOption(gui::goSound, false);
    EXPECT_FALSE(next->sitOutBox().isChecked());
    next->setAutoActionStates(states);
    EXPECT_TRUE(next->sitOutBox().isChecked());
    EXPECT_TRUE(next->option(gui::goSound));
    next->setAutoActionStates({{"chk-sound", false}});
    EXPECT_TRUE(next->sitOutBox().isChecked());
    EXPECT_FALSE(next->option(gui::goSound));
    next->destroyWindow();
}

// The mouse plays the rummy actions: a card dragged onto the finish slot finishes with it
// (35), onto the open deck discards it (31); a click on the open deck draws from it (33), on
// the closed deck from there (34).
TEST_F(PokerActionsTest, RummyDropsAndDeckClicksPlayTheirActions) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    auto state = drawOwnRummySeat(*rummy, 99002, {8, 12, 16, 20});
    state->tableState = 1;
    state->activeIdx = 0;
    state->availableActions = {31, 33, 34, 35};
    state->wildJoker = 5;
    state->openDeck.push_back({21, 1});
    rummy->gameData()->timeLeftMs = 15000;
    auto* data = dynamic_cast<gui::CTableGraphicsDataRummy*>(rummy->graphicsData());
    ASSERT_NE(data, nullptr);
    const auto centre = [](const scl::CImageWithPoint& image) {
        return scl::CPoint(image.x + image.width() / 2, image.y + image.height() / 2);
    };
    ASSERT_FALSE(data->finishSlotImage.isNull());
    ASSERT_FALSE(data->openedDeckImage.isNull());
    ASSERT_TRUE(data->closedDeckContains(data->closedDeckRect.center()));
    const struct {
        const char* name;
        int dragged;
        scl::CPoint at;
        std::int32_t action;
        std::vector<std::int32_t> cards;
    } cases[] = {
        {"dropped on the finish slot", 1, centre(data->finishSlotImage), 35, {1}},
        {"dropped on the open deck", 2, centre(data->openedDeckImage), 31, {2}},
        {"a click on the open deck", -1, centre(data->openedDeckImage), 33, {}},
        {"a click on the closed deck", -1, data->closedDeckRect.center(), 34, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++state->roundN;  // each case a turn of its own: a turn answered takes no second decision
        data->updateClientCards(state->seats[0].cards);
        if (c.dragged >= 0)
            data->startClientCardDrag(c.dragged, c.at);
        game.clearReceived();
        rummy->onTableMouseRelease(c.at);
        EXPECT_EQ(data->draggedCardIndex, -1);
        auto sent = nextPlayEx(std::chrono::milliseconds(5000));
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->get(keys::PlayEx::action), c.action);
        std::vector<std::int32_t> cards;
        for (const auto& value : sent->get(keys::PlayEx::cardIndexes))
            cards.push_back(value.second);
        EXPECT_EQ(cards, c.cards);
    }
    rummy->destroyWindow();
}

// The mouse on the player's rummy hand, as the form's events bring it: a click selects a
// card and Discard and Finish follow at once (one card selected: enabled; none or two: not);
// a double click selects once; a card pulled from the hand and dropped on the open deck is
// discarded.
TEST_F(PokerActionsTest, RummyClicksSelectTheCardAndTheButtonsFollow) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    auto state = drawOwnRummySeat(*rummy, 99004, {8, 12, 16, 20, 24});
    state->tableState = 1;
    state->rummyTableState = 2;
    state->activeIdx = 0;
    state->availableActions = {31, 35};
    state->openDeck.push_back({21, 1});
    rummy->gameData()->timeLeftMs = 15000;
    auto* data = dynamic_cast<gui::CTableGraphicsDataRummy*>(rummy->graphicsData());
    ASSERT_NE(data, nullptr);
    data->updateClientCards(state->seats[0].cards);
    data->layoutClientCards();
    rummy->setActionControls(true);
    const auto button = [&](std::int32_t action) -> scl::IWindow* {
        for (const auto& b : rummy->actionButtons())
            if (b->action() == action && b->actionButton() &&
                b->actionButton()->window().isCreated() && !b->actionButton()->window().isHidden())
                return &b->actionButton()->window();
        return nullptr;
    };
    ASSERT_NE(button(31), nullptr);
    ASSERT_NE(button(35), nullptr);
    EXPECT_FALSE(button(31)->isEnabled());
    // The left edge of a card shows under the next one.
    const auto on = [&](int i) {
        const scl::CPosition& r = data->clientCards.at(static_cast<std::size_t>(i)).rect;
        return scl::CPoint(r.x + 3, r.y + r.h / 2);
    };
    scl::IForm& form = *rummy;
    const auto click = [&](int i) {
        form.onMousePress(on(i), true, false);
        form.onMouseRelease(on(i), true, false);
    };
    const struct {
        const char* name;
        std::function<void()> mouse;
        std::vector<bool> selected;
        bool enabled;
    } cases[] = {
        {"a click selects", [&] { click(1); }, {false, true, false, false, false}, true},
        {"a second card", [&] { click(3); }, {false, true, false, true, false}, false},
        {"a click again deselects", [&] { click(3); }, {false, true, false, false, false}, true},
        {"a double click toggles once",
         [&] {
             click(1);
             form.onMouseDoubleClick(on(1), true, false);
             form.onMouseRelease(on(1), true, false);
         },
         {false, false, false, false, false},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.mouse();
        std::vector<bool> selected;
        for (const auto& card : data->clientCards)
            selected.push_back(card.selected);
        EXPECT_EQ(selected, c.selected);
        ASSERT_NE(button(31), nullptr);
        EXPECT_EQ(button(31)->isEnabled(), c.enabled);
        EXPECT_EQ(button(35)->isEnabled(), c.enabled);
    }

    // Pulled past the drag distance and dropped onto the open deck: that card is discarded.
    const scl::CPoint deck(data->openedDeckImage.x + data->openedDeckImage.width() / 2,
                           data->openedDeckImage.y + data->openedDeckImage.height() / 2);
    game.clearReceived();
    const int far = QApplication::startDragDistance() + 5;
    form.onMousePress(on(2), true, false);
    form.onMouseMove({on(2).x, on(2).y - far}, true, false);
    ASSERT_EQ(data->draggedCardIndex, 2);
    form.onMouseMove(deck, true, false);
    form.onMouseRelease(deck, true, false);
    EXPECT_EQ(data->draggedCardIndex, -1);
    auto sent = nextPlayEx(std::chrono::milliseconds(5000));
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->get(keys::PlayEx::action), 31);
    std::vector<std::int32_t> cards;
    for (const auto& value : sent->get(keys::PlayEx::cardIndexes))
        cards.push_back(value.second);
    EXPECT_EQ(cards, std::vector<std::int32_t>{2});
    rummy->destroyWindow();
}

// The rummy window over its own scene, whose open deck the test reads.
class RummySceneProbe : public gui::CTableGraphicsSceneRummy {
public:
    using gui::CTableGraphicsSceneRummy::CTableGraphicsSceneRummy;
    using gui::CTableGraphicsSceneRummy::m_openDeckItem;
};

class RummyWalkWindow : public RummyWindow {
public:
    using RummyWindow::RummyWindow;
    // The card the open deck shows, -1 for none.
    int openDeckShown() const {
        const auto* probe = dynamic_cast<const RummySceneProbe*>(scene());
        return probe && probe->m_openDeckItem
                   ? gui::CTableGraphicsSceneBase::cardShownBy(probe->m_openDeckItem)
                   : -1;
    }

protected:
    std::unique_ptr<gui::CTableGraphicsSceneBase> createTableGraphicsScene() override {
        return std::make_unique<RummySceneProbe>(
            static_cast<gui::CTableGraphicsDataRummy*>(graphicsData()), this, this);
    }
};

// The room's states as it sends them, walked with their animations: wherever the walk waits
// for one, and where it stops, the open deck shows the drawn state's top card.
TEST_F(PokerActionsTest, TheRummyOpenDeckFollowsEveryStateTheWalkDraws) {
    const vztest::CRecordedHand& hand = vztest::rummyHand();
    ASSERT_EQ(hand.states.size(), 3u);
    model->tablesStore().applyTableInfo(hand.table);
    auto rummy = std::make_unique<RummyWalkWindow>(model.get(), pump.get(), nullptr, hand.table);
    rummy->setDeleteWhenFinished(false);
    rummy->setOption(gui::goAnimation, true);
    rummy->openTable(hand.table, 0, false);
    rummy->createTopLevel(nullptr);
    ASSERT_TRUE(rummy->isCreated());
    const std::uint32_t game = hand.states.front().state->gameId;
    model->tablesStore().addGameKey(hand.table.tableId, game, 0);
    const std::uint32_t client = hand.states.front().state->clientIdx;
    const std::uint32_t other = client == 0 ? 1 : 0;
    const auto discard = [](std::uint32_t seat, std::uint32_t next) {
        std::vector<CAnimationEvent> events;
        events.push_back(
            *anim::makePlayerAction(seat, forms::CTableDialogRummy::kDiscard, 0, false));
        events.push_back(*anim::makeRummyCardToOpenDeck(seat));
        events.push_back(*anim::makeChangeActive(next));
        return events;
    };
    const struct {
        const char* what;
        std::size_t recorded;  // the recorded state the room's state is made from
        std::vector<CAnimationEvent> events;
        std::uint32_t active;
        std::vector<COpenDeckEntry> openDeck;
    } sent[] = {
        {"the deal, a card turned up", 0, {}, client, {{9, kNoSeat}}},
        {"his draw from the closed deck",
         1,
         {*anim::makeCardToPlayer(client)},
         client,
         {{9, kNoSeat}}},
        {"his discard", 2, discard(client, other), other, {{9, kNoSeat}, {22, client}}},
        {"the next one's draw",
         2,
         {*anim::makeCardToPlayer(other)},
         other,
         {{9, kNoSeat}, {22, client}}},
        {"the next one's discard over his",
         2,
         discard(other, client),
         client,
         {{9, kNoSeat}, {22, client}, {40, other}}},
    };
    bool first = true;
    int waits = 0;
    for (const auto& s : sent) {
        SCOPED_TRACE(s.what);
        const vztest::CRecordedState& recorded = hand.states.at(s.recorded);
        CRummyClientGameState state(dynamic_cast<const CRummyClientGameState&>(*recorded.state));
        state.activeIdx = s.active;
        state.openDeck.assign(s.openDeck.begin(), s.openDeck.end());
        model->gamesStore().appendGameState(s.events, state);
        if (first)
            rummy->gameData()->resetCursorToStart(game);
        first = false;
        rummy->moveToNextStep(false);
        for (int guard = 0; guard < 100 && rummy->isSceneAnimating(); ++guard, ++waits) {
            const auto& drawn =
                dynamic_cast<const CRummyClientGameState&>(*rummy->gameData()->drawingState);
            EXPECT_EQ(rummy->openDeckShown(), drawn.openDeck.back().card) << "waiting";
            // The group's end, as the scene reports it: the walk goes on.
            rummy->scene()->stopAnimation();
            static_cast<gui::ITableGraphicsSceneEvents&>(*rummy).onAnimationGroupFinished(
                rummy->scene());
        }
        EXPECT_EQ(rummy->openDeckShown(), s.openDeck.back().card);
    }
    EXPECT_GT(waits, 0) << "the walk never waited for an animation";
    rummy->destroyWindow();
}

TEST(RummyTexts, PointsAndPauseSeconds) {
    EXPECT_EQ(forms::rummyPointsText(0).c_str(), std::string("0"));  // a score before any result
    EXPECT_EQ(forms::rummyPointsText(-12).c_str(), std::string("-12"));
    EXPECT_EQ(forms::rummyPointsText(35).c_str(), std::string("35"));
    const struct {
        std::int64_t elapsedMs;
        std::int64_t left;
    } cases[] = {{0, 10}, {1400, 9}, {9400, 1}, {9500, 1}, {9600, 0}, {12000, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(forms::rummyPauseSecondsLeft(10, c.elapsedMs), c.left) << c.elapsedMs;
}

// The sort and group buttons follow the hand, the seats show points, a pause counts down and
// the participation question is asked once per game, its Yes confirming with command 14.
TEST_F(PokerActionsTest, RummyButtonsPointsPauseAndParticipation) {
    auto rummy = openRummyWindow(*model, *pump);
    ASSERT_TRUE(rummy->isCreated());
    rummy->show(true);
    std::int64_t nowMs = 1000;
    rummy->setPauseClock([&] { return nowMs; });

    auto state = drawOwnRummySeat(*rummy, 99101, {8, 12, 16, 20});
    state->rummyTableState = 2;
    state->seats[0].auxValue = -12;
    auto* data = dynamic_cast<gui::CTableGraphicsDataRummy*>(rummy->graphicsData());
    ASSERT_NE(data, nullptr);
    data->updateClientCards(state->seats[0].cards);

    ASSERT_TRUE(rummy->sortButton().window().isCreated());
    rummy->updateRummyButtons();
    EXPECT_TRUE(rummy->sortButton().window().isVisible());
    EXPECT_FALSE(rummy->groupButton().window().isVisible());
    data->selectClientCard(0);
    data->selectClientCard(1);
    rummy->updateRummyButtons();
    ASSERT_TRUE(rummy->groupButton().window().isVisible());
    rummy->groupButton().click();  // two groups now: sorting is offered no more
    EXPECT_TRUE(data->hasSeveralGroups());
    EXPECT_FALSE(rummy->sortButton().window().isVisible());

    // A pause of 10 s counts down and ends once under half a second is left.
    state->rummyTableState = 5;
    state->pausedSec = 10;
    rummy->updateRummyRound();
    EXPECT_TRUE(rummy->pauseCountdownRunning());
    EXPECT_NE(std::string(rummy->popupInfoStatic().window().text().c_str()).find("10"),
              std::string::npos);
    nowMs += 5000;
    rummy->updateRummyRound();  // a running countdown is not restarted
    rummy->onPauseTick();
    EXPECT_NE(std::string(rummy->popupInfoStatic().window().text().c_str()).find("5"),
              std::string::npos);
    nowMs += 4600;
    rummy->onPauseTick();
    EXPECT_FALSE(rummy->pauseCountdownRunning());
    EXPECT_FALSE(rummy->popupInfoStatic().window().isVisible());

    // The hand is over and the server asks whether the player plays on.
    state->rummyTableState = 4;
    state->seats[0].flags |= Zevaz::seat_flags::kAsksParticipation;
    rummy->updateRummyRound();
    rummy->updateRummyRound();
    ASSERT_EQ(rummy->boxes.size(), 1u);
    rummy->boxes[0].callback(scl::kModalYes, false);
    rummy->updateRummyRound();
    EXPECT_EQ(rummy->boxes.size(), 1u);  // once per game
    const auto sent = game.waitForType(161);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->get(keys::PlayerCommand::command), 14);
    rummy->destroyWindow();
}

// The results panel shows at a dealt hand's results and stays while the player keeps it
// open; the score board, offered at the scored games only, opens anew with each click once
// the state carries hand results.
TEST_F(PokerActionsTest, RummyResultsAndScoreBoardFollowTheHand) {
    auto plain = openRummyWindow(*model, *pump, 'A');
    ASSERT_TRUE(plain->isCreated());
    EXPECT_TRUE(plain->resultsButton().window().isCreated());
    EXPECT_FALSE(plain->scoreButton().window().isCreated());
    plain->destroyWindow();

    auto rummy = openRummyWindow(*model, *pump, 'V');
    ASSERT_TRUE(rummy->isCreated());
    rummy->show(true);
    ASSERT_TRUE(rummy->scoreButton().window().isCreated());
    ASSERT_NE(rummy->resultsPanel(), nullptr);
    scl::IWindow* results = rummy->resultsPanel()->panelForm().formWindow();
    EXPECT_TRUE(results->isHidden());

    auto state = std::make_shared<CRummyClientGameState>(6);
    state->tableId = kTable;
    state->gameId = 99201;
    state->rummyTableState = 2;
    state->clientIdx = 0;
    for (std::uint32_t i = 0; i < 2; ++i) {
        state->seats[i].id = kPlayer + i;
        state->seats[i].flags = 0x2;
        state->seats[i].cards = CCardsSet(std::vector<CardCode>{8, 12, 16});
    }
    rummy->gameData()->drawingState = state;
    rummy->updateRummyButtons();
    EXPECT_TRUE(rummy->scoreButton().window().isVisible());
    EXPECT_FALSE(rummy->scoreButton().window().isEnabled());  // no hand results yet

    const struct {
        const char* name;
        std::int32_t tableState;
        bool dealt;
        bool shown;
    } steps[] = {
        {"a hand in play", 2, true, false},
        {"the results of a dealt hand", 4, true, true},
        {"the next hand", 2, true, false},
        {"results without dealt cards", 4, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        state->rummyTableState = step.tableState;
        for (std::uint32_t i = 0; i < 2; ++i)
            state->seats[i].cards = step.dealt ? CCardsSet(std::vector<CardCode>{8, 12, 16})
                                               : CCardsSet(std::vector<CardCode>{8});
        rummy->updateRummyRound();
        EXPECT_EQ(results->isHidden(), !step.shown);
    }
    // Opened by the player: it stays through the round updates until he closes it.
    rummy->resultsButton().click();
    EXPECT_FALSE(results->isHidden());
    rummy->updateRummyRound();
    EXPECT_FALSE(results->isHidden());
    rummy->resultsButton().click();
    EXPECT_TRUE(results->isHidden());

    state->handResults.emplace_back(0);  // the game's start
    state->handResults.emplace_back(1);
    rummy->updateRummyButtons();
    ASSERT_TRUE(rummy->scoreButton().window().isEnabled());
    rummy->scoreButton().click();
    gui::IZevazPanel* first = rummy->scoreBoardPanel();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->panelForm().formWindow()->isHidden());
    rummy->scoreButton().click();
    ASSERT_NE(rummy->scoreBoardPanel(), nullptr);
    auto* board = dynamic_cast<forms::CTableRummyScoreBoardPanel*>(rummy->scoreBoardPanel());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->board().rows.size(), 3u);  // start, the first deal, total
    board->closeForm(forms::CTableRummyScoreBoardPanel::kCloseButton);
    vztest::settle();
    EXPECT_EQ(rummy->scoreBoardPanel(), nullptr);
    rummy->destroyWindow();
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

// A dismiss request closes the side panel in front, else opens the exit panel.
TEST_F(PokerActionsTest, ADismissRequestClosesThePanelInFrontOrAsksWhereToGo) {
    open();
    window->show(true);
    draw(Turn{{1, 2, 8}});
    window->toggleTableInfoPanel();
    ASSERT_FALSE(window->childPanels().empty());
    EXPECT_TRUE(window->onDismissRequest());
    vztest::settle();
    EXPECT_EQ(window->findChildPanel<forms::CTableExitPanel>(), nullptr);
    EXPECT_TRUE(window->onDismissRequest());
    vztest::settle();
    EXPECT_NE(window->findChildPanel<forms::CTableExitPanel>(), nullptr);
}

// A cash table that plays for a jackpot asks the program for its strip; a placed strip takes the
// label's place, and tournament tables and tables in no jackpot ask nothing.
TEST_F(PokerActionsTest, AJackpotTableAsksForItsStrip) {
    struct Asked {
        std::uint32_t flags;
        std::string path;
    };
    // What the program's strip would be: a panel laid out at the path it is given.
    class StripStandIn : public gui::CWidgetZevazPanel {
    public:
        StripStandIn(cdm::CClientDataModel* model, cc::CNotificationPump* pump, CStringUtf8 path)
            : CWidgetZevazPanel(model, pump, nullptr, false), m_path(std::move(path)) {
            setDeleteWhenFinished(false);
        }
        CStringUtf8 getLayoutPath() const override { return m_path; }
        CStringUtf8 getDialogType() const override { return m_path; }

    private:
        CStringUtf8 m_path;
    };
    std::vector<Asked> asked;
    bool makeStrip = false;
    gui::IZevazPanel* strip = nullptr;
    forms::CPokerPlayDialog::setJackpotPanelFactory(
        [&](forms::CPokerPlayDialog&, std::uint32_t flags,
            const CStringUtf8& path) -> gui::IZevazPanel* {
            asked.push_back({flags, path.c_str()});
            strip = makeStrip ? new StripStandIn(model.get(), pump.get(), path) : nullptr;
            return strip;
        });
    open(0x1000);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].flags & 0x1000u, 0x1000u);
    EXPECT_EQ(asked[0].path,
              std::string(window->getLayoutPath().c_str()) + "/jackpot-container-panel");
    EXPECT_EQ(window->jackpotPanel(), nullptr);

    // A strip placed by the skin replaces the label and goes with the window.
    asked.clear();
    makeStrip = true;
    open(0x8);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_NE(window->jackpotPanel(), nullptr);
    EXPECT_EQ(window->jackpotPanel(), strip);
    EXPECT_FALSE(window->jackpotLabel().window().isCreated());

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

// A table opened after the player set his options plays by them: the switches, the per-player
// lists, the hot keys, posting blinds and the Chinese sort order come from the program's holder.
TEST_F(PokerActionsTest, ANewTableTakesThePlayersOptions) {
    cc::CAppManager manager(nullptr);
    gui::CGameOptionsHolder& master = manager;
    for (const gui::EGameOption option :
         {gui::goMuckLosingHand, gui::goBetOnEnterPressed, gui::goDisableDealerChatMessages,
          gui::goAutoPostBlinds, gui::goAutoOpenTable, gui::goDisableStatistics})
        master.gui::CGameOptionsHolder::setOption(option, true);
    master.gui::CGameOptionsHolder::setOption(gui::goSound, false);
    master.gui::CGameOptionsHolder::setPlayerFlag(gui::plBlockPlayerChatMessages, kPlayer + 1,
                                                  true);
    master.gui::CGameOptionsHolder::setPlayerColorLabel(kPlayer + 1, 0xFF0000FFu);
    gui::CTableHotKeysOptions hotKeys = master.tableHotKeys();
    const auto fold = static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_FoldHotKeySequence"));
    hotKeys.setValue(fold, "G");
    master.gui::CGameOptionsHolder::setTableHotKeys(hotKeys);

    CTableInfo table = roomTable(0, 'N');
    table.tableId = ++m_tableId;
    model->tablesStore().applyTableInfo(table);
    auto opened = std::make_unique<PokerWindow>(model.get(), pump.get(), &manager, table);
    opened->setDeleteWhenFinished(false);
    opened->openTable(table, 0, false);
    opened->createTopLevel(nullptr);
    ASSERT_TRUE(opened->isCreated()) << opened->error;
    for (const gui::EGameOption option :
         {gui::goMuckLosingHand, gui::goBetOnEnterPressed, gui::goDisableDealerChatMessages,
          gui::goAutoPostBlinds, gui::goAutoOpenTable, gui::goDisableStatistics})
        EXPECT_TRUE(opened->option(option)) << gui::gameOptionName(option);
    EXPECT_FALSE(opened->option(gui::goSound));
    EXPECT_TRUE(opened->playerFlag(gui::plBlockPlayerChatMessages, kPlayer + 1));
    std::uint32_t label = 0;
    EXPECT_TRUE(opened->findPlayerOption(kPlayer + 1, label));
    EXPECT_EQ(label, 0xFF0000FFu);
    EXPECT_EQ(opened->tableHotKeys().value("TableHotKeys_FoldHotKeySequence"), "G");
    EXPECT_EQ(opened->chinesePocketCardsSortOrder(), 2);  // none chosen: by value
    EXPECT_TRUE(gui::CForegroundQueue::instance().bringsToFront());
    opened->destroyWindow();
    opened.reset();
    vztest::settle();
}

// A table that posts its players' blinds for them starts with posting on, even for a player who
// switched it off, and its help line says so; elsewhere the player's own choice holds. The
// wait-for-big-blind box agrees with the line: unticked where a blind is posted to play now,
// ticked where he waits for the big blind.
TEST_F(PokerActionsTest, ATableThatPostsTheBlindsStartsWithPostingOn) {
    cc::CAppManager manager(nullptr);
    gui::CGameOptionsHolder& master = manager;
    master.gui::CGameOptionsHolder::setOption(gui::goAutoPostBlinds, false);
    for (const std::uint32_t flags : {0x400u, 0u}) {
        SCOPED_TRACE(flags);
        CTableInfo table = roomTable(flags, 'N');
        table.tableId = ++m_tableId;
        model->tablesStore().applyTableInfo(table);
        auto opened = std::make_unique<PokerWindow>(model.get(), pump.get(), &manager, table);
        opened->setDeleteWhenFinished(false);
        opened->openTable(table, 0, false);
        opened->createTopLevel(nullptr);
        ASSERT_TRUE(opened->isCreated()) << opened->error;
        const bool posts = flags != 0;
        EXPECT_EQ(opened->option(gui::goAutoPostBlinds), posts);
        scl::IWindow& help = opened->waitBigBlindHelp().window();
        ASSERT_TRUE(help.isCreated());
        EXPECT_STREQ(help.text().c_str(), opened
                                              ->getString(posts ? "dlg.table.label-wait-bb-help.off"
                                                                : "dlg.table.label-wait-bb-help.on")
                                              .c_str());
        scl::ICheckBox* wait = opened->box(forms::CPokerPlayDialog::kWaitBigBlindBox);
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
    window->updateRoundInfo();  // still in the hand
    EXPECT_TRUE(window->flashes.empty());
    const auto& drawn = *window->gameData()->drawingState;
    auto folded = turnState(Turn{}, drawn.gameId);
    folded->gameType = drawn.gameType;
    folded->seats[0].flags = 0x2 | 0x8;
    window->gameData()->drawingState = folded;
    window->updateRoundInfo();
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
    EXPECT_TRUE(window->isInForegroundQueue());
    EXPECT_FALSE(first->isInForegroundQueue());
    // The player acts: the window leaves the queue.
    window->playAction(2, false, false);
    EXPECT_FALSE(window->isInForegroundQueue());
    // Without AutoOpenTable a turn only flashes the window.
    window->setOption(gui::goAutoOpenTable, false);
    EXPECT_FALSE(queue.bringsToFront());
    draw(Turn{{1, 2, 8}, 0, 200, 1000, 100, 0, 5000, 0, 100, 2});
    EXPECT_FALSE(window->isInForegroundQueue());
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
    ASSERT_TRUE(window->isInForegroundQueue());
    ASSERT_NE(shownButton(3), nullptr);
    game.clearReceived();

    for (const std::int64_t later : {0, 250, 499}) {
        SCOPED_TRACE(later);
        now = 10000 + later;
        EXPECT_TRUE(window->actionsGuarded());
        shownButton(3)->click();
        window->onShortcutKey(Qt::Key_K, 0, "k", 0);  // the call's hot key
    }
    EXPECT_EQ(nextPlayEx(std::chrono::milliseconds(300)), nullptr);
    EXPECT_TRUE(window->isInForegroundQueue());

    now = 10000 + forms::CTableDialogCommon::kCameForwardGuardMs;
    EXPECT_FALSE(window->actionsGuarded());
    ASSERT_NE(shownButton(3), nullptr);
    shownButton(3)->click();
    auto sent = nextPlayEx(std::chrono::milliseconds(5000));
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->get(keys::PlayEx::action), 3);
    window->destroyWindow();
}

}  // namespace

// The jackpot strip and the stake controls' own form belong to the table's layout: minimising
// or restoring the window and a press on the table beside them close the side panels only.
TEST_F(PokerActionsTest, MinimisedOrPressedTheTableKeepsItsJackpotStripAndStakeControls) {
    class StripStandIn : public gui::CWidgetZevazPanel {
    public:
        StripStandIn(cdm::CClientDataModel* model, cc::CNotificationPump* pump, CStringUtf8 path)
            : CWidgetZevazPanel(model, pump, nullptr, false), m_path(std::move(path)) {
            setDeleteWhenFinished(false);
        }
        CStringUtf8 getLayoutPath() const override { return m_path; }
        CStringUtf8 getDialogType() const override { return m_path; }

    private:
        CStringUtf8 m_path;
    };
    forms::CPokerPlayDialog::setJackpotPanelFactory(
        [&](forms::CPokerPlayDialog&, std::uint32_t, const CStringUtf8& path) -> gui::IZevazPanel* {
            return new StripStandIn(model.get(), pump.get(), path);
        });
    ownStakeForm = true;
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    open(0x8);
    window->show(true);
    draw(Turn{{1, 3, 9}});
    vztest::settle();
    gui::IZevazPanel* strip = window->jackpotPanel();
    ASSERT_NE(strip, nullptr);
    forms::CTableStakeControlsPanel* stake = window->stakeControls().panel();
    ASSERT_NE(stake, nullptr);
    ASSERT_FALSE(strip->isPanelHidden());
    ASSERT_FALSE(stake->isPanelHidden());
    const auto sidePanelOpen = [&] {
        auto* info = window->findChildPanel<forms::CTableInfoPanel>();
        return info && !info->isPanelHidden();
    };

    window->toggleTableInfoPanel();
    ASSERT_TRUE(sidePanelOpen());
    QWindowStateChangeEvent change(Qt::WindowNoState);
    QApplication::sendEvent(window->qtWidget(), &change);
    vztest::settle();
    EXPECT_FALSE(sidePanelOpen());
    EXPECT_FALSE(strip->isPanelHidden());
    EXPECT_FALSE(stake->isPanelHidden());

    // A press on the table outside both.
    window->toggleTableInfoPanel();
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
        auto made = std::make_unique<PokerWindow>(model.get(), pump.get(), &manager, table);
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
        manager.setMainLobby(&mainLobby);
        manager.registerZevazDialog(&tournamentLobby, CStringUtf8::fromUInt32(kTournament));
        const CStringUtf8 key = window->getDialogType();
        manager.registerZevazDialog(window.get(), key);
        ASSERT_TRUE(activate(window->qtWidget()));
        window->closeForm(-1);
        manager.unregisterZevazDialog(window.get(), key, -1);
        StandInLobby& expected = tournament ? tournamentLobby : mainLobby;
        EXPECT_TRUE(vztest::processUntil([&] { return expected.isActiveWindow(false); }));
        window->destroyWindow();
        window.reset();
        manager.unregisterZevazDialog(&tournamentLobby, CStringUtf8::fromUInt32(kTournament), 0);
        manager.setMainLobby(nullptr);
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
    manager.registerZevazDialog(window.get(), key);
    manager.registerZevazDialog(replay.get(), replayKey);
    window->closeForm(-1);
    EXPECT_TRUE(vztest::processUntil([&] { return !replay->isCreated(); }));
    manager.unregisterZevazDialog(window.get(), key, -1);
    manager.unregisterZevazDialog(replay.get(), replayKey, -1);
    window->destroyWindow();
    window.reset();
    replay->destroyWindow();
    replay.reset();
    vztest::settle();
}
