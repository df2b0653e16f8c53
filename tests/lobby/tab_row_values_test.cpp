// What the checked place of the pot and scheduled tab rows stands for in the lists' filters,
// as both lobbies read it.

#include <gtest/gtest.h>

#include <cstdint>

#include "lobby/shared/TabRowValues.h"

namespace vztest::tabrowvalues {

using Zevaz::forms::potTypeAtPlace;
using Zevaz::forms::scheduledKindAtPlace;

TEST(TabRowValuesTest, EachPlaceStandsForItsValueAndEveryOtherForAny) {
    const struct {
        int place;
        std::int32_t potType;
        int scheduledKind;
    } cases[] = {
        {-1, 0, 0},                           // nothing checked
        {0, 'F', 0},                          // the scheduled row's "all"
        {1, 'P', 1}, {2, 'U', 2}, {3, 0, 4},  // the pot row's "all"
        {4, 0, 5},   {5, 0, 0},               // past both rows
        {100, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(potTypeAtPlace(c.place), c.potType) << c.place;
        EXPECT_EQ(scheduledKindAtPlace(c.place), c.scheduledKind) << c.place;
    }
}

}  // namespace vztest::tabrowvalues
