#pragma once

#include <functional>
#include <string>

#include "base/text/StringUtf8.h"
#include "lobby/filters/Filters.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace vztest {

inline std::string str(const kel::base::CStringUtf8& text) {
    return std::string(text.c_str(), text.byteSize());
}

// A no-limit hold'em cash table in money 'R' at blinds 100/200 with six seats, then the edits.
template <class... Edits>
Zevaz::CTableInfo makeTable(std::uint32_t id, const char* name, std::uint32_t players,
                            const Edits&... edits) {
    Zevaz::CTableInfo t;
    t.tableId = id;
    t.name = name;
    t.GT = 'H';
    t.PType = 'U';
    t.MT = 'R';
    t.smallBlind = 100;
    t.bigBlind = 200;
    t.seats = 6;
    t.plrs = players;
    t.speed = 5;
    t.tableFlags = 0;
    (..., (edits ? edits(t) : void()));
    return t;
}

// A registering scheduled tournament in money 'R', then the edits.
template <class... Edits>
Zevaz::CTournamentInfo makeTournament(std::uint32_t id, const char* name, const Edits&... edits) {
    Zevaz::CTournamentInfo t;
    t.id = id;
    t.name = name;
    t.TT = 'S';
    t.state = 'G';
    t.MT = 'R';
    (..., (edits ? edits(t) : void()));
    return t;
}

// Installs a filter environment for a scope and puts the empty one back at its end.
class CScopedFilterEnvironment {
public:
    explicit CScopedFilterEnvironment(Zevaz::utils::TTFilterEnvironment env) {
        Zevaz::utils::setFilterEnvironment(std::move(env));
    }
    ~CScopedFilterEnvironment() { Zevaz::utils::setFilterEnvironment({}); }
    CScopedFilterEnvironment(const CScopedFilterEnvironment&) = delete;
    CScopedFilterEnvironment& operator=(const CScopedFilterEnvironment&) = delete;
};

}  // namespace vztest
