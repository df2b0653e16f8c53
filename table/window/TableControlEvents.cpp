/*
 * Routes a table window's button, check box, link, key and mouse events to the callbacks in Host,
 * and keeps the few marks that tie one mouse event to the next. A press arrives as beginPress and
 * then onMousePress, and its release goes to onMouseRelease, where releaseOnSeat uses up the marks
 * before cards and chips are considered. The command tables are searched from the front and the
 * first match ends the search. Host's callbacks are called without a test for emptiness, so the
 * window has to fill them before events arrive.
 */
#include "table/window/TableControlEvents.h"

#include <QApplication>
#include <QtGlobal>

#include <cstdlib>
#include <utility>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "table/panels/chat/EmoticonsPanel.h"
#include "table/panels/chat/TableChatPanel.h"
#include "table/panels/chat/TableChatSelectorPanel.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/window/TablePlayParts.h"

namespace Zevaz::forms {

CTableControlEvents::CTableControlEvents(Host host) : m_host(std::move(host)) {}

CTableControlEvents::~CTableControlEvents() = default;

void CTableControlEvents::setButtonCommands(std::vector<ButtonCommand> commands) {
    m_buttons = std::move(commands);
}

// The given commands keep their order among themselves. A later setButtonCommands replaces the
// whole table, these entries included, so it has to come first.
void CTableControlEvents::addButtonCommandsFirst(std::vector<ButtonCommand> commands) {
    m_buttons.insert(m_buttons.begin(), commands.begin(), commands.end());
}

void CTableControlEvents::setBoxCommands(std::vector<BoxCommand> commands) {
    m_boxes = std::move(commands);
}

bool CTableControlEvents::onButtonClicked(scl::IButton* button) {
    if (!button)
        return true;
    closeMenuPanelsFor(button);
    if (const std::optional<std::int32_t> action = m_host.clicks.actionOf(button)) {
        // A click meant for the window that was in front lands here.
        if (m_host.clicks.actionsGuarded())
            return true;
        // Zero is a real action code, so the lookup above tests whether a code is present, not its
        // value. Every action click ends here as handled, even when there is no action player.
        if (*action == 0)
            m_host.clicks.hideActions();
        else if (ITableActionPlayer* player = m_host.clicks.actionPlayer())
            player->playAction(*action, true, false);
        return true;
    }
    const int id = button->window().controlId();
    // The test for a nonzero id matters for entries matched by control only. With an entry {A, 0},
    // a click on another button whose control id is 0 would otherwise run A's command.
    for (const ButtonCommand& entry : m_buttons)
        if (entry.button == button || (entry.id != 0 && entry.id == id)) {
            if (entry.command)
                entry.command();
            return true;
        }
    return m_host.clicks.tabAreaButton(button);
}

void CTableControlEvents::closeMenuPanelsFor(const scl::IButton* clicked) {
    if (clicked != m_host.clicks.menuButton)
        m_host.clicks.closeTableMenu();
    if (!clicked || clicked->window().controlId() != kEmoticonsButtonId)
        m_host.clicks.closeEmoticons();
}

void CTableControlEvents::onCheckBoxClicked(scl::ICheckBox* box) {
    if (!box)
        return;
    // A box that matches no entry is ignored. An entry that matches must carry a command, as it is
    // called untested.
    const int id = box->window().controlId();
    for (const BoxCommand& entry : m_boxes)
        if (entry.box == box || (entry.id != 0 && entry.id == id)) {
            entry.command(*box);
            return;
        }
}

bool CTableControlEvents::onHyperLinkClicked(int linkId) {
    if (linkId != kPreviousHandId && linkId != kPreviousHandValueId)
        return false;
    m_host.clicks.openPreviousHandReplay();
    return true;
}

bool CTableControlEvents::onKeyPressed(int key, int modifiers) {
    // The keypad flag is masked out, so it does not stop Escape, while Escape with Shift or Ctrl
    // is not taken and leaves the panels alone.
    return key == Qt::Key_Escape && (modifiers & ~Qt::KeypadModifier) == 0 &&
           m_host.panels.closeFrontPanel();
}

void CTableControlEvents::beginPress(const scl::CPoint& point, bool left) {
    // Only a left press moves the remembered points; a right press leaves those of the last left
    // one.
    if (left) {
        m_pressPoint = point;
        m_pressTablePoint = m_host.seats.tablePointOf(point);
    }
    m_ownPress = true;
}

void CTableControlEvents::onMousePress(const scl::CPoint& point, bool left) {
    // Panel and seat are noted for every button, before the left-button test, because a right
    // release is also compared with them.
    m_pressInPanel = m_host.panels.isInOpenPanel(point);
    m_pressedSeat = m_host.seats.seatAtPoint(point);
    m_host.panels.closePanelsOutside(point);
    if (!left || m_pressInPanel)
        return;
    m_host.table.onTableMousePress(m_pressTablePoint);
    if (m_host.table.usesHotKeys())
        m_host.table.takeKeyboardFocus();
}

void CTableControlEvents::onMouseRelease(const scl::CPoint& point, bool left, bool right) {
    // This has to run first: it sets m_releaseEndsOwnPress, which the card and chip steps below
    // read.
    releaseOnSeat(point, left, right);
    if (!left)
        return;
    if (m_releaseEndsOwnPress && !m_host.table.releaseCards(m_host.seats.tablePointOf(point)))
        addChipsOnTableClick(point);
    // Cleared after releaseCards, so the cards can still ask releaseEndsDoubleClick while they
    // handle the release.
    m_noteClick = false;
}

bool CTableControlEvents::isDragDistanceExceeded(const scl::CPoint& tablePoint) const {
    // The distance is the sum of both offsets, not the straight line. With a drag distance of 10,
    // a move of 6 across and 4 up already counts.
    const int dx = tablePoint.x - m_pressTablePoint.x;
    const int dy = tablePoint.y - m_pressTablePoint.y;
    return std::abs(dx) + std::abs(dy) >= QApplication::startDragDistance();
}

void CTableControlEvents::releaseOnSeat(const scl::CPoint& point, bool left, bool right) {
    // The marks are taken and reset before any early return, so a later release without a press of
    // its own finds none of them.
    const bool pressInPanel = std::exchange(m_pressInPanel, false);
    const std::uint32_t pressedSeat = std::exchange(m_pressedSeat, kNoSeat);
    m_releaseEndsOwnPress = std::exchange(m_ownPress, false);
    // A click that starts or ends in an open panel is the panel's.
    if (!m_releaseEndsOwnPress || pressInPanel || m_host.panels.isInOpenPanel(point))
        return;
    const std::uint32_t seat = m_host.seats.seatAtPoint(point);
    if (seat == kNoSeat || seat != pressedSeat)
        return;
    // Only a left release opens another player's menu, and a right one does nothing here. Any
    // other seat goes to the seating, which is told which button it was.
    if (m_host.seats.isOtherPlayersSeat(seat)) {
        if (left)
            m_host.seats.playerMenu->showLater(seat);
        return;
    }
    m_host.seats.seating->onSeatReleased(seat, right);
}

void CTableControlEvents::onMouseDoubleClick(const scl::CPoint& point, bool left) {
    m_ownPress = true;  // its release follows
    if (!left || m_host.panels.isInOpenPanel(m_pressPoint))
        return;
    // The mark is cleared whether or not the distance fits. After a press at (100, 100), a double
    // click at (110, 95) is swallowed, while one at (111, 100) goes on to the table.
    if (std::exchange(m_movedByClick, false) &&
        std::abs(point.x - m_pressPoint.x) <= kSecondClickSlack &&
        std::abs(point.y - m_pressPoint.y) <= kSecondClickSlack)
        return;
    m_noteClick = true;
    m_host.table.onTableDoubleClick(m_host.seats.tablePointOf(point));
}

void CTableControlEvents::addChipsOnTableClick(const scl::CPoint& point) {
    // During the player's own hand a click on the table belongs to his cards (selecting,
    // placing, drawing), never to the cashier.
    if (m_releaseEndsOwnPress && m_host.table.addsChipsOverTable() &&
        m_host.seats.isPointOnTable(m_pressPoint) && m_host.seats.isPointOnTable(point) &&
        m_host.seats.seatAtPoint(point) == kNoSeat && !m_host.panels.isInOpenPanel(point))
        m_host.table.addMoneyLater();
}

// A card still being dragged is cancelled when the call does not come from a window activation, so
// the drag does not outlive the change.
void CTableControlEvents::formActivated(bool active, bool reason) {
    if (reason)
        m_host.activation.onWindowActivated();
    else if (m_host.table.isDraggingCard())
        m_host.table.endCardDrag(true, scl::CPoint());
    if (active)
        m_host.activation.onActivated();
    else if (m_host.activation.leftForAnotherWindow())
        m_host.panels.hidePanels([](gui::IZevazPanel& panel) {
            return dynamic_cast<CTableMenuPanel*>(&panel) ||
                   dynamic_cast<CEmoticonsPanel*>(&panel) ||
                   dynamic_cast<CTableChatPanel*>(&panel) ||
                   dynamic_cast<CTableChatSelectorPanel*>(&panel);
        });
}

void CTableControlEvents::onWindowStateChanged(bool minimised) {
    // Only a change of the minimised state passes, in either direction; a repeated value returns
    // here.
    if (std::exchange(m_minimised, minimised) == minimised)
        return;
    m_host.panels.hidePanels(
        [this](gui::IZevazPanel& panel) { return !m_host.panels.keepsPanel(panel); });
}

}  // namespace Zevaz::forms
