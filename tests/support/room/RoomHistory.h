#pragma once

// The demo player's history as the local room keeps it for the hand history's requests: each
// poker hand he was dealt into, with his cards, the board, the pot and what he won or lost, and
// each tournament he finished with his place and prize. The room's own players have none.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "protocol/records/HistoryRecords.h"
#include "protocol/records/TableInfo.h"
#include "tests/support/room/TableDealer.h"

namespace vztest {

class CRoomHistory {
public:
    explicit CRoomHistory(std::uint32_t playerId) : m_playerId(playerId) {}

    // Each step of a table's hands, in order, with the room's time; tournamentId is the
    // tournament the table plays (0 for a cash table). A hand the player was dealt into
    // becomes a record at its results: its game id then, else 0.
    std::uint32_t follow(const Zevaz::CTableInfo& table, std::uint32_t tournamentId,
                         const CTableStep& step, const std::string& utcNow);
    // What GetHandsHistory lists for its "tableId": the player's cash-table hands for 0, the
    // hands of the tournament with that id, else his hands at the table with that id; oldest
    // first.
    std::vector<Zevaz::CHandHistoryRec> hands(std::uint32_t tableId) const;

    void addTournament(const Zevaz::CHistoryPlayerInTournamentRec& tournament);
    const std::vector<Zevaz::CHistoryPlayerInTournamentRec>& tournaments() const {
        return m_tournaments;
    }

    // The most hands kept: older ones go.
    static constexpr std::size_t kKeptHands = 1000;

private:
    // A hand under way at a table, from its first step.
    struct COpenHand {
        std::uint32_t gameId = 0;
        std::string start;
        std::int64_t startStack = -1;  // -1: the player had no seat when the hand began
        std::vector<std::int32_t> cards;
    };
    struct CKeptHand {
        std::uint32_t tournamentId = 0;
        Zevaz::CHandHistoryRec record;
    };

    const std::uint32_t m_playerId;
    std::map<std::uint32_t, COpenHand> m_open;  // by table
    std::deque<CKeptHand> m_hands;
    std::vector<Zevaz::CHistoryPlayerInTournamentRec> m_tournaments;
};

// "+$1.25", "-$0.10" or "$0": what the player won or lost in a hand, in the table's money as
// the room writes its amounts (whole chips at a tournament's table: "+150").
std::string handResultText(std::int64_t amount, std::int32_t moneyType, bool chips);

}  // namespace vztest
