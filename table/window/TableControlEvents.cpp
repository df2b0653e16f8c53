#include "table/window/TableControlEvents.h"

#include <QtGlobal>

#include <cstdlib>
#include <utility>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "table/panels/chat/EmoticonsPanel.h"
#include "table/panels/chat/TableChatPanel.h"
#include "table/panels/chat/TableChatSelectorPanel.h"
#include "table/panels/info/TableMenuPanel.h"

namespace Zevaz::forms {

CTableControlEvents::CTableControlEvents(Host host) : m_host(std::move(host)) {}

void CTableControlEvents::setButtonCommands(std::vector<ButtonCommand> commands) {
    m_buttons = std::move(commands);
}

void CTableControlEvents::setBoxCommands(std::vector<BoxCommand> commands) {
    m_boxes = std::move(commands);
}

bool CTableControlEvents::onButtonClicked(scl::IButton* button) {
    if (!button)
        return true;
    closeMenuPanelsFor(button);
    if (const std::optional<std::int32_t> action = m_host.actionOf(button)) {
        // A click meant for the window that was in front lands here.
        if (!m_host.actionsGuarded())
            m_host.onActionButton(*action);
        return true;
    }
    const int id = button->window().controlId();
    for (const ButtonCommand& entry : m_buttons)
        if (entry.button == button || (entry.id != 0 && entry.id == id)) {
            if (entry.command)
                entry.command();
            return true;
        }
    return m_host.tabAreaButton(button);
}

void CTableControlEvents::closeMenuPanelsFor(const scl::IButton* clicked) {
    if (clicked != m_host.menuButton)
        m_host.closeTableMenu();
    if (!clicked || clicked->window().controlId() != kEmoticonsButtonId)
        m_host.closeEmoticons();
}

void CTableControlEvents::onCheckBoxClicked(scl::ICheckBox* box) {
    if (!box)
        return;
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
    m_host.openPreviousHandReplay();
    return true;
}

bool CTableControlEvents::onKeyPressed(int key, int modifiers) {
    return key == Qt::Key_Escape && (modifiers & ~Qt::KeypadModifier) == 0 &&
           m_host.closeFrontPanel();
}

void CTableControlEvents::beginPress(const scl::CPoint& point, bool left) {
    if (left) {
        m_pressPoint = point;
        m_pressTablePoint = m_host.tablePointOf(point);
    }
    m_ownPress = true;
}

void CTableControlEvents::onMousePress(const scl::CPoint& point, bool left) {
    m_pressInPanel = m_host.isInOpenPanel(point);
    m_pressedSeat = m_host.seatAtPoint(point);
    m_host.closePanelsOutside(point);
    if (!left || m_pressInPanel)
        return;
    m_host.onTableMousePress(m_pressTablePoint);
    if (m_host.usesHotKeys())
        m_host.takeKeyboardFocus();
}

void CTableControlEvents::onMouseRelease(const scl::CPoint& point, bool left, bool right) {
    const bool pressInPanel = std::exchange(m_pressInPanel, false);
    const std::uint32_t pressedSeat = std::exchange(m_pressedSeat, kNoSeat);
    m_releaseEndsOwnPress = std::exchange(m_ownPress, false);
    // A click that starts or ends in an open panel is the panel's.
    if (!m_releaseEndsOwnPress || pressInPanel || m_host.isInOpenPanel(point))
        return;
    const std::uint32_t seat = m_host.seatAtPoint(point);
    if (seat == kNoSeat || seat != pressedSeat)
        return;
    if (m_host.isOtherPlayersSeat(seat)) {
        if (left)
            m_host.showPlayerMenuLater(seat);
        return;
    }
    m_host.seatReleased(seat, right);
}

void CTableControlEvents::onMouseDoubleClick(const scl::CPoint& point, bool left) {
    m_ownPress = true;  // its release follows
    if (!left || m_host.isInOpenPanel(m_pressPoint))
        return;
    if (std::exchange(*m_host.movedByClick, false) &&
        std::abs(point.x - m_pressPoint.x) <= kSecondClickSlack &&
        std::abs(point.y - m_pressPoint.y) <= kSecondClickSlack)
        return;
    *m_host.noteClick = true;
    m_host.onTableDoubleClick(m_host.tablePointOf(point));
}

void CTableControlEvents::addChipsOnTableClick(const scl::CPoint& point) {
    // During the player's own hand a click on the table belongs to his cards (selecting,
    // placing, drawing), never to the cashier.
    if (m_releaseEndsOwnPress && m_host.addsChipsOverTable() &&
        m_host.isPointOnTable(m_pressPoint) && m_host.isPointOnTable(point) &&
        m_host.seatAtPoint(point) == kNoSeat && !m_host.isInOpenPanel(point))
        m_host.addMoneyLater();
}

void CTableControlEvents::formActivated(bool active, bool reason) {
    if (reason)
        m_host.onWindowActivated();
    else if (m_host.isDraggingCard())
        m_host.endCardDrag(true, scl::CPoint());
    if (active)
        m_host.onActivated();
    else if (m_host.leftForAnotherWindow())
        m_host.hidePanels([](gui::IZevazPanel& panel) {
            return dynamic_cast<CTableMenuPanel*>(&panel) ||
                   dynamic_cast<CEmoticonsPanel*>(&panel) ||
                   dynamic_cast<CTableChatPanel*>(&panel) ||
                   dynamic_cast<CTableChatSelectorPanel*>(&panel);
        });
}

void CTableControlEvents::onWindowStateChanged(bool minimised) {
    if (std::exchange(m_minimised, minimised) == minimised)
        return;
    m_host.hidePanels([this](gui::IZevazPanel& panel) { return !m_host.keepsPanel(panel); });
}

}  // namespace Zevaz::forms
