#pragma once

#include "lobby/filterpanels/FilterBars.h"

namespace Zevaz::forms {

// The filter bar of the lobby's special tables sections: the cash tables bar's controls over
// the tables filter, laid out at a node of its own.
class CSpecialSectionFilterPanel : public CFilterBarBase {
public:
    CSpecialSectionFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                               const CCurrencySources& currency, FilterChanged changed)
        : CFilterBarBase(dataModel, pump, currency, std::move(changed), definition()) {}

    static const CFilterBarDef& definition();
};

}  // namespace Zevaz::forms
