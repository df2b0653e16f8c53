/*
 * Plugs the rummy parts into the common table window. The constructor registers small adapter
 * objects with the window's seats, walk and play parts, and those adapters call back into the
 * window for drawing, button updates and card actions. After each step of the walk the action area
 * is laid out again, then the rummy buttons and round are brought up to date. What the player does
 * with his cards goes out through the card play's host to the table requests. The registrations
 * are raw pointers to objects this window owns, so the destructor takes them back before the
 * members go.
 */
#include "table/window/RummyTableDialog.h"

#include <algorithm>

#include "base/logging/Logger.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/tables/TableRequests.h"
#include "game/history/GameHistory.h"
#include "game/state/RummyClientGameState.h"
#include "table/gamedata/GameDataHelperRummy.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/scene/TableGraphicsSceneRummy.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/TableActionArea.h"
#include "table/window/TableCommonControls.h"
#include "table/window/TableControlEvents.h"
#include "table/window/TableSeatQuestions.h"
#include "table/window/TableWalk.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
kel::base::logging::CLogger s_log("Client.TableRummy");
}  // namespace

// The card play's only way to the window: it asks here for the state, the graphics and whose turn
// it is, and sends its actions back the same way. The card play owns this host and the window owns
// the card play, so the reference stays valid for as long as the host lives.
class CTableDialogRummy::CCardPlayHost : public IRummyCardPlayHost {
public:
    explicit CCardPlayHost(CTableDialogRummy& window) : m_window(window) {}
    const CRummyClientGameState* drawnState() const override { return m_window.rummyState(); }
    // Null until the window has its helper, and also when the graphics data is not the rummy kind,
    // so the caller must test the result.
    gui::CTableGraphicsDataRummy* graphics() const override {
        return m_window.m_helper
                   ? dynamic_cast<gui::CTableGraphicsDataRummy*>(m_window.m_graphics.get())
                   : nullptr;
    }
    // Without a helper the answer is false, so a window still being set up counts as not the
    // player's turn.
    bool isClientToAct() const override {
        return m_window.m_helper && m_window.m_helper->isClientToAct();
    }
    bool isClientInHand() const override {
        return m_window.m_helper && m_window.m_helper->isClientInCurrentHand(true);
    }
    bool isDrawnTurnAnswered() override { return m_window.actionArea().isDrawnTurnAnswered(); }
    void markTurnAnswered() override { m_window.actionArea().markTurnAnswered(); }
    void leaveForegroundQueue() override { m_window.windowActivation().leaveForegroundQueue(); }
    // Where the model has no table requests, the action is dropped without a message. The window
    // passes itself along as the dialog the request comes from.
    void sendPlayAction(std::int32_t action, const std::vector<std::int32_t>& cards) override {
        if (cdm::CTableRequests* requests = m_window.binding().modelParts().tableRequests)
            requests->requestPlayAction(m_window.m_table.tableId, m_window.m_entry, action, 0,
                                        cards, static_cast<const gui::IZevazDialog*>(&m_window));
    }
    void showWildJokerRefusal() override { m_window.showWildJokerRefusal(); }
    void redrawHand() override { m_window.redrawHand(); }
    void relayActionButtons() override { m_window.actionArea().setActionControls(false); }
    void endCardDrag(const scl::CPoint& point) override { m_window.endCardDrag(false, point); }

private:
    CTableDialogRummy& m_window;
};

// What the rummy table draws of its own beside the seats: the player's open hand merged from his
// seat's cards, with the open deck; and the seats' scores where others show their stacks.
class CTableDialogRummy::OwnDrawing : public gui::ITableOwnDrawing, public gui::ITableSeatScores {
public:
    explicit OwnDrawing(CTableDialogRummy& window) : m_window(window) {}
    void drawOwn() override {
        const CRummyClientGameState* state = m_window.rummyState();
        auto* data = dynamic_cast<gui::CTableGraphicsDataRummy*>(m_window.graphicsData());
        // An index outside the seats means the player has no seat here: with 6 seats, index 5 is
        // drawn, while 6 or more returns and leaves the hand as it was.
        if (!state || !data || state->clientIdx >= state->seats.size())
            return;
        // State 0 clears the hand instead of skipping the update; otherwise the last deal's cards
        // would stay in the graphics data.
        if (state->rummyTableState != 0)
            data->updateClientCards(state->seats[state->clientIdx].cards);
        else
            data->clearClientCards();
        // Runs after both branches, so a hand that was just cleared also disappears from the
        // scene.
        m_window.redrawHand();
        // The open deck with every state drawn: the scene's whole refresh waits until the
        // steps have caught up with the room, and at a quick table the next player's turn came
        // first, so the card just discarded never showed on it.
        if (auto* scene = dynamic_cast<gui::CTableGraphicsSceneRummy*>(m_window.scene()))
            scene->updateTableCards();
    }
    void redrawOwnCards() override { m_window.redrawHand(); }
    bool showScore(std::uint32_t seat, const CClientSeat& state) override {
        return m_window.showScore(seat, state);
    }

private:
    CTableDialogRummy& m_window;
};

// Compares the state being drawn with the box and changes the box only where they differ. A
// missing helper, a missing state or a player without a seat all count as not offered.
class CTableDialogRummy::SitOutBox : public ITableOptionBoxes {
public:
    explicit SitOutBox(CTableDialogRummy& window) : m_window(window) {}
    void update() override {
        scl::ICheckBox& sitOut = m_window.commonControls().sitOutBox();
        // The box has no window before the form is built, so there is nothing to show or hide yet.
        if (!sitOut.window().isCreated())
            return;
        const gui::CGameDataHelperBase* helper = m_window.m_helper.get();
        const CClientGameStateBase* state = helper ? helper->drawingState.get() : nullptr;
        const bool offered = state && state->clientIdx < state->seats.size() &&
                             (state->seats[state->clientIdx].flags & seat_flags::kSittingOut) == 0;
        if (sitOut.window().isVisible() != offered)
            sitOut.window().show(offered);
        // A box that is no longer offered loses its tick, so the next time it appears it doesn't
        // carry over an old choice.
        if (!offered)
            sitOut.setChecked(false, false);
    }

private:
    CTableDialogRummy& m_window;
};

// Order matters here: the action controls are laid out first, then the rummy buttons and round,
// and the anti-bot prompt hears of the round last.
class CTableDialogRummy::Stepped : public gui::ITableStepped {
public:
    explicit Stepped(CTableDialogRummy& window) : m_window(window) {}
    void onStepped() override {
        // A standard exception ends here in the log and does not reach the walk. The calls after
        // the one that threw are skipped until the next step runs them again.
        try {
            m_window.actionArea().setActionControls(false);
            m_window.updateRummyButtons();
            m_window.updateRummyRound();
            m_window.m_antiBot.onRoundInfo();
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "setActionControls: ", e.what());
        }
    }

private:
    CTableDialogRummy& m_window;
};

// The base is complete before the members are made, so they may already use binding() and
// controlEvents(). The seat questions get a function, not a state, and so read whichever state is
// current when they ask.
CTableDialogRummy::CTableDialogRummy(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                     gui::CZevazDialogsHolder* registry,
                                     const CTableInfoPermanent& table)
    : CTableDialogCommon(model, pump, registry, table),
      m_sitOutBox(std::make_unique<SitOutBox>(*this)),
      m_sort(scl::IButton::create(kind(), this)),
      m_group(scl::IButton::create(kind(), this)),
      m_results(scl::IButton::create(kind(), this)),
      m_score(scl::IButton::create(kind(), this)),
      m_antiBot(binding(), *this),
      m_cardPlay(std::make_unique<CRummyCardPlay>(std::make_unique<CCardPlayHost>(*this),
                                                  controlEvents())),
      m_ownDrawing(std::make_unique<OwnDrawing>(*this)),
      m_stepped(std::make_unique<Stepped>(*this)),
      m_seatQuestions(std::make_unique<CRummySeatQuestions>([this] { return rummyState(); })) {
    // After the common window's follower, which updates the round first.
    walk().followers().stepped.push_back(m_stepped.get());
    // One object serves both roles, own drawing and scores, so the destructor has to clear both.
    seats().setOwnDrawing(m_ownDrawing.get());
    seats().setScores(m_ownDrawing.get());
    // These are plain pointers and the window keeps ownership. The card play fills two places, as
    // the player part and as the card drag.
    CTablePlayParts& parts = playParts();
    parts.player = m_cardPlay.get();
    parts.optionBoxes = m_sitOutBox.get();
    parts.cardDrag = m_cardPlay.get();
    parts.seatQuestions = m_seatQuestions.get();
    // Sort and group share one handler and are told apart by the control id, which is read at the
    // click and not when the command is added.
    controlEvents().addButtonCommandsFirst({
        {m_sort.get(), 0, [this] { onRummyButton(m_sort->window().controlId()); }},
        {m_group.get(), 0, [this] { onRummyButton(m_group->window().controlId()); }},
        {m_results.get(), 0, [this] { toggleResultsPanel(); }},
        {m_score.get(), 0, [this] { openScoreBoard(); }},
    });
}

// Members of this class are destroyed before the base class, whose parts still hold pointers to
// them. Each registration is therefore undone here first, and the two panels are deleted while the
// window's members still exist.
CTableDialogRummy::~CTableDialogRummy() {
    auto& stepped = walk().followers().stepped;
    // Moves the other followers forward and cuts off the tail, so their order is kept; if the
    // follower is not in the list, nothing is erased.
    stepped.erase(std::remove(stepped.begin(), stepped.end(), m_stepped.get()), stepped.end());
    playParts() = {};
    seats().setScores(nullptr);
    seats().setOwnDrawing(nullptr);
    deleteScoreBoard();
    deleteResultsPanel();
}

std::unique_ptr<gui::CGameDataHelperBase> CTableDialogRummy::createGameDataHelper(
    const CTableInfoPermanent& table, std::uint32_t entry, bool replay) {
    return std::make_unique<gui::CGameDataHelperRummy>(
        gui::tableRecordOf(table), static_cast<int>(entry), binding().modelParts(), replay);
}

// The graphics data is given the helper as it stands now, so the helper has to be made before this
// is called.
std::unique_ptr<gui::CTableGraphicsDataBase> CTableDialogRummy::createTableGraphicsData() {
    return std::make_unique<gui::CTableGraphicsDataRummy>(m_helper.get(), m_replay);
}

// The cast is unchecked: it relies on m_graphics holding what createTableGraphicsData made, so the
// graphics data must come before the scene, and an override of one must fit the other.
std::unique_ptr<gui::CTableGraphicsSceneBase> CTableDialogRummy::createTableGraphicsScene() {
    return std::make_unique<gui::CTableGraphicsSceneRummy>(
        static_cast<gui::CTableGraphicsDataRummy*>(m_graphics.get()), this, this,
        binding().modelParts().tablesStore);
}

void CTableDialogRummy::showWildJokerRefusal() {
    warningBoxAsync(getString("error-message.table.rummy-wild-joker-from-open-deck"), getCaption(),
                    {});
}

// Does nothing while there is no scene, since the cast of a null pointer gives null. Both the card
// play and the own drawing redraw the hand through here.
void CTableDialogRummy::redrawHand() {
    if (auto* scene = dynamic_cast<gui::CTableGraphicsSceneRummy*>(m_scene.get()))
        scene->drawClientCards();
}

}  // namespace Zevaz::forms
