/*
 * Shows a tournament's prize pools, its buy-in, its re-buys and the bounty per player. Each
 * refresh works from a single copy of the tournament's record, so the rows agree with one another,
 * and the panel keeps no figures between refreshes. The pool split and the bounty appear only for
 * knockout tournaments.
 */
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "tournaments/info/InfoPanelBase.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

template <class PanelBase>
class CTournamentLobbyPrizePoolInfoPanelImpl
    : public CInfoPanel<PanelBase, ITournamentLobbyPrizePoolInfoPanel> {
public:
    CTournamentLobbyPrizePoolInfoPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id,
                                           const CStringUtf8& path)
        : CInfoPanel<PanelBase, ITournamentLobbyPrizePoolInfoPanel>(parts, id, path) {
        // Registered here because loadLayout creates labels only for rows already present. The
        // captions get their text once, in createControls, so refresh writes just the value rows.
        for (const char* item :
             {"total-pool", "regular-pool", "bounty-pool", "buy-in", "max-re-buy", "bounty"}) {
            this->addRow(CStringUtf8("st-cap-") + item);
            this->addRow(CStringUtf8("st-") + item);
        }
    }

    CStringUtf8 getLayoutPath() const override {
        return this->pathOr("/tournamentprizepoolinfopanel");
    }
    CStringUtf8 keyPrefix() const override { return "dlg.tournament-lobby.prize-pool-info-panel."; }

    void refresh() override {
        const CTournamentInfoEx t = this->readTournament();
        const bool knockout = t.bnty_useKnockout;
        this->setRowText("st-total-pool", this->orNone(formatTournamentPrizePool(t)));
        // Without a knockout there is no split to show: this text and the two bounty texts are
        // emptied, and the loop at the end hides their rows.
        this->setRowText("st-regular-pool", knockout
                                                ? this->orNone(formatTournamentPrizePoolShort(t))
                                                : CStringUtf8());
        this->setRowText("st-bounty-pool",
                         knockout ? moneyText(t.bountyPrizePool, t.bnty_MoneyType) : CStringUtf8());
        // The prefix given is the lobby's, not this panel's keyPrefix().
        this->setRowText("st-buy-in",
                         this->orNone(formatTournamentBuyIn(t, *this, "dlg.tournament-lobby.")));
        this->setRowText("st-max-re-buy",
                         this->rebuysAndReEntriesText(t, this->prefixed("st-max-re-buy")));
        // Bounties have a money type of their own, used for both the bounty pool and the bounty
        // per player.
        this->setRowText("st-bounty", knockout ? moneyText(t.bnty_knockoutValue, t.bnty_MoneyType)
                                               : CStringUtf8());
        // Both rows of each pair are set on every refresh, so they follow the record if its
        // knockout setting changes.
        for (const char* item : {"regular-pool", "bounty-pool", "bounty"}) {
            this->showRow(CStringUtf8("st-") + item, knockout);
            this->showRow(CStringUtf8("st-cap-") + item, knockout);
        }
    }
};

}  // namespace

ITournamentLobbyPrizePoolInfoPanel* ITournamentLobbyPrizePoolInfoPanel::create(
    int kind, const CTournamentPanelParts& parts, std::uint32_t tournamentId,
    const CStringUtf8& layoutPath) {
    return createPanelOfKind<CTournamentLobbyPrizePoolInfoPanelImpl,
                             ITournamentLobbyPrizePoolInfoPanel>(kind, parts, tournamentId,
                                                                 layoutPath);
}

}  // namespace Zevaz::forms
