#pragma once

#include <cstdint>

#include "app/manager/LobbyDialogCall.h"
#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// What a lobby does on a desktop: its dialogs (asked of the window factory), the login gate
// that repeats an operation once the player is authorised, the close and logout check with
// the unregistration question, and the interface and notification languages. Instantiated
// over the tiled lobby base. GUI thread only.
template <class LobbyBase>
class CMainLobbyDesktopHandlers : public LobbyBase {
public:
    CMainLobbyDesktopHandlers(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump)
        : LobbyBase(dataModel, pump) {}
    ~CMainLobbyDesktopHandlers() override = default;

    // ---- operations the lobby base reaches ----
    void showViewFilterDialog() override;
    void onShopActionBlocked() override {}
    void showLuckySpin() override;
    void showCashier() override;
    void showAvatarManager() override;
    bool confirmClose(bool ask, bool logout) override;
    void afterAccountOrOptionsUpdate() override {}
    void afterAccountUpdate() override {}

    // ---- the window's other desktop operations ----
    virtual void showChangeEmailDialog();
    virtual void reservedAccountHandler() {}
    virtual void showChangePasswordDialog();
    virtual void showChangeAddressDialog();
    virtual void showHandByNumberDialog(std::int32_t value);
    virtual void showHandHistoryDialog(std::int32_t value);
    virtual void showConnectionStateDialog();
    virtual void showSupportDialog() { run(cc::ELobbyDialog::Support); }
    virtual void showAboutDialog() { run(cc::ELobbyDialog::About); }
    virtual void showTournamentSearchDialog();
    virtual void showMyTournamentsDialog() { run(cc::ELobbyDialog::MyTournaments); }
    virtual void showHotKeysDialog() { run(cc::ELobbyDialog::HotKeys); }
    virtual void showActivateAccountDialog() { run(cc::ELobbyDialog::ActivateAccount); }
    virtual void showNewAccountDialog();
    virtual void showVerificationDialog() { run(cc::ELobbyDialog::Verification); }
    virtual void showPlayerSearchDialog(std::int32_t value);
    virtual void showQuickSeatingDialog();
    virtual void showVipStatusDialog() { run(cc::ELobbyDialog::VipStatus); }
    virtual void showOptions() { run(cc::ELobbyDialog::Options); }
    virtual void showHandsHistoryOptionsDialog() { run(cc::ELobbyDialog::HandsHistoryOptions); }
    virtual void showPersonalStatisticsDialog() { run(cc::ELobbyDialog::PersonalStatistics); }
    virtual void reservedSettingsHandler() {}
    virtual void showSkinsManagerDialog() { run(cc::ELobbyDialog::SkinsManager); }
    virtual void showRatesSliderDialog();
    virtual void showResponsibleGamingDialog() { run(cc::ELobbyDialog::ResponsibleGaming); }
    virtual void selectInterfaceLanguage(std::int32_t commandId);
    virtual void selectNotificationLanguage(std::int32_t commandId);

protected:
    // The dialog asked of the window factory; without a factory nothing opens (result 0).
    cc::CLobbyDialogAnswer run(cc::ELobbyDialog dialog, std::int32_t value = 0, bool flag = false,
                               utils::TTFilter* filter = nullptr);
    // True when the player is logged in. Otherwise the login dialog is asked for and, when it
    // succeeds, repeat becomes the pending action that runs once the player is authorised.
    template <class Repeat>
    bool loginGate(Repeat repeat);
};

}  // namespace Zevaz::forms
