#pragma once

#include <cstdint>
#include <memory>

#include "controls/button/Button.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/filterpanels/ViewFilterPanels.h"

namespace Zevaz::forms {

// The frame of a view filter dialog: caption, OK (id 1) and Cancel (id 0) and the embedded
// filter panel, which writes the filter only when the dialog ends with OK. The dialog owns its
// panels and deletes each once; it never saves the filter (its opener does).
class CViewFilterSkinnableDialogBase : public gui::CWidgetZevazDialog, public scl::IButtonEvents {
public:
    CViewFilterSkinnableDialogBase(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    ~CViewFilterSkinnableDialogBase() override;

    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override { return getString(captionKey()); }
    void loadLayout() override;
    void createControls() override;
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}

    virtual kel::base::CStringUtf8 captionKey() const = 0;
    scl::IButton& okButton() { return *m_ok; }
    scl::IButton& cancelButton() { return *m_cancel; }

protected:
    // Places a panel the dialog owns at its node and shows it.
    void placePanel(gui::IZevazPanel* panel);
    // Closes a panel with the dialog's result when its window exists.
    static void closePanelWith(gui::IZevazPanel* panel, int code);

    gui::CPanelRef<gui::IZevazPanel> m_mainPanel;

private:
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
};

class CTablesViewFilterSkinnableDialog : public CViewFilterSkinnableDialogBase {
public:
    CTablesViewFilterSkinnableDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                     utils::TTFilterTables* filter, std::int32_t gameType);
    ~CTablesViewFilterSkinnableDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/tables_view_filters"; }
    kel::base::CStringUtf8 captionKey() const override { return "dlg.tables-view-filter.caption"; }
    void loadLayout() override;
    void createControls() override;
    void onClose(int code) override;

    CTablesViewFilterPanel* filterPanel() const;
    CTablesViewPotFilterPanel* potPanel() const;
    bool collapsesPotPanel() const { return m_collapse; }

private:
    bool m_collapse;
    gui::CPanelRef<gui::IZevazPanel> m_potPanel;
};

class CTournamentsViewFilterSkinnableDialog : public CViewFilterSkinnableDialogBase {
public:
    CTournamentsViewFilterSkinnableDialog(cdm::CClientDataModel* dataModel,
                                          cc::CNotificationPump* pump,
                                          utils::TTFilterTournaments* filter);

    kel::base::CStringUtf8 getLayoutPath() const override { return "/tournaments_view_filters"; }
    kel::base::CStringUtf8 captionKey() const override {
        return "dlg.tournaments-view-filter.caption";
    }
    CTournamentsViewFilterPanel* filterPanel() const;
};

class CSitAndGoViewFilterSkinnableDialog : public CViewFilterSkinnableDialogBase {
public:
    CSitAndGoViewFilterSkinnableDialog(cdm::CClientDataModel* dataModel,
                                       cc::CNotificationPump* pump, bool myTournaments,
                                       utils::TTFilterSitAngGoTournaments* filter);

    kel::base::CStringUtf8 getLayoutPath() const override { return "/sit-and-go_view_filters"; }
    kel::base::CStringUtf8 captionKey() const override {
        return "dlg.sit-and-go-view-filter.caption";
    }
    CTournamentsViewFilterPanel* filterPanel() const;
};

}  // namespace Zevaz::forms
