/*
 * Sends four small records to and from the wire and prints them as text: a player found by nick, a
 * player feature, a prize band and a translation. One template per record names the fields in wire
 * order, and the macro expands write, read and size from it, so an edit there changes all three
 * together. The toString methods are written out by hand, so a new field needs its own line there.
 */
#include "protocol/records/FeatureTranslationRecords.h"

#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "protocol/records/ConverterText.h"
#include "protocol/records/FieldIo.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

// R stays open because write and size pass a const record and read passes a mutable one. The id
// takes a fixed 4 bytes; avatar takes as many as its value needs.
template <class R, class IO>
void lightFields(R& r, IO& io) {
    io.u32(r.id);
    io.varU32(r.avatar);
    io.text(r.nick);
}

// FT is held in 32 bits but travels as one signed byte, so a code outside -128 to 127 would come
// back changed.
template <class R, class IO>
void featureFields(R& r, IO& io) {
    io.u32(r.plr);
    io.letter(r.FT);
    io.flag(r.on);
    io.text(r.exp);
    io.u32(r.expc);
    io.text(r.icon);
    io.u32(r.param);
}

// Five fixed 4-byte fields, so size() gives 20 whatever the values.
template <class R, class IO>
void futurePrizeFields(R& r, IO& io) {
    io.u32(r.playersFrom);
    io.u32(r.playersTo);
    io.u32(r.numPrizePlaces);
    io.u32(r.numTicketPlacesFrom);
    io.u32(r.numTicketPlacesTo);
}

template <class R, class IO>
void translationFields(R& r, IO& io) {
    io.text(r.key);
    io.text(r.text);
}

}  // namespace

// ---- CPlayerInfoLight

VZ_RECORD_FIELDS_IO(CPlayerInfoLight, lightFields)

CStringUtf8 CPlayerInfoLight::toString() const {
    CStringUtf8 s(256);
    s.append("CPlayerInfoLight( id=");
    appendUInt(s, id);
    s.append(", avatar=");
    appendUInt(s, avatar);
    s.append(", nick=");
    s.append(nick);
    s.append(" )");
    return s;
}

// ---- CPlayerFeatureInfo

CPlayerFeatureInfo::CPlayerFeatureInfo() : exp(zeroDateTime()) {}

VZ_RECORD_FIELDS_IO(CPlayerFeatureInfo, featureFields)

CStringUtf8 CPlayerFeatureInfo::toString() const {
    CStringUtf8 s(256);
    s.append("CPlayerFeatureInfo( ");
    // A virtual call, so a subclass that overrides fieldsToString changes this dump without a
    // toString of its own.
    s.append(fieldsToString());
    s.append(" )");
    return s;
}

CStringUtf8 CPlayerFeatureInfo::fieldsToString() const {
    CStringUtf8 s(256);
    s.append("plr=");
    appendUInt(s, plr);
    s.append(", FT=");
    appendConverterKey(s, playerFeatureTypeConverter(), FT);
    s.append(", on=");
    appendFlagNumber(s, on);
    s.append(", exp=");
    s.append(exp);
    s.append(", expc=");
    appendUInt(s, expc);
    s.append(", icon=");
    s.append(icon);
    s.append(", param=");
    appendUInt(s, param);
    return s;
}

// ---- CTournamentFuturePrizeDistribution

VZ_RECORD_FIELDS_IO(CTournamentFuturePrizeDistribution, futurePrizeFields)

CStringUtf8 CTournamentFuturePrizeDistribution::toString() const {
    CStringUtf8 s(256);
    s.append("CTournamentFuturePrizeDistribution(");
    const struct {
        const char* label;
        std::uint32_t value;
    } fields[] = {{"playersFrom", playersFrom},
                  {"playersTo", playersTo},
                  {"numPrizePlaces", numPrizePlaces},
                  {"numTicketPlacesFrom", numTicketPlacesFrom},
                  {"numTicketPlacesTo", numTicketPlacesTo}};
    // The comma follows every entry, the last included: a band from 1 to 9 starts
    // "playersFrom=1,playersTo=9," and the dump ends in ",)".
    for (const auto& f : fields) {
        s.append(f.label);
        s.append("=");
        appendUInt(s, f.value);
        s.append(",");
    }
    s.append(")");
    return s;
}

// ---- CTranslation

VZ_RECORD_FIELDS_IO(CTranslation, translationFields)

CStringUtf8 CTranslation::toString() const {
    CStringUtf8 s(256);
    s.append("CTranslation( ");
    s.append(key);
    s.append(" := ");
    s.append(text);
    s.append(" )");
    return s;
}

}  // namespace Zevaz
