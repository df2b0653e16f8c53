/*
 * Converts a card set to and from its wire bytes and to two text forms. On the wire there are two
 * lists, cards then groups, each a one-byte count followed by one byte per entry. Reading builds
 * both lists aside and swaps them in at the end, so a failure part way does not touch the set.
 */
#include "protocol/records/CardCodeSet.h"

#include "base/text/Exceptions.h"
#include "protocol/records/Desk.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;

namespace rec {

void putCardList(COutStream& out, const std::vector<std::int32_t>& cards) {
    if (cards.size() > CCardCodeSet::kMaxWireCount)
        throw kel::base::ELogicError("vector size too long");
    putU8(out, static_cast<std::uint32_t>(cards.size()));
    for (std::int32_t card : cards)
        putLetter(out, card);
}

void getCardList(CInStream& in, std::vector<std::int32_t>& cards) {
    const std::uint32_t count = getU8(in);
    // Makes sure the bytes are there before the list is sized; one byte per card means the count
    // is also the byte length.
    in.require(count);
    std::vector<std::int32_t> list(count);
    for (std::int32_t& card : list)
        card = getLetter(in);
    cards.swap(list);
}

}  // namespace rec

void CCardCodeSet::write(COutStream& out) const {
    // putCardList would check the cards alone, and too late for the groups: their failure would
    // then come after the cards had been written.
    if (cards.size() > kMaxWireCount || groups.size() > kMaxWireCount)
        throw kel::base::ELogicError("vector size too long");
    rec::putCardList(out, cards);
    rec::putU8(out, static_cast<std::uint32_t>(groups.size()));
    for (std::int32_t g : groups)
        rec::putU8(out, static_cast<std::uint32_t>(g));
}

void CCardCodeSet::read(CInStream& in) {
    std::vector<std::int32_t> newCards;
    rec::getCardList(in, newCards);
    const std::uint32_t count = rec::getU8(in);
    in.require(count);
    std::vector<std::int32_t> newGroups(count);
    // Groups are unsigned bytes, while cards are signed: the byte 0xFF is card -1 but group 255.
    for (std::int32_t& g : newGroups)
        g = static_cast<std::int32_t>(rec::getU8(in));
    cards.swap(newCards);
    groups.swap(newGroups);
}

std::uint32_t CCardCodeSet::size() const {
    // The 2 is the two count bytes. Two cards and two groups take 2 + 2 + 2 = 6 bytes.
    return static_cast<std::uint32_t>(2 + cards.size() + groups.size());
}

CStringUtf8 CCardCodeSet::toString() const {
    CStringUtf8 s("CCardsSet( ");
    s.append(cardCodeSetText(*this));
    s.append(")");
    return s;
}

CStringUtf8 cardCodeSetText(const CCardCodeSet& set) {
    const CStringUtf8 list = deskCardListText(set.cards);
    if (set.groups.empty())
        return list;
    // The list without its closing brace, then the groups.
    CStringUtf8 s(static_cast<std::size_t>(list.byteSize() + 4 * set.groups.size() + 4));
    // Dropping one byte relies on the list text ending in its brace; the final append puts the
    // brace back.
    s.appendRange(list.begin(), list.end() - 1);
    s.append(" (");
    for (std::int32_t g : set.groups) {
        s.appendInt(g);
        s.appendAscii(' ');
    }
    s.append(")}");
    return s;
}

CStringUtf8 cardCodeSetCodesText(const CCardCodeSet& set) {
    CStringUtf8 s(static_cast<std::size_t>(4 * (set.cards.size() + set.groups.size()) + 4));
    for (std::size_t i = 0; i < set.cards.size(); ++i) {
        if (i != 0)
            s.appendAscii(';');
        s.appendInt(set.cards[i]);
    }
    for (std::int32_t g : set.groups) {
        // The dash precedes every group, the first included, so groups 1 and 2 with no cards give
        // "-1-2".
        s.appendAscii('-');
        s.appendInt(g);
    }
    return s;
}

}  // namespace Zevaz
