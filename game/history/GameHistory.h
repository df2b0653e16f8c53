#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/system/CriticalSection.h"
#include "base/text/StringUtf8.h"
#include "game/events/AnimationEvent.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/cards/CardsSet.h"

namespace Zevaz {

// Clock of the time-outs: milliseconds of a steady clock, so that changes of the wall clock do
// not stretch or cut a time-out, and 64-bit so that differences never wrap.
std::int64_t ticksPerSecond();
std::int64_t monotonicTicks();
// Seconds from start to now, both taken from monotonicTicks.
double elapsedSeconds(std::int64_t startTicks, std::int64_t nowTicks);

// A tournament's level as the data model knew it when a game started.
struct CTournamentLevelInfo {
    std::int32_t level = 0;
    std::int64_t smallBlind = 0;
    std::int64_t bigBlind = 0;
    std::int64_t ante = 0;
    std::int64_t nextSmallBlind = 0;
    std::int64_t nextBigBlind = 0;
    std::int64_t nextAnte = 0;
    std::int32_t levelTime = 0;
    std::int32_t breakTime = 0;
    std::int32_t resumeTime = 0;
    std::int32_t playTime = 0;
    std::uint32_t receivedAt = 0;  // seconds since 1970; 0 holds no level
};

using CGameStatePtr = std::shared_ptr<const CClientGameStateBase>;

// One step of a game: the state the server sent and the events that led to it.
class CGameHistoryEntry {
public:
    explicit CGameHistoryEntry(CGameStatePtr initialState);

    // The revealed picture when asked for and present, else the state.
    CGameStatePtr getState(bool asRevealed) const;

    kel::base::CStringUtf8 storedAt;
    std::vector<CAnimationEvent> events;
    CGameStatePtr state;
    CGameStatePtr revealedState;
};

// The summary of one game.
class CGameRecordInfo {
public:
    explicit CGameRecordInfo(std::uint32_t id = 0);

    std::uint32_t gameId;
    std::uint32_t playerId = 0;
    kel::base::CStringUtf8 gameStart;
    kel::base::CStringUtf8 gameEnd;
    CTournamentLevelInfo levelInfo;
    std::int64_t gamePot = 0;
    std::int32_t chinesePoints = 0;
    std::vector<kel::base::CStringUtf8> winners;
    bool replayReady = false;
    bool played = false;
    // The room lists it among the player's own hands: he took part, not only watched.
    bool inPlayerHistory = false;
    bool written = false;
    bool handTextSaved = false;
    kel::base::CStringUtf8 handText;  // kept for the hand-history writer
    CCardsSet tableCards;
    CCardsSet handCards;
    // An insurance the player asked the room for in the game: his seat, the amount and the
    // outs insured, the odds they pay at and how many board cards lay out then (it covers
    // the next one). The hand-history writer tells them.
    struct CInsuranceBought {
        std::uint32_t seat = 0;
        std::int64_t amount = 0;
        std::vector<std::int32_t> outs;
        double odds = 0.0;
        std::size_t boardCards = 0;
    };
    std::vector<CInsuranceBought> insurancesBought;
};

// One game of the store: its summary and its steps, oldest first.
class CGameRecord : public CGameRecordInfo {
public:
    explicit CGameRecord(std::uint32_t id) : CGameRecordInfo(id) {}
    CGameRecord(const CGameRecord&) = delete;
    CGameRecord& operator=(const CGameRecord&) = delete;
    ~CGameRecord() { clearSteps(); }

    void clearSteps() { steps.clear(); }
    // The last step's state; the shared default state when there is no step.
    CGameStatePtr lastState(bool asRevealed) const;
    bool hasPlayedState() const;

    std::vector<std::unique_ptr<CGameHistoryEntry>> steps;
    std::uint32_t tableId = 0;  // the table of the first stored state
    bool stepsCapped = false;   // states past the cap were dropped (and logged)
};

// What the store needs of the data model that owns it. Asked before the store takes its lock,
// never under it: the answers come from other stores with locks of their own.
class IGamesStoreOwner {
public:
    virtual ~IGamesStoreOwner() = default;
    // The current level of a tournament; an empty record when unknown.
    virtual CTournamentLevelInfo levelInfoOf(std::uint32_t tournId) const = 0;
    // The game type letter of a table the data model knows; false when it does not know it.
    virtual bool tableGameType(std::uint32_t tableId, std::int32_t& gameType) const = 0;
    // Whether the windows show display names instead of nicknames.
    virtual bool showDisplayNames() const = 0;
};

// The logged-in player's figures of one game, each 0 or 1; sums over games are the caller's.
struct TableGameStats {
    std::int32_t handsSmallBlind = 0;
    std::int32_t handsBigBlind = 0;
    std::int32_t handsOther = 0;
    std::int32_t flopsSmallBlind = 0;
    std::int32_t flopsBigBlind = 0;
    std::int32_t flopsOther = 0;
    std::int32_t potsWon = 0;
    std::int32_t potsWonShown = 0;
    std::int32_t fourthStreet = 0;
    std::int32_t fifthStreet = 0;
    std::int32_t sixthStreet = 0;
    std::int32_t seventhStreet = 0;
};
TableGameStats computeHandStatistics(const CGameRecord& record, std::uint32_t playerId);

// A new default state of the same kind (poker, rummy, or the base for any other) with as many
// default seats.
std::shared_ptr<CClientGameStateBase> makeBlankStateLike(const CClientGameStateBase& state);

// A game of the hands-history list, as far as the store uses it.
struct CHandHistorySummary {
    std::uint32_t gameId = 0;
    std::uint32_t tableId = 0;
    bool replayReady = false;
    kel::base::CStringUtf8 gameStart;
    kel::base::CStringUtf8 gameEnd;
    std::int64_t gamePot = 0;
    CCardsSet tableCards;
    CCardsSet handCards;
};

// A replayed state with the events that led to it.
struct CReplayedStep {
    std::shared_ptr<const CClientGameStateBase> state;
    std::vector<CAnimationEvent> events;
};

// The data model's store of game records. Every operation takes the store's lock; records and
// entries never leave it, only copies of summaries and shared pointers to states do.
//
// Bounded: once a table has more than kGamesKeptPerTable games, the older ones are dropped as
// soon as they are finished and nobody holds them (holdGame); past
// kUnfinishedGamesKeptPerTable, unfinished ones too. A game keeps at most kStepsKeptPerGame
// steps, far more than any real hand: a server that never ends a game cannot fill the memory.
class CGamesStore {
public:
    static constexpr std::size_t kGamesKeptPerTable = 100;
    static constexpr std::size_t kUnfinishedGamesKeptPerTable = 2 * kGamesKeptPerTable;
    static constexpr std::size_t kStepsKeptPerGame = 5000;

    explicit CGamesStore(IGamesStoreOwner* owner);
    CGamesStore(const CGamesStore&) = delete;
    CGamesStore& operator=(const CGamesStore&) = delete;
    ~CGamesStore();

    kel::base::system::CCriticalSection& lock() { return m_lock; }
    // Both with the lock held by the caller.
    CGameRecord* findGameRecord(std::uint32_t gameId);
    CGameRecord& findOrCreateGameRecord(std::uint32_t gameId);

    // Stores a received state with its events as the game's next step; nothing for game id 0.
    void appendGameState(const std::vector<CAnimationEvent>& events,
                         const CClientGameStateBase& state);
    void applyHandHistory(const CHandHistorySummary& record);
    // Rebuilds the game from a replay; returns the number of steps added.
    std::ptrdiff_t replaceWithReplay(std::uint32_t gameId, const std::vector<CReplayedStep>& steps);
    void storeReplaySeats(std::uint32_t gameId, const std::vector<CClientSeat>& seats);
    void revealMuckedCards(std::uint32_t gameId);
    void markWritten(std::uint32_t gameId);
    // Keeps a hand's text for the hand-history writer; nothing for an unknown game.
    void saveHandText(std::uint32_t gameId, const kel::base::CStringUtf8& text);
    TableGameStats getHandStatistics(std::uint32_t gameId, std::uint32_t playerId);

    CGameRecordInfo getGameInfo(std::uint32_t gameId);
    bool isGameUnplayed(std::uint32_t gameId);
    CGameStatePtr lastState(std::uint32_t gameId, bool asRevealed);
    // The state of the step before the last; null when the game has fewer than two steps.
    CGameStatePtr stateBeforeLast(std::uint32_t gameId, bool asRevealed);
    std::size_t stepCount(std::uint32_t gameId);
    std::size_t recordCount();

    // A window or a replay that shows a game holds it so that it is not dropped meanwhile.
    void holdGame(std::uint32_t gameId);
    void releaseGame(std::uint32_t gameId);

private:
    struct CTableGames {
        std::deque<std::uint32_t> order;  // oldest first
    };

    // What storing a state needs of the owner (the tournaments and tables stores, the display
    // option), asked before the store's lock is taken: no other store's lock is taken under it.
    struct COwnerFacts {
        CTournamentLevelInfo level;  // of a tournament table in play
        bool tableKnown = false;     // a showdown's table, with its game type
        std::int32_t gameType = 0;
        bool displayNames = false;
    };
    COwnerFacts askOwner(const CClientGameStateBase& state) const;

    // Rule bodies, with the lock held.
    void storeState(CGameRecord& record, const std::vector<CAnimationEvent>& events,
                    const CClientGameStateBase& state, const COwnerFacts& facts);
    // The state a new state of the record follows: its last one, or the last one of the same
    // player entry's previous game at the table; null when there is none.
    const CClientGameStateBase* previousState(const CGameRecord& record,
                                              const CClientGameStateBase& state) const;
    CGameStatePtr addOpeningEntries(CGameRecord& record, const kel::base::CStringUtf8& receivedAt,
                                    const CClientGameStateBase& state,
                                    const CClientGameStateBase& prev,
                                    const std::vector<CAnimationEvent>& events);
    void noteTable(CGameRecord& record, std::uint32_t tableId);
    void prune(std::uint32_t tableId);

    kel::base::system::CCriticalSection m_lock;
    IGamesStoreOwner* m_owner;
    std::unordered_map<std::uint32_t, std::unique_ptr<CGameRecord>> m_records;
    std::unordered_map<std::uint32_t, std::vector<CClientSeat>> m_replaySeats;
    std::unordered_map<std::uint32_t, CTableGames> m_tables;
    std::unordered_map<std::uint32_t, std::uint32_t> m_holds;
};

// Keeps a game held for as long as it lives.
class CGameHold {
public:
    CGameHold(CGamesStore& store, std::uint32_t gameId) : m_store(&store), m_gameId(gameId) {
        store.holdGame(gameId);
    }
    CGameHold(const CGameHold&) = delete;
    CGameHold& operator=(const CGameHold&) = delete;
    ~CGameHold() { m_store->releaseGame(m_gameId); }

private:
    CGamesStore* m_store;
    std::uint32_t m_gameId;
};

}  // namespace Zevaz
