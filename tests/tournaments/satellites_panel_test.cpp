// The satellites tab: which stored satellites it lists and how it counts them.

#include "datamodel/tournaments/TournamentsStore.h"
#include "panels_fixture.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/info/InfoPanelBase.h"
#include "tournaments/tabs/SatellitesPanel.h"

namespace vztest::satellitespanel {

using Zevaz::forms::ITournamentLobbySatellitesPanel;

// The satellites below take ids kId + 1 to kId + 5, so the tournament's own id is never one of
// theirs and can stand in the list as a separate case.
constexpr std::uint32_t kId = 300;

// Listed are the states 'A', 'G', 'S' and 'R' with no flags set. A kRegular or kBa flag rules out
// a tournament whose state alone would pass, and an id equal to the second argument is ruled out
// whatever its state.
TEST(SatellitesFilter, ListedSatellites) {
    const struct {
        std::uint32_t id;
        std::int32_t state;
        std::uint32_t flags;
        bool listed;
    } cases[] = {
        {1, 'A', 0, true},
        {1, 'G', 0, true},
        {1, 'S', 0, true},
        {1, 'R', 0, true},
        {1, 'C', 0, false},
        {1, 'D', 0, false},
        {1, 'G', Zevaz::tournament_flags::kRegular, false},
        {1, 'G', Zevaz::tournament_flags::kBa, false},
        {kId, 'G', 0, false},  // the tournament itself
    };
    for (const auto& c : cases) {
        Zevaz::CTournamentInfo t;
        t.id = c.id;
        t.state = c.state;
        t.tournamentFlags = c.flags;
        // The state is an integer, so a failure prints numbers run together: 'A' with no flags
        // reads "650".
        EXPECT_EQ(Zevaz::forms::isListedSatellite(t, kId), c.listed) << c.state << c.flags;
    }
}

class SatellitesPanelTest : public vztest::PanelsTest {
protected:
    SatellitesPanelTest() : PanelsTest("/demo") {}
    // Runs before the base fixture's destructor, so the panel goes while the model and the pump it
    // was built on still exist. The pointer is null when the test ended before the factory ran or
    // the factory gave nothing.
    ~SatellitesPanelTest() override {
        if (tab)
            remove(tab->panel());
    }
    ITournamentLobbySatellitesPanel* tab = nullptr;
};

TEST_F(SatellitesPanelTest, RefreshListsTheStoredSatellitesTwiceAlike) {
    store(tournament(kId, 'G'));
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 1; i <= 4; ++i) {
        Zevaz::CTournamentInfo satellite;
        satellite.id = kId + i;
        satellite.name = "Step";
        // The third satellite is in state 'D', which the filter refuses. Five ids go into the list
        // below, and without this one and the tournament itself three rows remain.
        satellite.state = i == 3 ? 'D' : 'G';
        model->tournamentsStore().applyListedTournament(satellite);
        ids.push_back(satellite.id);
    }
    ids.push_back(kId);
    model->tournamentsStore().setSatelliteIds(kId, ids);
    place([this]() -> Zevaz::gui::IZevazPanel* {
        tab = ITournamentLobbySatellitesPanel::create(
            0, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, "");
        return tab ? tab->panel() : nullptr;
    });
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->getRowCount(&tab->grid), 3);
    EXPECT_EQ(tab->caption->window().text(), "Satellites: 3");
    // A second refresh from the same ids has to replace the rows: appending them would give 6.
    tab->refreshSatellites();
    EXPECT_EQ(tab->getRowCount(&tab->grid), 3);
    EXPECT_EQ(tab->grid.sortColumn(), "start");
    EXPECT_EQ(ITournamentLobbySatellitesPanel::create(
                  7, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, ""),
              nullptr);

    // A fifth satellite reaches the store; a players list of a tournament the tab does not
    // list leaves the rows alone, one of a listed satellite refreshes them.
    Zevaz::CTournamentInfo fifth;
    fifth.id = kId + 5;
    fifth.name = "Step";
    fifth.state = 'G';
    model->tournamentsStore().applyListedTournament(fifth);
    ids.push_back(fifth.id);
    // Storing alone does not touch the rows. The list now holds six ids, of which 301, 302, 304
    // and 305 pass the filter, but the tab keeps its 3 rows until a notification makes it read the
    // store again.
    model->tournamentsStore().setSatelliteIds(kId, ids);
    auto* dialog = dynamic_cast<Zevaz::gui::IZevazDialog*>(tab->panel());
    ASSERT_NE(dialog, nullptr);
    Zevaz::cdm::CNotification elsewhere(Zevaz::forms::lobby_notifications::kPlayersStored,
                                        kId + 100, nullptr);
    dialog->onNotification(&elsewhere);
    EXPECT_EQ(tab->getRowCount(&tab->grid), 3);
    Zevaz::cdm::CNotification listed(Zevaz::forms::lobby_notifications::kPlayersStored, kId + 1,
                                     nullptr);
    dialog->onNotification(&listed);
    EXPECT_EQ(tab->getRowCount(&tab->grid), 4);
}

}  // namespace vztest::satellitespanel
