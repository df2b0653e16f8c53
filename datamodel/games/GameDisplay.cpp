// The steps of a game's history for a window, and the choice of a seat's name.
#include "datamodel/games/GameDisplay.h"

#include <utility>

#include "datamodel/games/HandHistory.h"
#include "datamodel/games/HistoryCursor.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

// The walker is a temporary made for this one call and carries nothing over to the next; the
// caller's cursor is what ties one step to the one after it.
bool CGameDisplay::nextHistoryStep(CHistoryCursor& cursor, CHistoryStep& step, bool alternate) {
    return CHistoryWalker(m_games, m_notifications, displayOption()).next(cursor, step, alternate);
}

bool CGameDisplay::previousHistoryStep(CHistoryCursor& cursor, CHistoryStep& step, bool alternate) {
    return CHistoryWalker(m_games, m_notifications, displayOption())
        .previous(cursor, step, alternate);
}

void CGameDisplay::setLayoutVariantChoice(std::shared_ptr<const ILayoutVariantChoice> choice) {
    CCriticalSectionLock lock(m_lock);
    m_layoutChoice = std::move(choice);
}

CStringUtf8 CGameDisplay::selectLayoutVariant(const CStringUtf8& first,
                                              const CStringUtf8& second) const {
    std::shared_ptr<const ILayoutVariantChoice> choice;
    {
        // The lock covers only the copying of the pointer. The copy keeps the choice alive if
        // setLayoutVariantChoice replaces it meanwhile, and the call below runs without m_lock, so
        // an implementation may take its time or come back to this object.
        CCriticalSectionLock lock(m_lock);
        choice = m_layoutChoice;
    }
    return choice ? choice->selectLayoutVariant(first, second) : first;
}

}  // namespace Zevaz::cdm
