/*
 * Lists the rules a tournament is played by: bounty, breaks, table size, late registration,
 * re-buys, add-on and minimum players. Most values come from one copy of the tournament's record,
 * the break length from the client configuration and the break time, during play, from the level
 * record. Rows are not hidden here: what a tournament does not offer gets the "none" text or a
 * wording of its own.
 */
#include "config/MiniConfig.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "protocol/records/RecordMath.h"
#include "tournaments/info/InfoPanelBase.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

template <class PanelBase>
class CTournamentLobbyStructureInfoPanelImpl
    : public CInfoPanel<PanelBase, ITournamentLobbyStructureInfoPanel> {
public:
    CTournamentLobbyStructureInfoPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id,
                                           const CStringUtf8& path)
        : CInfoPanel<PanelBase, ITournamentLobbyStructureInfoPanel>(parts, id, path) {
        // loadLayout makes labels for the rows present by then, so they are registered in the
        // constructor.
        for (const char* item : {"bounty", "breaks", "table-size", "late-reg-time", "max-re-buy",
                                 "re-buy-time", "add-on", "min-players", "break-time"}) {
            this->addRow(CStringUtf8("st-cap-") + item);
            this->addRow(CStringUtf8("st-") + item);
        }
    }

    CStringUtf8 getLayoutPath() const override {
        return this->pathOr("/tournamentstructureinfopanel");
    }
    CStringUtf8 keyPrefix() const override { return "dlg.tournament-lobby.structure-info-panel."; }

    void refresh() override {
        const CTournamentInfoEx t = this->readTournament();
        const cdm::IDataModelBasics* basics = this->modelBasics();
        const cdm::CTournamentsStore* store = this->parts.tournaments;
        // An empty text turns into the "none" wording, fetched once and reused by the rows below.
        const CStringUtf8 none = this->orNone({});
        auto duration = [this](std::int64_t seconds) {
            return formatDateTimePeriod(*this, seconds, false);
        };
        const std::uint32_t flags = t.tournamentFlags;

        this->setRowText("st-bounty", t.bnty_useKnockout
                                          ? moneyText(t.bnty_knockoutValue, t.bnty_MoneyType)
                                          : none);

        // Synchronized breaks come every hour; the server gives the length of the break.
        const std::uint32_t breakSeconds =
            basics ? basics->clientConfig().get(&CMiniConfigValues::SynchronizedBreakInSeconds) : 0;
        // The row tells the playing time between two breaks: a break of 300 seconds leaves 3600 -
        // 300 = 3300. A length of 0, which also stands for missing model basics, or of 3600 and
        // more leaves no usable interval and gives "none".
        CStringUtf8 breaks;
        if (breakSeconds != 0 && (flags & tournament_flags::kSynchronizedBreaks) &&
            breakSeconds < 3600)
            breaks = this->getStringWithArg1(this->prefixed("st-breaks"),
                                             duration(3600 - std::int64_t{breakSeconds}));
        this->setRowText("st-breaks", this->orNone(breaks));

        this->setRowText("st-table-size", CStringUtf8::fromUInt32(t.tblSize));
        // Both conditions are needed: another tournament type, or a limit of 0, reads "none".
        this->setRowText("st-late-reg-time", t.TT == 'S' && t.lateRegistrationTimeLimit != 0
                                                 ? duration(t.lateRegistrationTimeLimit)
                                                 : none);

        this->setRowText("st-max-re-buy",
                         this->rebuysAndReEntriesText(t, this->prefixed("st-max-re-buy")));

        // The flag alone decides here; the limit is not tested for 0.
        this->setRowText("st-re-buy-time",
                         (flags & tournament_flags::kRebuys) ? duration(t.rebuyTimeLimit) : none);

        // Base of two keys, ending in "-available" and "-not-available". The first takes the chips
        // as "%1" and the price as "%2".
        const CStringUtf8 addOnKey = this->prefixed("st-add-on");
        this->setRowText("st-add-on",
                         (flags & tournament_flags::kAddOn)
                             ? this->getStringWithArgs2(
                                   addOnKey + "-available", moneyText(t.addonChipsAmount, 'T'),
                                   moneyText(rec::satAdd(t.addonChipsCost, t.addonFee), t.MT))
                             : this->getString(addOnKey + "-not-available"));

        this->setRowText("st-min-players", CStringUtf8::fromUInt32(t.minPlrs));

        CStringUtf8 breakTime;
        // The level record is read only in play and only when there is a store to ask.
        if ((t.state == 'S' || t.state == 'R') && store) {
            const CTournamentLevelInfo level = store->getLevelInfo(this->tournamentId);
            if (level.breakTime > 0)
                breakTime = duration(level.breakTime);
        }
        // The record's own brTime fills the row before play, without a store, or when the level
        // record gives no positive time, so the row always has a duration.
        this->setRowText("st-break-time", breakTime.isEmpty() ? duration(t.brTime) : breakTime);
    }
};

}  // namespace

ITournamentLobbyStructureInfoPanel* ITournamentLobbyStructureInfoPanel::create(
    int kind, const CTournamentPanelParts& parts, std::uint32_t tournamentId,
    const CStringUtf8& layoutPath) {
    return createPanelOfKind<CTournamentLobbyStructureInfoPanelImpl,
                             ITournamentLobbyStructureInfoPanel>(kind, parts, tournamentId,
                                                                 layoutPath);
}

}  // namespace Zevaz::forms
