/*
 * Lists the player's tournaments and unregisters the player from one or all of them. rebuildList
 * copies the accepted records out of the store and keeps the shown order as indices, through which
 * the grid callbacks read their cells. Notifications rebuild the list, and the selection drives
 * the details panel. Closing with the unregister-all box ticked is refused at first: a question is
 * asked, a batch of requests goes out, and the last reply closes the dialog if none failed. The
 * derived dialogs decide which tournaments are listed and add their texts and buttons.
 */
#include "tournaments/dialogs/MyTournamentsDialogs.h"

#include <algorithm>

#include "app/manager/AppDialogs.h"
#include "app/manager/TournamentNavigation.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TournamentTexts.h"
#include "lobby/filters/Filters.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/shared/TournamentDetails.h"
#include "lobby/shared/TournamentDetailsPanel.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/dialogs/DialogStyles.h"
#include "tournaments/dialogs/GridCells.h"

namespace Zevaz::forms {

namespace {

// Passes a tournament that has neither flag set; the filters of the derived dialogs build on it.
bool isPlainEntry(const CTournamentInfo& t) {
    return (t.tournamentFlags & (tournament_flags::kRegular | tournament_flags::kBa)) == 0;
}

}  // namespace

// Reads a mark made of optional decimal flags, a hash and the colour digits. "2#FF8800" gives
// italic without bold and the colour of "#FF8800". The halves are judged apart, so bad flags do
// not lose the colour, nor a bad colour the flags. Without a hash nothing is set.
CColorMarkDef parseColorMark(const CStringUtf8& mark) {
    CColorMarkDef def;
    const std::string text = mark.c_str();
    const std::size_t hash = text.find('#');
    if (hash == std::string::npos)
        return def;
    const std::string colour = text.substr(hash);
    // The lengths count the hash: six or eight digits follow it.
    if (colour.size() == 7 || colour.size() == 9) {
        const scl::ColorWord value = gui::skinColorFromString(CStringUtf8(colour.c_str()));
        // A zero word counts as no colour, unless the text itself spells it as eight zeros.
        def.hasColor = value != 0 || colour == "#00000000";
        def.color = value;
    }
    if (hash > 0) {
        const std::string flags = text.substr(0, hash);
        // Nine digits at most keep the number within 32 bits, and the text is not empty here, so
        // std::stoul has nothing to throw about.
        if (std::all_of(flags.begin(), flags.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
            flags.size() <= 9) {
            const unsigned long value = std::stoul(flags);
            def.hasFlags = true;
            // Bit 1 is bold and bit 2 italic, so "3" sets both and "0" clears both while still
            // counting as flags given.
            def.bold = (value & 1u) != 0;
            def.italic = (value & 2u) != 0;
        }
    }
    return def;
}

// ---- the shared base ----

CMyTournamentsDialogBase::CMyTournamentsDialogBase(const CTournamentDetailsParts& parts,
                                                   const CMyTournamentsRequests& requests,
                                                   bool registered)
    : CWidgetZevazDialog(parts.model, parts.pump, registered ? &parts.dialogs : nullptr, false),
      m_parts(parts),
      m_requests(requests),
      m_grid(std::make_unique<scl::CGrid>(this)),
      m_listCaption(scl::IStatic::create(kind())),
      m_unregisterAll(scl::ICheckBox::create(kind(), this)),
      m_details(
          modelBasics(), &parts.tournaments, parts.navigation, [this] { return self(); },
          [this] {
              const CTournamentInfo* record = rowRecord(selectedRow());
              return record ? record->id : 0u;
          },
          CSelectedTournamentDetails::EAsk::kRecordAndPrizes) {
    // Questions go through this function object and do not wait: the caller goes on at once and
    // the answer arrives in the callback. Any result other than Yes is passed on as false.
    m_question = [this](const CStringUtf8& text, const CStringUtf8& caption, Answer answer) {
        questionBoxAsync(text, caption,
                         [answer](int code, bool) { answer(code == scl::kModalYes); });
    };
}

CMyTournamentsDialogBase::~CMyTournamentsDialogBase() {
    // The details object calls back into this dialog for the selected row, so it is stopped before
    // the buttons and the panel go.
    m_details.stop();
    m_rowButtons.clear();
    deleteDetailsPanel();
}

void CMyTournamentsDialogBase::destroyWindow() {
    // The window can go before the object does, hence the same steps as in the destructor. When
    // both run, the second finds no row buttons and a null panel pointer.
    m_details.stop();
    m_rowButtons.clear();
    deleteDetailsPanel();
    CWidgetZevazDialog::destroyWindow();
}

CStringUtf8 CMyTournamentsDialogBase::getCaption() const {
    // The number is that of the rows shown, after the filter, and not of the records held.
    return fillPlaceholders(getString("dlg.my-tournaments.st-caption"),
                            {CStringUtf8::fromUInt64(m_rows.size())});
}

std::uint32_t CMyTournamentsDialogBase::handlerFlags() {
    return CWidgetZevazDialog::handlerFlags() | hfOnRequestFailed;
}

void CMyTournamentsDialogBase::requestLists() {
    const cdm::IDataModelBasics* model = modelBasics();
    if (!model)
        return;
    // Both requests name this dialog as receiver, which lets onNotification tell the answers meant
    // for it from those of other windows.
    m_requests.tournaments.requestPlayerTournaments(model->currentPlayerId(), self());
    m_requests.lobby.requestTournamentsList(-1, self());
}

void CMyTournamentsDialogBase::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    // The list is first filled from what the store already holds, so the dialog has content before
    // the server answers the requests made at the end.
    rebuildList();
    if (QWidget* widget = m_grid->qtWidget())
        widget->setFocus();
    requestLists();
}

void CMyTournamentsDialogBase::createControls() {
    // Buttons from an earlier layout go first; rebuildRowButtons makes new ones once the grid has
    // refreshed.
    m_rowButtons.clear();
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createStatic(this, -1, nodePath("/st-list-of-tournaments"), 0,
                        getString("dlg.unregister-from-tournaments.st-list-of-tournaments"),
                        m_listCaption.get());
    loader.createGrid(this, kGridId, nodePath("/grid-tournaments"), 0, m_grid.get());
    // A column's title key is the prefix followed by the column's name, so a column added to the
    // layout needs a text under that key.
    for (const CStringUtf8& column : m_grid->columnNames())
        m_grid->setColumnTitle(column, getString(gridHeaderPrefix() + column));
    loader.createCheckBox(
        this, kUnregisterAllId, nodePath("/chk_unregister_from_all_tournaments"), 0,
        getString("dlg.unregister-from-tournaments.chk-unregister-from-all-tournaments"),
        m_unregisterAll.get());
    createKindControls();
    // No rows are loaded here; rebuildList sorts them later, when it has the grid apply its sort.
    m_grid->setSortColumn(initialSortColumn(), true);
    createDetailsPanel();
}

void CMyTournamentsDialogBase::deleteDetailsPanel() {
    if (!m_detailsPanel)
        return;
    // The member is cleared before the panel is deleted, so code that runs during the deletion
    // finds no panel instead of a dying one.
    gui::IZevazPanel* panel = m_detailsPanel;
    m_detailsPanel = nullptr;
    deletePanel(panel);
}

void CMyTournamentsDialogBase::createDetailsPanel() {
    deleteDetailsPanel();
    gui::CResLoader& loader = getResLoader();
    // The dialog's own panel layout, else the lobby's.
    const CStringUtf8 own = nodePath("/tournament_details");
    const CStringUtf8 layout = loader.hasNode(own) ? own : CStringUtf8();
    // This path is only checked for presence. The panel itself is given layout, which stays empty
    // when the lobby's layout is to be used.
    const CStringUtf8 placed =
        layout.isEmpty() ? CStringUtf8(CMainLobbyTournamentDetailsPanel::kDefaultLayoutPath)
                         : layout;
    const CStringUtf8 anchor = nodePath("/tournament-details-panel-pos");
    // The panel is optional. Without a layout or an anchor the pointer stays null, which the code
    // using the panel checks for.
    if (!loader.hasNode(placed) || !loader.hasNode(anchor))
        return;
    gui::IZevazPanel* panel = createPanel(
        this,
        [this, layout] {
            return new CMainLobbyTournamentDetailsPanel(m_parts, nullptr, this, layout);
        },
        false, true);
    // The cast gives null both when no panel was made and when it is of another type.
    m_detailsPanel = dynamic_cast<CMainLobbyTournamentDetailsPanel*>(panel);
    if (!m_detailsPanel)
        return;
    scl::CPosition rect;
    if (loader.loadRect(anchor, rect))
        m_detailsPanel->panelForm().formWindow()->moveTo(rect.x, rect.y);
    updateDetailsPanel();
}

void CMyTournamentsDialogBase::updateDetailsPanel() {
    if (!m_detailsPanel)
        return;
    // An id of 0 means that no tournament is awaited; the panel is then hidden and emptied of its
    // tournament.
    const std::uint32_t id = m_details.awaited();
    m_detailsPanel->panelForm().formWindow()->show(id != 0);
    m_detailsPanel->setTournament(id);
}

int CMyTournamentsDialogBase::selectedRow() const {
    const int row = m_grid->isCreated() ? m_grid->selectedRow() : -1;
    // The grid may still report a row of the former list while m_rows is already shorter: with 5
    // rows, a reported 7 becomes -1.
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
}

const CTournamentInfo* CMyTournamentsDialogBase::rowRecord(int row) const {
    // The pointer leads into m_records and is valid only until the next rebuild. Code that may
    // cause one must copy the record or its id first.
    return tournamentAtRow(m_records, m_rows, row);
}

void CMyTournamentsDialogBase::rebuildList() {
    // Taken before the clearing below, because selectedRow checks against m_rows and would then
    // give -1. The lower bound 0 makes a first fill select the first row. The place in the list is
    // remembered, not the tournament: row 4 becomes row 2 when 3 rows are left.
    const int remembered = std::max(selectedRow(), 0);
    m_records.clear();
    m_rows.clear();
    m_labels.clear();
    if (const cdm::IDataModelBasics* model = modelBasics()) {
        for (const CTournamentInfo& t :
             m_parts.tournaments.getPlayerTournaments(model->currentPlayerId())) {
            if (!acceptsTournament(t))
                continue;
            m_records.push_back(t);
            const utils::CLabelStyle label(t.style);
            // Labels are kept by tournament id, so they stay right however the rows are sorted.
            if (label.valid)
                m_labels[t.id] = label;
        }
    }
    utils::TTFilterTournaments filter("", false, '_', false, false);
    // The derived sets are built before the first record is tested.
    filter.rebuildDerivedSets();
    // m_rows receives indices into m_records, so from here on m_records must not be reordered or
    // shortened without rebuilding m_rows.
    for (std::size_t i = 0; i < m_records.size(); ++i)
        if (filter.acceptsTournament(m_records[i]))
            m_rows.push_back(i);
    const int row = reselectGridRow(*m_grid, remembered, static_cast<int>(m_rows.size()));
    // The same row number may now stand for another tournament, so the details are told directly
    // instead of relying on the grid to report a change.
    if (row >= 0)
        onSelectionChanged(m_grid.get(), row, -1);
    refresh();
}

void CMyTournamentsDialogBase::refresh() {
    CWidgetZevazDialog::refresh();
}

void CMyTournamentsDialogBase::unregisterAllEntries(const CTournamentInfo& tournament) {
    // An id of 0 stands for no tournament. The state is checked before asking, so that no question
    // appears for a tournament that cannot be left any more.
    if (!modelBasics() || tournament.id == 0 || !mayUnregisterInState(tournament.state))
        return;
    // The answer may come after the list was rebuilt or the window went: it acts on the
    // tournament's id alone, and only while this window lives.
    const std::uint32_t id = tournament.id;
    const std::weak_ptr<bool> life = formLife();
    m_question(unregisterQuestion(tournament), getString("dlg.messagebox-caption.unregister"),
               [this, life, id](bool yes) {
                   // The model is asked for again, since it may have gone while the question was
                   // open. The life check stands before it because modelBasics already uses this
                   // object.
                   if (yes && isAlive(life) && modelBasics())
                       m_requests.unregistering.requestUnregisterAllEntries(id, self());
               });
}

CStringUtf8 CMyTournamentsDialogBase::unregisterQuestion(const CTournamentInfo& t) const {
    // The player's entries can be looked up only with a model; without one a plainer question is
    // used.
    if (const cdm::IDataModelBasics* basics = modelBasics())
        return unregisterQuestionText(m_parts.tournaments, m_parts.registrations,
                                      basics->currentPlayerId(), t, *this);
    return askTournamentUnregisterText(t, 1);
}

void CMyTournamentsDialogBase::showSelectedTournamentLobby() {
    if (const CTournamentInfo* record = rowRecord(selectedRow()))
        if (record->id != 0)
            m_parts.navigation.openTournamentLobby(record->id, true);
}

bool CMyTournamentsDialogBase::canClose(int result) {
    // The normal close applies when another result is given, the batch is done, the box is missing
    // or not ticked, or no rows are left. Only closing with closeResult and a ticked box over a
    // list with rows goes on to the question.
    if (result != closeResult() || m_batchDone || !m_unregisterAll->window().isCreated() ||
        !m_unregisterAll->isChecked() || m_rows.empty())
        return CWidgetZevazDialog::canClose(result);
    // A second attempt while the question is open or replies are outstanding is refused without
    // asking twice.
    if (m_asking || !m_pending.empty())
        return false;
    // The question holds no loop of its own: the close is refused now and asked again by the
    // answer, while the window still exists.
    m_asking = true;
    // A failure of an earlier batch must not count against this one.
    m_batchFailed = false;
    const std::weak_ptr<bool> life = formLife();
    m_question(
        getString("dlg.unregister-from-tournaments.unregister-from-all-tournaments-confirmation"),
        getString(unregisterAllCaption()), [this, life, result](bool yes) {
            // The check comes before any member is touched, because the answer can arrive after
            // the dialog has been deleted.
            if (!isAlive(life))
                return;
            // Cleared for No as well, so that the next attempt to close can ask again.
            m_asking = false;
            if (yes)
                unregisterAllThenClose(result);
        });
    return false;
}

void CMyTournamentsDialogBase::unregisterAllThenClose(int result) {
    if (!modelBasics() || !isCreated())
        return;
    // The rows listed when the answer comes: the list may have been loaded again meanwhile.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> batch;
    for (std::size_t row : m_rows) {
        const std::uint32_t id = m_records[row].id;
        // One request is needed per entry. A count of 3 yields the entries 2, 1 and 0; a count of
        // 0 ends the loop at once, before the unsigned value that wraps could be used.
        for (std::uint32_t entry = m_parts.registrations.countEntriesToUnregister(id); entry-- > 0;)
            batch.emplace_back(id, entry);
    }
    if (batch.empty()) {
        // Set before closing, since canClose would otherwise find the ticked box and ask again.
        m_batchDone = true;
        closeDialog(result);
        return;
    }
    // The whole batch is pending before the first request goes out, so that no early reply
    // can find it incomplete.
    m_pending.insert(batch.begin(), batch.end());
    for (const auto& [id, entry] : batch)
        m_requests.tournaments.requestUnregisterInTournament(id, entry, self());
}

// Counts off the batch and ends it with the last reply. Failures are only noted until then, so the
// player gets one warning however many entries failed.
void CMyTournamentsDialogBase::onUnregisterReply(const cdm::CNotification* notification) {
    const CMessage* reply = notification->reply();
    const CMessage* request = notification->request();
    if (!reply || !request || reply->typeId() != cdm::mtResult)
        return;
    const bool failed = reply->get(keys::Result::resultCode) != 0;
    // The key comes from the request, which names the tournament and entry the reply is about.
    const std::pair<std::uint32_t, std::uint32_t> key{
        request->get(keys::UnregisterInTournament::tournamentId),
        request->get(keys::UnregisterInTournament::playerEntryIdx)};
    // A reply to a request outside the batch erases nothing and so does not affect its outcome.
    const bool ofBatch = m_pending.erase(key) > 0;
    if (ofBatch)
        m_batchFailed = m_batchFailed || failed;
    // With 3 entries pending, the first two replies end here; the lists are asked for once, after
    // the third.
    if (!m_pending.empty())
        return;
    requestLists();
    if (!ofBatch)
        return;
    // The dialog stays open after a failure. m_batchDone is still false, so closing again with the
    // box ticked asks again and builds a new batch from the rows then listed.
    if (m_batchFailed) {
        warningBoxAsync(
            getString("dlg.unregister-from-tournaments.unregister-from-all-tournaments-failed"),
            getString(unregisterAllCaption()), {});
        return;
    }
    // The flag lets the close pass canClose, where the box is still ticked.
    m_batchDone = true;
    closeDialog(closeResult());
}

void CMyTournamentsDialogBase::onRequestFailed(const cdm::CNotification* notification) {
    const CMessage* request = notification->request();
    const CMessage* reply = notification->reply();
    if (!reply)
        return;
    // A failed list request counts as answered too, so a dialog that waits for the answer does not
    // wait for good.
    if (request && request->typeId() == kPlayerTournamentsRequest)
        onPlayerTournamentsAnswered();
    // The lookup works only while the key is still in m_pending, that is, until onUnregisterReply
    // has erased it.
    if (request && request->typeId() == kUnregisterRequest &&
        m_pending.count({request->get(keys::UnregisterInTournament::tournamentId),
                         request->get(keys::UnregisterInTournament::playerEntryIdx)}) > 0)
        return;  // the batch ends with its own warning
    errorBoxAsync(reply->get(keys::Result::text), getString("common-string.server"), {});
}

void CMyTournamentsDialogBase::onPlayerTournamentsUpdated(const cdm::CNotification* notification) {
    // Updates of another player's tournaments leave this list alone.
    if (modelBasics() && notification->objectId() == modelBasics()->currentPlayerId())
        rebuildList();
}

void CMyTournamentsDialogBase::onNotification(const cdm::CNotification* notification) {
    const cdm::IDataModelBasics* model = modelBasics();
    switch (notification->kind()) {
        case cdm::ntTournamentsListUpdated:
        case cdm::ntTournamentUpdated:
            rebuildList();
            break;
        case cdm::ntPlayerTournamentsUpdated:
            onPlayerTournamentsUpdated(notification);
            break;
        case cdm::ntAuthorizationStateUpdated:
            // After a log-out both vectors are emptied together, because the indices in m_rows
            // mean nothing without the records. After a log-in the player's list is requested,
            // unless such a request is already under way.
            if (model && !model->session().loggedIn) {
                m_records.clear();
                m_rows.clear();
                m_grid->applySort();
            } else if (model &&
                       !model->pendingRequests().isRequestPending(kPlayerTournamentsRequest, 0)) {
                m_requests.tournaments.requestPlayerTournaments(model->currentPlayerId(), self());
            }
            break;
        case cdm::ntMessage:
            // Only tournament details that m_details accepts go further; an action left pending is
            // run once they are there.
            if (CSelectedTournamentDetails::isInfoMessage(notification->reply()) &&
                m_details.take(*notification->reply())) {
                m_grid->applySort();
                if (hasPendingAction())
                    runPendingAction();
            }
            break;
        case cdm::ntResponse:
            // Replies to requests made by other windows are skipped.
            if (!notification->request() || !sink().isAddressed(notification))
                break;
            if (notification->request()->typeId() == kUnregisterRequest)
                onUnregisterReply(notification);
            else if (notification->request()->typeId() == kPlayerTournamentsRequest)
                onPlayerTournamentsAnswered();
            break;
        default:
            break;
    }
    CWidgetZevazDialog::onNotification(notification);
    // The handling above may have closed the dialog, so refresh needs both a live object and a
    // window that still exists.
    if (isLiveDialog(this) && isCreated())
        refresh();
}

void CMyTournamentsDialogBase::onButtonClicked(scl::IButton* button) {
    const int id = button->window().controlId();
    // The panel's buttons are handled first and leave the method, so their ids are not compared
    // with those of the dialog's own buttons.
    if (m_detailsPanel && m_detailsPanel->ownsButton(button)) {
        const std::uint32_t selected = m_details.awaited();
        if (id == CMainLobbyTournamentDetailsPanel::kUnregisterId && selected != 0 &&
            modelBasics()) {
            // The record is read from the store by id, so the state check uses the store's data
            // and not the row's copy.
            unregisterAllEntries(m_parts.tournaments.getTournamentInfo(selected));
        } else if (id == CMainLobbyTournamentDetailsPanel::kGotoLobbyId) {
            const CTournamentInfo* record = rowRecord(selectedRow());
            if (record && record->id != 0)
                m_parts.navigation.openTournamentLobby(record->id, true);
        }
        return;
    }
    switch (id) {
        case 0:
        case kCloseId:
            closeDialog(id);
            break;
        case kRowUnregisterId:
            // The row buttons share one control id, so the button is found by its address. Its
            // index in m_rowButtons is the row number.
            for (std::size_t i = 0; i < m_rowButtons.size(); ++i) {
                if (m_rowButtons[i].get() != button)
                    continue;
                if (const CTournamentInfo* record = rowRecord(static_cast<int>(i))) {
                    // Selecting a row can call back into this dialog, so the record is copied
                    // while the pointer into m_records is known to be good.
                    const CTournamentInfo copy = *record;
                    m_grid->selectRow(static_cast<int>(i));
                    unregisterAllEntries(copy);
                }
                break;
            }
            break;
        case kViewId:
            showSelectedTournamentLobby();
            break;
        default:
            break;
    }
}

int CMyTournamentsDialogBase::getRowCount(scl::CGrid* /*grid*/) {
    return static_cast<int>(m_rows.size());
}

CStringUtf8 CMyTournamentsDialogBase::getCellValue(scl::CGrid* grid, int row,
                                                   const CStringUtf8& column) {
    const CTournamentInfo* record = grid == m_grid.get() ? rowRecord(row) : nullptr;
    // The button column holds a control in each cell that has one, and no text.
    if (!record || column == "unregister-button")
        return {};
    return utils::TournamentsListItemPresenter(record, column, *this).cellText();
}

bool CMyTournamentsDialogBase::ownsColumn(int column, const char* name) const {
    // A missing column has a negative index; without the second test a column of -1 would match a
    // name the grid does not have.
    return m_grid->columnIndex(name) == column && column >= 0;
}

scl::ColorWord CMyTournamentsDialogBase::getCellTextColor(scl::CGrid* grid, int row, int column,
                                                          scl::ColorWord color) {
    const CTournamentInfo* record = grid == m_grid.get() ? rowRecord(row) : nullptr;
    if (!record)
        return color;
    // In the name column a colour mark outranks the tournament's label. If the mark has no colour,
    // the grid's own is kept and the label is not consulted.
    if (ownsColumn(column, "tournament") && !record->colorMark.isEmpty()) {
        const CColorMarkDef mark = parseColorMark(record->colorMark);
        return mark.hasColor ? mark.color : color;
    }
    // The label colours the row only in a grid without a "style" column.
    if (m_grid->columnIndex("style") < 0) {
        const auto found = m_labels.find(record->id);
        if (found != m_labels.end() && found->second.hasTextColor())
            return found->second.textColor;
    }
    return color;
}

scl::ColorWord CMyTournamentsDialogBase::getCellBackgroundColor(scl::CGrid* grid, int row,
                                                                int /*column*/,
                                                                scl::ColorWord color) {
    const CTournamentInfo* record = grid == m_grid.get() ? rowRecord(row) : nullptr;
    // The background comes from the label alone and is the same for the whole row; the colour mark
    // plays no part.
    if (!record || m_grid->columnIndex("style") >= 0)
        return color;
    const auto found = m_labels.find(record->id);
    return found != m_labels.end() && found->second.hasBackgroundColor()
               ? found->second.backgroundColor
               : color;
}

scl::CFontInfo CMyTournamentsDialogBase::getCellFont(scl::CGrid* grid, int row, int column,
                                                     const scl::CFontInfo& font) {
    const CTournamentInfo* record = grid == m_grid.get() ? rowRecord(row) : nullptr;
    if (!record)
        return font;
    scl::CFontInfo styled = font;
    if (ownsColumn(column, "tournament") && !record->colorMark.isEmpty()) {
        const CColorMarkDef mark = parseColorMark(record->colorMark);
        // Flags in the mark replace both font settings: "0#FF8800" removes bold and italic the
        // grid's font may have. The label below can only add them.
        if (mark.hasFlags) {
            styled.setBold(mark.bold);
            styled.setItalic(mark.italic);
        }
        return styled;
    }
    if (m_grid->columnIndex("style") < 0) {
        const auto found = m_labels.find(record->id);
        if (found != m_labels.end() && (found->second.bold || found->second.italic)) {
            if (found->second.bold)
                styled.setBold(true);
            if (found->second.italic)
                styled.setItalic(true);
        }
    }
    return styled;
}

void CMyTournamentsDialogBase::onSortChanged(scl::CGrid* grid, const CStringUtf8& column,
                                             bool ascending) {
    // Only m_rows is reordered, so later cell callbacks find the records in the new order. The
    // button column leaves the order as it is.
    sortTournamentRows(*grid, "unregister-button", m_records, m_rows, column, ascending, *this,
                       true);
}

void CMyTournamentsDialogBase::onSelectionChanged(scl::CGrid* /*grid*/, int row, int /*previous*/) {
    // A row outside the list gives no record and is passed on as id 0, which clears the selection
    // of the details.
    const CTournamentInfo* record = rowRecord(row);
    if (m_details.select(record ? record->id : 0))
        refresh();
    updateDetailsPanel();
}

void CMyTournamentsDialogBase::onRowDoubleClicked(scl::CGrid* /*grid*/, int /*row*/,
                                                  int /*column*/) {
    // Double-clicking ends the work on the details before a derived dialog goes on with its own
    // action.
    m_details.stop();
}

void CMyTournamentsDialogBase::onAfterRefresh(scl::CGrid* grid) {
    // The buttons sit in cells by row number, so they are made anew whenever the grid has
    // refreshed.
    if (grid == m_grid.get())
        rebuildRowButtons();
}

void CMyTournamentsDialogBase::rebuildRowButtons() {
    m_rowButtons.clear();
    gui::CResLoader& loader = getResLoader();
    // Without the column or the button's layout the vector stays empty, and the click handler then
    // finds no row.
    if (m_grid->columnIndex("unregister-button") < 0 ||
        !loader.hasNode(nodePath("/btn-unregister")))
        return;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const CTournamentInfo* record = rowRecord(static_cast<int>(row));
        if (!record || !mayUnregisterInState(record->state)) {
            // The empty slot keeps index and row number equal. If row 1 has no button, the button
            // of row 2 is still found at index 2.
            m_rowButtons.push_back(nullptr);
            continue;
        }
        m_rowButtons.push_back(scl::IButton::create(kind(), this));
        scl::IButton& button = *m_rowButtons.back();
        loader.createButton(this, kRowUnregisterId, nodePath("/btn-unregister"),
                            kTournamentDialogButtonStyle, {}, &button);
        button.control().setToolTip(
            getString("dlg.unregister-from-tournaments.btn-unregister.tooltip"));
        // The button's laid-out size is read before it moves into the cell, and becomes the least
        // size of its holder.
        const scl::CPosition frame = button.window().getFrameRect();
        // A button that found no cell is hidden, as it would otherwise lie loose on the dialog. It
        // keeps its slot in the vector.
        if (!placeInGridCell(*m_grid, static_cast<int>(row), "unregister-button", button.window(),
                             frame.w, frame.h))
            button.window().show(false);
    }
}

// ---- the player's tournaments ----

CMyTournamentsDialog::CMyTournamentsDialog(const CTournamentDetailsParts& parts,
                                           const CMyTournamentsRequests& requests)
    : CMyTournamentsDialogBase(parts, requests, true),
      m_view(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {
    setCloseOnEscape(true);
}

CMyTournamentsDialog::~CMyTournamentsDialog() = default;

bool CMyTournamentsDialog::acceptsTournament(const CTournamentInfo& t) const {
    // Tournaments in these three states are listed even if they can no longer be left;
    // rebuildRowButtons decides by state which rows get a button.
    return isPlainEntry(t) && (t.state == 'G' || t.state == 'S' || t.state == 'R') &&
           t.playerRegistered;
}

bool CMySpinTournamentsDialog::acceptsTournament(const CTournamentInfo& t) const {
    // Narrows the list of the base dialog, so a change to the filter there applies here too.
    return CMyTournamentsDialog::acceptsTournament(t) && t.prizeDistribution == 'P';
}

CStringUtf8 CMyTournamentsDialog::unregisterAllCaption() const {
    // A text key and not the text itself: callers pass it through getString.
    return "dlg.my-tournaments.unregister-from-all-tournaments-caption";
}

void CMyTournamentsDialog::createKindControls() {
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.my-tournaments.caption"));
    // The view button is optional in the layout, which is why refresh asks whether it was created.
    if (loader.hasNode(nodePath("/btn_view")))
        loader.createButton(this, kViewId, nodePath("/btn_view"), kTournamentDialogButtonStyle,
                            getString("common-string.button.view"), m_view.get());
    loader.createButton(this, kCloseId, nodePath("/btn_close"), kTournamentDialogButtonStyle,
                        getString("common-string.button.close"), m_close.get());
}

void CMyTournamentsDialog::refresh() {
    CMyTournamentsDialogBase::refresh();
    if (m_view->window().isCreated()) {
        const CTournamentInfo* record = rowRecord(selectedRow());
        // The same condition under which showSelectedTournamentLobby opens something, so an
        // enabled button has an effect.
        m_view->window().setEnabled(record && record->id != 0);
    }
}

void CMyTournamentsDialog::onRowDoubleClicked(scl::CGrid* grid, int row, int column) {
    // The base stops the details first; only then is the lobby opened.
    CMyTournamentsDialogBase::onRowDoubleClicked(grid, row, column);
    showSelectedTournamentLobby();
}

// ---- before a log-out or closing the program ----

CUnregisterFromTournamentsDialog::CUnregisterFromTournamentsDialog(
    const CTournamentDetailsParts& parts, const CMyTournamentsRequests& requests, std::int32_t mode)
    : CMyTournamentsDialogBase(parts, requests, false),
      m_mode(mode),
      m_confirmation(scl::IStatic::create(kind())),
      m_yes(scl::IButton::create(kind(), this)),
      m_no(scl::IButton::create(kind(), this)) {
    setDeleteWhenFinished(false);  // built on its opener's stack
}

CUnregisterFromTournamentsDialog::~CUnregisterFromTournamentsDialog() = default;

bool CUnregisterFromTournamentsDialog::acceptsTournament(const CTournamentInfo& t) const {
    // Here only tournaments that can still be left are listed, since the dialog offers to
    // unregister from them before leaving.
    return isPlainEntry(t) && mayUnregisterInState(t.state) && t.playerRegistered;
}

CStringUtf8 CUnregisterFromTournamentsDialog::unregisterAllCaption() const {
    // Mode 1 means closing the program; any other value is treated as a log-out.
    return m_mode == 1 ? "dlg.unregister-from-tournaments.close-app.caption"
                       : "dlg.unregister-from-tournaments.log-out.caption";
}

void CUnregisterFromTournamentsDialog::createKindControls() {
    gui::CResLoader& loader = getResLoader();
    setText(getString(unregisterAllCaption()));
    loader.createStatic(
        this, -1, nodePath("/st-confirmation"), 0,
        getString(m_mode == 1 ? "dlg.unregister-from-tournaments.st-close-app-confirmation"
                              : "dlg.unregister-from-tournaments.st-log-out-confirmation"),
        m_confirmation.get());
    loader.createButton(this, 1, nodePath("/button-ok"), kTournamentDialogButtonStyle,
                        getString("common-string.button.yes"), m_yes.get());
    // Yes stays disabled until the player's tournaments have been answered for, so that leaving is
    // not confirmed over a list still being loaded. No can be used at once.
    m_yes->window().setEnabled(false);
    loader.createButton(this, 0, nodePath("/button-cancel"), kTournamentDialogButtonStyle,
                        getString("common-string.button.no"), m_no.get());
}

void CUnregisterFromTournamentsDialog::onPlayerTournamentsUpdated(
    const cdm::CNotification* notification) {
    // The base rebuilds the list first, so that Yes becomes available over the rows just received.
    CMyTournamentsDialogBase::onPlayerTournamentsUpdated(notification);
    onPlayerTournamentsAnswered();
}

// A server that answers the request without the list (or fails it) must not keep the player
// from leaving: the list shown is then the one the data model already holds.
void CUnregisterFromTournamentsDialog::onPlayerTournamentsAnswered() {
    // An answer can arrive while the button has no window, either before the layout or after the
    // window was destroyed.
    if (m_yes->window().isCreated())
        m_yes->window().setEnabled(true);
}

}  // namespace Zevaz::forms
