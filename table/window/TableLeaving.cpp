#include "table/window/TableLeaving.h"

#include <QPointer>

#include "controls/form/Form.h"

namespace Zevaz::forms {

CTableLeaving& tableLeaving() {
    static CTableLeaving leaving;
    return leaving;
}

bool CTableLeaveQuestion::canClose(int code) {
    m_host.savePlayerNote();
    if (code == kExitResult)
        return true;
    if (code == kForcedResult || !m_host.isClientSeated())
        return m_host.closesUnasked(code);
    CTableLeaving& leaving = tableLeaving();
    // The program's exit is under way (its own question, or another table's leave question it
    // waits on): this table closes with the exit, and a question of its own now would ask twice.
    if (leaving.exitRequested)
        return false;
    ++leaving.openQuestions;
    m_host.bringForward();
    QPointer<QObject> alive(m_host.windowObject());
    m_host.enableLeaveButton(false);
    const int answer = m_host.ask(m_host.question());
    --leaving.openQuestions;
    // The window (and this question with it) may have gone while the box was open.
    if (!alive)
        return false;
    m_host.enableLeaveButton(true);
    if (answer != scl::kBoxYes) {
        leaving.exitRequested = false;
        return false;
    }
    if (leaving.exitRequested && leaving.openQuestions == 0 && leaving.closeMainWindow)
        leaving.closeMainWindow(kExitResult);
    return true;
}

}  // namespace Zevaz::forms
