#pragma once

// The poker window against a game room: a window of a table of its own for each test, the
// player's turn drawn from a few amounts, and what the room got from the window.

#include <gtest/gtest.h>

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/converters/EnumConverters.h"
#include "controls/richedit/QtCustomRichEdit.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/SceneItems.h"
#include "table/panels/money/AmountEdit.h"
#include "table/window/TableDialog.h"
#include "table/window/TableRoundUpdate.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/services/notification_test_support.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestData.h"
#include "tests/support/TestPaths.h"
#include "tests/table/answered_chooser.h"
#include "tests/table/recorded_money_prompts.h"

namespace pokertest {

using namespace Zevaz;
using kel::base::CStringUtf8;
namespace keys = Zevaz::keys;

constexpr std::uint32_t kTable = 4100;
constexpr std::uint32_t kServerId = 9;
constexpr std::uint32_t kPlayer = 501;

// The room's TableEvent message of the table for a player entry, as the window is notified of it.
inline std::unique_ptr<cdm::CNotification> tableEventOf(std::uint32_t tableId, std::uint32_t entry,
                                                        std::int32_t type, const char* text) {
    auto message = cdm::newMessage(cdm::mtTableEvent);
    CTableEvent event;
    event.tableId = tableId;
    event.playerEntryIdx = entry;
    event.eventType = type;
    event.text = text;
    message->recordHolder<CTableEvent>("event").set(event);
    auto notification = std::make_unique<cdm::CNotification>(cdm::ntMessage);
    notification->setReply(std::move(message));
    return notification;
}

// A message box the window opened, answered by the test.
struct Box {
    int icon = 0;
    std::string text;
    std::string checkText;
    bool checked = false;
    scl::ModalCallback callback;
};

class PokerWindow : public forms::CTableDialog, public tabletest::AnsweredChooser {
public:
    template <typename... Args>
    explicit PokerWindow(Args&&... args) : forms::CTableDialog(std::forward<Args>(args)...) {
        useRealChooser(false);
    }
    using forms::CTableDialog::onDrawingGameStateChanged;
    using forms::CTableDialog::onLocaleChanged;
    using forms::CTableDialog::onMouseMove;
    using forms::CTableDialog::onMousePress;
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
    // Counts the add-money command instead of opening its dialog, once asked to.
    int addMoneyCommands = 0;
    void countAddMoneyCommands() {
        moneyFlows().setAddMoneyCommand([this] { ++addMoneyCommands; });
    }
    tabletest::RecordedMoneyPrompts moneyPrompts{moneyFlows()};
    // useRealChooser(true): the window's own chooser; false: the test answers it.
    void useRealChooser(bool real) { answerChooser(playerMenu(), real); }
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

inline std::string plainText(scl::CWidgetRichEdit& edit) {
    return qobject_cast<scl::QtCustomRichEdit*>(edit.qtObject())->toPlainText().toStdString();
}

inline CTableInfo roomTable(std::uint32_t flags, std::int32_t pot, std::int32_t letter = 'H') {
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
inline std::uint32_t g_tableId = kTable;
inline std::size_t g_seats = 6;

inline std::shared_ptr<CClientGameState> turnState(const Turn& turn, std::uint32_t gameId) {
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

}  // namespace pokertest
