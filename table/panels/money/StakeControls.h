#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/manager/GameOptionsHolder.h"
#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "controls/trackbar/TrackBar.h"
#include "dialogs/buttons/ActionButtons.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "table/panels/money/StakeRules.h"
#include "table/panels/money/TableSkinOf.h"

namespace Zevaz::gui {
class CGameDataHelper;
}

namespace Zevaz::forms {

// How the table shows amounts in the stake edit: money of its type, or big blinds.
struct CStakeMoney {
    std::int32_t moneyType = '_';
    bool bigBlindDisplay = false;
    std::int64_t bigBlind = 0;
    // The table's own text of an amount, as its action buttons name it (currency or big
    // blinds); without it the edit's text stands in.
    std::function<kel::base::CStringUtf8(std::int64_t)> tableAmount;
    // The big blind in force when asked (a tournament's rises with its levels); without it
    // bigBlind stands.
    std::function<std::int64_t()> bigBlindNow;
};

// The stake facts of the client's decision as the game data helper has it now.
CStakeFacts stakeFactsOf(const gui::CGameDataHelper& helper,
                         const gui::CGameOptionsHolder& options);

// The bet and raise amount controls: edit, slider, currency label, plus and minus and the
// preset buttons, created on a form it is given (the stake panel or the table window) and
// fed by the decision's facts.
class CTableStakeControlsContainer : public scl::IEditEvents,
                                     public scl::ITrackBarEvents,
                                     public scl::IButtonEvents {
public:
    enum ControlId {
        kEditId = 11606,
        kSliderId = 11607,
        kLabelId = 11635,
        kFirstPresetId = 12501,
        kPlusId = 12511,
        kMinusId = 12512,
    };
    using FactsSource = std::function<CStakeFacts()>;

    CTableStakeControlsContainer(bool ownPanel, scl::IForm* ownerForm,
                                 const gui::CGameOptionsHolder* options, FactsSource facts,
                                 CStakeMoney money, scl::IEditEvents* editSink,
                                 scl::ITrackBarEvents* sliderSink);
    ~CTableStakeControlsContainer() override;

    void bindControls(gui::CResLoader& loader, const kel::base::CStringUtf8& layoutPath,
                      const ILocalizedTexts& texts);
    void applyChangeCashSettings();
    void setSettingsDirty() { m_settingsDirty = true; }

    void setAmount(std::int64_t amount, std::int64_t base);
    std::int64_t amountFromEdit() const;
    void setAmountToPotFraction(double fraction);
    void setupSlider(std::int64_t minimumAmount);
    void updateSliderFromAmount();
    void stepSliderUp(int n);
    void stepSliderDown(int n);
    void showControls(bool show);
    void hideControls() { showControls(false); }
    bool isShown() const;
    void focusEdit();
    // The player plays with the table hot keys ("TableHotKeys_UseHotKeys").
    bool tableHotKeysInUse() const;
    void setEditText(const kel::base::CStringUtf8& text);
    void saveState(std::uint32_t gameId, std::uint32_t roundNumber);
    void restoreState();
    void clearSavedState();
    bool hasSavedState(std::uint32_t gameId, std::uint32_t roundNumber) const;
    void updateChangeCashButtons();
    void setActionButton(scl::IButton* button) { m_actionButton = button; }
    void setMoney(const CStakeMoney& money) { m_money = money; }

    bool sliderActive = false;

    void onEditTextChanged(scl::IEdit* edit) override;
    void onTrackBarChanged(scl::ITrackBar* bar, int value) override;
    void onButtonClicked(scl::IButton* button) override;

    scl::IEdit& edit() { return *m_edit; }
    scl::ITrackBar& slider() { return *m_slider; }
    scl::IStatic& label() { return *m_label; }
    std::size_t presetCount() const { return m_presets.size(); }
    gui::IChangeCashButton& preset(std::size_t i) { return *m_presets[i]; }
    scl::IButton* plusButton() { return m_plus->window().isCreated() ? m_plus.get() : nullptr; }

private:
    void moveSlider(int delta);
    void captionActionButton(const kel::base::CStringUtf8& amountText);
    kel::base::CStringUtf8 editText(std::int64_t amount) const;
    kel::base::CStringUtf8 tableText(std::int64_t amount) const;
    std::int64_t bigBlind() const;
    void setupEditValidator();
    void updateCashLabel(const ILocalizedTexts& texts);

    bool m_ownPanel;
    scl::IForm* m_owner;
    const gui::CGameOptionsHolder* m_options;
    FactsSource m_facts;
    CStakeMoney m_money;
    scl::IEditEvents* m_editSink;
    scl::ITrackBarEvents* m_sliderSink;
    scl::IButton* m_actionButton = nullptr;
    const ILocalizedTexts* m_texts = nullptr;
    std::unique_ptr<scl::IStatic> m_label;
    std::unique_ptr<scl::IEdit> m_edit;
    std::unique_ptr<scl::ITrackBar> m_slider;
    std::unique_ptr<scl::IButton> m_plus;
    std::unique_ptr<scl::IButton> m_minus;
    std::vector<std::unique_ptr<gui::IChangeCashButton>> m_presets;
    bool m_settingsDirty = false;
    std::uint32_t m_savedGameId = 0;
    std::uint32_t m_savedRound = 0;
    std::int64_t m_savedAmount = 0;
    int m_savedPosition = 0;
};

// The floating stake panel (own-panel mode) or the holder of controls embedded in the table
// window: it always holds one container.
class CTableStakeControlsPanel : public CTableSkinned<gui::CWidgetZevazPanel>,
                                 public scl::IButtonEvents {
public:
    using Confirm = std::function<bool(std::int32_t action)>;

    // ownPanel: the controls sit on this panel; otherwise on tableWindow.
    CTableStakeControlsPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                             bool ownPanel, scl::IForm* tableWindow, std::uint32_t tableId,
                             const gui::CGameOptionsHolder* options,
                             CTableStakeControlsContainer::FactsSource facts, CStakeMoney money,
                             Confirm confirm);
    ~CTableStakeControlsPanel() override;

    // "/stake_controls", or its vertical form when the skin has it and the orientation is 1.
    static kel::base::CStringUtf8 layoutPathFor(const gui::CResLoader& loader, int orientation,
                                                bool* hasBase, bool* hasVertical);

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    bool onKeyPressed(int key, int modifiers) override;
    // A press on the panel beside its text background puts the stake away, as Cancel does.
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;
    void onNotification(const cdm::CNotification* notification) override;

    void showForAction(std::int32_t action);
    void hideStakeControls();
    std::int32_t pendingAction() const { return m_pendingAction; }
    CTableStakeControlsContainer& container() { return *m_container; }
    scl::IButton& okButton() { return *m_ok; }
    scl::IButton& cancelButton() { return *m_cancel; }

private:
    void closeIfShown();

    std::uint32_t m_tableId;
    std::int32_t m_pendingAction = 0;
    Confirm m_confirm;
    std::unique_ptr<CTableStakeControlsContainer> m_container;
    std::unique_ptr<scl::IStatic> m_textBackground;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;

protected:
    std::uint32_t skinTableId() const override { return m_tableId; }
};

}  // namespace Zevaz::forms
