#pragma once

#include <array>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "settings/options/OptionsDialogPage.h"
#include "settings/options/OptionsPageHost.h"

namespace Zevaz::forms {

// The table hot-key block: the same value type the table windows hold.
using CTableHotKeys = gui::CTableHotKeysOptions;

// The hot keys of the table actions: one key-capture edit per action, hot keys on and off and
// automatic betting on the all-in key. The page edits the window's shared hot-key block and
// hands the whole block to the application manager on OK; a key given twice is refused. At
// most one page exists at a time.
class CHotKeysDialog : public COptionsDialogPage,
                       public scl::IButtonEvents,
                       public scl::ICheckBoxEvents,
                       public scl::IEditEvents {
public:
    enum : int {
        kUseHotKeys = 13001,
        kUseAutoBet = 13002,
        kCheckKey = 13003,
        kExtraEntryKey = 13013,
    };
    static constexpr std::size_t kEditCount = 10;
    static constexpr std::size_t kStaticCount = 13;
    static constexpr std::size_t kDividerCount = 5;

    // The page, made on first request with the path (later paths are ignored).
    static CHotKeysDialog* instance(IOptionsPageHost& host,
                                    const kel::base::CStringUtf8& layoutPath);
    static CHotKeysDialog* existing();

    CHotKeysDialog(IOptionsPageHost& host, const kel::base::CStringUtf8& layoutPath);
    ~CHotKeysDialog() override;

    kel::base::CStringUtf8 getCaption() const override;
    void createControls() override;
    void loadLayout() override;
    void refresh() override;
    bool updateData(bool save) override;
    bool validateSettings() override;
    bool applySettings() override;
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onEditTextChanged(scl::IEdit* edit) override;

    // False after telling the player (and focusing the later edit) when two edits hold the same
    // key; empty texts (no key) never count.
    bool checkDuplicateKeys();

    // The edit of a control id (13003 to 13011, 13013), null when the page has none.
    scl::IEdit* edit(int id);
    // In the order of the duplicate check.
    const std::vector<scl::IEdit*>& keyEdits() const { return m_keyEdits; }
    scl::ICheckBox& useHotKeysBox() { return *m_useHotKeys; }
    scl::ICheckBox& useAutoBetBox() { return *m_useAutoBet; }
    // Duplicate-key box: text and caption; tests put their own in place.
    using ErrorShower = std::function<void(const kel::base::CStringUtf8& text,
                                           const kel::base::CStringUtf8& caption)>;
    void setErrorShower(ErrorShower shower) { m_errorShower = std::move(shower); }

private:
    void storeBlock();

    IOptionsPageHost& m_host;
    std::array<std::unique_ptr<scl::IStatic>, kStaticCount> m_labels;
    std::unique_ptr<scl::ICheckBox> m_useHotKeys;
    std::unique_ptr<scl::ICheckBox> m_useAutoBet;
    std::array<std::unique_ptr<scl::IStatic>, kDividerCount> m_dividers;
    std::array<std::unique_ptr<scl::IEdit>, kEditCount> m_edits;
    std::unique_ptr<scl::IStatic> m_extraLabel;
    std::vector<scl::IEdit*> m_keyEdits;
    ErrorShower m_errorShower;
};

}  // namespace Zevaz::forms
