#include "table/window/TableActionArea.h"

#include <algorithm>
#include <map>
#include <utility>

#include "controls/button/Button.h"
#include "controls/geometry/Geometry.h"
#include "controls/viewstack/ViewStackController.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "dialogs/buttons/ActionButtons.h"
#include "game/events/AnimationEvent.h"
#include "game/format/ILocalizedTexts.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/TableBinding.h"
#include "table/window/TablePlayParts.h"
#include "table/window/TableWindowActivation.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Where the skin placed a control (its frame when it keeps no layout record).
scl::CPosition skinPlace(scl::IWindow& window) {
    if (auto* control = dynamic_cast<scl::CControlPosition*>(&window))
        return control->originalPosition();
    return window.getFrameRect();
}

// The same turn: a state rebuilt from it, as against a newer one of the room's. A state
// rebuilt on the way to the room's next one may carry the player's own action already (his
// bet and stack, no seat acting), and the window changes seat flags itself (a time bank that
// starts by itself); his next turn always follows another seat's move, or is in a new round.
bool isSameTurn(const CClientGameStateBase& a, const CClientGameStateBase& b) {
    if (a.gameId != b.gameId || a.tableState != b.tableState || a.roundN != b.roundN ||
        (a.activeIdx != b.activeIdx && b.activeIdx != kNoSeat) || a.clientIdx != b.clientIdx ||
        a.availableActions != b.availableActions || a.seats.size() != b.seats.size())
        return false;
    for (std::size_t i = 0; i < a.seats.size(); ++i) {
        const CClientSeat& x = a.seats[i];
        const CClientSeat& y = b.seats[i];
        if (x.id != y.id)
            return false;
        if (i != a.clientIdx && (x.stack != y.stack || x.bet != y.bet || x.ante != y.ante))
            return false;
    }
    return true;
}

}  // namespace

scl::IButton* enablableActionControl(gui::IActionButton& button) {
    scl::IButton* control = button.actionButton();
    if (!control || !control->window().isCreated() || !control->window().isVisible() ||
        button.action() == pa::kTimeBank)
        return nullptr;
    return control;
}

CTableActionArea::CTableActionArea(const Buttons& buttons, const gui::CTableBinding& binding,
                                   CTableWindowActivation& activation, const ILocalizedTexts& texts,
                                   ITableActionAreaHost& host, const CTablePlayParts& kind)
    : m_buttons(buttons),
      m_binding(binding),
      m_activation(activation),
      m_texts(texts),
      m_host(host),
      m_kind(kind) {}

CTableActionArea::~CTableActionArea() = default;

void CTableActionArea::onActionsChanged() {
    if (!m_host.connected()) {
        m_kind.hidePreActions();
        hideButtons();
        m_kind.updateOptionBoxes();
        m_host.updateAwayState();
        return;
    }
    m_host.updateAwayState();
    if (!m_host.applySitOut())
        m_kind.updatePreActions();
    // A turn he answered is no longer his to act, though the room's next state is still to come.
    const bool toAct = m_binding.isClientToAct() && !isDrawnTurnAnswered();
    const bool preselected = toAct && m_kind.playPreselected();
    m_kind.updateOptionBoxes();
    if (toAct && !preselected) {
        // The drawing reads whether his turn offers him anything (a player waiting without
        // cards sees his cards of the game).
        const CClientGameStateBase* drawn = m_binding.drawnState();
        if (gui::CGameDataHelperBase* helper = m_binding.gameData())
            helper->clientTurn = drawn && !drawn->availableActions.empty();
        setActionControls(false);
    } else
        hideButtons();
    m_host.stampActivity();
}

void CTableActionArea::setActionControls(bool silent) {
    if (!m_binding.drawnState() || !m_host.windowExists())
        return;
    m_host.refreshTournamentLevel();
    if (isPlayExPending())
        return;  // the buttons stay as they are until the reply
    if (isDrawnTurnAnswered()) {
        hideButtons();
        return;
    }
    if (m_kind.turnControls)
        m_kind.turnControls->label(silent);
    else
        labelControls(silent);
}

void CTableActionArea::labelControls(bool silent) {
    const CClientGameStateBase* drawn = m_binding.drawnState();
    if (!drawn)
        return;
    std::vector<gui::IActionButton*> unused;
    for (const auto& button : m_buttons) {
        if (scl::IButton* control = button->actionButton())
            if (control->window().isCreated())
                control->window().setControlTag(CStringUtf8());
        unused.push_back(button.get());
    }
    bool changed = false;
    bool anyUsed = false;
    for (const std::int32_t action : drawn->availableActions) {
        const auto it = std::find_if(
            unused.begin(), unused.end(),
            [action](gui::IActionButton* button) { return button->hasActionCode(action); });
        if (it == unused.end())
            continue;  // a button shows one action; an action without one is not offered here
        gui::IActionButton* button = *it;
        unused.erase(it);
        anyUsed = true;
        if (labelButton(*button, action,
                        scl::stripMnemonic(gui::playerActionName(m_texts, action))))
            changed = true;
        if (scl::IButton* control = button->actionButton())
            if (control->window().isCreated())
                control->window().show(true);
        if (m_kind.player)
            m_kind.player->updateButtonEnabled(*button);
        m_host.showTabs(false);
    }
    if (changed)
        m_activation.announceTurn(silent);
    retireUnused(unused, anyUsed);
}

bool CTableActionArea::isPlayExPending() const {
    const cdm::IDataModelBasics* model = m_binding.modelParts().basics;
    return model && model->pendingRequests().isRequestPendingWith2(
                        kPlayExRequest, m_binding.table().tableId, "tableId", m_binding.entry(),
                        "playerEntryIdx", cdm::kGameDispatcher);
}

void CTableActionArea::onSeatActions(const CAnimationEvent& event) {
    // Not isClientToAct: the room's clock folds him once his time is up, and the state drawn
    // while the event plays has no seat acting but still offers him the turn's actions.
    const CClientGameStateBase* drawn = m_binding.drawnState();
    if (!drawn || drawn->availableActions.empty() || !endsTurnOf(event, drawn->clientIdx))
        return;
    markTurnAnswered();
    hideButtons();
    m_activation.leaveForegroundQueue();
}

void CTableActionArea::onPlayReply(const CMessage& reply) {
    if (reply.typeId() == cdm::mtResult && reply.get(keys::Result::resultCode) != 0)
        m_answeredTurn.reset();
    if (!m_binding.isSceneAnimating())
        m_host.actionsChanged();
}

void CTableActionArea::retireUnused(const std::vector<gui::IActionButton*>& unused, bool anyUsed) {
    retireButtons(unused);
    if (anyUsed) {
        m_kind.hidePreActions();
        layoutButtons();
    }
}

CStringUtf8 CTableActionArea::timeBankText(std::int32_t seconds) const {
    return gui::timeBankText(m_texts.getString("dlg.table.btn-time-bank-format"), seconds);
}

void CTableActionArea::hideButtons() {
    for (const auto& button : m_buttons)
        if (button->actionButton() && button->actionButton()->window().isCreated())
            button->actionButton()->window().show(false);
    m_host.showTabs(true);
    if (m_kind.turnControls)
        m_kind.turnControls->hide();
}

bool CTableActionArea::labelButton(gui::IActionButton& button, std::int32_t action,
                                   CStringUtf8 label) {
    if (label.isEmpty() || label.c_str()[label.byteSize() - 1] != '\n')
        label.append("\n");
    bool changed = button.action() != action;
    button.setAction(action);
    if (scl::IButton* control = button.actionButton()) {
        changed = changed || control->window().text() != label || control->window().isHidden();
        control->window().setText(label);
    }
    return changed;
}

void CTableActionArea::retireButtons(const std::vector<gui::IActionButton*>& unused) {
    for (gui::IActionButton* button : unused) {
        button->setAction(0);
        if (scl::IButton* control = button->actionButton())
            if (control->window().isCreated())
                control->window().show(false);
    }
}

void CTableActionArea::layoutButtons() {
    if (m_alignment != 0 && m_alignment != 2)
        return;
    std::vector<scl::IWindow*> buttons;
    for (const auto& entry : m_buttons) {
        scl::IButton* button = entry->actionButton();
        if (button && button->window().isCreated()) {
            button->window().setRect(skinPlace(button->window()));
            buttons.push_back(&button->window());
        }
    }
    if (m_alignment != 0)
        return;
    std::stable_sort(buttons.begin(), buttons.end(), [](scl::IWindow* a, scl::IWindow* b) {
        return skinPlace(*a).x < skinPlace(*b).x;
    });
    // The visible buttons of each row take the row's places from the left, in order. Places
    // are counted once: a skin stacks alternative buttons on the same place, and moving them
    // along one by one would lay visible buttons over each other.
    std::map<int, std::vector<scl::CPosition>> places;
    for (scl::IWindow* button : buttons) {
        const scl::CPosition place = skinPlace(*button);
        std::vector<scl::CPosition>& row = places[place.y];
        if (row.empty() || row.back().x != place.x)
            row.push_back(place);
    }
    std::map<int, std::size_t> taken;
    for (scl::IWindow* button : buttons) {
        if (button->isHidden())
            continue;
        const int top = skinPlace(*button).y;
        const std::vector<scl::CPosition>& row = places[top];
        const std::size_t slot = taken[top]++;
        if (slot < row.size())
            button->setRect(row[slot]);
    }
}

CGameStatePtr CTableActionArea::copyDrawnTurn() const {
    const CClientGameStateBase* drawn = m_binding.drawnState();
    return drawn ? drawn->clone() : nullptr;
}

bool CTableActionArea::isDrawnTurn(const CGameStatePtr& turn) const {
    const CClientGameStateBase* drawn = m_binding.drawnState();
    return turn && drawn && isSameTurn(*turn, *drawn);
}

void CTableActionArea::markTurnAnswered() {
    // A copy: the drawn state may be changed in place while the answer is on its way.
    if (CGameStatePtr turn = copyDrawnTurn())
        m_answeredTurn = std::move(turn);
}

bool CTableActionArea::isDrawnTurnAnswered() {
    if (!m_answeredTurn)
        return false;
    if (isDrawnTurn(m_answeredTurn))
        return true;
    m_answeredTurn.reset();
    return false;
}

bool CTableActionArea::endsTurnOf(const CAnimationEvent& event, std::uint32_t seat) {
    // Asking for the time bank keeps the turn.
    const auto ends = [](std::int64_t action) { return action != 0 && action != pa::kTimeBank; };
    if (event.seatIdx == seat && ends(event.action))
        return true;
    for (std::size_t g = 0; g < extraGroupCount(event, 4); ++g) {
        const std::int64_t* v = &event.extraValues[g * 4];
        if (extraAsSeat(v[1]) == seat && ends(v[0]))
            return true;
    }
    return false;
}

}  // namespace Zevaz::forms
