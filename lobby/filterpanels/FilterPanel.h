#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/button/Button.h"
#include "lobby/filters/Filters.h"

namespace Zevaz {
struct CMiniConfigValues;
}
namespace Zevaz::cdm {
class IDataModelBasics;
}
namespace Zevaz::gui {
class CSkinLS;
}

namespace Zevaz::forms {

// What the lobby hands every filter bar and combined panel: the edited filter (not owned), the
// game types the lists offer (not owned) and the change callback. The operations that read or
// write the filter do nothing while it is null.
class IFilterPanel : public scl::IButtonEvents {
public:
    using FilterChanged = std::function<void(utils::TTFilter*)>;

    explicit IFilterPanel(FilterChanged changed) : onFilterChanged(std::move(changed)) {}
    ~IFilterPanel() override = default;
    IFilterPanel(const IFilterPanel&) = delete;
    IFilterPanel& operator=(const IFilterPanel&) = delete;

    // Criteria the panel edits with its own controls; the lobby writes the others itself.
    virtual bool ownsStakesCriterion() const { return false; }
    virtual bool ownsSubTypeCriterion() const { return false; }
    virtual bool ownsNameCriterion() const { return false; }
    virtual bool ownsCurrencyCriterion() const { return true; }
    // Redraws every control from the filter.
    virtual void refreshFromFilter() = 0;

    void setFilter(utils::TTFilter* newFilter) {
        filter = newFilter;
        refreshFromFilter();
    }
    void setOfferedGameTypes(const std::vector<std::int32_t>* gameTypes) {
        offeredGameTypes = gameTypes;
        refreshFromFilter();
    }

    utils::TTFilterTables* tablesFilter() const {
        return dynamic_cast<utils::TTFilterTables*>(filter);
    }
    utils::TTFilterTournaments* tournamentsFilter() const {
        return dynamic_cast<utils::TTFilterTournaments*>(filter);
    }
    bool isTablesFilter() const { return tablesFilter() != nullptr; }
    bool isTournamentsFilter() const { return tournamentsFilter() != nullptr; }
    bool isSitAndGoFilter() const {
        return dynamic_cast<utils::TTFilterSitAngGoTournaments*>(filter) != nullptr;
    }
    bool isSpinAndGoFilter() const {
        return dynamic_cast<utils::TTFilterSpinAndGoTournaments*>(filter) != nullptr;
    }

    utils::TTFilter* filter = nullptr;
    const std::vector<std::int32_t>* offeredGameTypes = nullptr;
    FilterChanged onFilterChanged;
};

// Notification kinds that announce a changed lobby filter to every window.
constexpr std::int32_t kTablesFilterChanged = 63;
constexpr std::int32_t kTournamentsFilterChanged = 64;

// Posts a kind without parameters on the model's queue (nothing without a model).
void postFilterNotification(cdm::IDataModelBasics* basics, std::int32_t kind);
// The filter's active flag recomputed, then the filter saved.
void storeFilter(utils::TTFilter& filter);
// The model's client configuration values; the built-in defaults without a model.
CMiniConfigValues configValues(const cdm::IDataModelBasics* basics);
// The table sizes the room allows, read at each use (the room's configuration may come after the
// panel was made); the built-in default without a model.
std::vector<std::uint32_t> allowedTableSeats(const cdm::IDataModelBasics* basics);

// One value of a criterion and the key of its text.
struct CValueTextDef {
    std::int32_t value;
    const char* key;
};

// A criterion set as a summary: its values in ascending order, each text appended with ", "
// in front once the summary is not empty; an empty set gives emptyKey's text. Values without
// a text give an empty piece.
kel::base::CStringUtf8 summaryText(const std::vector<std::int64_t>& values, const char* emptyKey,
                                   const std::function<kel::base::CStringUtf8(std::int64_t)>& text,
                                   const gui::CSkinLS& texts);
template <class Set>
kel::base::CStringUtf8 summaryOf(const Set& set, const char* emptyKey,
                                 const std::function<kel::base::CStringUtf8(std::int64_t)>& text,
                                 const gui::CSkinLS& texts) {
    return summaryText(std::vector<std::int64_t>(set.begin(), set.end()), emptyKey, text, texts);
}
// The localized key of a value in the table; empty for a value it lacks.
kel::base::CStringUtf8 valueText(const std::vector<CValueTextDef>& defs, std::int64_t value,
                                 const gui::CSkinLS& texts);
// The localized format with every "%1" replaced.
kel::base::CStringUtf8 formatKey(const gui::CSkinLS& texts, const char* key,
                                 const kel::base::CStringUtf8& arg);
// The display texts of game-type letters in ascending order, or the "any" text.
kel::base::CStringUtf8 gameTypesSummary(const utils::TTFilter* filter, const gui::CSkinLS& texts);
// The currency caption of a bar: play money for 0, else the money type's display text.
kel::base::CStringUtf8 currencySummary(const utils::TTFilter* filter, const gui::CSkinLS& texts);

// The money-type letters the client knows, in the fixed order the currency panels walk.
const std::vector<std::int32_t>& moneyTypeLetterSet();

}  // namespace Zevaz::forms
