#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// One hand the player took part in. Of the card sets only the card codes travel.
class CHandHistoryRec : public ISerializable {
public:
    // Raises kel::base::ELogicError "vector size too long" for a card list of 256 or more cards,
    // before anything is written.
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t gameId = 0;
    std::uint32_t tableId = 0;
    kel::base::CStringUtf8 tableName;
    kel::base::CStringUtf8 gameStart;
    kel::base::CStringUtf8 gameEnd;
    kel::base::CStringUtf8 result;
    std::int64_t gamePot = 0;
    bool replayReady = false;
    std::vector<std::int32_t> tableCards;
    std::vector<std::int32_t> handCards;
};

// One money transaction of the account. The type is a transaction type letter or, from 256 up,
// a number; it travels in four bytes.
class CTransHistoryRec : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t transactionId = 0;
    kel::base::CStringUtf8 stamp;
    std::int32_t type = '_';
    std::uint32_t subType = 0;
    std::int64_t amount = 0;
    kel::base::CStringUtf8 notes;
    std::int32_t moneyType = '_';
    std::int64_t bb = 0;
    std::int64_t ba = 0;
};

// One tournament the player took part in.
class CHistoryPlayerInTournamentRec : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t tournamentId = 0;
    kel::base::CStringUtf8 startDate;
    kel::base::CStringUtf8 tournamentName;
    std::int32_t tournamentType = -1;
    std::int32_t moneyType = '_';
    std::int64_t totalBuyIn = 0;
    std::int64_t mainPrizeAmount = 0;
    std::int32_t secondPrizeMoneyType = '_';
    std::int64_t secondPrizeAmount = 0;
    std::int32_t placeFrom = -1;
    std::int32_t placeTo = -1;
    bool isTicket = false;
};

}  // namespace Zevaz
