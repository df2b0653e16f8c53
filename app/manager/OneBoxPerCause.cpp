#include "app/manager/OneBoxPerCause.h"

#include <algorithm>

#include "app/manager/ManagerLog.h"
#include "base/logging/Logger.h"
#include "controls/form/Form.h"
#include "controls/window/Window.h"

namespace Zevaz {
namespace cc {

namespace {}  // namespace

void COneBoxPerCause::showErrorBox(scl::IForm& form, const kel::base::CStringUtf8& text,
                                   const kel::base::CStringUtf8& caption) {
    QObject* const window = form.formWindow()->qtObject();
    const std::string cause = std::string(caption.c_str()) + "\n" + text.c_str();
    std::vector<COpen>& open = *m_open;
    // A window gone took its boxes along, unanswered.
    open.erase(std::remove_if(open.begin(), open.end(), [](const COpen& o) { return !o.window; }),
               open.end());
    const bool shown = std::any_of(open.begin(), open.end(), [&](const COpen& o) {
        return o.window == window && o.cause == cause;
    });
    if (shown) {
        KEL_LOG_INFO(managerLog(), "The box stands open already: ", caption, ": ", text);
        return;
    }
    open.push_back({window, cause});
    const std::weak_ptr<std::vector<COpen>> boxes = m_open;
    form.errorBoxAsync(text, caption, [boxes, window, cause](int, bool) {
        const std::shared_ptr<std::vector<COpen>> still = boxes.lock();
        if (!still)
            return;
        still->erase(
            std::remove_if(still->begin(), still->end(),
                           [&](const COpen& o) { return o.window == window && o.cause == cause; }),
            still->end());
    });
}

}  // namespace cc
}  // namespace Zevaz
