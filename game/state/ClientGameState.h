#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/state/ClientGameStateBase.h"
#include "game/state/HandResults.h"

namespace Zevaz {

// The game state of every table that is not a rummy table.
class CClientGameState : public CClientGameStateBase {
public:
    CClientGameState() = default;
    // n default seats, gameType 0 and one main pot of 0.
    explicit CClientGameState(std::size_t seatCount);
    CClientGameState(const CClientGameState&) = default;
    CClientGameState(CClientGameState&&) noexcept = default;
    CClientGameState& operator=(const CClientGameState&) = default;
    CClientGameState& operator=(CClientGameState&&) noexcept = default;
    ~CClientGameState() override = default;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::unique_ptr<CClientGameStateBase> clone() const override;
    // The target must be a poker state; any other kind makes the event be skipped.
    void applyEvent(const CAnimationEvent& event, const CClientGameStateBase& target,
                    const bool* flag) override;
    void applyEventFrom(const CAnimationEvent& event, const CClientGameStateBase& target) override;
    void clearPots() override;

    kel::base::CStringUtf8 highCombinationName(std::size_t seatIndex, std::size_t row) const;
    CChineseP2PResult chineseP2PResultOf(std::uint32_t playerA, std::uint32_t playerB) const;
    CChinesePlayerHandResults chinesePlayerResultsOfSeat(std::size_t seatIndex) const;
    CChineseP2PResult chinesePointsOf(std::uint32_t playerId) const;
    CChineseP2PResult chinesePointsOfSeat(std::size_t seatIndex) const;
    CChineseHandResults chineseHandResultsOf(std::int32_t handNumber) const;

    std::vector<std::int64_t> sidePots;
    std::uint32_t SBIdx = kNoSeat;
    std::uint32_t BBIdx = kNoSeat;
    std::int64_t callFunds = 0;
    std::int64_t minRaiseFunds = 0;
    std::int64_t maxRaiseFunds = 0;
    std::int64_t stepFunds = 0;
    std::int64_t maxBet = 0;
    kel::base::CStringUtf8 highCName;
    kel::base::CStringUtf8 lowCName;
    kel::base::CStringUtf8 highCMnemo;
    kel::base::CStringUtf8 lowCMnemo;
    std::vector<CChineseP2PResult> chineseP2PResults;
    std::vector<CChinesePlayerHandResults> chinesePlayerResults;
    std::vector<CChineseHandResults> chineseHandResults;
    std::uint32_t chineseBatchTotal = 0;
    std::uint32_t chineseBatch = 0;
    std::uint32_t mixedBatchTotal = 0;
    std::uint32_t mixedBatch = 0;
    std::vector<std::int64_t> insurances;
    std::int32_t lowerCard = 0;

protected:
    bool eventFits(const CAnimationEvent& event, const CClientGameStateBase& target) const override;
    bool amountsInRange(const CAnimationEvent& event,
                        const CClientGameStateBase& target) const override;

private:
    void writePoker(COutStream& out) const;
    void readPoker(CInStream& in);
    std::uint32_t pokerSize() const;

    void pokerFirstPhase(const CAnimationEvent& event, const CClientGameState& target,
                         const bool* flag);
    void pokerSecondPhase(const CAnimationEvent& event, const CClientGameState& target);
    void arrangeRows(std::size_t seat, const CClientGameState& target);
    void takeSidePot(std::int64_t potIndex, const CClientGameState& target);
};

// A stored state into a hold'em-family state: a copy of it, or a default state when there is
// none. A state of another kind (rummy) throws kel::base::ELogicError "GameState casting
// failed" and leaves the target as it was.
void copyStateTo(const CClientGameStateBase* stored, CClientGameState& target);

}  // namespace Zevaz
