/*
 * Answers the dialogs below by passing each request to the part of the manager that holds the
 * answer: session, web services, analytics, open dialogs or the IAppWindows companion. Nothing is
 * cached here: saved credentials are loaded anew on every call, and the data model, companion and
 * table skin are looked up each time. Where one of these is null, the caller gets a plain default
 * such as 0, false or a null pointer. Between install() and uninstall() the dialogs reach this
 * object through global pointers, so it has to stay alive for that time.
 */
#include "app/manager/AppDialogHosts.h"

#include "app/manager/AppAnalytics.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/AppWebServices.h"
#include "app/manager/TableWindows.h"
#include "config/MiniConfig.h"
#include "controls/web/Banner.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "services/account/SavedCredentials.h"
#include "skins/managers/SkinsManagers.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

// The global pointers must not outlast the object, even when nobody called uninstall() before.
CAppDialogHosts::~CAppDialogHosts() {
    uninstall();
}

void CAppDialogHosts::install() {
    gui::setDialogHost(this);
    gui::setWebFormHost(this);
}

// Each pointer is compared on its own, so a host installed later by someone else stays in place. A
// second call, such as the destructor's after an explicit one, finds nothing left to take back.
void CAppDialogHosts::uninstall() {
    if (gui::dialogHost() == this)
        gui::setDialogHost(nullptr);
    if (gui::webFormHost() == this)
        gui::setWebFormHost(nullptr);
}

// ---- IDialogHost ----

void CAppDialogHosts::reportScreenView(const CStringUtf8& name) {
    m_manager.analytics().trackScreenView(name);
}

int CAppDialogHosts::playerLevel() const {
    const cdm::CClientDataModel* model = m_manager.dataModel();
    // The account's level counts only during a login; otherwise the answer is 0, whatever the
    // model still holds.
    if (!model || !m_manager.session().isLoggedIn())
        return 0;
    return model->account().details().playerLevel;
}

void CAppDialogHosts::reloadResources() {
    m_manager.reloadResources();
}

void CAppDialogHosts::setAppOrientation(int orientation) {
    m_manager.setOrientationCode(orientation);
}

// ---- IWebFormHost ----

void CAppDialogHosts::initBanner(scl::IBanner& banner) {
    // A banner whose window is not created yet gets no page at all, so the call has to come after
    // the window's creation.
    if (!banner.bannerWindow()->isCreated())
        return;
    // The page's address as configured, then the standard parameters again through the
    // manager, which adds the session's authentication (to https pages only).
    CStringUtf8 address = m_manager.webServices().webAddresses().bannerUrl(
        banner.configuredUrl(), banner.baseUrl(), banner.urlOptionsKey(), banner.urlParameters());
    // An empty address gets no parameters added, which would make it look like a real one; it
    // still reaches loadBannerPage as empty.
    if (!address.isEmpty())
        address = m_manager.webServices().getWebUrlParameters(address, banner.urlParameters());
    gui::loadBannerPage(banner, address);
}

CStringUtf8 CAppDialogHosts::makeWebUrl(const CStringUtf8& address) {
    return m_manager.webServices().makeWebUrl(address);
}

gui::CLoginMethods CAppDialogHosts::loginMethods() const {
    gui::CLoginMethods methods;
    const cdm::CClientDataModel* model = m_manager.dataModel();
    if (!model)
        return methods;  // the nick, as the default
    // The server's configuration says which names a player logs in with.
    const CMiniConfig& config = model->clientConfig();
    // The three flags are independent and replace the defaults completely: with only the e-mail
    // flag set, byNick becomes false and byEmail true.
    methods.byNick = config.get(&CMiniConfigValues::UseNickAsLoginAtAuthentication);
    methods.byEmail = config.get(&CMiniConfigValues::UseEmailAsLoginAtAuthentication);
    methods.byPhone = config.get(&CMiniConfigValues::UsePhoneAsLoginAtAuthentication);
    return methods;
}

bool CAppDialogHosts::remembersPassword() const {
    CSavedCredentials saved;
    saved.load();
    return saved.savePassword;
}

void CAppDialogHosts::saveCredentials(const CStringUtf8& login, const CStringUtf8& password,
                                      bool rememberPassword) {
    CSavedCredentials saved;
    // Loaded first because the session's call also takes the guest nick and password; they are
    // passed back as they were stored, so saving a player's login does not blank them.
    saved.load();
    m_manager.session().saveCredentials(login, rememberPassword ? password : CStringUtf8(),
                                        rememberPassword, true, saved.guestNick,
                                        saved.guestPassword);
}

CStringUtf8 CAppDialogHosts::savedUserNick() const {
    CSavedCredentials saved;
    saved.load();
    return saved.saveNick ? saved.nick : CStringUtf8();
}

void CAppDialogHosts::loginWith(const CStringUtf8& login, const CStringUtf8& password,
                                const void* requester) {
    // The empty code and '_' stand where login() below passes the player's code and login value.
    // The requester is the caller's own, not the manager's.
    m_manager.session().login(login, password, CStringUtf8(), '_', requester);  // no second factor
}

bool CAppDialogHosts::showLoginDialog(gui::IZevazDialog* parent) {
    return m_manager.session().showLoginDialog(parent);
}

void CAppDialogHosts::openCasinoGame(const CStringUtf8& id, const CStringUtf8& title, bool demo) {
    m_manager.openCasinoGame(id, title, demo);
}

int CAppDialogHosts::countGameWindows(bool withoutCasino) const {
    return m_manager.tableWindows().countGameWindows(withoutCasino);
}

gui::IZevazDialog* CAppDialogHosts::mainWindow() const {
    return m_manager.appDialogs().mainWindow();
}

CStringUtf8 CAppDialogHosts::windowTitle() const {
    // The server sends no window title the data model keeps.
    return CStringUtf8();
}

gui::CResLoader* CAppDialogHosts::tableResLoader() const {
    // The table resources come from the skins manager at index 0. The caller borrows the pointer
    // and must not delete it.
    gui::CTableSkinsManager* skin = gui::tableSkinsManagers().getManager(0);
    return skin ? &skin->resLoader() : nullptr;
}

CGlobalStrings* CAppDialogHosts::tableStrings() const {
    gui::CTableSkinsManager* skin = gui::tableSkinsManagers().getManager(0);
    return skin ? &skin->strings() : nullptr;
}

void CAppDialogHosts::logout() {
    m_manager.session().logout(nullptr, false);
}

CStringUtf8 CAppDialogHosts::avatarsFolder() const {
    return m_manager.appDataFolderPath() + "avatars";
}

bool CAppDialogHosts::isPhoneLayout() const {
    // The cc:: is needed: without it the name would find this method itself and the call would
    // recurse without end.
    return cc::isPhoneLayout();
}

// ---- ILoginPromptHost ----

gui::IZevazDialog* CAppDialogHosts::mainWindow() {
    // IWebFormHost declares mainWindow() const and ILoginPromptHost declares it without const, so
    // these are two separate virtual functions and each needs its own override.
    return m_manager.appDialogs().mainWindow();
}

utils::CLoginCredentials CAppDialogHosts::loadCredentials() {
    CSavedCredentials saved;
    saved.load();
    utils::CLoginCredentials credentials;
    // Nick and password have separate flags: with saveNick true and savePassword false the prompt
    // gets the nick, an empty password and save false.
    credentials.userName = saved.saveNick ? saved.nick : CStringUtf8();
    credentials.password = saved.savePassword ? saved.password : CStringUtf8();
    credentials.save = saved.savePassword;
    return credentials;
}

void CAppDialogHosts::saveCredentials(const utils::CLoginCredentials& credentials) {
    // Goes through the three-argument overload, which keeps the guest's entries and passes an
    // empty password when save is false.
    saveCredentials(credentials.userName, credentials.password, credentials.save);
}

bool CAppDialogHosts::bringLoginDialogToFront(bool toCodeStep) {
    IAppWindows* windows = m_manager.appWindows();
    return windows && windows->bringLoginDialogToFront(toCodeStep);
}

bool CAppDialogHosts::bringTfaPanelToFront() {
    IAppWindows* windows = m_manager.appWindows();
    return windows && windows->bringTfaPanelToFront();
}

std::unique_ptr<utils::ILoginDialogPrompt> CAppDialogHosts::createLoginDialog(
    cdm::CClientDataModel* model, void* context, bool tablePrompt, int mode) {
    IAppWindows* windows = m_manager.appWindows();
    // The caller owns the prompt and has to expect null when there is no companion to make it.
    return windows ? windows->createLoginPrompt(model, context, tablePrompt, mode) : nullptr;
}

std::unique_ptr<utils::ITfaCodeDialogPrompt> CAppDialogHosts::createTfaCodeDialog(
    cdm::CClientDataModel* model, void* context, bool tablePrompt) {
    IAppWindows* windows = m_manager.appWindows();
    return windows ? windows->createTfaCodePrompt(model, context, tablePrompt) : nullptr;
}

void CAppDialogHosts::setLoginDialogShown() {
    // Nothing in this class sets the mark back to false.
    m_manager.session().setLoginDialogShown(true);
}

std::int32_t CAppDialogHosts::currentLoginValue() const {
    return m_manager.session().tfaType();
}

void CAppDialogHosts::login(const CStringUtf8& userName, const CStringUtf8& password,
                            const CStringUtf8& code, std::int32_t loginValue,
                            gui::IZevazDialog* /*parent*/) {
    // The session gets the manager's requester; the parent dialog plays no part in the login.
    m_manager.session().login(userName, password, code, loginValue, m_manager.requester());
}

}  // namespace cc
}  // namespace Zevaz
