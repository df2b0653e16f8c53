#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/text/StringUtf8.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz {
class CTournamentInfoEx;
class ILocalizedTexts;
}  // namespace Zevaz

namespace Zevaz::cdm {
class CTournamentsStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

struct CTournamentPanelParts;

// The general facts of one tournament in skin-placed labels (identity, game, buy-in, dates,
// countdowns, chips, prize pool, late registration, bounty, counters and a clock), refreshed
// every second and on every change of the tournament. The combined lobby rebuilds it when the
// tournament's display state is no longer the one it was laid out for.
class ITournamentCommonInfoPanel {
public:
    static constexpr int kRefreshTimerId = 1001;
    static constexpr std::size_t kLabelCount = 44;
    // The labels in declaration order; the creation order and caption keys are in the table
    // of the implementation.
    enum ELabel : std::size_t {
        kId,
        kGame,
        kBuyInKnockout,
        kName,
        kState,
        kTag,
        kStyleLabel,
        kStartLeft,
        kLateRegLeft,
        kTables,
        kCapTables,
        kOnline,
        kCapOnline,
        kSeated,
        kCapSeated,
        kCapTime,
        kTime,
        kCapChips,
        kChips,
        kCapStatus,
        kStatus,
        kComment,
        kCapRegStart,
        kRegStart,
        kCapStart,
        kStart,
        kCapStarted,
        kStarted,
        kCapRunningTime,
        kRunningTime,
        kCapEnded,
        kEnded,
        kCapTotalTime,
        kTotalTime,
        kCapGameType,
        kGameType,
        kCapBuyIn,
        kBuyIn,
        kCapPrizePool,
        kPrizePool,
        kCapLateReg,
        kLateReg,
        kCapBounty,
        kBounty,
    };
    // The current UTC time as a date-time text; tests give their own.
    using Clock = std::function<kel::base::CStringUtf8()>;

    ITournamentCommonInfoPanel(std::uint32_t id, kel::base::CStringUtf8 path);
    virtual ~ITournamentCommonInfoPanel();

    virtual gui::IZevazPanel* panel() = 0;
    // Another id rebinds the panel and, with its window, restarts the refresh.
    virtual void setTournament(std::uint32_t id) = 0;
    virtual void startRefreshTimer() = 0;
    virtual void refreshInfo() = 0;
    // The texts and counters from the store's record of the tournament at the time now; the
    // texts come from the panel's skin.
    void refreshFromStore(const cdm::CTournamentsStore* store, const kel::base::CStringUtf8& now,
                          const gui::CSkinLS& texts);
    // Client UTC time minus the server's, in seconds; 0 without a model.
    static std::int32_t serverTimeOffset(const cdm::IDataModelBasics* basics);
    // Keeps the state label right behind the name when the skin puts them on one line.
    void placeStateLabel();

    std::uint32_t tournamentId;
    // The display state the panel was laid out for; 'U' until the first refresh.
    std::int32_t lobbyState = 'U';
    kel::base::CStringUtf8 layoutPath;
    std::array<std::unique_ptr<scl::IStatic>, kLabelCount> labels;
    Clock clock;

    scl::IStatic& label(ELabel which) { return *labels[which]; }
};

// Kind 0 the widget panel, kind 1 the QML one, any other kind null; the caller owns it.
ITournamentCommonInfoPanel* createTournamentCommonInfoPanel(
    int kind, const CTournamentPanelParts& parts, std::uint32_t tournamentId,
    const kel::base::CStringUtf8& layoutPath);

// Pieces of the lobby windows' information lines: the knockout part of the buy-in line (empty
// without a knockout); the name with the play-money mark; the state, or the late-registration
// text while it is open; the game with its rapid, multi-entry or re-entry mark.
kel::base::CStringUtf8 tournamentKnockoutText(const CTournamentInfoEx& tournament,
                                              const ILocalizedTexts& texts);
kel::base::CStringUtf8 tournamentNameText(const CTournamentInfoEx& tournament,
                                          const ILocalizedTexts& texts);
kel::base::CStringUtf8 tournamentStateLine(const CTournamentInfoEx& tournament,
                                           const ILocalizedTexts& texts);
kel::base::CStringUtf8 tournamentGameEntriesText(const CTournamentInfoEx& tournament,
                                                 const ILocalizedTexts& texts);
// Whether the text holds the part.
bool containsText(const kel::base::CStringUtf8& text, const char* part);
// Whether the game line names a pot type: not for the open-face Chinese kinds nor mixed games.
bool hasPotType(std::int32_t gameType);
// The buy-in line of a tournament's information: the ticket text, else the buy-in with its fee
// (one sum when the text has no "+"), then the knockout text. With skinForms the skin's own
// forms of the two buy-in texts win when it has them.
kel::base::CStringUtf8 tournamentBuyInLine(const CTournamentInfoEx& tournament,
                                           const gui::CSkinLS& texts, bool skinForms,
                                           const kel::base::CStringUtf8& knockout);
// Fills the panel's labels from the record at the time now (a UTC date-time text) and decides
// which date and time labels show; labels without a window are skipped.
void refreshCommonInfoTexts(ITournamentCommonInfoPanel& panel, const CTournamentInfoEx& record,
                            const kel::base::CStringUtf8& now, const gui::CSkinLS& texts);

}  // namespace Zevaz::forms
