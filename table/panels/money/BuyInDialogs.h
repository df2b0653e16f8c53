/*
 * Declares the windows that settle how much money a player brings to a cash table. The buy-in
 * dialog holds the server's range and refers to the information panel, whose currencies supply the
 * money part of the facts that BuyInRules works on. For a free choice it runs the value dialog
 * modally, which hands an accepted amount back through a callback. The three share no global
 * state: the table travels as an id or a CTableInfo, and the chosen amount ends up in the buy-in
 * dialog's own member, where the opener reads it after the close.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "controls/trackbar/TrackBar.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/TableModelParts.h"
#include "table/panels/money/BuyInRules.h"
#include "table/panels/money/SeatCashDialog.h"
#include "table/panels/money/TableSkinOf.h"

namespace Zevaz::forms {

// The game, the money for the table (converted from the account currency when the table's
// own is short), the stakes and the minimum buy-in, inside the table buy-in dialog. It keeps
// the currencies the buy-in rules read.
class CTableBuyInInfoPanel : public CTableSkinned<gui::CWidgetZevazPanel> {
public:
    CTableBuyInInfoPanel(const gui::CTableModelParts& parts, cc::CNotificationPump* pump,
                         std::uint32_t tableId, const kel::base::CStringUtf8& layoutPath);
    ~CTableBuyInInfoPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    // The type follows the layout path given at construction, so two panels built with different
    // paths also report different dialog types.
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onNotification(const cdm::CNotification* notification) override;

    std::int64_t availableBalance() const;
    void setMinBuyIn(std::int64_t amount, bool previouslyPlayed);
    std::int64_t minBuyIn() const { return m_minBuyIn; }
    bool previouslyPlayed() const { return m_previouslyPlayed; }
    bool isConverting() const { return m_converting; }
    // Meaningful only while currencies().money.exchangeRateFound is true. refreshExchangeRate
    // clears that flag before it looks up a rate and leaves the old rate in place when none is
    // found, so test the flag before using the numbers. The reference points into this panel and
    // ends with it.
    const CCurrencyExchangeRateInfo& exchangeRate() const {
        return m_currencies.money.exchangeRate;
    }
    const CTableInfo& tableInfo() const { return m_table; }
    // Refers to the live member, so a later currency or rate update shows through it. Copy the
    // value where one consistent moment is needed, as CBuyInFacts does with its own money member.
    const CBuyInCurrencies& currencies() const { return m_currencies; }

    void updateBalanceText();
    void updateConversionText();
    void updateMinBuyInText();
    kel::base::CStringUtf8 gameText() const;
    kel::base::CStringUtf8 stakesText() const;

    // These accessors dereference the owning pointers without a test, so the control objects have
    // to exist for as long as callers may ask for them.
    scl::IStatic& balanceStatic() { return *m_balance; }
    scl::IStatic& exchangeRateStatic() { return *m_rate; }
    scl::IStatic& conversionStatic() { return *m_conversion; }
    scl::IStatic& blindsStatic() { return *m_blinds; }
    scl::IStatic& minBuyInStatic() { return *m_minimum; }

private:
    kel::base::CStringUtf8 amountText(std::int64_t amount) const;

    const gui::CTableModelParts m_parts;
    CTableInfo m_table;
    kel::base::CStringUtf8 m_layoutPath;
    // The minimum also decides which purse pays: conversionUsed compares it with the table-money
    // balance. With 500 in table money, a minimum of 400 keeps the table money in use, while 600
    // switches to the converted account balance once a rate is known. The balance is therefore
    // tied to this value and has to be worked out again when it changes.
    std::int64_t m_minBuyIn = 0;
    bool m_previouslyPlayed = false;
    CBuyInCurrencies m_currencies;
    bool m_converting = false;
    std::unique_ptr<scl::IStatic> m_gameType;
    std::unique_ptr<scl::IStatic> m_balanceCaption;
    std::unique_ptr<scl::IStatic> m_balance;
    std::unique_ptr<scl::IStatic> m_conversion;
    std::unique_ptr<scl::IStatic> m_rateCaption;
    std::unique_ptr<scl::IStatic> m_rate;
    std::unique_ptr<scl::IStatic> m_blinds;
    std::unique_ptr<scl::IStatic> m_minimum;

protected:
    // While a base class constructor runs, this override is not yet in force and m_table is not
    // yet built, so the id can be had from here only after the bases are complete.
    std::uint32_t skinTableId() const override { return m_table.tableId; }
};

// The amount chooser of the table buy-in dialog: an edit, minimum, two intermediate and
// maximum buttons and a slider. OK accepts an amount within the range and hands it to the
// completion callback.
class CTableBuyInValueDialog : public CTableSkinned<gui::CWidgetZevazDialog>,
                               public scl::IEditEvents,
                               public scl::ITrackBarEvents,
                               public scl::IButtonEvents {
public:
    // The numbers lie apart from the 1001 to 1007 of the buy-in dialog, so an id tells by itself
    // which of the two windows a control belongs to.
    enum ControlId {
        kAmountEditId = 2001,
        kMinId = 2002,
        kIntermediate1Id = 2003,
        kIntermediate2Id = 2004,
        kMaxId = 2005,
        kSliderId = 2006,
    };
    using Completion = std::function<void(std::int64_t)>;

    CTableBuyInValueDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           const CTableInfo& table, std::int64_t amount, Completion completion);
    ~CTableBuyInValueDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/table_buyin_value"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    bool canClose(int code) override;
    void onButtonClicked(scl::IButton* button) override;
    void onTrackBarChanged(scl::ITrackBar* bar, int value) override;
    void onNotification(const cdm::CNotification* notification) override;

    // The intermediate values count big blinds in big-blind mode.
    void setRange(std::int64_t min, std::int64_t max, std::int64_t intermediate1,
                  std::int64_t intermediate2);
    int doModal(scl::IForm* owner, bool stackAboveOwner) override;
    void setAmount(std::int64_t amount);
    std::int64_t amount() const { return m_amount; }
    // Both ends belong to the range: with 100 to 400, the amounts 100 and 400 pass and 401 does
    // not. If the minimum lies above the maximum, no amount passes.
    bool isAmountInRange() const { return m_min <= m_amount && m_amount <= m_max; }

    scl::IEdit& amountEdit() { return *m_edit; }
    scl::IButton& button(int id);
    scl::ITrackBar& slider() { return *m_slider; }

protected:
    // Virtual and protected, so a derived class can take the message over instead of letting a box
    // open.
    virtual void warn(const kel::base::CStringUtf8& text);

private:
    void updateControls();
    void finish(int code);
    std::int64_t bigBlind() const;  // 0 outside big-blind mode
    std::int64_t intermediateAmount(int k) const;

    CTableInfo m_table;
    bool m_modal = false;
    // This and the four amounts below have no default value, so the constructor must set each of
    // them: isAmountInRange compares three of them and would otherwise read indeterminate numbers.
    std::int64_t m_amount;
    std::int64_t m_min;
    std::int64_t m_max;
    std::int64_t m_intermediate1;
    std::int64_t m_intermediate2;
    // An empty std::function throws when it is called, so a dialog built without a completion
    // needs a test before the call.
    Completion m_completion;
    // A slider position is an int while amounts have 64 bits, so positions cannot stand for
    // amounts one to one over the whole range. The step starts at 1, which also keeps a division
    // by it defined from the beginning.
    std::int64_t m_sliderStep = 1;
    std::unique_ptr<scl::IEdit> m_edit;
    std::unique_ptr<scl::IButton> m_minButton;
    std::unique_ptr<scl::IButton> m_intermediate1Button;
    std::unique_ptr<scl::IButton> m_intermediate2Button;
    std::unique_ptr<scl::IButton> m_maxButton;
    std::unique_ptr<scl::ITrackBar> m_slider;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;

protected:
    std::uint32_t skinTableId() const override { return m_table.tableId; }
};

// The buy-in of a cash table with its information panel, the amount chooser and the
// table's automatic rebuy. It sends nothing: the opener reads amount() after an OK close; OK
// stores the auto-rebuy options for all tables when that box is checked.
class CTableBuyInDialog : public CTableSkinned<gui::CWidgetZevazDialog>,
                          public scl::IButtonEvents,
                          public scl::ICheckBoxEvents,
                          public scl::IEditEvents {
public:
    enum ControlId {
        kSelectId = 1001,
        kAddChipsId = 1002,
        kAutoRebuyId = 1003,
        kMinLimitId = 1004,
        kRebuyAmountId = 1005,
        kApplyToAllId = 1007,
    };
    using UtcNow = std::function<kel::base::CStringUtf8()>;

    // The dialog takes ownership of the options store through the unique_ptr and keeps its own
    // copy of the range. When now is left out the function is empty, and calling an empty one
    // throws, so it has to be tested or replaced before its first use.
    CTableBuyInDialog(const gui::CTableModelParts& parts, cc::CNotificationPump* pump,
                      gui::CZevazDialogsHolder* ownerHolder,
                      std::unique_ptr<ISeatingOptionsStore> options, std::uint32_t tableId,
                      std::int32_t playerEntryIndex, const CSitDownBuyInRange& range, bool adding,
                      UtcNow now = nullptr);
    ~CTableBuyInDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/table_buyin"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    bool updateData(bool save) override;
    bool canClose(int code) override;
    void onClose(int code) override;
    void onNotification(const cdm::CNotification* notification) override;
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onSessionLost() override;
    void endDialog(int code);
    int doModal(scl::IForm* owner, bool stackAboveOwner) override;

    // The amount rules with the panel's money, read now.
    CBuyInFacts facts() const;
    void updateMinBuyIn();
    void updateBuyInAmount();
    void updateState();
    void setBuyInAmount(std::int64_t amount);
    void openValueDialog();

    std::int64_t amount() const { return m_amount; }
    bool valueDialogOpened() const { return m_valueDialogOpened; }
    // A plain pointer that gives no ownership: callers must not delete the panel or keep the
    // pointer beyond the dialog.
    CTableBuyInInfoPanel* infoPanel() const { return m_panel; }
    scl::IStatic& reasonStatic() { return *m_reason; }
    scl::IStatic& amountStatic() { return *m_amountText; }
    scl::IButton& button(int id);
    scl::ICheckBox& checkBox(int id);
    scl::IEdit& edit(int id);

protected:
    // Runs the chooser modally; tests answer it themselves. Returns its end code.
    virtual int runValueDialog(CTableBuyInValueDialog& dialog);
    virtual void warn(const kel::base::CStringUtf8& text);

private:
    bool refuse(const char* key, scl::IEdit& focus);
    void onMoneyChanged();
    void showDetails(bool on);

    const gui::CTableModelParts m_parts;
    std::unique_ptr<ISeatingOptionsStore> m_options;
    std::uint32_t m_tableId;
    std::int32_t m_playerEntryIndex;
    // The range can run out while the dialog is open. The rules test it against the time in the
    // facts on each call, so the limits may change from the server's to the table's own pair
    // without any message arriving; results worked out earlier should not be held on to.
    CSitDownBuyInRange m_range;
    bool m_adding;
    UtcNow m_now;
    bool m_modal = false;
    bool m_valueDialogOpened = false;
    bool m_amountChosen = false;  // the chooser closed with OK
    // Starts at 0, which isAmountInRange of the rules refuses, since the lowest amount is at least
    // one minor unit.
    std::int64_t m_amount = 0;
    std::int64_t m_minLimitBb = 0;
    std::int64_t m_rebuyAmountBb = 0;
    std::unique_ptr<scl::IStatic> m_buyIn;
    std::unique_ptr<scl::IStatic> m_amountText;
    std::unique_ptr<scl::IStatic> m_reason;
    std::unique_ptr<scl::IStatic> m_rebuyDivider;
    std::unique_ptr<scl::IStatic> m_rebuyLabel;
    std::unique_ptr<scl::ICheckBox> m_rebuy;
    std::unique_ptr<scl::IStatic> m_minLimitLabel;
    std::unique_ptr<scl::IEdit> m_minLimit;
    std::unique_ptr<scl::IStatic> m_minLimitBbLabel;
    std::unique_ptr<scl::IStatic> m_rebuyAmountLabel;
    std::unique_ptr<scl::IEdit> m_rebuyAmount;
    std::unique_ptr<scl::IStatic> m_rebuyAmountBbLabel;
    std::unique_ptr<scl::IStatic> m_allDivider;
    std::unique_ptr<scl::IStatic> m_allLabel;
    std::unique_ptr<scl::ICheckBox> m_all;
    std::unique_ptr<scl::IButton> m_select;
    std::unique_ptr<scl::IButton> m_addChips;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
    gui::CPanelRef<CTableBuyInInfoPanel> m_panel;  // deleted with deletePanel

protected:
    // This window keeps the bare table id, where the other two take it from the CTableInfo they
    // hold.
    std::uint32_t skinTableId() const override { return m_tableId; }
};

}  // namespace Zevaz::forms
