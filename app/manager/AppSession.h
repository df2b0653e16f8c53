#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "services/notifications/LoginOutcomes.h"

class QObject;

namespace Zevaz {

class CMiniConfig;

namespace cdm {
class CClientDataModel;
class CNotification;
}  // namespace cdm

namespace gui {
class IZevazDialog;
}

namespace cc {

class CAppAnalytics;
class CAppDialogs;
class CAppWebServices;
class CGameOptions;
class CNotificationPump;
class CNotificationSink;
class CPlayerNotesService;
class CSessionDurationManager;
class CTableLayouts;
class CTableWindows;
class CTournamentNavigation;
class IAppManagerHelper;
class IAppWindows;

// The update servers the configuration names, as the loader reads them back from "InfoData":
// the server's address, a line feed, its probe address and "|", per server.
kel::base::CStringUtf8 updateServerList(const CMiniConfig& config);

// What the login and the session reach of the application: the data model, the windows, the
// manager's own requests and sink, the session counters and the tables a session follows.
// GUI thread only.
class IAppSessionHost {
public:
    virtual ~IAppSessionHost() = default;
    // Null before the data model is made.
    virtual cdm::CClientDataModel* dataModel() const = 0;
    virtual CNotificationPump* notificationPump() const = 0;
    // Null without a window factory.
    virtual IAppManagerHelper* windowFactory() const = 0;
    // Null without the windows' companion.
    virtual IAppWindows* windows() const = 0;
    // The manager's sink, the requester when no window asks: its replies come back to it.
    virtual const void* requester() const = 0;
    // The manager's own sink, which shows a server's message; null before the data model.
    virtual CNotificationSink* notificationSink() const = 0;
    virtual CSessionDurationManager* sessionDuration() const = 0;
    // The request whose answer (kind 50) reopens the tables the player sits at.
    virtual void awaitPlayerTables(std::uint32_t requestId) = 0;
    // A logout: no seat waiting for its window, nor table found at the login, is followed.
    virtual void forgetSessionTables() = 0;
};

// The player's login and session: logging in and out with the questions a logout asks, the
// login and new-account dialogs, the saved credentials and the session's authorization, the
// answers to a failed login (activation, two-factor code, password reset), and what the
// server's configuration, a login, a logout and the account's updates set going.
// GUI thread only.
class CAppSession : public ILoginOutcomes {
public:
    CAppSession(IAppSessionHost& host, CAppDialogs& dialogs, CTableWindows& tableWindows,
                CTableLayouts& layouts, CGameOptions& gameOptions, CAppAnalytics& analytics,
                CAppWebServices& webServices, CPlayerNotesService& notes,
                CTournamentNavigation& tournaments);
    ~CAppSession() override;
    CAppSession(const CAppSession&) = delete;
    CAppSession& operator=(const CAppSession&) = delete;

    bool isLoggedIn() const;
    // The logged-in player's id; 0 for none.
    std::uint32_t playerId() const;
    // Dropped while a player is logged in.
    void login(const kel::base::CStringUtf8& name, const kel::base::CStringUtf8& password,
               const kel::base::CStringUtf8& tfaCode, std::int32_t tfaType, const void* replyTo);
    void saveCredentials(const kel::base::CStringUtf8& nick, const kel::base::CStringUtf8& password,
                         bool savePassword, bool saveUser, const kel::base::CStringUtf8& guestNick,
                         const kel::base::CStringUtf8& guestPassword);
    kel::base::CStringUtf8 loadLastSessionAuth() const;
    void saveLastSessionAuth(const kel::base::CStringUtf8& auth);

    // False when no player is logged in, a logout is pending or the player kept his seats.
    // Seated somewhere (or in a tournament under way), the player is asked first, the tables
    // named.
    bool logout(gui::IZevazDialog* parent, bool confirm);
    // The names of the tables (and tournaments under way) that a logout leaves, each once.
    std::vector<kel::base::CStringUtf8> tablesLeftByLogout() const;
    static kel::base::CStringUtf8 logoutQuestion(const std::vector<kel::base::CStringUtf8>& left);
    bool showLoginDialog(gui::IZevazDialog* parent);
    void showNewAccountDialog(gui::IZevazDialog* parent, const kel::base::CStringUtf8& first,
                              const kel::base::CStringUtf8& second);
    bool loginDialogShown() const { return m_loginDialogShown; }
    void setLoginDialogShown(bool shown) { m_loginDialogShown = shown; }

    // ---- the answers to a failed login (the manager's sink asks them) ----
    // A refused login is the sink's own to tell: isLoginFailed keeps its answer, false.
    bool isLoginFailedActivationRequired(const cdm::CNotification* n) override;
    bool isLoginFailedTfaRequired(const cdm::CNotification* n) override;
    bool isLoginFailedPasswordResetRequired(const cdm::CNotification* n) override;
    void onLoginFailed(const cdm::CNotification* n) override;
    void onLoginFailedActivationRequired(const cdm::CNotification* n) override;
    void onLoginFailedTfaRequired(const cdm::CNotification* n) override;
    void onLoginFailedPasswordResetRequired(const cdm::CNotification* n) override;

    // ---- the notifications of the session ----
    void onReady(const cdm::CNotification* n);
    void onNTAuthorizationStateUpdated(const cdm::CNotification* n);
    void onNTAccountUpdated(const cdm::CNotification* n);
    // The lobby filters follow the offered currencies.
    void onNTCurrenciesUpdate(const cdm::CNotification* n);
    void onAutomaticLoginEnded(const cdm::CNotification* n);
    void onTfaLoginDetails(const cdm::CNotification* n);
    // A registration succeeded: the next account update reports a sign-up.
    void noteNewAccount() { m_newAccount = true; }

    // The data model has told it is ready.
    bool readySeen() const { return m_readySeen; }
    bool accountSeen() const { return m_accountSeen; }
    bool newAccount() const { return m_newAccount; }
    const kel::base::CStringUtf8& tfaInfo() const { return m_tfaInfo; }
    // The type letter of the last two-factor challenge ('_' when none is stored).
    std::int32_t tfaType() const { return m_tfaType; }
    // A challenge is shown once: the stored type goes back to '_' and its text is cleared.
    void clearTfaChallenge() {
        m_tfaType = '_';
        m_tfaInfo = kel::base::CStringUtf8();
    }

private:
    cdm::CClientDataModel* model() const { return m_host.dataModel(); }
    void resetAfterLogout();
    void storeUpdateServers();
    void giveFiltersAccountCurrency();
    void postFiltersChanged();

    IAppSessionHost& m_host;
    CAppDialogs& m_dialogs;
    CTableWindows& m_tableWindows;
    CTableLayouts& m_layouts;
    CGameOptions& m_gameOptions;
    CAppAnalytics& m_analytics;
    CAppWebServices& m_webServices;
    CPlayerNotesService& m_notes;
    CTournamentNavigation& m_tournaments;
    bool m_readySeen = false;
    bool m_newAccount = false;
    bool m_loginDialogShown = false;
    bool m_accountSeen = false;
    std::int32_t m_tfaType = '_';
    kel::base::CStringUtf8 m_tfaInfo;
    // Context of the deferred calls: they go with the session.
    std::unique_ptr<QObject> m_deferred;
};

}  // namespace cc
}  // namespace Zevaz
