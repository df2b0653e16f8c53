#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "protocol/cards/CardsSet.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// Bits of CBaseSeat::flags and flags2. Where a bit means something else in another game or
// context, each meaning has its own name beside the bit.
namespace seat_flags {
constexpr std::uint32_t kSittingOut = 0x1;  // "A": away, sitting out
constexpr std::uint32_t kDealt = 0x2;       // "D": takes part in the hand (all-in when broke)
constexpr std::uint32_t kHasBet = 0x4;      // "B", poker: has bet in this round; cleared per hand
constexpr std::uint32_t kDeclared = 0x4;    // "B", rummy: declared, no longer arranges cards
constexpr std::uint32_t kDrewThisRound = 0x4;  // "B", draw poker: has drawn in this round
constexpr std::uint32_t kFolded = 0x8;         // "F": folded or out of the hand
constexpr std::uint32_t kNoWaitChoice = 0x10;  // "P", poker: no wait-for-big-blind choice
// "P", poker at a rabbit-hunting break: the seat may ask for the rest of the board.
constexpr std::uint32_t kMayAskRabbitHunting = 0x10;
constexpr std::uint32_t kFemale = 0x40;
// "R": kept for its player (reserved, or he sits out): never ready to play.
constexpr std::uint32_t kReserved = 0x80;
// "R", Chinese poker: the seat's points are not shown.
constexpr std::uint32_t kPointsHidden = 0x80;
// "T": the player is disconnected; his seat is held for his return and he may take it again.
constexpr std::uint32_t kDisconnected = 0x100;
constexpr std::uint32_t kWaiting = 0x200;        // "W": never ready to play
constexpr std::uint32_t kAvatarChanged = 0x400;  // the seat's avatar is redrawn on every step
constexpr std::uint32_t kChanged = 0x8000;
constexpr std::uint32_t kRoundFlags = 0x3F0000;        // bits 16 to 21
constexpr std::uint32_t kRowsArranged = 0x10000;       // "Y", Chinese poker: rows are final
constexpr std::uint32_t kShowsCombinations = 0x40000;  // Chinese poker: combinations shown
// "L", Chinese poker: any of the three marks the line phase of the seat.
constexpr std::uint32_t kChineseLinePhase = 0x400000 | 0x800000 | 0x1000000;
// "S", poker cash tables: the room tops the seat up by itself, no top-up offer.
constexpr std::uint32_t kNoTopUp = 0x2000000;
// "S", rummy and Chinese batches: the room asks whether the seat plays the next game.
constexpr std::uint32_t kAsksParticipation = 0x2000000;
// "C": the seat answered it plays (ready to play); at Chinese poker a ready seat short of the
// buy-in is offered chips.
constexpr std::uint32_t kReadyToPlay = 0x4000000;
constexpr std::uint32_t kSharesPrize = 0x8000000;       // "H": agrees to share the prize
constexpr std::uint32_t kPro = 0x10000000;              // "O": a pro player
constexpr std::uint32_t kTimeBankRunning = 0x20000000;  // "I"
constexpr std::uint32_t kAutoTimeBank = 0x40000000;     // "U": uses the time bank by itself
// Both bits: the player's connection is gone (shown as sitting out at a tournament).
constexpr std::uint32_t kConnectionGone = kDisconnected | kTimeBankRunning;
// flags2
constexpr std::uint32_t kZ2 = 0x1;           // flags2 "Z"
constexpr std::uint32_t kRunsItTwice = 0x4;  // flags2: the seat runs the board twice
constexpr std::uint32_t kReadyWhileSittingOut = 0x8;
constexpr std::uint32_t kStartHandClear2 = 0x18;  // bits 3 and 4
constexpr std::uint32_t kOtherWait = 0x40;
}  // namespace seat_flags

// What every game needs of a place at a table: flags, money and cards.
class CBaseSeat : public ISerializable {
public:
    CBaseSeat() = default;
    CBaseSeat(const CBaseSeat&) = default;
    CBaseSeat& operator=(const CBaseSeat&) = default;
    ~CBaseSeat() override = default;

    // The base part alone, without a state byte.
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    virtual bool isOccupied() const = 0;
    virtual bool isReadyToPlay(bool allowSittingOut, std::int64_t minimumStack) const;

    bool operator==(const CBaseSeat& other) const;
    bool operator!=(const CBaseSeat& other) const { return !(*this == other); }

    bool isEmpty() const;
    bool hasKnownCards() const;

    // Money operations; each marks the seat changed.
    void addBet(std::int64_t amount);
    void addAnte(std::int64_t amount);
    void addToStack(std::int64_t amount);  // a negative amount counts as 0
    void takeFromStack(std::int64_t amount);
    void takeFromBet(std::int64_t amount);
    void clearBet();
    void clearAnte();
    void returnBetToStack();
    std::int64_t betToStack(std::int64_t amount);
    std::int64_t stackToBet(std::int64_t amount);
    std::int64_t stackToAnte(std::int64_t amount);

    // State operations.
    void clearRoundFlags();
    void startHand(bool allowSittingOut, std::int64_t minimumStack);
    void sitDown(std::int64_t newStack, std::int64_t minimumStack, bool allowPlay);
    void setWaitState(bool waiting, bool other);
    void vacate();
    void reset();

    CCardsSet cards;
    std::uint32_t flags = 0;
    std::uint32_t flags2 = 0;
    std::int64_t stack = 0;
    std::int64_t bet = 0;
    std::int64_t ante = 0;
    std::int32_t auxValue = 0;       // 16 bits on the wire
    std::uint32_t handAuxValue = 0;  // 16 bits on the wire
    std::uint32_t lvl = 0;

protected:
    void markChanged() { flags |= seat_flags::kChanged; }
};

// A seat as the client shows it, with its delta wire form: a state byte says whether
// the seat is empty (0), sent in full (1) or unchanged since the last state (2).
class CClientSeat : public CBaseSeat {
public:
    enum WireState : std::int8_t { kWireEmpty = 0, kWireFull = 1, kWireUnchanged = 2 };

    // clientFlags bits.
    static constexpr std::uint32_t kHasHcnu = 0x1;
    static constexpr std::uint32_t kHasLcnu = 0x2;
    static constexpr std::uint32_t kHasHcnl = 0x4;
    static constexpr std::uint32_t kHasLcnl = 0x8;
    static constexpr std::uint32_t kMarkR = 0x10;

    CClientSeat() = default;
    CClientSeat(const CClientSeat&) = default;
    CClientSeat& operator=(const CClientSeat&) = default;
    ~CClientSeat() override = default;

    void write(COutStream& out) const override;
    // A truncated seat raises kel::base::ELogicError and leaves the seat as it was.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    bool isOccupied() const override { return id != 0 || m_unchanged; }

    bool operator==(const CClientSeat& other) const;
    bool operator!=(const CClientSeat& other) const { return !(*this == other); }

    // True for a seat read in the short "unchanged" form: its contents are those of the
    // same seat in the previous state, which the reader of the state fills in.
    bool isUnchanged() const { return m_unchanged; }
    void setUnchanged(bool unchanged) { m_unchanged = unchanged; }

    void setHighCombinationName(int index, const kel::base::CStringUtf8& text);
    void setLowCombinationName(int index, const kel::base::CStringUtf8& text);

    WireState wireState() const;

    std::uint32_t clientFlags = 0;
    std::uint32_t id = 0;
    std::uint32_t pei = 0;  // one byte on the wire
    std::uint32_t ec = 0;   // one byte on the wire
    kel::base::CStringUtf8 nk;
    std::uint32_t avt = 0;
    kel::base::CStringUtf8 ct;
    std::uint32_t pr = 0;
    kel::base::CStringUtf8 dn;
    kel::base::CStringUtf8 hcnu;
    kel::base::CStringUtf8 lcnu;
    kel::base::CStringUtf8 hcnl;
    kel::base::CStringUtf8 lcnl;
    float wc = -1.0f;  // a percentage; negative means none

private:
    void readFull(CInStream& in);
    void makeEmpty();

    bool m_unchanged = false;
};

}  // namespace Zevaz
