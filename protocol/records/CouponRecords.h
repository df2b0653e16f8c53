/*
 * Declares plain data records that travel through streams, each a set of public fields behind the
 * ISerializable interface. A record is built with default values, then its fields are assigned
 * directly or filled by read, and it can be written, sized or dumped at any time. Nothing checks a
 * value when it is assigned. Three of the records also split their dump into a virtual
 * fieldsToString, which toString wraps in a label.
 */
#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

class CTournamentPrizeScheme : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t id = 0;
    kel::base::CStringUtf8 name;
};

class CCouponInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;
    // Virtual so that a derived record can extend the field text and still be printed by the
    // inherited toString.
    virtual kel::base::CStringUtf8 fieldsToString() const;

    std::uint32_t id = 0;
    std::int64_t value = 0;
    std::int32_t type = 'S';
    // A date kept as text, empty until it is set or read.
    kel::base::CStringUtf8 expDate;
    std::uint32_t plId = 0;
    bool used = false;
};

// The money returned to one player entry of a tournament.
class CBuyInAndEntryFeeReturn : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t playerId = 0;
    // Streamed through u8 although it is 32 bits wide here, so keep it within 0 to 255.
    std::uint32_t plEntryIdx = 0;
    std::int64_t buyIn = 0;
    std::int64_t entryFee = 0;
    std::uint32_t entryFeeTransactionId = 0;
    std::uint32_t secondEntryFeeTransactionId = 0;
    std::int64_t bnty_knockoutValue = 0;
    std::int64_t extraBuyIn = 0;
    std::int64_t rebuyFee = 0;
    std::int64_t addonFee = 0;
};

class CTournamentPlayerSeatedDown : public ISerializable {
public:
    // Declared explicitly because the constructor below would otherwise suppress it, and read
    // needs an existing object to fill.
    CTournamentPlayerSeatedDown() = default;
    // All three arguments have the same type, so swapped ones still compile; the order is table,
    // player, entry.
    CTournamentPlayerSeatedDown(std::uint32_t table, std::uint32_t player, std::uint32_t entry)
        : tableId(table), playerId(player), playerEntryIdx(entry) {}

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t tableId = 0;
    std::uint32_t playerId = 0;
    std::uint32_t playerEntryIdx = 0;
};

class CTournamentGroupActivityAssignementInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    // id takes part too, so two records that link the same tournament and activity under different
    // ids are unequal. A field added to the class must be added here, or changes to it go
    // unnoticed.
    bool operator==(const CTournamentGroupActivityAssignementInfo& o) const {
        return id == o.id && tournamentId == o.tournamentId &&
               groupActivityId == o.groupActivityId && archived == o.archived;
    }
    // Built on == so that the two can never disagree.
    bool operator!=(const CTournamentGroupActivityAssignementInfo& o) const {
        return !(*this == o);
    }

    std::uint32_t id = 0;
    std::uint32_t tournamentId = 0;
    std::uint32_t groupActivityId = 0;
    bool archived = false;
};

// What a player may do with one object of a group activity.
class CPlayerGroupAssignment : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;
    virtual kel::base::CStringUtf8 fieldsToString() const;

    std::uint32_t playerId = 0;
    std::uint32_t objectId = 0;
    bool canObserve = false;
    bool canPlay = false;
};

class CClubMembershipInviteInfo : public ISerializable {
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;

    std::uint32_t id = 0;
    std::uint32_t clubId = 0;
    std::uint32_t playerId = 0;
    // Nothing here ties the two flags together, so code that depends on a decision has to look at
    // both.
    bool reviewed = false;
    bool accepted = false;
    kel::base::CStringUtf8 comment;
    kel::base::CStringUtf8 inviteTimestamp;
    kel::base::CStringUtf8 decisionTimestamp;
};

// One feature switched on or off for a club.
class CClubFeatureInfo : public ISerializable {
public:
    // Needed for exp alone, whose start value comes from a function; the other fields rely on
    // their initialisers.
    CClubFeatureInfo();

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    kel::base::CStringUtf8 toString() const override;
    virtual kel::base::CStringUtf8 fieldsToString() const;

    std::uint32_t clb = 0;
    // Dumped as a key from clubFeatureTypeConverter, not as the raw letter, unlike
    // CCouponInfo::type.
    std::int32_t FT = 'X';
    bool on = false;
    kel::base::CStringUtf8 exp;
    std::uint32_t expc = 0;
    std::uint32_t lvl = 0;
    std::uint32_t lcmmgr = 0;
    std::uint32_t lcmmbr = 0;
    bool latcu = false;
    bool latju = false;
};

}  // namespace Zevaz
