#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/shared/IndexedInfoList.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz {
class CMessage;
class ILocalizedTexts;
}  // namespace Zevaz
namespace Zevaz::cc {
class CTournamentNavigation;
}
namespace Zevaz::cdm {
class CCurrenciesStore;
class CLobbyRequests;
class CNotification;
class CTableRequests;
class CTablesStore;
class CTournamentRequests;
class CTournamentsStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm
namespace Zevaz::scl {
class CGrid;
class CTimersHolder;
class ICheckBox;
class IStatic;
}  // namespace Zevaz::scl
namespace Zevaz::utils {
class TTFilter;
}

namespace Zevaz::forms {

class CLobbyGameTypeBanner;
class CLobbyListSelection;
class CLobbyStatusStrip;
class CLobbyTournamentDetails;

// Whether the game letter is an open-face game's, listed in the open-face grid.
inline bool isOpenFaceLetter(std::int32_t letter) {
    return letter == 'F' || letter == 'U' || letter == 'I' || letter == 'L' || letter == 'M';
}

// What the extended lobby shows, as its lists read it: the current game-type tab's view and
// the checked places of the tab groups (negative: none checked).
struct CExtendedListView {
    bool tabShown = false;  // a game-type tab is current
    bool tournaments = false;
    bool sitAndGo = false;
    bool spinAndGo = false;
    bool myTournaments = false;
    bool promotions = false;
    bool scheduledTab = false;  // the scheduled-tournaments tab itself
    bool holdemTab = false;
    int cashType = -1;        // the checked cash-games type on the cash-games tab, else -1
    std::int32_t letter = 0;  // the current tab's game letter, 0 for none
    bool openFace = false;    // the letter is an open-face game's
    int potIndex = -1;
    int scheduledIndex = -1;
    bool scheduledLive = false;  // the scheduled-type group has a button on show
    int sngIndex = -1;
    int stakesIndex = -1;
};

// The few extended-lobby operations its lists need beyond the collaborators they are given.
class IExtendedLobbyListsHost {
public:
    virtual ~IExtendedLobbyListsHost() = default;
    virtual CExtendedListView view() const = 0;
    // The shown list's grid, null outside a list.
    virtual scl::CGrid* currentGrid() = 0;
    // The lobby's check box or label at the path, null where the skin lays none out.
    virtual scl::ICheckBox* checkBox(const char* path) = 0;
    virtual scl::IStatic* label(const char* path) = 0;
    // Whether the lobby shows the play-money figures.
    virtual bool playMoneyShown() = 0;
    virtual kel::base::CStringUtf8 nameFilterText() = 0;
    // The grid's selection moved to the row (negative: none), as a click moves it.
    virtual void selectionChanged(scl::CGrid* grid, int row) = 0;
    // The selected table's players are read again.
    virtual void fillPlayers() = 0;
    // The selected tournament's panel shows the fresh record.
    virtual void showTournament(const CTournamentInfoEx& tournament) = 0;
};

// The extended lobby's lists behind its grids: the tables and tournaments lists with the
// tournaments' extended records, the filter the chosen tabs and boxes make, their reloads,
// requests and refresh timers, the room's replies that change them, and the counters above
// them. GUI thread only.
class CExtendedLobbyLists {
public:
    // The dependencies the lists work with; all outlive the lists.
    struct Parts {
        cdm::IDataModelBasics& basics;
        const cdm::CCurrenciesStore& currencies;
        const cdm::CTablesStore& tables;
        const cdm::CTournamentsStore& tournamentsStore;
        cdm::CLobbyRequests& lobbyRequests;
        cdm::CTableRequests& tableRequests;
        cdm::CTournamentRequests& tournamentRequests;
        cc::CTournamentNavigation& tournaments;
        scl::CTimersHolder& timers;
        const ILocalizedTexts& texts;
        CLobbyStatusStrip& statusStrip;
        CLobbyGameTypeBanner& banner;
        CLobbyListSelection& selection;
        CLobbyTournamentDetails& details;
        // Who asks the room for lists: its replies come back to it.
        const void* requester;
    };
    // Intervals until the room's configuration tells its own.
    static constexpr int kTablesIntervalMs = 30000;
    static constexpr int kTournamentsIntervalMs = 600000;
    static constexpr int kStatsIntervalMs = 30000;

    CExtendedLobbyLists(IExtendedLobbyListsHost& host, Parts parts);

    CExtendedListView view() const { return m_host.view(); }
    CTablesInfoList& tablesList() { return m_tablesList; }
    const CTablesInfoList& tablesList() const { return m_tablesList; }
    CTournamentsInfoList& tournamentsList() { return m_tournamentsList; }
    const CTournamentsInfoList& tournamentsList() const { return m_tournamentsList; }
    const utils::TournamentsExMap& tournamentsMap() const { return m_tournamentRecords; }
    // The shown row's record, null outside the shown rows.
    const CTableInfo* tableAt(int row) const;
    const CTournamentInfo* tournamentAt(int row) const;

    // The shared filter of the current view with the tabs and boxes put into it; null when no
    // tab is current.
    utils::TTFilter* currentFilter();
    // The current list filtered and sorted again, the selection cleared, the counters updated.
    void refreshList();
    // The room is asked for the current view's list; beforeConfig asks for no tournaments
    // list until the configuration has come.
    void requestList(bool beforeConfig = false);
    void restartListTimer();
    // Kills the list timer and forgets that it should run.
    void stopRefreshTimer();
    bool refreshPending() const { return m_refreshPending; }
    // The room's intervals; a running list timer takes its new interval.
    void applyUpdateIntervals();
    int tablesIntervalMs() const { return m_tablesIntervalMs; }
    int tournamentsIntervalMs() const { return m_tournamentsIntervalMs; }
    int statsIntervalMs() const { return m_statsIntervalMs; }
    // Every list and record gone, the timer's wish with them (the lobby mode changed or the
    // connection went).
    void clear();
    void clearTournaments();

    void reloadTournaments(bool sort);
    // The tournaments list read again from the store for the view (never the regular or
    // the tournaments of the other kind), then shown as refilterTournaments shows it.
    void rebuildTournamentsList();
    // The tournaments' rows through the filter and the grid's order again; the selected
    // tournament stays selected on its new row (none when it dropped out); the counters
    // follow.
    void refilterTournaments();
    void onTournamentUpdated(const CTournamentInfoEx& tournament);
    // The selection timer's work: the selected row's table state, or its tournament's record
    // and prize places, asked again.
    void requestSelectedDetails();
    // The room's lobby record of a tournament has come: the selected row follows the stored
    // record; without a selected row the tournaments are read again and sorted.
    void onSelectedTournamentInfo();
    void removeTablesOfGameType(std::int32_t gameType);
    // The list's rows ordered by the column, as a click on its title orders them.
    void sortTables(const kel::base::CStringUtf8& column, bool ascending);
    void sortTournaments(const kel::base::CStringUtf8& column, bool ascending);

    void onTablesList(const cdm::CNotification& notification);
    void onTableUpdated(const cdm::CNotification& notification);
    void onTableClosed(const CMessage& message);

    void updateCounters();
    void resetCounters();

private:
    bool boxChecked(const char* path, bool fallback);
    // The tournament of the current grid's selected row, 0 for none.
    std::uint32_t selectedTournamentRow();
    void showTournamentRows(std::uint32_t keepSelected);
    scl::CGrid* liveGrid();

    IExtendedLobbyListsHost& m_host;
    Parts m_parts;
    CTablesInfoList m_tablesList;
    CTournamentsInfoList m_tournamentsList;
    utils::TournamentsExMap m_tournamentRecords;
    int m_tablesIntervalMs = kTablesIntervalMs;
    int m_tournamentsIntervalMs = kTournamentsIntervalMs;
    int m_statsIntervalMs = kStatsIntervalMs;
    bool m_refreshPending = false;
};

}  // namespace Zevaz::forms
