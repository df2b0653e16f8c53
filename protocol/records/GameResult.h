#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/cards/CardsSet.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// One finished hand.
class CGameInfo : public ISerializable {
public:
    // Raises kel::base::ELogicError "vector size too long" for a card list of 256 or more cards.
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t id = 0;
    std::uint32_t tabId = 0;
    std::uint32_t ffRealTabId = 0;
    kel::base::CStringUtf8 rangeStart;
    kel::base::CStringUtf8 rangeEnd;
    std::int64_t rake = 0;
    std::vector<std::int32_t> cardList1;
    std::vector<std::int32_t> cardList2;
    std::vector<std::int32_t> cardList3;
    std::int32_t gameType = 'H';
    std::int32_t potType = 'F';
};

// One player's part in a finished hand.
class CParticipationInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t plId = 0;
    std::uint32_t plEntryIdx = 0;
    std::int64_t bet = 0;
    std::int64_t pot = 0;
    bool isOut = false;
    bool isWin = false;
    std::uint32_t outRnd = 0;
    std::int64_t rake = 0;
    std::int64_t ratePoints = 0;
    CCardsSet cards;
    std::int64_t lastCashAmount = 0;
    bool lastCashValid = false;
    bool cardsShown = false;
    bool isAway = false;
    bool isSB = false;
    bool isBB = false;
    std::int64_t insuranceCommission = 0;
    std::int64_t insurancePayment = 0;
    std::int32_t scorePoints = 0;
    std::int32_t wonPoints = 0;
    std::int32_t totalPoints = 0;
};

// The jackpot contributions taken from one hand.
class CJackpotGameInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    void assignGame(std::uint32_t table, std::uint32_t game);
    bool hasContribution() const { return jpp > 0 || jrp > 0; }

    std::uint32_t tableId = 0;
    std::uint32_t gameId = 0;
    std::int64_t jpp = 0;
    std::int64_t jrp = 0;
};

// One player's part in the summary of a hand.
class CGameDoneCallbackParticipation : public ISerializable {
public:
    CGameDoneCallbackParticipation() = default;
    // The card set is not taken over.
    explicit CGameDoneCallbackParticipation(const CParticipationInfo& info);

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t playerId = 0;
    std::int64_t bet = 0;
    std::int64_t pot = 0;
    std::int64_t rake = 0;
    bool isOut = false;
    std::uint32_t outRound = 0;
    bool isWin = false;
    CCardsSet highComb;
    bool isAway = false;
    bool isSB = false;
    bool isBB = false;
};

// The summary of one finished hand.
struct CGameDoneCallback : public ISerializable {
    // The count travels in one byte read back signed: at most 127 participations.
    static constexpr std::size_t kMaxParticipations = 127;

    // Raises kel::base::ELogicError "vector size too long" for more than 127 participations,
    // before anything is written.
    void write(COutStream& out) const override;
    // Raises kel::base::ELogicError for a count byte from 0x80 up or a truncated body; the
    // record is then left as it was.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t gameId = 0;
    std::uint32_t tableId = 0;
    std::int64_t totalRake = 0;
    kel::base::CStringUtf8 rangeStart;
    kel::base::CStringUtf8 rangeEnd;
    std::vector<CGameDoneCallbackParticipation> participations;
};

}  // namespace Zevaz
