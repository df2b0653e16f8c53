// A panel placed from the skin, with its content laid out against its own size.
#include "controls/form/Form.h"
#include "skins/loader/ResLoader.h"
#include "skins/loader/ResLoaderInternal.h"
#include "skins/panels/SkinPanel.h"

namespace Zevaz::gui {

using namespace detail;
using Zevaz::scl::IForm;
using Zevaz::scl::IWindow;

namespace {

int showModeFromAnchors(const CXmlElem& node) {
    const CStringUtf8 h = attr(node, "h-anchor");
    const CStringUtf8 v = attr(node, "v-anchor");
    const int hMode = h == "left" ? 1 : h == "center" ? 3 : h == "right" ? 2 : 0;
    const int vMode = v == "top" ? 4 : v == "middle" ? 12 : v == "bottom" ? 8 : 0;
    return hMode | vMode;
}

}  // namespace

void CResLoader::createPanel(IWindow* parent, int id, std::uint32_t style, ISkinPanel* panel) {
    const CStringUtf8 path = panel->getLayoutPath();
    // Every way out of here, a thrown one included, leaves the scaling state as it was.
    CScalingStateGuard guard(*this);
    CPosition placed;
    loadRect(path, placed);
    const CXmlElem node = findNode(path);
    CScalingInfo rule;
    if (!loadScalingInfo(node, rule, "resize")) {
        rule = CScalingInfo();
    }
    CPosition unscaled = placed;
    if (isScaled()) {
        clearScaling();
        const bool found = loadRect(path, unscaled);
        if (found && !(unscaled.hasWidth && unscaled.hasHeight)) {
            const bool hadWidth = unscaled.hasWidth;
            const bool hadHeight = unscaled.hasHeight;
            unscaled.w = 0;
            unscaled.h = 0;
            CSize picture;
            if (hasNode(path + "/img") && getImageSize(findNode(path + "/img"), picture)) {
                if (!hadWidth) {
                    unscaled.w = picture.w;
                    unscaled.hasWidth = true;
                }
                if (!hadHeight) {
                    unscaled.h = picture.h;
                    unscaled.hasHeight = true;
                }
            }
        }
        setScalingState(guard.saved());
    }
    IForm& form = panel->panelForm();
    IWindow* window = form.formWindow();
    const bool existed = window->isCreated();
    const bool wasVisible = existed && window->isVisible();
    if (existed && isScaled()) {
        const CScaler scaler(m_state.design, m_state.current, rule);
        if (unscaled.w <= 0 || unscaled.h <= 0) {
            const CSize original = panel->panelOriginalSize();
            unscaled.w = original.w;
            unscaled.h = original.h;
        }
        CPosition target = placed;
        if (!placed.hasWidth) {
            target.w = scaler.scaleWidth(unscaled.w);
        }
        if (!placed.hasHeight) {
            target.h = scaler.scaleHeight(unscaled.h);
        }
        setScaling(unscaled.size(), target.size());
    }
    if (!isTabStop(path)) {
        style |= 0x800;
    }
    form.createEmbedded(parent);
    if (!window->isCreated()) {
        return;
    }
    window->setControlId(id);
    panel->panelPosition().setScaling(rule);
    CScalingInfo alt;
    if (loadScalingInfo(node, alt, "resize-alt")) {
        panel->panelPosition().setScalingAlt(alt);
    }
    // The size its controls were laid out for: the place the skin gives it (under scaling the
    // scaled place), not its picture's size. A picture of another size than the place (the
    // lobby's news box: a picture taller than its place) made a later resize scale the
    // controls from the picture, off their place and out of the panel's frame.
    if (form.backgroundMatrix().isEmpty() || (placed.hasWidth && placed.hasHeight)) {
        form.setOriginalSize(placed.size());
    }
    // Under scaling the picture lies over the scaled place as the controls do: at its own
    // size it stayed the layout's, the panel's lower or right part bare under its controls.
    const bool scaledPicture = isScaled() && !form.backgroundMatrix().isEmpty();
    const int mode = showModeFromAnchors(node);
    if (mode != 0) {
        panel->setShowMode(mode);
    }
    setScalingState(guard.saved());
    if (!isVisible(path) || (style & 0x40) != 0) {
        window->show(false);
    }
    if ((style & 0x800) != 0) {
        window->setTabStop(false);
    }
    if (!placed.hasWidth) {
        placed.w = form.backgroundWidth();
    }
    if (!placed.hasHeight) {
        placed.h = form.backgroundHeight();
    }
    auto* host = dynamic_cast<IForm*>(parent);
    if ((style & 0x80000000u) == 0 && host == nullptr) {
        placed.x = 0;
        placed.y = 0;
    }
    // Placed after the host's content moved down under its menu bar: as far down as the rest.
    if (host != nullptr)
        placed.y += host->controlsShift();
    panel->panelPosition().setPosition(placed);
    if (scaledPicture && placed.w > 0 && placed.h > 0)
        form.placeBackground(form.backgroundRectFor(placed.size(), false));
    const CSize original = panel->panelOriginalSize();
    if (original.w <= 0 || original.h <= 0) {
        panel->setPanelOriginalSize(unscaled.size());
    }
    panel->panelHook();
    if (existed && window->isVisible() != wasVisible) {
        window->show(wasVisible);
    }
}

}  // namespace Zevaz::gui
