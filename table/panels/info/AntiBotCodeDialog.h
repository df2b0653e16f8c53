#pragma once

#include <cstdint>
#include <memory>

#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/noisytext/NoisyGraphicsText.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "table/panels/info/AntiBotCode.h"

namespace Zevaz::cdm {
class CTablesStore;
}

namespace Zevaz::forms {

// The prompt a table window runs now and then while the player sits at a table: a four-digit
// code drawn as a noisy picture, to be typed within 15 seconds. Nothing goes to the server.
// It ends with 5 when passed; any other result is a failure, and a failure of the last
// attempt (index 2) closes the table window.
class CAntiBotCodeDialog : public gui::CWidgetZevazDialog,
                           public scl::IButtonEvents,
                           public scl::IEditEvents {
public:
    enum : int {
        kInfoLabel = 11501,
        kCodeEdit = 11502,
        kRefreshButton = 11503,
        kCodePicture = 11504,
        kCountdownTimer = 8392,
        kCheckTimer = 8393,
        kPassed = 5,
    };

    // tables: where the table's record is read; tableWindows: the registry the table windows
    // are found in by key (null: none is closed).
    CAntiBotCodeDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                       const cdm::CTablesStore* tables, gui::CZevazDialogsHolder* tableWindows,
                       std::uint32_t tableId, std::int32_t attemptIndex,
                       AntiBotClock clock = steadyAntiBotClock());
    ~CAntiBotCodeDialog() override;

    // True while a prompt exists anywhere: the table windows start no second one.
    static bool isPromptOpen();

    kel::base::CStringUtf8 getLayoutPath() const override { return "/anti-bot-code"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    void onEditTextChanged(scl::IEdit* /*edit*/) override {}
    bool canClose(int code) override;
    void onClose(int code) override;
    void onTimer(scl::CTimer* timer) override;

    // The wrong-code box (text, caption); tests put their own in place.
    void setErrorBox(
        std::function<void(const kel::base::CStringUtf8&, const kel::base::CStringUtf8&)> box) {
        m_errorBox = std::move(box);
    }

    std::uint32_t code() const { return m_code; }
    std::uint32_t elapsedMs() const { return m_elapsedMs; }
    std::int32_t attemptIndex() const { return m_attemptIndex; }
    scl::IEdit& codeEdit() { return *m_codeEdit; }
    scl::IStatic& infoLabel() { return *m_infoLabel; }
    scl::IButton& refreshButton() { return *m_refreshButton; }
    scl::CWidgetNoisyGraphicsText& codePicture() { return m_codePicture; }

private:
    void generateCode();
    void countDown();
    void checkCode();
    void focusEdit();
    void closeTableWindow();

    const cdm::CTablesStore* m_tables;
    gui::CZevazDialogsHolder* m_windows;
    std::uint32_t m_tableId;
    std::uint32_t m_code = 0;
    std::uint32_t m_elapsedMs = 0;
    std::int32_t m_attemptIndex;
    AntiBotClock m_clock;
    std::int64_t m_startMs;
    CAntiBotCodeGenerator m_generator;

    std::function<void(const kel::base::CStringUtf8&, const kel::base::CStringUtf8&)> m_errorBox;
    std::unique_ptr<scl::IStatic> m_infoLabel;
    std::unique_ptr<scl::IEdit> m_codeEdit;
    std::unique_ptr<scl::IButton> m_okButton;
    std::unique_ptr<scl::IButton> m_cancelButton;
    std::unique_ptr<scl::IButton> m_refreshButton;
    scl::CWidgetNoisyGraphicsText m_codePicture;
};

}  // namespace Zevaz::forms
