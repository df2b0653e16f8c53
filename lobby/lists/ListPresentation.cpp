#include "lobby/lists/ListPresentation.h"

#include <algorithm>
#include <cstring>

namespace Zevaz::utils {

using kel::base::CStringUtf8;

CStringUtf8& lastSearchedNick() {
    static CStringUtf8 nick;
    return nick;
}

int threeWayTexts(const CStringUtf8& a, const CStringUtf8& b) {
    const std::size_t n = std::min(a.byteSize(), b.byteSize());
    const int r = n == 0 ? 0 : std::memcmp(a.c_str(), b.c_str(), n);
    if (r != 0)
        return r < 0 ? -1 : 1;
    return threeWay(a.byteSize(), b.byteSize());
}

int ListPresentationManagerItemComparatorBase::tieBreakOrder() const {
    int r = threeWayTexts(itemText(true), itemText(false));
    if (r == 0)
        r = threeWay(itemId(true), itemId(false));
    return directed(r);
}

bool ListPresentationManagerItemComparatorBase::compareTexts(const CStringUtf8& a,
                                                             const CStringUtf8& b) const {
    const int r = directed(threeWayTexts(a, b));
    return r != 0 ? r < 0 : tieBreak();
}

bool ListPresentationManagerItemComparatorBase::compareAmounts(std::int64_t a,
                                                               std::int64_t b) const {
    const int r = directed(threeWay(a, b));
    return r != 0 ? r < 0 : tieBreak();
}

bool ListPresentationManagerItemComparatorBase::compareCounts(std::uint32_t a,
                                                              std::uint32_t b) const {
    const int r = directed(threeWay(a, b));
    return r != 0 ? r < 0 : tieBreak();
}

}  // namespace Zevaz::utils
