#pragma once

#include <cstddef>
#include <vector>

#include "controls/button/Button.h"

namespace Zevaz::forms {

// The button groups of a lobby's tab rows, each with at most one tab checked: the game-type
// tabs and the money, pot, scheduled, sit-and-go, special-tournament, stakes and group-activity
// rows. The lobby's tabs and the tiled lobby's base keep their rows in these; each adds only its
// own rows and the rules that read them.
class CTabRowGroups {
public:
    static constexpr std::size_t kGroupCount = 8;

    scl::CButtonsGroup& gameTypeGroup() { return m_gameTypeGroup; }
    const scl::CButtonsGroup& gameTypeGroup() const { return m_gameTypeGroup; }
    scl::CButtonsGroup& moneyTypeGroup() { return m_moneyTypeGroup; }
    const scl::CButtonsGroup& moneyTypeGroup() const { return m_moneyTypeGroup; }
    scl::CButtonsGroup& potTypeGroup() { return m_potTypeGroup; }
    const scl::CButtonsGroup& potTypeGroup() const { return m_potTypeGroup; }
    scl::CButtonsGroup& scheduledTypeGroup() { return m_scheduledTypeGroup; }
    const scl::CButtonsGroup& scheduledTypeGroup() const { return m_scheduledTypeGroup; }
    scl::CButtonsGroup& sngTypeGroup() { return m_sngTypeGroup; }
    const scl::CButtonsGroup& sngTypeGroup() const { return m_sngTypeGroup; }
    scl::CButtonsGroup& specialTournTypeGroup() { return m_specialTournTypeGroup; }
    const scl::CButtonsGroup& specialTournTypeGroup() const { return m_specialTournTypeGroup; }
    scl::CButtonsGroup& stakesGroup() { return m_stakesGroup; }
    const scl::CButtonsGroup& stakesGroup() const { return m_stakesGroup; }
    scl::CButtonsGroup& groupActivityGroup() { return m_groupActivityGroup; }
    const scl::CButtonsGroup& groupActivityGroup() const { return m_groupActivityGroup; }

    // The checked place of every group, in the order above, to be checked again once the
    // lobby's controls are made anew (a language or skin change); -1 for a group without a
    // choice, which then stays as it is.
    std::vector<int> checkedPlaces() const;
    void checkPlaces(const std::vector<int>& places);

private:
    // Every group in the order above, of a const or a changeable set.
    template <class Self>
    static auto all(Self& self);

    scl::CButtonsGroup m_gameTypeGroup;
    scl::CButtonsGroup m_moneyTypeGroup;
    scl::CButtonsGroup m_potTypeGroup;
    scl::CButtonsGroup m_scheduledTypeGroup;
    scl::CButtonsGroup m_sngTypeGroup;
    scl::CButtonsGroup m_specialTournTypeGroup;
    scl::CButtonsGroup m_stakesGroup;
    scl::CButtonsGroup m_groupActivityGroup;
};

}  // namespace Zevaz::forms
