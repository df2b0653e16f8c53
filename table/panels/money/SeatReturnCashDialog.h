#pragma once

#include <cstdint>
#include <memory>

#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "controls/trackbar/TrackBar.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "table/gamedata/TableModelParts.h"
#include "table/panels/money/TableSkinOf.h"

namespace Zevaz::forms {

// Takes part of the own chips off a cash table, down to the table's minimum buy-in. It only
// chooses and checks the amount: its owner sends the return after an OK close with an
// amount() above 0.
class CSeatReturnCashDialog : public CTableSkinned<gui::CWidgetZevazDialog>,
                              public scl::IButtonEvents,
                              public scl::IEditEvents,
                              public scl::ITrackBarEvents {
public:
    enum ControlId {
        kAmountEditId = 11401,
        kGameTypeId = 11403,
        kBalanceCaptionId = 11404,
        kBalanceId = 11405,
        kNotEnoughId = 11406,
        kBlindsId = 11407,
        kSliderId = 11408,
        kCommentId = 11409,
    };

    CSeatReturnCashDialog(const gui::CTableModelParts& parts, cc::CNotificationPump* pump,
                          gui::CZevazDialogsHolder* ownerHolder, std::uint32_t tableId);
    ~CSeatReturnCashDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/seat_return_cash"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    bool updateData(bool save) override;
    bool canClose(int code) override;
    void onButtonClicked(scl::IButton* button) override;
    void onTrackBarChanged(scl::ITrackBar* bar, int value) override;

    // The own chips above the table's minimum buy-in, read afresh; 0 when not seated.
    std::int64_t availableAmount() const;
    std::int64_t seatChips() const;
    // The confirmed amount in minor units, for the owner after an OK close.
    std::int64_t amount() const { return m_amount; }
    std::uint32_t tableId() const { return m_tableId; }
    void setAmount(std::int64_t amount);
    // The stakes text: blinds, ante and bring-in, or buy-ins in small blinds.
    kel::base::CStringUtf8 stakesText() const;

    scl::IStatic& balanceStatic() { return *m_balance; }
    scl::IStatic& notEnoughStatic() { return *m_notEnough; }
    scl::IStatic& commentStatic() { return *m_comment; }
    scl::IStatic& blindsStatic() { return *m_blinds; }
    scl::IEdit& amountEdit() { return *m_edit; }
    scl::IButton& okButton() { return *m_ok; }
    scl::ITrackBar& slider() { return *m_slider; }

protected:
    // The out-of-range refusal (a blocking box; tests record it instead).
    virtual void warn(const kel::base::CStringUtf8& text);

private:
    void updateAmounts();
    void updateControlStates();
    std::int32_t moneyType() const;

    const gui::CTableModelParts m_parts;
    std::uint32_t m_tableId;
    double m_enteredAmount = 0.0;
    std::int64_t m_amount = 0;
    std::int64_t m_sliderStep = 1;
    std::unique_ptr<scl::IStatic> m_gameType;
    std::unique_ptr<scl::IStatic> m_balanceCaption;
    std::unique_ptr<scl::IStatic> m_balance;
    std::unique_ptr<scl::IEdit> m_edit;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
    std::unique_ptr<scl::IStatic> m_notEnough;
    std::unique_ptr<scl::IStatic> m_blinds;
    std::unique_ptr<scl::IStatic> m_comment;
    std::unique_ptr<scl::ITrackBar> m_slider;

protected:
    std::uint32_t skinTableId() const override { return m_tableId; }
};

// What the owner does when the dialog closed: an OK close with an amount above 0 sends the
// return of that amount. Returns true when it went out.
bool answerSeatReturnCash(const gui::CTableModelParts& model, const CSeatReturnCashDialog& dialog,
                          int result);

}  // namespace Zevaz::forms
