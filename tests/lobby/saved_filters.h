#pragma once

#include "lobby/filters/Filters.h"

namespace vztest {

// The lobby filters belong to the process, and a lobby window writes the tabs' choices into
// them: a test keeps them as it found them, and puts them back when it ends.
class CSavedLobbyFilters {
public:
    CSavedLobbyFilters() = default;
    CSavedLobbyFilters(const CSavedLobbyFilters&) = delete;
    CSavedLobbyFilters& operator=(const CSavedLobbyFilters&) = delete;
    ~CSavedLobbyFilters() {
        *Tables::tablesInstance() = m_tables;
        *Tables::chineseTablesInstance() = m_chinese;
        *Tables::chineseOFTablesInstance() = m_openFace;
        *Tables::privateTablesInstance() = m_private;
        *Tournaments::tournamentsInstance() = m_tournaments;
        *SitAndGo::instance() = m_sitAndGo;
        *Player::instance() = m_player;
    }

private:
    using Tables = Zevaz::utils::TTFilterTables;
    using Tournaments = Zevaz::utils::TTFilterTournaments;
    using SitAndGo = Zevaz::utils::TTFilterSitAngGoTournaments;
    using Player = Zevaz::utils::TTFilterPlayerTournaments;

    Tables m_tables = *Tables::tablesInstance();
    Tables m_chinese = *Tables::chineseTablesInstance();
    Tables m_openFace = *Tables::chineseOFTablesInstance();
    Tables m_private = *Tables::privateTablesInstance();
    Tournaments m_tournaments = *Tournaments::tournamentsInstance();
    SitAndGo m_sitAndGo = *SitAndGo::instance();
    Player m_player = *Player::instance();
};

}  // namespace vztest
