#pragma once

#include "lobby/filterpanels/CombinedPanels.h"
#include "lobby/filters/Filters.h"

namespace Zevaz::forms {

// The cash hands' filter above the hand history window's cash grid: the lobby's combined
// filter panel over a filter of its own, kept under the settings section "HandHistory".
class CHandHistoryFilterCombinedPanel : public CFilterCombinedPanelBase {
public:
    // layoutPath: empty for "/handhistory_filter_panel".
    CHandHistoryFilterCombinedPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                    FilterChanged changed, LayoutChanged expandedChanged,
                                    const kel::base::CStringUtf8& layoutPath);

    kel::base::CStringUtf8 getLayoutPath() const override;
    void loadLayout() override;

    // How far the cash grid moves when the panel opens or closes: the band of its lists.
    int expansionHeight() const { return groupOffset(); }
    utils::TTFilter& ownFilter() { return m_filter; }

private:
    kel::base::CStringUtf8 m_layoutPath;
    utils::TTFilter m_filter{"HandHistory", false, '_', false};
};

}  // namespace Zevaz::forms
