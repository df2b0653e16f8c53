#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/manager/AppManagerHelper.h"
#include "app/manager/GameOptionsHolder.h"
#include "app/manager/SimpleAppManager.h"
#include "base/config/LibraryList.h"
#include "datamodel/model/ClientDataModel.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "protocol/records/BalanceRecords.h"
#include "services/notes/FavoriteSeats.h"
#include "services/notes/PlayerNotes.h"
#include "services/notifications/NotificationPump.h"
#include "services/notifications/NotificationSink.h"
#include "services/notifications/NotificationSinkHost.h"
#include "services/notifications/QueuedNotificationSink.h"

namespace Zevaz {
namespace cc {

// Kinds the manager posts.
constexpr std::int32_t ntTableWindowOpened = 66;
constexpr std::int32_t ntPlayerOptionsApplied = 75;

// The client's application manager: owns the data model, the notification pump and its own
// sink, keeps the master copy of the game options and the registry of open dialogs, and
// handles the notifications meant for the application as a whole. Windows are reached through
// the window factory. GUI thread only.
class CAppManager : public CSimpleAppManager,
                    public IQueuedNotificationSink,
                    public gui::CGameOptionsHolder,
                    public gui::CZevazDialogsHolder,
                    public INotificationSinkHost {
public:
    static constexpr std::uint32_t kHandlerFlags = 0x1E0C6;

    explicit CAppManager(IAppManagerHelper* windowFactory, CAppFolders folders = {});
    ~CAppManager() override;

    bool startApp(bool installContent, bool lobbyFromSettings) override;
    void stopApp() override;
    void applyLocale() override;
    void checkInstallation() override;
    void loadStrings() override;

    // Start-up steps.
    void initDataModel(bool lobbyFromSettings);
    void loadPlayerNotes();
    void applyHandsHistorySettings();
    cdm::CServerAddress lobbyAddress() const;
    kel::base::CStringUtf8 loadLastSessionAuth() const;
    void saveLastSessionAuth(const kel::base::CStringUtf8& auth);
    void setLocale(const kel::base::CStringUtf8& code);

    cdm::CClientDataModel* dataModel() const { return m_dataModel.get(); }
    CNotificationPump* notificationPump() const { return m_pump.get(); }
    CNotificationSink* notificationSink() const { return m_sink.get(); }
    CPlayerNotes& playerNotes() { return m_playerNotes; }
    const CPlayerLimitsInfo& playerLimits() const { return m_playerLimits; }
    bool isLoggedIn() const;
    // The manager as the requester of its own requests: replies come back to its sink.
    const void* requester() const { return static_cast<const IQueuedNotificationSink*>(this); }

    // ---- notifications ----
    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override { return kHandlerFlags; }
    bool isLoginFailed(const cdm::CNotification*) override { return false; }
    bool isLoginFailedActivationRequired(const cdm::CNotification* n) override;
    bool isLoginFailedTfaRequired(const cdm::CNotification* n) override;
    bool isLoginFailedPasswordResetRequired(const cdm::CNotification* n) override;
    void onLoginFailed(const cdm::CNotification* n) override;
    void onLoginFailedActivationRequired(const cdm::CNotification* n) override;
    void onLoginFailedTfaRequired(const cdm::CNotification* n) override;
    void onLoginFailedPasswordResetRequired(const cdm::CNotification* n) override;

    void onReady(const cdm::CNotification* n);
    void onNTAuthorizationStateUpdated(const cdm::CNotification* n);
    void onNTAccountUpdated(const cdm::CNotification* n);
    void onNTDisconnected(const cdm::CNotification* n);
    // The new-version question; the program ends after the answer.
    void onVersionRejected(const cdm::CNotification* n);
    void onBadCertificate(const cdm::CNotification* n);
    void onServerDown(const cdm::CNotification* n);
    void checkSystemTime();
    void onNotifyFromServer(const cdm::CNotification* n);
    void onPlayerLimitsResponse(const cdm::CNotification* n);
    void onPlayerOptionsResponse(const cdm::CNotification* n);
    void onAccountResponse(const cdm::CNotification* n);
    void onTfaLoginDetails(const cdm::CNotification* n);
    bool accountSeen() const { return m_accountSeen; }
    bool newAccount() const { return m_newAccount; }
    std::uint32_t serverTableLimit() const { return m_serverTableLimit; }
    const kel::base::CStringUtf8& tfaInfo() const { return m_tfaInfo; }

    // ---- sink host ----
    QObject* windowObject(IQueuedNotificationSink*) override { return nullptr; }
    void showErrorBox(IQueuedNotificationSink* receiver, const kel::base::CStringUtf8& text,
                      const kel::base::CStringUtf8& caption) override;
    void showInfoBox(const kel::base::CStringUtf8& text,
                     const kel::base::CStringUtf8& caption) override;
    void trackException(const kel::base::CStringUtf8& text) override;
    void setBusyCursor(IQueuedNotificationSink* receiver, bool busy) override;

    // ---- game options ----
    void loadGameOptions();
    void loadPlayerOptions();
    void setOption(gui::EGameOption option, bool value) override;
    void setPlayerFlag(gui::EPlayerList list, std::uint32_t playerId, bool value) override;
    void setPlayerColorLabel(std::uint32_t playerId, std::uint32_t color) override;
    void removePlayerColorLabel(std::uint32_t playerId) override;
    void setChineseLeavedCardsDisplayOption(std::int32_t value) override;
    void setChinesePocketCardsSortOrder(std::int32_t value) override;
    void setColorOption(std::uint32_t color) override;
    void setTableHotKeys(const gui::CTableHotKeysOptions& options) override;
    void setChangeCashButtons(const gui::CChangeCashButtonsOptions& options) override;
    const kel::base::CStringUtf8& tooltipCurrency() const { return m_tooltipCurrency; }

    void setAutoRebuyEnabled(bool value);
    void setAutoRebuyMinLimitInBb(std::int64_t value);
    void setAutoRebuyAmountInBb(std::int64_t value);
    void setQuickSeatingEnabled(bool value);
    void setQuickSeatingAmountInBb(std::int64_t value);
    void setFastTournamentRegistration(bool value);
    void setConsiderReRegisterInSpin(bool value);
    void setPlayerCustomSubRate(std::int32_t value);
    void setDailyResetStatistics(bool value);
    void setShowLoginMessage(bool value);
    void setFavoriteSeat(std::int32_t tableSize, std::int32_t seat);

    bool isQuickSeatingEnabled() const { return m_quickSeatingEnabled; }
    std::int64_t quickSeatingAmountInBb() const { return m_quickSeatingAmountInBb; }
    bool isAutoRebuyEnabled() const { return m_autoRebuyEnabled; }
    std::int64_t autoRebuyMinLimitInBb() const { return m_autoRebuyMinLimitInBb; }
    std::int64_t autoRebuyAmountInBb() const { return m_autoRebuyAmountInBb; }
    bool isFastTournamentRegistration() const { return m_fastTournamentRegistration; }
    bool isConsiderReRegisterInSpin() const { return m_considerReRegisterInSpin; }
    bool isDailyResetStatistics() const { return m_dailyResetStatistics; }
    std::int32_t playerCustomSubRate() const { return m_playerCustomSubRate; }
    bool isShowLoginMessage() const { return m_showLoginMessage; }
    const FavoriteSeats& favoriteSeats() const { return m_favoriteSeats; }

    // ---- responsible-gaming limits ----
    // Sends one limit change for the player; nothing while no player is logged in.
    void requestSavePlayerLimit(std::int32_t operation, bool active, std::int64_t value);

private:
    template <class F>
    void passOn(F&& call);
    kel::base::CStringUtf8 playerPrefix() const;
    void sendOption(const kel::base::CStringUtf8& key, const kel::base::CStringUtf8& value);
    void applyServerOption(const kel::base::CStringUtf8& key, const kel::base::CStringUtf8& value);
    void applyServerOptions(const CMessage& list);
    // The server's answer to a store: the local copies of earlier versions go once it holds
    // the values.
    void completeStore(const CMessage& request, std::int32_t resultCode);
    std::vector<kel::base::CStringUtf8> legacyKeysOf(const kel::base::CStringUtf8& key) const;
    kel::base::CStringUtf8 backlightListKey() const;
    kel::base::CStringUtf8 legacyBacklightListKey() const;
    // After a login: the custom rate and colour labels that earlier versions kept locally.
    void uploadLocalCopies();
    void storePlayerList(gui::EPlayerList list);
    // Sends the fields that changed, or that the settings store still holds a copy of.
    void sendChangedFields(const gui::COptionBlock& now, const gui::COptionBlock& before);
    void applyLimitChange(const CMessage& request);
    void resetAfterLogout();
    void storeUpdateServers();
    kel::base::CStringUtf8 readCertificate(const char* name) const;
    bool withTableSkins() const override { return true; }

    IAppManagerHelper* m_windowFactory;
    kel::base::config::CLibraryList m_libraries;
    std::unique_ptr<cdm::CClientDataModel> m_dataModel;
    std::unique_ptr<CNotificationPump> m_pump;
    std::unique_ptr<CNotificationSink> m_sink;
    std::uint32_t m_serverTableLimit = INT_MAX;
    CPlayerNotes m_playerNotes;
    CPlayerLimitsInfo m_playerLimits;

    bool m_quickSeatingEnabled = false;
    std::int64_t m_quickSeatingAmountInBb = 0;
    bool m_autoRebuyEnabled = false;
    std::int64_t m_autoRebuyMinLimitInBb = 0;
    std::int64_t m_autoRebuyAmountInBb = 0;
    bool m_fastTournamentRegistration = false;
    bool m_considerReRegisterInSpin = true;
    FavoriteSeats m_favoriteSeats;
    bool m_dailyResetStatistics = false;
    std::int32_t m_playerCustomSubRate = -1;
    bool m_showLoginMessage = true;
    bool m_newAccount = false;
    bool m_accountSeen = false;
    std::int32_t m_tfaType = '_';
    kel::base::CStringUtf8 m_tfaInfo;
    kel::base::CStringUtf8 m_tooltipCurrency{"BTC"};
};

}  // namespace cc
}  // namespace Zevaz
