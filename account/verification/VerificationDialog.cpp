#include "account/verification/VerificationDialog.h"

#include "account/AccountStyles.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cmath>
#include <utility>

#include "app/manager/AppWebServices.h"
#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/model/ModelBasics.h"
#include "dialogs/web/BanneredForm.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"

namespace Zevaz::forms {

namespace {

constexpr std::uint32_t kMarkStyle = 0x40;
constexpr std::uint32_t kUploadStyle = 0x0B;
constexpr std::uint32_t kPhoneButtonStyle = 0x4B;
constexpr int kJpegQuality = 75;

CStringUtf8 numbered(const char* prefix, std::size_t n, const char* suffix = "") {
    return CStringUtf8(prefix) + CStringUtf8::fromUInt32(static_cast<std::uint32_t>(n)) + suffix;
}

scl::IWindow& barWindow(scl::IProgressBar& bar) {
    return *bar.control().controlWindow();
}

void showControl(scl::IWindow& window, bool on) {
    if (window.isCreated())
        window.show(on);
}

}  // namespace

bool readDocumentStates(const CStringUtf8& reply, std::array<int, kDocumentCount>& states,
                        std::size_t& applied) {
    applied = 0;
    if (reply.byteSize() != kDocumentCount)
        return false;
    for (std::size_t i = 0; i < kDocumentCount; ++i) {
        const char c = reply.c_str()[i];
        if (c < '0' || c > '3')
            return false;
        states[i] = c - '0';
        applied = i + 1;
    }
    return true;
}

bool isDocumentUploadSuccess(const CStringUtf8& reply) {
    if (QString::fromUtf8(reply.c_str()).toLower() == QLatin1String("ok:0:success"))
        return true;
    const std::string text = reply.c_str();
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return std::stoul(text) <= 3;
}

QImage fitDocumentImage(const QImage& image) {
    const int box = CVerificationDialog::kMaxImageSide;
    if (image.isNull() || (image.width() <= box && image.height() <= box))
        return image;
    const double widthRatio = static_cast<double>(image.width()) / box;
    const double heightRatio = static_cast<double>(image.height()) / box;
    int width = box;
    int height = box;
    if (widthRatio >= heightRatio)
        height = static_cast<int>(std::lround(image.height() / widthRatio));
    else
        width = static_cast<int>(std::lround(image.width() / heightRatio));
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

CVerificationDialog::CVerificationDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                         CCashierServices services)
    : CWidgetZevazDialog(model, pump, nullptr, true),
      m_services(std::move(services)),
      m_close(scl::IButton::create(kind(), this)),
      m_clock([] { return utcNowAsString(); }),
      m_phoneLabel(scl::IStatic::create(kind())),
      m_phoneInfo(scl::IStatic::create(kind())),
      m_phoneInfoText(scl::IStatic::create(kind())),
      m_codeInfoText(scl::IStatic::create(kind())),
      m_enteredPhone(scl::IStatic::create(kind())),
      m_phoneEdit(scl::IEdit::create(kind(), this)),
      m_codeEdit(scl::IEdit::create(kind(), this)),
      m_sendCode(scl::IButton::create(kind(), this)),
      m_resendCode(scl::IButton::create(kind(), this)),
      m_verifyCode(scl::IButton::create(kind(), this)),
      m_phoneVerified(scl::IStatic::create(kind())) {
    m_resendTimer.setSingleShot(true);
    m_codeTimer.setSingleShot(true);
    QObject::connect(&m_resendTimer, &QTimer::timeout, [this] { onResendWaitOver(); });
    QObject::connect(&m_codeTimer, &QTimer::timeout, [this] { onCodeLockOver(); });
    m_chooseImage = [this](QImage& image) { return chooseImageFile(*this, image); };
    for (std::size_t i = 0; i < kDocumentCount; ++i) {
        m_uploadButtons.push_back(scl::IButton::create(kind(), this));
        m_progressBackgrounds.push_back(scl::IStatic::create(kind()));
        m_progressBars.push_back(scl::IProgressBar::create(kind(), 1));
        m_pendingMarks.push_back(scl::IStatic::create(kind()));
        m_approvedMarks.push_back(scl::IStatic::create(kind()));
    }
}

CVerificationDialog::~CVerificationDialog() {
    // No completion may reach this object once it is gone.
    m_services.network.dropRequests(this);
    stopListening();
    if (m_waitCursor)
        QGuiApplication::restoreOverrideCursor();
}

void CVerificationDialog::createPhoneSection() {
    gui::CResLoader& loader = getResLoader();
    loader.createStatic(this, -1, nodePath("/st_phone_number"), 0,
                        getString("dlg.verification.st-phone-number"), m_phoneLabel.get());
    loader.createStatic(this, -1, nodePath("/st_phone_number_info"), 0, {}, m_phoneInfo.get());
    m_phoneInfo->control().setToolTip(getString("dlg.verification.st-phone-number-info"));
    loader.createStatic(this, -1, nodePath("/st_phone_number_info_text"), kMarkStyle,
                        getString("dlg.verification.st-phone-number-info-text"),
                        m_phoneInfoText.get());
    loader.createStatic(this, -1, nodePath("/st_code_info_text"), kMarkStyle,
                        getString("dlg.verification.st-code-info-text"), m_codeInfoText.get());
    loader.createStatic(this, -1, nodePath("/st_entered_phone_number"), kMarkStyle, {},
                        m_enteredPhone.get());
    loader.createEdit(this, -1, nodePath("/edt_phone_number"), kMarkStyle, {}, m_phoneEdit.get());
    m_phoneEdit->setPlaceholderText(getString("dlg.verification.phone-number-edit-placeholder"));
    m_phoneEdit->setMaxLength(128);
    loader.createEdit(this, -1, nodePath("/edt_code"), kMarkStyle, {}, m_codeEdit.get());
    m_codeEdit->setPlaceholderText(getString("dlg.verification.code-edit-placeholder"));
    m_codeEdit->setMaxLength(6);
    loader.createButton(this, kSendCodeId, nodePath("/btn_send_code"), kPhoneButtonStyle,
                        getString("dlg.verification.btn-send-code"), m_sendCode.get());
    m_sendCode->window().setEnabled(false);
    loader.createButton(this, kResendCodeId, nodePath("/btn_resend_code"), kPhoneButtonStyle,
                        getString("dlg.verification.btn-resend-code"), m_resendCode.get());
    loader.createButton(this, kVerifyCodeId, nodePath("/btn_verify_code"), kPhoneButtonStyle,
                        getString("dlg.verification.btn-verify-code"), m_verifyCode.get());
    loader.createStatic(this, -1, nodePath("/st_phone_number_verified"), kMarkStyle, {},
                        m_phoneVerified.get());
    m_phoneVerified->control().setToolTip(getString("dlg.verification.phone-number-verified-info"));
}

void CVerificationDialog::showPhoneControl(scl::IWindow& window, bool on) {
    showControl(window, on);
}

void CVerificationDialog::setBusy(bool busy) {
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (QWidget* widget = qtWidget()) {
        if (busy)
            widget->setCursor(Qt::BusyCursor);
        else
            widget->unsetCursor();
    }
}

void CVerificationDialog::sendWebRequest(std::int32_t type, const cc::CWebDataTree& params) {
    cc::CWebServicesRequestor* requestor = m_services.web.webServicesRequestor();
    if (!requestor)
        return;
    const auto sent = requestor->sendRequest(type, params);
    if (sent.first != 0)
        m_pendingWebRequestId = sent.first;
    else if (type == kAccountDataRequest)
        tellServiceUnavailable();
    else
        errorBoxAsync(sent.second, getString("dlg.verification.caption"), {});
}

void CVerificationDialog::tellServiceUnavailable() {
    if (m_unavailableTold)
        return;
    m_unavailableTold = true;
    errorBoxAsync(getString("dlg.verification.err.service-unavailable"),
                  getString("dlg.verification.caption"), {});
}

void CVerificationDialog::requestAccountData() {
    sendWebRequest(kAccountDataRequest, cc::CWebDataTree());
}

void CVerificationDialog::startResendWait() {
    if (m_codeEdit->window().isCreated())
        m_codeEdit->window().setFocus();
    if (m_resendCode->window().isCreated())
        m_resendCode->window().setEnabled(false);
    m_resendTimer.start(kResendWaitMs);
}

void CVerificationDialog::sendPhoneCode() {
    CStringUtf8 number;
    m_phoneEdit->window().getText(number);
    if (m_enteredPhone->window().isCreated())
        m_enteredPhone->window().setText(
            fillPlaceholders(getString("dlg.verification.st-entered-phone-number"), {number}));
    cc::CWebDataTree params;
    params.child("name") = cc::CWebDataTree("phoneNumber");
    params.child("value") = cc::CWebDataTree(number);
    sendWebRequest(kSetDataRequest, params);
    startResendWait();
}

void CVerificationDialog::resendPhoneCode() {
    sendWebRequest(kResendCodeRequest, cc::CWebDataTree());
    startResendWait();
}

void CVerificationDialog::verifyPhoneCode() {
    CStringUtf8 code;
    m_codeEdit->window().getText(code);
    m_codeEdit->window().setText({});
    onEditTextChanged(m_codeEdit.get());
    cc::CWebDataTree params;
    params.child("code") = cc::CWebDataTree(code);
    sendWebRequest(kConfirmPhoneRequest, params);
    m_codeEdit->window().setFocus();
}

void CVerificationDialog::onResendWaitOver() {
    if (m_resendCode->window().isCreated())
        m_resendCode->window().setEnabled(true);
}

void CVerificationDialog::onCodeLockOver() {
    if (m_codeEdit->window().isCreated())
        m_codeEdit->window().setEnabled(true);
}

void CVerificationDialog::onEditTextChanged(scl::IEdit* edit) {
    if (!edit || !edit->window().isCreated())
        return;
    CStringUtf8 text;
    edit->window().getText(text);
    if (edit == m_phoneEdit.get()) {
        if (m_sendCode->window().isCreated())
            m_sendCode->window().setEnabled(!text.isEmpty());
    } else if (edit == m_codeEdit.get()) {
        showPhoneControl(m_resendCode->window(), text.isEmpty());
        showPhoneControl(m_verifyCode->window(), !text.isEmpty());
        if (m_verifyCode->window().isCreated())
            m_verifyCode->window().setEnabled(text.length() == 6);
    }
}

void CVerificationDialog::onEditFocusIn(scl::IEdit* edit) {
    if (edit == m_phoneEdit.get())
        showPhoneControl(m_phoneInfoText->window(), true);
}

void CVerificationDialog::onEditFocusOut(scl::IEdit* edit) {
    if (edit == m_phoneEdit.get())
        showPhoneControl(m_phoneInfoText->window(), false);
}

void CVerificationDialog::onWebRequestStarted(cc::CWebServicesRequestor*, std::int32_t type,
                                              std::int32_t requestId) {
    if (type >= kSetDataRequest && type <= kConfirmPhoneRequest &&
        requestId == m_pendingWebRequestId)
        setBusy(true);
}

void CVerificationDialog::onWebRequestCompleted(cc::CWebServicesRequestor*, std::int32_t type,
                                                std::int32_t requestId, bool success,
                                                const cc::CWebDataTree& result) {
    // Only the answers to this dialog's own requests.
    if (type < kAccountDataRequest || type > kConfirmPhoneRequest ||
        requestId != m_pendingWebRequestId || m_pendingWebRequestId == 0)
        return;
    m_pendingWebRequestId = 0;
    setBusy(false);
    const cc::CWebDataTree& data = result.at("data");
    auto has = [&data](const char* name) { return data.find(name) != data.children().end(); };
    const CStringUtf8 caption = getString("dlg.verification.caption");
    switch (type) {
        case kAccountDataRequest:
            if (!success)
                break;
            if (has("phoneNumberVerified") && data.at("phoneNumberVerified").value() == "true") {
                showPhoneControl(m_phoneVerified->window(), true);
            } else {
                showPhoneControl(m_phoneEdit->window(), true);
                showPhoneControl(m_sendCode->window(), true);
            }
            break;
        case kSetDataRequest:
            if (!success) {
                errorBoxAsync(getString("dlg.verification.err.send-code-unknown-error"), caption,
                              {});
                break;
            }
            showPhoneControl(m_phoneEdit->window(), false);
            showPhoneControl(m_codeEdit->window(), true);
            showPhoneControl(m_sendCode->window(), false);
            showPhoneControl(m_resendCode->window(), true);
            showPhoneControl(m_phoneInfoText->window(), false);
            showPhoneControl(m_codeInfoText->window(), true);
            showPhoneControl(m_enteredPhone->window(), true);
            break;
        case kResendCodeRequest:
            if (success)
                break;
            errorBoxAsync(
                getString(has("already_confirmed")
                              ? "dlg.verification.err.resend-code-already-confirmed-error"
                          : has("timeout") ? "dlg.verification.err.resend-code-timeout-error"
                                           : "dlg.verification.err.resend-code-unknown-error"),
                caption, {});
            break;
        case kConfirmPhoneRequest:
            if (success) {
                showPhoneControl(m_phoneVerified->window(), true);
                for (scl::IWindow* window :
                     {&m_phoneInfoText->window(), &m_codeInfoText->window(),
                      &m_enteredPhone->window(), &m_phoneEdit->window(), &m_codeEdit->window(),
                      &m_sendCode->window(), &m_resendCode->window(), &m_verifyCode->window()})
                    showPhoneControl(*window, false);
                infoBoxAsync(getString("dlg.verification.msg.correct-code"), caption, {});
                break;
            }
            if (has("not_match")) {
                errorBoxAsync(getString("dlg.verification.err.verify-code-wrong-code-error"),
                              caption, {});
            } else if (has("expired")) {
                errorBoxAsync(getString("dlg.verification.err.verify-code-code-expired-error"),
                              caption, {});
            } else if (has("attempts_exceeded")) {
                errorBoxAsync(
                    getString("dlg.verification.err.verify-code-number-of-attempts-exceeded-error"),
                    caption, {});
                if (has("timeout")) {
                    std::int64_t waitMs = 0;
                    try {
                        waitMs = static_cast<std::int64_t>(
                                     timeDiff(data.at("timeout").value(), m_clock())) *
                                 1000;
                    } catch (const std::exception&) {
                        waitMs = 0;  // not a date: no lock
                    }
                    if (waitMs > 0 && m_codeEdit->window().isCreated()) {
                        m_codeEdit->window().setEnabled(false);
                        m_codeTimer.start(static_cast<int>(std::min(waitMs, kMaxCodeLockMs)));
                    }
                }
            } else {
                errorBoxAsync(getString("dlg.verification.err.verify-code-unknown-error"), caption,
                              {});
            }
            showPhoneControl(m_verifyCode->window(), false);
            showPhoneControl(m_resendCode->window(), true);
            break;
        default:
            break;
    }
}

CStringUtf8 CVerificationDialog::getLayoutPath() const {
    return gui::layoutVariant("/verification");
}

CStringUtf8 CVerificationDialog::endpoint(const CStringUtf8& name) const {
    return gui::endpointUrl(modelBasics(), name);
}

void CVerificationDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.verification.caption"));
    m_statics.clear();
    auto addStatic = [&](const CStringUtf8& path, std::uint32_t style, const CStringUtf8& text,
                         const CStringUtf8& tooltip) {
        m_statics.push_back(scl::IStatic::create(kind()));
        loader.createStatic(this, -1, nodePath(path), style, text, m_statics.back().get());
        if (!tooltip.isEmpty())
            m_statics.back()->control().setToolTip(tooltip);
    };
    addStatic("/st_documents", 0, getString("dlg.verification.st-documents"), {});
    for (std::size_t n = 1; n <= kDocumentCount; ++n)
        addStatic(numbered("/st_document", n), 0,
                  getString(numbered("dlg.verification.st-document", n)), {});
    for (std::size_t n = 1; n <= kDocumentCount; ++n)
        addStatic(numbered("/st_document_", n, "_info"), 0, {},
                  getString(numbered("dlg.verification.st-document", n, "-info")));
    try {
        createPhoneSection();
    } catch (const kel::base::xml::EXmlException&) {
        // A skin without the phone section: the rest of the dialog works without it.
    }
    addStatic("/st_info1", 0, getString("dlg.verification.st-info1"), {});
    addStatic("/st_info2", 0,
              fillPlaceholders(getString("dlg.verification.st-info2"),
                               {endpoint("VerificationRulesAndPoliciesURL")}),
              {});
    addStatic("/st_info3", 0, getString("dlg.verification.st-info3"), {});
    addStatic("/st_info4", 0, getString("dlg.verification.st-info4"), {});
    for (std::size_t i = 0; i < kDocumentCount; ++i) {
        const std::size_t n = i + 1;
        loader.createButton(this, kFirstUploadId + static_cast<int>(i),
                            nodePath(numbered("/btn_upload_document", n)), kUploadStyle, {},
                            m_uploadButtons[i].get());
        m_uploadButtons[i]->window().setText(getString("dlg.verification.btn-upload"));
        try {
            loader.createStatic(this, -1, nodePath(numbered("/st_progress_bar_bg_document", n)),
                                kMarkStyle, {}, m_progressBackgrounds[i].get());
        } catch (const kel::base::xml::EXmlException&) {
            // Uploads run without showing progress.
        }
        try {
            loader.createProgressBar(this, -1, nodePath(numbered("/progress_bar_document", n)),
                                     kMarkStyle, m_progressBars[i].get());
        } catch (const kel::base::xml::EXmlException&) {
            if (m_progressBackgrounds[i]->window().isCreated())
                m_progressBackgrounds[i]->window().destroyWindow();
        }
        loader.createStatic(this, -1, nodePath(numbered("/st_pending_approval_document", n)),
                            kMarkStyle, {}, m_pendingMarks[i].get());
        m_pendingMarks[i]->control().setToolTip(
            getString("dlg.verification.pending-approval-info"));
        loader.createStatic(this, -1, nodePath(numbered("/st_approved_document", n)), kMarkStyle,
                            {}, m_approvedMarks[i].get());
        m_approvedMarks[i]->control().setToolTip(getString("dlg.verification.approved-info"));
    }
    loader.createButton(this, 0, nodePath("/btn_cancel"), kAccountButtonStyle, {}, m_close.get());
    m_close->window().setText(getString("common-string.button.close"));
}

void CVerificationDialog::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    for (std::size_t i = 0; i < kDocumentCount; ++i) {
        showControl(m_progressBackgrounds[i]->window(), false);
        showControl(barWindow(*m_progressBars[i]), false);
    }
    startStateRequest();
    resetDocumentControls();
    m_closing = false;
    if (cc::CWebServicesRequestor* requestor = m_services.web.webServicesRequestor()) {
        requestor->addListener(this);
        m_listening = true;
    }
    if (m_phoneEdit->window().isCreated())
        requestAccountData();
}

void CVerificationDialog::stopListening() {
    if (!m_listening)
        return;
    m_listening = false;
    if (cc::CWebServicesRequestor* requestor = m_services.web.webServicesRequestor())
        requestor->removeListener(this);
}

void CVerificationDialog::startStateRequest() {
    const CStringUtf8 base = endpoint("ValidationDocumentsStateURL");
    const CStringUtf8 address = base.isEmpty() ? CStringUtf8() : m_services.web.makeWebUrl(base);
    cc::CNetworkClient& client = m_services.network;
    if (address.isEmpty()) {
        m_closing = false;  // the failure is shown
        return;
    }
    auto request = std::make_unique<cc::CNetworkRequest>(cc::CNetworkRequest::kindGet, address);
    m_stateRequest = request.get();
    if (!m_waitCursor) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_waitCursor = true;
    }
    client.executeRequest(request.release(), this, false);
}

void CVerificationDialog::resetDocumentControls() {
    for (std::size_t i = 0; i < kDocumentCount; ++i) {
        showControl(m_uploadButtons[i]->window(), true);
        if (m_uploadButtons[i]->window().isCreated())
            m_uploadButtons[i]->window().setEnabled(false);
        showControl(m_pendingMarks[i]->window(), false);
        showControl(m_approvedMarks[i]->window(), false);
    }
    if (!m_closing)
        tellServiceUnavailable();
}

void CVerificationDialog::applyState(std::size_t i, int state) {
    const bool allowed = state == 1 || state == 3;
    showControl(m_uploadButtons[i]->window(), allowed);
    m_uploadButtons[i]->window().setEnabled(allowed);
    showControl(m_pendingMarks[i]->window(), state == 2);
    showControl(m_approvedMarks[i]->window(), state == 0);
}

bool CVerificationDialog::isUploadInProgress() const {
    for (bool running : m_uploading)
        if (running)
            return true;
    return false;
}

int CVerificationDialog::documentOf(const cc::CNetworkRequest* request) const {
    for (std::size_t i = 0; i < kDocumentCount; ++i) {
        const auto it = m_documentRequests.find(i);
        if (it != m_documentRequests.end() && it->second == request)
            return static_cast<int>(i);
    }
    return -1;
}

void CVerificationDialog::cancelRunningRequests() {
    // The client cancels one request per call; the dialog may run the state request and an
    // upload per document.
    cc::CNetworkClient& client = m_services.network;
    for (std::size_t i = 0; i <= kDocumentCount && client.runningRequests() > 0; ++i)
        client.cancelRequests(this);
    client.dropRequests(this);
}

bool CVerificationDialog::canClose(int /*result*/) {
    if (m_stateRequest || isUploadInProgress()) {
        m_closing = true;
        cancelRunningRequests();
    }
    return true;
}

void CVerificationDialog::onClose(int code) {
    m_closing = true;
    cancelRunningRequests();
    stopListening();
    CWidgetZevazDialog::onClose(code);
}

void CVerificationDialog::onButtonClicked(scl::IButton* button) {
    switch (button->window().controlId()) {
        case kSendCodeId:
            sendPhoneCode();
            return;
        case kResendCodeId:
            resendPhoneCode();
            return;
        case kVerifyCodeId:
            verifyPhoneCode();
            return;
        default:
            break;
    }
    for (std::size_t i = 0; i < kDocumentCount; ++i)
        if (button == m_uploadButtons[i].get()) {
            upload(i);
            return;
        }
}

void CVerificationDialog::upload(std::size_t i) {
    try {
        QImage image;
        if (!m_chooseImage(image)) {
            errorBoxAsync(getString("dlg.verification.err.wrong-image"),
                          getString("dlg.verification.caption"), {});
            return;
        }
        if (image.isNull())
            return;
        image = fitDocumentImage(image);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", kJpegQuality);
        if (jpeg.isEmpty())
            throw kel::base::ELogicError("res-loader.error.invalid-img-file");
        const CStringUtf8 address = endpoint("ValidationDocumentsUploadURL");
        cc::CNetworkClient& client = m_services.network;
        if (address.isEmpty()) {
            resetDocumentControls();
            return;
        }
        auto request =
            std::make_unique<cc::CNetworkRequest>(cc::CNetworkRequest::kindPost, address);
        request->addFormField(
            "auth", modelBasics() ? modelBasics()->clientConfig().authText() : CStringUtf8());
        request->addFormField("channel", "clients");
        request->addFormField("locale", globalStrings().currentQualifier());
        request->addFormField("docnum", CStringUtf8::fromUInt32(static_cast<std::uint32_t>(i)));
        request->addFormFile("docimg", jpeg.constData(), static_cast<std::int32_t>(jpeg.size()),
                             "thefilename.jpg", "image/jpeg");
        m_uploading[i] = true;
        showControl(m_uploadButtons[i]->window(), false);
        showControl(m_progressBackgrounds[i]->window(), true);
        showControl(barWindow(*m_progressBars[i]), true);
        m_documentRequests[i] = request.get();
        client.executeRequest(request.release(), this, true);
    } catch (const std::exception& e) {
        warningBoxAsync(getString(e.what()), getString("dlg.messagebox-caption.error"), {});
    }
}

void CVerificationDialog::onRequestProgress(cc::CNetworkClient*, cc::CNetworkRequest* request,
                                            std::int64_t done, std::int64_t total) {
    const int i = documentOf(request);
    if (i < 0)
        return;
    scl::IProgressBar& bar = *m_progressBars[static_cast<std::size_t>(i)];
    if (!barWindow(bar).isCreated())
        return;
    bar.setMinimum(0);
    bar.setMaximum(static_cast<int>(static_cast<std::int32_t>(total)));
    bar.setValue(static_cast<int>(static_cast<std::int32_t>(done)));
}

bool CVerificationDialog::isSuccessReply(cc::CNetworkClient*, cc::CNetworkRequest* request,
                                         const CStringUtf8& replyText) {
    return documentOf(request) >= 0 && isDocumentUploadSuccess(replyText);
}

void CVerificationDialog::onRequestCompleted(cc::CNetworkClient*, cc::CNetworkRequest* request,
                                             bool success, const CStringUtf8& text) {
    if (request == m_stateRequest) {
        m_stateRequest = nullptr;
        if (m_waitCursor) {
            QGuiApplication::restoreOverrideCursor();
            m_waitCursor = false;
        }
        std::array<int, kDocumentCount> states{};
        std::size_t applied = 0;
        const bool complete = success && readDocumentStates(text, states, applied);
        if (success && text.byteSize() == kDocumentCount)
            for (std::size_t i = 0; i < applied; ++i)
                applyState(i, states[i]);
        if (!complete)
            resetDocumentControls();
        return;
    }
    const int found = documentOf(request);
    if (found < 0)
        return;
    const std::size_t i = static_cast<std::size_t>(found);
    m_uploading[i] = false;
    showControl(m_progressBackgrounds[i]->window(), false);
    showControl(barWindow(*m_progressBars[i]), false);
    if (success) {
        showControl(m_pendingMarks[i]->window(), true);
        return;
    }
    if (!m_closing)
        errorBoxAsync(hasString(text) ? getString(text) : text,
                      getString("dlg.verification.caption"), {});
    showControl(m_uploadButtons[i]->window(), true);
}

}  // namespace Zevaz::forms
