#pragma once

#include <cstdint>
#include <memory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::cdm {
class CHandHistoryKeeper;
}

namespace Zevaz::forms {

// The hand-history saving options in the client skin's own layout: the save switch, the base
// folder and the days to keep. OK stores the three in the data model and the settings store
// and closes; a value that cannot be stored keeps the dialog open with an error box. A layout
// without a Cancel button enables OK only while the values differ from the stored ones.
class CHandsHistoryDialog : public gui::CWidgetZevazDialog,
                            public scl::IButtonEvents,
                            public scl::IEditEvents,
                            public scl::ICheckBoxEvents {
public:
    static constexpr int kFolderId = 150001;
    static constexpr int kDaysId = 150002;
    static constexpr int kOkId = 150003;
    static constexpr int kCancelId = 150004;
    static constexpr int kChangeFolderId = 150005;
    static constexpr int kOpenFolderId = 150006;
    static constexpr int kSaveId = 150007;

    // keeper: where the options are kept (null without a model: nothing is shown or stored);
    // layoutPath: the layout to use; empty for "/hands-history".
    CHandsHistoryDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                        cdm::CHandHistoryKeeper* keeper,
                        const kel::base::CStringUtf8& layoutPath = {});
    ~CHandsHistoryDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;

    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onEditTextChanged(scl::IEdit* edit) override;

    // Stores the values when they are valid; false after an error box otherwise.
    bool saveSettings();
    // The folder edit's text trimmed, with "/" for every separator.
    kel::base::CStringUtf8 folderText() const;

    scl::ICheckBox& saveCheckBox() { return *m_save; }
    scl::IEdit& folderEdit() { return *m_folder; }
    scl::IEdit& daysEdit() { return *m_days; }
    scl::IButton& okButton() { return *m_ok; }
    scl::IButton& cancelButton() { return *m_cancel; }
    scl::IButton& openFolderButton() { return *m_openFolder; }
    scl::IStatic& saveStateStatic() { return *m_saveState; }

protected:
    // Error boxes of the dialog; tests record them.
    virtual void reportError(const kel::base::CStringUtf8& text);

private:
    void showDefaultFolder();
    void chooseFolder();
    void openFolder();
    // Creates a missing folder with every level; false after the error box.
    bool ensureFolder(const kel::base::CStringUtf8& folder);
    bool valuesChanged() const;

    cdm::CHandHistoryKeeper* m_keeper;
    kel::base::CStringUtf8 m_layoutPath;
    std::unique_ptr<scl::IStatic> m_saveState;
    std::unique_ptr<scl::ICheckBox> m_save;
    std::unique_ptr<scl::IStatic> m_where;
    std::unique_ptr<scl::IStatic> m_handHistory;
    std::unique_ptr<scl::IEdit> m_folder;
    std::unique_ptr<scl::IButton> m_changeFolder;
    std::unique_ptr<scl::IButton> m_openFolder;
    std::unique_ptr<scl::IEdit> m_days;
    std::unique_ptr<scl::IStatic> m_daysUnit;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
};

// The lobby's hand-history options command: the skinned dialog when the client skin has
// "/hands-history", else the plain form (parent: the lobby's widget). Both run modally.
void openHandsHistoryOptions(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                             cdm::CHandHistoryKeeper* keeper, scl::IForm* owner,
                             QWidget* parentWidget);

// Days as the skinned dialog reads them: blanks before the digits only, 1..2147483647.
bool parseSkinnedHandsHistoryDays(const kel::base::CStringUtf8& text, std::int32_t& days);

// "%1" replaced by value, "%" before any other character gives that character and a "%" at
// the very end is dropped.
kel::base::CStringUtf8 replacePercentOne(const kel::base::CStringUtf8& pattern,
                                         const kel::base::CStringUtf8& value);

}  // namespace Zevaz::forms
