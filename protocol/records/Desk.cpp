#include "protocol/records/Desk.h"

#include "base/text/Exceptions.h"
#include "protocol/cards/CardText.h"
#include "protocol/records/RecordIo.h"
#include "protocol/records/RecordMath.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using kel::base::ELogicError;
using namespace rec;

namespace {

constexpr std::size_t kMaxCards = 255;

}  // namespace

CDesk::CDesk() {
    cards.reserve(5);
    secondCards.reserve(5);
}

void CDesk::write(COutStream& out) const {
    if (cards.size() > kMaxCards || secondCards.size() > kMaxCards)
        throw ELogicError("vector size too long");
    putCardList(out, cards);
    putCardList(out, secondCards);
    putI64(out, m_pot);
    putI64(out, rake);
    putFlag(out, rh);
}

void CDesk::read(CInStream& in) {
    getCardList(in, cards);
    getCardList(in, secondCards);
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
    s.append("CDesk(").append(cardListText(cards));
    s.append(", ").append(cardListText(secondCards));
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
