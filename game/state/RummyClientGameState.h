#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/state/ClientGameStateBase.h"
#include "game/state/HandResults.h"
#include "protocol/cards/CardCode.h"

namespace Zevaz {

// One card of the open deck and the seat that put it there.
struct COpenDeckEntry {
    CardCode card = kHiddenCard;
    std::uint32_t seat = kNoSeat;

    bool operator==(const COpenDeckEntry& other) const {
        return card == other.card && seat == other.seat;
    }
};

// The game state of a rummy table. Events use the base operations.
class CRummyClientGameState : public CClientGameStateBase {
public:
    CRummyClientGameState() = default;
    explicit CRummyClientGameState(std::size_t seatCount) : CClientGameStateBase(seatCount) {}
    CRummyClientGameState(const CRummyClientGameState&) = default;
    CRummyClientGameState(CRummyClientGameState&&) noexcept = default;
    CRummyClientGameState& operator=(const CRummyClientGameState&) = default;
    CRummyClientGameState& operator=(CRummyClientGameState&&) noexcept = default;
    ~CRummyClientGameState() override = default;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;
    std::unique_ptr<CClientGameStateBase> clone() const override;

    std::int32_t rummyTableState = 0;
    CardCode wildJoker = kHiddenCard;
    CardCode finishSlot = kHiddenCard;
    std::uint32_t finishSeat = kNoSeat;
    std::deque<COpenDeckEntry> openDeck;
    std::uint32_t batchTotal = 0;
    std::uint32_t batch = 0;
    std::vector<CRummyHandResults> handResults;
    std::vector<std::int64_t> sharedPrizes;
};

// True when card counts as wild against the wild joker card: the same rank, or an ace when the
// wild joker is a joker; never when there is no wild joker (-1).
bool isWildJokerCard(CardCode card, CardCode wildJoker);

}  // namespace Zevaz
