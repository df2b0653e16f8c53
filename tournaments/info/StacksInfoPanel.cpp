/*
 * Shows the largest, smallest and average stack of a tournament in play, and an announcement
 * before play. The figures come from the players list, or from the table records when that list
 * has nobody in play. Nothing is cached: each timer tick or relevant notification computes them
 * afresh.
 */
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "protocol/records/RecordMath.h"
#include "tournaments/common/PlayerOrder.h"
#include "tournaments/info/InfoPanelBase.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

// The zeros are what the rows show in play while neither players nor tables are known.
struct StackFigures {
    std::int64_t smallest = 0;
    std::int64_t largest = 0;
    std::int64_t average = 0;
};

// Start value for the search of a minimum. Stacks have to stay below it, and it is copied to the
// result only after something was counted, so it does not reach the panel.
constexpr std::int64_t kAboveAnyStack = 100000000000000000;

// Over the players still in, as the players list gives their chips: a table's record holds
// the stacks of its last state the client heard of, which may be gone since. Amounts come
// from the server: the sum saturates instead of wrapping.
bool playerFigures(const std::vector<CPlayerInTournamentInfo>& players, StackFigures& figures) {
    std::int64_t smallest = kAboveAnyStack;
    std::int64_t largest = 0;
    std::int64_t sum = 0;
    std::int64_t counted = 0;
    for (const CPlayerInTournamentInfo& player : players) {
        // Players who are out must not enter the divisor or the minimum.
        if (!CTournamentPlayerComparator::isInPlay(player))
            continue;
        ++counted;
        smallest = std::min(smallest, player.cash);
        largest = std::max(largest, player.cash);
        sum = rec::satAdd(sum, player.cash);
    }
    // Avoids a division by zero and tells the caller to turn to the tables; figures is left
    // untouched.
    if (counted == 0)
        return false;
    // Stacks of 500, 1500 and 4000 give 500, 4000 and 2000. The division drops any fraction.
    figures = {smallest, largest, sum / counted};
    return true;
}

// Over the tables the tables store knows; zeros when it knows none.
StackFigures tableFigures(const cdm::CTournamentsStore& tournaments,
                          const cdm::CTablesStore& tables, std::uint32_t tournamentId) {
    StackFigures figures;
    std::int64_t smallest = kAboveAnyStack;
    std::int64_t sum = 0;
    std::int64_t counted = 0;
    for (std::uint32_t tableId : tournaments.getTableIds(tournamentId)) {
        const CTableInfo table = tables.getTableInfo(tableId);
        // A record with another id than the one asked for is not this table's, so its stacks are
        // left out.
        if (table.tableId != tableId)
            continue;
        ++counted;
        // The three cash entries feed the smallest, the largest and the average in this order. The
        // average gives each table the same weight, whatever its number of players: entries of
        // 1000 and 4000 make 2500.
        smallest = std::min(smallest, table.cash[0]);
        figures.largest = std::max(figures.largest, table.cash[1]);
        sum = rec::satAdd(sum, table.cash[2]);
    }
    if (counted > 0) {
        figures.smallest = smallest;
        figures.average = sum / counted;
    } else {
        figures.largest = 0;
    }
    return figures;
}

StackFigures stackFigures(const cdm::CTournamentsStore& tournaments,
                          const cdm::CTablesStore& tables, std::uint32_t tournamentId) {
    StackFigures figures;
    if (playerFigures(tournaments.getPlayers(tournamentId), figures))
        return figures;
    return tableFigures(tournaments, tables, tournamentId);
}

template <class PanelBase>
class CTournamentLobbyStacksInfoPanelImpl
    : public CInfoPanel<PanelBase, ITournamentLobbyStacksInfoPanel> {
public:
    CTournamentLobbyStacksInfoPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id,
                                        const CStringUtf8& path)
        : CInfoPanel<PanelBase, ITournamentLobbyStacksInfoPanel>(parts, id, path) {
        // The announcement has no caption row. Its label is created empty and gets its text in
        // refresh.
        this->addRow("st-announce");
        for (const char* item : {"largest", "smallest", "average"}) {
            this->addRow(CStringUtf8("st-cap-") + item);
            this->addRow(CStringUtf8("st-") + item);
        }
    }

    CStringUtf8 getLayoutPath() const override {
        return this->pathOr("/tournamentstacksinfopanel");
    }
    CStringUtf8 keyPrefix() const override { return "dlg.tournament-lobby.stacks-info-panel."; }

    void onPanelNotification(const cdm::CNotification& notification) override {
        const cdm::CTablesStore* tables = this->parts.tables;
        // The notification names a table, so the table's record tells whether it belongs to this
        // tournament; other tables cause no work. A change of the tables list is not filtered this
        // way and refreshes at once.
        if (notification.kind() == lobby_notifications::kTableUpdated && tables) {
            if (tables->getTableInfo(notification.objectId()).tour == this->tournamentId)
                this->refresh();
        } else if (notification.kind() == lobby_notifications::kTablesListUpdated) {
            this->refresh();
        }
    }

    void refresh() override {
        const CTournamentInfoEx t = this->readTournament();
        const bool inPlay = t.state == 'S' || t.state == 'R';
        // State 'S' counts as both before and in play, so it shows the announcement and the stacks
        // together. 'A' and 'G' show only the announcement, 'R' only the stacks.
        const bool beforePlay = t.state == 'A' || t.state == 'G' || t.state == 'S';
        StackFigures figures;
        // stackFigures takes both stores by reference, so both must be present.
        if (inPlay && this->parts.tournaments && this->parts.tables)
            figures =
                stackFigures(*this->parts.tournaments, *this->parts.tables, this->tournamentId);
        if (this->rowLabel("st-announce")) {
            const CStringUtf8 text =
                beforePlay ? this->getString(this->prefixed("st-announce")) : CStringUtf8();
            this->setRowText("st-announce", text);
            // An empty translation hides the label as well.
            this->showRow("st-announce", !text.isEmpty());
        }
        const std::pair<const char*, std::int64_t> values[] = {
            {"largest", figures.largest},
            {"smallest", figures.smallest},
            {"average", figures.average},
        };
        // Out of play the empty text hides each value with its caption, so the zeros are not shown
        // as stacks.
        for (const auto& [item, value] : values)
            this->setAndShow(CStringUtf8("st-") + item, CStringUtf8("st-cap-") + item,
                             inPlay ? moneyText(value, 'T') : CStringUtf8());
    }
};

}  // namespace

ITournamentLobbyStacksInfoPanel* ITournamentLobbyStacksInfoPanel::create(
    int kind, const CTournamentPanelParts& parts, std::uint32_t tournamentId,
    const CStringUtf8& layoutPath) {
    return createPanelOfKind<CTournamentLobbyStacksInfoPanelImpl, ITournamentLobbyStacksInfoPanel>(
        kind, parts, tournamentId, layoutPath);
}

}  // namespace Zevaz::forms
