#pragma once

#include <QImage>
#include <QTimer>

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "account/cashier/CashierServices.h"
#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/progress/ProgressBar.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "services/web/NetworkClient.h"
#include "services/web/WebServicesRequestor.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

constexpr std::size_t kDocumentCount = 4;

// The review states of the four documents in a state reply: one digit 0..3 each. Fills
// states in order up to the first bad character; true only when all four were read from a
// reply of exactly four characters.
bool readDocumentStates(const CStringUtf8& reply, std::array<int, kDocumentCount>& states,
                        std::size_t& applied);
// An upload reply that means success: "ok:0:success" in any letter case, or a number 0..3.
bool isDocumentUploadSuccess(const CStringUtf8& reply);
// The picture of a document as it is sent: within 2000 by 2000 pixels, proportions kept.
QImage fitDocumentImage(const QImage& image);

// The player's identity documents: their review state from the room, and the upload of a
// picture of each with progress. Closing cancels every running request, so no completion
// reaches a closed or destroyed dialog; server texts show as plain text.
class CVerificationDialog : public gui::CWidgetZevazDialog,
                            public scl::IButtonEvents,
                            public scl::IEditEvents,
                            public cc::INetworkClientEvents,
                            public cc::IWebServicesRequestorEvents {
public:
    static constexpr int kFirstUploadId = 12000;
    static constexpr int kSendCodeId = 12006;
    static constexpr int kResendCodeId = 12007;
    static constexpr int kVerifyCodeId = 12008;
    static constexpr int kResendWaitMs = 60000;
    // The longest lock of the code field the server's "timeout" may ask for.
    static constexpr std::int64_t kMaxCodeLockMs = 24 * 60 * 60 * 1000;
    enum : std::int32_t {
        kAccountDataRequest = 7,
        kSetDataRequest = 8,
        kResendCodeRequest = 9,
        kConfirmPhoneRequest = 10,
    };
    // The current UTC date-time text.
    using Clock = std::function<CStringUtf8()>;
    static constexpr int kMaxImageSide = 2000;
    // Picks the picture of a document; false when a chosen file is no image, an empty image
    // when cancelled.
    using ImageChooser = std::function<bool(QImage& image)>;

    CVerificationDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                        CCashierServices services);
    ~CVerificationDialog() override;

    CStringUtf8 getLayoutPath() const override;
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    bool canClose(int result) override;
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* button) override;

    void onRequestProgress(cc::CNetworkClient* client, cc::CNetworkRequest* request,
                           std::int64_t done, std::int64_t total) override;
    void onRequestCompleted(cc::CNetworkClient* client, cc::CNetworkRequest* request, bool success,
                            const CStringUtf8& text) override;
    bool isSuccessReply(cc::CNetworkClient* client, cc::CNetworkRequest* request,
                        const CStringUtf8& replyText) override;
    void onWebRequestStarted(cc::CWebServicesRequestor* requestor, std::int32_t type,
                             std::int32_t requestId) override;
    void onWebRequestCompleted(cc::CWebServicesRequestor* requestor, std::int32_t type,
                               std::int32_t requestId, bool success,
                               const cc::CWebDataTree& result) override;
    void onEditTextChanged(scl::IEdit* edit) override;
    void onEditFocusIn(scl::IEdit* edit) override;
    void onEditFocusOut(scl::IEdit* edit) override;

    // The phone section's steps.
    void requestAccountData();
    void sendPhoneCode();
    void resendPhoneCode();
    void verifyPhoneCode();
    // What the section's timers do when they run out.
    void onResendWaitOver();
    void onCodeLockOver();
    void setClock(Clock clock) { m_clock = std::move(clock); }
    std::int32_t pendingWebRequestId() const { return m_pendingWebRequestId; }
    const QTimer& resendTimer() const { return m_resendTimer; }
    const QTimer& codeTimer() const { return m_codeTimer; }
    scl::IEdit& phoneEdit() { return *m_phoneEdit; }
    scl::IEdit& codeEdit() { return *m_codeEdit; }
    scl::IButton& sendCodeButton() { return *m_sendCode; }
    scl::IButton& resendCodeButton() { return *m_resendCode; }
    scl::IButton& verifyCodeButton() { return *m_verifyCode; }
    scl::IStatic& phoneVerifiedMark() { return *m_phoneVerified; }

    void setImageChooser(ImageChooser chooser) { m_chooseImage = std::move(chooser); }
    bool isUploadInProgress() const;
    bool isClosing() const { return m_closing; }
    bool isStateRequestRunning() const { return m_stateRequest != nullptr; }

    scl::IButton& uploadButton(std::size_t i) { return *m_uploadButtons.at(i); }
    scl::IStatic& pendingMark(std::size_t i) { return *m_pendingMarks.at(i); }
    scl::IStatic& approvedMark(std::size_t i) { return *m_approvedMarks.at(i); }
    scl::IProgressBar& progressBar(std::size_t i) { return *m_progressBars.at(i); }

protected:
    // The configured address of an endpoint; empty when none.
    virtual CStringUtf8 endpoint(const CStringUtf8& name) const;

private:
    void resetDocumentControls();
    // One box per opening says that the room's verification service is not available.
    void tellServiceUnavailable();
    void applyState(std::size_t i, int state);
    void startStateRequest();
    void upload(std::size_t i);
    int documentOf(const cc::CNetworkRequest* request) const;
    void cancelRunningRequests();
    void stopListening();
    void createPhoneSection();
    void sendWebRequest(std::int32_t type, const cc::CWebDataTree& params);
    void startResendWait();
    void setBusy(bool busy);
    void showPhoneControl(scl::IWindow& window, bool on);

    CCashierServices m_services;
    ImageChooser m_chooseImage;
    std::map<std::size_t, const cc::CNetworkRequest*> m_documentRequests;
    std::array<bool, kDocumentCount> m_uploading{};
    const cc::CNetworkRequest* m_stateRequest = nullptr;
    bool m_closing = true;
    bool m_waitCursor = false;
    bool m_listening = false;
    // The player was told that the room's verification service is missing: once is enough.
    bool m_unavailableTold = false;

    std::vector<std::unique_ptr<scl::IButton>> m_uploadButtons;
    std::vector<std::unique_ptr<scl::IStatic>> m_progressBackgrounds;
    std::vector<std::unique_ptr<scl::IProgressBar>> m_progressBars;
    std::vector<std::unique_ptr<scl::IStatic>> m_pendingMarks;
    std::vector<std::unique_ptr<scl::IStatic>> m_approvedMarks;
    std::vector<std::unique_ptr<scl::IStatic>> m_statics;
    std::unique_ptr<scl::IButton> m_close;

    Clock m_clock;
    std::int32_t m_pendingWebRequestId = 0;
    bool m_busy = false;
    QTimer m_resendTimer;
    QTimer m_codeTimer;
    std::unique_ptr<scl::IStatic> m_phoneLabel;
    std::unique_ptr<scl::IStatic> m_phoneInfo;
    std::unique_ptr<scl::IStatic> m_phoneInfoText;
    std::unique_ptr<scl::IStatic> m_codeInfoText;
    std::unique_ptr<scl::IStatic> m_enteredPhone;
    std::unique_ptr<scl::IEdit> m_phoneEdit;
    std::unique_ptr<scl::IEdit> m_codeEdit;
    std::unique_ptr<scl::IButton> m_sendCode;
    std::unique_ptr<scl::IButton> m_resendCode;
    std::unique_ptr<scl::IButton> m_verifyCode;
    std::unique_ptr<scl::IStatic> m_phoneVerified;
};

}  // namespace Zevaz::forms
