/*
 * Defines the table event, its type codes and the functions that build one for each purpose. An
 * event is a flat record: the type tells how to read action and funds and which texts matter, so
 * code that handles events should look at the type before any other field. Makers hand out a
 * unique_ptr, which leaves the caller as the owner. After a trip over the wire an event keeps its
 * type, action, funds and seat, plus the mnemonics for the types that carry them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// Codes of CAnimationEvent::type (keys in the "AnimationType" converter).
namespace anim {
// These numbers are what write sends as the type, so existing ones must keep their values. The
// enum is unscoped, which lets a code pass as the plain std::int32_t that CAnimationEvent stores.
enum Type : std::int32_t {
    kNone = 0,
    kCardToPlayer = 1,
    kCardToTable = 2,
    kBetsToPot = 3,
    kChangeBet = 4,
    kChangeDealer = 5,
    kChangeActive = 6,
    kPotToPlayer = 7,
    kPotToRake = 8,
    kPlayerAction = 9,
    kPlayerWin = 10,
    kSingleBetToPot = 11,
    kPotToCash = 12,
    kEndState = 13,
    kEndData = 14,
    kTableMessage = 15,
    kCardToWidow = 16,
    kDealerSelected = 17,
    kPause = 18,
    kBetToWinner = 19,
    kHighlightSeat = 20,
    kMarkSeat = 21,
    kBetToRake = 22,
    kAnteToPot = 23,
    kChangeAnte = 24,
    kPlayerShowCards = 25,
    kRummyCardToWildJoker = 26,
    kRummyCardToOpenDeck = 27,
    kRummyCardFromOpenDeck = 28,
    kRummyCardToFinishSlot = 29,
    kRummyDiscardFinishSlot = 30,
    kPotToWinningBet = 31,
    kWinningBetToCash = 32,
    kExtraTimeBank = 33,
};
}  // namespace anim

// Player action codes the game state reacts to.
namespace player_action {
// Compared with CAnimationEvent::action, which means a player action only in kPlayerAction events;
// elsewhere 6 may be a pot or a seat.
constexpr std::int32_t kSmallBlind = 6;
constexpr std::int32_t kBigBlind = 7;
constexpr std::int32_t kShowCards = 10;
constexpr std::int32_t kMuck = 11;
constexpr std::int32_t kChinesePlay = 21;
}  // namespace player_action

// Stands for "no seat" in a field sent as one byte, so real seats must stay below 255.
constexpr std::uint32_t kNoSeat = 255;

// One step of what happened at a table between two game states.
class CAnimationEvent : public ISerializable {
public:
    CAnimationEvent() = default;
    // Sets the type alone; the seat stays kNoSeat and the amounts zero until the caller fills
    // them. Being explicit, it keeps a bare number from turning into an event.
    explicit CAnimationEvent(std::int32_t eventType) : type(eventType) {}
    CAnimationEvent(const CAnimationEvent&) = default;
    // The moves are spelled out because the declared copies and destructor would otherwise
    // suppress them, and read would then copy its finished event instead of moving it.
    CAnimationEvent(CAnimationEvent&&) noexcept = default;
    CAnimationEvent& operator=(const CAnimationEvent&) = default;
    CAnimationEvent& operator=(CAnimationEvent&&) noexcept = default;
    ~CAnimationEvent() override = default;

    void write(COutStream& out) const override;
    // The extra values never travel: an event read from the wire has none.
    void read(CInStream& in) override;
    // Must equal the number of bytes write produces for the same event.
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    // A player action taken because the player's time ran out.
    bool isTimeout() const;
    // Chips that went back to a player because nobody called them.
    bool isUncalledBet() const;
    // Types that carry the four combination mnemonics on the wire.
    static bool carriesMnemonics(std::int32_t type);

    // Decides the wire layout; changing it on a filled event also changes which texts are sent.
    std::int32_t type = anim::kNone;
    std::uint32_t seatIdx = kNoSeat;
    // Depending on the type, a player action, a pot, a board, a card position, a receiving seat or
    // a highlight value.
    std::int32_t action = 0;
    // Chips for most kinds that use it, but a count for kPause and kExtraTimeBank.
    std::int64_t funds = 0;
    // Also holds the timeout or uncalled-bet mark, so for player actions and pot payouts it need
    // not be a combination.
    kel::base::CStringUtf8 highCMnemoU;
    kel::base::CStringUtf8 lowCMnemoU;
    kel::base::CStringUtf8 highCMnemoL;
    kel::base::CStringUtf8 lowCMnemoL;
    // Left out of write, size and toString, so it serves only code in this process.
    std::vector<std::int64_t> extraValues;
    // Filled by read or makeTableMessage; toString shows it only for kTableMessage.
    kel::base::CStringUtf8 tableMessage;
};

// Makers, one per event kind; each returns a new event with the kind's fields set.
namespace anim {
// Without a seat the event carries kNoSeat.
std::unique_ptr<CAnimationEvent> makeCardToPlayer();
std::unique_ptr<CAnimationEvent> makeCardToPlayer(std::uint32_t seat);
std::unique_ptr<CAnimationEvent> makeCardToTable(std::int32_t board);
std::unique_ptr<CAnimationEvent> makeCardToTableForSeat(std::uint32_t seat);
std::unique_ptr<CAnimationEvent> makeBetsToPot();
std::unique_ptr<CAnimationEvent> makeChangeBet(std::uint32_t seat, std::int64_t funds);
std::unique_ptr<CAnimationEvent> makeChangeDealer(std::uint32_t seat);
std::unique_ptr<CAnimationEvent> makeChangeActive(std::uint32_t seat);
// The flag is kept as a mark in highCMnemoU and is read back through isUncalledBet.
std::unique_ptr<CAnimationEvent> makePotToPlayer(std::uint32_t seat, std::int64_t funds,
                                                 std::int32_t pot, bool uncalledBet);
std::unique_ptr<CAnimationEvent> makePotToRake(std::int64_t funds, std::int32_t pot);
std::unique_ptr<CAnimationEvent> makePlayerAction(std::uint32_t seat, std::int32_t action,
                                                  std::int64_t funds, bool timedOut);
std::unique_ptr<CAnimationEvent> makePlayerWin(std::uint32_t seat, std::int64_t funds);
// Takes the high pair first, then the low pair, the same order as on the wire.
std::unique_ptr<CAnimationEvent> makePlayerWin(std::uint32_t seat, std::int64_t funds,
                                               const kel::base::CStringUtf8& highU,
                                               const kel::base::CStringUtf8& lowU,
                                               const kel::base::CStringUtf8& highL,
                                               const kel::base::CStringUtf8& lowL);
std::unique_ptr<CAnimationEvent> makeSingleBetToPot(std::uint32_t seat);
std::unique_ptr<CAnimationEvent> makePotToCash(std::uint32_t seat, std::int64_t funds,
                                               std::int32_t pot, bool uncalledBet);
std::unique_ptr<CAnimationEvent> makeEndState();
std::unique_ptr<CAnimationEvent> makeEndData();
std::unique_ptr<CAnimationEvent> makeTableMessage(std::uint32_t seat,
                                                  const kel::base::CStringUtf8& text);
std::unique_ptr<CAnimationEvent> makeCardToWidow(std::uint32_t seat, std::int32_t position);
std::unique_ptr<CAnimationEvent> makeDealerSelected(std::uint32_t seat);
std::unique_ptr<CAnimationEvent> makePause(std::uint32_t count);
// The receiver is signed because it is stored in action, not in seatIdx.
std::unique_ptr<CAnimationEvent> makeBetToWinner(std::uint32_t fromSeat, std::int32_t toSeat,
                                                 std::int64_t funds);
// Only the low eight bits of the value are kept, here and in makeMarkSeat.
std::unique_ptr<CAnimationEvent> makeHighlightSeat(std::uint32_t seat, std::int32_t value);
std::unique_ptr<CAnimationEvent> makeMarkSeat(std::uint32_t seat, std::int32_t value);
std::unique_ptr<CAnimationEvent> makeBetToRake(std::uint32_t seat, std::int64_t funds);
std::unique_ptr<CAnimationEvent> makeAnteToPot();
std::unique_ptr<CAnimationEvent> makeChangeAnte(std::uint32_t seat, std::int64_t funds);
std::unique_ptr<CAnimationEvent> makePlayerShowCards(std::uint32_t seat);
std::unique_ptr<CAnimationEvent> makeRummyCardToWildJoker();
std::unique_ptr<CAnimationEvent> makeRummyCardToOpenDeck(std::uint32_t seat);
std::unique_ptr<CAnimationEvent> makeRummyCardFromOpenDeck(std::uint32_t seat);
std::unique_ptr<CAnimationEvent> makeRummyCardToFinishSlot(std::uint32_t seat);
std::unique_ptr<CAnimationEvent> makeRummyDiscardFinishSlot(std::uint32_t seat);
std::unique_ptr<CAnimationEvent> makePotToWinningBet(std::uint32_t seat, std::int64_t funds,
                                                     std::int32_t pot);
std::unique_ptr<CAnimationEvent> makeWinningBetToCash(std::uint32_t seat, std::int64_t funds);
// The count comes back in funds, widened to 64 bits.
std::unique_ptr<CAnimationEvent> makeExtraTimeBank(std::uint32_t seat, std::uint32_t count);
}  // namespace anim

}  // namespace Zevaz
