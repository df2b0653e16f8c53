/*
 * Turns filter state into the text shown for it, and handles saving a filter, posting
 * notifications and reading client configuration. The functions keep no state between calls; the
 * only shared data is one constant letter list. Text comes from the skin texts the caller passes
 * in, except for the money types that the converter names. A null data model or filter pointer is
 * accepted throughout and leads to no action, default configuration values or an empty text.
 */
#include "lobby/filterpanels/FilterPanel.h"

#include <memory>

#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "dialogs/texts/SkinLS.h"
#include "game/format/Placeholders.h"
#include "lobby/filters/JoinToString.h"
#include "lobby/lists/ListPresentation.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

void postFilterNotification(cdm::IDataModelBasics* basics, std::int32_t kind) {
    if (basics)
        basics->postNotification(std::make_unique<cdm::CNotification>(kind));
}

// The active flag is recomputed first, so it already matches the criteria when save() runs.
void storeFilter(utils::TTFilter& filter) {
    filter.active = filter.isActive();
    filter.save();
}

CMiniConfigValues configValues(const cdm::IDataModelBasics* basics) {
    return basics ? basics->clientConfig().values() : CMiniConfigValues();
}

// Without a data model the seats come from a default-constructed CMiniConfigValues, the same
// fallback as in configValues.
std::vector<std::uint32_t> allowedTableSeats(const cdm::IDataModelBasics* basics) {
    return basics ? basics->clientConfig().allowedSeats(0) : CMiniConfigValues().TableAllowedSeats;
}

// An empty list means no restriction is listed, so it gives the emptyKey text, not an empty
// string. Otherwise the values keep their order in the vector and duplicates are not removed: 2, 6
// become text(2), then text(6), with ", " as the separator.
CStringUtf8 summaryText(const std::vector<std::int64_t>& values, const char* emptyKey,
                        const std::function<CStringUtf8(std::int64_t)>& text,
                        const gui::CSkinLS& texts) {
    if (values.empty())
        return texts.getString(emptyKey);
    CStringUtf8 result;
    for (std::int64_t value : values)
        utils::detail::appendJoined(result, ", ", text(value));
    return result;
}

CStringUtf8 valueText(const std::vector<CValueTextDef>& defs, std::int64_t value,
                      const gui::CSkinLS& texts) {
    // The first matching entry wins, so the order of defs matters if a value occurs twice.
    for (const CValueTextDef& def : defs)
        if (def.value == value)
            return texts.getString(def.key);
    // A value with no entry gives an empty string, not an error.
    return {};
}

CStringUtf8 formatKey(const gui::CSkinLS& texts, const char* key, const CStringUtf8& arg) {
    return formatWithArg1(texts.getString(key), arg);
}

// A null filter gives an empty text, which differs from the chk-any key passed on for a filter
// without game types.
CStringUtf8 gameTypesSummary(const utils::TTFilter* filter, const gui::CSkinLS& texts) {
    if (!filter)
        return {};
    return summaryOf(
        filter->gameTypes, "dlg.tournament-game-type-panel.chk-any",
        [&texts](std::int64_t letter) {
            return utils::listGameName(static_cast<std::int32_t>(letter), texts);
        },
        texts);
}

CStringUtf8 currencySummary(const utils::TTFilter* filter, const gui::CSkinLS& texts) {
    if (!filter)
        return {};
    // 0 and '_' must be handled before the converter lookup, as they have skin texts of their own;
    // 'T', for example, passes both tests and gets the converter's text.
    if (filter->moneyType == 0)
        return texts.getString("dlg.tables-filter-panel.btn-play-money");
    // '_' stands for every money type.
    if (filter->moneyType == '_')
        return texts.getString("dlg.tables-view-filter.currency-filter-all");
    return moneyTypeConverter().byValue(filter->moneyType).text;
}

// Built on the first call and shared by later ones, so the returned reference stays usable after
// the call. The list includes '_' but not 0, the play-money value in currencySummary.
const std::vector<std::int32_t>& moneyTypeLetterSet() {
    static const std::vector<std::int32_t> letters = {'_', 'T', 'R', 'f', 'g', 'h', 'i', 'j',
                                                      'k', 'l', 'm', 'n', 'o', 'q', 's', 'u',
                                                      'v', 'w', 'P', 'A', 'B', 'C', 'D', 'E'};
    return letters;
}

}  // namespace Zevaz::forms
