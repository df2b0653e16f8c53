/*
 * Shows how far a running tournament is through its level: times to the next level and break,
 * current and next stakes, and a bar for the elapsed part. Each refresh copies the tournament's
 * record and, in state 'S' or 'R', its level record, then counts the received seconds down on the
 * local clock, so the figures move between server updates. Rows left without a text are hidden
 * together with their captions.
 */
#include "controls/progress/ProgressBar.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "tournaments/info/InfoPanelBase.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

// A number of seconds valid at receipt, counted down on the local clock, never below 0.
std::int64_t countedDown(std::int64_t seconds, std::int64_t receivedAt, std::int64_t now) {
    // With 90 seconds received at 1000, a clock of 1030 gives 60 and a clock of 1100 gives 0
    // instead of -10.
    return std::max<std::int64_t>(0, seconds + receivedAt - now);
}

template <class PanelBase>
class CTournamentLobbyLevelInfoPanelImpl
    : public CInfoPanel<PanelBase, ITournamentLobbyLevelInfoPanel> {
public:
    CTournamentLobbyLevelInfoPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id,
                                       const CStringUtf8& path)
        : CInfoPanel<PanelBase, ITournamentLobbyLevelInfoPanel>(parts, id, path),
          m_progress(scl::IProgressBar::create(this->kind(), 1)) {
        // The rows must exist before loadLayout runs, which creates one label for each row it
        // finds. "ante" becomes the pair "st-cap-ante" and "st-ante".
        for (const char* item :
             {"break-time-left", "next-level-left", "starting-stack", "blinds", "unit-cost", "ante",
              "next-blinds", "next-unit-cost", "next-ante"}) {
            this->addRow(CStringUtf8("st-cap-") + item);
            this->addRow(CStringUtf8("st-") + item);
        }
    }

    CStringUtf8 getLayoutPath() const override { return this->pathOr("/tournamentlevelinfopanel"); }
    CStringUtf8 keyPrefix() const override { return "dlg.tournament-lobby.level-info-panel."; }
    scl::IProgressBar* progressBar() override { return m_progress.get(); }

    CStringUtf8 getCaption() const override {
        const CTournamentInfoEx t = this->tournamentRecord();
        // Levels are stored from 0 and shown from 1, so a stored 4 reads as level 5. The store is
        // tested here because levelRecord dereferences it unchecked.
        if ((t.state == 'S' || t.state == 'R') && this->parts.tournaments)
            return this->getStringWithSignedNumber(this->prefixed("caption"),
                                                   std::int64_t{levelRecord().level} + 1);
        return this->getString(this->prefixed("caption.no-level"));
    }

    void createControls() override {
        CInfoPanel<PanelBase, ITournamentLobbyLevelInfoPanel>::createControls();
        // A skin without this node leaves the bar's window uncreated, and refresh then passes over
        // the bar.
        if (m_progress &&
            this->controlExists("/pb-next-level", *m_progress->control().controlWindow()))
            this->getResLoader().createProgressBar(this, -1, this->nodePath("/pb-next-level"), 0,
                                                   m_progress.get());
    }

    void onPanelNotification(const cdm::CNotification& notification) override {
        // Stakes and times come in the level record, which has its own notification; the base
        // follows only kinds 32 and 33.
        if (notification.kind() == lobby_notifications::kTournamentLevelUpdate &&
            notification.objectId() == this->tournamentId)
            this->refresh();
    }

    void refresh() override {
        // The caption tells the level number: it follows the level as the rows do (this
        // refresh stands in for the dialog's own, which keeps the caption).
        PanelBase::refresh();
        const CTournamentInfoEx t = this->readTournament();
        const bool running = t.state == 'S' || t.state == 'R';
        const bool onBreak = (t.tournamentFlags & tournament_flags::kOnBreak) != 0;
        const bool unitCost = isUnitCostGameType(t.GT);
        CTournamentLevelInfo level;
        // -1 means that no time is known, as distinct from 0, a level that has run out: -1 hides
        // the bar, 0 shows it full.
        std::int64_t timeLeft = -1;
        std::int64_t now = 0;
        if (running && this->parts.tournaments) {
            level = levelRecord();
            now = this->parts.now();
            // The level clock stands still during a break, so the received time is then used as it
            // is, without counting it down.
            if (level.levelTime > 0)
                timeLeft =
                    onBreak ? level.levelTime : countedDown(level.levelTime, level.receivedAt, now);
        }
        auto duration = [this](std::int64_t seconds) {
            return formatDateTimePeriod(*this, seconds, false);
        };
        auto chips = [](std::int64_t amount) { return moneyText(amount, 'T'); };

        // On a break the text counts down to the resumption, otherwise to the next break. The test
        // is on the received breakTime, so a countdown that reached 0 stays visible until a new
        // record comes. No text hides the row.
        CStringUtf8 breakText;
        if (running && onBreak)
            breakText = this->getStringWithArg1(
                this->prefixed("st-break-time-left") + ".is-on-break",
                duration(countedDown(level.resumeTime, level.receivedAt, now)));
        else if (running && level.breakTime > 0)
            breakText = this->getStringWithArg1(
                this->prefixed("st-break-time-left"),
                duration(countedDown(level.breakTime, level.receivedAt, now)));
        this->setAndShow("st-break-time-left", "st-cap-break-time-left", breakText);

        // The next level is the stored number plus 1, and one more for counting from 1: a stored 4
        // gives 6.
        this->setRowText("st-cap-next-level-left",
                         this->getStringWithSignedNumber(this->prefixed("st-cap-next-level-left"),
                                                         std::int64_t{level.level} + 2));
        this->setAndShow("st-next-level-left", "st-cap-next-level-left",
                         running && level.levelTime > 0 ? duration(timeLeft) : CStringUtf8());

        if (m_progress && m_progress->control().controlWindow()->isCreated()) {
            // A length of 600 with 150 seconds left sets the bar to 450. A time left above the
            // length would make the value negative, so the bar hides then.
            const std::int64_t levelLength = t.lvlTime;
            // Without a time left (no level record yet) the bar hides rather than overflow.
            const bool show =
                running && levelLength != 0 && timeLeft >= 0 && levelLength >= timeLeft;
            if (show) {
                m_progress->setMaximum(static_cast<int>(levelLength));
                m_progress->setMinimum(0);
                m_progress->setValue(static_cast<int>(levelLength - timeLeft));
            }
            m_progress->control().controlWindow()->show(show);
        }

        this->setRowText("st-starting-stack", chips(t.startFunds));

        const struct {
            const char* blinds;
            const char* unit;
            const char* ante;
            std::int64_t small, big, anteAmount;
        } stakes[] = {
            {"blinds", "unit-cost", "ante", level.smallBlind, level.bigBlind, level.ante},
            {"next-blinds", "next-unit-cost", "next-ante", level.nextSmallBlind, level.nextBigBlind,
             level.nextAnte},
        };
        // The first pass fills the current stakes, the second the next ones. Blinds and unit cost
        // exclude each other: the one that does not fit the game type gets an empty text and
        // disappears with its caption. The unit cost is taken from the small blind field. Each row
        // key also ends the key of its text, so "st-blinds" is looked up under keyPrefix().
        for (const auto& s : stakes) {
            const CStringUtf8 blinds = CStringUtf8("st-") + s.blinds;
            const CStringUtf8 unit = CStringUtf8("st-") + s.unit;
            const CStringUtf8 ante = CStringUtf8("st-") + s.ante;
            this->setAndShow(blinds, CStringUtf8("st-cap-") + s.blinds,
                             running && !unitCost
                                 ? this->getStringWithArgs2(this->keyPrefix() + blinds,
                                                            chips(s.small), chips(s.big))
                                 : CStringUtf8());
            this->setAndShow(unit, CStringUtf8("st-cap-") + s.unit,
                             running && unitCost
                                 ? this->getStringWithArg1(this->keyPrefix() + unit, chips(s.small))
                                 : CStringUtf8());
            this->setAndShow(ante, CStringUtf8("st-cap-") + s.ante,
                             running ? chips(s.anteAmount) : CStringUtf8());
        }
    }

private:
    // Callers must have checked that parts.tournaments is not null.
    CTournamentLevelInfo levelRecord() const {
        return this->parts.tournaments->getLevelInfo(this->tournamentId);
    }

    // Owned by the panel; the pointer progressBar() hands out is valid only as long as the panel
    // lives.
    std::unique_ptr<scl::IProgressBar> m_progress;
};

}  // namespace

ITournamentLobbyLevelInfoPanel* ITournamentLobbyLevelInfoPanel::create(
    int kind, const CTournamentPanelParts& parts, std::uint32_t tournamentId,
    const CStringUtf8& layoutPath) {
    return createPanelOfKind<CTournamentLobbyLevelInfoPanelImpl, ITournamentLobbyLevelInfoPanel>(
        kind, parts, tournamentId, layoutPath);
}

}  // namespace Zevaz::forms
