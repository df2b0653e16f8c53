#pragma once

// The report of each hand the local room deals, as a room sends it for a hand asked by its
// number: the seats with the stacks they began with, the blinds, the player's cards (again at
// each stud street and after each draw), every action street by street with the board and the
// draws, the hands shown, the pots and who won them, amounts in the table's money. Built from
// the table's steps as they happen.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/records/TableInfo.h"
#include "tests/support/room/TableDealer.h"

namespace vztest {

class CRoomReports {
public:
    explicit CRoomReports(std::uint32_t playerId) : m_playerId(playerId) {}

    // Each step of a table's hands, in order; chips: a tournament's table, whose amounts are
    // chips.
    void follow(const Zevaz::CTableInfo& table, bool chips, const CTableStep& step);
    // The HTML report of a finished hand, or null.
    const std::string* find(std::uint32_t gameId) const;
    // Its lines as plain text joined by " | " (empty for an unknown hand): what a room's log
    // tells of the hand.
    std::string linesOf(std::uint32_t gameId) const;

    static constexpr std::size_t kKept = 1000;

private:
    struct COpen {
        std::uint32_t gameId = 0;
        std::vector<std::string> seatLines;
        std::vector<std::string> lines;
        std::size_t boardCards = 0;
        std::int64_t pot = 0;                     // paid to the winners
        std::int64_t rake = 0;                    // taken by the room
        std::vector<std::int64_t> bets;           // per seat, at the step before
        std::map<std::string, std::int64_t> won;  // by the winner's name, in order of winning
        std::vector<std::string> winners;
        bool seated = false;                          // the seat lines are taken
        bool dealt = false;                           // the player's cards are told
        std::vector<std::int32_t> ownCards;           // as last told
        bool drawing = false;                         // the last action told was a draw's
        std::vector<std::int64_t> sidePots;           // as the step before left them
        std::string started;                          // UTC, as the hand's first step came
        std::vector<std::uint32_t> dealtIn;           // the seats dealt in, in order
        std::map<std::uint32_t, std::string> folded;  // by seat: " before Flop", " on the Turn"
        std::map<std::uint32_t, bool> shown;          // by seat: opened (true) or mucked
    };
    // "Seat 3: Mirel showed [As Kd] and won ($1.20)": how each seat's hand ended.
    std::string seatSummary(const COpen& open, const Zevaz::CClientGameStateBase& state,
                            std::uint32_t seat, const std::string& name) const;
    std::string money(std::int64_t amount) const;

    const std::uint32_t m_playerId;
    std::int32_t m_moneyType = 'R';
    bool m_chips = false;
    std::map<std::uint32_t, COpen> m_open;  // by table
    struct CReport {
        std::string html;
        std::vector<std::string> lines;
    };
    std::map<std::uint32_t, CReport> m_reports;
};

// "[As Td]": cards as hand histories write them.
std::string cardsText(const std::vector<std::int32_t>& cards);

}  // namespace vztest
