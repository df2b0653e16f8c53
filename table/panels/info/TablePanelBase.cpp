/*
 * Gathers what a table panel needs from its window into one context and gives panels their shared
 * choice of skin paths, text filling and closing. The context is filled once and copied into the
 * panel, so a later change of the window's orientation does not reach that copy by itself.
 */
#include "table/panels/info/TablePanelBase.h"

#include "app/manager/GameOptions.h"
#include "app/manager/SimpleAppManager.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/panels/info/InfoRows.h"
#include "table/panels/money/TableSkinOf.h"
#include "table/window/TableAppParts.h"
#include "table/window/TableBinding.h"
#include "table/window/TableDialogBase.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

TablePanelContext tablePanelContext(gui::CTableDialogBase& window,
                                    gui::CZevazDialogsHolder* registry) {
    const gui::CTableBinding& binding = window.binding();
    const gui::CTableAppParts& app = window.appParts();
    TablePanelContext context;
    context.parts = binding.modelParts();
    context.pump = window.pump();
    context.registry = registry;
    context.window = &window;
    context.tableId = binding.table().tableId;
    context.tableGameType = binding.table().GT;
    context.gameData = binding.gameData();
    context.orientation = window.orientation();
    context.webServices = app.webServices;
    context.tournaments = app.tournaments;
    context.gameOptions = app.gameOptions;
    return context;
}

CTablePanelBase::CTablePanelBase(const TablePanelContext& context)
    : CTableSkinned(context.parts.model, context.pump, context.registry, false),
      m_context(context) {
    setOrientation(context.orientation);
}

CTablePanelBase::~CTablePanelBase() = default;

CStringUtf8 CTablePanelBase::orientedPath(const CStringUtf8& base,
                                          const CStringUtf8& suffix) const {
    // With orientation 1, base "/a" and suffix "_xphone" give "/a_vertical_xphone" if the skin has
    // that node, else "/a_xphone".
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
    // The cast gives null for absent game data and for a helper of another kind, and both count as
    // having no Chinese layout.
    const auto* poker = dynamic_cast<const gui::CGameDataHelper*>(m_context.gameData);
    return poker && poker->chineseLayout &&
           getResLoader().hasNode(base + "_chinese" + phoneSuffix(tablePhoneLayout()));
}

CStringUtf8 CTablePanelBase::withArg(const CStringUtf8& key, const CStringUtf8& arg) const {
    return fillInfoPlaceholders(getString(key), arg);
}

void CTablePanelBase::closePanel(int result) {
    // A panel that is not created is left alone, so closing it again does nothing.
    if (isCreated())
        hidePanel(result);
}

}  // namespace Zevaz::forms
