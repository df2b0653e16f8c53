#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "config/converters/ValueTextConverter.h"
#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/static/Static.h"
#include "controls/trackbar/TrackBar.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "table/gamedata/TableModelParts.h"
#include "table/panels/money/BuyInRules.h"
#include "table/panels/money/TableSkinOf.h"

namespace Zevaz::cc {
class CGameOptions;
}

namespace Zevaz::forms {

// The quick-seating and auto-rebuy choices of the dialog; the application keeps the player's.
struct CSeatingOptions {
    bool quickSeating = false;
    std::int64_t quickSeatingAmountBb = 0;
    bool autoRebuy = false;
    std::int64_t autoRebuyMinLimitBb = 0;
    std::int64_t autoRebuyAmountBb = 0;
};

// Where the dialog reads and stores the player's seating options (the application's game options).
class ISeatingOptionsStore {
public:
    virtual ~ISeatingOptionsStore() = default;
    virtual CSeatingOptions seatingOptions() const = 0;
    virtual void setQuickSeating(bool enabled, const std::int64_t* amountBb) = 0;
    virtual void setAutoRebuy(bool enabled, std::int64_t minLimitBb, std::int64_t amountBb) = 0;
};
// The application's game options; without them nothing is read or stored.
std::unique_ptr<ISeatingOptionsStore> appSeatingOptions(cc::CGameOptions* options);

struct CSeatCashControlDef;

// The buy-in of a cash-table seat: the amount for a new seat, or the chips added to an
// occupied one. It sends nothing about the seat: its owner reads amount(), conversionUsed()
// and exchangeRate() after an OK close and sends the sit-down itself.
class CSeatCashDialog : public CTableSkinned<gui::CWidgetZevazDialog>,
                        public scl::IButtonEvents,
                        public scl::ICheckBoxEvents,
                        public scl::IHyperLinkEvents,
                        public scl::IEditEvents,
                        public scl::ITrackBarEvents {
public:
    static constexpr int kTimerId = 1;
    enum ControlId {
        kGameTypeId = 11510,
        kBalanceCaptionId = 11515,
        kBalanceId = 11516,
        kBlindsId = 11527,
        kNotEnoughId = 11524,
        kAmountEditId = 11501,
        kTimeoutValueId = 11525,
        kTimeoutCommentId = 11526,
        kCashierLinkId = 11506,
        kCashierButtonId = 11523,
        kMinButtonId = 11528,
        kIntermediate1Id = 11529,
        kIntermediate2Id = 11530,
        kMaxButtonId = 11531,
        kSliderId = 11532,
        kQuickSeatingId = 11533,
        kAutoRebuyId = 11534,
        kApplyToAllId = 11535,
        kQuickSeatingAmountId = 11536,
        kAutoRebuyMinLimitId = 11537,
        kAutoRebuyAmountId = 11538,
        kSectionLinkId = 11539,
    };
    // The current UTC time as a date-time text; tests hand in their own clock.
    using UtcNow = std::function<kel::base::CStringUtf8()>;

    // Taking a seat with the server's range.
    CSeatCashDialog(const gui::CTableModelParts& parts, cc::CNotificationPump* pump,
                    gui::CZevazDialogsHolder* ownerHolder,
                    std::unique_ptr<ISeatingOptionsStore> options, std::uint32_t tableId,
                    std::int32_t playerEntryIndex, const CSitDownBuyInRange& range,
                    bool tableAutoRebuyEnabled, std::int64_t autoRebuyMinLimitBb,
                    std::int64_t autoRebuyAmountBb, UtcNow now = nullptr);
    // Adding chips: the table's own range applies.
    CSeatCashDialog(const gui::CTableModelParts& parts, cc::CNotificationPump* pump,
                    gui::CZevazDialogsHolder* ownerHolder,
                    std::unique_ptr<ISeatingOptionsStore> options, std::uint32_t tableId,
                    std::int32_t playerEntryIndex, bool tableAutoRebuyEnabled,
                    std::int64_t autoRebuyMinLimitBb, std::int64_t autoRebuyAmountBb,
                    UtcNow now = nullptr);
    ~CSeatCashDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaptionControlName() const override { return "/lbl-caption"; }
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    bool updateData(bool save) override;
    bool canClose(int code) override;
    void onClose(int code) override;
    void onTimer(scl::CTimer* timer) override;
    void onNotification(const cdm::CNotification* notification) override;
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    bool onHyperLinkClicked(scl::IHyperLink* link) override;
    void onTrackBarChanged(scl::ITrackBar* bar, int value) override;
    // A typed amount moves the slider to it.
    void onEditTextChanged(scl::IEdit* edit) override;

    // Results for the owner after an OK close.
    bool addMode() const { return m_facts.addMode; }
    std::uint32_t tableId() const { return m_tableId; }
    std::int64_t amount() const { return m_amount; }
    bool conversionUsed() const { return m_conversionUsed; }
    // The table's auto-rebuy choice as the dialog closed (the window remembers it).
    bool autoRebuyChosen() const { return m_autoRebuyChosen; }
    std::int64_t autoRebuyMinLimitBb() const { return m_autoRebuyMinLimitBb; }
    std::int64_t autoRebuyAmountBb() const { return m_autoRebuyAmountBb; }
    const CCurrencyExchangeRateInfo& exchangeRate() const {
        return m_currencies.money.exchangeRate;
    }

    // The amount rules over the data model now.
    CBuyInFacts facts() const;
    std::int64_t minimumAmount(bool* minRaised = nullptr) const;
    std::int64_t maximumAmount() const;
    std::int64_t availableBalance() const;

    void setAmount(std::int64_t amount);
    void updateAmounts();
    void updateLabels();
    void updateTimeoutLabels();
    // The cashier's deposit page; the program hands in how it opens.
    void setCashierOpener(std::function<void()> opener) { m_openCashier = std::move(opener); }

    // Controls by skin path (null when the skin lacks the node).
    scl::IStatic* staticAt(const char* path) const;
    scl::IButton* buttonAt(const char* path) const;
    scl::IEdit* editAt(const char* path) const;
    scl::ICheckBox* checkBoxAt(const char* path) const;
    scl::ITrackBar* slider() const;
    std::int64_t sliderStep() const { return m_sliderStep; }

protected:
    // Refusals on OK go through here (a blocking box; tests record them instead).
    virtual void warn(const kel::base::CStringUtf8& text);

private:
    void createControl(const CSeatCashControlDef& def);
    kel::base::CStringUtf8 itemText(const CValueTextItem& item) const;
    void createSection();
    bool refuse(const char* key, const char* focusPath);
    kel::base::CStringUtf8 text(const char* key) const { return getString(key); }
    // The text of the key and the table's name: several tables may ask for chips at once.
    kel::base::CStringUtf8 withTableName(const char* key) const;
    void setStaticText(const char* path, const kel::base::CStringUtf8& value);
    void showControl(const char* path, bool on);
    void enableControl(const char* path, bool on);
    std::int64_t intermediateMoney(int k) const;
    void writeAmount(std::int64_t amount);
    // At a table played for points: what the amount buys, in points.
    void showAmountInPoints(std::int64_t amount);

    const gui::CTableModelParts m_parts;
    std::unique_ptr<ISeatingOptionsStore> m_options;
    std::uint32_t m_tableId;
    std::int32_t m_playerEntryIndex;
    UtcNow m_now;
    std::function<void()> m_openCashier;
    CBuyInFacts m_facts;  // addMode and range; the rest is read afresh
    CBuyInCurrencies m_currencies;
    std::int32_t m_tableMoneyType = '_';
    std::uint32_t m_tableFlags = 0;
    std::int64_t m_pointValue = 0;  // 0: the table is not played for points
    bool m_conversionUsed = false;

    double m_typedAmount = 0.0;
    std::int64_t m_amount = 0;
    // Without an amount edit the slider and buttons hold the amount.
    std::int64_t m_heldAmount = 0;
    bool m_tableAutoRebuyEnabled;
    bool m_autoRebuyChosen = false;
    std::int64_t m_quickSeatingAmountBb = 0;
    std::int64_t m_autoRebuyMinLimitBb;
    std::int64_t m_autoRebuyAmountBb;
    std::int64_t m_sliderStep = 1;

    std::map<kel::base::CStringUtf8, std::unique_ptr<scl::IStatic>> m_statics;
    std::map<kel::base::CStringUtf8, std::unique_ptr<scl::IButton>> m_buttons;
    std::map<kel::base::CStringUtf8, std::unique_ptr<scl::IEdit>> m_edits;
    std::map<kel::base::CStringUtf8, std::unique_ptr<scl::ICheckBox>> m_checks;
    std::map<kel::base::CStringUtf8, std::unique_ptr<scl::IHyperLink>> m_links;
    std::unique_ptr<scl::ITrackBar> m_slider;

protected:
    std::uint32_t skinTableId() const override { return m_tableId; }
};

// What the owner does when the dialog closed: OK sends the sit-down of the new seat or of the
// added chips with the chosen amount and conversion; a sit-down closed otherwise gives the
// reserved seat back. Returns true when a sit-down went out.
bool answerSeatCash(const gui::CTableModelParts& model, const CSeatCashDialog& dialog, int result,
                    std::int32_t seatIdx, std::uint32_t entryCnt,
                    const kel::base::CStringUtf8& password, const void* requester);

}  // namespace Zevaz::forms
