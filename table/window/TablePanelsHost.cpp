// The side panels of a table window: their list and registry, the closing of the panels a press,
// Escape or a change of the window ends, and the pop-up information over the table.

#include "table/window/TablePanelsHost.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <algorithm>

#include "controls/static/Static.h"
#include "table/panels/spingo/SpinSlotMachine.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CTablePanelsHost::CTablePanelsHost(gui::CWidgetZevazDialog& window, Policy policy)
    : m_window(window),
      m_policy(std::move(policy)),
      m_registry(std::make_unique<CRegistry>(*this)),
      m_popupInfo(scl::IStatic::create(window.kind())) {}

CTablePanelsHost::~CTablePanelsHost() {
    deleteAll();
    m_popupInfo.reset();
}

gui::IZevazPanel* CTablePanelsHost::open(const std::function<gui::IZevazPanel*()>& factory) {
    return adopt(m_window.createPanel(&m_window, factory, true, true));
}

gui::IZevazPanel* CTablePanelsHost::adopt(gui::IZevazPanel* panel) {
    if (!panel)
        return nullptr;
    m_panels.push_back({panel});
    // A click on a panel is the panel's alone. Passed on to the table under it, the click that
    // closed the welcome panel (which hides at the press) reached the table as a click on the
    // felt once the panel was no longer open, and opened the add-chips dialog.
    if (QWidget* widget = panel->panelForm().formWindow()->qtWidget())
        widget->setAttribute(Qt::WA_NoMousePropagation);
    if (scl::IWindow* top = m_window.topLevelWindow(true))
        panel->adjustForMenuBar(top);
    panel->panelForm().formWindow()->show(true);
    return panel;
}

void CTablePanelsHost::forget(const gui::IZevazPanel* panel) {
    m_panels.erase(
        std::remove_if(m_panels.begin(), m_panels.end(),
                       [panel](const ChildPanel& listed) { return listed.panel.get() == panel; }),
        m_panels.end());
}

bool CTablePanelsHost::isOpen(const gui::IZevazPanel* panel) const {
    return panel && std::any_of(m_panels.begin(), m_panels.end(), [panel](const ChildPanel& c) {
               return c.panel.get() == panel && !c.panel->isPanelHidden();
           });
}

void CTablePanelsHost::onClosed(gui::IZevazDialog* panel) {
    if (m_deleting)
        return;
    // Dropped on the next turn: a choice the panel queued for the window still finds it. A
    // panel that only hid itself registers again at once and stays listed.
    const gui::CPanelRef<gui::IZevazPanel> closed = dynamic_cast<gui::IZevazPanel*>(panel);
    m_window.postTask(
        [this, closed] {
            gui::IZevazPanel* live = closed.get();
            const auto* dialog = dynamic_cast<const gui::IZevazDialog*>(live);
            const auto& registered = m_registry->dialogs();
            if (dialog &&
                std::any_of(registered.begin(), registered.end(),
                            [dialog](const auto& entry) { return entry.second == dialog; }))
                return;
            // Dropped: the closed panel, and any that deleted itself meanwhile.
            const auto ended = std::stable_partition(
                m_panels.begin(), m_panels.end(), [live](const ChildPanel& listed) {
                    const gui::IZevazPanel* listedPanel = listed.panel.get();
                    return listedPanel && listedPanel != live;
                });
            std::vector<ChildPanel> gone(ended, m_panels.end());
            m_panels.erase(ended, m_panels.end());
            // A panel that does not delete itself when it ends (the tabbed ones) is ours.
            for (ChildPanel& child : gone)
                if (child.panel && !child.panel->panelForm().deleteWhenFinished())
                    gui::CWidgetZevazDialog::deletePanel(child.panel);
        },
        false);
}

void CTablePanelsHost::deleteAll() {
    m_deleting = true;
    std::vector<ChildPanel> panels;
    panels.swap(m_panels);
    for (ChildPanel& child : panels)
        gui::CWidgetZevazDialog::deletePanel(child.panel);
    m_deleting = false;
}

bool CTablePanelsHost::isInOpen(const scl::CPoint& point) const {
    QWidget* own = m_window.qtWidget();
    for (scl::IWindow* child : m_window.childWindows()) {
        auto* panel = dynamic_cast<gui::IZevazPanel*>(child);
        if (!panel || panel->isPanelHidden() || child->isHidden())
            continue;
        // Where the panel shows: a panel placed by the window's rule (the notes' players list)
        // keeps the layout's place in its record.
        QWidget* shown = child->qtWidget();
        const bool hit = own && shown && own->isAncestorOf(shown)
                             ? QRect(shown->mapTo(own, QPoint(0, 0)), shown->size())
                                   .contains(QPoint(point.x, point.y))
                             : panel->position().contains(point);
        if (hit)
            return true;
    }
    return false;
}

bool CTablePanelsHost::closeFront() {
    QWidget* own = m_window.qtWidget();
    if (!own)
        return false;
    // Sibling widgets are stacked in the order of their parent's children, the last on top.
    const QObjectList& stack = own->children();
    gui::IZevazPanel* front = nullptr;
    int frontIndex = -2;
    for (scl::IWindow* child : m_window.childWindows()) {
        auto* panel = dynamic_cast<gui::IZevazPanel*>(child);
        if (!panel || panel->isPanelHidden() || child->isHidden() || keepsOnPress(*panel) ||
            isServerMessage(panel))
            continue;
        const int index = static_cast<int>(stack.indexOf(child->qtWidget()));
        if (index >= frontIndex) {
            frontIndex = index;
            front = panel;
        }
    }
    if (!front)
        return false;
    front->hidePanel(0);
    return true;
}

void CTablePanelsHost::hide(const std::function<bool(gui::IZevazPanel&)>& which) {
    for (scl::IWindow* child : m_window.childWindows()) {
        auto* panel = dynamic_cast<gui::IZevazPanel*>(child);
        if (panel && !panel->isPanelHidden() && which(*panel))
            panel->hidePanel(-1);
    }
}

bool CTablePanelsHost::closeOutside(const scl::CPoint& point) {
    // A press that reaches the table inside an open panel comes from a panel's own pop-up (the
    // notes' players list): our panels keep their presses. It is a press in that panel's owner,
    // which closing would leave the pop-up alone over the table.
    if (isInOpen(point))
        return true;
    for (scl::IWindow* child : m_window.childWindows()) {
        auto* panel = dynamic_cast<gui::IZevazPanel*>(child);
        // A panel whose window does not show is neither hit nor closed.
        if (!panel || panel->isPanelHidden() || child->isHidden())
            continue;
        if (!keepsOnPress(*panel)) {
            // The reel stops where it is before its panel goes.
            if (auto* reel = dynamic_cast<CSpinAndGoSlotMachinePanel*>(panel))
                reel->stopAnimation();
            panel->hidePanel(0);
        }
    }
    return false;
}

// ---- the pop-up information ------------------------------------------------------------------

void CTablePanelsHost::bindPopupInfo(int id, const CStringUtf8& path) {
    try {
        m_window.getResLoader().createStatic(&m_window, id, path, scl::kFlagHidden, CStringUtf8(),
                                             m_popupInfo.get());
    } catch (const std::exception&) {
        // The pop-up information is optional in a skin.
    }
}

void CTablePanelsHost::showPopupInfo(const CStringUtf8& text, int ms) {
    if (!m_popupInfo->window().isCreated())
        return;
    m_popupInfo->window().setText(text);
    m_popupInfo->window().show(true);
    if (ms != 0)
        m_window.setTimer(kPopupInfoTimer, ms, true);
}

void CTablePanelsHost::hidePopupInfo() {
    m_window.killTimer(kPopupInfoTimer);
    if (!m_popupInfo->window().isCreated())
        return;
    m_popupInfo->window().show(false);
    m_popupInfo->window().setText(CStringUtf8());
}

}  // namespace Zevaz::forms
