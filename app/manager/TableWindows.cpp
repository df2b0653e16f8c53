/*
 * Answers questions about the open table windows and gives commands to them. No list of windows is
 * kept: each query walks the dialog registry anew through collectTableWindows, and windows()
 * narrows that to the table interface for the loops below. What is stored here is the list of
 * tables waiting for the player with the current one among them, the two table limits, and the
 * keys of windows closed lately. Changes to the waiting tables end in updateTableFrameColours,
 * which works out every frame again.
 */
#include "app/manager/TableWindows.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "controls/form/Form.h"
#include "dialogs/framework/DialogForm.h"
#include "dialogs/registry/ZevazDialogsHolder.h"

namespace Zevaz {
namespace cc {

namespace {

// The conditions add up, and a default filter lets every table window through, replays included.
bool passes(const ITableWindow& window, const TableWindowFilter& filter) {
    if (filter.playingTablesOnly && window.isReplay())
        return false;
    if (filter.cashTablesOnly && window.tournamentId() != 0)
        return false;
    return filter.onlyTournamentId == 0 || window.tournamentId() == filter.onlyTournamentId;
}

std::uint32_t colourOf(const gui::CTableHotKeysOptions& keys, const char* key) {
    // Read as decimal: "255" gives 255, while text that is no number gives 0, which means no
    // frame.
    return static_cast<std::uint32_t>(std::strtoul(keys.value(key).c_str(), nullptr, 10));
}

}  // namespace

std::vector<gui::IZevazDialog*> CTableWindows::collectTableWindows(
    const TableWindowFilter& filter) const {
    std::vector<gui::IZevazDialog*> found;
    for (const auto& [key, dialog] : m_registry.dialogs()) {
        if (ITableWindow* table = asTableWindow(dialog)) {
            if (passes(*table, filter))
                found.push_back(dialog);
        } else if (filter.includeCasinoGames && filter.onlyTournamentId == 0 &&
                   isCasinoGameDialogKey(key)) {
            // A casino window belongs to no tournament.
            found.push_back(dialog);
        }
    }
    return found;
}

// Casino windows are switched off whatever the filter says, because the cast below would give null
// for them. The pointers returned are therefore never null.
std::vector<ITableWindow*> CTableWindows::windows(const TableWindowFilter& filter) const {
    TableWindowFilter tablesOnly = filter;
    tablesOnly.includeCasinoGames = false;
    std::vector<ITableWindow*> windows;
    for (gui::IZevazDialog* dialog : collectTableWindows(tablesOnly))
        windows.push_back(asTableWindow(dialog));
    return windows;
}

int CTableWindows::countCashTableWindows() const {
    // The braces fill TableWindowFilter in the order of its fields: casino games, tournament id,
    // playing tables only, cash tables only. A change of that order changes the meaning of all
    // such calls here.
    return static_cast<int>(collectTableWindows({false, 0, true, true}).size());
}

int CTableWindows::countGameWindows(bool excludeCasino) const {
    return static_cast<int>(collectTableWindows({!excludeCasino, 0, true, false}).size());
}

// Tournament lobbies count beside the tables. An id of 0 means any tournament to the filter, so it
// would count all playing windows, cash tables too.
int CTableWindows::countTournamentWindows(std::uint32_t tournamentId) {
    int count = static_cast<int>(collectTableWindows({false, tournamentId, true, false}).size());
    return count + static_cast<int>(m_host.countTournamentLobbies(tournamentId));
}

std::int32_t CTableWindows::openTableLimit() const {
    // Both start at INT_MAX, so a limit not yet set never wins: 4 here and 6 from the server give
    // 4.
    return std::min(m_localTableLimit, m_serverTableLimit);
}

// Switching off works only for the table that is current. If table 7 has taken over from table 5,
// a late "off" for 5 leaves 7 in place. Calls that change nothing return before the repaint.
void CTableWindows::setActionTable(std::uint32_t tableId, bool on) {
    if (on && tableId != m_currentActionTable)
        m_currentActionTable = tableId;
    else if (!on && tableId == m_currentActionTable)
        m_currentActionTable = 0;
    else
        return;
    updateTableFrameColours();
}

void CTableWindows::setTableWindowsVisible(bool visible) {
    // The default filter takes replay windows along but leaves casino windows as they are.
    for (gui::IZevazDialog* dialog : collectTableWindows({}))
        if (scl::IForm* form = gui::toForm(dialog))
            form->formWindow()->show(visible);
}

void CTableWindows::sitInOnAllTables() {
    for (ITableWindow* window : windows({false, 0, true, false}))
        if (ITablePlayWindow* play = asPlayWindow(window); play && window->isPlayerSeated())
            play->seatControls().sitIn();
}

void CTableWindows::sitOutOnAllTables() {
    for (ITableWindow* window : windows({false, 0, true, false}))
        if (ITablePlayWindow* play = asPlayWindow(window); play && window->isPlayerSeated())
            play->seatControls().sitOut();
}

void CTableWindows::sitOutAtNextBigBlindOnAllTables() {
    if (!m_host.isLoggedIn())
        return;
    // Windows without a big blind option give null and are passed over.
    for (ITableWindow* window : windows({false, 0, true, false}))
        if (ITableBigBlindSitOut* poker = asBigBlindSitOut(window);
            poker && window->isPlayerSeated())
            poker->setSitOutNextBigBlind(true);
}

bool CTableWindows::isSittingOutAtTables(bool atLeastOne) const {
    // With atLeastOne false the answer needs two such tables: one table sitting out among three
    // gives true for the first question and false for the second.
    const int wanted = atLeastOne ? 1 : 2;
    int count = 0;
    for (ITableWindow* window : windows({false, 0, true, false})) {
        if (!window->isPlayerSeated())
            continue;
        ITablePlayWindow* play = asPlayWindow(window);
        const ITableSeatControls* seat = play ? &play->seatControls() : nullptr;
        const ITableBigBlindSitOut* poker = asBigBlindSitOut(window);
        // A ticked box counts like sitting out itself, and a window counts once however many of
        // the three hold.
        if (window->isPlayerSittingOut() || (seat && seat->isSitOutChecked()) ||
            (poker && poker->isSitOutNextBigBlindChecked()))
            if (++count >= wanted)
                return true;
    }
    return false;
}

bool CTableWindows::hasSitOutNextBigBlindTable() const {
    for (ITableWindow* window : windows({false, 0, true, false}))
        if (const ITableBigBlindSitOut* poker = asBigBlindSitOut(window);
            poker && window->isPlayerSeated() && poker->isSitOutNextBigBlindChecked())
            return true;
    return false;
}

// Only the actual sitting out matters here. A player who has merely ticked a sit-out box still
// counts as playing.
bool CTableWindows::isPlayingAtAnyTable() const {
    for (ITableWindow* window : windows({false, 0, true, false}))
        if (window->isPlayerSeated() && !window->isPlayerSittingOut())
            return true;
    return false;
}

const char* CTableWindows::quitQuestionKey() const {
    bool seated = false;
    for (ITableWindow* window : windows({false, 0, true, false})) {
        if (!window->isReplay() && window->isPlayerSeated()) {
            // A tournament seat decides at once. A cash seat is only noted, since a tournament
            // table may still follow in the registry.
            if (window->tournamentId() != 0)
                return "confirmation-message.application.close-in-tournament";
            seated = true;
        }
    }
    return seated ? "confirmation-message.application.close-seated"
                  : "confirmation-message.application.close";
}

std::vector<TableWindowEntry> CTableWindows::openTableEntries(bool onlyTournament) const {
    std::vector<TableWindowEntry> entries;
    for (ITableWindow* window : windows({false, 0, true, false})) {
        if (onlyTournament && window->tournamentId() == 0)
            continue;
        entries.push_back({static_cast<std::int32_t>(window->tableId()),
                           static_cast<std::int32_t>(window->playerEntryIndex()),
                           window->isReplay()});
    }
    return entries;
}

std::vector<TableWindowEntry> CTableWindows::tableWindowEntries() const {
    return openTableEntries(false);
}

std::vector<std::uint32_t> CTableWindows::openTableIds(bool onlyTournament) const {
    std::vector<std::uint32_t> ids;
    // The cast undoes the one in openTableEntries, so large ids come back unchanged. A table with
    // two windows is listed twice.
    for (const TableWindowEntry& entry : openTableEntries(onlyTournament))
        ids.push_back(static_cast<std::uint32_t>(entry.tableId));
    return ids;
}

std::vector<std::uint32_t> CTableWindows::seatedTableIds(bool includeTournament) const {
    std::vector<std::uint32_t> ids;
    if (!m_host.isLoggedIn())
        return ids;
    for (ITableWindow* window : windows({false, 0, true, false})) {
        if (!includeTournament && window->tournamentId() != 0)
            continue;
        // The seat is taken from the host's data, not from the window's own isPlayerSeated.
        if (m_host.isSeatedAt(window->tableId()))
            ids.push_back(window->tableId());
    }
    return ids;
}

void CTableWindows::updateTableFrameColours() {
    // The next table is the first waiting one that is not current, in the order they began to wait
    // and not by time left.
    std::uint32_t next = 0;
    for (const auto& [table, time] : m_actionTables) {
        if (table != m_currentActionTable) {
            next = table;
            break;
        }
    }
    const gui::CTableHotKeysOptions& keys = m_host.hotKeys();
    const bool coloured = keys.value("TableHotKeys_UseColoredFrames") == "1";
    // With tables 5, 7 and 9 waiting and 5 current, 5 gets the active colour, 7 the next and 9 the
    // insistent one. The loop also runs with colours switched off, so that frames set earlier go
    // back to 0.
    for (ITableWindow* window : windows({})) {
        const std::uint32_t id = window->tableId();
        std::uint32_t colour = 0;
        if (!coloured)
            colour = 0;
        else if (m_currentActionTable != 0 && id == m_currentActionTable)
            colour = colourOf(keys, "TableHotKeys_ActiveFrameColor");
        else if (next != 0 && id == next)
            colour = colourOf(keys, "TableHotKeys_NextFrameColor");
        else if (std::any_of(m_actionTables.begin(), m_actionTables.end(),
                             [id](const auto& pair) { return pair.first == id; }))
            colour = colourOf(keys, "TableHotKeys_InsistentFrameColor");
        window->setFrameColour(colour);
    }
}

void CTableWindows::setActionTableTime(std::uint32_t tableId, std::int32_t timeLeft) {
    // Id 0 stands for "no table" in m_currentActionTable and in the search for the next one, so it
    // must not enter the list.
    if (tableId == 0)
        return;
    // A known table is updated in place and keeps its turn; a new one goes to the end.
    const auto it = std::find_if(m_actionTables.begin(), m_actionTables.end(),
                                 [tableId](const auto& pair) { return pair.first == tableId; });
    if (it != m_actionTables.end()) {
        if (timeLeft < 1)
            m_actionTables.erase(it);
        else
            it->second = timeLeft;
    } else if (timeLeft > 0) {
        m_actionTables.emplace_back(tableId, timeLeft);
    }
    updateTableFrameColours();
}

void CTableWindows::rememberClosedWindow(const kel::base::CStringUtf8& key, std::int64_t nowMs) {
    // Removing the same key first leaves one time per window, that of its latest closing.
    m_closedWindows.erase(std::remove_if(m_closedWindows.begin(), m_closedWindows.end(),
                                         [&](const auto& entry) {
                                             return entry.first == key ||
                                                    nowMs - entry.second > kClosedWindowMemoryMs;
                                         }),
                          m_closedWindows.end());
    m_closedWindows.emplace_back(key, nowMs);
}

bool CTableWindows::wasClosedRecently(const kel::base::CStringUtf8& key, std::int64_t nowMs) const {
    return std::any_of(m_closedWindows.begin(), m_closedWindows.end(), [&](const auto& entry) {
        // The age is tested again because old entries leave the list only when another window
        // closes. Both tests agree at the edge: 60000 ms is still recent, 60001 is not. Both
        // methods need times from the same clock.
        return entry.first == key && nowMs - entry.second <= kClosedWindowMemoryMs;
    });
}

}  // namespace cc
}  // namespace Zevaz
