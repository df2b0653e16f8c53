#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "datamodel/games/HistoryCursor.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/ClubRecords.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TablePlayers.h"
#include "protocol/records/TournamentInfo.h"
#include "table/gamedata/TableModelParts.h"

namespace Zevaz {
class ILocalizedTexts;
class CCurrencyInfo;
}  // namespace Zevaz

namespace Zevaz::gui {

// Which part of a pot split between two hands (the high and the low, or drawmaha's board
// and draw hand) a seat took: whole when it took both halves, or when one hand took the pot.
enum class CPotHalf { kWhole, kHigh, kSecond };
using CPotHalves = std::map<int, CPotHalf>;

// What one seat took from the pots at a hand's results; mainPot when a share was the main
// pot's, half the part of a split pot it took.
struct CResultWin {
    std::int64_t amount = 0;
    bool mainPot = false;
    CPotHalf half = CPotHalf::kWhole;
    bool operator==(const CResultWin& other) const {
        return amount == other.amount && mainPot == other.mainPot && half == other.half;
    }
};
using CResultWins = std::map<int, CResultWin>;

class CResLoader;
class CTableGraphicsDataBase;

// Whether the table's amounts show in big blinds; convertOption is the player's game option
// "ConvertTableFundsToBB" as the application hands it in.
bool showsAmountsInBigBlinds(const CTableInfoPermanent& table, bool convertOption);
// An amount in the table's unit: money, or big blinds followed by " BB".
kel::base::CStringUtf8 formatTableAmount(std::int64_t amount, const CTableInfoPermanent& table,
                                         std::int64_t bigBlind, bool useTemplate,
                                         bool convertOption);
// amount / bigBlind with two decimals in the currency's digits and separators.
kel::base::CStringUtf8 formatBigBlinds(std::int64_t amount, std::int64_t bigBlind,
                                       const CCurrencyInfo& currency);

// A seat index that names a seat (not kNoSeat).
bool validSeat(std::uint32_t seat);

// A private, writable state; the shared ones (CGameStatePtr) are read only.
using CWritableStatePtr = std::shared_ptr<CClientGameStateBase>;

// A table window's view of one table's game in the data model: the state it draws, its
// cursor into the stored history and the step last taken, with the clocks and marks the window
// keeps for a hand. Reads the stores only through the model's parts it is handed, by their
// copying accessors, and never changes a state it shares with the history: it clones the state
// first. GUI thread only.
class CGameDataHelperBase {
public:
    using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
    using WallClock = std::function<std::int64_t()>;  // seconds since 1970

    CGameDataHelperBase(const CTableInfo& table, int entryIdx, CTableModelParts parts, bool replay);
    virtual ~CGameDataHelperBase();
    CGameDataHelperBase(const CGameDataHelperBase&) = delete;
    CGameDataHelperBase& operator=(const CGameDataHelperBase&) = delete;

    virtual bool hasCardsInPlay() const { return false; }
    // The client's high and low combination texts; the base has none.
    virtual void getCombinationTexts(kel::base::CStringUtf8& high,
                                     kel::base::CStringUtf8& low) const {
        high.clear();
        low.clear();
    }
    virtual bool isClientInHand(const CClientGameStateBase& state, bool strict) const;
    virtual bool isClientInCurrentHand(bool strict) const {
        return isClientInHand(*drawingState, strict);
    }
    virtual void setDrawingState(const CGameStatePtr& state);

    // Texts; skinTexts are the window's skin texts (the skin's own table, then the global one).
    virtual kel::base::CStringUtf8 getStakesText(const ILocalizedTexts& skinTexts) const;
    virtual kel::base::CStringUtf8 getCaptionText(const ILocalizedTexts& skinTexts,
                                                  const kel::base::CStringUtf8& caption) const;
    // The skin path of the table form; orientation 1 portrait, 2 landscape.
    virtual kel::base::CStringUtf8 getLayoutPath(const CResLoader& res, int orientation,
                                                 bool* verticalAvailable) const;
    virtual kel::base::CStringUtf8 getHandNumberText(const ILocalizedTexts& skinTexts) const;

    // History and steps.
    bool copyLatestState(CClientGameStateBase& state) const;
    bool copyLatestState(CClientGameStateBase& state, std::uint32_t gameId) const;
    void resetCursorToEnd();
    void resetCursorToStart(std::uint32_t gameId);
    // After a step whose event could not be applied: the cursor moves on to a stored state, so
    // that the next step replays no event and the failed one is never tried again. A table goes
    // on from the newest state of newestGame (of its own game when that has none), as a window
    // opened in the middle of a hand does; a replay, which shows its one game, from the end of
    // the failed entry. False, the cursor unmoved, when the store holds no state to go on from.
    bool skipUnplayableStep(std::uint32_t newestGame);
    // The window shows no game any more (closed): the store may drop the cursor's game.
    void releaseGameHold();
    void shiftCursor(int n);
    bool stepForward();
    // The table is behind the room: stored history waits past the entry being walked, and
    // either the newest stored state is the player's turn or that entry arrived
    // kBehindTheRoom or longer ago. newestGame is the table's newest game (0: none). Never
    // at a replay.
    static constexpr std::chrono::milliseconds kBehindTheRoom{2000};
    bool isBehindTheRoom(std::uint32_t newestGame) const;
    // When the oldest entry not yet drawn whole came off the wire (the clock's epoch when
    // unknown, or when everything stored is drawn).
    std::chrono::steady_clock::time_point walkedEntryArrival() const;
    bool stepBack();
    // The pots given out in the cursor's game up to the cursor, by seat (uncalled bets that
    // went back are no win): the results state holds the stacks but no longer the pots.
    CResultWins resultWins() const;
    // The seats of the cursor's game that took one half of a split pot, by the room's win
    // events (each names the hand that won: the high one, the low one, or both); empty when
    // no pot was split.
    CPotHalves potHalves() const;
    void showStepEventState();
    void showStepAfterState();
    CGameStatePtr stepBeforeState() const { return step.stateBefore; }
    CGameStatePtr stepEventState() const { return step.stateDuring; }
    CGameStatePtr stepAfterState() const { return step.stateAfter; }
    // Replace the shared pointer by a private clone and return it (writable).
    CWritableStatePtr detachDrawingState() { return detach(drawingState); }
    CWritableStatePtr detachStepAfterState() { return detach(step.stateAfter); }

    void updateTableInfo(const CTableInfo& table);

    // Clocks.
    int moveTimeMs() const;
    int remainingMoveTimeMs(std::uint32_t seat) const;
    int remainingMoveTimeMs(const CClientGameStateBase& state, std::uint32_t seat) const;
    void updateTimeLeft();
    void restartMoveTimer() { timerStart = steadyNow(); }
    // The clock counts from when the room sent its seconds left (the state's arrival), not
    // from when the table got round to drawing them; a state without its arrival counts from
    // now.
    void restartMoveTimerFrom(std::chrono::steady_clock::time_point received);
    int pauseSecondsLeft() const;
    void startPause() { pauseStart = wallNow(); }
    void clearPause() { pauseStart = 0; }

    // Table questions.
    // A click on the seat may seat the client: not seated, a cash table, the seat free (or
    // its player leaving) and no sit-down for this table still waiting for its answer.
    bool canTakeSeat(std::uint32_t seat) const;
    // A SitDown of this table waits for the room's answer.
    bool isSitDownPending() const;
    std::int64_t currentBigBlind() const;
    std::int64_t currentSmallBlind() const;

    bool isSharePrizeShown() const;
    bool isFinalTournamentTable() const;
    // The table's tournament (an empty record at a cash table or when the store lacks it).
    CTournamentInfoEx tournamentInfo() const;
    // A spin tournament's total prize as its tables show it ("$ 10.00"); empty elsewhere.
    kel::base::CStringUtf8 spinPrizePoolAmount() const;
    // The player's record in the table's seat list for the entry he sits with here.
    CTablePlayerInfo tablePlayerInfo(std::uint32_t playerId) const;
    std::int64_t bountyAmount(std::uint32_t playerId) const;
    bool hasBounty(std::uint32_t playerId) const;
    bool isClubManager() const;
    bool isTableCreator() const;
    bool hasUnionRights(bool strict) const;
    int rebuyWaitTotalMs() const;
    // -1 when the seat's player is not waiting for a rebuy decision.
    int rebuyWaitLeftMs(std::uint32_t seat) const;
    std::uint32_t currentPlayerId() const;
    // The last hand the window can replay.
    std::uint32_t previousHandGameId() const;
    // The client's cards of the current game, from the newest state that still shows them.
    CCardsSet clientCardsOfCurrentGame() const;
    // The pointer over the seat may show the player's own pocket cards: the seat is his, holds
    // at most three cards now, and more than three of his were known in the game he was dealt.
    bool canPeekPocketCards(std::uint32_t seat) const;
    // The player arranges his cards in lines: always at 'N', at the open-face games while his
    // seat has one of the line-phase flags.
    bool isChineseLinePhase() const;
    // Rich text for the player's bounty; empty when there is nothing to say.
    kel::base::CStringUtf8 bountyTooltip(std::uint32_t playerId) const;

    // Table pictures that depend on the tournament and the skins in use, loaded while the
    // table graphics are read. skinTexts are the window's skin texts.
    void loadTableInfoImage(const kel::base::CStringUtf8& root, CTableGraphicsDataBase& data,
                            const CResLoader& res, const ILocalizedTexts& skinTexts) const;
    // backgroundSkinIndex: the index of the table-background skin in use in the list of
    // table-background skins, -1 when absent.
    void loadSpinAndGoBackground(const kel::base::CStringUtf8& root, CTableGraphicsDataBase& data,
                                 const CResLoader& res, int backgroundSkinIndex) const;

    bool isClientSeat(std::uint32_t seat) const;
    bool isClientToAct() const { return isClientToAct(*drawingState); }
    bool isClientToAct(const CClientGameStateBase& state) const;

    // The model's parts the helper reads; all null without a model.
    const CTableModelParts modelParts;
    CTableInfoPermanent tableInfo;
    // The table's record is a mixed table's ('#'): tableInfo names the game dealt now.
    bool mixedTable = false;
    CClubInfo clubInfo;
    CClubUnionInfo unionInfo;
    CGameParameters gameParameters;
    CGameStatePtr drawingState;
    int playerEntryIdx;
    cdm::CHistoryCursor historyCursor;
    cdm::CHistoryStep step;
    bool showingEventState = false;
    bool replayMode;
    bool phoneLayout = false;
    // The player's game option "ConvertTableFundsToBB", handed in by the window.
    bool convertFundsToBB = false;
    int previousRound = -1;
    int announcedLevel = -1;
    CTournamentLevelInfo levelInfo;
    int timeLeftMs = 0;
    int timeTotalMs = 0;
    // The move clock stands still where it was (the connection to the table's server is down:
    // the room decides what became of the turn meanwhile).
    bool moveClockHeld = false;
    // Move and pause clocks; the steady clock, so a changed system time does not disturb them.
    SteadyClock steadyNow = [] { return std::chrono::steady_clock::now(); };
    WallClock wallNow;
    std::chrono::steady_clock::time_point timerStart;
    std::int64_t pauseStart = 0;
    bool clientWon = false;
    std::vector<std::pair<int, int>> seatActionMarks;
    bool clientTurn = false;
    int clientGameId = 0;
    // The pointer rests on the player's seat and the scene shows his pocket cards there.
    bool peekPocketCards = false;
    bool spinAndGoSitDown = false;

protected:
    // The tables store's current game of the table and entry; 0 when none.
    std::uint32_t currentGameKey() const;
    // The newest stored state of the game: false when the store has no record of it; null
    // while the record holds no state yet.
    bool latestStoredState(std::uint32_t gameId, CGameStatePtr& last) const;
    CWritableStatePtr detach(CGameStatePtr& state);
    std::int64_t currentBlind(std::int64_t CTournamentLevelInfo::*blind,
                              std::int64_t CGameParameters::*rule) const;
    static CWritableStatePtr emptyState(std::size_t seatCount);

private:
    // The store keeps the game the cursor stands on while the window shows it, however many
    // newer games its table has.
    void holdCursorGame();

    std::unique_ptr<CGameHold> m_cursorGameHold;
    std::uint32_t m_heldGameId = 0;
};

}  // namespace Zevaz::gui
