#pragma once

#include <cstdint>
#include <set>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// Bits of CTableInfoPermanent::tableFlags. Where a bit means something else in another game or
// context, each meaning has its own name beside the bit.
namespace table_flags {
constexpr std::uint32_t kPrivate = 1u << 0;             // "P": private, joined with a password
constexpr std::uint32_t kPermanent = 1u << 1;           // "M": a permanent table
constexpr std::uint32_t kBadBeatJackpot = 1u << 3;      // jackpot kind 0
constexpr std::uint32_t kMonteCarloJackpot = 1u << 11;  // jackpot kind 1
constexpr std::uint32_t kSmartJackpot = 1u << 12;       // jackpot kind 2
constexpr std::uint32_t kJackpots = kBadBeatJackpot | kMonteCarloJackpot | kSmartJackpot;  // "J"
constexpr std::uint32_t kRakeFree = 1u << 4;   // the lobby marks the table rake-free
constexpr std::uint32_t kStraddle = 1u << 5;   // "S": the straddle is offered
constexpr std::uint32_t kAnonymous = 1u << 6;  // the players' names and avatars are hidden
constexpr std::uint32_t kFastFold = 1u << 8;   // "F": a fast-fold (rapid) table
// The lobby and the action boxes: all-in or fold, so the money may be returned and the blinds
// are posted by themselves.
constexpr std::uint32_t kAllInOrFold = 1u << 10;
// The buy-in panels: the buy-in is one fixed amount.
constexpr std::uint32_t kFixedBuyIn = 1u << 10;
// "A": antes only: no blind, ante or sit-out-next-big-blind options, no amounts in big blinds.
constexpr std::uint32_t kAnteOnly = 1u << 13;
constexpr std::uint32_t kInsurance = 1u << 14;  // all-in insurance is offered
// A club-union table that only its creator (and the union's owners) manage and resume.
constexpr std::uint32_t kUnionOwnersOnly = 1u << 16;
// Rabbit hunting for everybody, at the table's rabbit-hunting price.
constexpr std::uint32_t kRabbitHuntingForAll = 1u << 17;
// "Rj", rummy: the wild cards are marked; set in the default word.
constexpr std::uint32_t kMarksWildCards = 1u << 18;
}  // namespace table_flags

// The table id, shared once by the permanent and the state part of a table record.
class CTableInfoBase : public ISerializable {
public:
    CTableInfoBase() = default;
    CTableInfoBase(const CTableInfoBase&) = default;
    // Copied, never moved: a whole record reaches this shared part once through each of its
    // parts, so a move would hand a moved-from part on.
    CTableInfoBase& operator=(const CTableInfoBase&) = default;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t tableId = 0;

protected:
    void appendIdLabel(kel::base::CStringUtf8& s) const;
};

// What a table is: game, stakes, limits, club and rummy settings.
class CTableInfoPermanent : public virtual CTableInfoBase {
public:
    static constexpr std::uint32_t kDefaultFlags = table_flags::kMarksWildCards;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    bool operator==(const CTableInfoPermanent& other) const;
    bool operator!=(const CTableInfoPermanent& other) const { return !(*this == other); }

    std::uint32_t tour = 0;
    std::int32_t GT = 'H';
    kel::base::CStringUtf8 name{"Unnamed table"};
    std::int64_t smallBlind = 1;
    std::int64_t bigBlind = 2;
    std::int64_t ante = 0;
    std::int32_t PType = 'F';
    std::int32_t MT = 'P';
    std::uint32_t speed = 5;
    std::uint32_t seats = 6;
    std::uint32_t tableFlags = kDefaultFlags;
    kel::base::CStringUtf8 tag;
    bool requirePlayerTag = false;
    std::uint32_t templateTableId = 0;
    std::uint32_t numRestraddleAllowed = 0;
    std::uint32_t creatorId = 0;
    kel::base::CStringUtf8 rakeTN;
    std::uint32_t decks = 1;
    std::uint32_t ffMaxEntries = 4;
    std::uint32_t ffOccupancy = 50;
    std::uint32_t ffMinPlayers = 2;
    bool useGroupActivityFilter = false;
    kel::base::CStringUtf8 style;
    bool isClubTable = false;
    bool needClubOwnerConfirm = false;
    std::uint32_t club = 0;
    std::uint32_t playTimeLimit = 0;
    std::int64_t minBuyinAmount = 0;
    std::int64_t maxBuyinAmount = 0;
    kel::base::CStringUtf8 mixedGameTypeName;
    kel::base::CStringUtf8 cashTableName;
    char ipRestrictionMode = '_';
    char gpsRestrictionMode = '_';
    bool useFixedRake = false;
    double fixedRakePart = 0.0;
    std::int64_t fixedRakeCap = 0;
    char chineseContinuousPlay = '_';
    kel::base::CStringUtf8 expectingStopStamp;  // the zero text by default
    bool clubIsAutoResumedByNumPlayers = false;
    std::uint32_t clubAutoResumedNumPlayers = 0;
    char runItTwiceMode = '_';
    std::int32_t balancedMode = '_';
    std::uint32_t rummyCardsOnHand = 13;
    std::uint32_t rummyNumDeals = 1;
    std::int64_t rabbitHuntingPrice = 0;
    std::int32_t rummyPoolType = 1;

    CTableInfoPermanent();

protected:
    void appendPermanentText(kel::base::CStringUtf8& s) const;
    bool permanentEquals(const CTableInfoPermanent& other) const;
};

// How a table is doing now; travels alone when only these values change.
class CTableInfoState : public virtual CTableInfoBase {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    bool operator==(const CTableInfoState& other) const;
    bool operator!=(const CTableInfoState& other) const { return !(*this == other); }

    CTableInfoState();

    std::uint32_t plrs = 0;
    // Minimum, maximum and average cash of the seated players.
    std::int64_t cash[3] = {0, 0, 0};
    bool chDisabled = false;
    bool paused = false;
    bool adminPaused = false;
    std::uint32_t handsPerHour = 0;
    std::int64_t avgPot = 0;
    std::uint32_t numAwaitingPlrs = 0;
    std::uint32_t gameServerId = 0;
    bool clubDoneAutoResumeByNumPlayers = false;
    bool clubDoneManualResume = false;
    kel::base::CStringUtf8 clubResumeStamp;  // the zero text by default
    std::int64_t rummyPrizePool = 0;

protected:
    void appendStateText(kel::base::CStringUtf8& s) const;
    bool stateEquals(const CTableInfoState& other) const;
};

// The group activities a table belongs to: a bit set and a set of ids.
class CTableInfoGroupActivity {
public:
    static constexpr std::uint32_t groupActivityBitCount() { return 32; }

    virtual void write(COutStream& out) const;
    // Replaces both the bits and the ids.
    virtual void read(CInStream& in);
    virtual std::uint32_t size() const;
    virtual kel::base::CStringUtf8 toString() const;
    virtual ~CTableInfoGroupActivity() = default;

    bool operator==(const CTableInfoGroupActivity& other) const {
        return gaFlags == other.gaFlags && gactivities == other.gactivities;
    }
    bool operator!=(const CTableInfoGroupActivity& other) const { return !(*this == other); }

    bool hasGroupActivity(std::uint32_t bit) const { return (gaFlags >> (bit % 32)) & 1u; }
    // A value above 32 raises kel::base::ELogicError "Wrong group activity value".
    void setGroupActivity(std::uint32_t value);
    void clearGroupActivityFlags() { gaFlags = 0; }
    void addGroupActivityId(std::uint32_t id) { gactivities.insert(id); }
    bool containsGroupActivityId(std::uint32_t id) const { return gactivities.count(id) != 0; }
    void clearGroupActivityIds() { gactivities.clear(); }

    std::uint32_t gaFlags = 0;
    std::set<std::uint32_t> gactivities;

protected:
    void appendGroupText(kel::base::CStringUtf8& s) const;
};

// One table of the lobby: permanent part, state part and group activities, with a change state
// (2 = unchanged: only the id travels and a read keeps everything else).
class CTableInfo : public CTableInfoGroupActivity,
                   public CTableInfoPermanent,
                   public CTableInfoState {
public:
    static constexpr std::int32_t kUnchanged = 2;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    // changeState does not take part.
    bool operator==(const CTableInfo& other) const;
    bool operator!=(const CTableInfo& other) const { return !(*this == other); }

    // Club fields back to 0 / false, clubResumeStamp to the zero text.
    void clearClubState();
    // A mixed game shows as game '#' with fixed pot.
    void applyMixedGameType();

    std::int32_t changeState = 1;
};

// The ids in ascending order in decimal, separator between two.
kel::base::CStringUtf8 joinUnsignedSet(const std::set<std::uint32_t>& ids,
                                       const kel::base::CStringUtf8& separator);

}  // namespace Zevaz
