/*
 * Replays a recorded hand through the data model with the history service installed and counts the
 * files that result. The cases vary the saving switch, the table flags and the login name, each on
 * a fresh model, and all settings are in place before the first state is applied.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "game/state/ClientGameState.h"
#include "handhistory/writer/HandHistoryWriter.h"
#include "tests/handhistory/hand_start.h"
#include "tests/support/TempDir.h"
#include "tests/support/hands/RecordedHands.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz;
namespace fs = std::filesystem;

// A missing folder counts as zero, because iterating over one would throw and a case that writes
// nothing may never create it. The walk is recursive, since files lie in a player's folder below
// the base.
std::size_t filesBelow(const fs::path& folder) {
    std::size_t n = 0;
    if (fs::exists(folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            n += entry.is_regular_file() ? 1 : 0;
    }
    return n;
}

// The data model runs the installed writer after each state it applies, into the player's
// folder under the base folder.
TEST(HandHistoryInTheModel, WrittenOnlyWhenSavingIsOnAndTheTableIsNoFastFoldTable) {
    struct Case {
        const char* name;
        bool saving;
        std::uint32_t tableFlags;
        const char* login;
        std::size_t files;
    };
    const Case cases[] = {
        {"saving on", true, 0, "demo", 1},
        {"saving off", false, 0, "demo", 0},
        {"a fast-fold table", true, 0x100, "demo", 0},
        {"a login name that climbs", true, 0, "../x", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vztest::CTempDir dir;
        const fs::path base = dir.path() / "base";
        cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
        model.handHistory().setHandHistoryService(std::make_shared<hh::CHandHistoryService>(
            [] { return CStringUtf8("2024-03-05 10:07:09"); }));
        model.handHistory().setHandHistorySettings(c.saving, CStringUtf8(base.string().c_str()),
                                                   30);
        model.session().setLoginName(CStringUtf8(c.login));
        CTableInfoPermanent table = vztest::holdemSidePotHand().table;
        table.tableFlags = c.tableFlags;
        model.tablesStore().setTablePermanentInfo(table);
        for (const vztest::CRecordedState& s :
             vztest::withHandStart(vztest::holdemSidePotHand()).states) {
            // The model works on a clone, so nothing it does to the state reaches the recorded
            // one.
            auto state = s.state->clone();
            model.applyGameState(*state, s.events);
        }
        // Everything stays below the base folder, whatever the login name.
        EXPECT_EQ(filesBelow(base), c.files);
        // A file written to "../x" from the base would lie beside it, giving 0 for the first count
        // and 1 here. Equal counts mean that nothing was written outside the base.
        EXPECT_EQ(filesBelow(dir.path()), c.files);
    }
}

}  // namespace
