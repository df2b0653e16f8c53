/*
 * Implements two small panels shown over a table: one greets the seated player by name, the other
 * offers the lobby, leaving or staying. Both build their controls from skin nodes in
 * createControls and end through closePanel. The welcome panel reads its time-out there, so
 * createControls has to run before loadLayout, which starts the timer. The exit panel carries out
 * no choice itself: it posts a task that replays the click on the window's button with the same
 * id.
 */
#include "table/panels/info/TableWelcomeExitPanels.h"

#include "base/xml/Xml.h"
#include "config/MiniConfig.h"
#include "datamodel/model/ModelBasics.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameStateBase.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/info/ResultsBoards.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Both callers test isCreated on the background first, so the frame asked for here belongs to an
// existing window.
bool outsideOf(scl::IStatic& background, const scl::CPoint& point) {
    return !background.window().frameRect().contains(point);
}

}  // namespace

// ---- welcome -----------------------------------------------------------------------------

CTableWelcomePanel::CTableWelcomePanel(const TablePanelContext& context)
    : CTablePanelBase(context),
      m_textBackground(scl::IStatic::create(kind())),
      m_message(scl::IStatic::create(kind())),
      m_closeButton(scl::IButton::create(kind(), this)) {}

CTableWelcomePanel::~CTableWelcomePanel() = default;

CStringUtf8 CTableWelcomePanel::getCaption() const {
    return getString("dlg.table-welcome-panel.caption");
}

void CTableWelcomePanel::createControls() {
    CTablePanelBase::createControls();
    gui::CResLoader& loader = getResLoader();
    // The background is optional in a skin. Without it the static is never created, which
    // onMousePress takes into account.
    if (loader.hasNode(nodePath("/st_text_bg"))) {
        loader.createStatic(this, -1, nodePath("/st_text_bg"), 0, {}, m_textBackground.get());
        // Under every other control of the panel.
        m_textBackground->window().lower();
    }
    loader.createStatic(this, -1, nodePath("/st_message"), 0, {}, m_message.get());
    loader.createButton(this, -1, nodePath("/btn_close"), 11,
                        getString("common-string.button.close"), m_closeButton.get());
    const kel::base::xml::CXmlElem node = loader.findNode(getLayoutPath());
    // A skin without the attribute keeps the default of 3000 ms.
    if (node.hasAttribute("timeout"))
        m_timeoutMs = kel::base::xml::xmlNodeText(node.attribute("timeout")).toUInt32(10);
}

void CTableWelcomePanel::loadLayout() {
    CTablePanelBase::loadLayout();
    showPlayerName();
    setTimer(kCloseTimer, static_cast<int>(m_timeoutMs), false);
}

// May be called repeatedly: it gives up quietly while the message control, the state or the seat
// is missing, and m_named stops it once the name has been written.
void CTableWelcomePanel::showPlayerName() {
    const gui::CGameDataHelperBase* helper = m_context.gameData;
    if (m_named || !m_message->window().isCreated() || !helper || !helper->drawingState)
        return;
    const auto seatOf = [](const CClientGameStateBase& state) -> const CClientSeat* {
        // The index is compared with the seat count before it is used, as a client without a seat
        // may carry an index past the end.
        if (state.clientIdx >= state.seats.size() || !state.seats[state.clientIdx].isOccupied())
            return nullptr;
        return &state.seats[state.clientIdx];
    };
    // The drawn state may still be some steps of the hand behind the seat just taken; the
    // latest stored state already holds it, so that the welcome never shows without the name.
    CClientGameStateBase latest;
    const CClientSeat* found = seatOf(*helper->drawingState);
    // found may point into latest from here on, so latest has to live until the name has been
    // written.
    if (!found && helper->copyLatestState(latest))
        found = seatOf(latest);
    if (!found)
        return;
    const CClientSeat& seat = *found;
    const bool displayNames =
        modelBasics() &&
        modelBasics()->clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
    // The nick is plain text: the static shows it as it stands.
    m_message->window().setText(
        withArg("dlg.table-welcome-panel.message", shownSeatName(seat.nk, seat.dn, displayNames)));
    m_named = true;
}

void CTableWelcomePanel::onTimer(scl::CTimer* timer) {
    if (timer->id() == kCloseTimer) {
        // Killed before closing so that the timer can't fire again on a closing panel.
        killTimer(kCloseTimer);
        closePanel(0);
        return;
    }
    CTablePanelBase::onTimer(timer);
}

void CTableWelcomePanel::onButtonClicked(scl::IButton* button) {
    closePanel(button->window().controlId());
}

// With a background only a press outside it closes the panel; without one there is no body to
// spare, so a press anywhere does.
void CTableWelcomePanel::onMousePress(const scl::CPoint& point, bool /*left*/, bool /*right*/) {
    if (!m_textBackground->window().isCreated() || outsideOf(*m_textBackground, point))
        closePanel(0);
}

// ---- exit --------------------------------------------------------------------------------

CTableExitPanel::CTableExitPanel(const TablePanelContext& context)
    : CTablePanelBase(context),
      m_textBackground(scl::IStatic::create(kind())),
      m_lobbyButton(scl::IButton::create(kind(), this)),
      m_leaveButton(scl::IButton::create(kind(), this)),
      m_cancelButton(scl::IButton::create(kind(), this)) {}

CTableExitPanel::~CTableExitPanel() = default;

CStringUtf8 CTableExitPanel::getCaption() const {
    return getString("dlg.table-exit-panel.caption");
}

void CTableExitPanel::createControls() {
    CTablePanelBase::createControls();
    gui::CResLoader& loader = getResLoader();
    if (loader.hasNode(nodePath("/st_text_bg"))) {
        loader.createStatic(this, -1, nodePath("/st_text_bg"), 0, {}, m_textBackground.get());
        // Under every other control of the panel.
        m_textBackground->window().lower();
    }
    // The lobby and leave buttons carry the ids of the window's own buttons, since the click
    // handler looks up the window's child by the same id. Changing one here breaks that link.
    loader.createButton(this, kLobbyButton, nodePath("/btn_lobby"), 11,
                        getString("dlg.table-exit-panel.btn-view-lobby"), m_lobbyButton.get());
    loader.createButton(this, kLeaveButton, nodePath("/btn_leave"), 11,
                        getString("dlg.table-exit-panel.btn-leave-table"), m_leaveButton.get());
    loader.createButton(this, 0, nodePath("/btn_cancel"), 11,
                        getString("common-string.button.cancel"), m_cancelButton.get());
}

void CTableExitPanel::onButtonClicked(scl::IButton* button) {
    const int id = button->window().controlId();
    if (id == kLobbyButton || id == kLeaveButton) {
        // The window hears its own button once this click is over; the task is the window's,
        // as the panel may be gone by then.
        gui::IZevazDialog* window = m_context.window;
        // Only the window pointer and the id are captured, never the panel. Without a window the
        // panel just closes.
        if (window)
            window->postTask(
                [window, id] {
                    // The window is reached through its dialog interface, so its other roles are
                    // found by cross-cast; if one of them or the child button is missing, the task
                    // does nothing.
                    auto* events = dynamic_cast<scl::IButtonEvents*>(window);
                    auto* form = dynamic_cast<scl::IWindow*>(window);
                    scl::IWindow* child = form ? form->findChildById(id) : nullptr;
                    if (auto* own = dynamic_cast<scl::IButton*>(child); events && own)
                        events->onButtonClicked(own);
                },
                true);
        closePanel(0);
    } else if (id == 0) {
        closePanel(0);
    }
}

// Unlike the welcome panel, a skin without a background ignores presses here, so the question
// stays until a button answers it.
void CTableExitPanel::onMousePress(const scl::CPoint& point, bool /*left*/, bool /*right*/) {
    if (m_textBackground->window().isCreated() && outsideOf(*m_textBackground, point))
        closePanel(0);
}

}  // namespace Zevaz::forms
