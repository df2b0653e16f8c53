#include "protocol/records/FeatureTranslationRecords.h"

#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "protocol/records/ConverterText.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

// ---- CPlayerInfoLight

void CPlayerInfoLight::write(COutStream& out) const {
    putU32(out, id);
    putVarU32(out, avatar);
    putText(out, nick);
}

void CPlayerInfoLight::read(CInStream& in) {
    id = getU32(in);
    avatar = getVarU32(in);
    getText(in, nick);
}

std::uint32_t CPlayerInfoLight::size() const {
    return 4 + sizeVarU32(avatar) + sizeText(nick);
}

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

void CPlayerFeatureInfo::write(COutStream& out) const {
    putU32(out, plr);
    putLetter(out, FT);
    putFlag(out, on);
    putText(out, exp);
    putU32(out, expc);
    putText(out, icon);
    putU32(out, param);
}

void CPlayerFeatureInfo::read(CInStream& in) {
    plr = getU32(in);
    FT = getLetter(in);
    on = getFlag(in);
    getText(in, exp);
    expc = getU32(in);
    getText(in, icon);
    param = getU32(in);
}

std::uint32_t CPlayerFeatureInfo::size() const {
    return 14 + sizeText(exp) + sizeText(icon);
}

CStringUtf8 CPlayerFeatureInfo::toString() const {
    CStringUtf8 s(256);
    s.append("CPlayerFeatureInfo( ");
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

void CTournamentFuturePrizeDistribution::write(COutStream& out) const {
    putU32(out, playersFrom);
    putU32(out, playersTo);
    putU32(out, numPrizePlaces);
    putU32(out, numTicketPlacesFrom);
    putU32(out, numTicketPlacesTo);
}

void CTournamentFuturePrizeDistribution::read(CInStream& in) {
    playersFrom = getU32(in);
    playersTo = getU32(in);
    numPrizePlaces = getU32(in);
    numTicketPlacesFrom = getU32(in);
    numTicketPlacesTo = getU32(in);
}

std::uint32_t CTournamentFuturePrizeDistribution::size() const {
    return 20;
}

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

void CTranslation::write(COutStream& out) const {
    putText(out, key);
    putText(out, text);
}

void CTranslation::read(CInStream& in) {
    getText(in, key);
    getText(in, text);
}

std::uint32_t CTranslation::size() const {
    return sizeText(key) + sizeText(text);
}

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
