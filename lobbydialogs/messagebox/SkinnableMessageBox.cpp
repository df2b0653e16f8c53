#include "lobbydialogs/messagebox/SkinnableMessageBox.h"

#include "services/settings/AppSettings.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CSkinnableMessageBoxDialog::CSkinnableMessageBoxDialog(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, const CStringUtf8& layoutPath,
    const CStringUtf8& settingsKey, const CStringUtf8& message, const CStringUtf8& caption,
    const CStringUtf8& checkText)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_layoutPath(layoutPath),
      m_settingsKey(settingsKey),
      m_messageText(message),
      m_captionText(caption),
      m_checkText(checkText),
      m_message(scl::IStatic::create(kind())),
      m_check(scl::ICheckBox::create(kind(), this)),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {
    if (!m_settingsKey.isEmpty())
        m_dontShow = cc::CAppSettings().getBool(m_settingsKey, false);
}

CSkinnableMessageBoxDialog::~CSkinnableMessageBoxDialog() = default;

void CSkinnableMessageBoxDialog::loadLayout() {
    try {
        CWidgetZevazDialog::loadLayout();
        if (m_ok->window().isCreated())
            m_ok->window().setFocus();
    } catch (const std::exception& e) {
        warningBox(getString(e.what()), "Vostra Zevaz");
        closeForm(0);
    }
}

void CSkinnableMessageBoxDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getString(m_captionText));
    gui::CResLoader& loader = getResLoader();
    loader.createStatic(this, kMessageId, nodePath("/lbl-msg"), 0, m_messageText, m_message.get());
    // The message breaks into lines within its place: a tournament's result names the place
    // and the prize in one sentence wider than the box.
    if (m_message->window().isCreated())
        m_message->setWordWrap(true);
    if (loader.hasNode(nodePath("/chk-dontshow")))
        loader.createCheckBox(this, kDontShowId, nodePath("/chk-dontshow"), 0, m_checkText,
                              m_check.get());
    loader.createButton(this, 1, nodePath("/btn-ok"), 0, {}, m_ok.get());
    m_ok->window().setText(getString("common-string.button.ok"));
    if (loader.hasNode(nodePath("/btn-cancel"))) {
        loader.createButton(this, 0, nodePath("/btn-cancel"), 0, {}, m_cancel.get());
        m_cancel->window().setText(getString("common-string.button.cancel"));
    }
}

bool CSkinnableMessageBoxDialog::updateData(bool save) {
    if (isCreated() && m_check->window().isCreated()) {
        if (save)
            m_dontShow = m_check->isChecked();
        else
            m_check->setChecked(m_dontShow, false);
    }
    return true;
}

void CSkinnableMessageBoxDialog::onClose(int code) {
    if (code == 1 && !m_settingsKey.isEmpty())
        cc::CAppSettings().setBool(m_settingsKey, m_dontShow);
    CWidgetZevazDialog::onClose(code);
}

bool skinnableMessageBox(scl::IForm* parent, cdm::CClientDataModel* dataModel,
                         cc::CNotificationPump* pump, const CStringUtf8& layoutPath,
                         const CStringUtf8& message, const CStringUtf8& caption,
                         bool stackAboveOwner, const CStringUtf8& settingsKey,
                         const CStringUtf8& checkText) {
    CSkinnableMessageBoxDialog box(dataModel, pump, layoutPath, settingsKey, message, caption,
                                   checkText);
    box.setDeleteWhenFinished(false);
    if (box.dontShow())
        return true;
    return box.doModal(parent, stackAboveOwner) == 1;
}

void showSkinnableMessageBoxAsync(CSkinnableMessageBoxDialog* box, scl::IForm* parent,
                                  scl::ModalCallback callback, bool stackAboveOwner) {
    if (box->dontShow()) {
        const bool owned = box->deleteWhenFinished();
        if (owned)
            delete box;
        if (callback)
            callback(1, true);
        return;
    }
    box->showModal(parent, std::move(callback), stackAboveOwner);
}

void skinnableMessageBoxAsync(scl::IForm* parent, cdm::CClientDataModel* dataModel,
                              cc::CNotificationPump* pump, const CStringUtf8& layoutPath,
                              const CStringUtf8& message, const CStringUtf8& caption,
                              scl::ModalCallback callback, bool stackAboveOwner,
                              const CStringUtf8& settingsKey, const CStringUtf8& checkText) {
    auto box = std::make_unique<CSkinnableMessageBoxDialog>(
        dataModel, pump, layoutPath, settingsKey, message, caption, checkText);
    // From here the form framework owns the box (it deletes it once it has closed).
    showSkinnableMessageBoxAsync(box.release(), parent, std::move(callback), stackAboveOwner);
}

}  // namespace Zevaz::forms
