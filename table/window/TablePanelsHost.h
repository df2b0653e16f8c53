#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/framework/ZevazPanel.h"
#include "dialogs/registry/ZevazDialogsHolder.h"

namespace Zevaz::scl {
struct CPoint;
class IStatic;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

// The side panels of a table window: the panels it made, in the order made, with the registry
// they are made with; their opening, their closing by a press beside them, by Escape or by a
// change of the window, and the pop-up information over the table. GUI thread only.
class CTablePanelsHost {
public:
    // A side panel with its dialog side, taken while it lived (the list may outlast it).
    struct ChildPanel {
        gui::CPanelRef<gui::IZevazPanel> panel;  // null once the panel is gone
    };
    // What the window decides of its panels: those a press beside them leaves open (true),
    // and the server message panels, which only their own close or a newer message ends.
    struct Policy {
        std::function<bool(gui::IZevazPanel&)> keepsOnPress;
        std::function<bool(const gui::IZevazPanel*)> isServerMessage;
    };

    CTablePanelsHost(gui::CWidgetZevazDialog& window, Policy policy);
    ~CTablePanelsHost();
    CTablePanelsHost(const CTablePanelsHost&) = delete;
    CTablePanelsHost& operator=(const CTablePanelsHost&) = delete;

    // The registry the side panels are made with: a panel that closes leaves the list on the
    // window's next turn (after what the panel queued for the window).
    gui::CZevazDialogsHolder& registry() { return *m_registry; }
    const std::vector<ChildPanel>& panels() const { return m_panels; }

    // Makes a side panel with the registry, keeps it in the list and shows it; null when the
    // skin has no node for it.
    gui::IZevazPanel* open(const std::function<gui::IZevazPanel*()>& factory);
    // Lists and shows a panel placed already (by a window of another skin).
    gui::IZevazPanel* adopt(gui::IZevazPanel* panel);
    // The panel leaves the list at once (a server message a newer one replaces).
    void forget(const gui::IZevazPanel* panel);
    // The listed panel the reference holds is open (not hiding on its way out).
    bool isOpen(const gui::IZevazPanel* panel) const;
    // Every listed panel closed with -1 and deleted (the window goes).
    void deleteAll();

    // An open side panel of the kind (one hiding on its way out is not open).
    template <class Panel>
    Panel* find() const {
        // One of the kind may still be listed while it fades out after a close; a panel of
        // the kind opened meanwhile is the open one.
        for (const ChildPanel& child : m_panels)
            if (auto* found = dynamic_cast<Panel*>(child.panel.get());
                found && !found->isPanelHidden())
                return found;
        return nullptr;
    }
    // A side panel of the kind still in the list, open or closing.
    template <class Panel>
    Panel* listed() const {
        for (const ChildPanel& child : m_panels)
            if (auto* found = dynamic_cast<Panel*>(child.panel.get()))
                return found;
        return nullptr;
    }
    // Hides the open panel of the kind; false when none is open.
    template <class Panel>
    bool close() {
        Panel* open = find<Panel>();
        if (!open)
            return false;
        open->hidePanel(0);
        return true;
    }

    // A press on the table outside every shown panel hides them, except those the window keeps
    // on a press; true when the point lies inside one (and nothing was hidden).
    bool closeOutside(const scl::CPoint& point);
    bool isInOpen(const scl::CPoint& point) const;
    // Hides the shown panel on top of those a press beside it would hide; false when none.
    bool closeFront();
    // Hides (with -1) the shown panels the test picks.
    void hide(const std::function<bool(gui::IZevazPanel&)>& which);

    // ---- the pop-up information ----
    // "/popup-info" of the window's form, bound on each build (a skin may leave it out).
    void bindPopupInfo(int id, const kel::base::CStringUtf8& path);
    // Shows it with the text; a time other than 0 hides it after that long.
    void showPopupInfo(const kel::base::CStringUtf8& text, int ms);
    void hidePopupInfo();
    scl::IStatic& popupInfo() { return *m_popupInfo; }
    static constexpr int kPopupInfoTimer = 9080;

private:
    // The side panels' owner: their closing reaches the host.
    class CRegistry : public gui::CZevazDialogsHolder {
    public:
        explicit CRegistry(CTablePanelsHost& host) : m_host(host) {}
        void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                                   std::int32_t result) override {
            gui::CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
            m_host.onClosed(dialog);
        }

    private:
        CTablePanelsHost& m_host;
    };
    void onClosed(gui::IZevazDialog* panel);
    bool keepsOnPress(gui::IZevazPanel& panel) const {
        return m_policy.keepsOnPress && m_policy.keepsOnPress(panel);
    }
    bool isServerMessage(const gui::IZevazPanel* panel) const {
        return m_policy.isServerMessage && m_policy.isServerMessage(panel);
    }

    gui::CWidgetZevazDialog& m_window;
    Policy m_policy;
    std::unique_ptr<CRegistry> m_registry;
    std::vector<ChildPanel> m_panels;
    bool m_deleting = false;
    std::unique_ptr<scl::IStatic> m_popupInfo;
};

}  // namespace Zevaz::forms
