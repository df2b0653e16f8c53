// The extended lobby's action buttons: their states by the shared rules, and the wait list and
// spin-and-go rules they run.

#include "lobby/extended/ExtendedActionButtons.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "app/manager/AppWebServices.h"
#include "config/MiniConfig.h"
#include "controls/button/Button.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/extended/ExtendedAccount.h"
#include "lobby/extended/ExtendedGridEvents.h"
#include "lobby/extended/ExtendedLobbyTabs.h"
#include "lobby/shared/LobbyActionRules.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/LobbyTournamentDetails.h"
#include "lobby/shared/TournamentDetails.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The request number looked up among the pending requests to keep the go-to button disabled while
// a table selection is still under way.
constexpr std::int32_t kSelectTableRequest = 9;

bool isHttpAddress(const CStringUtf8& url) {
    const std::string text(url.c_str(), url.byteSize());
    for (const char* scheme : {"http://", "https://"}) {
        const std::size_t n = std::strlen(scheme);
        if (text.size() > n && text.compare(0, n, scheme) == 0 && text[n] != '/')
            return true;
    }
    return false;
}

}  // namespace

// Only stores its collaborators; no button changes until refresh() runs.
CExtendedActionButtons::CExtendedActionButtons(
    IExtendedActionButtonsHost& host, CLobbyControls& controls, const CExtendedLobbyTabs& tabs,
    CExtendedGridEvents& gridEvents, CLobbyTournamentDetails& details, CExtendedAccount& account,
    Parts parts, gui::CWidgetZevazDialog& lobby)
    : m_host(host),
      m_controls(controls),
      m_tabs(tabs),
      m_gridEvents(gridEvents),
      m_details(details),
      m_account(account),
      m_parts(parts),
      m_lobby(lobby) {}

// ---- states ----

void CExtendedActionButtons::refresh() {
    // Both views are read once, so the visibility set here and the branch taken below agree. Each
    // button is looked up with has() before btn(), since a layout may leave it out.
    const bool spinTab = m_tabs.isSpinAndGoView();
    const bool tournaments = m_tabs.isTournamentsView();
    if (m_controls.has("/btn_spin_and_go_rules"))
        m_controls.btn("/btn_spin_and_go_rules").window().show(spinTab);
    // Visibility of this button is decided here alone; the two branches below set just its text
    // and enabled state.
    if (m_controls.has("/btn_goto"))
        m_controls.btn("/btn_goto").window().show(tournaments && !spinTab);
    if (tournaments)
        refreshTournamentButtons(spinTab);
    else
        refreshTableButtons();
}

// Works with no row selected too: the null table disables the go-to button and is handed on to the
// wait list rule as it is.
void CExtendedActionButtons::refreshTableButtons() {
    const cdm::IDataModelBasics& basics = *m_lobby.modelBasics();
    const CTableInfo* table = m_gridEvents.selectedTable();
    if (m_controls.has("/btn_goto")) {
        scl::IWindow& go = m_controls.btn("/btn_goto").window();
        go.setText(m_lobby.getString("dlg.mainlobby.btn-goto"));
        // Needs both a selected row and no pending selection request, so a second click can't
        // start another selection while the first is unanswered.
        go.setEnabled(!basics.pendingRequests().isRequestPending(kSelectTableRequest, 0) && table);
    }
    // One result supplies both the enabled state and the text key, so the label and the state
    // describe the same situation.
    const CWaitListButton waitList = waitListButton(basics, m_parts.servers, m_parts.tables, table);
    showAndEnable("/btn_waitlist", true, waitList.enabled);
    if (m_controls.has("/btn_waitlist"))
        m_controls.btn("/btn_waitlist").window().setText(m_lobby.getString(waitList.textKey()));
    // Each refresh runs one branch only, so this one must hide the tournament buttons; otherwise
    // they would stay visible after a switch from the tournaments view.
    showAndEnable("/btn_register_for_tournament", false, false);
    showAndEnable("/btn_unregister_from_tournament", false, false);
}

// The counterpart for the tournaments view: it replaces the go-to text and hides the wait list
// button that the table branch shows.
void CExtendedActionButtons::refreshTournamentButtons(bool spinTab) {
    if (m_controls.has("/btn_goto")) {
        scl::IWindow& go = m_controls.btn("/btn_goto").window();
        go.setEnabled(m_host.rowSelected());
        go.setText(m_lobby.getString("dlg.mainlobby.btn-goto-tournament-lobby"));
    }
    showAndEnable("/btn_waitlist", false, false);
    const CTournamentInfoEx& selected = m_details.selected();
    const CDetailsButtonsInput input =
        tournamentButtonsInput(*m_lobby.modelBasics(), m_parts.registrations, m_parts.tournaments,
                               m_details.selectedId(), selected);
    // Registration picks which of the two buttons is visible, so they never show together, and the
    // spin-and-go tab shows neither. Whether the visible one can be clicked comes separately from
    // detailsButtons: an unregistered player may see a disabled register button.
    const CDetailsButtons buttons = detailsButtons(selected, input);
    // The spin-and-go tab plays from its own panel.
    showAndEnable("/btn_register_for_tournament", !input.registered && !spinTab,
                  buttons.registerEnabled);
    showAndEnable("/btn_unregister_from_tournament", input.registered && !spinTab,
                  buttons.unregisterEnabled);
}

// Does nothing when the layout has no such button, so callers can name any path without checking
// first. The enabled state is set even on a hidden button.
void CExtendedActionButtons::showAndEnable(const char* path, bool shown, bool enabled) {
    if (!m_controls.has(path))
        return;
    scl::IWindow& window = m_controls.btn(path).window();
    window.show(shown);
    window.setEnabled(enabled);
}

// ---- commands ----

void CExtendedActionButtons::toggleWaitList() {
    // Repeats the view check at click time rather than relying on the button being hidden, because
    // a click can also be replayed after a login.
    if (m_tabs.isTournamentsView())
        return;
    const CTableInfo* row = m_gridEvents.selectedTable();
    if (!row)
        return;
    // Copies the record so that the steps below no longer depend on the grid's pointer, whatever
    // happens to its rows during the login check.
    const CTableInfo table = *row;
    // Logged out, the click comes again after the login.
    if (m_account.loginFirst([this] { m_host.clickAgain("/btn_waitlist"); }))
        return;
    // Reached only when no login was needed. After a login the replayed click runs this method
    // from the top and reads the selected row again, so it acts on the row selected then, not on
    // this copy.
    toggleWaitListAsked(m_parts.windows, m_lobby, {m_parts.tables, m_parts.tableRequests}, table,
                        static_cast<const gui::IZevazDialog*>(&m_lobby));
}

void CExtendedActionButtons::showSpinAndGoRules() {
    // The address comes from the client configuration; one that fails the check below is dropped
    // silently, and the click then has no visible effect.
    const CStringUtf8 url =
        m_lobby.modelBasics()->clientConfig().endpointUrl("SpinAndGoRulesURL", false);
    // Only a web address with a host opens in the browser.
    if (isHttpAddress(url))
        m_parts.webServices.openWebPage(url);
}

}  // namespace Zevaz::forms
