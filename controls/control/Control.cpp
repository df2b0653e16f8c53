/*
 * Gives every control its hover state, its scaling within a form and the means to survive the
 * replacement of its Qt object. saveState empties the old object into a queue and destroys it;
 * recreate reads that queue in the same order into the new object. The scaling methods find the
 * parent form, choose the normal or alternative rule and compare the form's original size with its
 * layout size. Tool tips, Qt alignment values and link markup are handled here too.
 */
#include "controls/control/Control.h"

#include <QWidget>

#include "base/logging/Logger.h"
#include "controls/control/PointerPosition.h"
#include "controls/form/Form.h"
#include "controls/text/Format.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {

kel::base::logging::CLogger s_log("SCL.Control");

}  // namespace

// Called with the mismatched value still at the front, so the logged count includes it. The count
// is read before the clear.
void dropMismatchedControlState(CControlState& state, const char* wanted) {
    KEL_LOG_WARN(s_log, "Saved control state out of step (wanted ", wanted, "), dropped ",
                 static_cast<int>(state.size()), " values");
    state.clear();
}

// Anchor 0 is the near edge, 2 the far edge and any other value the centre. toQtAlignment(2, 0)
// gives right and top.
Qt::Alignment toQtHAlignment(int anchor) {
    return anchor == 0 ? Qt::AlignLeft : (anchor == 2 ? Qt::AlignRight : Qt::AlignHCenter);
}

Qt::Alignment toQtVAlignment(int anchor) {
    return anchor == 0 ? Qt::AlignTop : (anchor == 2 ? Qt::AlignBottom : Qt::AlignVCenter);
}

Qt::Alignment toQtAlignment(int hAnchor, int vAnchor) {
    return toQtHAlignment(hAnchor) | toQtVAlignment(vAnchor);
}

// Adds bits: 1 enabled or 2 disabled, plus 4 with the pointer over the control. An enabled control
// under the pointer gives 5, a disabled one 6.
int IControl::visualState() const {
    const IWindow* w = controlWindow();
    int state = w->isEnabled() ? 1 : 2;
    const QPoint cursor = pointerPosition();
    CPoint local = w->screenToClient(CPoint(cursor.x(), cursor.y()));
    const CPosition client = w->getClientRect();
    // A QML item's rectangle reaches one pixel further: its right and bottom edges are in.
    if (w->kind() == IWindow::Quick && (client.w != 0 || client.h != 0)) {
        // With left 0 and width 100, x 100 becomes 99 and counts as inside, while 101 stays
        // outside.
        if (local.x == client.left() + client.w) {
            --local.x;
        }
        if (local.y == client.top() + client.h) {
            --local.y;
        }
    }
    if (client.contains(local)) {
        state += 4;
    }
    return state;
}

// The order enabled, hidden, text is a contract with recreate, and std::any needs the exact types
// back. Without a window the state stays empty, but the flags are stored all the same for recreate
// to use.
CControlState IControl::saveState(int flags) {
    CControlState state;
    IWindow* w = controlWindow();
    if (w->isCreated()) {
        state.emplace_back(w->isEnabled());
        state.emplace_back(w->isHidden());
        state.emplace_back(w->text());
        w->destroyWindow();
    }
    m_flags = flags;
    return state;
}

void IControl::recreate(QObject* /*object*/, int /*id*/, CControlState& state) {
    IWindow* w = controlWindow();
    const bool tabStop = (m_flags & kFlagNoTabStop) == 0;
    bool hidden = (m_flags & kFlagHidden) != 0;
    bool enabled = w->isEnabled();
    // Kept apart from hidden, so that a state that fails at a later value leaves the visibility
    // given by the flags in place.
    bool savedHidden = hidden;
    CStringUtf8 text;
    // Takes three values from the front and leaves whatever follows them in the queue. A first
    // creation brings an empty state and skips this block.
    if (state.size() >= 3 && takeControlState(state, enabled) &&
        takeControlState(state, savedHidden) && takeControlState(state, text)) {
        if (enabled != w->isEnabled()) {
            w->setEnabled(enabled);
        }
        hidden = savedHidden;
        // A text the new object already has wins over the saved one.
        if (w->text().isEmpty()) {
            w->setText(text);
        }
    }
    if (hidden) {
        if (!w->isHidden()) {
            w->show(false);
        }
    } else if (w->isHidden()) {
        w->show(true);
    }
    if (w->isTabStop() != tabStop) {
        w->setTabStop(tabStop);
    }
}

// The rule is written only when the parent is a form, so callers must test the form before reading
// it. It points at a member of this control and lives no longer than the control.
IForm* IControl::parentForm(const CScalingInfo** rule) const {
    const IWindow* parent = controlWindow()->getParent(true);
    auto* form = dynamic_cast<IForm*>(const_cast<IWindow*>(parent));
    if (form != nullptr && rule != nullptr) {
        *rule = form->isAltScalingActive() ? &m_scalingAlt : &m_scaling;
    }
    return form;
}

bool IControl::needsRelayout() const {
    const CScalingInfo* rule = nullptr;
    IForm* form = parentForm(&rule);
    if (form == nullptr) {
        return false;
    }
    // Mode 0 on both axes means that the form's size has no effect on this control.
    if (rule->wMode == 0 && rule->hMode == 0) {
        return false;
    }
    return form->layoutSize() != form->originalSize();
}

CScaler IControl::currentScaler() const {
    const CScalingInfo* rule = nullptr;
    if (IForm* form = parentForm(&rule)) {
        return CScaler(form->originalSize(), form->layoutSize(), *rule);
    }
    // Off a form, the same size serves as original and current, so there is no size change to
    // scale by.
    return CScaler(m_position.size(), m_position.size(), m_scaling);
}

// The scaler is assigned only when the result is true; on false the caller's value is untouched.
bool IControl::partScaler(const CScalingInfo& rule, const CScalingInfo& alt,
                          CScaler& scaler) const {
    const IWindow* parent = controlWindow()->getParent(true);
    auto* form = dynamic_cast<IForm*>(const_cast<IWindow*>(parent));
    if (form == nullptr) {
        return false;
    }
    const CScalingInfo& inForce = form->isAltScalingActive() ? alt : rule;
    if (inForce.isEmpty() || form->layoutSize() == form->originalSize()) {
        return false;
    }
    scaler = CScaler(form->originalSize(), form->layoutSize(), inForce);
    return true;
}

// Moves the window but puts m_position back afterwards, since setting the geometry may overwrite
// it with the scaled rectangle. The window itself stays where it was put.
void IControl::setPositionTemporarily(int x, int y, int w, int h) {
    const CPosition saved = m_position;
    controlWindow()->setGeometry(x, y, w, h);
    m_position = saved;
}

void IControl::placeObject(int x, int y, int w, int h) {
    if (controlWindow()->isCreated()) {
        setPositionTemporarily(x, y, w, h);
    }
}

// For a widget that exists already, the base takes its frame rectangle as both the current and the
// original position.
CWidgetControl::CWidgetControl(QWidget* widget, bool owned)
    : CControlImpl<CWidgetWindow>(widget, owned) {}

CStringUtf8 CWidgetControl::toolTip() const {
    QWidget* w = qtWidget();
    return w != nullptr ? fromQString(w->toolTip()) : CStringUtf8();
}

void CWidgetControl::setToolTip(const CStringUtf8& text) {
    if (QWidget* w = qtWidget()) {
        w->setToolTip(toQString(text));
    }
}

// A null URL counts as empty: pattern "%3 (%2)" with text "Help" and no URL gives "Help ()".
// Returning false tells expandPercent that the letter is not one of the three known here.
CStringUtf8 formatLinkMarkup(const CStringUtf8& pattern, const CStringUtf8& style, const char* url,
                             const CStringUtf8& text) {
    return expandPercent(pattern, [&](char c, CStringUtf8& out) {
        switch (c) {
            case '1':
                out.append(style);
                return true;
            case '2':
                out.append(url != nullptr ? url : "");
                return true;
            case '3':
                out.append(text);
                return true;
            default:
                return false;
        }
    });
}

}  // namespace Zevaz::scl
