#include "table/panels/info/TablePanelBase.h"

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/GameOptions.h"
#include "app/manager/SimpleAppManager.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/panels/info/InfoRows.h"
#include "table/panels/money/TableSkinOf.h"
#include "table/window/TableBinding.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

TablePanelContext tablePanelContext(gui::CWidgetZevazDialog& window,
                                    const gui::CTableBinding& binding,
                                    gui::CZevazDialogsHolder* registry) {
    TablePanelContext context;
    context.model = window.dataModel();
    context.pump = window.pump();
    context.registry = registry;
    context.window = &window;
    context.tableId = binding.table().tableId;
    context.tableGameType = binding.table().GT;
    context.gameData = binding.gameData();
    context.orientation = window.orientation();
    if (cc::CAppManager* manager = cc::applicationOf(window.ownerHolder())) {
        context.webServices = &manager->webServices();
        context.tournaments = &manager->tournaments();
        context.gameOptions = &manager->gameOptions();
    }
    return context;
}

CTablePanelBase::CTablePanelBase(const TablePanelContext& context)
    : CTableSkinned(context.model, context.pump, context.registry, false), m_context(context) {
    setOrientation(context.orientation);
}

CTablePanelBase::~CTablePanelBase() = default;

CStringUtf8 CTablePanelBase::orientedPath(const CStringUtf8& base,
                                          const CStringUtf8& suffix) const {
    if (orientation() == 1 && getResLoader().hasNode(base + "_vertical" + suffix))
        return base + "_vertical" + suffix;
    return base + suffix;
}

bool CTablePanelBase::programPhoneLayouts() const {
    return cc::isPhoneLayout();
}

bool CTablePanelBase::tablePhoneLayout() const {
    return m_context.gameData && m_context.gameData->phoneLayout;
}

bool CTablePanelBase::hasChineseVariant(const CStringUtf8& base) const {
    const auto* poker = dynamic_cast<const gui::CGameDataHelper*>(m_context.gameData);
    return poker && poker->chineseLayout &&
           getResLoader().hasNode(base + "_chinese" + phoneSuffix(tablePhoneLayout()));
}

CStringUtf8 CTablePanelBase::withArg(const CStringUtf8& key, const CStringUtf8& arg) const {
    return fillInfoPlaceholders(getString(key), arg);
}

void CTablePanelBase::closePanel(int result) {
    if (isCreated())
        hidePanel(result);
}

}  // namespace Zevaz::forms
