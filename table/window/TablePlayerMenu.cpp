#include "table/window/TablePlayerMenu.h"

#include <QColor>
#include <QColorDialog>

#include "game/state/ClientGameStateBase.h"

namespace Zevaz::forms {

namespace {

// Labels keep red in the low byte and alpha in the top one; Qt's colours are the other way.
std::uint32_t labelOfColor(const QColor& color) {
    return 0xFF000000u | (static_cast<std::uint32_t>(color.blue()) << 16) |
           (static_cast<std::uint32_t>(color.green()) << 8) |
           static_cast<std::uint32_t>(color.red());
}

QColor colorOfLabel(std::uint32_t label) {
    return QColor(static_cast<int>(label & 0xFF), static_cast<int>((label >> 8) & 0xFF),
                  static_cast<int>((label >> 16) & 0xFF));
}

}  // namespace

CTablePlayerMenu::CTablePlayerMenu(Host host) : m_host(std::move(host)) {}

void CTablePlayerMenu::show(std::uint32_t seat) {
    // The menu's items are chosen with the plain pointer: the hand that offered chips over the
    // table (or a seat) would stand over the menu, which offers neither.
    if (m_host.openMenu(seat))
        m_host.plainPointer();
}

bool CTablePlayerMenu::toggle(std::uint32_t seat) {
    show(seat);
    return m_host.isMenuOpen();
}

void CTablePlayerMenu::showLater(std::uint32_t seat) {
    m_host.post("showPlayerMenu", [this, seat, drops = m_drops] {
        if (drops == m_drops)
            show(seat);
    });
}

void CTablePlayerMenu::drop() {
    ++m_drops;
    m_host.closeMenu();
}

bool CTablePlayerMenu::showNote(std::uint32_t seat) {
    const CClientGameStateBase* state = m_host.drawnState();
    if (!state || seat >= state->seats.size() || seat == state->clientIdx ||
        !state->seats[seat].isOccupied() || m_host.isAnonymous())
        return false;
    return m_host.openNote(state->seats[seat].id);
}

void CTablePlayerMenu::onDoubleClick(std::uint32_t seat) {
    if (showNote(seat))
        drop();
}

void CTablePlayerMenu::pickLabelColor(std::uint32_t label, LabelPicked done) {
    if (m_chooser)
        m_chooser(label, std::move(done));
    else
        openColorDialog(label, std::move(done));
}

void CTablePlayerMenu::openColorDialog(std::uint32_t label, LabelPicked done) {
    auto* chooser = new QColorDialog(colorOfLabel(label), m_host.chooserParent());
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setWindowModality(Qt::WindowModal);
    QObject::connect(chooser, &QColorDialog::finished, chooser,
                     [chooser, done = std::move(done)](int result) {
                         const QColor chosen = chooser->selectedColor();
                         if (result == QDialog::Accepted && chosen.isValid())
                             done(labelOfColor(chosen));
                         else
                             done(std::nullopt);
                     });
    chooser->open();
}

}  // namespace Zevaz::forms
