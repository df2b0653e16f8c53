#pragma once

#include "dialogs/messagebox/MessageBoxDialog.h"

namespace Zevaz::forms {

// A Yes/No message box the player must confirm having read: Yes (back to the game) is
// enabled only while the check box is ticked; No (close the session) always works, and so
// does a forced close.
class CRealityCheckDialog : public gui::CMessageBoxDialog {
public:
    static constexpr int kYes = 5;
    static constexpr int kNo = 6;

    CRealityCheckDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                        const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& caption);

    kel::base::CStringUtf8 getLayoutPath() const override { return "/reality_check"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createButton(scl::IButton& button) override;
    bool canClose(int result) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
};

}  // namespace Zevaz::forms
