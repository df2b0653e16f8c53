/*
 * Fills the lobby panel that shows a tournament's entry counts, the player's rank and its trend,
 * re-entries, rebuys and places paid. Each refresh reads the record and players again from the
 * store, then sets the texts and shows or hides each value together with its caption. The trend is
 * the part carried from one refresh to the next: findRank updates it from lastRank, and showRank
 * then picks the row by it, so findRank has to run first. Rows are addressed by key, and a key
 * without a label in the layout is passed over.
 */
#include <algorithm>

#include "base/system/DateTime.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TournamentTexts.h"
#include "tournaments/common/PlayerCells.h"
#include "tournaments/common/PlayerOrder.h"
#include "tournaments/info/InfoPanelBase.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

// Gates the rank, re-entry, rebuy and places-paid rows: in any other state, such as 'A', they stay
// hidden.
bool isSeatedOrLater(std::int32_t state) {
    return state == 'S' || state == 'R' || state == 'D';
}

template <class PanelBase>
class CTournamentLobbyEntriesInfoPanelImpl
    : public CInfoPanel<PanelBase, ITournamentLobbyEntriesInfoPanel> {
public:
    CTournamentLobbyEntriesInfoPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id,
                                         const CStringUtf8& path)
        : CInfoPanel<PanelBase, ITournamentLobbyEntriesInfoPanel>(parts, id, path) {
        // Each item registers a caption and a value, so "rank" gives "st-cap-rank" and "st-rank".
        // A key not registered here has no label to find, and setting its text does nothing.
        for (const char* item :
             {"registration-at", "registered", "active-registered", "active", "rank",
              "rank-positive", "rank-negative", "re-entries", "re-buys", "places-paid"}) {
            this->addRow(CStringUtf8("st-cap-") + item);
            this->addRow(CStringUtf8("st-") + item);
        }
    }

    CStringUtf8 getLayoutPath() const override {
        return this->pathOr("/tournamententriesinfopanel");
    }
    CStringUtf8 keyPrefix() const override { return "dlg.tournament-lobby.entries-info-panel."; }

    // Every placement forgets the rank it saw.
    void startRefreshTimer() override {
        // Ranks start at 1, so -1 means none seen yet. Without the reset, a panel moved to another
        // tournament would measure its first rank against the previous tournament's.
        this->lastRank = -1;
        this->rankTrend = 0;
        CInfoPanel<PanelBase, ITournamentLobbyEntriesInfoPanel>::startRefreshTimer();
    }

    void onPanelNotification(const cdm::CNotification& notification) override {
        // The object id is compared so that prizes stored for other tournaments do not redraw this
        // panel.
        if (notification.kind() == lobby_notifications::kPrizeDistributionStored &&
            notification.objectId() == this->tournamentId)
            this->refresh();
    }

    void refresh() override {
        const CTournamentInfoEx t = this->tournamentRecord();
        const cdm::IDataModelBasics* basics = this->modelBasics();
        const cdm::CTournamentsStore* store = this->parts.tournaments;
        const std::uint32_t playerId = basics ? basics->currentPlayerId() : 0;
        std::int32_t rank = -1;
        bool out = false;
        // findRank uses the store without testing it, so the test has to stay here. When it is not
        // called, rank keeps -1, which hides the rank rows.
        if (playerId != 0 && store && t.playerRegistered && isSeatedOrLater(t.state))
            findRank(t, playerId, rank, out);

        // -1 hides the row, while a count of 0 is still shown. Entries are counted, not players:
        // one player with entry indexes 0, 1 and 2 adds 2.
        std::int32_t reEntries = -1;
        if ((t.tournamentFlags & tournament_flags::kReEntry) && t.reEntryTimeLimit != 0 &&
            isSeatedOrLater(t.state) && store) {
            const auto players = store->getPlayers(this->tournamentId);
            reEntries = static_cast<std::int32_t>(std::count_if(
                players.begin(), players.end(), [](const auto& p) { return p.plEntryIdx != 0; }));
        }
        // Replaced only while it is 'U', so a display state settled earlier survives later
        // refreshes.
        if (this->displayState == 'U')
            this->displayState = tournamentLobbyState(t);

        const std::uint32_t registered = t.numRegistered;
        const std::uint32_t inPlay = t.numPlayers;
        // The comparison keeps the unsigned subtraction from wrapping: 100 registered and 3 kicked
        // give 97, but 2 registered and 3 kicked give 0.
        const std::uint32_t net =
            registered > t.numPlayersKicked ? registered - t.numPlayersKicked : 0;
        const std::uint32_t active = t.state == 'D' ? net : inPlay;
        const bool found = rank >= 0;

        CStringUtf8 registrationAt;
        // When a condition fails the text stays empty, and setAndShow then hides both value and
        // caption. A zero date counts as no date.
        if (t.TT != 'G' && t.TT != 'M' && t.state == 'A' && !t.regDate.isEmpty() &&
            !(t.regDate == zeroDateTime()))
            registrationAt = this->formatSpecialDateTime(t.regDate);
        this->setAndShow("st-registration-at", "st-cap-registration-at", registrationAt);

        this->setRowText("st-registered",
                         this->getStringWithNumber(this->prefixed("st-registered"),
                                                   t.state == 'D' ? net : registered));
        this->setRowText("st-active-registered",
                         this->getStringWithNumbers2(this->prefixed("st-active-registered"), active,
                                                     registered));
        this->setRowText("st-active",
                         this->getStringWithNumber(this->prefixed("st-active"), active));
        // The active counts and the rank rows take turns: once a rank is found, these give way to
        // it.
        for (const char* item : {"active-registered", "active"}) {
            this->showRow(CStringUtf8("st-") + item, !found);
            this->showRow(CStringUtf8("st-cap-") + item, !found);
        }

        showRank(t, rank, out, inPlay, net);

        const bool reEntryShown = reEntries >= 0;
        if (reEntryShown)
            this->setRowText("st-re-entries", CStringUtf8::fromInt32(reEntries));
        this->showRow("st-re-entries", reEntryShown);
        this->showRow("st-cap-re-entries", reEntryShown);

        const bool rebuys =
            (t.tournamentFlags & (tournament_flags::kRebuys | tournament_flags::kDoubleRebuys)) &&
            isSeatedOrLater(t.state);
        this->setRowText("st-re-buys", CStringUtf8::fromUInt32(t.numberOfRebuyMade));
        this->showRow("st-re-buys", rebuys);
        this->showRow("st-cap-re-buys", rebuys);

        const bool placesShown = isSeatedOrLater(t.state);
        // The label is tested first so that the prize distributions are not read and formatted for
        // a layout without this row.
        if (this->rowLabel("st-places-paid"))
            this->setRowText(
                "st-places-paid",
                placesShown && store
                    ? formatPlacesPaid(store->getPrizeDistributions(this->tournamentId), *this)
                    : CStringUtf8());
        this->showRow("st-places-paid", placesShown);
        this->showRow("st-cap-places-paid", placesShown);
    }

private:
    // The logged-in player's first entry in the rank order; updates the trend.
    void findRank(const CTournamentInfoEx& t, std::uint32_t playerId, std::int32_t& rank,
                  bool& out) {
        // A copy, so sorting leaves the store's own order alone.
        auto players = this->parts.tournaments->getPlayers(this->tournamentId);
        const CStringUtf8 column("rank");
        std::sort(
            players.begin(), players.end(),
            CTournamentPlayerComparator(t, column, true, usesDisplayNames(this->modelBasics())));
        const auto it = std::find_if(players.begin(), players.end(),
                                     [playerId](const auto& p) { return p.id == playerId; });
        // Leaves rank at -1 and also keeps the last rank and trend, so a player missing from one
        // refresh is compared with the older rank at the next.
        if (it == players.end())
            return;
        rank = static_cast<std::int32_t>(it - players.begin()) + 1;
        out = !CTournamentPlayerComparator::isInPlay(*it);
        // The trend follows the rank number: 12 to 15 gives 1, and 15 to 12 gives -1. An unchanged
        // rank keeps the earlier trend, and going out clears it.
        if (out)
            this->rankTrend = 0;
        else if (this->lastRank >= 0 && this->lastRank != rank)
            this->rankTrend = rank > this->lastRank ? 1 : -1;
        this->lastRank = rank;
    }

    void showRank(const CTournamentInfoEx& t, std::int32_t rank, bool out, std::uint32_t inPlay,
                  std::uint32_t net) {
        static const char* const kPairs[] = {"rank", "rank-positive", "rank-negative"};
        if (rank < 0) {
            for (const char* item : kPairs) {
                this->showRow(CStringUtf8("st-") + item, false);
                this->showRow(CStringUtf8("st-cap-") + item, false);
            }
            return;
        }
        // An index into kPairs. The plain rank row is the fallback outside state 'R', without a
        // trend, or when the skin has no label for that trend.
        int used = 0;
        if (t.state == 'R' && this->rankTrend == 1 && this->rowLabel("st-rank-positive"))
            used = 1;
        else if (t.state == 'R' && this->rankTrend == -1 && this->rowLabel("st-rank-negative"))
            used = 2;
        const auto rankNumber = static_cast<std::uint64_t>(rank);
        for (int i = 0; i < 3; ++i) {
            const CStringUtf8 value = CStringUtf8("st-") + kPairs[i];
            if (i == used) {
                CStringUtf8 key = this->keyPrefix() + value;
                std::uint64_t of = inPlay;
                // With 25 of 100 entries in play, a player ranked 7 sees 7 and 25, while one who
                // went out 40th sees 40 and 100. The trend rows need no such choice, as findRank
                // gives a player who is out no trend.
                if (used == 0) {
                    if (out)
                        key.append(".leaved");
                    // A player out has his finishing place among all the entries, not
                    // among those still in play (fewer than his place).
                    of = t.state == 'R' && !out ? inPlay : net;
                }
                this->setRowText(value, this->getStringWithNumbers2(key, rankNumber, of));
            } else {
                // Emptied as well as hidden, so that no old rank stays in a row that is not in
                // use.
                this->setRowText(value, {});
            }
            this->showRow(value, i == used);
            this->showRow(CStringUtf8("st-cap-") + kPairs[i], i == used);
        }
    }
};

}  // namespace

ITournamentLobbyEntriesInfoPanel* ITournamentLobbyEntriesInfoPanel::create(
    int kind, const CTournamentPanelParts& parts, std::uint32_t tournamentId,
    const CStringUtf8& layoutPath) {
    return createPanelOfKind<CTournamentLobbyEntriesInfoPanelImpl,
                             ITournamentLobbyEntriesInfoPanel>(kind, parts, tournamentId,
                                                               layoutPath);
}

}  // namespace Zevaz::forms
