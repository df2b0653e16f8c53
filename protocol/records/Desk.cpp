#include "protocol/records/Desk.h"

#include "base/text/Exceptions.h"
#include "protocol/records/RecordIo.h"
#include "protocol/records/RecordMath.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using kel::base::ELogicError;
using namespace rec;

namespace {

constexpr std::size_t kMaxCards = 255;

void writeCards(COutStream& out, const std::vector<std::int32_t>& cards) {
    putU8(out, static_cast<std::uint32_t>(cards.size()));
    for (std::int32_t card : cards)
        putLetter(out, card);
}

void readCards(CInStream& in, std::vector<std::int32_t>& cards) {
    const std::uint32_t count = getU8(in);
    checkCount(in, count, 1);
    cards.resize(count);
    for (std::int32_t& card : cards)
        card = getLetter(in);
}

void appendCardText(CStringUtf8& s, std::int32_t code) {
    static const char* const kRanks[] = {"2", "3",  "4", "5", "6", "7", "8",
                                         "9", "10", "J", "Q", "K", "A"};
    static const char* const kSuits[] = {"c", "d", "h", "s"};
    if (code == -1) {
        s.append("##");
        return;
    }
    const std::int32_t rank = code / 4;
    if (rank == 13) {
        s.append("Joker");
        return;
    }
    // Other negative codes have no text.
    if (code < 0)
        return;
    if (rank < 13)
        s.append(kRanks[rank]);
    s.append(kSuits[code % 4]);
}

}  // namespace

CStringUtf8 deskCardListText(const std::vector<std::int32_t>& cards) {
    CStringUtf8 s(2 + cards.size() * 4);
    s.append("{");
    bool first = true;
    for (std::int32_t card : cards) {
        if (!first)
            s.append(" ");
        first = false;
        appendCardText(s, card);
    }
    s.append("}");
    return s;
}

CDesk::CDesk() {
    cards.reserve(5);
    secondCards.reserve(5);
}

void CDesk::write(COutStream& out) const {
    if (cards.size() > kMaxCards || secondCards.size() > kMaxCards)
        throw ELogicError("vector size too long");
    writeCards(out, cards);
    writeCards(out, secondCards);
    putI64(out, m_pot);
    putI64(out, rake);
    putFlag(out, rh);
}

void CDesk::read(CInStream& in) {
    readCards(in, cards);
    readCards(in, secondCards);
    m_pot = getI64(in);
    rake = getI64(in);
    rh = getFlag(in);
}

std::uint32_t CDesk::size() const {
    return 3 + static_cast<std::uint32_t>(cards.size() + secondCards.size()) + sizeI64(m_pot) +
           sizeI64(rake);
}

CStringUtf8 CDesk::toString() const {
    CStringUtf8 s(256);
    s.append("CDesk(").append(deskCardListText(cards));
    s.append(", ").append(deskCardListText(secondCards));
    s.append(" pot = ");
    appendFunds(s, m_pot, -1);
    s.append(", rake = ");
    appendFunds(s, rake, -1);
    s.append(", rh = ");
    appendFlagNumber(s, rh);
    s.append(")");
    return s;
}

void CDesk::addFundsToPot(std::int64_t funds) {
    if (funds < 0)
        throw ELogicError("CDesk::addFundsToPot funds < 0");
    m_pot = satAdd(m_pot, funds);
}

void CDesk::moveFundsFromPot(std::int64_t funds) {
    if (funds < 0)
        throw ELogicError("CDesk::moveFundsFromPot funds < 0");
    if (funds > m_pot)
        throw ELogicError("CDesk::moveFundsFromPot funds > m_pot");
    m_pot -= funds;
}

void CDesk::moveFundsFromPotToRake(std::int64_t funds) {
    if (funds < 0)
        throw ELogicError("CDesk::moveFundsFromPotToRake funds < 0");
    if (funds > m_pot)
        throw ELogicError("CDesk::moveFundsFromPotToRake funds > m_pot");
    m_pot -= funds;
    rake = satAdd(rake, funds);
}

void CDesk::addFundsToRake(std::int64_t funds) {
    rake = satAdd(rake, funds);
}

void CDesk::clear() {
    cards.clear();
    secondCards.clear();
    m_pot = 0;
    rake = 0;
}

bool CDesk::operator==(const CDesk& other) const {
    return cards == other.cards && secondCards == other.secondCards && m_pot == other.m_pot &&
           rake == other.rake && rh == other.rh;
}

}  // namespace Zevaz
