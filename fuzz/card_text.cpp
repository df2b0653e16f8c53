// Arbitrary bytes through the card text parsers.
//
// Input: the text. It is read as a number list, an index list, a code list and a card names
// list; every card set that reads is printed in each form, the code list text of a set with
// cards must read back to the same set, and the names text of named cards to the same codes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/text/Exceptions.h"
#include "fuzz/fuzz_support.h"
#include "protocol/cards/CardText.h"
#include "protocol/cards/CardsSet.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz;

void printAll(const CCardsSet& set) {
    (void)cardsSetText(set);
    (void)cardsText(set.cards());
    (void)cardsTextBracketed(set.cards());
    (void)cardNamesText(set.cards());
    (void)set.toString();
    for (std::size_t group = 0; group < set.groupCount(); ++group)
        (void)set.groupCards(group);
    std::vector<CardCode> cards = set.cards();
    sortCardsByRank(cards);
    sortCardsBySuit(cards);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::quietLogging();
    CStringUtf8 text;
    try {
        text = CStringUtf8(reinterpret_cast<const char*>(data), size);
    } catch (const kel::base::EUtf8EncodingException&) {
        return 0;  // texts are checked where they enter the program
    }
    (void)intListText(parseIntList(text));
    (void)indexListText(parseIndexList(text));

    CCardsSet codes;
    parseCardsSetCodes(text, codes);
    printAll(codes);
    if (!codes.cards().empty()) {
        CCardsSet back;
        parseCardsSetCodes(cardsSetCodesText(codes), back);
        if (!(back == codes))
            fuzzing::fail("a code list text does not read back");
    }

    CCardsSet named;
    try {
        parseCardNames(text, named);
    } catch (const kel::base::ELogicError&) {
    }
    printAll(named);
    CCardsSet again;
    parseCardNames(cardNamesText(named.cards()), again);
    if (again.cards() != named.cards())
        fuzzing::fail("a card names text does not read back");
    return 0;
}
