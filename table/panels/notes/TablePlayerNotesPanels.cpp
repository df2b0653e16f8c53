/*
 * Lets the user read, write and delete notes on the players at a table, with an editor panel and a
 * separate list panel for choosing the player. A click in the list comes back to the notes panel
 * through a posted callback, which stores a pending edit of the previous player before it loads
 * the new note. Typing only arms a timer, and that armed timer is also the mark of an unsaved
 * change. Changes go through the ITablePlayerNotes store, and a successful one is announced to the
 * data model with the player's id. The notes panel creates the list, closes it when hidden and
 * must drop its pointer once the list has closed.
 */
#include "table/panels/notes/TablePlayerNotesPanels.h"

#include <QSignalBlocker>

#include "app/manager/PlayerNotesService.h"
#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "game/history/GameHistory.h"
#include "protocol/records/TableInfo.h"
#include "services/notes/PlayerNotes.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/info/ResultsBoards.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr const char* kNotesBase = "/tableplayernotespanel";
constexpr const char* kSelectionBase = "/tableplayerselectionpanel";
// Id of the notification sent, with the player's id, after a note was stored or removed.
constexpr std::int32_t kNoteChanged = 61;

bool notesShowDisplayNames(const cdm::IDataModelBasics* model) {
    return model &&
           model->clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
}

}  // namespace

const cc::CPlayerNote* CServicePlayerNotes::find(std::uint32_t playerId) const {
    return m_service.findPlayerNote(playerId);
}

bool CServicePlayerNotes::save(std::uint32_t playerId, const CStringUtf8& shownName,
                               const CStringUtf8& text) {
    return m_service.savePlayerNote(playerId, shownName, text);
}

// The result tells whether there was a note at all, so that the caller announces only real
// removals.
bool CServicePlayerNotes::remove(std::uint32_t playerId) {
    if (!m_service.findPlayerNote(playerId))
        return false;
    m_service.removePlayerNote(playerId);
    return true;
}

// ---- notes panel ----

CTablePlayerNotesPanel::CTablePlayerNotesPanel(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, gui::IZevazDialog* owner,
    gui::CGameDataHelperBase* gameData, const CStringUtf8& layoutPath, ITablePlayerNotes* notes)
    : CWidgetZevazPanel(dataModel, pump, nullptr, false),
      m_ownerWindow(owner),
      m_gameData(gameData),
      m_ownerResLoader(&owner->getResLoader()),
      m_ownerStrings(owner->skinStrings()),
      m_notes(notes),
      m_layoutPath(kNotesBase),
      m_noteEdit(std::make_unique<scl::CWidgetRichEdit>(this)),
      m_resetButton(std::make_unique<scl::CWidgetButton>(this, false, false)),
      m_notesLabel(std::make_unique<scl::CWidgetStatic>()) {
    // The orientation must be set first, since the layout path is resolved with it.
    gui::copyOrientation(*this, owner);
    setLayoutPath(layoutPath);
}

// The list's callback captures this panel, so the list must not outlive it.
CTablePlayerNotesPanel::~CTablePlayerNotesPanel() {
    deletePanel(m_playerList);
}

void CTablePlayerNotesPanel::setLayoutPath(const CStringUtf8& path) {
    m_layoutPath.set(path, m_gameData, orientation(), *m_ownerResLoader);
}

CStringUtf8 CTablePlayerNotesPanel::getLayoutPath() const {
    return m_layoutPath.path(m_gameData, orientation(), *m_ownerResLoader);
}

// Without game data the table counts as not anonymous.
bool CTablePlayerNotesPanel::isAnonymousTable() const {
    return m_gameData && (m_gameData->tableInfo.tableFlags & table_flags::kAnonymous) != 0;
}

void CTablePlayerNotesPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    // The label is made only when the layout has it, whereas the editor and the reset button are
    // created without such a check.
    if (controlExists("/lbl_notes", *m_notesLabel))
        loader.createStatic(this, -1, nodePath("/lbl_notes"), 0,
                            getString("dlg.tables-note-panel.lbl-note"), m_notesLabel.get());
    loader.createRichEdit(this, kNoteId, nodePath("/note_window"), 0, m_noteEdit.get(), {"text"});
    // An editor, not the read-only viewer the rich edit starts as.
    m_noteEdit->setReadOnly(false);
    // A note may run over several lines: Return writes a line break into it.
    m_noteEdit->setEnterAllowed(true);
    m_noteEdit->makeTouchScrollable();
    m_noteEdit->setTextSelectable(false);
    // The editor has just been made and is empty; this puts the chosen player's note back after a
    // change of layout.
    showSelectedNote();
    // Skins without a text of their own for deleting a note get the general reset caption.
    const char* resetKey = hasString("dlg.table.btn-delete-note") ? "dlg.table.btn-delete-note"
                                                                  : "common-string.button.reset";
    loader.createButton(this, kResetId, nodePath("/btnreset"), 0, getString(resetKey),
                        m_resetButton.get());
    // A new layout makes a new list.
    deletePanel(m_playerList);
}

void CTablePlayerNotesPanel::refresh() {
    CWidgetZevazPanel::refresh();
    // Id 0 means that no player is chosen yet, so there is nobody the text could be saved for.
    const bool editable = m_selectedPlayerId != 0 && !isAnonymousTable();
    if (m_noteEdit->isCreated())
        m_noteEdit->setEnabled(editable);
    if (m_resetButton->isCreated())
        m_resetButton->setEnabled(editable);
}

// The list is made at the first showing and kept until it closes. Hiding closes it instead of
// hiding it, and unregisterZevazDialog then clears the pointer, so the next showing builds a new
// list.
void CTablePlayerNotesPanel::show(bool visible) {
    CWidgetZevazPanel::show(visible);
    if (visible && !m_playerList && !isAnonymousTable()) {
        scl::IWindow* top = topLevelWindow(true);
        const CStringUtf8 listPath = getLayoutPath() + "/players-list";
        // The list gets this panel as its holder, the table window as its owner for skin and
        // orientation, and selectPlayer as the way back for a choice. The path is captured by
        // value, so the factory does not depend on the local variable.
        const auto makeList = [this, listPath]() -> gui::IZevazPanel* {
            return new CTablePlayerSelectionPanel(
                dataModel(), pump(), this, m_ownerWindow, m_gameData, m_selectedPlayerId,
                [this](std::uint32_t id) { selectPlayer(id); }, listPath);
        };
        // Its place is the table window's: placed by the window's scale and rule, as the
        // window's own panels are, it follows the table when it is resized. Placed at this
        // panel's scale it lay at the layout's place on a larger or maximized table.
        auto* window = dynamic_cast<gui::CWidgetZevazDialog*>(m_ownerWindow);
        // The table window creates the list only if it really is the top-level window here;
        // otherwise this panel creates it on whatever top-level window there is, or on itself.
        if (window && top == static_cast<scl::IWindow*>(window))
            m_playerList = window->createPanel(window, makeList, true, true);
        else
            m_playerList = createPanel(top ? top : this, makeList, true, true);
        if (m_playerList)
            if (scl::IWindow* parent = getParent(true))
                m_playerList->panelForm().formWindow()->stackUnder(parent);
    }
    // Still null on an anonymous table, or when the panel is hidden before a list was ever made.
    if (!m_playerList)
        return;
    if (visible)
        m_playerList->showPanel();
    else
        closePlayerList();
}

// Closing leads to unregisterZevazDialog, which resets m_playerList, so the pointer must not be
// used after the call.
void CTablePlayerNotesPanel::closePlayerList() {
    if (m_playerList && m_playerList->panelForm().formWindow()->isCreated())
        m_playerList->panelForm().closeForm(0);
}

// The list is held as a panel but reported as a dialog, so it is cast to the dialog interface
// before the two pointers are compared.
void CTablePlayerNotesPanel::unregisterZevazDialog(gui::IZevazDialog* dialog,
                                                   const CStringUtf8& key, std::int32_t result) {
    // The list closed (it deletes itself afterwards): forget it.
    if (m_playerList && dynamic_cast<gui::IZevazDialog*>(m_playerList.get()) == dialog)
        m_playerList = nullptr;
    CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
}

// Nothing is written here: the text waits for the timer, or for selectPlayer or onClose, which
// save it earlier. The panel's own changes to the text are made with the editor's signals blocked,
// so that they do not count as typing.
void CTablePlayerNotesPanel::onRichEditTextChanged(scl::IRichEdit* edit) {
    if (edit == m_noteEdit.get())
        setTimer(kSaveTimer, kSaveDelayMs, false);
}

// Without a model nobody is told, but the note itself has already been stored or removed.
void CTablePlayerNotesPanel::postNoteChanged(std::uint32_t playerId) {
    if (cdm::IDataModelBasics* model = modelBasics())
        model->postNotification(std::make_unique<cdm::CNotification>(kNoteChanged, playerId));
}

void CTablePlayerNotesPanel::saveNote() {
    // Only a change arms the timer: without it there is nothing to save.
    if (!findTimer(kSaveTimer))
        return;
    // Disarmed before anything else, so a second call finds nothing pending, and an edit made with
    // no player or no store is dropped.
    killTimer(kSaveTimer);
    if (m_selectedPlayerId == 0 || !m_notes)
        return;
    // The name comes from the seats as they are now; for a player who has left the table it stays
    // empty and the note is saved under the id all the same.
    CStringUtf8 name;
    if (m_gameData && m_gameData->drawingState) {
        for (const CClientSeat& seat : m_gameData->drawingState->seats) {
            if (seat.id == m_selectedPlayerId) {
                name = shownSeatName(seat.nk, seat.dn, notesShowDisplayNames(modelBasics()));
                break;
            }
        }
    }
    CStringUtf8 text;
    if (m_noteEdit->isCreated())
        m_noteEdit->getText(text);
    // Announced only when the store reports success.
    if (m_notes->save(m_selectedPlayerId, name, text))
        postNoteChanged(m_selectedPlayerId);
}

// Also for the player already chosen: the panel opened again, or its layout made again, has a
// new, empty editor.
void CTablePlayerNotesPanel::selectPlayer(std::uint32_t playerId) {
    // Must come before the id changes: the editor still holds the previous player's text, which
    // would otherwise be saved as the new player's note.
    saveNote();
    m_selectedPlayerId = playerId;
    // Moves the list's check mark along; the cast gives null when there is no list.
    if (auto* list = dynamic_cast<CTablePlayerSelectionPanel*>(m_playerList.get()))
        list->showChosen(playerId);
    showSelectedNote();
    refresh();
}

void CTablePlayerNotesPanel::showSelectedNote() {
    if (!m_noteEdit->isCreated())
        return;
    // Without the blocker, clearing and filling the editor would look like typing and arm the save
    // timer, so merely viewing a note would write it back.
    const QSignalBlocker blocker(m_noteEdit->qtObject());
    m_noteEdit->clear();
    // With no store, no chosen player or no note, the editor simply stays empty.
    const cc::CPlayerNote* note =
        m_notes && m_selectedPlayerId != 0 ? m_notes->find(m_selectedPlayerId) : nullptr;
    if (note)
        m_noteEdit->appendText(note->note());
}

void CTablePlayerNotesPanel::onButtonClicked(scl::IButton* button) {
    if (button != m_resetButton.get()) {
        CStringUtf8 caption;
        button->window().getText(caption);
        infoBoxAsync("Not implemented yet!", caption, {});
        return;
    }
    if (m_noteEdit->isCreated()) {
        // Blocked so that emptying the editor does not arm the timer for a save.
        const QSignalBlocker blocker(m_noteEdit->qtObject());
        m_noteEdit->clear();
    }
    if (m_selectedPlayerId != 0 && m_notes && m_notes->remove(m_selectedPlayerId))
        postNoteChanged(m_selectedPlayerId);
    // Typing from just before the reset may have left the timer armed; if it ran, saveNote would
    // save the emptied editor as a note for the player just reset.
    killTimer(kSaveTimer);
}

void CTablePlayerNotesPanel::onTimer(scl::CTimer* timer) {
    if (timer->id() == kSaveTimer) {
        saveNote();
        return;
    }
    // Timers with other ids belong to the base class.
    CWidgetZevazPanel::onTimer(timer);
}

void CTablePlayerNotesPanel::onClose(int code) {
    // Saves a change still waiting for its timer, while the editor and the chosen id are intact.
    saveNote();
    deletePanel(m_playerList);
    CWidgetZevazPanel::onClose(code);
}

// ---- player selection panel ----

CTablePlayerSelectionPanel::CTablePlayerSelectionPanel(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
    gui::CZevazDialogsHolder* ownerHolder, gui::IZevazDialog* owner,
    gui::CGameDataHelperBase* gameData, std::uint32_t selectedPlayerId,
    PlayerSelected onPlayerSelected, const CStringUtf8& layoutPath)
    : CWidgetZevazPanel(dataModel, pump, ownerHolder, false),
      m_ownerResLoader(&owner->getResLoader()),
      m_ownerStrings(owner->skinStrings()),
      m_gameData(gameData),
      m_layoutPath(kSelectionBase),
      m_selectedPlayerId(selectedPlayerId),
      m_onPlayerSelected(std::move(onPlayerSelected)),
      m_list(scl::ITouchedListView::create(kind(), this, false)) {
    gui::copyOrientation(*this, owner);
    // Resolved after the orientation was copied, as in the notes panel, and with the owner's
    // loader.
    m_layoutPath.set(layoutPath, gameData, orientation(), *m_ownerResLoader);
}

CStringUtf8 CTablePlayerSelectionPanel::getLayoutPath() const {
    return m_layoutPath.path(m_gameData, orientation(), *m_ownerResLoader);
}

// The same naming rule as in saveNote, so a note is stored under the name the list shows. The
// setting is read at each call.
CStringUtf8 CTablePlayerSelectionPanel::shownName(const CClientSeat& seat) const {
    return shownSeatName(seat.nk, seat.dn, notesShowDisplayNames(modelBasics()));
}

// The seats are copied, so the rows keep their meaning while the table's drawing state changes;
// players who come or go appear only after the next loadLayout.
void CTablePlayerSelectionPanel::rebuildPlayers() {
    m_players.clear();
    if (!m_gameData || !m_gameData->drawingState)
        return;
    const cdm::IDataModelBasics* model = modelBasics();
    // When nobody is logged in this is 0 and the id test leaves out no player with a real id.
    const std::uint32_t me = model && model->session().loggedIn ? model->currentPlayerId() : 0;
    // Leaves out empty seats, the user's own seat and players without a name to show.
    for (const CClientSeat& seat : m_gameData->drawingState->seats)
        if (seat.isOccupied() && seat.id != me && !shownName(seat).isEmpty())
            m_players.push_back(seat);
}

void CTablePlayerSelectionPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    // The list's rows are indexes into m_players, so a refilled vector must be followed by a
    // reload if the list window exists.
    rebuildPlayers();
    if (m_list->listWindow() && m_list->listWindow()->isCreated())
        m_list->reloadAll();
}

void CTablePlayerSelectionPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = getLayoutPath();
    // Images of an earlier layout must go even if the new one names none; with an empty matrix
    // prepareCell draws names only.
    m_checkImages.clear();
    const CStringUtf8 checks = loader.getAttribute(path, "item-checkbox");
    if (!checks.isEmpty())
        loader.loadImageMatrix(path, m_checkImages, checks);
    loader.createTouchedListView(this, -1, nodePath("/list"), 0, m_list.get());
}

int CTablePlayerSelectionPanel::getItemCount(scl::ITouchedListView* /*view*/) {
    return static_cast<int>(m_players.size());
}

void CTablePlayerSelectionPanel::prepareCell(scl::ITouchedListView* /*view*/, int row,
                                             int /*column*/, bool /*selected*/,
                                             scl::CTouchedListViewCellData& cell) {
    if (row < 0 || row >= static_cast<int>(m_players.size()))
        return;
    const CClientSeat& seat = m_players[static_cast<std::size_t>(row)];
    cell.leftText = shownName(seat);
    if (m_checkImages.isEmpty())
        return;
    // Index 1 holds the checked image. The test of rows() keeps that index in range: with a single
    // row, the chosen player gets image 0 like the others.
    const bool checked = m_checkImages.rows() > 1 && seat.id == m_selectedPlayerId;
    cell.leftImage = m_checkImages.cellAt(0, checked ? 1 : 0);
}

// Only redraws the mark and does not call m_onPlayerSelected; selectPlayer calls this, so
// reporting back would go round in a circle.
void CTablePlayerSelectionPanel::showChosen(std::uint32_t playerId) {
    m_selectedPlayerId = playerId;
    if (m_list)
        m_list->reloadAll();
}

void CTablePlayerSelectionPanel::onCellClicked(scl::ITouchedListView* /*view*/, int row,
                                               int /*column*/, const scl::CPoint& /*point*/) {
    // Guards the index into m_players against a row the vector does not have.
    if (row < 0 || row >= static_cast<int>(m_players.size()))
        return;
    m_selectedPlayerId = m_players[static_cast<std::size_t>(row)].id;
    // Moves the check mark at once, before the notes panel has heard of the choice.
    m_list->reloadAll();
    // Copied so that the task reports this click even if another choice changes the member before
    // it runs.
    const std::uint32_t chosen = m_selectedPlayerId;
    // Posted so that the click handler returns first: the callback saves a note and reloads this
    // very list through showChosen.
    postTask(
        [this, chosen] {
            if (m_onPlayerSelected)
                m_onPlayerSelected(chosen);
        },
        true);
}

}  // namespace Zevaz::forms
