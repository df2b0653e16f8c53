/*
 * Builds the tournament windows from the application manager's parts and opens them over an owner
 * window. The ticket and player tournament windows go through showOver, so their functions return
 * while the window is still open. The unregister question and the registration dialog are stack
 * objects run modally, and a doModal result of 1 is what counts as a yes. The data model may be
 * null, and the functions given the manager allow for that.
 */
#include "tournaments/dialogs/TournamentWindows.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/TournamentEntries.h"
#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/DialogForm.h"
#include "lobby/base/LobbyParts.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/dialogs/MyTournamentsDialogs.h"
#include "tournaments/dialogs/RegisterForTournamentDialog.h"
#include "tournaments/dialogs/TournamentTicketsDialog.h"

namespace Zevaz::forms {

namespace {

kel::base::logging::CLogger s_log("Forms.TournamentWindows");

// A self-deleting window over the owner, without a modal loop.
void showOver(gui::CWidgetZevazDialog* dialog, gui::IZevazDialog* owner) {
    // The dialog must come from new, and callers keep no pointer to it, since it deletes itself
    // when finished.
    dialog->setDeleteWhenFinished(true);
    dialog->createTopLevel(gui::toForm(owner));
    if (dialog->isCreated())
        dialog->show(true);
}

}  // namespace

CMyTournamentsRequests myTournamentsRequestsOf(cdm::CClientDataModel& model) {
    return {model.tournamentRequests(), model.lobbyRequests(), model.tournamentQueries()};
}

void showMyTournamentsDialog(cc::CAppManager& manager, bool spinTournaments,
                             gui::IZevazDialog* owner) {
    // The path identifies the window to look for, so an open list of one sort does not stop the
    // other from opening.
    const char* path = spinTournaments ? "/my_spin_tournaments" : "/mytournaments";
    cdm::CClientDataModel* model = manager.dataModel();
    // The null test comes first because both branches below dereference the model.
    if (!model || manager.appDialogs().findZevazDialog(path, true))
        return;
    if (spinTournaments)
        showOver(new CMySpinTournamentsDialog(tournamentDetailsPartsOf(manager),
                                              myTournamentsRequestsOf(*model)),
                 owner);
    else
        showOver(new CMyTournamentsDialog(tournamentDetailsPartsOf(manager),
                                          myTournamentsRequestsOf(*model)),
                 owner);
}

void showTournamentTicketsDialog(cc::CAppManager& manager, gui::IZevazDialog* owner) {
    cdm::CClientDataModel* model = manager.dataModel();
    // The clock holds the raw model pointer and tests it on each call, falling back to
    // utcNowAsString without one. The window outlives this call, so the model has to outlive the
    // window.
    showOver(
        new CTournamentTicketsDialog(
            tournamentPanelParts(model, manager.notificationPump()), manager.tournaments(),
            manager.gameOptions(), [model] { return model ? model->utcNow() : utcNowAsString(); }),
        owner);
}

bool confirmLeavingTournaments(cc::CAppManager& manager, std::int32_t mode,
                               gui::IZevazDialog* parent) {
    cdm::CClientDataModel* model = manager.dataModel();
    if (!model || !manager.session().isLoggedIn())
        return true;
    bool registering = false;
    // One tournament in state 'G' is enough to ask; with only 'R' and 'D' the player leaves
    // unasked.
    for (const CTournamentInfo& t :
         model->tournamentsStore().getPlayerTournaments(model->currentPlayerId()))
        registering = registering || t.state == 'G';
    if (!registering)
        return true;
    try {
        CUnregisterFromTournamentsDialog dialog(tournamentDetailsPartsOf(manager),
                                                myTournamentsRequestsOf(*model), mode);
        return dialog.doModal(gui::toForm(parent), false) == 1;
    } catch (const std::exception& e) {
        // The log-out or close is not held back by a window that failed.
        KEL_LOG_ERROR(s_log, "The unregister question failed: ", e.what());
        return true;
    }
}

CTournamentRegisterChoice askTournamentRegistration(const cc::CTournamentEntryParts& parts,
                                                    const CTournamentInfoEx& tournament,
                                                    gui::IZevazDialog* owner) {
    CTournamentRegisterChoice choice;
    CRegisterForTournamentDialog dialog(tournamentRegistrationParts(parts.model, parts.pump),
                                        parts.options, tournament, CGrantTicketInfo(), 0);
    // On any other result the choice goes back as constructed, with nothing copied from the
    // dialog.
    if (dialog.doModal(gui::toForm(owner), false) != 1)
        return choice;
    choice.accepted = true;
    choice.tickets = dialog.tickets;
    // Clamped before the cast: an entryCount of -1 would otherwise turn into 4294967295 entries.
    choice.entries = static_cast<std::uint32_t>(std::max(dialog.entryCount, 0));
    choice.convert = dialog.useCurrencyConversion;
    choice.rate = dialog.exchangeRate;
    return choice;
}

}  // namespace Zevaz::forms
