/*
 * Turns the player's standing choices into PlayerCommand codes and keeps the window's boxes in
 * step with them. Reads and sends go through the host and no choice is stored here, so each call
 * judges the window as it then stands. A changed option enters at optionChanged, which sets the
 * box before deciding whether the room hears of it. Other choices have their own send methods, and
 * sendSeatedOptions combines several of them once the player sits down.
 */
#include "table/window/TableOptionCommands.h"

#include "controls/checkbox/CheckBox.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

// A skin may lack the box; the choice is then still handled, only not displayed.
void CTableOptionCommands::setBoxChecked(Box which, bool checked) {
    if (scl::ICheckBox* found = m_host.box(which))
        found->setChecked(checked, false);
}

bool CTableOptionCommands::boxShown(Box which) const {
    scl::ICheckBox* found = m_host.box(which);
    return found && found->window().isVisible();
}

bool CTableOptionCommands::boxChecked(Box which) const {
    scl::ICheckBox* found = m_host.box(which);
    return found && found->isChecked();
}

// True means the option was recognised, not that a command went out. Blinds switched on with the
// box visible sends 10; with the box hidden it sends nothing and still returns true.
bool CTableOptionCommands::optionChanged(gui::EGameOption which, bool value) {
    switch (which) {
        case gui::goMuckLosingHand:
            setBoxChecked(Box::Muck, value);
            if (m_host.isClientSeated()) {
                // Two commands go out in a fixed order: 12 then 3 for on, 13 then 4 for off.
                m_host.sendCommand(value ? kMuckFirstOn : kMuckFirstOff);
                m_host.sendCommand(value ? kMuckOn : kMuckOff);
            }
            return true;
        case gui::goAutoPostBlinds:
            setBoxChecked(Box::Blinds, value);
            if (boxShown(Box::Blinds))
                m_host.sendCommand(value ? kPostBlindsOn : kPostBlindsOff);
            return true;
        case gui::goAutoPostAnte:
            setBoxChecked(Box::Ante, value);
            if (boxShown(Box::Ante))
                m_host.sendCommand(boxChecked(Box::Ante) ? kPostAntesOn : kPostAntesOff);
            return true;
        case gui::goRunItTwice:
            setBoxChecked(Box::RunItTwice, value);
            if (m_host.runItTwiceChoice())
                m_host.sendCommand(value ? kRunItTwiceOn : kRunItTwiceOff);
            return true;
        case gui::goBankUp:
            // Only the box follows; no command is sent for this option.
            setBoxChecked(Box::BankUp, value);
            return true;
        case gui::goAutoStraddle:
            setBoxChecked(Box::Straddle, value);
            if (m_host.straddleChoiceOffered())
                m_host.sendCommand(value ? kStraddleOn : kStraddleOff);
            return true;
        default:
            return false;
    }
}

void CTableOptionCommands::setSitOutNextBigBlind(bool on) {
    // At a tournament table neither the box nor the room is touched.
    if (m_host.table().tour != 0)
        return;
    setBoxChecked(Box::SitOutNextBigBlind, on);
    m_host.sendCommand(on ? kSitOutNextBigBlindOn : kSitOutNextBigBlindOff);
}

void CTableOptionCommands::sendWaitForBigBlind() {
    if (!m_host.isClientSeated() || m_host.table().tour != 0)
        return;
    m_host.sendCommand(m_host.waitForBigBlindActive() ? kWaitBigBlindOn : kWaitBigBlindOff);
}

void CTableOptionCommands::sendAutoConfirm() {
    scl::ICheckBox* autoConfirm = m_host.box(Box::AutoConfirm);
    if (!m_host.isClientSeated() || !autoConfirm)
        return;
    m_host.sendCommand(autoConfirm->isChecked() ? kAutoConfirmOn : kAutoConfirmOff);
}

// Needs the box, a seat and the table's insurance flag; the value sent is the box's current state.
void CTableOptionCommands::sendInsurance() {
    scl::ICheckBox* insurance = m_host.box(Box::Insurance);
    if (!insurance || !m_host.isClientSeated() ||
        (m_host.table().tableFlags & table_flags::kInsurance) == 0)
        return;
    m_host.sendCommand(insurance->isChecked() ? kInsuranceOn : kInsuranceOff);
}

void CTableOptionCommands::sendSharePrize(bool share) {
    m_host.sendCommand(share ? kSharePrizeOn : kSharePrizeOff);
}

// Call it once the seat counts as taken, or the auto-confirm, big blind and insurance steps return
// without sending.
void CTableOptionCommands::sendSeatedOptions() {
    sendAutoConfirm();
    m_host.sendCommand(m_host.option(gui::goAutoPostBlinds) ? kPostBlindsOn : kPostBlindsOff);
    // Antes and straddle are set to their present value, relying on the host's setOption to inform
    // the room.
    if (boxShown(Box::Ante))
        m_host.setOption(gui::goAutoPostAnte, m_host.option(gui::goAutoPostAnte));
    sendWaitForBigBlind();
    sendInsurance();
    if (m_host.straddleChoiceOffered())
        m_host.setOption(gui::goAutoStraddle, m_host.option(gui::goAutoStraddle));
}

}  // namespace Zevaz::forms
