#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "app/manager/OptionBlocks.h"
#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/combobox/ComboBox.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "settings/options/OptionsDialogPage.h"
#include "settings/options/OptionsPageHost.h"

namespace Zevaz::forms {

// The bet slider's settings: whether it shows its four preset buttons, whether the mouse
// wheel moves it and by a big or a small blind, and the kind of each preset before and after
// the flop (with the big blinds or the pot percentage the kind needs). An options page, and a
// stand-alone modal window with an empty layout path; either stores through the application
// manager's setters.
class CRatesSliderDialog : public COptionsDialogPage,
                           public scl::IButtonEvents,
                           public scl::ICheckBoxEvents,
                           public scl::IComboBoxEvents,
                           public scl::IEditEvents {
public:
    enum : int {
        kShowButtons = 10002,
        kFirstPreKind = 10004,
        kFirstPostKind = 10008,
        kFirstPreValue = 10012,
        kFirstPostValue = 10016,
        kActivateWheel = 10020,
        kWheelStepBb = 10021,
        kWheelStepSb = 10022,
    };
    static constexpr int kButtons = 4;
    // Pot percentages above this are refused, so that pot × percent stays in range.
    static constexpr std::uint32_t kMaxPercent = 1000;
    // The message box of a refused value: text and caption keys.
    using ErrorBox = std::function<void(const char* textKey, const char* captionKey)>;

    CRatesSliderDialog(IOptionsPageHost& host, const kel::base::CStringUtf8& layoutPath);
    ~CRatesSliderDialog() override;

    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    bool updateData(bool save) override;
    bool canClose(int code) override;
    void onClose(int code) override;
    bool applySettings() override;
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onComboSelChanged(scl::IComboBox* combo, int index) override;

    static bool typeHasValue(std::int32_t code) { return code == 4 || code == 8; }

    void setErrorBox(ErrorBox box) { m_errorBox = std::move(box); }
    const gui::CChangeCashButtonsOptions& presets() const { return m_presets; }
    bool wheelStepEqualBb() const { return m_wheelStepEqualBB; }
    scl::ICheckBox& checkBox(int id);
    scl::IComboBox& preKind(int button) { return *m_preKinds.at(button); }
    scl::IComboBox& preValue(int button) { return *m_preValues.at(button); }
    scl::IComboBox& postKind(int button) { return *m_postKinds.at(button); }
    scl::IEdit& postValue(int button) { return *m_postValues.at(button); }

private:
    kel::base::CStringUtf8 buttonTypeText(std::int32_t code) const;
    void fillButtonTypeLists();
    void showButtonSettings();
    void selectButtonType(scl::IComboBox& combo, const kel::base::CStringUtf8& key);
    void selectBigBlindValue(scl::IComboBox& combo, std::int64_t tenths);
    void fillBigBlindValues(scl::IComboBox& combo, std::int32_t code);
    bool readBigBlindValue(int button);
    bool readPercentValue(int button);
    bool validateBigBlindValues();
    bool validatePercentValues();
    void store();

    IOptionsPageHost& m_host;
    bool m_showButtons = true;
    bool m_activateWheel = true;
    bool m_wheelStepEqualBB = true;
    gui::CChangeCashButtonsOptions m_presets = gui::changeCashButtonsDefaults();
    std::map<std::int32_t, kel::base::CStringUtf8> m_typeKeys;
    std::vector<std::unique_ptr<scl::IStatic>> m_statics;
    std::array<std::unique_ptr<scl::ICheckBox>, 4> m_checks;
    std::array<std::unique_ptr<scl::IComboBox>, kButtons> m_preKinds;
    std::array<std::unique_ptr<scl::IComboBox>, kButtons> m_preValues;
    std::array<std::unique_ptr<scl::IComboBox>, kButtons> m_postKinds;
    std::array<std::unique_ptr<scl::IEdit>, kButtons> m_postValues;
    ErrorBox m_errorBox;
};

}  // namespace Zevaz::forms
