#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "lobby/filterpanels/CurrencySources.h"
#include "lobby/filterpanels/FilterPanel.h"

namespace Zevaz::forms {

class CCurrencyFilterPanel;
class CFilterBarBase;

// A label of a bar: created when its node exists.
struct CBarLabelDef {
    const char* path;
    const char* key;
};
// A hide box of a bar and the flag it edits.
struct CBarCheckDef {
    const char* path;
    const char* key;
    // The text only when the key has a translation, else empty.
    bool onlyTranslated;
    bool* (*flag)(utils::TTFilter&);
};
// A criterion button: its summary and the popup it opens.
struct CBarButtonDef {
    const char* path;
    kel::base::CStringUtf8 (*summary)(const CFilterBarBase& bar);
    gui::IZevazPanel* (*popup)(CFilterBarBase& bar, const kel::base::CStringUtf8& caption);
};
// Everything that tells one bar from another.
struct CFilterBarDef {
    const char* layoutPath;
    std::vector<CBarLabelDef> labels;
    std::vector<CBarCheckDef> checks;
    std::vector<CBarButtonDef> buttons;
    // The list kind the currency popup reads (0 to 3).
    int currencyListKind;
    // Posted after a hide box changed; 0 for none.
    std::int32_t checkNotification;
    // Kind 63 refreshes the bar, kind 78 the currencies caption.
    bool followsFilterNotifications;
    bool followsCurrencyNotifications;
    // The embedded currency panel shows a tournaments filter.
    bool tournamentsCurrency;
};

// A lobby list's filter bar: criterion buttons whose captions summarise the filter and which
// open one popup at a time over the lobby, hide boxes, and a currency choice (a button with
// its popup, or an embedded currency panel, as the skin decides). The owner deletes the bar.
class CFilterBarBase : public IFilterPanel,
                       public gui::CWidgetZevazPanel,
                       public gui::CZevazDialogsHolder,
                       public scl::ICheckBoxEvents {
public:
    CFilterBarBase(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                   const CCurrencySources& currency, FilterChanged changed,
                   const CFilterBarDef& def);
    ~CFilterBarBase() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return m_def.layoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onClose(int code) override;
    void formActivated(bool active, bool reason) override;
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;

    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    bool ownsCurrencyCriterion() const override;
    void refreshFromFilter() override;

    bool usesCurrencyButton() const;
    // Closes the open popup with result 0; otherwise creates the new one over the top-level
    // window, under the button that opened it, and shows it. Takes the new popup in either case.
    void openPopup(gui::IZevazPanel* newPopup, const scl::IButton* opener = nullptr);
    kel::base::CStringUtf8 currencyText() const;

    gui::IZevazPanel* popup() const { return m_popup; }
    CCurrencyFilterPanel* currencyPanel() const;
    scl::IButton* barButton(const char* path) const;
    scl::IButton* currenciesButton() const;
    scl::IStatic* currenciesLabel() const;
    scl::ICheckBox* barCheckBox(const char* path) const;
    scl::IStatic* barLabel(const char* path) const;
    const CFilterBarDef& def() const { return m_def; }
    // The summary of the button at the path.
    kel::base::CStringUtf8 buttonSummary(const char* path) const;

protected:
    // Extra controls of a bar, after the common ones.
    virtual void createOwnControls() {}
    void refreshCaptions();
    bool exists(const kel::base::CStringUtf8& path) const;

private:
    const CFilterBarDef& m_def;
    const CCurrencySources m_currency;
    gui::CPanelRef<gui::IZevazPanel> m_popup;
    gui::CPanelRef<gui::IZevazPanel> m_currencyPanel;
    std::vector<std::unique_ptr<scl::IStatic>> m_labels;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_checks;
    std::vector<std::unique_ptr<scl::IButton>> m_buttons;
    std::unique_ptr<scl::IStatic> m_currenciesLabel;
    std::unique_ptr<scl::IButton> m_currenciesButton;
};

const CFilterBarDef& tablesBarDef();
const CFilterBarDef& chineseTablesBarDef();
const CFilterBarDef& rapidTablesBarDef();
const CFilterBarDef& tournamentsBarDef();
const CFilterBarDef& sitAndGoBarDef();

// The bar above the cash tables list.
class CTablesFilterPanel : public CFilterBarBase {
public:
    CTablesFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                       const CCurrencySources& currency, FilterChanged changed)
        : CFilterBarBase(dataModel, pump, currency, std::move(changed), tablesBarDef()) {}
    kel::base::CStringUtf8 blindsSummaryText() const { return buttonSummary("/btn_blinds"); }
    kel::base::CStringUtf8 buyInSummaryText() const { return buttonSummary("/btn_buy_in"); }
    kel::base::CStringUtf8 playersSummaryText() const { return buttonSummary("/btn_players"); }
};

// The Chinese-poker tables bar: the tables bar with its own buy-in caption, no notifications.
class CChineseTablesFilterPanel : public CFilterBarBase {
public:
    CChineseTablesFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                              const CCurrencySources& currency, FilterChanged changed)
        : CFilterBarBase(dataModel, pump, currency, std::move(changed), chineseTablesBarDef()) {}
    kel::base::CStringUtf8 buyInSummaryText() const { return buttonSummary("/btn_buy_in"); }
};

// The fast-fold tables bar: game types in place of table sizes, two hide boxes.
class CRapidTableFilterPanel : public CFilterBarBase {
public:
    CRapidTableFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           const CCurrencySources& currency, FilterChanged changed)
        : CFilterBarBase(dataModel, pump, currency, std::move(changed), rapidTablesBarDef()) {}
    kel::base::CStringUtf8 gameTypeSummaryText() const { return buttonSummary("/btn_game_type"); }
};

// The scheduled tournaments bar; its name edit changes the filter's name text at once.
class CTournamentsFilterPanel : public CFilterBarBase, public scl::IEditEvents {
public:
    static constexpr int kNameEditId = 99000;

    CTournamentsFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                            const CCurrencySources& currency, FilterChanged changed);
    ~CTournamentsFilterPanel() override;

    bool ownsStakesCriterion() const override { return barButton("/btn_buy_in") != nullptr; }
    bool ownsNameCriterion() const override { return m_nameEdit->window().isCreated(); }
    void onEditTextChanged(scl::IEdit* edit) override;
    scl::IEdit& nameEdit() { return *m_nameEdit; }

protected:
    void createOwnControls() override;

private:
    std::unique_ptr<scl::IEdit> m_nameEdit;
};

// The sit-and-go bar: table sizes in place of buy-in type, satellite and name.
class CSitAndGoTournamentsFilterPanel : public CFilterBarBase {
public:
    CSitAndGoTournamentsFilterPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                    const CCurrencySources& currency, FilterChanged changed)
        : CFilterBarBase(dataModel, pump, currency, std::move(changed), sitAndGoBarDef()) {}
    bool ownsStakesCriterion() const override { return barButton("/btn_buy_in") != nullptr; }
};

}  // namespace Zevaz::forms
