/*
 * Asks one question with OK, Cancel and two check boxes and keeps the answer in a flag. The
 * control objects exist from construction, createControls gives them their text and layout nodes,
 * and loadLayout then ticks the current-table box as the default. Closing copies that box into
 * m_currentTableOnly, which stays false until then.
 */
#include "settings/skins/TableSkinSwitcherDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CTableSkinSwitcherDialog::CTableSkinSwitcherDialog(cdm::CClientDataModel* dataModel,
                                                   cc::CNotificationPump* pump)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)),
      m_currentTable(scl::ICheckBox::create(kind(), this)),
      m_allTables(scl::ICheckBox::create(kind(), this)) {
    setDeleteWhenFinished(false);  // built on its caller's stack
}

CTableSkinSwitcherDialog::~CTableSkinSwitcherDialog() = default;

void CTableSkinSwitcherDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getString("dlg.tableskinswitcher.caption"));
    gui::CResLoader& loader = getResLoader();
    loader.createButton(this, 1, nodePath("/button-ok"), 0, getString("common-string.button.ok"),
                        m_ok.get());
    loader.createButton(this, 0, nodePath("/button-cancel"), 0,
                        getString("common-string.button.cancel"), m_cancel.get());
    loader.createCheckBox(this, kCurrentTable, nodePath("/chk-current-table"), 0,
                          getString("dlg.tableskinswitcher.current-table"), m_currentTable.get());
    loader.createCheckBox(this, kAllTables, nodePath("/chk-all-tables"), 0,
                          getString("dlg.tableskinswitcher.all-tables"), m_allTables.get());
}

void CTableSkinSwitcherDialog::loadLayout() {
    try {
        CWidgetZevazDialog::loadLayout();
        // Comes after the base class has loaded the layout; a std::exception from either step
        // shows its message and closes the form with 0.
        m_currentTable->setChecked(true, false);
    } catch (const std::exception& e) {
        errorBoxAsync(getString(e.what()), "Vostra Zevaz", {});
        closeForm(0);
    }
}

void CTableSkinSwitcherDialog::onClose(int code) {
    // Without a created window the box is not asked and the answer is false. The code plays no
    // part, so cancelling with the box ticked also records true.
    m_currentTableOnly = m_currentTable->window().isCreated() && m_currentTable->isChecked();
    CWidgetZevazDialog::onClose(code);
}

}  // namespace Zevaz::forms
