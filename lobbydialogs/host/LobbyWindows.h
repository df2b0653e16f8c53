#pragma once

#include "app/entry/AppManagerHelper.h"
#include "lobbydialogs/common/LobbyDialogsHost.h"

namespace Zevaz::forms {

// The program's window factory and companion with the lobby dialogs in place: table and
// tournament password prompts, the seat-reserved question, release notes and skinned boxes.
// It is also the lobby dialogs' host over the running application manager (the manager lies
// below these windows and cannot implement their interface itself); it installs itself for
// its lifetime. GUI thread only.
// What the tiled lobby needs of the windows above it, installed (on) or removed (off).
void installTiledLobbyLinks(bool on);

class CLobbyWindows : public main::CAppManagerHelper, public ILobbyDialogsHost {
public:
    CLobbyWindows();
    ~CLobbyWindows() override;
    void destroyWebCashier() override;
    CLobbyWindows(const CLobbyWindows&) = delete;
    CLobbyWindows& operator=(const CLobbyWindows&) = delete;

    // ---- the factory and its companion ----
    gui::IZevazDialog* createTableWindow(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                         const CTableInfoPermanent& table,
                                         std::uint32_t playerEntry,
                                         gui::CZevazDialogsHolder* registry) override;
    gui::IZevazDialog* createReplayWindow(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                          const CTableInfoPermanent& table,
                                          gui::CZevazDialogsHolder* registry) override;
    void showReleaseNotes(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                          gui::IZevazDialog* parent, const kel::base::CStringUtf8& text) override;
    gui::IZevazDialog* openTournamentLobby(cdm::CClientDataModel* model,
                                           cc::CNotificationPump* pump, std::uint32_t tournamentId,
                                           bool ignored,
                                           gui::CZevazDialogsHolder* registry) override;
    std::vector<gui::IZevazDialog*> listTournamentLobbies(
        std::uint32_t tournamentId, gui::CZevazDialogsHolder* registry) override;
    void askTablePassword(
        cdm::CClientDataModel* model, cc::CNotificationPump* pump, const CTableInfoPermanent& table,
        gui::IZevazDialog* parent,
        std::function<void(bool, const kel::base::CStringUtf8&)> answered) override;
    void askTournamentPassword(
        cdm::CClientDataModel* model, cc::CNotificationPump* pump,
        const CTournamentInfoEx& tournament, gui::IZevazDialog* parent,
        std::function<void(bool, const kel::base::CStringUtf8&)> answered) override;
    void showSeatReservedQuestion(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                  std::int32_t timeoutSeconds, std::uint32_t tableId,
                                  std::int32_t seat) override;
    void showSkinnedMessageBox(gui::IZevazDialog* parent, const kel::base::CStringUtf8& layout,
                               const kel::base::CStringUtf8& text,
                               const kel::base::CStringUtf8& caption) override;
    void showSkinnedMessageBoxWithCheck(gui::IZevazDialog* parent,
                                        const kel::base::CStringUtf8& layout,
                                        const kel::base::CStringUtf8& text,
                                        const kel::base::CStringUtf8& caption,
                                        const kel::base::CStringUtf8& settingsKey,
                                        const kel::base::CStringUtf8& checkText) override;
    void showSkinnedMessageBoxThen(gui::IZevazDialog* parent, const kel::base::CStringUtf8& layout,
                                   const kel::base::CStringUtf8& text,
                                   const kel::base::CStringUtf8& caption,
                                   std::function<void()> closed) override;

    bool showLoginDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                         gui::IZevazDialog* parent) override;
    bool showLoginDialogEx(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                           gui::IZevazDialog* parent) override;
    std::unique_ptr<utils::ILoginDialogPrompt> createLoginPrompt(cdm::CClientDataModel* model,
                                                                 void* context, bool tablePrompt,
                                                                 int mode) override;
    std::unique_ptr<utils::ITfaCodeDialogPrompt> createTfaCodePrompt(cdm::CClientDataModel* model,
                                                                     void* context,
                                                                     bool tablePrompt) override;
    bool bringLoginDialogToFront(bool toCodeStep) override;
    bool bringTfaPanelToFront() override;
    // True when the client skin has no two-factor code dialog.
    bool showTfaCodeDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump) override;
    bool showTfaCodeDialog() override;
    void showGameReport(const CMessage& report) override;
    // The activation of an account refused at login, for the refused login's nick and password.
    void showActivateAccountDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                   gui::IZevazDialog* parent) override;
    void showActivateAccountDialog() override;

    // ---- the tournament dialogs ----
    void showWebWindow(const kel::base::CStringUtf8& command, gui::IZevazDialog* owner) override;
    void showMyTournaments(bool spinTournaments, gui::IZevazDialog* owner) override;
    bool confirmLeavingTournaments(std::int32_t mode, gui::IZevazDialog* parent) override;
    // The desktop lobby's dialogs (LobbyDesktopDialogs.cpp).
    cc::CLobbyDialogAnswer runLobbyDialog(const cc::CLobbyDialogCall& call) override;
    bool giveFiltersMoneyType(std::int32_t letter, bool tables, bool tournaments) override;
    bool fallBackFiltersMoneyType(const MoneyTypeOffered& offered, std::int32_t tablesFallback,
                                  std::int32_t tournamentsFallback) override;
    void confirmSpinRegistration(const CTournamentInfoEx& tournament, std::int32_t count,
                                 gui::IZevazDialog* parent,
                                 std::function<void(bool)> answered) override;

    // ---- ILobbyDialogsHost ----
    void logout() override;
    bool showLoginMessage() const override;
    void setShowLoginMessage(bool show) override;
};

}  // namespace Zevaz::forms

namespace Zevaz::forms {
class CMainLobby;
struct CLobbyChatParts;
struct CLobbyPanelMakers;
struct CServerMessageParts;
}  // namespace Zevaz::forms
namespace Zevaz::cc {
class CAppManager;
struct CLobbyDialogCall;
struct CLobbyDialogAnswer;
}  // namespace Zevaz::cc

namespace Zevaz::main {

// Gives the login dialog the settings' language button; the program does it when it makes its
// main window.
void installLoginLanguageButton(cc::CAppManager& manager);

// The one way the program opens a lobby's dialog, over the call's parent (the lobby); the
// window factory's lobby dialogs and the main lobby's commands both come here. Modal dialogs
// answer how they ended; windows that stay open answer 0.
cc::CLobbyDialogAnswer openLobbyDialog(cc::CAppManager& manager, const cc::CLobbyDialogCall& call);

// The windows the main lobby's commands open that live above it (its dialogs through
// openLobbyDialog, sending what an accepted account form collected, and the lobby chat);
// false for any other command.
bool openLobbyCommandWindow(forms::CMainLobby& lobby, cc::CAppManager& manager, int commandId);
// The game type letter the connection state dialog is opened with: the shown tables section's,
// none outside the cash-table sections of the poker page.
std::int32_t connectionStateLetter(forms::CMainLobby& lobby);

// What the program hands its lobby chat, from the running manager.
forms::CLobbyChatParts lobbyChatParts(cc::CAppManager& manager);
// What the program hands the server's text messages of the lobby and the table windows.
forms::CServerMessageParts serverMessageParts(cc::CAppManager& manager);

// The program's one hand history window, made on first use and brought forward after.
void openHandHistoryWindow(cc::CAppManager& manager);
// Gives the lobby's account page that window for its hand-history button; the program does it
// when it makes its main window.
void installHandHistoryOpener(cc::CAppManager& manager);
// Gives the poker table windows their jackpot strip where the table skin lays one out.
void installTableJackpotStrip();
// The panels of the windows above the lobby that the lobby places in its layout (jackpot
// strip, language button, wallet, the server's text message).
forms::CLobbyPanelMakers lobbyPanelMakers(forms::CMainLobby& lobby, cc::CAppManager& manager);

}  // namespace Zevaz::main
