// The tab area of a table form laid out with tab buttons: the chat, the notes on the other
// players with the player choice, the player's statistics and the table information, one tab's
// controls shown at a time; the notes editor saves a change once the typing paused.

#include <QSignalBlocker>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "services/notes/PlayerNotes.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/info/ResultsBoards.h"
#include "table/window/TableDialogCommon.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.TableCommon");

void showIfBound(scl::IWindow& control, bool shown) {
    if (control.isCreated())
        control.show(shown);
}

void dropControl(scl::IWindow& control) {
    if (control.isCreated())
        control.destroyWindow();
}

}  // namespace

scl::IButton& CTableDialogCommon::tabButton(int tabId) {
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

void CTableDialogCommon::applyInfoTip(scl::IButton& button, const char* key) {
    const CStringUtf8 tipKey = CStringUtf8(key) + ".info-tip";
    if (!hasString(tipKey))
        return;
    if (auto* control = dynamic_cast<scl::IControl*>(&button.window()))
        control->setToolTip(getString(tipKey));
}

void CTableDialogCommon::bindTabArea() {
    const int checkedIndex = m_tabs.hasLiveButton() ? m_tabs.checkedIndex() : -1;
    gui::CResLoader& loader = getResLoader();
    const auto exists = [&](const char* path) { return loader.hasNode(nodePath(path)); };
    const bool statistics = m_helper && gui::hasTableStatistics(*m_helper);

    // The notes editor and its player choice.
    dropControl(*m_notePlayers->comboWindow());
    dropControl(*m_noteWindow);
    if (exists("/note_window")) {
        loader.createRichEdit(this, kNoteWindowId, nodePath("/note_window"), 0, m_noteWindow.get(),
                              {"text"});
        // An editor, not the read-only viewer a rich edit starts as.
        m_noteWindow->setReadOnly(false);
        m_noteWindow->setTextColorIndex(0);
        m_noteWindow->setVerticalScrollBarOn(true);
        if (exists("/cmb_players"))
            loader.createComboBox(this, kNotePlayersId, nodePath("/cmb_players"), 0,
                                  m_notePlayers.get());
    }
    m_notePlayerId = 0;
    m_notePlayerName = CStringUtf8();
    killTimer(kNoteSaveTimer);
    fillNotePlayers();

    // The statistics, where the game counts them, and the information.
    dropControl(m_resetStat->window());
    dropControl(*m_statWindow);
    if (statistics && exists("/statwindow")) {
        loader.createRichEdit(this, kStatWindowId, nodePath("/statwindow"), 0, m_statWindow.get(),
                              {"caption", "flop", "pot"});
        m_statWindow->setReadOnly(true);
        m_statWindow->setVerticalScrollBarOn(true);
        if (exists("/btnresetstat"))
            loader.createButton(this, kResetStatId, nodePath("/btnresetstat"), 0,
                                getString("dlg.table.btn-reset"), m_resetStat.get());
    }
    dropControl(*m_infoWindow);
    m_information.reset();
    if (exists("/infowindow")) {
        loader.createRichEdit(this, kInfoWindowId, nodePath("/infowindow"), 0, m_infoWindow.get());
        m_infoWindow->setReadOnly(true);
        m_infoWindow->setVerticalScrollBarOn(true);
        // Made with the form: it reads the skin this form was built from.
        m_information = std::make_unique<gui::CTableInformationText>(m_helper.get(), &loader, this,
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
        loader.createButton(this, tab.id, nodePath(tab.path), 0, CStringUtf8(), tab.button);
        tab.button->window().setText(getString(tab.textKey));
        applyInfoTip(*tab.button, tab.textKey);
    }
    if (m_tabs.isEmpty()) {
        scl::IButton* const group[] = {m_tabChat.get(), m_tabNotes.get(), m_tabStat.get(),
                                       m_tabInfo.get(), nullptr};
        m_tabs.addButtons(group);
    }
    if (!statistics && m_tabStat->window().isCreated())
        closeStatisticsTabGap();
    try {
        m_hideTabsOnAction = loader.getAttribute(getLayoutPath(), "hide-tabs-on-action") == "true";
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
void CTableDialogCommon::closeStatisticsTabGap() {
    auto* statControl = dynamic_cast<scl::IControl*>(&m_tabStat->window());
    if (!statControl)
        return;
    scl::CPosition free = statControl->position();
    for (int i = 0; i < m_tabs.size(); ++i) {
        scl::IButton* button = m_tabs.buttonAt(i);
        auto* control = dynamic_cast<scl::IControl*>(&button->window());
        if (!control || button == m_tabStat.get() || !button->window().isCreated())
            continue;
        const scl::CPosition at = control->position();
        if ((at.y == free.y && at.x > free.x) || (at.x == free.x && at.y > free.y)) {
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

void CTableDialogCommon::rebuildLayout(bool applyScaling) {
    CTableDialogBase::rebuildLayout(applyScaling);
    // Rebuilt for the size it was last laid out for, which a window the window system holds
    // maximized does not have: the controls and the drawn table follow the window's size.
    const scl::CPosition client = getClientRect();
    const scl::CSize laidOut(backgroundOriginalSize().w + nonScaledWidth(),
                             backgroundOriginalSize().h + nonScaledHeight());
    if (client.w > 0 && client.h > 0 && laidOut.w > 0 && laidOut.h > 0 &&
        (client.w != laidOut.w || client.h != laidOut.h))
        onResized(laidOut, scl::CSize(client.w, client.h));
    refreshTabTexts();
    restoreTabPanel();
}

void CTableDialogCommon::restoreTabPanel() {
    if (!m_tabs.hasLiveButton())
        return;
    const bool acting = m_helper && m_helper->isClientToAct();
    selectTabPanel(acting && m_hideTabsOnAction ? -1 : m_tabs.checkedId());
}

void CTableDialogCommon::resetStatistics() {
    if (!m_statistics)
        return;
    m_statistics->restartFromCurrentGame();
    m_statistics->build();
}

void CTableDialogCommon::refreshTabTexts() {
    if (m_statistics)
        m_statistics->build();
    if (m_information && m_infoWindow->isCreated())
        m_information->build();
}

void CTableDialogCommon::selectTabPanel(int tabId) {
    m_shownTab = tabId;
    const bool notes = tabId == kNotesTabId;
    const bool stat = tabId == kStatTabId;
    const bool info = tabId == kInfoTabId;
    showIfBound(*m_noteWindow, notes);
    showIfBound(*m_notePlayers->comboWindow(), notes);
    showIfBound(*m_statWindow, stat);
    showIfBound(m_resetStat->window(), stat);
    showIfBound(*m_infoWindow, info);
    showTabChat(tabId);
}

void CTableDialogCommon::onTabButton(scl::IButton* button) {
    if (!button || button->window().controlId() == m_tabs.checkedId())
        return;
    m_tabs.check(button);
    selectTabPanel(m_tabs.checkedId());
}

// ---- the notes on other players ------------------------------------------------------------

std::vector<std::pair<CStringUtf8, std::uint32_t>> CTableDialogCommon::notePlayersAtTable() const {
    std::vector<std::pair<CStringUtf8, std::uint32_t>> players;
    if (!m_helper || !m_helper->drawingState)
        return players;
    const cdm::CClientDataModel* model = dataModel();
    const bool displayNames =
        model && model->clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
    const std::uint32_t me = model ? model->loggedInPlayerId() : 0;
    const CClientGameStateBase& state = *m_helper->drawingState;
    for (std::uint32_t seat = 0; seat < state.seats.size(); ++seat) {
        const CClientSeat& player = state.seats[seat];
        if (!player.isOccupied() || seat == state.clientIdx || (me != 0 && player.id == me))
            continue;
        players.emplace_back(shownSeatName(player.nk, player.dn, displayNames), player.id);
    }
    std::sort(players.begin(), players.end());
    return players;
}

bool CTableDialogCommon::notePlayersChanged() {
    if ((m_table.tableFlags & CTableInfoPermanent::kAnonymous) != 0 || !m_noteWindow->isCreated() ||
        !m_notePlayers->comboWindow()->isCreated())
        return false;
    const auto players = notePlayersAtTable();
    if (static_cast<int>(players.size()) != m_notePlayers->count())
        return true;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const int item = static_cast<int>(i);
        if (m_notePlayers->itemText(item) != players[i].first ||
            static_cast<std::uint32_t>(m_notePlayers->itemData(item)) != players[i].second)
            return true;
    }
    return false;
}

void CTableDialogCommon::fillNotePlayers() {
    scl::IWindow& comboWindow = *m_notePlayers->comboWindow();
    if ((m_table.tableFlags & CTableInfoPermanent::kAnonymous) != 0 || !m_noteWindow->isCreated() ||
        !comboWindow.isCreated())
        return;
    const int current = m_notePlayers->currentIndex();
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
        m_notePlayers->setCurrentIndex(chosen);
        if (kept && players[static_cast<std::size_t>(chosen)].second == m_notePlayerId)
            return;
    }
    onComboSelChanged(m_notePlayers.get(), chosen);
}

bool CTableDialogCommon::showNoteInTabArea(std::uint32_t playerId) {
    if (!m_noteWindow->isCreated() || !m_notePlayers->comboWindow()->isCreated() || playerId == 0)
        return false;
    if (m_tabs.hasLiveButton()) {
        m_tabs.checkById(kNotesTabId);
        selectTabPanel(m_tabs.checkedId());
    }
    fillNotePlayers();
    for (int i = 0; i < m_notePlayers->count(); ++i) {
        if (static_cast<std::uint32_t>(m_notePlayers->itemData(i)) != playerId)
            continue;
        if (m_notePlayers->currentIndex() != i) {
            const QSignalBlocker quiet(m_notePlayers->comboWindow()->qtObject());
            m_notePlayers->setCurrentIndex(i);
        }
        onComboSelChanged(m_notePlayers.get(), i);
        m_noteWindow->setFocus();
        return true;
    }
    return false;
}

void CTableDialogCommon::onComboSelChanged(scl::IComboBox* combo, int index) {
    if (combo != m_notePlayers.get() || !m_noteWindow->isCreated())
        return;
    const std::uint32_t playerId = index >= 0 && index < combo->count()
                                       ? static_cast<std::uint32_t>(combo->itemData(index))
                                       : 0;
    if (playerId == m_notePlayerId && playerId != 0)
        return;  // the editor shows him already, a pending edit included
    // The edit so far belongs to the player shown until now.
    savePlayerNote();
    m_notePlayerId = playerId;
    m_notePlayerName = playerId != 0 ? combo->itemText(index) : CStringUtf8();
    const QSignalBlocker quiet(m_noteWindow->qtObject());
    m_noteWindow->saveScrollPosition();
    m_noteWindow->clear();
    const ITablePlayerNotes* notes = playerNotes();
    if (const cc::CPlayerNote* note = notes && playerId != 0 ? notes->find(playerId) : nullptr)
        m_noteWindow->appendText(note->note());
    m_noteWindow->restoreScrollPosition();
}

void CTableDialogCommon::onComboPopup(scl::IComboBox* combo) {
    if (combo == m_notePlayers.get())
        fillNotePlayers();
}

void CTableDialogCommon::onRichEditTextChanged(scl::IRichEdit* edit) {
    if (edit == m_noteWindow.get() && m_notePlayerId != 0)
        setTimer(kNoteSaveTimer, kNoteSaveDelayMs, true);
}

void CTableDialogCommon::savePlayerNote() {
    // Only an edit arms the timer: without it there is nothing to save.
    if (!findTimer(kNoteSaveTimer))
        return;
    killTimer(kNoteSaveTimer);
    ITablePlayerNotes* notes = playerNotes();
    if (!notes || m_notePlayerId == 0 || !m_noteWindow->isCreated())
        return;
    CStringUtf8 text;
    m_noteWindow->getText(text);
    if (!notes->save(m_notePlayerId, m_notePlayerName, text))
        return;
    // Every window and panel marks the player's note anew.
    if (cdm::CClientDataModel* model = dataModel())
        model->postNotification(
            std::make_unique<cdm::CNotification>(kPlayerNoteChanged, m_notePlayerId));
}

}  // namespace Zevaz::forms
