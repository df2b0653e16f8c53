/*
 * Searches for a player by nick and shows the tables found as grid rows, in two steps tied
 * together by a request number. searchNick clears the rows and sends the request; the update
 * notification with the same number then rebuilds them from the two stores. m_rows is what the
 * grid shows and sorts, m_found keeps the result with the player's id, and refresh derives the
 * buttons' state from both. A reply of another kind to the same request ends in a warning box.
 */
#include "lobbydialogs/playersearch/PlayerSearchDialog.h"

#include <algorithm>

#include "app/manager/AppWebServices.h"
#include "app/manager/TableOpener.h"
#include "config/MiniConfig.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/lobby/PlayerTablesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TablesStore.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobbydialogs/common/ButtonStyles.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tournaments/tabs/TabHelpers.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The row of a search that found no table: the presenter shows the nick and "none".
CTableInfo placeholderRow() {
    // Table id 0 marks a row without a table. The row must exist all the same: playerShown needs a
    // non-empty m_rows, so without it a player found at no table could be neither invited nor
    // viewed.
    CTableInfo row;
    row.tableId = 0;
    row.name = CStringUtf8();
    row.GT = 0;
    row.PType = 'F';
    row.MT = '_';
    row.smallBlind = 0;
    row.bigBlind = 0;
    row.seats = 0;
    return row;
}

}  // namespace

// The stores, the opener and the web services are held by reference and must outlive the dialog;
// the invitation parts and the nick are copies. The nick is only remembered here, and loadLayout
// starts the search for it.
CPlayerSearchDialog::CPlayerSearchDialog(const CInvitationParts& parts,
                                         const cdm::CPlayerTablesStore& playerTables,
                                         const cdm::CTablesStore& tables, cc::CTableOpener& opener,
                                         cc::CAppWebServices& web, const CStringUtf8& initialNick)
    : CWidgetZevazDialog(parts.model, parts.pump, nullptr, true),
      m_invitation(parts),
      m_playerTables(playerTables),
      m_tables(tables),
      m_opener(opener),
      m_web(web),
      m_initialNick(initialNick),
      m_findLabel(scl::IStatic::create(kind())),
      m_nick(scl::IEdit::create(kind(), this)),
      m_nickLabel(scl::IStatic::create(kind())),
      m_find(scl::IButton::create(kind(), this)),
      m_resultLabel(scl::IStatic::create(kind())),
      m_grid(std::make_unique<scl::CGrid>(this)),
      m_invite(scl::IButton::create(kind(), this)),
      m_view(scl::IButton::create(kind(), this)),
      m_takeSeat(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {}

// Releases the server reference if onClose has not done so; onClose also empties m_server, which
// keeps it from being released twice.
CPlayerSearchDialog::~CPlayerSearchDialog() {
    if (m_server)
        m_server->release();
}

void CPlayerSearchDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.player-search.caption"));
    const auto label = [&](scl::IStatic& control, int id, const char* node, const char* key) {
        loader.createStatic(this, id, nodePath(node), 0, {}, &control);
        control.window().setText(getString(key));
    };
    const auto button = [&](scl::IButton& control, int id, const char* node, const char* key) {
        loader.createButton(this, id, nodePath(node), kLobbyDialogHoverButtonStyle, {}, &control);
        if (key)
            control.window().setText(getString(key));
    };
    label(*m_findLabel, -1, "/st-find-player", "dlg.player-search.st-find-player");
    loader.createEdit(this, kNickId, nodePath("/edit-nick"), 0, {}, m_nick.get());
    if (hasString("dlg.player-search.ed-nickname-placeholder"))
        m_nick->setPlaceholderText(getString("dlg.player-search.ed-nickname-placeholder"));
    label(*m_nickLabel, 11501, "/lbl-nick", "dlg.player-search.lbl-nick");
    // Id 1 is the result that canClose turns into a search, which is why onButtonClicked has no
    // case for this button.
    button(*m_find, 1, "/button-find", "dlg.player-search.btn-find");
    label(*m_resultLabel, 11504, "/lbl-result", "dlg.player-search.lbl-result");
    loader.createGrid(this, kGridId, nodePath("/grid-result"), 0, m_grid.get());
    translateGridHeaders(*this, "dlg.player-search.grid-result.hdr.", *m_grid);
    button(*m_invite, kInviteId, "/button-invite", "common-string.button.invite");
    // The profile button's word is the skin's own when the translations have none.
    button(*m_view, kViewId, "/button-view",
           hasString("dlg.player-search.btn-view") ? "dlg.player-search.btn-view" : nullptr);
    button(*m_takeSeat, kTakeSeatId, "/button-take-seat", "dlg.player-search.btn-open-table");
    button(*m_close, 0, "/button-cancel", "common-string.button.close");
}

void CPlayerSearchDialog::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    refresh();
    m_nick->setMaxLength(kMaxNickLength);
    m_nick->window().setFocus();
    m_grid->applySort();
    // The first search is posted as a task instead of being called from inside the layout step. An
    // empty initial nick opens the dialog without a search.
    if (!m_initialNick.isEmpty())
        postTask([this] { searchNick(m_initialNick); }, true);
}

// Emptying m_rows makes playerShown false, so the refresh at the end disables the invite, view and
// take-seat buttons until an answer arrives, whatever m_found holds by then.
void CPlayerSearchDialog::searchNick(const CStringUtf8& nick) {
    m_rows.clear();
    m_searchedNick = nick;
    utils::lastSearchedNick() = nick;
    utils::lastSearchFoundNobody() = false;
    // From here on only this number is accepted: if request 7 is still under way when 8 is sent,
    // the update for 7 is dropped. The requester is passed as the address of the whole object, the
    // same form isOwnSearch compares with.
    m_pendingRequest =
        m_invitation.lobbyRequests.requestPlayerTablesByNick(nick, dynamic_cast<const void*>(this));
    m_found = m_playerTables.getPlayerTables(m_pendingRequest);
    if (m_grid->isCreated())
        m_grid->applySort();
    refresh();
}

// Result 1 never closes the dialog: it starts a search, or warns when the nick is empty, and
// returns false. Other results close it, among them 0 from the close button.
bool CPlayerSearchDialog::canClose(int result) {
    if (result != 1)
        return true;
    CStringUtf8 nick;
    m_nick->window().getText(nick);
    if (nick.isEmpty())
        warningBox(getString("error-message.player-search.no-nick"),
                   getString("dlg.messagebox-caption.error"));
    else
        searchNick(nick);
    return false;
}

void CPlayerSearchDialog::onPlayerTablesFound(std::uint32_t requestId) {
    // A reply to an earlier search changes nothing.
    if (requestId == 0 || requestId != m_pendingRequest)
        return;
    m_found = m_playerTables.getPlayerTables(m_pendingRequest);
    // No selection counts as row 0. The position is kept, not the table: with row 2 selected,
    // three new rows select row 2 again, while a single new row skips the selection.
    const int selected = std::max(m_grid->isCreated() ? m_grid->selectedRow() : 0, 0);
    m_rows.clear();
    // An id of 0 means that no player has the nick; a player who sits at no table has an id and an
    // empty list. searchNick resets this flag, which is kept outside the dialog.
    if (m_found.playerId == 0)
        utils::lastSearchFoundNobody() = true;
    if (m_found.tables.empty()) {
        m_rows.push_back(placeholderRow());
    } else {
        for (const cdm::CPlayerTablesResult::CTable& listed : m_found.tables) {
            const CTableInfo table = m_tables.getTableInfo(listed.tableId);
            // Each table gets one row however often it is listed: ids 5, 9, 5 give two rows.
            // m_rows can therefore be shorter than m_found.tables.
            const bool shown = std::any_of(m_rows.begin(), m_rows.end(), [&](const CTableInfo& r) {
                return r.tableId == table.tableId;
            });
            if (!shown)
                m_rows.push_back(table);
        }
    }
    if (!m_grid->isCreated())
        return;
    m_grid->applySort();
    if (selected < static_cast<int>(m_rows.size()))
        m_grid->selectRow(selected);
    refresh();
    m_grid->setFocus();
}

void CPlayerSearchDialog::refresh() {
    CWidgetZevazDialog::refresh();
    if (!m_invite->window().isCreated())
        return;
    // A player at no table still enables the invitation and the profile, because the placeholder
    // fills m_rows; only the take-seat button stays disabled.
    const bool shown = playerShown();
    if (m_view->window().isCreated())
        m_view->window().setEnabled(shown);
    m_invite->window().setEnabled(shown);
    bool cash = false;
    const int row = m_grid->isCreated() ? m_grid->selectedRow() : -1;
    // The size of m_found.tables rules out the placeholder: with no tables, row 0 fails 0 < 0. The
    // size of m_rows guards the index, since dropped duplicates make that list shorter.
    if (shown && row >= 0 && row < static_cast<int>(m_found.tables.size()) &&
        row < static_cast<int>(m_rows.size()))
        cash = m_tables.getTableInfo(m_rows[row].tableId).tour == 0;
    m_takeSeat->window().setEnabled(cash);
}

void CPlayerSearchDialog::onButtonClicked(scl::IButton* button) {
    switch (button ? button->window().controlId() : -1) {
        case kViewId:
            viewProfile();
            break;
        case kTakeSeatId:
            openSelectedTable();
            break;
        case kInviteId:
            inviteToTournament();
            break;
        default:
            break;
    }
}

void CPlayerSearchDialog::inviteToTournament() {
    if (!playerShown())
        return;
    // The invitation lives on the stack, so it must not delete itself when it finishes.
    CInvitePlayerToTournamentDialog invitation(m_invitation, m_found.playerId, m_searchedNick);
    invitation.setDeleteWhenFinished(false);
    invitation.doModal(this, false);
}

void CPlayerSearchDialog::viewProfile() {
    const cdm::IDataModelBasics* model = modelBasics();
    if (m_found.playerId == 0 || !model)
        return;
    const CStringUtf8 url = model->clientConfig().endpointUrl("PlayerProfileURL", false);
    if (!url.isEmpty())
        m_web.openWebPage(url, {{"playerId", CStringUtf8::fromUInt64(m_found.playerId)}});
}

// A double click gets here without passing the take-seat button, so the conditions set in refresh
// are tested again, on a record read afresh from the store.
void CPlayerSearchDialog::openSelectedTable() {
    cdm::CClientDataModel* model = dataModel();
    const int row = m_grid->isCreated() ? m_grid->selectedRow() : -1;
    if (!model || row < 0 || row >= static_cast<int>(m_found.tables.size()) ||
        row >= static_cast<int>(m_rows.size()))
        return;
    const CTableInfo table = m_tables.getTableInfo(m_rows[row].tableId);
    if (table.tableId == 0 || table.tour != 0)
        return;
    // The reference to the previously opened table is released before the new one replaces it, so
    // the dialog holds one at most.
    if (m_server)
        m_server->release();
    m_server = cdm::CServerRef::fromServerId(*model, table.tableId, cdm::CServerRef::kTable);
    // An open window of the table comes forward instead.
    m_opener.openTable(table, 0, this, true);
}

void CPlayerSearchDialog::onClose(int code) {
    if (m_server) {
        m_server->release();
        m_server.reset();
    }
    CWidgetZevazDialog::onClose(code);
}

int CPlayerSearchDialog::getRowCount(scl::CGrid* /*grid*/) {
    return static_cast<int>(m_rows.size());
}

CStringUtf8 CPlayerSearchDialog::getCellValue(scl::CGrid* /*grid*/, int row,
                                              const CStringUtf8& column) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return {};
    return utils::TablesListItemPresenter(&m_rows[row], column, *this).cellText();
}

// Reorders m_rows alone; m_found.tables keeps its order, so one row index does not name the same
// table in both. Rows that compare equal keep their relative order.
void CPlayerSearchDialog::onSortChanged(scl::CGrid* /*grid*/, const CStringUtf8& column,
                                        bool ascending) {
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     utils::TablesListPresentationManager(column, ascending, *this));
}

// The dialog has several bases, and a pointer to one of them may differ from a pointer to another.
// dynamic_cast to void gives the start of the complete object, so both sides compare the same
// address.
bool CPlayerSearchDialog::isOwnSearch(const cdm::CNotification& notification) const {
    const CMessage* request = notification.request();
    return request && request->typeId() == keys::GetPlayerTablesByNick::nick.typeId &&
           notification.requester() == dynamic_cast<const void*>(this);
}

// The added flag goes with the showServerMessage override, which drops messages about this
// dialog's own search and hands the rest to the sink.
std::uint32_t CPlayerSearchDialog::handlerFlags() {
    return CWidgetZevazDialog::handlerFlags() | cc::IQueuedNotificationSink::hfShowServerMessage;
}

void CPlayerSearchDialog::showServerMessage(const cdm::CNotification* notification) {
    if (notification && isOwnSearch(*notification))
        return;  // told by onSearchReply
    sink().showServerMessage(notification);
}

// Stays silent for an outdated request, for a missing reply and for a PlayerTables reply, whose
// result is taken up through the found-tables notification. isOwnSearch must be tested first, as
// it also proves that request() is not null.
void CPlayerSearchDialog::onSearchReply(const cdm::CNotification& notification) {
    const CMessage* reply = notification.reply();
    if (!isOwnSearch(notification) || notification.request()->id() != m_pendingRequest || !reply ||
        reply->typeId() == keys::PlayerTables::tables.typeId)
        return;
    // The room has no search for players, or did not answer it: the player is told so rather
    // than left before an empty list.
    warningBoxAsync(getString("dlg.player-search.unavailable"),
                    getString("dlg.messagebox-caption.error"), {});
}

void CPlayerSearchDialog::onNotification(const cdm::CNotification* notification) {
    // Handling the notification may destroy the dialog. The QPointer becomes null when that
    // happens, and the base class is then not called on a dead object.
    const QPointer<QObject> window(qtObject());
    if (notification->kind() == cdm::ntPlayerFoundTablesUpdated)
        onPlayerTablesFound(notification->objectId());
    else if (notification->kind() == cdm::ntResponse)
        onSearchReply(*notification);
    if (window)
        CWidgetZevazDialog::onNotification(notification);
}

}  // namespace Zevaz::forms
