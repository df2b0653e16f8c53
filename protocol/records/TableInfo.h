#pragma once

#include <cstdint>
#include <set>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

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
    // Bits of tableFlags that the client reads.
    enum Flag : std::uint32_t {
        kPrivate = 1u << 0,
        kStraddle = 1u << 5,
        kAnonymous = 1u << 6,
        kAllInOrFold = 1u << 10,
        kClubPauseCheck = 1u << 16,
        kJumpMask = (1u << 3) | (1u << 11) | (1u << 12),
    };
    static constexpr std::uint32_t kDefaultFlags = 0x40000;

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
