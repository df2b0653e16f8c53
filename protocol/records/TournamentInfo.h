/*
 * Models a tournament as three nested records, a list entry, a detailed form and an inter-server
 * cache form, each deriving from the one before and adding fields. Writing, reading, sizing and
 * dump text are virtual, so a reference to the list entry handles the whole object, while
 * comparison goes by the static type. The fields are public and unchecked, so the money and re-buy
 * methods work on whatever a read or a caller left in them. Within a record, write and read must
 * agree on fields and order, because CHolder::copyFrom also copies by writing and reading back.
 */
#pragma once

#include <cstdint>
#include <set>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// One tournament of the lobby lists. With change state 2 only the id and the change state
// travel, and a read leaves every other field as it was.
class CTournamentInfo : public ISerializable {
public:
    static constexpr std::int32_t kUnchanged = 2;

    // Single bits, to be tested with &: the values are 64 and 256, so flags of 320 carry both.
    enum Flag : std::uint32_t {
        kSatellite = 1u << 6,
        kSpecialPrize = 1u << 8,
    };

    void write(COutStream& out) const override;
    // Reads in place. A body that is too short raises part-way, and fields taken before that may
    // already hold new values, so a caller that must keep the old record reads into another one.
    void read(CInStream& in) override;
    // Depends on changeState, since an unchanged record is shorter. CSelfHolder passes this number
    // on and CHolder::copyFrom reserves by it, so it has to match what write appends.
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;
    virtual kel::base::CStringUtf8 fieldsToString() const;

    // Every field but changeState.
    bool operator==(const CTournamentInfo& other) const;
    // Not virtual: two detailed records compared through base references are equal as soon as
    // their base fields agree.
    bool operator!=(const CTournamentInfo& other) const { return !(*this == other); }

    // maxPl for tournament type 'G', else the registered entries.
    std::uint32_t entrantBasis() const;
    std::int64_t nominalPrizePool() const;
    std::int64_t totalKnockoutBounty() const;
    std::int64_t entryFeeShare() const;
    std::int64_t entryFeeRest() const;

    std::uint32_t id = 0;
    // Starts at 1, not kUnchanged, so a fresh record travels in full. Equal records may still
    // differ in wire length, as comparison ignores this field.
    std::int32_t changeState = 1;
    kel::base::CStringUtf8 name;
    // Letter codes are kept as 32-bit numbers: 'A' is stored as 65 and compares directly with a
    // character literal.
    std::int32_t state = 'A';
    kel::base::CStringUtf8 start;
    std::int64_t buyIn = 0;
    // Signed, and -1 until assigned. Multiplied by an unsigned 32-bit count it stays signed in 64
    // bits: 3 times -1 gives -3, not a huge number.
    std::int64_t entryFee = -1;
    std::uint32_t numRegistered = 0;
    std::uint32_t numPlayers = 0;
    std::int32_t GT = 'H';
    std::int32_t MT = 'P';
    std::uint32_t speed = 5;
    std::int32_t PT = 'F';
    std::int32_t TT = 'S';
    std::uint32_t maxPl = 0;
    std::uint32_t tournamentFlags = 0;
    std::int64_t guaranteedPrizePool = 0;
    std::uint32_t tblSize = 6;
    std::uint32_t numPlayersWithTickets = 0;
    std::uint32_t numPlayersNotParticipated = 0;
    std::uint32_t numPlayersKicked = 0;
    std::int32_t prizeDistribution = 'T';
    std::int32_t entryFeeMoneyType = 'P';
    std::uint32_t entryFeeSharePercent = 0;
    // putLE accepts neither a bool, for which std::make_unsigned has no form, nor a double, so
    // such fields need a conversion or another codec.
    bool playerRegistered = false;
    bool playerReEntryPossible = false;
    kel::base::CStringUtf8 grantTicketTName;
    std::int32_t entryMethod = 'M';
    kel::base::CStringUtf8 colorMark;
    std::uint32_t grantTicketTId = 0;
    std::uint32_t lvlTime = 300;
    kel::base::CStringUtf8 style;
    bool bnty_useKnockout = false;
    std::int64_t bnty_knockoutValue = 0;
    bool bnty_useProgressiveKnockout = false;
    double bnty_progressiveKnockoutPart = 0.0;
    bool bnty_useBounty = false;
    std::int64_t bnty_bountyValue = 0;
    bool bnty_useBountyPro = false;
    std::int64_t bnty_bountyProValue = 0;
    std::int32_t bnty_MoneyType = 'P';
    std::uint32_t maxEntries = 1;
    std::uint32_t entryUnionNumPlayers = 18;
    std::uint32_t fastFoldOccupancy = 10;
    std::uint32_t fastFoldMinPlayers = 2;
    std::uint32_t fastFoldFinalStageNumPlayers = 18;
    std::uint32_t reEntryTimeLimit = 0;
    std::uint32_t gameServerId = 0;
    // Sorted and unique: inserting 7, 3, 7 leaves 3, 7, and the order of insertion does not affect
    // equality.
    std::set<std::uint32_t> groupActivities;
    kel::base::CStringUtf8 mixedGameTypeName;
    // One byte, unlike the letter codes held as int32_t. putLE takes its width from its argument
    // type, so widening a field passed to it would turn 1 byte into 4.
    char ipRestrictionMode = '_';
    char gpsRestrictionMode = '_';
    char chineseContinuousPlay = '_';
    bool needClubOwnerConfirm = false;
    std::uint32_t club = 0;
    std::int64_t clubBuyinCommission = 0;

protected:
    virtual const char* classLabel() const { return "CTournamentInfo( "; }
};

// The tournament shown in detail: levels, re-buys, add-ons, second prize, prize tables.
class CTournamentInfoEx : public CTournamentInfo {
public:
    // Has to be spelled out because the constructor below suppresses the implicit one, and holders
    // value-initialise their record.
    CTournamentInfoEx() = default;
    // The base record copied, every extended field at its default.
    explicit CTournamentInfoEx(const CTournamentInfo& base);

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 fieldsToString() const override;

    bool operator==(const CTournamentInfoEx& other) const;
    // Redeclared so that *this has the detailed type; the inherited operator would run the base
    // comparison and miss a difference in seatTime, for example.
    bool operator!=(const CTournamentInfoEx& other) const { return !(*this == other); }

    // Never below 0 before the extra buy-in and the guarantee are applied.
    std::int64_t prizePool() const;
    std::int64_t distributablePrizePool() const;
    bool exceedsGuarantee() const;
    std::int64_t totalStartingChips() const;
    // Kind 'R' re-buy, '2' double re-buy, 'A' add-on.
    std::int64_t rebuyChips(std::int32_t kind) const;
    std::int64_t rebuyFeeFor(std::int32_t kind) const;
    // A zero chips amount gives 0.
    std::int64_t rebuyCost(std::int32_t kind) const;
    std::int64_t addonCostForChips(std::int64_t chips) const;
    std::int64_t rebuyCostForChips(std::int64_t chips) const;

    std::uint32_t lvl = 0;
    kel::base::CStringUtf8 le;
    std::uint32_t seatTime = 90;
    std::uint32_t playTime = 1800;
    std::uint32_t brTime = 240;
    std::uint32_t regPeriod = 0;
    std::uint32_t minPlrs = 2;
    std::int64_t startFunds = 100000;
    kel::base::CStringUtf8 regDate;
    std::uint32_t extraCount = 0;
    std::uint32_t extraValue1 = 0;
    std::uint32_t ticketQuantity = 1;
    std::uint32_t extraValue2 = 0;
    std::uint32_t extraVarValue = 0;
    std::int32_t secondPrizeMoneyType = 'P';
    std::int64_t secondPrizeAmount = 0;
    std::uint32_t secondPrizePlaces = 0;
    kel::base::CStringUtf8 extraText;
    std::int32_t secondPrizeKind = 'S';
    bool requirePlayerTag = false;
    kel::base::CStringUtf8 tag;
    std::int64_t levelsFirstValue = 0;
    std::uint32_t levelsGrowthFactor = 0;
    std::uint32_t numRebuyAllowed = 0;
    std::uint32_t rebuyTimeLimit = 0;
    std::int64_t rebuyHiChipsAmountThreshold = 0;
    std::int64_t rebuyChipsAmount = 0;
    std::int64_t rebuyChipsCost = 0;
    std::uint32_t addonTimeLimit = 0;
    std::int64_t addonChipsAmount = 0;
    std::int64_t addonChipsCost = 0;
    std::int64_t extraBuyIn = 0;
    std::int64_t virtualPrizePool = 0;
    std::uint32_t numberOfRebuyMade = 0;
    std::uint32_t numberOfAddonMade = 0;
    std::uint32_t lateRegistrationTimeLimit = 0;
    // Starts as a space (32), whereas sharedPrizeType and playingTimeoutPrizeType start as '_'
    // (95), so one test for the starting letter does not fit all three.
    std::int32_t ticketDistribution = ' ';
    std::int64_t ticketPrice = 0;
    kel::base::CStringUtf8 prizeTableName{"Default"};
    kel::base::CStringUtf8 specialPrizeDescription;
    std::int32_t sharedPrizeType = '_';
    std::int32_t playingTimeoutPrizeType = '_';
    std::uint32_t ownerId = 0;
    std::uint32_t ownerGuaranteedPrizeTransactionId = 0;
    std::uint32_t ownerPrize2TransactionId = 0;
    bool finishLRAfterFPLT = true;
    bool finishLRAfterBubble = false;
    std::uint32_t templateTournamentId = 0;
    kel::base::CStringUtf8 lstBegDate;
    // Signed, unlike lvlTime or seatTime: combined with a uint32_t, a value of -1 would turn into
    // 4294967295.
    std::int32_t lstEndDuration = 0;
    std::int32_t lstCancelDuration = 0;
    std::int64_t shadowCopyPrizePool = 0;
    std::int64_t spinTotalPrizeAmount = 0;
    // Starts at -1, outside any index range; check for a negative value before indexing, as
    // conversion to std::size_t makes it enormous.
    std::int32_t spinSelectedPrizeItemIndex = -1;
    std::int64_t rebuyFee = 0;
    std::int64_t addonFee = 0;
    kel::base::CStringUtf8 levelTableName{"Default"};
    std::int64_t bountyPrizePool = 0;

protected:
    const char* classLabel() const override { return "CTournamentInfoEx( "; }
    bool extendedEquals(const CTournamentInfoEx& other) const;
};

// The extended record of the inter-server tournament cache, with the original time stamps.
class CInterserverTournamentsCacheTournamentInfoEx : public CTournamentInfoEx {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 fieldsToString() const override;

    bool operator==(const CInterserverTournamentsCacheTournamentInfoEx& other) const;
    bool operator!=(const CInterserverTournamentsCacheTournamentInfoEx& other) const {
        return !(*this == other);
    }

    // The stamps are plain text, so comparing them follows time order only if their format does.
    kel::base::CStringUtf8 originalStartDate;
    kel::base::CStringUtf8 originalCreatedStamp;
    kel::base::CStringUtf8 originalStartedStamp;
    kel::base::CStringUtf8 originalEndedStamp;

protected:
    const char* classLabel() const override {
        return "CInterserverTournamentsCacheTournamentInfoEx( ";
    }
};

// Whether the room takes a registration back in a tournament of this state letter. It does so
// only while the tournament registers; from seating on (and once it is over) the entry stays,
// so nothing may offer to unregister from it.
bool mayUnregisterInState(std::int32_t state);

}  // namespace Zevaz
