/*
 * Decides when a table window comes forward, flashes, takes the focus or pulls the pointer to
 * itself, without covering other work of the player. A turn goes through announceTurn into the
 * shared foreground queue, which calls back through the window's entry; that call stamps the time
 * actionsGuarded measures from. Mouse moves, activation and arrange keys arrive separately and act
 * through the host's callbacks. The checks on other windows walk the widgets' parents, so a box
 * over a table counts as that table.
 */
#include "table/window/TableWindowActivation.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <utility>

#include "app/manager/TableWindow.h"
#include "controls/window/Window.h"
#include "dialogs/framework/ZevazDialog.h"
#include "table/window/TableHotKeys.h"

namespace Zevaz::forms {

namespace {

// The window, or a page shown in it, is this table's replay, hand selector or skins page.
bool worksOnTable(const QWidget& top, std::uint32_t tableId) {
    const auto serves = [tableId](const QObject* object) {
        scl::IWindow* window = scl::IWindow::fromQObject(object);
        // A table window is settled here: a live one never serves, even with the same id, and the
        // bound-window test below is not reached.
        if (const auto* table = dynamic_cast<const cc::ITableWindow*>(window))
            return table->isReplay() && table->tableId() == tableId;
        const auto* bound = dynamic_cast<const cc::ITableBoundWindow*>(window);
        return bound && bound->boundTableId() == tableId;
    };
    if (serves(&top))
        return true;
    // A page may sit inside another top-level window, so its descendants are asked too; hidden
    // ones do not count.
    const QList<QWidget*> inside = top.findChildren<QWidget*>();
    return std::any_of(inside.begin(), inside.end(),
                       [&](const QWidget* w) { return w->isVisible() && serves(w); });
}

}  // namespace

std::optional<QPoint> pointerToTable(const QRect& table, const QPoint& pointer) {
    // Strictly inside: a pointer on the border is not over the table.
    const bool inside = table.left() < pointer.x() && pointer.x() < table.left() + table.width() &&
                        table.top() < pointer.y() && pointer.y() < table.top() + table.height();
    if (inside)
        return std::nullopt;
    // A table at (100, 50) sized 800 x 600 with the pointer at (100, 300), on its left border,
    // gives (500, 350).
    return QPoint(table.left() + table.width() / 2, table.top() + table.height() / 2);
}

CTableWindowActivation::CTableWindowActivation(Host host, Program program)
    : m_host(std::move(host)), m_program(std::move(program)) {
    // The queue follows which window the player works in from the first table on.
    gui::CForegroundQueue::instance();
}

// The queue holds a pointer to m_entry, a member of this object, so it must be taken out before
// the members go.
CTableWindowActivation::~CTableWindowActivation() {
    leaveForegroundQueue();
}

void CTableWindowActivation::CForegroundEntry::bringToForeground(bool activate) {
    // Stamped before the window is raised, so the guard already holds during the host's call.
    m_owner.m_cameForwardMs = m_owner.m_host.clock();
    m_owner.m_host.bringToForeground(activate);
}

void CTableWindowActivation::announceTurn(bool silent) {
    if (!silent)
        m_host.playTurnSound();
    if (m_host.queuesForTurn())
        gui::CForegroundQueue::instance().push(&m_entry);
    else if (m_host.isCreated() && !m_host.isActiveWindow(false))
        m_host.flash(true);
}

void CTableWindowActivation::leaveForegroundQueue() {
    gui::CForegroundQueue::instance().remove(&m_entry);
}

bool CTableWindowActivation::isInForegroundQueue() const {
    const auto& forms = gui::CForegroundQueue::instance().forms();
    return std::find(forms.begin(), forms.end(), &m_entry) != forms.end();
}

bool CTableWindowActivation::actionsGuarded() const {
    if (!m_cameForwardMs)
        return false;
    const std::int64_t since = m_host.clock() - *m_cameForwardMs;
    // Raised at 10000, the buttons are guarded up to 10499 and free at 10500. A clock that went
    // backwards gives a negative time and ends the guard.
    return since >= 0 && since < kCameForwardGuardMs;
}

void CTableWindowActivation::setActivateOnTurn(bool on) {
    gui::CForegroundQueue::instance().setBringToFront(on);
}

void CTableWindowActivation::onWindowActivated() {
    if (QWidget* later = m_focusLater.data()) {
        // Cleared first, so the request serves one activation; a control destroyed meanwhile reads
        // as null and is skipped.
        m_focusLater.clear();
        later->setFocus(Qt::ActiveWindowFocusReason);
    }
    m_host.flash(false);
}

void CTableWindowActivation::activateOnMouseMove() {
    if (!hotKeyOn("TableHotKeys_ActivateTableOnMouseMove") || m_host.isActiveWindow(false))
        return;
    QWidget* own = m_host.widget();
    if (!own)
        return;
    const std::uint32_t tableId = m_host.tableId();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != own && top->isVisible() && top->isActiveWindow() &&
            ((top->parentWidget() && top->parentWidget()->window() == own) ||
             worksOnTable(*top, tableId)))
            return;
    // This goes straight to the host, not through the queue's entry, so the guard time does not
    // start.
    m_host.bringToForeground(true);
    own->setFocus();
}

void CTableWindowActivation::movePointerToTable() {
    QWidget* own = m_host.widget();
    if (!own || m_host.isActiveWindow(false) ||
        !hotKeyOn("TableHotKeys_UseMoveCursorOnActiveTable"))
        return;
    if (const std::optional<QPoint> to =
            pointerToTable(QRect(own->mapToGlobal(QPoint(0, 0)), own->size()), QCursor::pos()))
        QCursor::setPos(*to);
}

bool CTableWindowActivation::onArrangeKey(const QKeySequence& sequence) {
    const auto is = [&](const char* name) {
        const kel::base::CStringUtf8 text = m_host.hotKeyValue(name);
        // An option without text matches no key, not even an empty sequence.
        return !text.isEmpty() && hotKeySequence(text) == sequence;
    };
    if (is("TableHotKeys_TableTileHotKeySequence")) {
        m_program.tileTables();
        return true;
    }
    if (is("TableHotKeys_TableCascadeHotKeySequence")) {
        m_program.cascadeTables();
        return true;
    }
    return false;
}

QWidget* CTableWindowActivation::playersDialog() const {
    // Only the program's own windows are the player's work; another one is not ours to keep.
    QWidget* active = gui::CForegroundQueue::instance().programsActiveWindow();
    const auto& dialogs = gui::IZevazDialog::liveDialogs();
    if (!active || std::none_of(dialogs.begin(), dialogs.end(), [active](gui::IZevazDialog* d) {
            return d->windowObject() == active;
        }))
        return nullptr;
    // A box over a window counts as that window.
    QWidget* top = active;
    while (top->parentWidget())
        top = top->parentWidget()->window();
    if (dynamic_cast<const cc::ITableWindow*>(scl::IWindow::fromQObject(top)))
        return nullptr;
    // Compared with the active window itself, not with top: a dialog opened over the lobby is
    // still returned.
    const QObject* lobby = m_program.lobbyWindow ? m_program.lobbyWindow() : nullptr;
    if (active == lobby)
        return nullptr;
    return active;
}

bool CTableWindowActivation::anotherWindowActive() const {
    QWidget* widget = m_host.widget();
    QWidget* own = widget ? widget->window() : nullptr;
    QWidget* active = QApplication::activeWindow();
    if (!active || !own)
        return false;
    // Climbs from the active window through its parents; meeting this table's window means a panel
    // or box of its own is active.
    for (QWidget* w = active; w; w = w->parentWidget())
        if (w == own)
            return false;
    return true;
}

}  // namespace Zevaz::forms
