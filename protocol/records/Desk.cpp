/*
 * Keeps the two card lists, pot and rake of a desk, with checked moves of money between them.
 * Negative or uncovered withdrawals throw ELogicError before anything changes, so a failed call
 * leaves the desk as it was.
 */
#include "protocol/records/Desk.h"

#include "base/text/Exceptions.h"
#include "protocol/cards/CardText.h"
#include "protocol/records/FieldIo.h"
#include "protocol/records/RecordMath.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using kel::base::ELogicError;
using namespace rec;

namespace {

// The longest card list that write accepts.
constexpr std::size_t kMaxCards = 255;

template <class R, class IO>
void deskFields(R& r, IO& io) {
    io.cards(r.cards);
    io.cards(r.secondCards);
    io.i64(r.m_pot);
    io.i64(r.rake);
    io.flag(r.rh);
}

}  // namespace

CDesk::CDesk() {
    cards.reserve(5);
    secondCards.reserve(5);
}

// Written by hand, while read and size come from the macros, because the length check has to run
// before the first field goes out.
void CDesk::write(COutStream& out) const {
    // Both lists are checked before either is written.
    if (cards.size() > kMaxCards || secondCards.size() > kMaxCards)
        throw ELogicError("vector size too long");
    CFieldWriter io{out};
    deskFields(*this, io);
}

VZ_RECORD_FIELDS_READ(CDesk, deskFields)
VZ_RECORD_FIELDS_SIZE(CDesk, deskFields)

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
    // Withdrawing exactly the pot is allowed and leaves 0.
    if (funds > m_pot)
        throw ELogicError("CDesk::moveFundsFromPot funds > m_pot");
    m_pot -= funds;
}

// Both checks come before either sum changes. With pot 100 and rake 5, moving 30 leaves pot 70 and
// rake 35.
void CDesk::moveFundsFromPotToRake(std::int64_t funds) {
    if (funds < 0)
        throw ELogicError("CDesk::moveFundsFromPotToRake funds < 0");
    if (funds > m_pot)
        throw ELogicError("CDesk::moveFundsFromPotToRake funds > m_pot");
    m_pot -= funds;
    rake = satAdd(rake, funds);
}

// Raises the rake without taking anything from the pot.
void CDesk::addFundsToRake(std::int64_t funds) {
    rake = satAdd(rake, funds);
}

// rh keeps its value, and since operator== compares it, two cleared desks can still differ.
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
