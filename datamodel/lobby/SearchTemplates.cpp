/*
 * Builds the semicolon-separated texts that describe a wanted table for play now. The short form
 * names a template table; the full form is assembled part by part, leaving out optional criteria
 * that are not set. The order of the parts is fixed by the order of the calls.
 */
#include "datamodel/lobby/SearchTemplates.h"

#include <string>

#include "config/converters/EnumConverters.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;

namespace {

void addPart(std::string& out, const char* key, const std::string& value) {
    out.append(key).append("=").append(value).append(";");
}

template <class Container, class ToText>
std::string joined(const Container& values, ToText toText) {
    std::string out;
    for (const auto& value : values) {
        // A comma goes before each item but the first, so {2, 6, 9} becomes "2,6,9".
        if (!out.empty())
            out.push_back(',');
        out.append(toText(value));
    }
    return out;
}

std::string number(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

CStringUtf8 composePlayNowTemplate(std::uint32_t tableId, char moneyType, std::int64_t playerCash,
                                   const CStringUtf8& sortBy) {
    // Widening the letter to an integer writes its code: 'P' appears as 80. Unlike the full
    // template, this text has no closing semicolon.
    std::string out = "TemplateTableId=" + std::to_string(tableId) +
                      ";PossibleMoneyTypes=" + number(moneyType) +
                      ";PlayerCash=" + number(playerCash) + ";SortBy=" + sortBy.c_str();
    return CStringUtf8(out.c_str());
}

CStringUtf8 composeTableSearchTemplate(const CTableSearch& search, std::int64_t playerCash) {
    const char moneyType = search.moneyType == '_' ? 'P' : search.moneyType;
    std::string out;
    addPart(out, "PossibleMoneyTypes", number(moneyType));
    addPart(out, "FixedBuyIns", number(search.fixedBuyIn));
    addPart(out, "MinBuyIns", "0");
    addPart(out, "MaxBuyIns", "0");
    // The stake and its money type are written as a pair or not at all.
    if (search.baseStake > 0) {
        addPart(out, "BaseStakes", number(search.baseStake));
        addPart(out, "BaseStakesMoneyTypes", number(moneyType));
    }
    addPart(out, "PlayerCash", number(playerCash));
    if (!search.potTypes.empty()) {
        // Pot types are written as the converter's text, not as numbers.
        addPart(out, "PotTypes", joined(search.potTypes, [](std::int32_t potType) {
                    return std::string(potTypeConverter().byValue(potType).text.c_str());
                }));
    }
    if (!search.allowedSeats.empty())
        addPart(out, "TableAllowedSeats", joined(search.allowedSeats, number));
    // Zero is a real value here and is written; only negatives are left out.
    if (search.minPlayers >= 0)
        addPart(out, "MinPlayers", number(search.minPlayers));
    if (search.bbMultiplier != 0)
        addPart(out, "BuyInBBMultiplier", number(search.bbMultiplier));
    if (!search.gameTypes.empty())
        addPart(out, "GameTypes", joined(search.gameTypes, number));
    if (search.numberOfTables >= 0)
        addPart(out, "NumberOfTables", number(search.numberOfTables));
    if (!search.sortBy.isEmpty())
        addPart(out, "SortBy", search.sortBy.c_str());
    return CStringUtf8(out.c_str());
}

}  // namespace Zevaz::cdm
