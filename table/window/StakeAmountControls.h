#pragma once

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"
#include "table/panels/money/StakeControls.h"

namespace Zevaz::gui {
class CResLoader;
}

namespace Zevaz::forms {

// The poker window's hold on its stake controls: the stake panel rebuilt on every binding of
// the form, either inline (its controls bound into the table form at the table's layout path)
// or in its own form placed over the table and opened for a bet or raise. Amounts are totals
// for the betting round in minor units. GUI thread only.
class CStakeAmountControls {
public:
    using FactsSource = CTableStakeControlsContainer::FactsSource;
    using Confirm = CTableStakeControlsPanel::Confirm;

    // What the table window hands over for a binding.
    struct Binding {
        cdm::CClientDataModel* model = nullptr;
        cc::CNotificationPump* pump = nullptr;
        scl::IForm* window = nullptr;
        const ILocalizedTexts* texts = nullptr;
        std::uint32_t tableId = 0;
        const gui::CGameOptionsHolder* options = nullptr;
        CStakeMoney money;
        FactsSource facts;
        Confirm confirm;
    };

    CStakeAmountControls();
    ~CStakeAmountControls();

    // Own form when the skin has "/stake_controls" and either its vertical form or a form
    // orientation other than portrait (1).
    static bool wantsOwnForm(bool hasNode, bool hasVertical, int orientation);
    // Rebuilds the panel, inline or in its own form; an amount the player had entered
    // survives with the slider range.
    void bind(const Binding& binding, gui::CResLoader& loader,
              const kel::base::CStringUtf8& tableLayoutPath, bool ownForm);

    // The presets as the game options hold them now, on the buttons at once.
    void applyPresets();

    bool ownForm() const { return m_ownForm; }
    bool isShown() const;
    // The edit has the focus, or the own-form panel is shown.
    bool isAmountActive() const;
    bool hasEdit() const;
    bool editHasFocus() const;
    std::int64_t amount() const;
    // The edit shows amount + currentBet.
    void setAmount(std::int64_t amount, std::int64_t currentBet);
    void setEditText(const kel::base::CStringUtf8& text);
    kel::base::CStringUtf8 editText() const;
    // The slider's positions for a decision whose least increment is minimumIncrement.
    void setupSlider(std::int64_t minimumIncrement);
    void syncSlider();
    void stepUp();
    void stepDown();
    void setControlsEnabled(bool enabled);
    // Hides the inline controls, or the own-form panel.
    void hideControls();
    void focusAmount();
    void selectAmountText();
    // The button whose caption follows the amount (null: none).
    void setBetButton(scl::IButton* button);
    // Opens the own-form panel for a bet (8) or raise (9), placing it again when it closed.
    void showForAction(std::int32_t action);

    // The amount of an interrupted decision (the time bank), kept for the same game and round.
    void rememberAmount(std::uint32_t gameId, std::uint32_t round);
    bool hasRememberedAmount(std::uint32_t gameId, std::uint32_t round) const;
    std::int64_t rememberedAmount() const { return m_rememberedAmount; }
    void restoreRememberedAmount();
    void clearRememberedAmount();

    // The controls of the current binding (null before the first or when not created).
    CTableStakeControlsContainer* container() const;
    CTableStakeControlsPanel* panel() const { return m_panel.get(); }
    scl::IEdit* edit() const;
    scl::IWindow* sliderWindow() const;

private:
    void dropPanel();
    void placeOwnForm();

    std::unique_ptr<CTableStakeControlsPanel> m_panel;
    bool m_ownForm = false;
    Binding m_binding;
    gui::CResLoader* m_loader = nullptr;
    std::int64_t m_sliderMinimum = 0;
    std::int64_t m_lastTotal = 0;
    std::int64_t m_rememberedAmount = 0;
};

}  // namespace Zevaz::forms
