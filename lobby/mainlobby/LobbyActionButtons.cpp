/*
 * Decides which of the lobby's action buttons are shown and enabled and how they are captioned,
 * and routes their clicks. refresh() works this out from the host's page, the selected row and the
 * data model, so it has to run again after they change. The goto buttons are settled first, then
 * those of the list on view, and the spin-and-go step comes last. A click is tried on the details
 * panel's buttons first, then on a table of control paths; actions that need an account pass
 * themselves to loginFirst and stop if it takes them over.
 */
#include "lobby/mainlobby/LobbyActionButtons.h"

#include <QPointer>

#include <utility>

#include "app/manager/AppWindows.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TournamentNavigation.h"
#include "controls/button/Button.h"
#include "controls/form/Form.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/framework/ZevazDialog.h"
#include "dialogs/texts/NotImplementedText.h"
#include "lobby/shared/LobbyAccountArea.h"
#include "lobby/shared/LobbyActionRules.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/LobbyListSelection.h"
#include "lobby/shared/LobbyTournamentDetails.h"
#include "lobby/shared/ProductTitle.h"
#include "lobby/shared/TournamentDetails.h"
#include "lobby/shared/TournamentDetailsPanel.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kSelectTableRequest = 9;
// The spin-and-go list; the player's own tournaments come after it.
constexpr int kSpinAndGoSection = 34;
// Sections are compared with >=, so section 35 also counts as a spin-and-go page, while only from
// 35 on does gotoSelected pass true to openTournamentLobby.
constexpr int kMyTournamentsSection = 35;

// The tournament buttons under the lists.
const char* const kTournamentButtons[] = {"/btn_register_for_tournament",
                                          "/btn_unregister_from_tournament",
                                          "/btn_reentry_for_tournament"};
// The list's buttons that the spin-and-go panel stands in for.
const char* const kSpinAndGoHides[] = {"/btn_register_for_tournament",
                                       "/btn_reentry_for_tournament", "/btn_goto_tournament_lobby",
                                       "/btn_goto"};
// The player's own buttons, usable once the room's configuration is there.
const char* const kConfiguredButtons[] = {"/btn_offers", "/btn_wallet", "/btn_notifications"};

}  // namespace

CLobbyActionButtons::CLobbyActionButtons(
    ILobbyActionButtonsHost& host, CLobbyControls& controls, CLobbyListSelection& selection,
    CLobbyTournamentDetails& details, CLobbyAccountArea& account,
    const CTournamentDetailsParts& tournaments, const cdm::CServerManager& servers,
    const cdm::CTablesStore& tables, cdm::CTableRequests& tableRequests, cc::IAppWindows* windows,
    gui::IZevazDialog& dialog, scl::IForm& form)
    : m_host(host),
      m_controls(controls),
      m_selection(selection),
      m_details(details),
      m_account(account),
      m_tournaments(tournaments),
      m_servers(servers),
      m_tables(tables),
      m_tableRequests(tableRequests),
      m_windows(windows),
      m_dialog(dialog),
      m_form(form) {}

// ---- states ----

void CLobbyActionButtons::refresh() {
    const cdm::IDataModelBasics& basics = *m_dialog.modelBasics();
    const bool ready = basics.isConfigured();
    const bool loggedIn = CLobbyAccountArea::loggedIn(basics);
    // Controls asked for with has() are optional in the layout. /btn_goto is used without that
    // test, and so is /btn_waitlist when its caption is set over tables, so a layout must provide
    // both.
    if (m_controls.has("/btn_cashier")) {
        scl::IWindow& cashier = m_controls.btn("/btn_cashier").window();
        cashier.setEnabled(ready);
        // Without a logout button the cashier takes the login button's place.
        if (!m_controls.has("/btn_logout"))
            cashier.show(!ready || CLobbyAccountArea::shownLoggedIn(basics));
    }
    if (m_controls.has("/btn_spin_and_go_rules"))
        m_controls.btn("/btn_spin_and_go_rules")
            .window()
            .show(m_host.tournamentsShown() && m_host.section() >= kSpinAndGoSection);
    const bool list = m_host.listShown();
    const bool tournaments = list && m_host.tournamentsShown();
    refreshGotoButtons(list, tournaments);
    if (!list)
        refreshNoList();
    else if (tournaments)
        refreshTournamentButtons();
    else
        refreshTableButtons();
    // Has to follow the steps above: it hides buttons that refreshTournamentButtons may just have
    // shown.
    refreshSpinAndGo();
    for (const char* path : kConfiguredButtons)
        if (m_controls.has(path))
            m_controls.btn(path).window().setEnabled(ready);
    if (m_controls.has("/btn_my_tournaments"))
        m_controls.btn("/btn_my_tournaments").window().setEnabled(loggedIn);
}

// Tells whether /btn_goto doubles as the go-to-lobby button: only when the layout has no separate
// one and the host has no details panel. It is asked anew rather than stored, as the answer rests
// on the host's current panel.
bool CLobbyActionButtons::gotoServesTournaments() {
    return !m_controls.has("/btn_goto_tournament_lobby") && !m_host.detailsPanel();
}

void CLobbyActionButtons::refreshGotoButtons(bool list, bool tournaments) {
    // Over tournaments the go-to-lobby button, or the details panel's own, stands in.
    m_controls.btn("/btn_goto").window().show(list && !(tournaments && !gotoServesTournaments()));
    if (m_controls.has("/btn_goto_tournament_lobby"))
        m_controls.btn("/btn_goto_tournament_lobby").window().show(tournaments);
}

// refreshGotoButtons has already hidden the goto buttons, so they are only disabled here; the rest
// are both hidden and disabled.
void CLobbyActionButtons::refreshNoList() {
    m_controls.btn("/btn_goto").window().setEnabled(false);
    if (m_controls.has("/btn_goto_tournament_lobby"))
        m_controls.btn("/btn_goto_tournament_lobby").window().setEnabled(false);
    showAndEnable("/btn_waitlist", false, false);
    for (const char* path : kTournamentButtons)
        showAndEnable(path, false, false);
}

void CLobbyActionButtons::refreshTournamentButtons() {
    const bool rowSelected = m_host.selectedTournamentRow() != 0;
    if (gotoServesTournaments()) {
        scl::IWindow& go = m_controls.btn("/btn_goto").window();
        go.setEnabled(rowSelected);
        // The same button serves tables, so its caption changes with the list; refreshTableButtons
        // puts the table wording back.
        go.setText(m_dialog.getString("dlg.mainlobby.btn-goto-tournament-lobby"));
    } else if (m_controls.has("/btn_goto_tournament_lobby")) {
        m_controls.btn("/btn_goto_tournament_lobby").window().setEnabled(rowSelected);
    }
    showAndEnable("/btn_waitlist", false, false);
    // A layout without the register button offers no registration under the list, and the other
    // two buttons are then left as they are.
    if (!m_controls.has("/btn_register_for_tournament"))
        return;
    const CTournamentInfoEx& selected = m_details.selected();
    const CDetailsButtonsInput input =
        tournamentButtonsInput(*m_dialog.modelBasics(), m_tournaments.registrations,
                               m_tournaments.tournaments, m_details.selectedId(), selected);
    const CDetailsButtons buttons = detailsButtons(selected, input);
    // A registered player whose last entry may enter again is offered the re-entry alone.
    const bool reEntry =
        buttons.reEntryShown && input.selected && m_controls.has("/btn_reentry_for_tournament");
    // At most one of the three buttons is left showing: re-entry alone when it applies, otherwise
    // unregister for a registered player and register for anyone else. When re-entry is offered,
    // the other two are also disabled, whatever detailsButtons allowed.
    showAndEnable("/btn_register_for_tournament", !reEntry && !input.registered,
                  !reEntry && buttons.registerEnabled);
    showAndEnable("/btn_unregister_from_tournament", !reEntry && input.registered,
                  !reEntry && buttons.unregisterEnabled);
    showAndEnable("/btn_reentry_for_tournament", reEntry, reEntry);
}

void CLobbyActionButtons::refreshTableButtons() {
    scl::IWindow& go = m_controls.btn("/btn_goto").window();
    if (gotoServesTournaments())
        go.setText(m_dialog.getString("dlg.mainlobby.btn-goto"));
    const CTableInfo* table = m_selection.selectedTable();
    // A table must be selected and no select request be pending, which keeps a second click from
    // starting another while the first is unanswered.
    go.setEnabled(
        !m_dialog.modelBasics()->pendingRequests().isRequestPending(kSelectTableRequest, 0) &&
        table);
    const CWaitListButton waitList =
        waitListButton(*m_dialog.modelBasics(), m_servers, m_tables, table);
    showAndEnable("/btn_waitlist", true, waitList.enabled);
    m_controls.btn("/btn_waitlist").window().setText(m_dialog.getString(waitList.textKey()));
    for (const char* path : kTournamentButtons)
        showAndEnable(path, false, false);
}

void CLobbyActionButtons::refreshSpinAndGo() {
    // The /btn_my_spin_tournament control marks a layout with spin-and-go support; without it
    // nothing below is touched.
    if (!m_controls.has("/btn_my_spin_tournament"))
        return;
    const bool spinPage = m_host.tournamentsShown() && m_host.section() >= kSpinAndGoSection;
    m_controls.btn("/btn_my_spin_tournament").window().show(spinPage);
    // A spin-and-go is played from its own panel: where it stands, the list's buttons step
    // aside; without it they serve the spin list as any other.
    if (!spinPage || !m_host.spinAndGoPanelPlaced())
        return;
    for (const char* path : kSpinAndGoHides)
        if (m_controls.has(path))
            m_controls.btn(path).window().show(false);
    // Without a register button refreshTournamentButtons never sets the unregister button, so it
    // is left alone here as well.
    if (m_controls.has("/btn_register_for_tournament") &&
        m_controls.has("/btn_unregister_from_tournament"))
        m_controls.btn("/btn_unregister_from_tournament").window().show(false);
}

void CLobbyActionButtons::showAndEnable(const char* path, bool shown, bool enabled) {
    if (!m_controls.has(path))
        return;
    scl::IWindow& window = m_controls.btn(path).window();
    window.show(shown);
    window.setEnabled(enabled);
}

// ---- clicks ----

bool CLobbyActionButtons::onButtonClicked(scl::IButton* button) {
    // The details panel hands its register, unregister and go-to-lobby buttons over.
    if (CMainLobbyTournamentDetailsPanel* panel = m_host.detailsPanel();
        panel && panel->ownsButton(button)) {
        // The panel's buttons are told apart by control id, not by path; an id outside these three
        // falls through to the table below.
        switch (button->window().controlId()) {
            case CMainLobbyTournamentDetailsPanel::kRegisterId:
                m_details.registerForSelected();
                return true;
            case CMainLobbyTournamentDetailsPanel::kUnregisterId:
                m_details.unregisterFromSelected();
                return true;
            case CMainLobbyTournamentDetailsPanel::kGotoLobbyId:
                gotoSelected();
                return true;
            default:
                break;
        }
    }
    using Click = void (*)(CLobbyActionButtons&);
    // Captureless lambdas turn into plain function pointers, so the table can be static and shared
    // by all instances; each handler gets its instance as the argument. A button missing from the
    // table is reported as not handled.
    static const std::pair<const char*, Click> kClicks[] = {
        {"/btn_goto", [](CLobbyActionButtons& b) { b.gotoSelected(); }},
        {"/btn_goto_tournament_lobby", [](CLobbyActionButtons& b) { b.gotoSelected(); }},
        {"/btn_waitlist", [](CLobbyActionButtons& b) { b.waitListClicked(); }},
        {"/btn_register_for_tournament",
         [](CLobbyActionButtons& b) { b.m_details.registerForSelected(); }},
        {"/btn_reentry_for_tournament", [](CLobbyActionButtons& b) { b.reEnterClicked(); }},
        {"/btn_unregister_from_tournament",
         [](CLobbyActionButtons& b) { b.m_details.unregisterFromSelected(); }},
        {"/btn_spin_and_go_rules",
         [](CLobbyActionButtons& b) { b.m_host.openEndpoint("SpinAndGoRulesURL"); }},
        {"/btn_offers", [](CLobbyActionButtons& b) { b.offersClicked(); }},
        {"/btn_wallet", [](CLobbyActionButtons& b) { b.walletClicked(); }},
        {"/btn_cashier", [](CLobbyActionButtons& b) { b.cashierClicked(); }},
        {"/btn_notifications", [](CLobbyActionButtons& b) { b.notificationsClicked(); }},
    };
    // A null button must stop here, or it could match a path for which buttonAt gives null.
    if (!button)
        return false;
    for (const auto& [path, click] : kClicks)
        if (m_controls.buttonAt(path) == button) {
            click(*this);
            return true;
        }
    return false;
}

void CLobbyActionButtons::gotoSelected() {
    if (!m_host.listShown())
        return;
    if (m_host.tournamentsShown()) {
        if (const std::uint32_t id = m_host.selectedTournamentRow())
            m_tournaments.navigation.openTournamentLobby(id,
                                                         m_host.section() >= kMyTournamentsSection);
        return;
    }
    const CTableInfo* chosen = m_selection.selectedTable();
    if (!chosen)
        return;
    // Copied so that opening works on a record of its own, even if the selection changes
    // meanwhile.
    const CTableInfo table = *chosen;
    // A fast-fold table needs a login first. If loginFirst returns true it has taken over and the
    // whole method is run again after the login, so the selection is read afresh and may be
    // another table or none by then. Other tables go straight to openTable.
    if ((table.tableFlags & table_flags::kFastFold) != 0 &&
        m_account.loginFirst([this] { gotoSelected(); }))
        return;
    m_tournaments.opener.openTable(table, 0, &m_dialog, true);
}

void CLobbyActionButtons::waitListClicked() {
    // After a login the click comes again, for the row then selected.
    if (const CTableInfo* table = m_selection.selectedTable())
        if (!m_account.loginFirst([this] { waitListClicked(); }))
            waitListButtonPressed(*table);
}

// The dynamic_cast to const void* gives the address of the complete dialog object, so the identity
// passed on is the same whichever base class the dialog is reached through.
void CLobbyActionButtons::waitListButtonPressed(const CTableInfo& table) {
    toggleWaitListAsked(m_windows, m_dialog, {m_tables, m_tableRequests}, table,
                        dynamic_cast<const void*>(&m_dialog));
}

void CLobbyActionButtons::reEnterClicked() {
    // A registered player enters once more; the registration's own checks would only tell him
    // that he is registered.
    reEnterTournamentOnceAsked(m_tournaments.navigation, m_tournaments.tournaments, m_dialog,
                               m_details.selectedId());
}

void CLobbyActionButtons::offersClicked() {
    if (!m_account.loginFirst([this] { offersClicked(); }))
        m_host.openEndpoint("OffersURL");
}

void CLobbyActionButtons::walletClicked() {
    // Kept as a lambda because it is either handed to loginFirst for later or run right away. It
    // captures only this, so it can outlast the call but needs this object alive when it runs. The
    // wallet panel is preferred; when toggleWalletPanel returns false, the wallet window is opened
    // instead.
    const auto open = [this] {
        if (!m_host.toggleWalletPanel())
            m_host.openCommandWindow(kWalletCommand);
    };
    if (!m_account.loginFirst(open))
        open();
}

void CLobbyActionButtons::cashierClicked() {
    const auto open = [this] { m_host.openCommandWindow(kCashierCommand); };
    if (!m_account.loginFirst(open))
        open();
}

void CLobbyActionButtons::notificationsClicked() {
    // Without a modal loop: the lobby goes on while the player reads it.
    m_form.warningBoxAsync(gui::notImplementedText(m_dialog), kProductTitle, {});
}

}  // namespace Zevaz::forms
