#include "table/windows/ForegroundQueue.h"

#include <algorithm>

namespace Zevaz::gui {

CForegroundQueue& CForegroundQueue::instance() {
    static CForegroundQueue queue;
    return queue;
}

void CForegroundQueue::activateForm(IForegroundForm* form) {
    if (!form || !form->isCreated())
        return;
    form->bringToForeground(m_bringToFront);
    // The window manager may refuse the activation: the taskbar entry flashes instead.
    if (m_bringToFront && !form->isActiveWindow(false))
        form->flash(true);
}

void CForegroundQueue::push(IForegroundForm* form) {
    if (!form || !form->isCreated())
        return;
    if (std::find(m_forms.begin(), m_forms.end(), form) == m_forms.end())
        m_forms.push_back(form);
    const auto active = std::find_if(m_forms.begin(), m_forms.end(),
                                     [](IForegroundForm* f) { return f->isActiveWindow(true); });
    if (active == m_forms.end())
        activateForm(form);
    else if (*active != form)
        form->flash(true);
}

void CForegroundQueue::remove(IForegroundForm* form) {
    const auto it = std::find(m_forms.begin(), m_forms.end(), form);
    if (it == m_forms.end())
        return;
    IForegroundForm* next = nullptr;
    if (form->isActiveWindow(true)) {
        if (it + 1 != m_forms.end()) {
            next = *(it + 1);
        } else {
            const auto other = std::find_if(m_forms.begin(), m_forms.end(),
                                            [form](IForegroundForm* f) { return f != form; });
            next = other == m_forms.end() ? nullptr : *other;
        }
    }
    m_forms.erase(it);
    if (next)
        activateForm(next);
}

}  // namespace Zevaz::gui
