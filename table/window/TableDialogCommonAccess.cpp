// The common table window's accessors.
#include <memory>
#include <utility>
#include <vector>

#include "table/window/TableDialogCommon.h"
#include "table/window/TableDialogCommonParts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

const cdm::CServerRef& CTableDialogCommon::gameServerRef() const {
    return m_gameServer;
}

// Redraws the stakes texts first and tells the level announcement after it. Neither pointer is
// tested, so both must be set before a level change arrives.
void CTableDialogCommon::CTableParts::onTournamentLevelChanged(CTableDialogCommon& w) {
    w.m_levelArea->updateStakesTexts();
    w.m_parts->levelAnnouncement->onLevelChanged();
}

void CTableDialogCommon::setClock(Clock clock) {
    m_clock = std::move(clock);
    // A refresh time read from the old clock can't be compared with the new one.
    m_commonControls->forgetRefresh();
}

}  // namespace Zevaz::forms
