#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::forms {

// Asks whether a table skin change is meant for the current table or for all tables; it
// records the current-table box whenever it closes.
class CTableSkinSwitcherDialog : public gui::CWidgetZevazDialog,
                                 public scl::IButtonEvents,
                                 public scl::ICheckBoxEvents {
public:
    enum : int { kCurrentTable = 48091, kAllTables = 48092 };

    CTableSkinSwitcherDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    ~CTableSkinSwitcherDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/table-skin-switcher"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}
    void onCheckBoxClicked(scl::ICheckBox* /*box*/) override {}

    bool isCurrentTableOnly() const { return m_currentTableOnly; }
    scl::ICheckBox& currentTableBox() { return *m_currentTable; }

private:
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
    std::unique_ptr<scl::ICheckBox> m_currentTable;
    std::unique_ptr<scl::ICheckBox> m_allTables;
    bool m_currentTableOnly = false;
};

}  // namespace Zevaz::forms
