#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/manager/LobbyDialogCall.h"
#include "base/text/StringUtf8.h"

namespace Zevaz {

class CTableInfoPermanent;
class CTournamentInfoEx;

namespace cdm {
class CClientDataModel;
}
namespace gui {
class IZevazDialog;
class CZevazDialogsHolder;
}  // namespace gui

namespace cc {

class CNotificationPump;

// The window factory: the application manager lies below the windows and opens them through
// this interface, which the client's entry implements. Operations whose window does not
// exist in a build give null or false. GUI thread only.
class IAppManagerHelper {
public:
    virtual ~IAppManagerHelper() = default;

    // A table window bound to the table and entry (not shown, placed or registered), or null.
    virtual gui::IZevazDialog* createTableWindow(cdm::CClientDataModel* model,
                                                 CNotificationPump* pump,
                                                 const CTableInfoPermanent& table,
                                                 std::uint32_t playerEntry,
                                                 gui::CZevazDialogsHolder* registry) = 0;
    // The tournament's lobby, brought forward when open, else built and shown; null when none.
    virtual gui::IZevazDialog* openTournamentLobby(cdm::CClientDataModel* model,
                                                   CNotificationPump* pump,
                                                   std::uint32_t tournamentId, bool ignored,
                                                   gui::CZevazDialogsHolder* registry) = 0;
    // The open tournament lobbies in registry order; tournamentId 0 means any.
    virtual std::vector<gui::IZevazDialog*> listTournamentLobbies(
        std::uint32_t tournamentId, gui::CZevazDialogsHolder* registry) = 0;
    virtual bool showLoginDialog(cdm::CClientDataModel* model, CNotificationPump* pump,
                                 gui::IZevazDialog* owner) = 0;
    // Asked before a registration is sent, with the window that asked for it (may be null).
    virtual bool canRegister(cdm::CClientDataModel* model, CNotificationPump* pump,
                             const CTournamentInfoEx& tournament, gui::IZevazDialog* parent) = 0;
    virtual void showActivateAccountDialog(cdm::CClientDataModel* model, CNotificationPump* pump,
                                           gui::IZevazDialog* parent) = 0;
    virtual void showNewAccountDialog(cdm::CClientDataModel* model, CNotificationPump* pump,
                                      gui::IZevazDialog* parent,
                                      const kel::base::CStringUtf8& first,
                                      const kel::base::CStringUtf8& second) = 0;
    virtual void reserved(cdm::CClientDataModel* model, CNotificationPump* pump,
                          gui::IZevazDialog* owner, std::int32_t value) = 0;
    // True when the skin has no two-factor code dialog (the server's text is shown instead).
    virtual bool showTfaCodeDialog(cdm::CClientDataModel* model, CNotificationPump* pump) = 0;
    virtual bool showLoginDialogEx(cdm::CClientDataModel* model, CNotificationPump* pump,
                                   gui::IZevazDialog* owner) = 0;
    // False exactly for play-money types.
    virtual bool isGameTypeAvailable(cdm::CClientDataModel* model, std::int32_t moneyType) = 0;
    virtual void showForgotPasswordPage(cdm::CClientDataModel* model, CNotificationPump* pump,
                                        gui::IZevazDialog* parent,
                                        const kel::base::CStringUtf8& nick, bool resetMode) {
        (void)model, (void)pump, (void)parent, (void)nick, (void)resetMode;
    }
    // A desktop lobby's dialog, run to its end; a build without it answers 0.
    virtual CLobbyDialogAnswer runLobbyDialog(const CLobbyDialogCall& call) {
        (void)call;
        return {};
    }
    virtual void showReleaseNotes(cdm::CClientDataModel* model, CNotificationPump* pump,
                                  gui::IZevazDialog* parent, const kel::base::CStringUtf8& text) {
        (void)model, (void)pump, (void)parent, (void)text;
    }
    // The lobby's filters (they lie above the manager). The letter made the active money-type
    // criterion of the table filters (tables) and of the tournament filters (tournaments); and
    // each filter whose letter offered() rejects moved to the fallback letter, its criterion
    // switched off when that is '_'. Both save what they change and answer whether a
    // criterion changed; a build without the lobby's filters changes nothing.
    virtual bool giveFiltersMoneyType(std::int32_t letter, bool tables, bool tournaments) {
        (void)letter, (void)tables, (void)tournaments;
        return false;
    }
    using MoneyTypeOffered = std::function<bool(std::int32_t letter, bool forTables)>;
    virtual bool fallBackFiltersMoneyType(const MoneyTypeOffered& offered,
                                          std::int32_t tablesFallback,
                                          std::int32_t tournamentsFallback) {
        (void)offered, (void)tablesFallback, (void)tournamentsFallback;
        return false;
    }
};

}  // namespace cc
}  // namespace Zevaz
