#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/text/StringUtf8.h"
#include "datamodel/games/HandHistory.h"
#include "datamodel/games/HistoryCursor.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"
#include "table/gamedata/TableModelParts.h"

namespace Zevaz::hh {

// The current UTC date-time text; tests hand in a fixed one.
using CUtcClock = std::function<kel::base::CStringUtf8()>;

// Writes the hand of one game as text, in two parts: the opening part (header, seats,
// forced bets, hole cards) once the deal has completed, the closing part when the hand is
// over or the player's seat stops being the player's. Built for one received state and
// discarded; what lasts from state to state lives in the game's record of the games store
// (handTextSaved: the opening part was written or tried, handText: its folder, written: the
// closing part is done).
class CHandHistoryWriter final : public cdm::IHandHistoryWriter {
public:
    // The model's games, game display, hand history keeper, tournaments and configuration.
    CHandHistoryWriter(const gui::CTableModelParts& model, const CTableInfoPermanent& table,
                       const CTournamentInfoEx& tournament, std::uint32_t gameKey, CUtcClock now);

    // Never throws: failures are logged and leave the game's marks as they were.
    void onGameState(const kel::base::CStringUtf8& folder) override;
    // Never throws, as onGameState.
    void onTableLeft() override;
    // Appends the opening or closing part to the hand's file in path; file errors raise.
    void writeHand(const kel::base::CStringUtf8& path, bool opening);
    // The file of the hand, without folder; the date is that of writing.
    kel::base::CStringUtf8 makeFileName(std::uint32_t playerEntryIdx) const;

private:
    struct SeatRecord {
        kel::base::CStringUtf8 summary;
        bool putMoneyIn = false;
        bool folded = false;
        std::int32_t lastShowAction = 0;
        kel::base::CStringUtf8 description;
        std::int64_t collected = 0;
    };
    struct Walk;

    void onGameStateChecked(const kel::base::CStringUtf8& folder);
    void onTableLeftChecked();
    // Runs the step, logging what it throws.
    template <class Step>
    void guarded(const Step& step);
    bool nextStep(cdm::CHistoryCursor& cursor, cdm::CHistoryStep& step);
    cdm::CHistoryCursor freshCursor() const;

    // The cards each player deals with at the start (pineapple: three, before its discard).
    std::size_t dealtCards() const;
    // Fills the walk's discarded cards of the seats that discard in the event.
    void findDiscards(Walk& walk, const cdm::CHistoryCursor& cursor, const CAnimationEvent& event,
                      const CClientGameState& current);
    // The state after the bet change that carries an action's chips, else current.
    const CClientGameState& afterAction(const cdm::CHistoryCursor& cursor,
                                        const cdm::CHistoryStep& step,
                                        const CClientGameState& current);
    kel::base::CStringUtf8 name(const CClientSeat& seat) const;
    kel::base::CStringUtf8 money(std::int64_t amount) const;
    kel::base::CStringUtf8 buyInText() const;
    kel::base::CStringUtf8 entryFeeText() const;
    kel::base::CStringUtf8 seatLine(std::uint32_t index, const CClientSeat& seat,
                                    std::int64_t chips) const;
    kel::base::CStringUtf8 describe(const CClientGameState& state, const CClientSeat& seat) const;

    void buildHeader(Walk& walk, const CClientGameState& current,
                     const cdm::CHistoryCursor& cursor);
    std::uint32_t addSeatChangeLines(Walk& walk, const CClientGameState& current) const;
    bool addPlayerActionLines(Walk& walk, const CClientGameState& current,
                              const CAnimationEvent& event) const;
    void addPotLines(Walk& walk, const CClientGameState& current,
                     const CAnimationEvent& event) const;
    void addStreetLine(Walk& walk, const CClientGameState& current) const;
    // Around the street line of a board card an insurance covered: before it what was
    // insured, after it what the insurance paid when the card was one of its outs.
    void addInsuranceLines(Walk& walk, const CClientGameState& current, bool bought) const;
    void addTournamentFinishLines(Walk& walk, const CClientGameState& current) const;
    void addSummaryLines(Walk& walk, const CClientGameState& current) const;

    gui::CTableModelParts m_model;
    CTableInfoPermanent m_table;
    CTournamentInfoEx m_tournament;
    std::uint32_t m_gameKey;
    CUtcClock m_now;
    CGameParameters m_rules;
    bool m_displayNames = false;
    cdm::CHistoryStep m_lookAhead;
    // The player closed the table: the closing part ends with his leaving.
    bool m_left = false;
};

// Installed in the data model: makes the writers and removes old files. The removal after
// a hand or a login runs at most once a day for a folder and number of days: listing the
// folder after every hand would cost the network worker for nothing.
class CHandHistoryService final : public cdm::IHandHistoryService {
public:
    explicit CHandHistoryService(CUtcClock now = {});

    std::unique_ptr<cdm::IHandHistoryWriter> makeWriter(cdm::CClientDataModel& model,
                                                        const CTableInfoPermanent& table,
                                                        const CTournamentInfoEx& tournament,
                                                        std::uint32_t gameId) override;
    void removeOldFiles(const kel::base::CStringUtf8& folder, std::int32_t days) override;

private:
    CUtcClock m_now;
    std::mutex m_lock;
    // Folder and day count -> when the last removal ran.
    std::unordered_map<std::string, kel::base::CStringUtf8> m_lastRemoval;
};

}  // namespace Zevaz::hh
