/*
 * Declares a panel that listens to its own buttons, check boxes and pictures, and that returns a
 * suit number from 1 to 4, with 0 for no choice. The session and the game options belong to the
 * caller, while the panel owns its controls. Those exist as objects from construction on, but have
 * windows only after createControls().
 */
#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::cc {
class CAppSession;
class CGameOptions;
class CNotificationPump;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
}

namespace Zevaz::forms {

// A VIP player's choice of a card suit as a personal marker: four suit pictures, four radio
// buttons, a confirmation box, OK and Cancel. OK stores the suit as the player's custom
// sub-rate through the game options.
class CPlayerVipStatusSuitSelectionPanel : public gui::CWidgetZevazPanel,
                                           public scl::IButtonEvents,
                                           public scl::ICheckBoxEvents,
                                           public scl::IStaticEvents {
public:
    // The button ids double as close results, so OK must stay distinct from the other two.
    // Pictures take 15001 to 15004 and suit boxes 15005 to 15008, directly followed by the
    // confirmation; a fifth suit would run into the next range.
    enum : int {
        kCancelId = 0,
        kOkId = 1,
        kCloseId = 7,
        kFirstImageId = 15001,
        kFirstSuitId = 15005,
        kConfirmId = 15009,
    };
    static constexpr int kSuits = 4;  // 1 clubs, 2 diamonds, 3 hearts, 4 spades

    CPlayerVipStatusSuitSelectionPanel(cdm::CClientDataModel* dataModel,
                                       cc::CNotificationPump* pump, cc::CAppSession& session,
                                       cc::CGameOptions& gameOptions);
    ~CPlayerVipStatusSuitSelectionPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override {
        return "/vip_status_suit_selection_panel";
    }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onClose(int code) override;

    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onStaticClicked(scl::IStatic* control) override;

    // The first checked suit (1 to 4), 0 for none.
    int chosenSuit() const;
    // Takes a suit number, not an index: 3 gives element 2. For 0, the "none" of chosenSuit(), or
    // for 5, at() throws std::out_of_range.
    scl::ICheckBox& suitBox(int suit) {
        return *m_suitBoxes.at(static_cast<std::size_t>(suit - 1));
    }
    scl::IStatic& suitImage(int suit) { return *m_images.at(static_cast<std::size_t>(suit - 1)); }
    scl::ICheckBox& confirmBox() { return *m_confirm; }
    scl::IButton& okButton() { return *m_ok; }
    scl::IButton& cancelButton() { return *m_cancel; }

private:
    void closePanel(int result);

    // Held by reference, so both must outlive the panel.
    cc::CAppSession& m_session;
    cc::CGameOptions& m_gameOptions;
    std::unique_ptr<scl::IStatic> m_info;
    // Filled together in the constructor with kSuits entries each; element i of both belongs to
    // suit i + 1.
    std::vector<std::unique_ptr<scl::IStatic>> m_images;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_suitBoxes;
    std::unique_ptr<scl::ICheckBox> m_confirm;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
    std::unique_ptr<scl::IButton> m_close;
};

}  // namespace Zevaz::forms
