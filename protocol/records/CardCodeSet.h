#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// The wire form of a card set inside the protocol records: card codes (rank * 4 + suit, -1 a
// hidden card) and a list of small group sizes. The game layer's card set has the same bytes.
class CCardCodeSet : public ISerializable {
public:
    static constexpr std::size_t kMaxWireCount = 255;

    // Raises kel::base::ELogicError "vector size too long" for a list of 256 or more entries,
    // before anything is written.
    void write(COutStream& out) const override;
    // Raises kel::base::ELogicError for a truncated body; the set is then left as it was.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    bool operator==(const CCardCodeSet& o) const { return cards == o.cards && groups == o.groups; }

    std::vector<std::int32_t> cards;
    std::vector<std::int32_t> groups;
};

// "{As Kd}", followed inside the braces by " (" and each group size and a blank, then ")", when
// there are groups: "{2c 3c (1 1 )}".
kel::base::CStringUtf8 cardCodeSetText(const CCardCodeSet& set);
// "12;45;33-1-2": the codes joined by ";", then "-" and each group size.
kel::base::CStringUtf8 cardCodeSetCodesText(const CCardCodeSet& set);

namespace rec {
// A card list as a 1-byte count and one signed byte per card.
void putCardList(COutStream& out, const std::vector<std::int32_t>& cards);
void getCardList(CInStream& in, std::vector<std::int32_t>& cards);
inline std::uint32_t sizeCardList(const std::vector<std::int32_t>& cards) {
    return 1 + static_cast<std::uint32_t>(cards.size());
}
}  // namespace rec

}  // namespace Zevaz
