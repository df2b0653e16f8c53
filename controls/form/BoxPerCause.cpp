#include "controls/form/BoxPerCause.h"

#include <QObject>
#include <QWidget>

#include <utility>

namespace Zevaz::scl {

bool CBoxPerCause::show(IForm& form, EIcon icon, const std::string& cause, const CStringUtf8& text,
                        const CStringUtf8& title, std::function<void()> closed) {
    if (!m_shown->insert(cause).second)
        return false;
    const std::weak_ptr<std::set<std::string>> shown = m_shown;
    // The answer, the form closing its boxes, or the box taken along by its owner's window:
    // whichever comes first lets the cause go.
    const auto release = [shown, cause] {
        if (const auto causes = shown.lock())
            causes->erase(cause);
    };
    QWidget* const before = form.newestChildDialogWidget();
    form.messageBoxAsync(static_cast<int>(icon), text, title, false, false, {}, false,
                         [release, shown, closed = std::move(closed)](int, bool) {
                             release();
                             if (closed && !shown.expired())
                                 closed();
                         });
    QWidget* const box = form.newestChildDialogWidget();
    if (box && box != before)
        QObject::connect(box, &QObject::destroyed, release);
    return true;
}

}  // namespace Zevaz::scl
