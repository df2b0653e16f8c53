#pragma once

#include <array>
#include <memory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::forms {

// A player of a VIP status picks one of the four suits and confirms the choice. OK is
// enabled only with the confirmation checked, a suit chosen and the player logged in.
class CPlayerVipStatusSuitSelectionDialog : public gui::CWidgetZevazDialog,
                                            public scl::IButtonEvents,
                                            public scl::ICheckBoxEvents,
                                            public scl::IStaticEvents {
public:
    enum Suit { kNoSuit = 0, kClubs = 1, kDiamonds = 2, kHearts = 3, kSpades = 4 };
    static constexpr int kFirstPictureId = 15001;
    static constexpr int kFirstChoiceId = 15005;
    static constexpr int kConfirmId = 15009;

    CPlayerVipStatusSuitSelectionDialog(cdm::CClientDataModel* dataModel,
                                        cc::CNotificationPump* pump);
    ~CPlayerVipStatusSuitSelectionDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/vip-status-suit-selection"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onStaticClicked(scl::IStatic* control) override;
    void onButtonClicked(scl::IButton* button) override;
    void onClose(int code) override;

    // The first suit checked in the order clubs, diamonds, hearts, spades.
    Suit chosenSuit() const;
    // The suit confirmed when the dialog closed with OK (kNoSuit otherwise).
    Suit confirmedSuit() const { return m_confirmed; }

    scl::IStatic& picture(int suit) { return *m_pictures[static_cast<std::size_t>(suit - 1)]; }
    scl::ICheckBox& choice(int suit) { return *m_choices[static_cast<std::size_t>(suit - 1)]; }
    scl::ICheckBox& confirmation() { return *m_confirm; }
    scl::IButton& okButton() { return *m_ok; }

private:
    std::unique_ptr<scl::IStatic> m_info;
    std::array<std::unique_ptr<scl::IStatic>, 4> m_pictures;
    std::array<std::unique_ptr<scl::ICheckBox>, 4> m_choices;
    std::unique_ptr<scl::ICheckBox> m_confirm;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
    Suit m_confirmed = kNoSuit;
};

}  // namespace Zevaz::forms
