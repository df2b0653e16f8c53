#pragma once

#include <memory>

#include "controls/form/Form.h"
#include "controls/geometry/Geometry.h"
#include "skins/panels/SkinPanel.h"

namespace Zevaz::gui {

// A dialog that lives inside another dialog's window: its place and resize rules in the
// parent (the same record every control has), and whether it is hidden. Shown and hidden
// with a slide chosen by the show mode. The parent owns it (createPanel / deletePanel).
class IZevazPanel : public scl::CControlPosition, public ISkinPanel {
public:
    ~IZevazPanel() override = default;

    virtual void showPanel() = 0;
    // Hides with a slide and closes with the result once hidden; nothing when already hidden.
    virtual void hidePanel(int result) = 0;
    void panelHook() override {}

    scl::CControlPosition& panelPosition() override { return *this; }
    void setShowMode(int mode) override { m_showMode = mode; }
    int showMode() const { return m_showMode; }
    bool isPanelHidden() const { return m_hidden; }

    // The slide edges of showing and hiding (1 left, 2 right, 4 top, 8 bottom) for a show mode
    // and the panel's vertical anchor; 0 shows and hides without a slide.
    static int slideKind(int showMode, int verticalAnchor) {
        if (showMode == 0)
            return verticalAnchor == 1 ? 0 : verticalAnchor == 2 ? 8 : 4;
        if (showMode == 3 || showMode == 12 || showMode == 15)
            return 0;
        return showMode;
    }

protected:
    bool m_hidden = false;
    int m_showMode = 0;
};

// How an owner holds a panel: it reads null once the panel is gone, whoever deleted it. A
// panel that closes deletes itself on a later turn while its owner may still hold it; through
// this, the owner never touches or frees it again (deletePanel frees only a live one).
template <class Panel>
class CPanelRef {
public:
    CPanelRef() = default;
    CPanelRef(Panel* panel) { reset(panel); }  // NOLINT: stands where a pointer stood
    CPanelRef& operator=(Panel* panel) {
        reset(panel);
        return *this;
    }

    Panel* get() const { return scl::IForm::isAlive(m_life) ? m_panel : nullptr; }
    operator Panel*() const { return get(); }  // NOLINT: reads as the pointer it replaces
    Panel* operator->() const { return get(); }
    // Gives the live panel up (null when gone) and holds nothing more.
    Panel* release() {
        Panel* panel = get();
        reset(nullptr);
        return panel;
    }

private:
    void reset(Panel* panel) {
        m_panel = panel;
        m_life = panel ? static_cast<IZevazPanel*>(panel)->panelForm().formLife()
                       : std::weak_ptr<bool>();
    }

    Panel* m_panel = nullptr;
    std::weak_ptr<bool> m_life;
};

}  // namespace Zevaz::gui
