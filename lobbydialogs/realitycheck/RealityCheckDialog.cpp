/*
 * Turns the Yes/No message box into one where Yes depends on the check box. The rule is applied
 * twice: loadLayout and onCheckBoxClicked set the button's enabled state, and canClose refuses the
 * Yes result itself. The base class builds the box and its remaining buttons.
 */
#include "lobbydialogs/realitycheck/RealityCheckDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The two styles differ in one bit: 11 + 64 = 75.
constexpr std::uint32_t kButtonShown = 11;
constexpr std::uint32_t kButtonHidden = 75;

}  // namespace

CRealityCheckDialog::CRealityCheckDialog(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump, const CStringUtf8& text,
                                         const CStringUtf8& caption)
    : CMessageBoxDialog(dataModel, pump, 1, text, caption, true, {}, false) {
    m_checkText = getString("dlg.reality-check.chk-read");
}

// Yes and No use the skin's wide node if it has one and the ordinary node otherwise; other buttons
// go to the base class.
void CRealityCheckDialog::createButton(scl::IButton& button) {
    const bool yes = &button == &yesButton();
    if (!yes && &button != &noButton()) {
        CMessageBoxDialog::createButton(button);
        return;
    }
    gui::CResLoader& loader = getResLoader();
    const char* wide = yes ? "/btn_yes_wide" : "/btn_no_wide";
    const CStringUtf8 node = loader.hasNode(nodePath(wide)) ? CStringUtf8(wide)
                             : yes                          ? CStringUtf8("/btn_yes")
                                                            : CStringUtf8("/btn_no");
    const CStringUtf8 text = getString(yes ? "dlg.reality-check.btn-return-to-game"
                                           : "dlg.reality-check.btn-close-session");
    loader.createButton(this, yes ? kYes : kNo, nodePath(node),
                        isYesNo() ? kButtonShown : kButtonHidden, text, &button);
}

void CRealityCheckDialog::loadLayout() {
    CMessageBoxDialog::loadLayout();
    // The base call may leave no window, and the controls below are touched only when there is
    // one.
    if (!isCreated())
        return;
    setModality(true, true);
    checkBox().window().setFocus();
    yesButton().window().setEnabled(false);
}

void CRealityCheckDialog::onCheckBoxClicked(scl::ICheckBox* box) {
    CMessageBoxDialog::onCheckBoxClicked(box);
    if (yesButton().window().isCreated())
        yesButton().window().setEnabled(isChecked());
}

// Result 5 without the tick keeps the box open; 6 and other results pass.
bool CRealityCheckDialog::canClose(int result) {
    return result != kYes || isChecked();
}

}  // namespace Zevaz::forms
