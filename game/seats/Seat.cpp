/*
 * Keeps the money, flags and cards of a table seat, moves amounts between stack, bet and ante, and
 * turns seats into wire records and dump text. The money operations mark the seat changed, and the
 * client seat uses that flag to choose between a full record and a single state byte. A client
 * record starts with the base seat's fields and adds the player's own. For both classes write,
 * read and size must agree on fields, order and widths, so a new field has to go into all three,
 * and into the comparison and the dump as well.
 */
#include "game/seats/Seat.h"

#include <algorithm>

#include "protocol/cards/CardText.h"
#include "protocol/records/Currency.h"
#include "protocol/records/RecordMath.h"
#include "protocol/serialization/Serializers.h"

using kel::base::CStringUtf8;

namespace Zevaz {

namespace {

using UInt32Codec = CSerializer<unsigned int>;
using MoneyCodec = CSerializer<std::int64_t>;
using AuxCodec = CAsSerializer<int, short>;
using HandAuxCodec = CAsSerializer<unsigned int, unsigned short>;
using ByteCodec = CAsSerializer<unsigned int, unsigned char>;
using VarCodec = CVarUIntMSBSerializer<unsigned int>;
using TextCodec = CSerializer<CStringUtf8>;
using DoubleCodec = CSerializer<double>;

// startHand deals no cards to a seat whose stack reaches this bound.
constexpr std::int64_t kMaxPlayingStack = 100000000000000000LL;  // 10^17

// Record dumps print money without a known currency (money type -1).
constexpr std::int32_t kDumpMoneyType = -1;

CStringUtf8 moneyText(std::int64_t amount) {
    return formatFunds(amount, kDumpMoneyType, true, true, false);
}

CStringUtf8 paddedMoneyText(std::int64_t amount, std::uint32_t width) {
    return formatFundsPadded(amount, kDumpMoneyType, width);
}

// A mask may cover several bits, as the one for 'L' does; the letter is printed when at least one
// of them is set.
struct CFlagLetter {
    std::uint32_t mask;
    char letter;
};

// The order in which the dump prints the flags; the last one is in flags2.
constexpr CFlagLetter kFlagLetters[] = {
    {0x1, 'A'},       {0x2, 'D'},        {0x4, 'B'},        {0x10, 'P'},       {0x80, 'R'},
    {0x100, 'T'},     {0x200, 'W'},      {0x20, 'X'},       {0x2000000, 'S'},  {0x4000000, 'C'},
    {0x8000000, 'H'}, {0x10000000, 'O'}, {0x20000000, 'I'}, {0x40000000, 'U'}, {0x10000, 'Y'},
    {0x1C00000, 'L'}, {0x8, 'F'},
};

// "%0.13g" in the C locale whatever the process locale.
CStringUtf8 percentText(float value) {
    return CStringUtf8::fromDouble(static_cast<double>(value));
}

}  // namespace

// ---- CBaseSeat ----

void CBaseSeat::write(COutStream& out) const {
    // The order is the wire format. auxValue and handAuxValue travel as 16-bit numbers, so larger
    // values do not survive the trip.
    UInt32Codec::put(out, flags);
    UInt32Codec::put(out, flags2);
    MoneyCodec::put(out, stack);
    MoneyCodec::put(out, bet);
    MoneyCodec::put(out, ante);
    AuxCodec::put(out, auxValue);
    HandAuxCodec::put(out, handAuxValue);
    VarCodec::put(out, lvl);
    cards.write(out);
}

void CBaseSeat::read(CInStream& in) {
    UInt32Codec::get(in, flags);
    UInt32Codec::get(in, flags2);
    MoneyCodec::get(in, stack);
    MoneyCodec::get(in, bet);
    MoneyCodec::get(in, ante);
    AuxCodec::get(in, auxValue);
    HandAuxCodec::get(in, handAuxValue);
    VarCodec::get(in, lvl);
    cards.read(in);
}

// The 8 covers the two flag words, and each 2 is one of the 16-bit values. Money and lvl depend on
// their values, so they are measured.
std::uint32_t CBaseSeat::size() const {
    return 8 + MoneyCodec::wireSize(stack) + MoneyCodec::wireSize(bet) +
           MoneyCodec::wireSize(ante) + 2 + 2 + VarCodec::wireSize(lvl) + cards.size();
}

CStringUtf8 CBaseSeat::toString() const {
    CStringUtf8 out("[");
    for (const CFlagLetter& f : kFlagLetters)
        out.appendAscii((flags & f.mask) ? f.letter : '_');
    out.appendAscii((flags2 & seat_flags::kZ2) ? 'Z' : '_');
    out.appendAscii(' ');
    out.appendUInt(lvl);
    out.appendAscii(' ');
    out.append(paddedMoneyText(stack, 7));
    out.appendAscii(' ');
    out.append(paddedMoneyText(bet, 7));
    out.appendAscii(' ');
    out.append(moneyText(ante));
    out.appendAscii(' ');
    out.append(cardsSetText(cards));
    out.appendAscii(' ');
    out.appendInt(auxValue);
    out.appendAscii(' ');
    out.appendUInt(handAuxValue);
    out.appendAscii(']');
    return out;
}

// The flags are compared whole, including kChanged, so two seats with the same money and cards
// still differ when only one is marked changed.
bool CBaseSeat::operator==(const CBaseSeat& other) const {
    return cards == other.cards && flags == other.flags && flags2 == other.flags2 &&
           stack == other.stack && bet == other.bet && ante == other.ante &&
           auxValue == other.auxValue && handAuxValue == other.handAuxValue && lvl == other.lvl;
}

bool CBaseSeat::isReadyToPlay(bool allowSittingOut, std::int64_t minimumStack) const {
    if (!isOccupied())
        return false;
    // A short stack disqualifies only a seat with nothing in play. With a minimum of 200, a stack
    // of 0 and a bet of 500 passes this test, so a player who is all-in stays in the hand.
    if (stack < minimumStack && bet <= 0 && ante <= 0 && cards.empty())
        return false;
    if (flags & seat_flags::kWaiting)
        return false;
    // Sitting out can be overruled in two ways, by the caller's argument or by the seat's own flag
    // in flags2.
    if ((flags & seat_flags::kSittingOut) && !allowSittingOut &&
        !(flags2 & seat_flags::kReadyWhileSittingOut))
        return false;
    if (flags & seat_flags::kReserved)
        return false;
    return true;
}

// kChanged is masked out so that a seat just emptied and marked still counts as empty, which
// wireState relies on.
bool CBaseSeat::isEmpty() const {
    return !isOccupied() && (flags & ~seat_flags::kChanged) == 0 && stack == 0 && bet == 0 &&
           cards.empty();
}

// One hidden card is enough to make the whole hand unknown.
bool CBaseSeat::hasKnownCards() const {
    return (flags & seat_flags::kDealt) && !cards.empty() && !cards.contains(kHiddenCard);
}

// Raises the bet alone; the stack is not charged. stackToBet does both sides of the move.
void CBaseSeat::addBet(std::int64_t amount) {
    bet = rec::satAdd(bet, amount);
    markChanged();
}

void CBaseSeat::addAnte(std::int64_t amount) {
    ante = rec::satAdd(ante, amount);
    markChanged();
}

// A negative amount counts as 0, so this call cannot lower the stack.
void CBaseSeat::addToStack(std::int64_t amount) {
    stack = rec::satAdd(stack, std::max<std::int64_t>(amount, 0));
    markChanged();
}

// The amount is not limited to what the seat has. stackToBet and stackToAnte do limit it.
void CBaseSeat::takeFromStack(std::int64_t amount) {
    stack = rec::satSub(stack, amount);
    markChanged();
}

// Takes at most the current bet: 500 from a bet of 300 leaves 0. The amount is not credited to the
// stack.
void CBaseSeat::takeFromBet(std::int64_t amount) {
    bet = rec::satSub(bet, std::min(amount, bet));
    markChanged();
}

void CBaseSeat::clearBet() {
    bet = 0;
    markChanged();
}

void CBaseSeat::clearAnte() {
    ante = 0;
    markChanged();
}

void CBaseSeat::returnBetToStack() {
    stack = rec::satAdd(stack, bet);
    bet = 0;
    markChanged();
}

// Returns what was really moved, which callers need when they ask for too much: 500 from a bet of
// 300 moves 300. The inner max keeps the upper bound from falling below 0, since std::clamp
// requires ordered bounds.
std::int64_t CBaseSeat::betToStack(std::int64_t amount) {
    std::int64_t moved = std::clamp<std::int64_t>(amount, 0, std::max<std::int64_t>(bet, 0));
    bet -= moved;
    stack = rec::satAdd(stack, moved);
    markChanged();
    return moved;
}

// A request above the stack becomes an all-in: 400 from a stack of 150 moves 150 and returns 150.
// A negative amount moves nothing.
std::int64_t CBaseSeat::stackToBet(std::int64_t amount) {
    std::int64_t moved = std::clamp<std::int64_t>(amount, 0, std::max<std::int64_t>(stack, 0));
    stack -= moved;
    bet = rec::satAdd(bet, moved);
    markChanged();
    return moved;
}

std::int64_t CBaseSeat::stackToAnte(std::int64_t amount) {
    std::int64_t moved = std::clamp<std::int64_t>(amount, 0, std::max<std::int64_t>(stack, 0));
    stack -= moved;
    ante = rec::satAdd(ante, moved);
    markChanged();
    return moved;
}

void CBaseSeat::clearRoundFlags() {
    flags &= ~seat_flags::kRoundFlags;
    markChanged();
}

void CBaseSeat::startHand(bool allowSittingOut, std::int64_t minimumStack) {
    flags &= ~seat_flags::kHasBet;
    markChanged();
    ante = 0;
    // Judged before the leftover bet goes back, so only the stack itself counts towards the
    // minimum. With a minimum of 200, a stack of 100 and a bet of 150, the seat is not dealt in,
    // although the stack then becomes 250.
    const bool plays = stack >= minimumStack && stack < kMaxPlayingStack && isOccupied() &&
                       (!(flags & seat_flags::kSittingOut) || allowSittingOut) &&
                       !(flags & seat_flags::kReserved);
    stack = rec::satAdd(stack, bet);
    bet = 0;
    handAuxValue = 0;
    if (plays)
        flags |= seat_flags::kDealt;
    else
        flags &= ~seat_flags::kDealt;
    cards.clear();
    flags2 &= ~seat_flags::kStartHandClear2;
    flags &= ~seat_flags::kRoundFlags;
    markChanged();
}

// Assigns both flag words instead of adding bits, so nothing of the previous occupant survives.
// kChanged is set as part of that assignment, which is why markChanged is not called.
void CBaseSeat::sitDown(std::int64_t newStack, std::int64_t minimumStack, bool allowPlay) {
    flags2 = 0;
    flags = seat_flags::kChanged;
    if (newStack >= minimumStack && allowPlay)
        flags |= seat_flags::kDealt;
    stack = newStack;
    bet = 0;
    ante = 0;
    auxValue = 0;
    handAuxValue = 0;
    cards.clear();
}

// The two wait flags exclude each other, and other wins: with both arguments true only kOtherWait
// ends up set.
void CBaseSeat::setWaitState(bool waiting, bool other) {
    if (other) {
        flags2 |= seat_flags::kOtherWait;
        flags &= ~seat_flags::kWaiting;
    } else {
        flags2 &= ~seat_flags::kOtherWait;
        if (waiting)
            flags |= seat_flags::kWaiting;
        else
            flags &= ~seat_flags::kWaiting;
    }
    markChanged();
}

// Bet, ante and handAuxValue are left alone, unlike in reset. While a bet remains, isEmpty stays
// false.
void CBaseSeat::vacate() {
    flags = 0;
    flags2 = 0;
    stack = 0;
    auxValue = 0;
    cards.clear();
}

void CBaseSeat::reset() {
    flags = 0;
    flags2 = 0;
    stack = 0;
    bet = 0;
    ante = 0;
    auxValue = 0;
    handAuxValue = 0;
    cards.clear();
}

// ---- CClientSeat ----

CClientSeat::WireState CClientSeat::wireState() const {
    // Emptiness is tested first, so a vacant seat goes out as empty even if it is also unchanged.
    if (isEmpty())
        return kWireEmpty;
    if (m_unchanged || !(flags & seat_flags::kChanged))
        return kWireUnchanged;
    return kWireFull;
}

void CClientSeat::write(COutStream& out) const {
    const WireState state = wireState();
    out.putByte(static_cast<std::uint8_t>(state));
    // The two short states consist of the state byte alone, and size returns 1 for them.
    if (state != kWireFull)
        return;
    CBaseSeat::write(out);
    UInt32Codec::put(out, clientFlags);
    UInt32Codec::put(out, id);
    TextCodec::put(out, nk);
    TextCodec::put(out, ct);
    VarCodec::put(out, avt);
    UInt32Codec::put(out, pr);
    TextCodec::put(out, dn);
    ByteCodec::put(out, pei);
    ByteCodec::put(out, ec);
    DoubleCodec::put(out, static_cast<double>(wc));
    // clientFlags has gone out above, so the reader already knows which of the four optional names
    // follow. Their order must match readFull.
    if (clientFlags & kHasHcnu)
        TextCodec::put(out, hcnu);
    if (clientFlags & kHasLcnu)
        TextCodec::put(out, lcnu);
    if (clientFlags & kHasHcnl)
        TextCodec::put(out, hcnl);
    if (clientFlags & kHasLcnl)
        TextCodec::put(out, lcnl);
}

// Mirrors the full branch of write after the state byte, which read has consumed. A name whose bit
// is off takes no bytes and keeps its earlier text.
void CClientSeat::readFull(CInStream& in) {
    CBaseSeat::read(in);
    UInt32Codec::get(in, clientFlags);
    UInt32Codec::get(in, id);
    TextCodec::get(in, nk);
    TextCodec::get(in, ct);
    VarCodec::get(in, avt);
    UInt32Codec::get(in, pr);
    TextCodec::get(in, dn);
    ByteCodec::get(in, pei);
    ByteCodec::get(in, ec);
    double percent = 0;
    DoubleCodec::get(in, percent);
    wc = static_cast<float>(percent);
    if (clientFlags & kHasHcnu)
        TextCodec::get(in, hcnu);
    if (clientFlags & kHasLcnu)
        TextCodec::get(in, lcnu);
    if (clientFlags & kHasHcnl)
        TextCodec::get(in, hcnl);
    if (clientFlags & kHasLcnl)
        TextCodec::get(in, lcnl);
}

void CClientSeat::makeEmpty() {
    reset();
    clientFlags = 0;
    id = 0;
    pei = 0;
    ec = 0;
    avt = 0;
    pr = 0;
    nk.clear();
    ct.clear();
    dn.clear();
    hcnu.clear();
    lcnu.clear();
    hcnl.clear();
    lcnl.clear();
}

void CClientSeat::read(CInStream& in) {
    const auto state = static_cast<std::int8_t>(in.getByte());
    if (state == kWireFull) {
        // Into a copy, so that a truncated seat leaves this one untouched.
        CClientSeat incoming(*this);
        incoming.readFull(in);
        // The copy carried this mark over from the old seat; left set, it would make wireState
        // report the new data as unchanged.
        incoming.m_unchanged = false;
        *this = std::move(incoming);
    } else if (state == kWireEmpty) {
        makeEmpty();
        m_unchanged = false;
    } else {
        // Any other state byte lands here too. The fields keep their last values, and a later
        // write or dump reports the seat as unchanged unless it is empty.
        m_unchanged = true;
    }
}

std::uint32_t CClientSeat::size() const {
    if (wireState() != kWireFull)
        return 1;
    // Fixed parts in order: state byte, clientFlags and id with 4 each, pr with 4, pei and ec with
    // 1 each, and wc with 8 because it is sent as a double.
    std::uint32_t total = 1 + CBaseSeat::size() + 4 + 4 + TextCodec::wireSize(nk) +
                          TextCodec::wireSize(ct) + VarCodec::wireSize(avt) + 4 +
                          TextCodec::wireSize(dn) + 1 + 1 + 8;
    if (clientFlags & kHasHcnu)
        total += TextCodec::wireSize(hcnu);
    if (clientFlags & kHasLcnu)
        total += TextCodec::wireSize(lcnu);
    if (clientFlags & kHasHcnl)
        total += TextCodec::wireSize(hcnl);
    if (clientFlags & kHasLcnl)
        total += TextCodec::wireSize(lcnl);
    return total;
}

// Follows the wire state, so a seat that is not marked changed prints a placeholder instead of its
// data.
CStringUtf8 CClientSeat::toString() const {
    const WireState state = wireState();
    if (state == kWireEmpty)
        return CStringUtf8("--EMPTY--");
    if (state == kWireUnchanged)
        return CStringUtf8("--UNCHANGED--");
    CStringUtf8 out = CBaseSeat::toString();
    out.append(" id=");
    out.appendUInt(id);
    out.append(" nk=");
    out.append(nk);
    out.append(" ct=");
    out.append(ct);
    out.append(" gnd=");
    out.appendAscii((flags & seat_flags::kFemale) ? 'F' : 'M');
    out.append(" avt=");
    out.appendUInt(avt);
    out.append(" lvl=");
    out.appendUInt(lvl);
    out.append(" pr=");
    out.appendUInt(pr);
    out.append(" dn=");
    out.append(dn);
    out.append(" pei=");
    out.appendUInt(pei);
    out.append(" ec=");
    out.appendUInt(ec);
    const struct {
        std::uint32_t bit;
        const char* label;
        const CStringUtf8* text;
    } names[] = {{kHasHcnu, " hcnu=", &hcnu},
                 {kHasLcnu, " lcnu=", &lcnu},
                 {kHasHcnl, " hcnl=", &hcnl},
                 {kHasLcnl, " lcnl=", &lcnl}};
    for (const auto& name : names) {
        if (clientFlags & name.bit) {
            out.append(name.label);
            out.append(*name.text);
        }
    }
    // A negative wc leaves the percentage out of the dump.
    if (wc >= 0) {
        out.append(" wc=");
        out.append(percentText(wc));
        out.appendAscii('%');
    }
    out.append(" [");
    out.appendAscii((clientFlags & kMarkR) ? 'R' : '_');
    out.appendAscii(']');
    return out;
}

// m_unchanged takes part, so seats with identical data can differ by how they would be sent.
bool CClientSeat::operator==(const CClientSeat& other) const {
    return CBaseSeat::operator==(other) && clientFlags == other.clientFlags && id == other.id &&
           pei == other.pei && ec == other.ec && nk == other.nk && avt == other.avt &&
           ct == other.ct && pr == other.pr && dn == other.dn && hcnu == other.hcnu &&
           lcnu == other.lcnu && hcnl == other.hcnl && lcnl == other.lcnl && wc == other.wc &&
           m_unchanged == other.m_unchanged;
}

// Index 0 fills hcnu and 1 fills hcnl; other indexes are ignored. The flag has to be set with the
// text, because write, size and toString skip a name without it. An empty text still counts as
// present.
void CClientSeat::setHighCombinationName(int index, const CStringUtf8& text) {
    if (index == 0) {
        hcnu = text;
        clientFlags |= kHasHcnu;
    } else if (index == 1) {
        hcnl = text;
        clientFlags |= kHasHcnl;
    }
}

void CClientSeat::setLowCombinationName(int index, const CStringUtf8& text) {
    if (index == 0) {
        lcnu = text;
        clientFlags |= kHasLcnu;
    } else if (index == 1) {
        lcnl = text;
        clientFlags |= kHasLcnl;
    }
}

}  // namespace Zevaz
