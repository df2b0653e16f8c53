#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "controls/button/Button.h"
#include "lobby/filterpanels/CriterionPopups.h"
#include "lobby/filterpanels/CurrencySources.h"
#include "lobby/filterpanels/FilterPanel.h"

namespace Zevaz::forms {

// The row of money-type buttons a bar embeds: one button per money type that both the room's
// currencies and the skin provide, each tagged with its letter. Showing the filter's money
// type writes nothing; only a click writes the filter, saves it and reports the change.
class CCurrencyFilterPanel : public gui::CWidgetZevazPanel, public scl::IButtonEvents {
public:
    static constexpr int kFirstButtonId = 77801;
    static constexpr int kLastButtonId = 77901;

    CCurrencyFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         const cdm::CCurrenciesStore& currencies,
                         IFilterPanel::FilterChanged onFilterChanged,
                         kel::base::CStringUtf8 layoutPrefix);
    ~CCurrencyFilterPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    void onNotification(const cdm::CNotification* notification) override;

    // Stores the filter and checks the button of its money type; a money type without a
    // button makes the first button the filter's choice (as a click on it would).
    void setTablesFilter(utils::TTFilter* filter);
    void setTournamentsFilter(utils::TTFilter* filter);

    const std::vector<std::unique_ptr<scl::IButton>>& buttons() const { return m_buttons; }
    // The letter of the checked button, 0 when none is checked.
    std::int32_t checkedMoneyType() const;

private:
    void buildButtons(bool rebuild);
    void reselect(const utils::TTFilter* filter);
    void showFilter(const utils::TTFilter* filter);

    utils::TTFilter* m_tablesFilter = nullptr;
    utils::TTFilter* m_tournamentsFilter = nullptr;
    const cdm::CCurrenciesStore& m_currencies;
    IFilterPanel::FilterChanged m_onFilterChanged;
    kel::base::CStringUtf8 m_layoutPrefix;
    std::vector<std::unique_ptr<scl::IButton>> m_buttons;
    scl::CButtonsGroup m_group;
};

// The currency popup of a bar's currencies button: one radio box per money type present in
// the tables (kinds 0, 1) or the tournaments list (kinds 2, 3) whose currency is active and
// named, as many as the skin has rows for. A filter whose money type the list lacks takes the
// lowest one it holds. A choice writes the filter and closes the popup.
class CCurrencyFilterAlternatePanel : public CCheckRowsPopupBase {
public:
    CCurrencyFilterAlternatePanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                  gui::CZevazDialogsHolder* owner, const CCurrencySources& sources,
                                  utils::TTFilter* filter, kel::base::CStringUtf8 caption,
                                  int listKind);

    kel::base::CStringUtf8 getLayoutPath() const override {
        return "/currency_filter_alternate_panel";
    }
    void createControls() override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;

    const std::set<std::int32_t>& moneyTypes() const { return m_moneyTypes; }

private:
    const CCurrencySources m_sources;
    utils::TTFilter* m_filter;
    int m_listKind;
    std::set<std::int32_t> m_moneyTypes;
};

}  // namespace Zevaz::forms
