#pragma once

#include <cstddef>
#include <cstdint>

#include "lobby/shared/IndexedInfoList.h"
#include "lobby/shared/LobbyListSources.h"

namespace Zevaz {
class CMessage;
}
namespace Zevaz::cc {
class CTournamentNavigation;
}
namespace Zevaz::cdm {
class CNotification;
}

namespace Zevaz::forms {

class CLobbyViews;
class CLobbySectionFilters;
class CLobbyShownList;
class CLobbyListSelection;
class CLobbyTournamentDetails;

// The few lobby operations the lists' requests and replies need.
class ILobbyListsHost {
public:
    virtual ~ILobbyListsHost() = default;
    // The window's timers, by the ids of LobbyTimerIds.
    virtual void startTimer(int id, int intervalMs, bool repeating) = 0;
    virtual void stopTimer(int id) = 0;
    virtual bool timerRunning(int id) const = 0;
    // The room's figures and the jackpot, shown again from the room's last statistics.
    virtual void showStatistics() = 0;
};

// The shown section's lists and how they are kept filled: the tables and tournaments copied
// from the data model's stores for the section, the room asked for them (at once and on the
// lists' timer, with the configuration's intervals), the replies and the room's news of
// closed tables and lost servers taken in, the selected row's details asked. GUI thread only.
class CLobbyLists {
public:
    struct CParts {
        CLobbyViews& views;
        CLobbySectionFilters& filters;
        CLobbyShownList& shownList;
        CLobbyListSelection& selection;
        CLobbyTournamentDetails& details;
    };

    // The requests go out in the requester's name (the lobby window).
    CLobbyLists(ILobbyListsHost& host, CParts parts, const CLobbyListSources& sources,
                cc::CTournamentNavigation& navigation, const void* requester);

    CTablesInfoList& tables() { return m_tables; }
    CTournamentsInfoList& tournaments() { return m_tournaments; }

    // Fills the shown section's list from the data model's stores and refilters it.
    void rebuild();
    // The tables list alone read again from the store and refiltered, the grid left as it is.
    void refillTables();

    // Another section shows: nothing of the old one's lists stays, nor the question for its
    // selected row's details.
    void onSectionChanged();

    // Asks for the current view's list: tables only through a known application server (a
    // periodic call only while it is connected), tournaments of every type (a periodic call
    // only once configured), and the player's own tournaments in their sections.
    void requestCurrent(bool periodic = false);
    // The selected row's details from the servers: a table's state, a tournament's facts and
    // prizes.
    void requestSelectedDetails();
    // The lists' timer, repeating with the interval of the shown kind of list.
    void startTimer();
    bool timerStarted() const { return m_timerStarted; }
    // The intervals from the room's configuration; the statistics timer starts when it does not
    // run, the lists' timer takes the new interval.
    void applyUpdateIntervals();
    int tablesIntervalMs() const { return m_tablesIntervalMs; }
    int tournamentsIntervalMs() const { return m_tournamentsIntervalMs; }
    int statsIntervalMs() const { return m_statsIntervalMs; }

    // The room is ready: the lists' timer runs and the shown list is asked for.
    void onRoomReady();
    // A login or a logout: the player's own tournaments follow it at once, other tournament
    // lists are asked again.
    void onAuthorizationChanged(bool loggedIn);
    // A tables list reply: taken only when it is for the shown game type.
    void onTablesListReceived(const cdm::CNotification& notification);
    void onTableClosed(const CMessage& message);
    // Takes out the tables a lost game server served; how many went.
    std::size_t removeTablesOfServer(std::uint32_t serverId);
    // A lost connection: the lobby server's takes the tournaments list, a game server's its
    // tables (all of them when it served the shown game type).
    void onDisconnected(const cdm::CNotification& notification);
    // Whether a game server's problem concerns the shown tables list, so that it is told.
    bool concernsShownTables(const cdm::CNotification& problem) const;

private:
    // The store's tables of a game type that this list shows.
    void appendListedTables(std::int32_t gameType);
    void stopTimer();

    ILobbyListsHost& m_host;
    CParts m_parts;
    const CLobbyListSources m_sources;
    cc::CTournamentNavigation& m_navigation;
    const void* m_requester;
    CTablesInfoList m_tables;
    CTournamentsInfoList m_tournaments;
    int m_tablesIntervalMs = 30000;
    int m_tournamentsIntervalMs = 600000;
    int m_statsIntervalMs = 30000;
    bool m_timerStarted = false;
};

}  // namespace Zevaz::forms
