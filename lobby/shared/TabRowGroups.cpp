/*
 * Names the eight groups in one fixed list that both saving and restoring walk, so a saved index
 * finds its own group again.
 */
#include "lobby/shared/TabRowGroups.h"

#include <array>

#include "lobby/shared/SavedTabGroup.h"

namespace Zevaz::forms {

template <class Self>
auto CTabRowGroups::all(Self& self) {
    // The pointers are const when Self is const, so one list serves both callers.
    return std::array{&self.m_gameTypeGroup, &self.m_moneyTypeGroup,
                      &self.m_potTypeGroup,  &self.m_scheduledTypeGroup,
                      &self.m_sngTypeGroup,  &self.m_specialTournTypeGroup,
                      &self.m_stakesGroup,   &self.m_groupActivityGroup};
}

std::vector<int> CTabRowGroups::checkedPlaces() const {
    return checkedTabPlaces(all(*this));
}

void CTabRowGroups::checkPlaces(const std::vector<int>& places) {
    checkTabPlaces(all(*this), places);
}

}  // namespace Zevaz::forms
