#pragma once

#include <array>
#include <functional>
#include <memory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "settings/options/OptionsDialogPage.h"
#include "settings/options/OptionsPageHost.h"

namespace Zevaz::forms {

// The logged-in player's quick seating (on/off and an amount) and auto-rebuy (on/off, a stack
// limit and an amount), in big blinds. An options page, and a stand-alone modal window with an
// empty layout path; either stores through the application manager's setters.
class CQuickSeatingAndAutoRebuyDialog : public COptionsDialogPage,
                                        public scl::IButtonEvents,
                                        public scl::ICheckBoxEvents,
                                        public scl::IEditEvents {
public:
    enum : int {
        kQuickSeating = 11533,
        kAutoRebuy = 11534,
        kQuickSeatingAmount = 11536,
        kAutoRebuyMinLimit = 11537,
        kAutoRebuyAmount = 11538,
    };
    // The validation's message box: text key and the edit concerned (an unreadable value is
    // reported with "error-message.dialog-data.incorrect-value-entered").
    using Warning = std::function<void(const kel::base::CStringUtf8& textKey, int editId)>;

    CQuickSeatingAndAutoRebuyDialog(IOptionsPageHost& host,
                                    const kel::base::CStringUtf8& layoutPath);
    ~CQuickSeatingAndAutoRebuyDialog() override;

    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    bool updateData(bool save) override;
    bool canClose(int code) override;
    void onClose(int code) override;
    bool applySettings() override;
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;

    void setWarning(Warning warning) { m_warning = std::move(warning); }
    scl::ICheckBox& quickSeatingBox() { return *m_quickSeating; }
    scl::ICheckBox& autoRebuyBox() { return *m_autoRebuy; }
    scl::IEdit* edit(int id);

private:
    bool validate();
    void store();

    IOptionsPageHost& m_host;
    std::unique_ptr<scl::IStatic> m_divider;
    std::unique_ptr<scl::ICheckBox> m_quickSeating;
    std::unique_ptr<scl::ICheckBox> m_autoRebuy;
    std::unique_ptr<scl::IStatic> m_quickSeatingInfo;
    std::unique_ptr<scl::IStatic> m_autoRebuyInfo;
    std::unique_ptr<scl::IStatic> m_autoRebuyText;
    std::array<std::unique_ptr<scl::IEdit>, 3> m_edits;  // amount, min limit, rebuy amount
    std::array<std::unique_ptr<scl::IStatic>, 6> m_labels;
    std::array<std::int64_t, 3> m_values{};
    Warning m_warning;
};

}  // namespace Zevaz::forms
