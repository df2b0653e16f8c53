/*
 * Lists granted tickets in a grid and lets one be used for a tournament or converted into money.
 * refreshTickets empties the list and sends a request; onNotification routes each reply by its
 * request's type to the handler that fills the tickets, records a ticket's tournament or shows the
 * conversion result. Cells are read from m_tickets by row, so radios and button tags must follow
 * that vector's order, and rebuildRowControls remakes them after a grid refresh. The layout
 * decides, through m_hasTournamentColumn, whether using a ticket opens a lobby or a selection
 * dialog.
 */
#include "tournaments/dialogs/TournamentTicketsDialog.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>

#include <algorithm>

#include "app/manager/TournamentNavigation.h"
#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "game/format/Placeholders.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/Currency.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/dialogs/DialogStyles.h"
#include "tournaments/dialogs/GridCells.h"
#include "tournaments/dialogs/SelectTicketTournamentDialog.h"
#include "tournaments/dialogs/TicketOrders.h"
#include "tournaments/dialogs/TicketRedemptionResultDialog.h"

namespace Zevaz::forms {

namespace {

kel::base::logging::CLogger s_log("Client.Tickets");

// Every ticket listed costs a request and a row of controls: a server's list is bounded.
constexpr std::size_t kMaxTickets = 256;

}  // namespace

CTournamentTicketsDialog::CTournamentTicketsDialog(const CTournamentPanelParts& parts,
                                                   cc::CTournamentNavigation& navigation,
                                                   cc::CGameOptions& options,
                                                   std::function<CStringUtf8()> clock)
    : CWidgetZevazDialog(parts.model, parts.pump, nullptr, false),
      m_requests(parts.requests),
      m_navigation(navigation),
      m_options(options),
      m_title(scl::IStatic::create(kind())),
      m_listCaption(scl::IStatic::create(kind())),
      m_grid(std::make_unique<scl::CGrid>(this)),
      m_redeem(scl::IButton::create(kind(), this)),
      m_refresh(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {
    setDeleteWhenFinished(false);
    m_now = std::move(clock);
    m_confirm = [this](const CStringUtf8& text, const CStringUtf8& caption) {
        return questionBox(text, caption);
    };
    // The dialog is a local object run modally, so this call returns only once it has closed. Much
    // can change meanwhile, which is why callers check afterwards that this dialog is still live.
    m_showResult = [this](const CGrantTicketInfo& ticket) {
        CTicketRedemptionResultDialog result(
            dataModel(), pump(), ticket, getString("dlg.ticket-redemption-result.success-message"));
        result.doModal(this, false);
    };
    m_select = [this](const CGrantTicketInfo& ticket) {
        CSelectTicketTournamentDialog select(tournamentPanelParts(dataModel(), pump()),
                                             m_navigation, m_options, ticket);
        select.doModal(this, false);
    };
}

CTournamentTicketsDialog::~CTournamentTicketsDialog() {
    m_radios.clear();
    m_useButtons.clear();
}

void CTournamentTicketsDialog::destroyWindow() {
    // The row controls were created with this dialog as their parent, so they are released before
    // the base class takes the window down.
    m_radios.clear();
    m_useButtons.clear();
    CWidgetZevazDialog::destroyWindow();
}

CStringUtf8 CTournamentTicketsDialog::getCaption() const {
    return getString("dlg.tournament-tickets.caption");
}

CStringUtf8 CTournamentTicketsDialog::getCaptionControlName() const {
    return getResLoader().hasNode(nodePath("/st-tournament-tickets")) ? "/st-tournament-tickets"
                                                                      : "/st-caption";
}

void CTournamentTicketsDialog::loadLayout() {
    try {
        CWidgetZevazDialog::loadLayout();
    } catch (const std::exception& e) {
        // The exception's text is used as a string key. Returning here skips the refresh and the
        // ticket request, since a failed layout may have left controls uncreated.
        errorBoxAsync(getString(e.what()), "Vostra Zevaz", {});
        closeDialog(0);
        return;
    }
    refresh();
    if (QWidget* widget = m_grid->qtWidget())
        widget->setFocus();
    refreshTickets();
}

void CTournamentTicketsDialog::createControls() {
    m_radios.clear();
    m_useButtons.clear();
    CWidgetZevazDialog::createControls();
    setText(getCaption());
    gui::CResLoader& loader = getResLoader();
    loader.createStatic(this, -1, nodePath("/st-list-of-tournament-tickets"), 0, {},
                        m_listCaption.get());
    loader.createGrid(this, kGridId, nodePath("/grid-tickets"), 0, m_grid.get());
    for (const CStringUtf8& column : m_grid->columnNames())
        m_grid->setColumnTitle(column,
                               getString("dlg.tournament-tickets.grid-tickets.hdr." + column));
    // When the use buttons sit in the last column, stretching is turned off so that the column
    // keeps its own width instead of filling the rest of the grid.
    const std::vector<CStringUtf8> columns = m_grid->columnNames();
    if (!columns.empty() && columns.back() == "use-ticket-button" && m_grid->view())
        m_grid->view()->horizontalHeader()->setStretchLastSection(false);
    // Fixed by the layout and needed before the first ticket reply. With this column, listed
    // tickets get their own tournaments request, and use buttons appear only for tickets with a
    // known tournament.
    m_hasTournamentColumn = m_grid->columnIndex("tournament-name") >= 0;
    // The redeem and refresh buttons exist only in layouts that have their nodes, so refresh()
    // tests isCreated() before it touches m_redeem.
    if (loader.hasNode(nodePath("/button-redeem-ticket")))
        loader.createButton(this, kRedeemId, nodePath("/button-redeem-ticket"),
                            kTournamentDialogButtonStyle,
                            getString("dlg.tournament-tickets.btn-redeem-ticket"), m_redeem.get());
    if (loader.hasNode(nodePath("/button-refresh")))
        loader.createButton(this, kRefreshId, nodePath("/button-refresh"),
                            kTournamentDialogButtonStyle, getString("common-string.button.refresh"),
                            m_refresh.get());
    loader.createButton(this, 0, nodePath("/button-cancel"), kTournamentDialogButtonStyle,
                        getString("common-string.button.close"), m_close.get());
    m_grid->setSortColumn("expiration-date", true);
}

// Both containers are emptied together because m_ticketTournaments is keyed by ticket id and means
// nothing without the listed tickets.
void CTournamentTicketsDialog::clearList() {
    m_tickets.clear();
    m_ticketTournaments.clear();
}

void CTournamentTicketsDialog::refreshTickets() {
    // Must be read before clearList(), because selectedRow() returns -1 once m_tickets is empty.
    // No selection is stored as row 0.
    m_rememberedRow = std::max(selectedRow(), 0);
    clearList();
    m_grid->applySort();
    if (m_requests)
        m_requests->requestGrantTicketList(self());
}

int CTournamentTicketsDialog::selectedRow() const {
    const int row = m_grid->isCreated() ? m_grid->selectedRow() : -1;
    // The grid's row is checked against m_tickets, as the two can differ between a list change and
    // the grid's refresh. Row 4 with only 3 tickets gives -1, so callers may index m_tickets with
    // any result that is not negative.
    return row >= 0 && row < static_cast<int>(m_tickets.size()) ? row : -1;
}

bool CTournamentTicketsDialog::isUsable(const CGrantTicketInfo& ticket) const {
    // The dates are compared as texts, so the clock must return the same format as expirationDate.
    // A ticket whose expiry equals the current time still counts as usable.
    return ticket.status == 'A' && !(ticket.expirationDate < m_now());
}

void CTournamentTicketsDialog::refresh() {
    CWidgetZevazDialog::refresh();
    if (m_listCaption->window().isCreated())
        m_listCaption->window().setText(
            fillPlaceholders(getString("dlg.tournament-tickets.st-list-of-tournament-tickets"),
                             {CStringUtf8::fromUInt64(m_tickets.size())}));
    if (m_redeem->window().isCreated()) {
        const int row = selectedRow();
        // The row test comes first, so that m_tickets is never indexed with -1 when nothing is
        // selected.
        const bool convertible = row >= 0 &&
                                 m_tickets[static_cast<std::size_t>(row)].isConvertible &&
                                 isUsable(m_tickets[static_cast<std::size_t>(row)]);
        m_redeem->window().setEnabled(convertible);
    }
}

void CTournamentTicketsDialog::onGrantTicketList(const CMessage* reply) {
    // After refreshTickets() the list is empty and selectedRow() gives -1, so the remembered row
    // is used. If a reply arrives while a list is still shown, the current selection wins: with
    // row 2 selected and 0 remembered, 2 is kept.
    const int remembered = selectedRow() >= 0 ? selectedRow() : m_rememberedRow;
    m_rememberedRow = 0;
    clearList();
    if (reply && reply->typeId() == kTicketListReply) {
        for (const auto& item : reply->get(keys::GrantTicketListResponse::items)) {
            if (item.second.status != 'A')
                continue;
            // Tested after the status filter, so skipped tickets take up none of the 256 places.
            // The warning appears only when a further ticket with status 'A' really is left out.
            if (m_tickets.size() == kMaxTickets) {
                KEL_LOG_WARN(s_log, "Ticket list cut at ", kMaxTickets, " tickets");
                break;
            }
            m_tickets.push_back(item.second);
            // The pending check keeps a second list reply from repeating a tournaments request
            // that is still out for the same ticket.
            if (m_hasTournamentColumn && m_requests &&
                !modelBasics()->pendingRequests().isRequestPendingWith(
                    kTournamentsRequest, item.second.id, "grantTicketId", 1))
                m_requests->requestTournamentsListForGrantTicket(item.second.id, self());
        }
    }
    // It is the row number that is carried over, not the ticket, so another ticket may end up
    // selected if the list changed. Calling onSelectionChanged directly brings the radios and the
    // redeem button in line with that row.
    const int row = reselectGridRow(*m_grid, remembered, static_cast<int>(m_tickets.size()));
    if (row >= 0)
        onSelectionChanged(m_grid.get(), row, -1);
    refresh();
}

void CTournamentTicketsDialog::onTournamentsForTicket(const CMessage& request,
                                                      const CMessage* reply) {
    // The id is taken from the request because several tickets can have requests out at once, and
    // because the reply may be null.
    const std::uint32_t ticketId =
        request.get(keys::GetTournamentsListForGrantTicket::grantTicketId);
    // Erasing first means that a null, unexpected or empty reply leaves no entry. The ticket then
    // shows the no-tournament text and gets no use button.
    m_ticketTournaments.erase(ticketId);
    if (reply && reply->typeId() == kTournamentsReply) {
        std::vector<CTournamentInfo> found;
        for (const auto& item : reply->get(keys::TournamentsListForGrantTicket::tournaments))
            found.push_back(item.second);
        if (!found.empty()) {
            // Only the best match is kept, so after sorting the first element is the ticket's
            // tournament for the cells, the sorting and the lobby.
            std::sort(found.begin(), found.end(), TicketTournamentLess());
            m_ticketTournaments[ticketId] = found.front();
        }
    }
    // The list may be sorted by one of the tournament columns, whose values have just changed.
    m_grid->applySort();
}

void CTournamentTicketsDialog::redeemSelected() {
    const int row = selectedRow();
    if (row < 0 || !m_requests)
        return;
    // A copy: the list may be loaded again while the question is up, and the ticket converted
    // is the one the player was asked about.
    const CGrantTicketInfo ticket = m_tickets[static_cast<std::size_t>(row)];
    // Converting cannot be undone: the player confirms first.
    const CStringUtf8 question = fillPlaceholders(
        getString("dlg.tournament-tickets.msg-redeem-question"),
        {ticket.name, formatFunds(ticket.amount, ticket.moneyType, true, true, false)});
    // The question runs modally and this dialog may be destroyed before it returns. The guard is
    // therefore tested after the answer and before m_requests or any other member is read.
    const QPointer<QObject> alive(qtObject());
    if (!m_confirm(question, getCaption()) || !alive || !m_requests)
        return;
    // Of the reply, onRedeemResult reads only the type and the result code, so the ticket to show
    // later has to be remembered here before the request goes out.
    m_redeemed = ticket;
    m_requests->requestConvertGrantTicket(ticket.id, self());
}

void CTournamentTicketsDialog::onRedeemResult(const CMessage* reply) {
    if (!reply || reply->typeId() != cdm::mtResult)
        return;
    // The ticket is copied and the field cleared before the result code is looked at, so a refused
    // conversion leaves no ticket behind. The local copy also stays unchanged while the modal
    // result dialog is open.
    const CGrantTicketInfo redeemed = m_redeemed;
    m_redeemed = CGrantTicketInfo();
    if (reply->get(keys::Result::resultCode) != 0)
        return;
    m_showResult(redeemed);
    // Reloads the list after a successful conversion, but only if this dialog is still live and
    // has its window once the result dialog has closed.
    if (isLiveDialog(this) && isCreated())
        refreshTickets();
}

CStringUtf8 CTournamentTicketsDialog::tournamentCell(const CTournamentInfo& tournament,
                                                     const CStringUtf8& column) const {
    return utils::TournamentsListItemPresenter(&tournament, column, *this).cellText();
}

int CTournamentTicketsDialog::getRowCount(scl::CGrid* /*grid*/) {
    return static_cast<int>(m_tickets.size());
}

CStringUtf8 CTournamentTicketsDialog::getCellValue(scl::CGrid* grid, int row,
                                                   const CStringUtf8& column) {
    if (grid != m_grid.get() || row < 0 || row >= static_cast<int>(m_tickets.size()))
        return {};
    const CGrantTicketInfo& ticket = m_tickets[static_cast<std::size_t>(row)];
    if (column == "name")
        return ticket.name;
    if (column == "price")
        return formatFunds(ticket.amount, ticket.moneyType, true, true, false);
    // Status 'E' shows the expired text whatever the date says, and so does a date already past by
    // the clock.
    if (column == "expiration-date")
        return ticket.status != 'E' && !(ticket.expirationDate < m_now())
                   ? formatDateTime(ticket.expirationDate, {})
                   : getString("dlg.tournament-tickets.expired");
    const auto found = m_ticketTournaments.find(ticket.id);
    if (column == "tournament-name")
        return found == m_ticketTournaments.end()
                   ? getString("dlg.tournament-tickets.no-tournament")
                   : tournamentCell(found->second, "tournament");
    if (column == "start-date")
        return found == m_ticketTournaments.end() ? CStringUtf8()
                                                  : tournamentCell(found->second, "start");
    return {};
}

void CTournamentTicketsDialog::onSortChanged(scl::CGrid* /*grid*/, const CStringUtf8& column,
                                             bool ascending) {
    const TicketColumnLess less(
        column, ascending, &m_ticketTournaments,
        [this](const CTournamentInfo& t) { return tournamentCell(t, "tournament"); });
    // Sorting the vector itself is what reorders the grid, as getCellValue reads it by row. Radios
    // and button tags made earlier still carry the old row numbers until rebuildRowControls runs.
    std::sort(m_tickets.begin(), m_tickets.end(), less);
}

void CTournamentTicketsDialog::onSelectionChanged(scl::CGrid* /*grid*/, int row, int /*previous*/) {
    checkRadioRow(row);
    refresh();
}

// Checks the radio at this row and unchecks the others. Passing -1 matches no index and so clears
// them all.
void CTournamentTicketsDialog::checkRadioRow(int row) {
    for (std::size_t i = 0; i < m_radios.size(); ++i)
        if (m_radios[i]->window().isCreated())
            m_radios[i]->setChecked(static_cast<int>(i) == row, false);
}

void CTournamentTicketsDialog::onAfterRefresh(scl::CGrid* grid) {
    if (grid == m_grid.get())
        rebuildRowControls();
}

void CTournamentTicketsDialog::rebuildRowControls() {
    gui::CResLoader& loader = getResLoader();
    if (m_grid->columnIndex("radio-button") >= 0) {
        // Radios are remade one per ticket, which keeps a radio's index equal to its row.
        // checkRadioRow and onCheckBoxClicked both depend on that.
        m_radios.clear();
        if (loader.hasNode(nodePath("/chk-radio-button"))) {
            for (std::size_t row = 0; row < m_tickets.size(); ++row) {
                m_radios.push_back(scl::ICheckBox::create(kind(), this));
                scl::ICheckBox& radio = *m_radios.back();
                loader.createCheckBox(this, kRadioId, nodePath("/chk-radio-button"),
                                      kTournamentDialogRadioStyle, {}, &radio);
                placeInGridCell(*m_grid, static_cast<int>(row), "radio-button", radio.window(),
                                radio.images().cellWidth(), radio.images().cellHeight());
            }
        }
    }
    m_useButtons.clear();
    for (std::size_t row = 0; row < m_tickets.size(); ++row) {
        const CGrantTicketInfo& ticket = m_tickets[row];
        if (m_hasTournamentColumn && m_ticketTournaments.count(ticket.id) == 0)
            continue;
        m_useButtons.push_back(scl::IButton::create(kind(), this));
        scl::IButton& use = *m_useButtons.back();
        loader.createButton(this, kUseId, nodePath("/btn-use-ticket"), kTournamentDialogButtonStyle,
                            getString("dlg.tournament-tickets.btn-use-ticket"), &use);
        // Skipped tickets make a button's index differ from its row, so the row travels in the
        // tag. With three tickets of which the middle one has no tournament, the buttons at
        // indexes 0 and 1 carry the tags 0 and 2.
        use.window().setControlTag(CStringUtf8::fromUInt64(row));
        use.window().setEnabled(isUsable(ticket));
        const scl::CPosition frame = use.window().getFrameRect();
        // A button that could not be placed in its cell is hidden, so that it does not stay
        // visible outside the grid's column.
        if (!placeInGridCell(*m_grid, static_cast<int>(row), "use-ticket-button", use.window(),
                             frame.w, frame.h))
            use.window().show(false);
    }
    checkRadioRow(selectedRow());
}

void CTournamentTicketsDialog::onCheckBoxClicked(scl::ICheckBox* box) {
    for (std::size_t i = 0; i < m_radios.size(); ++i) {
        if (m_radios[i].get() != box)
            continue;
        // Checking the row again, rather than trusting the click, leaves exactly this radio
        // checked even when it was checked before. The grid's selection is then moved to match.
        checkRadioRow(static_cast<int>(i));
        if (i < m_tickets.size())
            m_grid->selectRow(static_cast<int>(i));
    }
    refresh();
}

void CTournamentTicketsDialog::onButtonClicked(scl::IButton* button) {
    switch (button->window().controlId()) {
        case kRefreshId:
            refreshTickets();
            break;
        case kRedeemId:
            redeemSelected();
            break;
        case kUseId:
            // Using a ticket can reload the list, and a grid refresh clears m_useButtons along
            // with the clicked button. Posting the work lets the click handler return first.
            postTask([this, button] { onUseTicketTask(button); }, true);
            break;
        default:
            break;
    }
}

void CTournamentTicketsDialog::onUseTicketTask(scl::IButton* button) {
    // The list may have been rebuilt between the click and this task. The pointer is only compared
    // until it is found among the present buttons, and an unknown one ends the task.
    const auto found = std::find_if(m_useButtons.begin(), m_useButtons.end(),
                                    [button](const auto& b) { return b.get() == button; });
    if (found == m_useButtons.end())
        return;
    std::size_t row = 0;
    try {
        // The tag holds the row in decimal, as written by rebuildRowControls. A tag that does not
        // parse throws, and the click is then dropped.
        row = (*found)->window().controlTag().toUInt32(10);
    } catch (const std::exception&) {
        return;
    }
    if (row < m_radios.size())
        checkRadioRow(static_cast<int>(row));
    if (row >= m_tickets.size())
        return;
    m_grid->selectRow(static_cast<int>(row));
    useTicket(m_tickets[row]);
}

void CTournamentTicketsDialog::useTicket(const CGrantTicketInfo& ticket) {
    // With tournaments already known per ticket, the best one's lobby opens directly and the list
    // is not reloaded. A ticket whose entry has gone since the button was made does nothing.
    if (m_hasTournamentColumn) {
        const auto found = m_ticketTournaments.find(ticket.id);
        if (found != m_ticketTournaments.end())
            m_navigation.openTournamentLobby(found->second.id, false);
        return;
    }
    // The argument refers to an element of m_tickets, which a reload during the modal selection
    // would invalidate. The copy keeps the ticket valid throughout.
    const CGrantTicketInfo copy = ticket;
    m_select(copy);
    if (isLiveDialog(this) && isCreated())
        refreshTickets();
}

void CTournamentTicketsDialog::onNotification(const cdm::CNotification* notification) {
    const cdm::IDataModelBasics* model = modelBasics();
    if (notification->kind() == cdm::ntAuthorizationStateUpdated && model) {
        // Signing in loads the list unless a request for it is already out. Signing out empties
        // the list, and applySort() is then called on the grid.
        if (model->session().loggedIn) {
            if (!model->pendingRequests().isRequestPending(kTicketListRequest, 0))
                refreshTickets();
        } else {
            clearList();
            m_grid->applySort();
        }
    } else if (notification->kind() == cdm::ntResponse && sink().isAddressed(notification) &&
               notification->request()) {
        const CMessage& request = *notification->request();
        // Routing goes by the request's type, so a handler also runs when its reply is null. The
        // ticket list handler then clears the list, while the conversion handler returns at once.
        switch (request.typeId()) {
            case kTicketListRequest:
                onGrantTicketList(notification->reply());
                break;
            case kConvertRequest:
                onRedeemResult(notification->reply());
                break;
            case kTournamentsRequest:
                onTournamentsForTicket(request, notification->reply());
                break;
            default:
                break;
        }
    }
    CWidgetZevazDialog::onNotification(notification);
    if (isLiveDialog(this) && isCreated())
        refresh();
}

}  // namespace Zevaz::forms
