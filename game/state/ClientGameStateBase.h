#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/events/AnimationEvent.h"
#include "game/seats/Seat.h"
#include "game/seats/SeatList.h"
#include "protocol/records/Desk.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// Bits of CClientGameStateBase::flags.
namespace state_flags {
constexpr std::uint32_t kSecondBoard = 0x1;  // "T"
constexpr std::uint32_t kL = 0x2;            // "L"
constexpr std::uint32_t kA = 0x4;            // "A", cleared by every poker event
constexpr std::uint32_t kF = 0x8;            // "F"
}  // namespace state_flags

// The client's picture of one table at one moment, as the server sends it. What every game
// kind has; CClientGameState (poker) and CRummyClientGameState derive from it.
class CClientGameStateBase : public ISerializable {
public:
    // Highest side-pot index an event may name; anything beyond is no pot the server keeps.
    static constexpr std::int64_t kMaxPotIndex = 32;
    // Largest amount an event or a state may hold for the event to be replayed: far above any
    // real money, and low enough that no sum a replay forms can overflow.
    static constexpr std::int64_t kMaxAmount = std::int64_t(1) << 52;
    // Most extra values an event may carry.
    static constexpr std::size_t kMaxExtraValues = 1020;

    CClientGameStateBase() = default;
    // n default seats; gameType 0.
    explicit CClientGameStateBase(std::size_t seatCount);
    CClientGameStateBase(const CClientGameStateBase&) = default;
    CClientGameStateBase(CClientGameStateBase&&) noexcept = default;
    CClientGameStateBase& operator=(const CClientGameStateBase&) = default;
    CClientGameStateBase& operator=(CClientGameStateBase&&) noexcept = default;
    ~CClientGameStateBase() override = default;

    void write(COutStream& out) const override;
    // Replaces the state from the wire; a short or malformed body raises and leaves the state
    // as it was. Seats sent as unchanged keep their content with id 1.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    virtual std::unique_ptr<CClientGameStateBase> clone() const;
    // First phase of an event: the picture while it is being animated. The flag is read by the
    // poker state only. An event that names a seat, card or pot the states do not have is
    // logged and skipped whole; a state without seats raises std::out_of_range.
    virtual void applyEvent(const CAnimationEvent& event, const CClientGameStateBase& target,
                            const bool* flag);
    // Second phase: the picture after the event.
    virtual void applyEventFrom(const CAnimationEvent& event, const CClientGameStateBase& target);
    virtual void clearPots();

    // Seat access; an index at or past the seat count raises std::out_of_range.
    CClientSeat& seatAt(std::size_t index);
    const CClientSeat& seatAt(std::size_t index) const;
    CClientSeat& clientSeat() { return seatAt(clientIdx); }
    const CClientSeat& clientSeat() const { return seatAt(clientIdx); }

    std::uint32_t seatOfPlayer(std::uint32_t playerId) const;
    std::int64_t seatRake(std::uint32_t index) const;
    std::uint32_t inHandCount() const;
    std::uint32_t occupiedCount() const;
    std::uint32_t allInCount() const;
    std::uint32_t fewestCardsInHand() const;
    bool holdsOneCardEach() const;
    std::int64_t largestStack() const;
    std::int64_t smallestStack() const;
    std::int64_t largestBet() const;

    void clearBets();
    void clearCards();
    void clearTableState() { tableState = 0; }
    void clearActive();
    void leaveClientSeat();
    void startTimeBank();
    // The state was read off the wire just now.
    void markReceived();

    std::int32_t tableState = 0;
    std::int32_t gameType = 'H';
    std::int32_t potType = 'F';
    CSeatList seats;
    CDesk desk;
    std::set<std::int32_t> availableActions;
    std::uint32_t dealerIdx = kNoSeat;
    std::uint32_t activeIdx = kNoSeat;
    std::uint32_t clientIdx = kNoSeat;
    std::uint32_t playerEntryIdx = 0;
    std::uint32_t gameId = 0;
    std::uint32_t tableId = 0;
    std::uint32_t tournId = 0;
    std::uint32_t tournLevel = 0;
    std::uint32_t roundN = 0;
    std::int32_t tablePauseType = 'N';
    std::int32_t pausedSec = -1;
    std::uint32_t secPerMove = 0;
    std::uint32_t secRemains = 0;
    std::uint32_t secTimeBank = 0;
    std::int64_t betsToPot = 0;
    kel::base::CStringUtf8 tableMessage;
    std::vector<std::int64_t> seatRakes;
    std::uint32_t flags = 0;
    kel::base::CStringUtf8 receivedAt;
    // When the state came off the wire, on the steady clock: its seconds left count from
    // then, however late the table draws it. The clock's epoch (a state made here, or a time
    // bank started here) counts from when it is drawn.
    std::chrono::steady_clock::time_point receivedSteady{};

protected:
    // The common part of the wire form; readBase works on the object it is called on and is
    // used on a private copy by read().
    void writeBase(COutStream& out) const;
    void readBase(CInStream& in);
    std::uint32_t baseSize() const;

    // Pieces of the text dumps.
    void appendHeadTail(kel::base::CStringUtf8& out) const;  // " gameType=... potType=..."
    void appendSeatLines(kel::base::CStringUtf8& out) const;
    void appendAvailableLine(kel::base::CStringUtf8& out) const;
    void appendIndexLine(kel::base::CStringUtf8& out) const;
    void appendGameIdLine(kel::base::CStringUtf8& out) const;
    void appendPauseLine(kel::base::CStringUtf8& out) const;
    void appendFlagsAF(kel::base::CStringUtf8& out) const;

    // Checks every seat, card position and pot that the event would touch in this state and
    // the target. False (after logging) when the event must be skipped.
    virtual bool eventFits(const CAnimationEvent& event, const CClientGameStateBase& target) const;
    // The cards a card-to-widow event takes are all held here. Only the first phase takes
    // them: after it the seats hold fewer cards, and the second phase must not look again.
    bool cardsToWidowExist(const CAnimationEvent& event) const;
    // Every amount the event and the money of the states it touches lie within kMaxAmount.
    virtual bool amountsInRange(const CAnimationEvent& event,
                                const CClientGameStateBase& target) const;
    static bool amountFits(std::int64_t amount) {
        return amount >= -kMaxAmount && amount <= kMaxAmount;
    }
    // The effects of the two phases shared by every game kind.
    void baseFirstPhase(const CAnimationEvent& event, const CClientGameStateBase& target);
    void baseSecondPhase(const CAnimationEvent& event, const CClientGameStateBase& target);
    // Raises std::out_of_range for a state without seats.
    void requireSeats() const;
    // The seat the event names, or the seat 0 stand-in for 255 where the event means it.
    std::size_t eventSeat(const CAnimationEvent& event) const;
    bool seatExists(std::int64_t index) const;
    static void logSkipped(const CAnimationEvent& event, const char* why);

    // Fits-check helpers for subclasses.
    bool extrasAreSeats(const CAnimationEvent& event, std::size_t group, std::size_t offset,
                        const CClientGameStateBase* target) const;
};

// Read-only view of the values of extraValues taken in groups of a fixed size.
inline std::size_t extraGroupCount(const CAnimationEvent& event, std::size_t groupSize) {
    return groupSize == 0 ? 0 : event.extraValues.size() / groupSize;
}
// Low 32 bits of an extra value, as a seat index.
inline std::uint32_t extraAsSeat(std::int64_t value) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) & 0xFFFFFFFFu);
}

// The shared default state that stands for a game without a state yet.
const std::shared_ptr<const CClientGameStateBase>& defaultGameState();

// Some seat in the hand holds two cards or more.
bool anyPlayerDealt(const CClientGameStateBase& state);

[[noreturn]] void throwSeatSubscript();

}  // namespace Zevaz
