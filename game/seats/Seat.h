#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "protocol/cards/CardsSet.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// Bits of CBaseSeat::flags that the seat's own operations use.
namespace seat_flags {
constexpr std::uint32_t kSittingOut = 0x1;
constexpr std::uint32_t kDealt = 0x2;
constexpr std::uint32_t kB = 0x4;
constexpr std::uint32_t kFemale = 0x40;
constexpr std::uint32_t kReserved = 0x80;
constexpr std::uint32_t kDisconnected = 0x100;
constexpr std::uint32_t kWaiting = 0x200;
constexpr std::uint32_t kChanged = 0x8000;
constexpr std::uint32_t kRoundFlags = 0x3F0000;  // bits 16 to 21
// flags2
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
