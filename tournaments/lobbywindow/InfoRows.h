#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "protocol/records/TournamentInfo.h"
#include "tournaments/common/PanelFactory.h"

namespace Zevaz::gui {
class IZevazDialog;
}

namespace Zevaz::forms {

// The information rows of one tournament for a two-column details list: which rows show
// depends on the tournament's type and state (a row set, 0 to 9); each row has a caption, a
// value and sometimes a second, shorter value (a countdown). The texts are computed on every
// call, so countdowns move between refreshes while the row list stays.
class CTournamentInfoTableHelper {
public:
    struct InfoRow {
        std::int32_t id;
        std::int32_t aliasId;
    };
    // The server's present time as a UTC date-time text; tests give their own.
    using Clock = std::function<kel::base::CStringUtf8()>;

    CTournamentInfoTableHelper(gui::IZevazDialog& owner, CTournamentPanelParts parts,
                               std::uint32_t tournamentId);
    ~CTournamentInfoTableHelper();

    void refresh();
    std::int32_t chooseRowSet() const;
    int rowCount() const;
    std::int32_t rowId(int index) const;
    int findRow(std::int32_t id) const;
    kel::base::CStringUtf8 rowCaption(int index) const;
    std::pair<kel::base::CStringUtf8, kel::base::CStringUtf8> rowValues(int index) const;
    kel::base::CStringUtf8 captionText(std::int32_t id) const;
    kel::base::CStringUtf8 valueText(std::int32_t id) const;
    kel::base::CStringUtf8 dateTimeText(const kel::base::CStringUtf8& utc) const;
    kel::base::CStringUtf8 timeUntilText(const kel::base::CStringUtf8& utc, bool wrap,
                                         bool wholeMinutes) const;
    kel::base::CStringUtf8 periodText(std::int64_t seconds, bool wrap, bool wholeMinutes) const;

    std::int32_t kind() const { return m_kind; }
    const std::vector<InfoRow>& rows() const { return m_rows; }
    const CTournamentInfoEx& record() const { return m_record; }
    void setClock(Clock clock) { m_clock = std::move(clock); }

private:
    kel::base::CStringUtf8 serverNow() const;
    std::int64_t localNow() const;
    kel::base::CStringUtf8 none() const;
    kel::base::CStringUtf8 stakesText(std::int64_t small, std::int64_t big,
                                      std::int64_t ante) const;
    kel::base::CStringUtf8 lateRegistrationText() const;
    kel::base::CStringUtf8 placeText() const;
    kel::base::CStringUtf8 stacksText() const;

    gui::IZevazDialog& m_owner;
    const CTournamentPanelParts m_parts;
    std::uint32_t m_tournamentId;
    std::int32_t m_kind = 0;
    CTournamentInfoEx m_record;
    CTournamentLevelInfo m_level;
    std::vector<cdm::CTournamentEntryStatus> m_entries;
    std::vector<InfoRow> m_rows;
    // The player's place: 0 when not ranked, -1 when not found. Ranked again only when what
    // it was ranked from changed: the players list, the record, the player or his entry.
    std::int64_t m_place = 0;
    struct PlaceSource {
        std::uint64_t playersRevision = 0;
        std::uint32_t playerId = 0;
        bool ranked = false;
        bool operator==(const PlaceSource& o) const {
            return playersRevision == o.playersRevision && playerId == o.playerId &&
                   ranked == o.ranked;
        }
    };
    PlaceSource m_placeSource;
    Clock m_clock;
};

}  // namespace Zevaz::forms
