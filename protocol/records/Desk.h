#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// The middle of a poker table: board cards, a second board, pot, rake and one flag. The checked
// money moves refuse negative amounts and never take the pot below 0; a refused move leaves the
// desk unchanged.
class CDesk : public ISerializable {
public:
    CDesk();

    // Raises kel::base::ELogicError "vector size too long" for a card list of 256 or more codes,
    // before anything is written.
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    void addFundsToPot(std::int64_t funds);
    void moveFundsFromPot(std::int64_t funds);
    void moveFundsFromPotToRake(std::int64_t funds);
    void addFundsToRake(std::int64_t funds);
    void copyCardsToSecond() { secondCards = cards; }
    // Cards, pot and rake cleared; rh stays.
    void clear();
    bool hasSecondCards() const { return !secondCards.empty(); }

    std::int64_t pot() const { return m_pot; }

    bool operator==(const CDesk& other) const;
    bool operator!=(const CDesk& other) const { return !(*this == other); }

    std::vector<std::int32_t> cards;
    std::vector<std::int32_t> secondCards;
    std::int64_t m_pot = 0;
    std::int64_t rake = 0;
    bool rh = false;
};

}  // namespace Zevaz
