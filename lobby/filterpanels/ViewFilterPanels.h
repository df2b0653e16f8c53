#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/combobox/ComboBox.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "lobby/filters/Filters.h"

namespace Zevaz::forms {

// The controls of the view filter dialogs. A panel shows the filter when its layout loads,
// writes nothing while the dialog is open, and on OK (closed with 1) writes every control back
// into the filter, one value per criterion, then announces the change. Controls whose skin node
// is missing are left out and leave their criterion as it was.
class CViewFilterPanelBase : public gui::CWidgetZevazPanel,
                             public scl::IComboBoxEvents,
                             public scl::ICheckBoxEvents,
                             public scl::IButtonEvents {
public:
    CViewFilterPanelBase(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         kel::base::CStringUtf8 layoutPath);
    ~CViewFilterPanelBase() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return m_layoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return m_layoutPath; }
    kel::base::CStringUtf8 getCaption() const override { return getString(captionKey()); }
    void loadLayout() override;
    void onClose(int code) override;
    void onCheckBoxClicked(scl::ICheckBox* /*box*/) override {}
    void onButtonClicked(scl::IButton* /*button*/) override {}

    virtual kel::base::CStringUtf8 captionKey() const = 0;
    virtual void applyToFilter() = 0;

protected:
    // Shows the filter in the controls; run once the layout is loaded.
    virtual void fillFromFilter() = 0;
    void createLabel(const char* path, const char* key, scl::IStatic& label);
    void createBox(const char* path, const char* key, std::uint32_t style, scl::ICheckBox& box);
    void createCombo(const char* path, scl::IComboBox& combo);
    // The not-set entry and the speeds of the configuration, the filter's current.
    void fillSpeeds(scl::IComboBox& combo, std::uint32_t current);
    // The not-set entry and the numbers, the filter's current.
    void fillNumbers(scl::IComboBox& combo, const std::vector<std::uint32_t>& numbers,
                     std::uint32_t current);
    static std::int64_t selectedData(const scl::IComboBox& combo);
    static void selectData(scl::IComboBox& combo, std::int64_t value);
    static void setChecked(scl::ICheckBox& box, bool on) {
        if (box.window().isCreated())
            box.setChecked(on, false);
    }

private:
    kel::base::CStringUtf8 m_layoutPath;
};

// Game type, speed, pot limit, show-registering and hide play money of a tournaments filter.
class CTournamentsViewFilterPanel : public CViewFilterPanelBase {
public:
    CTournamentsViewFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                utils::TTFilterTournaments* filter,
                                kel::base::CStringUtf8 layoutPath, bool standalone);
    ~CTournamentsViewFilterPanel() override;

    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    kel::base::CStringUtf8 captionKey() const override {
        return "dlg.tournaments-view-filter.caption";
    }
    void applyToFilter() override;

    bool isShowRegChecked() const;
    bool isHidePlayMoneyChecked() const;
    scl::IComboBox& gameTypeCombo() { return *m_gameType; }
    scl::IComboBox& speedCombo() { return *m_speed; }
    // The four pot radio buttons: any, fixed, no limit, pot limit.
    scl::ICheckBox& potRadio(int index) { return *m_pot[static_cast<std::size_t>(index)]; }
    scl::ICheckBox& showRegBox() { return *m_showReg; }
    scl::ICheckBox& hidePlayMoneyBox() { return *m_hidePlayMoney; }

protected:
    void fillFromFilter() override;
    utils::TTFilterTournaments* m_filter;

private:
    std::int32_t potChoice() const;

    bool m_standalone;
    std::unique_ptr<scl::IStatic> m_gameTypeLabel, m_speedLabel, m_potLabel;
    std::unique_ptr<scl::IComboBox> m_gameType, m_speed;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_pot;
    std::unique_ptr<scl::ICheckBox> m_showReg, m_hidePlayMoney;
    std::unique_ptr<scl::IButton> m_ok, m_cancel;
};

// The tournaments panel plus the number of players of a sit-and-go filter: a list of the
// configuration's allowed numbers, or an edit when there are none.
class CSitAndGoViewFilterPanel : public CTournamentsViewFilterPanel, public scl::IEditEvents {
public:
    CSitAndGoViewFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                             bool myTournaments, utils::TTFilterSitAngGoTournaments* filter,
                             kel::base::CStringUtf8 layoutPath, bool standalone);
    ~CSitAndGoViewFilterPanel() override;

    void createControls() override;
    kel::base::CStringUtf8 captionKey() const override;
    void applyToFilter() override;

    scl::IEdit& playersEdit() { return *m_playersEdit; }
    scl::IComboBox& playersCombo() { return *m_playersCombo; }

protected:
    void fillFromFilter() override;

private:
    std::vector<std::uint32_t> allowedPlayers() const;
    std::uint32_t chosenPlayers() const;

    bool m_myTournaments;
    std::unique_ptr<scl::IStatic> m_playersLabel;
    std::unique_ptr<scl::IEdit> m_playersEdit;
    std::unique_ptr<scl::IComboBox> m_playersCombo;
};

// Seats, speed and the hide options of a tables filter.
class CTablesViewFilterPanel : public CViewFilterPanelBase {
public:
    CTablesViewFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           utils::TTFilterTables* filter, kel::base::CStringUtf8 layoutPath);
    ~CTablesViewFilterPanel() override;

    void createControls() override;
    kel::base::CStringUtf8 captionKey() const override {
        return "dlg.tournaments-view-filter.caption";
    }
    void applyToFilter() override;

    scl::IComboBox& seatsCombo() { return *m_seats; }
    scl::IComboBox& speedCombo() { return *m_speed; }
    scl::ICheckBox& hidePlayMoneyBox() { return *m_hidePlayMoney; }
    scl::ICheckBox& hideFullBox() { return *m_hideFull; }
    scl::ICheckBox& hideEmptyBox() { return *m_hideEmpty; }

protected:
    void fillFromFilter() override;

private:
    utils::TTFilterTables* m_filter;
    std::unique_ptr<scl::IComboBox> m_speed, m_seats;
    std::unique_ptr<scl::ICheckBox> m_hideFull, m_hidePlayMoney, m_hideEmpty;
    std::unique_ptr<scl::IStatic> m_speedLabel, m_seatsLabel;
};

// One choice among the pot limits or, for Chinese poker, the scoring methods.
class CTablesViewPotFilterPanel : public CViewFilterPanelBase {
public:
    CTablesViewPotFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                              utils::TTFilterTables* filter, std::int32_t gameType,
                              kel::base::CStringUtf8 layoutPath);
    ~CTablesViewPotFilterPanel() override;

    void createControls() override;
    kel::base::CStringUtf8 captionKey() const override {
        return "dlg.tournaments-view-filter.caption";
    }
    void applyToFilter() override;

    // Radio 0 to 3: any, fixed, no limit, pot limit; 4 to 7: scoring none, 1-6, 2-4, 2-6.
    scl::ICheckBox& radio(int index) { return *m_radios[static_cast<std::size_t>(index)]; }
    static bool showsScoring(std::int32_t gameType);

protected:
    void fillFromFilter() override;

private:
    std::int32_t choice() const;

    utils::TTFilterTables* m_filter;
    std::int32_t m_gameType;
    std::unique_ptr<scl::IStatic> m_label;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_radios;
};

}  // namespace Zevaz::forms
