#include "account/login/LoginPromptHost.h"

#include "account/login/LoginDialog.h"
#include "account/login/LoginTfaCode.h"
#include "app/manager/AppManager.h"
#include "services/account/SavedCredentials.h"

namespace Zevaz::forms {

gui::IZevazDialog* CLoginPromptHost::mainWindow() {
    return m_manager.mainWindow();
}

utils::CLoginCredentials CLoginPromptHost::loadCredentials() {
    cc::CSavedCredentials saved;
    saved.load();
    utils::CLoginCredentials credentials;
    credentials.userName = saved.nick;
    credentials.password = saved.password;
    credentials.save = saved.savePassword;
    return credentials;
}

void CLoginPromptHost::saveCredentials(const utils::CLoginCredentials& credentials) {
    // The guest account stays as it was saved.
    cc::CSavedCredentials saved;
    saved.load();
    saved.nick = credentials.userName;
    saved.password = credentials.save ? credentials.password : kel::base::CStringUtf8();
    saved.savePassword = credentials.save;
    saved.saveNick = true;
    saved.save();
}

bool CLoginPromptHost::bringLoginDialogToFront(bool toCodeStep) {
    if (!bringOpenLoginDialogForward())
        return false;
    if (toCodeStep)
        switchOpenLoginDialogToTwoFactor();
    return true;
}

bool CLoginPromptHost::bringTfaPanelToFront() {
    return bringOpenTfaPanelForward();
}

std::unique_ptr<utils::ILoginDialogPrompt> CLoginPromptHost::createLoginDialog(
    cdm::CClientDataModel*, void*, bool tablePrompt, int mode) {
    return std::make_unique<CLoginDialogPrompt>(m_manager, tablePrompt, mode == 1);
}

std::unique_ptr<utils::ITfaCodeDialogPrompt> CLoginPromptHost::createTfaCodeDialog(
    cdm::CClientDataModel*, void*, bool tablePrompt) {
    return std::make_unique<CTfaCodeDialogPrompt>(m_manager, tablePrompt);
}

std::int32_t CLoginPromptHost::currentLoginValue() const {
    return m_manager.tfaType();
}

void CLoginPromptHost::login(const kel::base::CStringUtf8& userName,
                             const kel::base::CStringUtf8& password,
                             const kel::base::CStringUtf8& code, std::int32_t loginValue,
                             gui::IZevazDialog* parent) {
    m_manager.login(userName, password, code, loginValue,
                    parent ? dynamic_cast<const void*>(parent) : m_manager.requester());
}

}  // namespace Zevaz::forms
