#pragma once

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"
#include "controls/edit/Edit.h"
#include "controls/trackbar/TrackBar.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::gui {
class CResLoader;
class IZevazDialog;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

// The amount a player types or slides for a bet or raise: the edit "/cash_edit" and the slider
// "/cashslider" bound into the table window's own form. Amounts are totals for the betting
// round in minor units. The edit shows plain decimal money (no currency sign), so a typed
// number reads back the same way. GUI thread only.
class CStakeAmountControls : public scl::IEditEvents, public scl::ITrackBarEvents {
public:
    static constexpr int kEditId = 11606;
    static constexpr int kSliderId = 11607;
    static constexpr int kSliderPositions = 100;

    explicit CStakeAmountControls(int kind);
    ~CStakeAmountControls() override;

    // Binds what the skin has under the layout path; a missing node leaves that control out.
    void bindToTable(gui::CResLoader& loader, scl::IWindow* parent,
                     const kel::base::CStringUtf8& layoutPath);
    void setTable(const CTableInfoPermanent& table) { m_table = table; }

    bool isShown() const;
    bool hasEdit() const { return m_edit->window().isCreated(); }
    bool editHasFocus() const;
    bool isAmountActive() const { return editHasFocus(); }
    // The typed total; 0 when the text is no amount.
    std::int64_t amount() const;
    // The edit shows amount + currentBet; the player-edited mark is cleared.
    void setAmount(std::int64_t amount, std::int64_t currentBet);
    void setEditText(const kel::base::CStringUtf8& text);
    kel::base::CStringUtf8 editText() const;
    // Slider positions run from the minimum total to the maximum total.
    void setupSlider(std::int64_t minimum, std::int64_t maximum);
    void syncSlider();
    void stepUp();
    void stepDown();
    void setControlsEnabled(bool enabled);
    void hideControls();
    void focusAmount();
    void selectAmountText();
    bool playerEdited() const { return m_playerEdited; }
    void clearPlayerEdited() { m_playerEdited = false; }

    // The amount of an interrupted decision (the time bank), kept for the same game and round.
    void rememberAmount(std::uint32_t gameId, std::uint32_t round);
    bool hasRememberedAmount(std::uint32_t gameId, std::uint32_t round) const;
    std::int64_t rememberedAmount() const { return m_savedAmount; }
    void restoreRememberedAmount();

    // The text a typed amount has; the parse of such a text (false for anything else).
    kel::base::CStringUtf8 amountText(std::int64_t amount) const;
    bool parseAmount(const kel::base::CStringUtf8& text, std::int64_t& amount) const;

    scl::IEdit& edit() { return *m_edit; }
    scl::ITrackBar& slider() { return *m_slider; }
    scl::IWindow& sliderWindow() const { return *m_slider->control().controlWindow(); }

    void onEditTextChanged(scl::IEdit* edit) override;
    void onTrackBarChanged(scl::ITrackBar* bar, int value) override;

private:
    std::int64_t amountAtPosition(int position) const;

    CTableInfoPermanent m_table;
    std::unique_ptr<scl::IEdit> m_edit;
    std::unique_ptr<scl::ITrackBar> m_slider;
    std::int64_t m_minimum = 0;
    std::int64_t m_maximum = 0;
    bool m_playerEdited = false;
    bool m_updating = false;
    std::uint32_t m_savedGameId = 0;
    std::uint32_t m_savedRound = 0;
    std::int64_t m_savedAmount = 0;
};

}  // namespace Zevaz::forms
