// A paused club table's resume.

#include "table/window/TableClubResume.h"

#include "controls/button/Button.h"
#include "datamodel/clubs/ClubRequests.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TablesStore.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/TableBinding.h"
#include "table/window/TableSeatContext.h"

namespace Zevaz::forms {

namespace {

// The pending-request lookup in updateButton matches on this number together with the table id.
constexpr std::int32_t kResumeClubTableRequest = 534;

}  // namespace

CTableClubResume::CTableClubResume(ITableSeatContext& context, scl::IButton& button)
    : m_context(context), m_button(button) {}

// Leaves the button as it is when it has no window, or while the data model or the helper is
// missing.
void CTableClubResume::updateButton() {
    const auto& parts = m_context.binding().modelParts();
    const cdm::IDataModelBasics* model = parts.basics;
    const gui::CGameDataHelperBase* helper = m_context.gameData();
    if (!m_button.window().isCreated() || !model || !helper)
        return;
    const CTableInfoPermanent& table = m_context.table();
    bool shown = false;
    if (hasClubManagerPrivilege(m_context)) {
        const CTableInfo record = parts.tablesStore->getTableInfo(table.tableId);
        // All the conditions must hold. A resume request still pending for this table hides the
        // button, so the player is not offered a second one meanwhile.
        shown = helper->drawingState->tablePauseType != 'N' && !record.clubDoneManualResume &&
                !record.clubDoneAutoResumeByNumPlayers &&
                !model->pendingRequests().isRequestPendingWith(
                    kResumeClubTableRequest, table.tableId, "tableId", cdm::kLobbyDispatcher);
    }
    // Equal values mean the display is wrong: hidden and wanted, or visible and unwanted.
    // Otherwise show is not called at all.
    if (m_button.window().isHidden() == shown)
        m_button.window().show(shown);
}

void CTableClubResume::request() {
    const CTableInfoPermanent& table = m_context.table();
    // Nothing is sent without club requests or when the table's club is 0.
    if (cdm::CClubRequests* clubs = m_context.binding().modelParts().clubRequests;
        clubs && table.club != 0)
        clubs->requestClubTableResume(
            table.club, table.tableId,
            static_cast<const gui::IZevazDialog*>(&m_context.requester()));
}

}  // namespace Zevaz::forms
