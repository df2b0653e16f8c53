#include "table/panels/info/TablePanelBase.h"

#include "app/manager/AppManager.h"
#include "table/panels/info/InfoRows.h"
#include "table/panels/money/TableSkinOf.h"
#include "table/window/TableDialogBase.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

TablePanelContext tablePanelContext(gui::CTableDialogBase& window,
                                    gui::CZevazDialogsHolder* registry) {
    TablePanelContext context;
    context.model = window.dataModel();
    context.pump = window.pump();
    context.registry = registry;
    context.window = &window;
    context.tableId = window.tableId();
    context.gameData = window.gameData();
    context.orientation = window.orientation();
    context.manager = dynamic_cast<cc::CAppManager*>(window.ownerHolder());
    return context;
}

CTablePanelBase::CTablePanelBase(const TablePanelContext& context)
    : CWidgetZevazPanel(context.model, context.pump, context.registry, false), m_context(context) {
    setOrientation(context.orientation);
}

CTablePanelBase::~CTablePanelBase() = default;

gui::CResLoader& CTablePanelBase::getResLoader() const {
    gui::CResLoader* loader = tableSkinLoader(m_context.tableId);
    return loader ? *loader : CWidgetZevazPanel::getResLoader();
}

CGlobalStrings* CTablePanelBase::skinStrings() const {
    CGlobalStrings* strings = tableSkinStrings(m_context.tableId);
    return strings ? strings : CWidgetZevazPanel::skinStrings();
}

CStringUtf8 CTablePanelBase::orientedPath(const CStringUtf8& base,
                                          const CStringUtf8& suffix) const {
    if (orientation() == 1 && getResLoader().hasNode(base + "_vertical" + suffix))
        return base + "_vertical" + suffix;
    return base + suffix;
}

CStringUtf8 CTablePanelBase::withArg(const CStringUtf8& key, const CStringUtf8& arg) const {
    return fillPlaceholders(getString(key), arg);
}

void CTablePanelBase::closePanel(int result) {
    if (isCreated())
        hidePanel(result);
}

}  // namespace Zevaz::forms
