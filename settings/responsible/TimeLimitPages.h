#pragma once

#include <memory>

#include "controls/checkbox/CheckBox.h"
#include "controls/combobox/ComboBox.h"
#include "controls/static/Static.h"
#include "settings/responsible/ResponsibleGamingDialog.h"

namespace Zevaz::forms {

// The length in seconds of a number of calendar months from a UTC date-time text; the zero
// text (or one that cannot be read) counts from now.
std::int32_t calendarMonthsSeconds(const kel::base::CStringUtf8& from, int months);

// A self-exclusion for a chosen period (a day, one or two weeks, one or three months). While
// an exclusion is active it cannot be lifted here: the box is disabled.
class CSelfRestrictionPanel : public CResponsibleGamingDialogPage,
                              public scl::IComboBoxEvents,
                              public scl::ICheckBoxEvents {
public:
    enum : int { kEnabled = 12501 };

    CSelfRestrictionPanel(cc::CPlayerLimits& limits, gui::IZevazDialog& owner,
                          const kel::base::CStringUtf8& layoutPath);
    ~CSelfRestrictionPanel() override;

    kel::base::CStringUtf8 textKeyPrefix() const override {
        return "dlg.responsible-gaming.self-restriction.";
    }
    bool isChanged() const override;
    int apply() override;
    void createControls() override;
    void refresh() override;
    bool updateData(bool save) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onComboSelChanged(scl::IComboBox* combo, int index) override;

    // The question's period phrase for a number of seconds.
    kel::base::CStringUtf8 periodPhrase(std::int32_t seconds) const;
    std::int32_t period() const { return m_period; }
    scl::ICheckBox& enabledBox() { return *m_check; }
    scl::IComboBox& periodList() { return *m_list; }

private:
    std::int32_t heldPeriod() const;

    std::int32_t m_period = 0;  // seconds
    bool m_enabled = false;
    std::unique_ptr<scl::ICheckBox> m_check;
    std::unique_ptr<scl::IComboBox> m_list;
    std::unique_ptr<scl::IStatic> m_warning;
};

// The longest session the client allows, enforced in the client; a longer limit (or none)
// takes effect a day later, and only a week after the last change.
class CSessionDurationLimitPanel : public CResponsibleGamingDialogPage,
                                   public scl::IComboBoxEvents,
                                   public scl::ICheckBoxEvents {
public:
    CSessionDurationLimitPanel(cc::CPlayerLimits& limits, gui::IZevazDialog& owner,
                               const kel::base::CStringUtf8& layoutPath);
    ~CSessionDurationLimitPanel() override;

    kel::base::CStringUtf8 textKeyPrefix() const override {
        return "dlg.responsible-gaming.session-duration-limit.";
    }
    bool isChanged() const override;
    int apply() override;
    void createControls() override;
    void refresh() override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onComboSelChanged(scl::IComboBox* combo, int index) override;

    std::int32_t sessionLimit() const { return m_sessionLimit; }
    scl::ICheckBox& limitBox() { return *m_check; }
    scl::IComboBox& limitList() { return *m_list; }

private:
    std::int32_t m_sessionLimit = -1;  // seconds, -1 for none
    std::unique_ptr<scl::ICheckBox> m_check;
    std::unique_ptr<scl::IComboBox> m_list;
};

}  // namespace Zevaz::forms
