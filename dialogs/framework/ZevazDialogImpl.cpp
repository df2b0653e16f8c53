#include "dialogs/framework/ZevazDialogImpl.h"

#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::gui {

template class CZevazDialogImpl<scl::CWidgetForm>;
template class CZevazDialogImpl<scl::CQuickForm>;

}  // namespace Zevaz::gui
