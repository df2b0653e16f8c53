#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "base/system/CriticalSection.h"
#include "datamodel/model/ClientDataModel.h"
#include "handhistory/writer/HandHistoryWriter.h"
#include "game/state/ClientGameState.h"
#include "tests/support/TempDir.h"
#include "tests/support/hands/RecordedHands.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz;

const CStringUtf8 kNow("2024-03-05 10:07:09");

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Feeds the hand's states to a data model one at a time, running the writer after each as
// the data model does after applying a received state.
class WriterRig {
public:
    explicit WriterRig(const vztest::CRecordedHand& hand, CTableInfoPermanent table)
        : m_hand(hand), m_table(std::move(table)), m_model(cdm::CClientDataModelOptions{}) {
        m_model.tablesStore().setTablePermanentInfo(m_table);
        m_folder = (m_dir.path() / "demo").string() + "/";
    }

    void feed(std::size_t from, std::size_t to, const CTournamentInfoEx& tournament = {}) {
        std::uint32_t lastGame = 0;
        for (std::size_t i = from; i < to && i < m_hand.states.size(); ++i) {
            const vztest::CRecordedState& s = m_hand.states[i];
            if (s.state->gameId != 0 && s.state->gameId != lastGame) {
                lastGame = s.state->gameId;
                m_model.tablesStore().addGameKey(m_table.tableId, lastGame, 0);
            }
            m_model.gamesStore().appendGameState(s.events, *s.state);
            fixStartTime(s.state->gameId);
            if (s.state->gameId != 0)
                hh::CHandHistoryWriter(m_model, m_table, tournament, s.state->gameId,
                                       [] { return kNow; })
                    .onGameState(CStringUtf8(m_folder.c_str()));
        }
    }
    void feedAll(const CTournamentInfoEx& tournament = {}) {
        feed(0, m_hand.states.size(), tournament);
    }

    // The one file of the folder; empty when there is none.
    std::string onlyFile() const {
        std::string out;
        if (!std::filesystem::exists(m_folder))
            return out;
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            out = readAll(entry.path());
            ++files;
        }
        EXPECT_LE(files, 1);
        return out;
    }
    std::string fileName() const {
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            return entry.path().filename().string();
        return {};
    }

    cdm::CClientDataModel& model() { return m_model; }
    const std::string& folder() const { return m_folder; }

private:
    void fixStartTime(std::uint32_t gameId) {
        kel::base::system::CCriticalSectionLock lock(m_model.gamesStore().lock());
        if (CGameRecord* record = m_model.gamesStore().findGameRecord(gameId))
            record->gameStart = CStringUtf8("2024-03-05 00:07:09");
    }

    const vztest::CRecordedHand& m_hand;
    CTableInfoPermanent m_table;
    cdm::CClientDataModel m_model;
    vztest::CTempDir m_dir;
    std::string m_folder;
};

// The recorded hands carry the blinds and the deal in the message that starts the hand; the
// room first announces the hand with nobody dealt in and nothing bet. This adds that state
// before each game's first dealt state, as the writer needs it to see the hand begin.
vztest::CRecordedHand withHandStart(const vztest::CRecordedHand& hand) {
    vztest::CRecordedHand out = hand;
    out.states.clear();
    std::uint32_t started = 0;
    for (const vztest::CRecordedState& s : hand.states) {
        if (s.state->tableState == 1 && s.state->gameId != started) {
            started = s.state->gameId;
            auto start = std::make_shared<CClientGameState>(
                static_cast<const CClientGameState&>(*s.state));
            for (CClientSeat& seat : start->seats) {
                seat.stack += seat.bet;
                seat.bet = 0;
                seat.cards = CCardsSet();
            }
            start->desk.clear();
            out.states.push_back({{}, start});
        }
        out.states.push_back(s);
    }
    return out;
}

CTableInfoPermanent cashTable() {
    CTableInfoPermanent table = vztest::holdemSidePotHand().table;
    table.name = CStringUtf8("Side/Pot: Table");
    table.MT = 'R';
    return table;
}

TEST(HandHistoryWriter, DumpHoldem) {
    const vztest::CRecordedHand hand = withHandStart(vztest::holdemSidePotHand());
    WriterRig rig(hand, cashTable());
    rig.feedAll();
    std::cout << rig.fileName() << "\n" << rig.onlyFile() << std::endl;
}

}  // namespace
