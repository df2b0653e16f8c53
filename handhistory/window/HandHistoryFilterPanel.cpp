/*
 * Supplies the lobby's combined filter panel with a filter of its own and a choice of layout. The
 * filter is loaded at construction and handed to the base by address each time the layout is
 * loaded.
 */
#include "handhistory/window/HandHistoryFilterPanel.h"

#include "dialogs/utils/GameTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CHandHistoryFilterCombinedPanel::CHandHistoryFilterCombinedPanel(cdm::CClientDataModel* dataModel,
                                                                 cc::CNotificationPump* pump,
                                                                 FilterChanged changed,
                                                                 LayoutChanged expandedChanged,
                                                                 const CStringUtf8& layoutPath)
    : CFilterCombinedPanelBase(dataModel, pump, std::move(changed), std::move(expandedChanged)),
      m_layoutPath(layoutPath) {
    m_filter.load();
}

CStringUtf8 CHandHistoryFilterCombinedPanel::getLayoutPath() const {
    return m_layoutPath.isEmpty() ? CStringUtf8("/handhistory_filter_panel") : m_layoutPath;
}

void CHandHistoryFilterCombinedPanel::loadLayout() {
    CFilterCombinedPanelBase::loadLayout();
    // The base receives a pointer to a member of this class, which is destroyed before the base's
    // destructor runs, so nothing there may reach through it.
    setFilter(&m_filter);
    setOfferedGameTypes(&utils::gameTypeLetterSet());
}

}  // namespace Zevaz::forms
