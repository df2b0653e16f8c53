#pragma once

#include <memory>

#include "controls/checkbox/CheckBox.h"
#include "controls/combobox/ComboBox.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "settings/responsible/ResponsibleGamingDialog.h"

namespace Zevaz::forms {

// Amounts of the money limit pages as typed: whole units of real money, read and written in
// the one locale their validator uses (so a decimal comma works where the language has one).
// An empty text reads as 0; a negative, unreadable or too large amount is refused.
bool readLimitAmount(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& locale,
                     double& amount);
kel::base::CStringUtf8 limitAmountText(double amount, const kel::base::CStringUtf8& locale);
// Whole units to minor units of real money, rounded.
std::int64_t limitMinorUnits(double amount);

// The highest cash-table stakes the player may sit at: off, or a small blind of the room's
// allowed low bets.
class CCashTableLimitPanel : public CResponsibleGamingDialogPage,
                             public scl::IComboBoxEvents,
                             public scl::ICheckBoxEvents {
public:
    CCashTableLimitPanel(cc::CPlayerLimits& limits, gui::IZevazDialog& owner,
                         const kel::base::CStringUtf8& layoutPath);
    ~CCashTableLimitPanel() override;

    kel::base::CStringUtf8 textKeyPrefix() const override {
        return "dlg.responsible-gaming.cash-table-limit.";
    }
    bool isChanged() const override;
    int apply() override;
    void createControls() override;
    void refresh() override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onComboSelChanged(scl::IComboBox* combo, int index) override;

    std::int64_t limit() const { return m_limit; }
    scl::ICheckBox& limitBox() { return *m_check; }
    scl::IComboBox& limitList() { return *m_list; }

private:
    std::int64_t m_limit = 0;  // minor units; 0 for no limit
    std::unique_ptr<scl::ICheckBox> m_check;
    std::unique_ptr<scl::IStatic> m_caption;
    std::unique_ptr<scl::IComboBox> m_list;
};

// The highest buy-in of scheduled and of sit-and-go tournaments: for each, no limit, an amount
// or a ban (an active limit of 0).
class CTournamentBuyInLimitPanel : public CResponsibleGamingDialogPage,
                                   public scl::ICheckBoxEvents,
                                   public scl::IEditEvents {
public:
    enum : int {
        kLimit = 11001,
        kScheduledNoLimit = 11002,
        kScheduledSetLimit = 11003,
        kScheduledBan = 11004,
        kScheduledValue = 11005,
        kSngNoLimit = 11006,
        kSngSetLimit = 11007,
        kSngBan = 11008,
        kSngValue = 11009,
    };

    CTournamentBuyInLimitPanel(cc::CPlayerLimits& limits, gui::IZevazDialog& owner,
                               const kel::base::CStringUtf8& layoutPath);
    ~CTournamentBuyInLimitPanel() override;

    kel::base::CStringUtf8 textKeyPrefix() const override {
        return "dlg.responsible-gaming.tournament-buy-in-limit.";
    }
    bool isChanged() const override;
    int apply() override;
    void createControls() override;
    void refresh() override;
    bool updateData(bool save) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onEditTextChanged(scl::IEdit* edit) override;

    scl::ICheckBox& checkBox(int id);
    scl::IEdit& edit(int id) { return id == kScheduledValue ? *m_scheduledValue : *m_sngValue; }
    bool flag(int id) const;

private:
    struct CSide {
        bool noLimit = true;
        bool setLimit = false;
        bool ban = false;
        double limit = 0.0;
    };
    // The amount or the ban differs from what the server holds for that side.
    bool sideChanged(const CSide& side, std::int64_t heldAmount) const;
    int applySide(const CSide& side, bool scheduled);

    bool m_limitEnabled = false;
    CSide m_scheduled;
    CSide m_sng;
    std::unique_ptr<scl::ICheckBox> m_limit;
    std::unique_ptr<scl::IStatic> m_scheduledLabel;
    std::unique_ptr<scl::IStatic> m_sngLabel;
    std::unique_ptr<scl::ICheckBox> m_boxes[6];  // scheduled: none, set, ban; then sit-and-go
    std::unique_ptr<scl::IEdit> m_scheduledValue;
    std::unique_ptr<scl::IEdit> m_sngValue;
};

// A weekly deposit limit, or a deposit ban.
class CDepositLimitPanel : public CResponsibleGamingDialogPage,
                           public scl::ICheckBoxEvents,
                           public scl::IEditEvents {
public:
    enum : int { kCurrentLimit = 11501, kBan = 11502, kNewLimit = 11503 };

    CDepositLimitPanel(cc::CPlayerLimits& limits, gui::IZevazDialog& owner,
                       const kel::base::CStringUtf8& layoutPath);
    ~CDepositLimitPanel() override;

    kel::base::CStringUtf8 textKeyPrefix() const override {
        return "dlg.responsible-gaming.deposit-limit.";
    }
    bool isChanged() const override;
    int apply() override;
    void createControls() override;
    void refresh() override;
    bool updateData(bool save) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onEditTextChanged(scl::IEdit* edit) override;

    scl::ICheckBox& banBox() { return *m_ban; }
    scl::IEdit& newLimitEdit() { return *m_newLimitEdit; }
    scl::IStatic& currentLimitLabel() { return *m_currentValue; }

private:
    double m_newLimit = 0.0;
    kel::base::CStringUtf8 m_currentLimitText;
    bool m_depositBan = false;
    std::unique_ptr<scl::ICheckBox> m_ban;
    std::unique_ptr<scl::IStatic> m_currentLabel;
    std::unique_ptr<scl::IStatic> m_currentValue;
    std::unique_ptr<scl::IStatic> m_newLabel;
    std::unique_ptr<scl::IEdit> m_newLimitEdit;
};

}  // namespace Zevaz::forms
