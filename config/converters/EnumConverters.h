#pragma once

#include <cstddef>
#include <vector>

#include "base/text/StringUtf8.h"
#include "config/converters/ValueTextConverter.h"

namespace kel::base::xml {
class CXmlElem;
}

// The process-wide converters, one per enumeration. They exist (empty) from their
// first use; initEnumConverters installs the built-in items.
enum class EEnumConverter : std::size_t {
    MoneyTransactionType,
    MoneyType,
    PlayerAction,
    GameType,
    GameSpeed,
    TicketScheme,
    TournamentState,
    TournamentType,
    TournamentPrizeDistribution,
    PotType,
    ConfigFileType,
    AnimationType,
    PlayerRate,
    ChineseHandType,
    ChineseNaturalType,
    SharedPrizeType,
    ClubMoneyType,
    PlayerFeatureType,
    ClubFeatureType,
    Count
};

CValueTextConverter& enumConverter(EEnumConverter which);
// The converter registered under name ("GameType", "PlayerFeatureype" ...), or null.
CValueTextConverter* findEnumConverter(const kel::base::CStringUtf8& name);

inline CValueTextConverter& moneyTransactionTypeConverter() {
    return enumConverter(EEnumConverter::MoneyTransactionType);
}
inline CValueTextConverter& moneyTypeConverter() {
    return enumConverter(EEnumConverter::MoneyType);
}
inline CValueTextConverter& playerActionConverter() {
    return enumConverter(EEnumConverter::PlayerAction);
}
inline CValueTextConverter& gameTypeConverter() {
    return enumConverter(EEnumConverter::GameType);
}
inline CValueTextConverter& gameSpeedConverter() {
    return enumConverter(EEnumConverter::GameSpeed);
}
inline CValueTextConverter& ticketSchemeConverter() {
    return enumConverter(EEnumConverter::TicketScheme);
}
inline CValueTextConverter& tournamentStateConverter() {
    return enumConverter(EEnumConverter::TournamentState);
}
inline CValueTextConverter& tournamentTypeConverter() {
    return enumConverter(EEnumConverter::TournamentType);
}
inline CValueTextConverter& tournamentPrizeDistributionConverter() {
    return enumConverter(EEnumConverter::TournamentPrizeDistribution);
}
inline CValueTextConverter& potTypeConverter() {
    return enumConverter(EEnumConverter::PotType);
}
inline CValueTextConverter& configFileTypeConverter() {
    return enumConverter(EEnumConverter::ConfigFileType);
}
inline CValueTextConverter& animationTypeConverter() {
    return enumConverter(EEnumConverter::AnimationType);
}
inline CValueTextConverter& playerRateConverter() {
    return enumConverter(EEnumConverter::PlayerRate);
}
inline CValueTextConverter& chineseHandTypeConverter() {
    return enumConverter(EEnumConverter::ChineseHandType);
}
inline CValueTextConverter& chineseNaturalTypeConverter() {
    return enumConverter(EEnumConverter::ChineseNaturalType);
}
inline CValueTextConverter& sharedPrizeTypeConverter() {
    return enumConverter(EEnumConverter::SharedPrizeType);
}
inline CValueTextConverter& clubMoneyTypeConverter() {
    return enumConverter(EEnumConverter::ClubMoneyType);
}
inline CValueTextConverter& playerFeatureTypeConverter() {
    return enumConverter(EEnumConverter::PlayerFeatureType);
}
inline CValueTextConverter& clubFeatureTypeConverter() {
    return enumConverter(EEnumConverter::ClubFeatureType);
}

// The built-in items of a converter (empty for "PlayerRate").
const std::vector<CValueTextItem>& builtInItems(EEnumConverter which);

// Installs the built-in items into every converter but "PlayerRate".
void initEnumConverters();

// Applies the server's converters XML. All or nothing: every converter is prepared
// first and the new items are swapped in only when all succeeded; a failure leaves
// every converter as it was. A missing "PlayerRate" element empties that converter.
void configureEnumConverters(const kel::base::xml::CXmlElem& root);

// Replaces the "MoneyType" items by the currencies' items (value, alias, name, format)
// followed by the tournament money item {'T', "mt.tour", text of "enum.mt.tour", "%1"}.
void setMoneyTypeItems(std::vector<CValueTextItem> currencyItems);

// Parses the converters XML text (bounded in size and depth) and applies it with
// configureEnumConverters. A parse error raises kel::base::xml::EXmlException, a
// document without a root kel::base::xml::EXmlNullNode; nothing changes then.
void configureEnumConvertersFromText(const kel::base::CStringUtf8& convertersXml);
