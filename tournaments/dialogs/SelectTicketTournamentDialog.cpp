/*
 * Lists the tournaments that one granted ticket can enter and registers the player in the one
 * chosen. The list is requested by refreshTournaments and comes back through onNotification to
 * onTournamentsList, which keeps the received records in m_records and the indexes of the
 * displayed ones in m_rows. Selecting a row makes m_details follow that tournament; its full
 * information arrives later in onLobbyTournamentInfo and replaces the row's record. Registration
 * waits for that information, then asks for confirmation and goes through the navigation. Grid
 * selection, radio buttons and m_details have to name the same tournament, so selection changes
 * pass through onSelectionChanged.
 */
#include "tournaments/dialogs/SelectTicketTournamentDialog.h"

#include <algorithm>

#include "app/manager/TournamentNavigation.h"
#include "base/text/HtmlText.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "lobby/filters/Filters.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/Currency.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/common/PlainText.h"
#include "tournaments/dialogs/DialogStyles.h"
#include "tournaments/dialogs/GridCells.h"
#include "tournaments/dialogs/RegisterForTournamentDialog.h"

namespace Zevaz::forms {

CSelectTicketTournamentDialog::CSelectTicketTournamentDialog(const CTournamentPanelParts& parts,
                                                             cc::CTournamentNavigation& navigation,
                                                             cc::CGameOptions& options,
                                                             const CGrantTicketInfo& ticket)
    : CWidgetZevazDialog(parts.model, parts.pump, nullptr, false),
      m_tournaments(parts.tournaments),
      m_queries(parts.queries),
      m_requests(parts.requests),
      m_navigation(navigation),
      m_options(options),
      m_ticket(ticket),
      m_selectCaption(scl::IStatic::create(kind())),
      m_listCaption(scl::IStatic::create(kind())),
      m_description(scl::IStatic::create(kind())),
      m_grid(std::make_unique<scl::CGrid>(this)),
      m_register(scl::IButton::create(kind(), this)),
      m_refresh(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)),
      m_info(scl::IButton::create(kind(), this)),
      m_details(
          modelBasics(), parts.tournaments, navigation, [this] { return self(); },
          [this] {
              // Looked up again at each call, so m_details gets the tournament selected at that
              // moment. An id of 0 means that no row is selected.
              const CTournamentInfo* record = rowRecord(selectedRow());
              return record ? record->id : 0u;
          }) {
    setDeleteWhenFinished(false);
    // The confirmation is held as a function object, so registerSelected depends only on its
    // result and not on how the dialog is run.
    m_askRegister = [this](CRegisterForTournamentDialog& dialog) {
        return dialog.doModal(this, false);
    };
}

// Members are destroyed only after this body has run, so the details are stopped and the radios
// removed while the grid and the other controls still exist.
CSelectTicketTournamentDialog::~CSelectTicketTournamentDialog() {
    m_details.stop();
    m_radios.clear();
}

// The radios are created inside this dialog's window, so they are removed before the base class
// destroys it.
void CSelectTicketTournamentDialog::destroyWindow() {
    m_details.stop();
    m_radios.clear();
    CWidgetZevazDialog::destroyWindow();
}

CStringUtf8 CSelectTicketTournamentDialog::getCaption() const {
    return getString("dlg.select-ticket-tournament.st-caption");
}

void CSelectTicketTournamentDialog::loadLayout() {
    // When this returns false the rest is skipped, so no list is requested for a dialog that has
    // no layout.
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    // No tournaments are loaded yet, so this first refresh leaves the register and info buttons
    // disabled.
    refresh();
    if (QWidget* widget = m_grid->qtWidget())
        widget->setFocus();
    refreshTournaments();
}

void CSelectTicketTournamentDialog::createControls() {
    // Radios left from an earlier creation belong to the earlier grid; rebuildRadios makes new
    // ones for the rows.
    m_radios.clear();
    CWidgetZevazDialog::createControls();
    setText(getString("dlg.select-ticket-tournament.caption"));
    gui::CResLoader& loader = getResLoader();
    loader.createStatic(
        this, -1, nodePath("/st-select-tournament"), 0,
        fillPlaceholders(getString("dlg.select-ticket-tournament.st-select-tournament"), {""}),
        m_selectCaption.get());
    loader.createStatic(this, -1, nodePath("/st-list-of-tournaments"), 0,
                        getString("dlg.select-ticket-tournament.st-list-of-tournaments"),
                        m_listCaption.get());
    loader.createStatic(this, -1, nodePath("/st-tournament-description"), 0, {},
                        m_description.get());
    // The comment is the room's text: shown as it stands.
    showAsPlainText(*m_description);
    // When the controls are created again while a tournament's details are already held, its
    // comment is put back. An id of 0 means there are none, and the text stays empty.
    m_description->window().setText(m_details.details().id != 0
                                        ? tournamentComment(m_details.details()) + "\n"
                                        : CStringUtf8());
    loader.createGrid(this, kGridId, nodePath("/grid-tournaments"), 0, m_grid.get());
    // Each title is found by the column's own name: "buy-in" takes the string whose key ends in
    // "hdr.buy-in". A column added to the layout therefore needs a string with the matching key.
    for (const CStringUtf8& column : m_grid->columnNames())
        m_grid->setColumnTitle(
            column, getString("dlg.select-ticket-tournament.tournaments-grid.hdr." + column));
    // The ids given here are the ones onButtonClicked switches on. The close button's 0 has no
    // case there and falls to the default branch.
    const struct {
        scl::IButton* button;
        int id;
        const char* path;
        const char* key;
    } buttons[] = {
        {m_register.get(), kRegisterId, "/button-register",
         "dlg.select-ticket-tournament.btn-register"},
        {m_refresh.get(), kRefreshId, "/button-refresh", "common-string.button.refresh"},
        {m_close.get(), 0, "/button-cancel", "common-string.button.close"},
        {m_info.get(), kInfoId, "/button-info", "dlg.select-ticket-tournament.btn-info"},
    };
    for (const auto& b : buttons)
        loader.createButton(this, b.id, nodePath(b.path), kTournamentDialogButtonStyle,
                            getString(b.key), b.button);
    m_grid->setSortColumn("tournamentId", true);
}

// The grid can still report a row after m_rows was emptied or became shorter, so its number is
// checked against m_rows. With three rows, a reported row of 5 gives -1, the same as no selection
// or a grid not yet created.
int CSelectTicketTournamentDialog::selectedRow() const {
    const int row = m_grid->isCreated() ? m_grid->selectedRow() : -1;
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
}

// A grid row is a position in m_rows, which in turn holds an index into m_records: with m_rows {2,
// 0}, row 0 is m_records[2]. Callers test for null, as they may pass -1. The pointer leads into
// m_records and must not be kept across a clear or refill of it.
const CTournamentInfo* CSelectTicketTournamentDialog::rowRecord(int row) const {
    return tournamentAtRow(m_records, m_rows, row);
}

void CSelectTicketTournamentDialog::refreshTournaments() {
    // Has to come before the clearing, because with m_rows empty selectedRow can only return -1.
    // Without a selection, row 0 is remembered.
    m_rememberedRow = std::max(selectedRow(), 0);
    m_records.clear();
    m_rows.clear();
    m_grid->applySort();
    // self() goes with the request because onNotification handles only responses addressed to this
    // dialog.
    if (m_requests)
        m_requests->requestTournamentsListForGrantTicket(m_ticket.id, self());
}

// Replaces the whole list. A null reply or one of another type leaves it empty, and refresh then
// disables the buttons that need a row.
void CSelectTicketTournamentDialog::onTournamentsList(const CMessage* reply) {
    // After refreshTournaments there are no rows, so the row stored there is used: if row 4 was
    // selected before, selectedRow is now -1 and 4 is taken. Must be read before m_rows is cleared
    // below.
    const int remembered = selectedRow() >= 0 ? selectedRow() : m_rememberedRow;
    m_rememberedRow = 0;
    m_records.clear();
    m_rows.clear();
    if (reply && reply->typeId() == kTournamentsReply)
        for (const auto& item : reply->get(keys::TournamentsListForGrantTicket::tournaments))
            m_records.push_back(item.second);
    utils::TTFilter filter("", false, '_', false);
    filter.rebuildDerivedSets();
    // Rejected tournaments stay in m_records and merely get no row, so the two indexes differ. If
    // the second of three records is rejected, m_rows becomes {0, 2} and grid row 1 shows record
    // 2.
    for (std::size_t i = 0; i < m_records.size(); ++i)
        if (filter.acceptsTournament(m_records[i]))
            m_rows.push_back(i);
    const int row = reselectGridRow(*m_grid, remembered, static_cast<int>(m_rows.size()));
    // Called directly so that m_details follows the reselected row whether or not the grid reports
    // the change itself.
    if (row >= 0)
        onSelectionChanged(m_grid.get(), row, -1);
    refresh();
}

// Common path for a new selection, whether it comes from the grid, a radio button or a reloaded
// list. A row without a record passes id 0 to m_details, and when select returns false the radios
// and the description stay as they are.
void CSelectTicketTournamentDialog::onSelectionChanged(scl::CGrid* /*grid*/, int row,
                                                       int /*previous*/) {
    const CTournamentInfo* record = rowRecord(row);
    if (!m_details.select(record ? record->id : 0))
        return;
    for (std::size_t i = 0; i < m_radios.size(); ++i)
        m_radios[i]->setChecked(static_cast<int>(i) == row, false);
    // The comment of the previous tournament is removed at once. The new one is written when
    // onLobbyTournamentInfo receives the full information, so the two are never mixed up in
    // between.
    if (m_description->window().isCreated()) {
        m_description->window().setText({});
        m_description->control().setToolTip({});
    }
    refresh();
}

// Takes in the full information for the selected tournament. A message that finds no row selected,
// or that m_details does not take, changes nothing here.
void CSelectTicketTournamentDialog::onLobbyTournamentInfo(const CMessage& message) {
    const int row = selectedRow();
    const CTournamentInfo* record = rowRecord(row);
    if (!record || !m_details.take(message))
        return;
    CTournamentInfoEx& fetched = m_details.details();
    // The ticket name comes from the list reply, and the next line overwrites the whole record. It
    // is carried over first because getCellValue shows it in the prize column.
    fetched.grantTicketTName = record->grantTicketTName;
    m_records[m_rows[static_cast<std::size_t>(row)]] = fetched;
    // The new values may change the row's place in the current sort order.
    m_grid->applySort();
    if (m_description->window().isCreated()) {
        const CStringUtf8& comment = tournamentComment(fetched);
        // The room's text: an ampersand in it is no mnemonic.
        m_description->window().setText(captionDisplayText(comment + "\n"));
        m_description->control().setToolTip(kel::base::literalToolTip(comment));
    }
    // Continues a registration that registerSelected put off until this information arrived.
    if (hasPendingAction())
        runPendingAction();
}

// May run twice for one click. Without the full information, the first run asks for it and stores
// itself as the pending action; onLobbyTournamentInfo then runs it again, and this time
// hasDetailsOf lets it pass. Further clicks while an action is pending do not ask again.
void CSelectTicketTournamentDialog::registerSelected() {
    const CTournamentInfo* record = rowRecord(selectedRow());
    if (!record || !m_queries)
        return;
    if (!m_details.hasDetailsOf(record->id)) {
        // Registration goes on once the tournament's full information is here.
        if (!hasPendingAction()) {
            m_details.ask(record->id);
            setHandler([this] { registerSelected(); });
        }
        return;
    }
    // Taken as a copy, because m_details can receive another message or selection while the modal
    // confirmation is open, and the registration must be for the tournament the player confirmed.
    const CTournamentInfoEx info = m_details.details();
    CRegisterForTournamentDialog dialog(tournamentRegistrationParts(dataModel(), pump()), m_options,
                                        info, m_ticket, 0);
    const int result = m_askRegister(dialog);
    // This dialog may have gone away while the confirmation was open, so isLiveDialog is tested
    // before any member is used again.
    if (result != 1 || !isLiveDialog(this))
        return;
    // Asked after the confirmation, since the player may have become registered in the meantime.
    // In that case a message is shown and no request is sent.
    if (m_queries->isRegisteredInTournament(info.id)) {
        infoBox(
            fillPlaceholders(
                getString("dlg.tournament-lobby.msg-tournament-registration.already-registered"),
                {info.name, CStringUtf8::fromUInt32(info.id),
                 formatFunds(info.buyIn, info.MT, true, true, false)}),
            getString("dlg.tournament-lobby.msg-tournament-registration"));
        return;
    }
    m_navigation.registerInTournamentEx(info, 0, m_ticket.id, this, dialog.useCurrencyConversion,
                                        dialog.exchangeRate.cf, dialog.exchangeRate.er,
                                        dialog.exchangeRate.prec);
}

void CSelectTicketTournamentDialog::refresh() {
    CWidgetZevazDialog::refresh();
    const bool selected = selectedRow() >= 0;
    // Both actions work on the selected record, so they are offered only while there is one.
    for (scl::IButton* button : {m_register.get(), m_info.get()})
        if (button->window().isCreated())
            button->window().setEnabled(selected);
}

int CSelectTicketTournamentDialog::getRowCount(scl::CGrid* /*grid*/) {
    // Counts the rows that passed the filter, not the records received.
    return static_cast<int>(m_rows.size());
}

CStringUtf8 CSelectTicketTournamentDialog::getCellValue(scl::CGrid* grid, int row,
                                                        const CStringUtf8& column) {
    const CTournamentInfo* record = grid == m_grid.get() ? rowRecord(row) : nullptr;
    // The radio column has no text, as rebuildRadios places a control in its cells.
    if (!record || column == "radio-button")
        return {};
    // Entry method 'T' needs a ticket, as in registerState, so the name of this ticket is shown in
    // place of an amount.
    if (column == "buy-in" && record->entryMethod == 'T')
        return m_ticket.name;
    if (column == "prize" && !record->grantTicketTName.isEmpty())
        return record->grantTicketTName;
    return utils::TournamentsListItemPresenter(record, column, *this).cellText();
}

void CSelectTicketTournamentDialog::onSortChanged(scl::CGrid* grid, const CStringUtf8& column,
                                                  bool ascending) {
    sortTournamentRows(*grid, "radio-button", m_records, m_rows, column, ascending, *this, false);
}

// Works on the grid's selected row; the row passed in is not used.
void CSelectTicketTournamentDialog::onRowDoubleClicked(scl::CGrid* /*grid*/, int /*row*/,
                                                       int /*column*/) {
    m_details.stop();
    registerSelected();
}

// The rows may have changed in number or place, so the radios are made anew after each refresh of
// the grid.
void CSelectTicketTournamentDialog::onAfterRefresh(scl::CGrid* grid) {
    if (grid == m_grid.get())
        rebuildRadios();
}

// Creates one radio per row in row order, so that m_radios[i] belongs to grid row i;
// onSelectionChanged and onCheckBoxClicked depend on this. A layout without the radio node gets
// none, and the loops over m_radios then do nothing.
void CSelectTicketTournamentDialog::rebuildRadios() {
    m_radios.clear();
    gui::CResLoader& loader = getResLoader();
    if (!loader.hasNode(nodePath("/chk-radio-button")))
        return;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        m_radios.push_back(scl::ICheckBox::create(kind(), this));
        scl::ICheckBox& radio = *m_radios.back();
        loader.createCheckBox(this, kRadioId, nodePath("/chk-radio-button"),
                              kTournamentDialogRadioStyle, {}, &radio);
        // Comes after createCheckBox, because the size of the cell is taken from the control's
        // images.
        placeInGridCell(*m_grid, static_cast<int>(row), "radio-button", radio.window(),
                        radio.images().cellWidth(), radio.images().cellHeight());
    }
    // The radios are new, so the current selection has to be marked on them again.
    const int selected = selectedRow();
    for (std::size_t i = 0; i < m_radios.size(); ++i)
        m_radios[i]->setChecked(static_cast<int>(i) == selected, false);
}

// The controls are check boxes and do not exclude one another, so the clicked one is set and the
// others are cleared here. Clicking the one already chosen leaves it checked.
void CSelectTicketTournamentDialog::onCheckBoxClicked(scl::ICheckBox* box) {
    for (std::size_t i = 0; i < m_radios.size(); ++i) {
        if (m_radios[i].get() != box)
            continue;
        for (std::size_t j = 0; j < m_radios.size(); ++j)
            m_radios[j]->setChecked(j == i, false);
        // m_rows can be emptied while the old radios are still there, so the index is checked
        // before it is used as a grid row.
        if (i < m_rows.size()) {
            m_grid->selectRow(static_cast<int>(i));
            onSelectionChanged(m_grid.get(), static_cast<int>(i), -1);
        }
    }
}

void CSelectTicketTournamentDialog::onButtonClicked(scl::IButton* button) {
    switch (button->window().controlId()) {
        case kRegisterId:
            registerSelected();
            break;
        case kRefreshId:
            refreshTournaments();
            break;
        case kInfoId:
            if (const CTournamentInfo* record = rowRecord(selectedRow()))
                m_navigation.openTournamentLobby(record->id, false);
            break;
        default:
            break;
    }
}

// Each case leaves the switch with break and not with return, so the base class also receives
// every notification, including those handled here.
void CSelectTicketTournamentDialog::onNotification(const cdm::CNotification* notification) {
    const cdm::IDataModelBasics* model = modelBasics();
    switch (notification->kind()) {
        case cdm::ntTournamentUpdated: {
            if (!m_tournaments)
                break;
            const std::uint32_t id = notification->objectId();
            for (CTournamentInfo& record : m_records) {
                if (record.id != id)
                    continue;
                // The store's record replaces the whole entry, so the ticket name from the list
                // reply is saved and put back.
                const CStringUtf8 ticketName = record.grantTicketTName;
                record = m_tournaments->getTournamentInfo(id);
                record.grantTicketTName = ticketName;
                m_grid->applySort();
                break;
            }
            break;
        }
        case cdm::ntAuthorizationStateUpdated:
            // Logging out empties the list. Any other change of the authorization state reloads
            // it, unless a list request is already on its way.
            if (model && !model->session().loggedIn) {
                m_records.clear();
                m_rows.clear();
                m_grid->applySort();
            } else if (model &&
                       !model->pendingRequests().isRequestPending(kTournamentsRequest, 0)) {
                refreshTournaments();
            }
            break;
        case cdm::ntMessage:
            if (CSelectedTournamentDetails::isInfoMessage(notification->reply()))
                onLobbyTournamentInfo(*notification->reply());
            break;
        case cdm::ntResponse: {
            const CMessage* request = notification->request();
            // Responses to requests made elsewhere are left to the base class; otherwise another
            // window's registration could close this dialog.
            if (!request || !sink().isAddressed(notification))
                break;
            if (request->typeId() == kRegisterRequest) {
                const CMessage* reply = notification->reply();
                // Only a result code of 0 closes the dialog. After any other reply it stays open
                // with its list and selection.
                if (reply && reply->typeId() == cdm::mtResult &&
                    reply->get(keys::Result::resultCode) == 0)
                    closeDialog(0);
            } else if (request->typeId() == kTournamentsRequest) {
                onTournamentsList(notification->reply());
            }
            break;
        }
        default:
            break;
    }
    CWidgetZevazDialog::onNotification(notification);
    // closeDialog or the base handler may have ended the dialog, so it must still be live before
    // isCreated and refresh are called on it.
    if (isLiveDialog(this) && isCreated())
        refresh();
}

}  // namespace Zevaz::forms
