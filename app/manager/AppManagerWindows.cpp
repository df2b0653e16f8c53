// The casino-game window: one per game, placed like a table window.

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "app/manager/TableLayouts.h"
#include "base/logging/Logger.h"
#include "controls/form/Form.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/framework/DialogForm.h"
#include "services/common/WaitCursor.h"

namespace Zevaz {
namespace cc {

using cdm::CNotification;
using kel::base::CStringUtf8;

gui::IZevazDialog* CAppManager::openCasinoGame(const CStringUtf8& gameId,
                                               const CStringUtf8& address, bool flag) {
    if (!m_session->isLoggedIn() || !m_windows)
        return nullptr;
    const CStringUtf8 key = casinoGameDialogKey(gameId);
    if (gui::IZevazDialog* open = m_dialogs->findZevazDialog(key, true))
        return open;
    CWaitCursor waitCursor;
    m_windows->createCasinoGameWindow(m_dataModel.get(), m_pump.get(), m_dialogs.get(), gameId,
                                      address, flag);
    gui::IZevazDialog* window = m_dialogs->findZevazDialog(key, false);
    if (window) {
        if (scl::IForm* form = gui::toForm(window))
            form->formWindow()->show(true);
        m_layouts->placeInTablesLayout(window);
    }
    return window;
}

}  // namespace cc
}  // namespace Zevaz
