/*
 * Chooses which login prompt a caller gets and carries a confirmed one through to the login. Both
 * entry points replace a null parent with the host's main window and bring an already open prompt
 * forward rather than stack a second one; only then do they build a dialog. The shared runClassic
 * loads the saved credentials, shows the dialog modally, saves what was typed and starts the
 * login. Nothing is kept here between calls: windows, credentials and the login belong to the
 * host.
 */
#include "dialogs/utils/LoginPrompts.h"

#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/framework/ZevazDialog.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::utils {
namespace {

constexpr int kConfirmed = 1;
constexpr std::int32_t kNoLoginValue = '_';

bool isTablePrompt(const gui::IZevazDialog* parent) {
    if (parent == nullptr)
        return false;
    const kel::base::CStringUtf8 path = parent->getLayoutPath();
    return path == "/table" || path == "/table_xphone";
}

// Runs the login dialog with the saved credentials; on confirmation keeps what the user typed
// and starts the login with the code and login value that pick.
int runClassic(cdm::CClientDataModel* model, const cdm::CLobbySessionStore* session, void* context,
               gui::IZevazDialog* parent, ILoginPromptHost& host, int mode) {
    CLoginCredentials credentials = host.loadCredentials();
    std::unique_ptr<ILoginDialogPrompt> dialog =
        host.createLoginDialog(model, context, isTablePrompt(parent), mode);
    if (!dialog)  // a build without the login dialog
        return 0;
    dialog->setCredentials(credentials.userName, credentials.password, credentials.save);
    host.setLoginDialogShown();
    const int result = dialog->runModal(parent);
    if (result != kConfirmed)
        return result;
    credentials.userName = dialog->userName();
    credentials.password = dialog->password();
    credentials.save = dialog->saveFlag();
    credentials.entered = true;
    host.saveCredentials(credentials);
    // The credentials are saved even while a login is running; only the second login call is left
    // out. A null session counts as no login running.
    if (session == nullptr || !session->loginInProgress) {
        if (mode == 0)
            host.login(credentials.userName, credentials.password, {}, kNoLoginValue, parent);
        else
            host.login(credentials.userName, credentials.password, dialog->thirdText(),
                       host.currentLoginValue(), parent);
    }
    return result;
}

}  // namespace

bool runLoginDialog(cdm::CClientDataModel* model, const cdm::CLobbySessionStore* session,
                    void* context, gui::IZevazDialog* parent, ILoginPromptHost& host) {
    if (parent == nullptr)
        parent = host.mainWindow();
    if (host.bringLoginDialogToFront(false))
        return false;
    return runClassic(model, session, context, parent, host, 0) == kConfirmed;
}

int runLoginDialogEx(cdm::CClientDataModel* model, const cdm::CLobbySessionStore* session,
                     void* context, gui::IZevazDialog* parent, ILoginPromptHost& host) {
    if (parent == nullptr)
        parent = host.mainWindow();
    if (host.bringTfaPanelToFront())
        return 0;
    const std::unique_ptr<ITfaCodeDialogPrompt> tfa =
        host.createTfaCodeDialog(model, context, isTablePrompt(parent));
    // Without a parent or a layout the code dialog is dropped unshown and control falls through to
    // the login dialog in mode 1. When it does run, its result goes back unchanged and no login
    // starts here.
    if (tfa && parent != nullptr && tfa->hasLayout())
        return tfa->runModal(parent);
    if (host.bringLoginDialogToFront(true))
        return 0;
    return runClassic(model, session, context, parent, host, 1);
}

}  // namespace Zevaz::utils
