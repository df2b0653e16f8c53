// The dialogs a desktop lobby asks of the window factory, run to their end.

#include "account/cashier/CashierHTMLDialog.h"
#include "app/entry/ClientMain.h"
#include "app/manager/AppManager.h"
#include "dialogs/framework/DialogForm.h"
#include "dialogs/web/ConfiguredWebDialogs.h"
#include "lobby/filterpanels/DesignerFilterDialogs.h"
#include "lobby/filterpanels/ViewFilterDialogs.h"
#include "lobby/filters/Filters.h"
#include "lobby/tiled/MainLobbyTiledBase.h"
#include "lobbydialogs/connection/ConnectionStateDialog.h"
#include "lobbydialogs/host/LobbyWindows.h"
#include "lobbydialogs/playersearch/PlayerSearchDialog.h"
#include "lobbydialogs/statistics/GamePersonalStatisticsDialog.h"
#include "lobbydialogs/support/SupportDialog.h"
#include "settings/options/OptionsDialog.h"
#include "settings/responsible/ResponsibleGamingDialog.h"
#include "tournaments/tabbed/TournamentLobbyPanel.h"

namespace Zevaz::forms {

namespace {

// Runs a skinned dialog made for one run modally over the parent; its result.
template <class Dialog>
int runModal(Dialog& dialog, gui::IZevazDialog* parent) {
    dialog.setDeleteWhenFinished(false);
    return dialog.doModal(parent ? main::toForm(parent) : nullptr, true);
}

}  // namespace

void installTiledLobbyLinks(bool on) {
    if (!on) {
        CMainLobbyTiledBase::setTournamentPanelLinks({});
        return;
    }
    CTiledTournamentPanelLinks links;
    links.create = [](int kind, cc::CAppManager& manager, gui::CZevazDialogsHolder* owner,
                      std::uint32_t tournamentId, bool mine) -> gui::IZevazPanel* {
        ITournamentLobbyPanel* panel =
            ITournamentLobbyPanel::create(kind, manager, owner, tournamentId, mine, nullptr, true);
        return panel ? panel->panel() : nullptr;
    };
    links.tournamentId = [](gui::IZevazPanel& panel) -> std::uint32_t {
        auto* lobbyPanel = dynamic_cast<ITournamentLobbyPanel*>(&panel);
        return lobbyPanel ? lobbyPanel->tournamentId : 0;
    };
    links.setTournament = [](gui::IZevazPanel& panel, std::uint32_t tournamentId) {
        if (auto* lobbyPanel = dynamic_cast<ITournamentLobbyPanel*>(&panel))
            lobbyPanel->setTournament(tournamentId);
    };
    CMainLobbyTiledBase::setTournamentPanelLinks(std::move(links));
}

cc::CLobbyDialogAnswer CLobbyWindows::runLobbyDialog(const cc::CLobbyDialogCall& call) {
    cc::CLobbyDialogAnswer answer;
    cc::CAppManager* app = cc::appManagerInstance;
    if (!app)
        return answer;
    switch (call.dialog) {
        case cc::ELobbyDialog::TablesViewFilter: {
            auto* filter = dynamic_cast<utils::TTFilterTables*>(call.filter);
            if (!filter)
                break;
            QWidget* parent =
                call.parent ? main::toForm(call.parent)->formWindow()->qtWidget() : nullptr;
            CTablesViewFilterDialog dialog(call.model, filter, parent, call.value);
            answer.result = dialog.exec() == QDialog::Accepted ? 1 : 0;
            break;
        }
        case cc::ELobbyDialog::TournamentsViewFilter: {
            auto* filter = dynamic_cast<utils::TTFilterTournaments*>(call.filter);
            if (!filter)
                break;
            CTournamentsViewFilterSkinnableDialog dialog(call.model, call.pump, filter);
            answer.result = runModal(dialog, call.parent);
            break;
        }
        case cc::ELobbyDialog::SitAndGoViewFilter: {
            auto* filter = dynamic_cast<utils::TTFilterSitAngGoTournaments*>(call.filter);
            if (!filter)
                break;
            CSitAndGoViewFilterSkinnableDialog dialog(call.model, call.pump, call.flag, filter);
            answer.result = runModal(dialog, call.parent);
            break;
        }
        case cc::ELobbyDialog::LuckySpin:
            if (call.parent)
                showLuckySpinDialog(call.parent);
            break;
        case cc::ELobbyDialog::WebCashier:
            showWebCashierInFront(*app, {}, {});
            break;
        case cc::ELobbyDialog::Options:
            static_cast<gui::IZevazDialog&>(showOptionsDialog(*app, 0)).bringToForeground();
            break;
        case cc::ELobbyDialog::Support: {
            CSupportDialog dialog(*app);
            answer.result = runModal(dialog, call.parent);
            break;
        }
        case cc::ELobbyDialog::ConnectionState: {
            CConnectionStateDialog dialog(call.model, call.pump, call.flag);
            answer.result = runModal(dialog, call.parent);
            break;
        }
        case cc::ELobbyDialog::PersonalStatistics: {
            CGamePersonalStatisticsDialog dialog(call.model, call.pump);
            answer.result = runModal(dialog, call.parent);
            break;
        }
        case cc::ELobbyDialog::PlayerSearch: {
            CPlayerSearchDialog dialog(*app, {});
            answer.result = runModal(dialog, call.parent);
            break;
        }
        case cc::ELobbyDialog::ResponsibleGaming: {
            CResponsibleGamingDialog dialog(*app);
            answer.result = runModal(dialog, call.parent);
            break;
        }
        case cc::ELobbyDialog::MyTournaments:
            showMyTournaments(false, call.parent);
            break;
        case cc::ELobbyDialog::UnregisterFromTournaments:
            answer.result = confirmLeavingTournaments(call.flag ? 1 : 0, call.parent) ? 1 : 0;
            break;
        default:
            // Dialogs this program does not open from a desktop lobby: nothing happens.
            break;
    }
    return answer;
}

}  // namespace Zevaz::forms
