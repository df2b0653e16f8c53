/*
 * Runs the account pages: registration, phone change, verification, activation and financial
 * history. In the first four, onBannerEvent picks out the command that reports success by its
 * prefix, keeps what the page sent and closes the dialog; other commands go to the base class. The
 * activation and history dialogs instead complete their page address in createControls, after the
 * base class has made the controls, and then call initBanner so that the banner loads the
 * completed address.
 */
#include "dialogs/web/WebAccountDialogs.h"

#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"

namespace Zevaz::forms {

using gui::layoutVariant;

CNewAccountHTMLDialog::CNewAccountHTMLDialog(cdm::CClientDataModel* dataModel,
                                             cc::CNotificationPump* pump, CStringUtf8 login,
                                             CStringUtf8 password)
    : CWidgetBanneredDialog(dataModel, pump, layoutVariant("/create-new-account"), {}, nullptr,
                            "registration", nullptr),
      m_login(std::move(login)),
      m_password(std::move(password)) {}

bool CNewAccountHTMLDialog::onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) {
    if (!command.startsWith("on-register"))
        return CWidgetBanneredDialog::onBannerEvent(banner, command);
    bool hasQuery = false;
    const CStringUtf8 query = gui::commandQuery(command, &hasQuery);
    // Without a "?" the page sent no data, so the dialog closes with 1 and nothing is saved or
    // logged in.
    if (!hasQuery) {
        closeDialog(1);
        return true;
    }
    bool present = false;
    // "login" wins over "nick", which is read only when "login" is absent. An item that is present
    // but empty still replaces the value given to the constructor; when both are absent that value
    // stays.
    CStringUtf8 value = gui::queryItem(query, "login", &present);
    if (present) {
        m_login = value;
    } else {
        value = gui::queryItem(query, "nick", &present);
        if (present)
            m_login = value;
    }
    const CStringUtf8 email = gui::queryItem(query, "email");
    const CStringUtf8 phone = gui::queryItem(query, "phone");
    value = gui::queryItem(query, "password", &present);
    if (present)
        m_password = value;

    gui::IWebFormHost* host = gui::webFormHost();
    // Without a host the defaults apply, which allow the nick alone.
    const gui::CLoginMethods methods = host ? host->loginMethods() : gui::CLoginMethods();
    CStringUtf8 name;
    // The first allowed and non-empty value wins, in the order nick, e-mail, phone. For example,
    // with byNick false, byEmail and byPhone true and an empty e-mail, the phone number becomes
    // the login name.
    if (methods.byNick && !m_login.isEmpty())
        name = m_login;
    else if (methods.byEmail && !email.isEmpty())
        name = email;
    else if (methods.byPhone && !phone.isEmpty())
        name = phone;
    if (!name.isEmpty() && host != nullptr) {
        // When the player does not keep passwords an empty one is stored, while the login below
        // still uses the real one.
        const bool remember = host->remembersPassword();
        host->saveCredentials(name, remember ? m_password : CStringUtf8(), remember);
        if (!gui::isLoggedIn(modelBasics()))
            host->loginWith(name, m_password, this);
    }
    // The box does not block, so this dialog may be gone by the time the player answers. The
    // callback therefore checks that the dialog is still live before it touches it.
    infoBoxAsync(getString("dlg.new-account.sucess-added"), getString("dlg.new-account.caption"),
                 [this](int, bool) {
                     if (isLiveDialog(this))
                         closeDialog(1);
                 });
    return true;
}

CChangePhoneNumberHTMLDialog::CChangePhoneNumberHTMLDialog(cdm::CClientDataModel* dataModel,
                                                           cc::CNotificationPump* pump)
    : CWidgetBanneredDialog(dataModel, pump, layoutVariant("/change-phone"), {}, nullptr,
                            "change-phone", nullptr) {}

bool CChangePhoneNumberHTMLDialog::onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) {
    static const char kCommand[] = "on-phone-number-changed/?";
    if (!command.startsWith(kCommand))
        return CWidgetBanneredDialog::onBannerEvent(banner, command);
    // Cuts the command down to its query: "on-phone-number-changed/?phoneNumber=123" becomes
    // "phoneNumber=123". The "- 1" leaves out the array's terminating zero, which is not part of
    // the text.
    std::string rest = command.c_str();
    for (std::size_t at = rest.find(kCommand); at != std::string::npos; at = rest.find(kCommand))
        rest.erase(at, sizeof(kCommand) - 1);
    bool present = false;
    const CStringUtf8 number = gui::queryItem(rest.c_str(), "phoneNumber", &present);
    // Stored before closing, since phoneNumber() is read once the dialog has closed. Without the
    // item the earlier value stays.
    if (present)
        m_phoneNumber = number;
    onBannerClose(this->banner());
    return true;
}

CVerificationHTMLDialog::CVerificationHTMLDialog(cdm::CClientDataModel* dataModel,
                                                 cc::CNotificationPump* pump)
    : CWidgetBanneredDialog(dataModel, pump, layoutVariant("/user-verification"), {}, nullptr,
                            "user-verification", nullptr) {}

bool CVerificationHTMLDialog::onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) {
    if (!command.startsWith("on-user-verified/?"))
        return CWidgetBanneredDialog::onBannerEvent(banner, command);
    onBannerClose(this->banner());
    return true;
}

CActivateAccountHTMLDialog::CActivateAccountHTMLDialog(cdm::CClientDataModel* dataModel,
                                                       cc::CNotificationPump* pump)
    : CWidgetBanneredDialog(dataModel, pump, layoutVariant("/activate-account"), {}, nullptr,
                            "user-activation", nullptr) {}

bool CActivateAccountHTMLDialog::onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) {
    // Each command clears the flag first, so it reflects the latest command and not an earlier
    // activation.
    m_activated = false;
    if (!command.startsWith("on-user-activated"))
        return CWidgetBanneredDialog::onBannerEvent(banner, command);
    onBannerClose(this->banner());
    m_activated = true;
    return true;
}

void CActivateAccountHTMLDialog::createControls() {
    CWidgetBanneredDialog::createControls();
    if (!hasPageAddress())
        return;
    // The session's login name comes first; the saved nick is used only when that is empty, and
    // with neither the page keeps its address without a nick.
    CStringUtf8 nick = modelBasics() ? modelBasics()->session().getLoginName() : CStringUtf8();
    if (nick.isEmpty()) {
        if (const gui::IWebFormHost* host = gui::webFormHost())
            nick = host->savedUserNick();
    }
    if (nick.isEmpty())
        return;
    setSourceQueryItem("nick", nick);
    gui::initBanner(*banner(), modelBasics());
}

CFinancialHistoryWebDialog::CFinancialHistoryWebDialog(cdm::CClientDataModel* dataModel,
                                                       cc::CNotificationPump* pump)
    : CWidgetBanneredDialog(dataModel, pump, layoutVariant("/financial-history"), {}, nullptr, {},
                            nullptr) {}

void CFinancialHistoryWebDialog::createControls() {
    CWidgetBanneredDialog::createControls();
    const CStringUtf8 address = gui::endpointUrl(modelBasics(), "CashierHistoryURL");
    if (address.isEmpty()) {
        // Without a configured address the banner shows the message page's head and tail with
        // nothing between them.
        setBannerHtml(banner()->messagePageHead() + banner()->messagePageTail(), {});
        return;
    }
    // The model needs no null check here: endpointUrl returns an empty address without one, and
    // that case has already returned.
    const CStringUtf8 page =
        gui::setUrlQueryItem(gui::makeWebUrl(address, modelBasics()), "iserID",
                             CStringUtf8::fromInt64(modelBasics()->currentPlayerId()));
    banner()->setConfiguredUrl(page);
    gui::initBanner(*banner(), modelBasics());
}

}  // namespace Zevaz::forms
