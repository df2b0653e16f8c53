// The tab area of a table form laid out with tab buttons: the chat, the notes on the other
// players with the player choice, the player's statistics and the table information, one tab's
// controls shown at a time; the notes editor saves a change once the typing paused.

#include <QSignalBlocker>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "game/format/ILocalizedTexts.h"
#include "game/history/GameHistory.h"
#include "services/notes/PlayerNotes.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/info/ResultsBoards.h"
#include "table/window/TableTabArea.h"

#include "table/window/TableNotifications.h"
#include "table/window/TablePlayParts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.TableCommon");

// A control that the skin has no node for is never created, so callers may pass every control of a
// tab here without asking first.
void showIfBound(scl::IWindow& control, bool shown) {
    if (control.isCreated())
        control.show(shown);
}

// Destroys the window only. The wrapper object stays, so the pointers that the tab group and the
// members hold remain valid and loader can create the control again.
void dropControl(scl::IWindow& control) {
    if (control.isCreated())
        control.destroyWindow();
}

}  // namespace

// An id that is none of the tabs, -1 included, yields the chat button, so the reference is always
// to a real button, though its window may not be created.
scl::IButton& CTableTabArea::tabButton(int tabId) {
    switch (tabId) {
        case kNotesTabId:
            return *m_tabNotes;
        case kStatTabId:
            return *m_tabStat;
        case kInfoTabId:
            return *m_tabInfo;
        default:
            return *m_tabChat;
    }
}

// For the key "dlg.table.btn-chat" the tip is looked up as "dlg.table.btn-chat.info-tip". Without
// such a string the button's present tip is left alone.
void applyInfoTip(const ILocalizedTexts& texts, scl::IButton& button, const char* key) {
    const CStringUtf8 tipKey = CStringUtf8(key) + ".info-tip";
    if (!texts.hasString(tipKey))
        return;
    if (auto* control = dynamic_cast<scl::IControl*>(&button.window()))
        control->setToolTip(texts.getString(tipKey));
}

// Creates the wrappers but no windows: until bind has run, the isCreated tests elsewhere keep the
// controls unused. The play parts and the window are held by reference and must outlive the area.
// The statistics and information viewers get no event sink, as only the notes editor has edits to
// report.
CTableTabArea::CTableTabArea(gui::CWidgetZevazDialog& window, int kind, scl::IButtonEvents* buttons,
                             const CTablePlayParts& play, Links links)
    : m_window(window),
      m_play(play),
      m_links(std::move(links)),
      m_tabChat(scl::IButton::create(kind, buttons)),
      m_tabNotes(scl::IButton::create(kind, buttons)),
      m_tabStat(scl::IButton::create(kind, buttons)),
      m_tabInfo(scl::IButton::create(kind, buttons)),
      m_noteWindow(std::make_unique<scl::CWidgetRichEdit>(this)),
      m_notePlayers(scl::IComboBox::create(kind, this)),
      m_statWindow(std::make_unique<scl::CWidgetRichEdit>(nullptr)),
      m_resetStat(scl::IButton::create(kind, buttons)),
      m_infoWindow(std::make_unique<scl::CWidgetRichEdit>(nullptr)) {}

// The order matters: the two text builders go before the rich edits they write into, and the group
// lets go of its button pointers before the buttons themselves are destroyed.
CTableTabArea::~CTableTabArea() {
    m_information.reset();
    m_statistics.reset();
    m_infoWindow.reset();
    m_resetStat.reset();
    m_statWindow.reset();
    m_notePlayers.reset();
    m_noteWindow.reset();
    m_tabs.clear();
    m_tabInfo.reset();
    m_tabStat.reset();
    m_tabNotes.reset();
    m_tabChat.reset();
}

// The helper is taken at this moment, so this has to run again whenever the window gets another
// one. It replaces the previous counter and draws nothing; buildStatistics does that.
void CTableTabArea::attachGameData() {
    m_statistics = std::make_unique<gui::CPlayerStatisticsText>(m_links.gameData(), &m_window,
                                                                m_statWindow.get());
}

void CTableTabArea::buildStatistics() {
    if (m_statistics)
        m_statistics->build();
}

void CTableTabArea::buildInformation() {
    if (m_information && m_infoWindow->isCreated())
        m_information->build();
}

// Buttons are told apart by object, not by control id. False leaves the click to the caller.
bool CTableTabArea::onButton(scl::IButton* button) {
    if (button == m_tabChat.get() || button == m_tabNotes.get() || button == m_tabStat.get() ||
        button == m_tabInfo.get()) {
        onTabButton(button);
        return true;
    }
    if (button == m_resetStat.get()) {
        resetStatistics();
        return true;
    }
    return false;
}

// May run again for each new form. Every control is dropped first and created only where the skin
// has its node, so nothing of the previous form lingers and a control the new skin lacks stays
// uncreated. Which tab's controls are visible is not decided here: restoreTabPanel or selectTab
// follows for that.
void CTableTabArea::bind() {
    // Read before the loop below destroys the button windows, since hasLiveButton depends on them.
    // -1 leads to the chat tab at the end.
    const int checkedIndex = m_tabs.hasLiveButton() ? m_tabs.checkedIndex() : -1;
    gui::CResLoader& loader = m_window.getResLoader();
    const auto nodePath = [this](const char* path) { return m_window.nodePath(path); };
    const auto exists = [&](const char* path) { return loader.hasNode(nodePath(path)); };
    gui::CGameDataHelperBase* const helper = m_links.gameData();
    const bool statistics = helper && gui::hasTableStatistics(*helper);

    // The notes editor and its player choice.
    dropControl(*m_notePlayers->comboWindow());
    dropControl(*m_noteWindow);
    if (exists("/note_window")) {
        loader.createRichEdit(&m_window, kNoteWindowId, nodePath("/note_window"), 0,
                              m_noteWindow.get(), {"text"});
        // An editor, not the read-only viewer a rich edit starts as.
        m_noteWindow->setReadOnly(false);
        m_noteWindow->useColor(0);
        m_noteWindow->setVerticalScrollBarVisible(true);
        if (exists("/cmb_players"))
            loader.createComboBox(&m_window, kNotePlayersId, nodePath("/cmb_players"), 0,
                                  m_notePlayers.get());
    }
    // The new editor is empty. With the id at 0, fillNotePlayers loads the note even of the player
    // shown before instead of taking it as already displayed. Stopping the timer marks that no
    // edit waits, so an edit to be kept must be saved before bind is called.
    m_notePlayerId = 0;
    m_notePlayerName = CStringUtf8();
    m_window.killTimer(kNoteSaveTimer);
    fillNotePlayers();

    // The statistics, where the game counts them, and the information.
    dropControl(m_resetStat->window());
    dropControl(*m_statWindow);
    if (statistics && exists("/statwindow")) {
        loader.createRichEdit(&m_window, kStatWindowId, nodePath("/statwindow"), 0,
                              m_statWindow.get(), {"caption", "flop", "pot"});
        m_statWindow->setReadOnly(true);
        m_statWindow->setVerticalScrollBarVisible(true);
        if (exists("/btnresetstat"))
            loader.createButton(&m_window, kResetStatId, nodePath("/btnresetstat"), 0,
                                m_window.getString("dlg.table.btn-reset"), m_resetStat.get());
    }
    dropControl(*m_infoWindow);
    // The builder holds pointers to the old helper, loader and editor. Where the new skin has no
    // information window it stays null and buildInformation does nothing.
    m_information.reset();
    if (exists("/infowindow")) {
        loader.createRichEdit(&m_window, kInfoWindowId, nodePath("/infowindow"), 0,
                              m_infoWindow.get());
        m_infoWindow->setReadOnly(true);
        m_infoWindow->setVerticalScrollBarVisible(true);
        // Made with the form: it reads the skin this form was built from.
        m_information = std::make_unique<gui::CTableInformationText>(helper, &loader, &m_window,
                                                                     m_infoWindow.get());
    }

    // The tab buttons; the group keeps them over every rebuild.
    const struct {
        const char* path;
        int id;
        const char* textKey;
        scl::IButton* button;
    } tabs[] = {
        {"/btntabchat", kChatTabId, "dlg.table.btn-chat", m_tabChat.get()},
        {"/btntabnotes", kNotesTabId, "dlg.table.btn-notes", m_tabNotes.get()},
        {"/btntabstat", kStatTabId, "dlg.table.btn-stat", m_tabStat.get()},
        {"/btntabinfo", kInfoTabId, "dlg.table.btn-info", m_tabInfo.get()},
    };
    for (const auto& tab : tabs) {
        dropControl(tab.button->window());
        if (!exists(tab.path))
            continue;
        loader.createButton(&m_window, tab.id, nodePath(tab.path), 0, CStringUtf8(), tab.button);
        tab.button->window().setText(m_window.getString(tab.textKey));
        applyInfoTip(m_window, *tab.button, tab.textKey);
    }
    // Filled once, because the button objects live as long as the area. The fixed order chat,
    // notes, statistics, information is what lets an index taken before a rebuild name the same
    // tab after it.
    if (m_tabs.isEmpty()) {
        scl::IButton* const group[] = {m_tabChat.get(), m_tabNotes.get(), m_tabStat.get(),
                                       m_tabInfo.get(), nullptr};
        m_tabs.addButtons(group);
    }
    // Only possible once all tab buttons are created, because the positions of the later ones are
    // needed.
    if (!statistics && m_tabStat->window().isCreated())
        closeStatisticsTabGap();
    // An attribute with any value but "true" turns the hiding off. If reading it throws, the value
    // from the previous form, or the initial false, stays in force.
    try {
        m_hideTabsOnAction =
            loader.getAttribute(m_window.getLayoutPath(), "hide-tabs-on-action") == "true";
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "hide-tabs-on-action: ", e.what());
    }
    if (checkedIndex >= 0)
        m_tabs.checkByIndex(checkedIndex);
    else
        m_tabs.checkById(kChatTabId);
}

// Without statistics the tabs after the statistics tab move up into its place, each into the
// place the one before it left, along the row or down the column.
void CTableTabArea::closeStatisticsTabGap() {
    auto* statControl = dynamic_cast<scl::IControl*>(&m_tabStat->window());
    if (!statControl)
        return;
    // The place waiting to be filled. With tabs at x = 0, 100, 200 and 300 in one row and the
    // statistics at 200, the first two fail the test below, the information tab moves from 300 to
    // 200, and 300 becomes the free place.
    scl::CPosition free = statControl->position();
    for (int i = 0; i < m_tabs.size(); ++i) {
        scl::IButton* button = m_tabs.buttonAt(i);
        auto* control = dynamic_cast<scl::IControl*>(&button->window());
        if (!control || button == m_tabStat.get() || !button->window().isCreated())
            continue;
        const scl::CPosition at = control->position();
        if ((at.y == free.y && at.x > free.x) || (at.x == free.x && at.y > free.y)) {
            // Only x and y are replaced; whatever else the position carries stays the tab's own.
            scl::CPosition moved = at;
            moved.x = free.x;
            moved.y = free.y;
            control->setPosition(moved);
            control->applyGeometry();
            free = at;
        }
    }
    m_tabStat->window().destroyWindow();
}

void CTableTabArea::restoreTabPanel() {
    if (!m_tabs.hasLiveButton())
        return;
    const gui::CGameDataHelperBase* helper = m_links.gameData();
    const bool acting = helper && helper->isClientToAct();
    // -1 hides every tab's controls but leaves the group's check untouched, so a later call, once
    // the client no longer acts, brings the same tab back.
    selectTab(acting && m_hideTabsOnAction ? -1 : m_tabs.checkedId());
}

void CTableTabArea::resetStatistics() {
    if (!m_statistics)
        return;
    // The count is restarted before the text is built, otherwise the old figures would stay on
    // display.
    m_statistics->restartFromCurrentGame();
    m_statistics->build();
}

void CTableTabArea::refreshTexts() {
    buildStatistics();
    buildInformation();
}

// Sets visibility only and leaves the checked button as it is, so the shown tab can be -1 while a
// tab is still checked.
void CTableTabArea::showTab(int tabId) {
    m_shownTab = tabId;
    const bool notes = tabId == kNotesTabId;
    const bool stat = tabId == kStatTabId;
    const bool info = tabId == kInfoTabId;
    showIfBound(*m_noteWindow, notes);
    showIfBound(*m_notePlayers->comboWindow(), notes);
    showIfBound(*m_statWindow, stat);
    showIfBound(m_resetStat->window(), stat);
    showIfBound(*m_infoWindow, info);
    if (m_play.chatTab)
        m_play.chatTab->showOnTab(tabId);
}

// The tabbed panel is used only when the form has no live tab button. On that path showTab is not
// called, so m_shownTab keeps its earlier value.
void CTableTabArea::selectTab(int tabId) {
    if (!hasTabs() && m_play.notesPanel)
        m_play.notesPanel->showTab(tabId);
    else
        showTab(tabId);
}

void CTableTabArea::onTabButton(scl::IButton* button) {
    if (!button || button->window().controlId() == m_tabs.checkedId())
        return;
    m_tabs.check(button);
    selectTab(m_tabs.checkedId());
}

// ---- the notes on other players ------------------------------------------------------------

std::vector<std::pair<CStringUtf8, std::uint32_t>> CTableTabArea::notePlayersAtTable() const {
    std::vector<std::pair<CStringUtf8, std::uint32_t>> players;
    const gui::CGameDataHelperBase* helper = m_links.gameData();
    if (!helper || !helper->drawingState)
        return players;
    const cdm::IDataModelBasics* model = m_window.modelBasics();
    // Without a model the nicknames are not replaced by display names, and the client is
    // recognised by his seat alone, since an id of 0 switches the id test off.
    const bool displayNames =
        model && model->clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
    const std::uint32_t me = model ? model->currentPlayerId() : 0;
    const CClientGameStateBase& state = *helper->drawingState;
    for (std::uint32_t seat = 0; seat < state.seats.size(); ++seat) {
        const CClientSeat& player = state.seats[seat];
        if (!player.isOccupied() || seat == state.clientIdx || (me != 0 && player.id == me))
            continue;
        players.emplace_back(shownSeatName(player.nk, player.dn, displayNames), player.id);
    }
    // Pairs sort by name, then by id. Two players with the same shown name therefore keep a fixed
    // order, which the item by item comparison in notePlayersChanged relies on.
    std::sort(players.begin(), players.end());
    return players;
}

// False also when names are hidden or a control is missing, as fillNotePlayers would do nothing
// then.
bool CTableTabArea::notePlayersChanged() const {
    if (m_links.hidesPlayers() || !m_noteWindow->isCreated() ||
        !m_notePlayers->comboWindow()->isCreated())
        return false;
    const auto players = notePlayersAtTable();
    if (static_cast<int>(players.size()) != m_notePlayers->count())
        return true;
    // Equal counts are not enough: one player may have replaced another, or a shown name may have
    // changed. A mere change of seats makes no difference, because both lists are sorted.
    for (std::size_t i = 0; i < players.size(); ++i) {
        const int item = static_cast<int>(i);
        if (m_notePlayers->itemText(item) != players[i].first ||
            static_cast<std::uint32_t>(m_notePlayers->itemData(item)) != players[i].second)
            return true;
    }
    return false;
}

void CTableTabArea::fillNotePlayers() {
    scl::IWindow& comboWindow = *m_notePlayers->comboWindow();
    if (m_links.hidesPlayers() || !m_noteWindow->isCreated() || !comboWindow.isCreated())
        return;
    const int current = m_notePlayers->currentIndex();
    // Remembered by name, since indexes shift when players come and go.
    const CStringUtf8 remembered = current >= 0 ? m_notePlayers->itemText(current) : CStringUtf8();
    const auto players = notePlayersAtTable();
    int chosen = -1;
    {
        // The choice below decides what the editor shows, once.
        const QSignalBlocker quiet(comboWindow.qtObject());
        m_notePlayers->clear();
        for (std::size_t i = 0; i < players.size(); ++i) {
            m_notePlayers->addItem(players[i].first, players[i].second);
            if (chosen < 0 && !remembered.isEmpty() && players[i].first == remembered)
                chosen = static_cast<int>(i);
        }
        const bool kept = chosen >= 0;
        if (!kept && !players.empty())
            chosen = 0;
        // With no players this is -1, and the call after the block then empties the editor.
        m_notePlayers->setCurrentIndex(chosen);
        // If the list was A, B, C with B chosen and A leaves, B is found at index 0 with the same
        // id, and the editor is left alone with any edit in progress. A different player under the
        // same name has another id and gets his own note loaded.
        if (kept && players[static_cast<std::size_t>(chosen)].second == m_notePlayerId)
            return;
    }
    // The combo's signals were blocked, so the new choice is reported by hand.
    onComboSelChanged(m_notePlayers.get(), chosen);
}

// The notes tab is chosen before the player is looked for, so it may be showing even when the
// answer is false.
bool CTableTabArea::showNote(std::uint32_t playerId) {
    if (!m_noteWindow->isCreated() || !m_notePlayers->comboWindow()->isCreated() || playerId == 0)
        return false;
    if (m_tabs.hasLiveButton()) {
        m_tabs.checkById(kNotesTabId);
        selectTab(m_tabs.checkedId());
    }
    fillNotePlayers();
    for (int i = 0; i < m_notePlayers->count(); ++i) {
        if (static_cast<std::uint32_t>(m_notePlayers->itemData(i)) != playerId)
            continue;
        if (m_notePlayers->currentIndex() != i) {
            const QSignalBlocker quiet(m_notePlayers->comboWindow()->qtObject());
            m_notePlayers->setCurrentIndex(i);
        }
        // Called also when the index did not change; if the editor already shows this player, it
        // returns early and keeps the pending edit.
        onComboSelChanged(m_notePlayers.get(), i);
        m_noteWindow->setFocus();
        return true;
    }
    return false;
}

void CTableTabArea::onComboSelChanged(scl::IComboBox* combo, int index) {
    if (combo != m_notePlayers.get() || !m_noteWindow->isCreated())
        return;
    // An index outside the list, such as -1 for no choice, becomes player 0, which stands for
    // nobody.
    const std::uint32_t playerId = index >= 0 && index < combo->count()
                                       ? static_cast<std::uint32_t>(combo->itemData(index))
                                       : 0;
    if (playerId == m_notePlayerId && playerId != 0)
        return;  // the editor shows him already, a pending edit included
    // The edit so far belongs to the player shown until now.
    saveAllNotes();
    // saveNote stores the editor's text under these two members, so they may change only after the
    // save above.
    m_notePlayerId = playerId;
    m_notePlayerName = playerId != 0 ? combo->itemText(index) : CStringUtf8();
    // Clearing and filling the editor would otherwise count as typing, arm the save timer and
    // store a note nobody edited.
    const QSignalBlocker quiet(m_noteWindow->qtObject());
    m_noteWindow->saveScrollPosition();
    m_noteWindow->clear();
    const ITablePlayerNotes* notes = m_links.notes();
    if (const cc::CPlayerNote* note = notes && playerId != 0 ? notes->find(playerId) : nullptr)
        m_noteWindow->appendText(note->note());
    m_noteWindow->restoreScrollPosition();
}

void CTableTabArea::onComboPopup(scl::IComboBox* combo) {
    if (combo == m_notePlayers.get())
        fillNotePlayers();
}

void CTableTabArea::onRichEditTextChanged(scl::IRichEdit* edit) {
    // Each change sets the delay anew: edits at 0, 3 and 4 seconds lead to one save at 9. With no
    // player chosen the text belongs to nobody and is not saved.
    if (edit == m_noteWindow.get() && m_notePlayerId != 0)
        m_window.setTimer(kNoteSaveTimer, kNoteSaveDelayMs, true);
}

void CTableTabArea::saveAllNotes() {
    saveNote();
    if (m_play.notesPanel)
        m_play.notesPanel->saveNote();
}

void CTableTabArea::saveNote() {
    // Only an edit arms the timer: without it there is nothing to save.
    if (!m_window.findTimer(kNoteSaveTimer))
        return;
    // Stopped before the other tests, so a second call finds no timer and does not store the same
    // edit twice.
    m_window.killTimer(kNoteSaveTimer);
    ITablePlayerNotes* notes = m_links.notes();
    if (!notes || m_notePlayerId == 0 || !m_noteWindow->isCreated())
        return;
    CStringUtf8 text;
    m_noteWindow->getText(text);
    // Nothing is announced when save answers false.
    if (!notes->save(m_notePlayerId, m_notePlayerName, text))
        return;
    // Every window and panel marks the player's note anew.
    if (cdm::IDataModelBasics* model = m_window.modelBasics())
        model->postNotification(std::make_unique<cdm::CNotification>(
            CTableNotifications::kPlayerNoteChanged, m_notePlayerId));
}

}  // namespace Zevaz::forms
