#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz {

// One line of a statistics panel.
struct CStatTextLine {
    kel::base::CStringUtf8 text;
    std::uint8_t caption = 0;  // 1 for a subcaption or total line, 0 for a detail line

    bool operator==(const CStatTextLine& o) const { return text == o.text && caption == o.caption; }
};

// The table statistics counters of one game, in this order.
struct CTableStatCounters {
    std::uint32_t handsSmallBlind = 0;
    std::uint32_t handsBigBlind = 0;
    std::uint32_t handsOther = 0;
    std::uint32_t flopsSmallBlind = 0;
    std::uint32_t flopsBigBlind = 0;
    std::uint32_t flopsOther = 0;
    std::uint32_t potsWon = 0;
    std::uint32_t potsWonShown = 0;
    std::uint32_t studFourthStreet = 0;
    std::uint32_t studFifthStreet = 0;
    std::uint32_t studSixthStreet = 0;
    std::uint32_t studOtherStreets = 0;
};

// The stakes of one tournament level (tournament chips).
struct CLevelStakes {
    std::int64_t smallBlind = 0;
    std::int64_t bigBlind = 0;
    std::int64_t ante = 0;
};

// What the tournament panel of a table shows; filled by the data model.
struct CTournamentStatRecord {
    bool blinds = false;
    bool unitCost = false;
    bool hasLevel = false;
    bool hasPlace = false;
    std::uint32_t place = 0;
    std::uint32_t players = 0;
    std::uint32_t playersTotal = 0;
    std::uint32_t placesPaid = 0;
    std::int32_t levelIndex = -1;  // -1: none
    CLevelStakes level;
    CLevelStakes nextLevel;
    std::int32_t secondsToNextLevel = -1;  // -1: none
    std::int64_t averageStack = 0;
    std::int64_t minStack = 0;
    std::int64_t maxStack = 0;
};

}  // namespace Zevaz
