#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "lobby/base/LobbyTabState.h"
#include "lobby/shared/IndexedInfoList.h"
#include "lobby/shared/LobbyListSources.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::forms {

class CLobbyPageFilters;

// The few lobby facts the lists need.
class ILobbyBaseListsHost {
public:
    virtual ~ILobbyBaseListsHost() = default;
    // The page the lobby shows now.
    virtual const CLobbyTabState& shownTab() const = 0;
    // The game-type buttons count their lists: every list is asked for, and at once.
    virtual bool countsLists() const = 0;
    // The tables the player sits at; none without the application.
    virtual std::vector<std::uint32_t> seatedTableIds() const = 0;
    // Whom the room's answers to the lists' requests go back to.
    virtual const void* requester() const = 0;
};

// The tiled lobby base's lists: the tables and tournaments of the shown page (filled from the
// data model's stores through the page's filter), the player's tournaments, the requests for
// them and which lists the room answered for the first time. GUI thread only.
class CLobbyBaseLists {
public:
    // Key of the tournaments among the asked lists (the others are game-type letters).
    static constexpr int kTournamentsKey = -1;

    CLobbyBaseLists(ILobbyBaseListsHost& host, const CLobbyListSources& sources,
                    CLobbyPageFilters& filters)
        : m_host(host), m_sources(sources), m_filters(filters) {}
    CLobbyBaseLists(const CLobbyBaseLists&) = delete;
    CLobbyBaseLists& operator=(const CLobbyBaseLists&) = delete;

    // The room's tables of the game type that the tab's page takes (0: the list starts over,
    // else the type's tables are replaced), through the tab's filter.
    void fillTables(std::int32_t gameType, CTablesInfoList& list, const CLobbyTabState& tab);
    // Every table, of which the filter shows the player's own.
    void fillMyTables(CTablesInfoList& list, const CLobbyTabState& tab);
    void fillTournaments(CTournamentsInfoList& list, const CLobbyTabState& tab);
    static void removeTablesOfGameType(std::int32_t gameType, CTablesInfoList& list);
    // The player's tournaments again from the store.
    void rebuildMyTournaments();
    // The lobby's connection went: its tournaments with it.
    void forgetTournaments();

    // The shown page's lists asked of the room; onlyWhenReady: only once it is configured and
    // of a connected application server.
    void request(bool onlyWhenReady);
    // The room's answer for a game type's tables (0: for all of them), or for the tournaments:
    // true when it is the first for a list that was asked.
    bool firstTablesAnswer(std::int32_t gameType);
    bool firstTournamentsAnswer();
    bool asked(int key) const { return m_requested.count(key) != 0; }

    CTablesInfoList& tables() { return m_tables; }
    CTournamentsInfoList& tournaments() { return m_tournaments; }
    // Each asked list (game-type letter, or the tournaments' key) and whether it was answered.
    const std::map<int, bool>& requested() const { return m_requested; }
    const std::map<std::uint32_t, CTournamentInfoEx>& myTournaments() const {
        return m_myTournaments;
    }
    // The tournament whose details the lobby shows (id 0: none).
    const CTournamentInfoEx& selectedTournament() const { return m_selectedTournament; }
    void setSelectedTournament(const CTournamentInfoEx& t) { m_selectedTournament = t; }

private:
    ILobbyBaseListsHost& m_host;
    const CLobbyListSources m_sources;
    CLobbyPageFilters& m_filters;
    std::map<int, bool> m_requested;
    CTablesInfoList m_tables;
    CTournamentsInfoList m_tournaments;
    std::map<std::uint32_t, CTournamentInfoEx> m_myTournaments;
    CTournamentInfoEx m_selectedTournament;
};

}  // namespace Zevaz::forms
