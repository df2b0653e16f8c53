// Leaving a table: the leave question while seated (and the program's exit that waits for
// it), in the words of the kind's questions.

#include "controls/form/Form.h"
#include "table/window/TableDialogCommonParts.h"
#include "table/window/TableLeaving.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CTableLeaveQuestion::Host CTableDialogCommon::CTableParts::leaveQuestionHost(
    CTableDialogCommon& w) {
    CTableLeaveQuestion::Host host;
    host.savePlayerNote = [&w] { w.m_tabArea->saveAllNotes(); };
    host.isClientSeated = [&w] { return w.isClientSeated(); };
    host.closesUnasked = [&w](int code) { return w.CTableDialogBase::canClose(code); };
    host.bringForward = [&w] { static_cast<scl::IForm*>(&w)->bringToForeground(true); };
    host.question = [&w] { return w.getString(w.m_play.leaveQuestionKey()); };
    host.enableLeaveButton = [&w](bool on) { w.leaveButton().window().setEnabled(on); };
    host.ask = [&w](const CStringUtf8& text) {
        bool unused = false;
        return w.messageBox(4, text, w.getCaption(), true, false, CStringUtf8(), unused);
    };
    host.windowObject = [&w] { return w.windowObject(); };
    return host;
}

bool CTableDialogCommon::canClose(int code) {
    return m_parts->leaveQuestion->canClose(code);
}

}  // namespace Zevaz::forms
