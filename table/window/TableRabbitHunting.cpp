// Rabbit hunting after a hand.

#include "table/window/TableRabbitHunting.h"

#include "controls/button/Button.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TableRequests.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/TableBinding.h"
#include "table/window/TableCommonIds.h"
#include "table/window/TableSeatContext.h"

namespace Zevaz::forms {

namespace {

// A character code that updateButton compares with the drawn state's tablePauseType; under any
// other pause the button is hidden.
constexpr std::int32_t kRabbitHuntingBreak = 'r';

}  // namespace

CTableRabbitHunting::CTableRabbitHunting(ITableSeatContext& context, scl::IButton& button)
    : m_context(context), m_button(button) {}

void CTableRabbitHunting::updateButton() {
    const gui::CGameDataHelperBase* helper = m_context.gameData();
    if (!helper || !m_button.window().isCreated())
        return;
    const CClientGameStateBase& state = *helper->drawingState;
    // Being seated is tested first, so clientSeat() is read just for a seated player; after that
    // the seat's flag or the table's flag is enough alone.
    const bool mayAsk = m_context.isClientSeated() &&
                        ((state.clientSeat().flags & seat_flags::kMayAskRabbitHunting) != 0 ||
                         (m_context.table().tableFlags & table_flags::kRabbitHuntingForAll) != 0);
    m_button.window().show(state.tablePauseType == kRabbitHuntingBreak && mayAsk && !state.desk.rh);
}

void CTableRabbitHunting::request() {
    const auto& parts = m_context.binding().modelParts();
    cdm::IDataModelBasics* model = parts.basics;
    const std::uint32_t table = m_context.table().tableId;
    constexpr std::int32_t command = CTableCommonIds::kRabbitHuntingCommand;
    // The pending request is looked up by table and command together, so a different command, or
    // the same one for another table, does not hold this one back.
    if (!model ||
        model->pendingRequests().isRequestPendingWith2(cdm::mtPlayerCommand, table, "tableId",
                                                       command, "command", cdm::kBothDispatchers))
        return;
    // Hidden at once, without waiting for the next step of the walk. updateButton does not look at
    // pending requests and may show it again before the answer; the test above then stops a second
    // request.
    if (m_button.window().isCreated())
        m_button.window().show(false);
    parts.tableRequests->requestPlayerGameCommand(
        table, m_context.entry(), command,
        static_cast<const gui::IZevazDialog*>(&m_context.requester()));
}

}  // namespace Zevaz::forms
