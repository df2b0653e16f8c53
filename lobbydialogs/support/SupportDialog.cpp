/*
 * Builds the support form from a table of control rows and posts the typed message through the
 * HTTP client. createControls walks the table, loadLayout prepares the edit, and a click on the
 * send button runs send(). m_sending ties the rest together: it is raised once the form has been
 * posted, lowered by finishSending or canClose, and decides whether the send button is enabled,
 * whether a reply is shown and whether closing may ask first. The reply arrives later in
 * onRequestCompleted, so the dialog has to cancel its requests before it goes away.
 */
#include "lobbydialogs/support/SupportDialog.h"

#include <QTextEdit>

#include "config/MiniConfig.h"
#include "datamodel/model/ModelBasics.h"
#include "game/format/Placeholders.h"
#include "lobbydialogs/common/ButtonStyles.h"
#include "lobbydialogs/common/ControlWindow.h"
#include "lobbydialogs/common/WebFormPost.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr const char* kSupportCaptionKey = "dlg.support.caption";

enum class EKind { Static, Link, Button, Edit };

// The form's controls in the order they are made. An optional one may be missing from the
// skin or its texts; index: the control's place in the dialog's own arrays.
struct CControlRow {
    // The kind selects the array that index counts in, so equal indices of different kinds do not
    // clash: a label, a link and the close button all have index 0.
    EKind kind;
    const char* node;
    // onButtonClicked tells the buttons apart by this id; labels share -1.
    int id;
    // Null for the edit row, whose branch in createControls does not read it.
    const char* textKey;
    const char* urlKey;
    bool optional;
    int index;
};

// Indices run from 0 to 7 for labels, 0 to 5 for links and 0 to 2 for buttons, which fills the
// arrays exactly; a further row needs a larger array too. Ids do not follow the indices: link
// 10008 has index 0 and link 10004 has index 5.
constexpr CControlRow kRows[] = {
    {EKind::Static, "/st_support", -1, "dlg.support.st-support", nullptr, false, 0},
    {EKind::Static, "/st_contact_us", -1, "dlg.support.st-contact-us", nullptr, false, 1},
    {EKind::Static, "/st_contact_info", -1, "dlg.support.st-contact-info", nullptr, false, 2},
    {EKind::Static, "/st_email_caption", -1, "dlg.support.st-email-caption", nullptr, false, 3},
    {EKind::Link, "/hl_email_link", 10008, "dlg.support.hl-email-text", "dlg.support.hl-email-url",
     false, 0},
    {EKind::Link, "/hl_email_2_link", 10009, "dlg.support.hl-email-2-text",
     "dlg.support.hl-email-2-url", true, 1},
    {EKind::Static, "/st_contacts_caption", -1, "dlg.support.st-contacts-caption", nullptr, false,
     4},
    {EKind::Link, "/hl_contact_1_link", 10005, "dlg.support.hl-contact-1-link-text",
     "dlg.support.hl-contact-1-link-url", false, 2},
    {EKind::Link, "/hl_contact_2_link", 10006, "dlg.support.hl-contact-2-link-text",
     "dlg.support.hl-contact-2-link-url", false, 3},
    {EKind::Link, "/hl_contact_3_link", 10007, "dlg.support.hl-contact-3-link-text",
     "dlg.support.hl-contact-3-link-url", true, 4},
    {EKind::Static, "/st_legal_info_caption", -1, "dlg.support.st-legal-info-caption", nullptr,
     false, 5},
    {EKind::Static, "/st_legal_info", -1, "dlg.support.st-legal-info", nullptr, false, 6},
    {EKind::Link, "/hl_legal_info_link", 10004, "dlg.support.hl-legal-info-link-text",
     "dlg.support.hl-legal-info-link-url", false, 5},
    {EKind::Button, "/btn_close", 0, "dlg.support.btn-close", nullptr, false, 0},
    {EKind::Edit, "/ed_message", CSupportDialog::kMessageId, nullptr, nullptr, false, 0},
    {EKind::Static, "/st_message", -1, "dlg.support.st-message", nullptr, true, 7},
    {EKind::Button, "/btn_cancel", CSupportDialog::kCancelId, "dlg.support.btn-cancel", nullptr,
     false, 1},
    {EKind::Button, "/btn_send", CSupportDialog::kSendId, "dlg.support.btn-send", nullptr, false,
     2},
};

}  // namespace

CSupportDialog::CSupportDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                               cc::CNetworkClient* client)
    : CWidgetZevazDialog(dataModel, pump, nullptr, true),
      m_client(client),
      m_message(scl::IRichEdit::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)),
      m_send(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {
    // The control objects exist from here on but get their windows only in createControls, which
    // is why other methods test isCreated().
    for (auto& label : m_statics)
        label = scl::IStatic::create(kind());
    for (auto& link : m_links)
        link = scl::IHyperLink::create(kind(), this);
}

// The dialog is the receiver of the reply, so open requests are cancelled before it is gone.
CSupportDialog::~CSupportDialog() {
    cancelRequest();
}

void CSupportDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString(kSupportCaptionKey));
    // The order must match the button indices in kRows: 0 close, 1 cancel, 2 send.
    scl::IButton* buttons[] = {m_close.get(), m_cancel.get(), m_send.get()};
    for (const CControlRow& row : kRows) {
        const CStringUtf8 path = nodePath(row.node);
        switch (row.kind) {
            case EKind::Static: {
                // The message label is laid out only where the skin has a place for it.
                if (row.optional && !loader.hasNode(path))
                    break;
                scl::IStatic* label = m_statics[row.index].get();
                loader.createStatic(this, row.id, path, 0, {}, label);
                label->window().setText(getString(row.textKey));
                break;
            }
            case EKind::Link:
                // Only an EXmlException is handled, and only for an optional row, which is then
                // passed over. For a required link it goes on to the caller.
                try {
                    scl::IHyperLink* link = m_links[row.index].get();
                    loader.createHyperLink(this, row.id, path, 0, {}, link);
                    link->setUrl(getString(row.urlKey));
                    windowOf(*link).setText(getString(row.textKey));
                } catch (const kel::base::xml::EXmlException&) {
                    if (!row.optional)
                        throw;
                }
                break;
            case EKind::Button: {
                scl::IButton* button = buttons[row.index];
                loader.createButton(this, row.id, path, kLobbyDialogButtonStyle, {}, button);
                button->window().setText(getString(row.textKey));
                break;
            }
            case EKind::Edit:
                loader.createRichEdit(this, row.id, path, 0, m_message.get());
                // The setting belongs to the widget implementation, hence the cast; for any other
                // implementation the step is skipped.
                if (auto* edit = dynamic_cast<scl::CWidgetRichEdit*>(m_message.get()))
                    edit->setEnterAllowed(true);
                if (hasString("dlg.support.ed-message-placeholder"))
                    if (auto* text = qobject_cast<QTextEdit*>(windowOf(*m_message).qtObject()))
                        text->setPlaceholderText(QString::fromUtf8(
                            getString("dlg.support.ed-message-placeholder").c_str()));
                break;
        }
    }
}

void CSupportDialog::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    // Reached only after a successful layout, because the edit needs its window for the focus call
    // below.
    if (auto* edit = dynamic_cast<scl::CWidgetRichEdit*>(m_message.get()))
        edit->setLimit(kMessageLimit);
    m_message->setReadOnly(false);
    m_message->setVerticalScrollBarVisible(true);
    m_message->setHorizontalScrollBarVisible(false);
    windowOf(*m_message).setFocus();
}

bool CSupportDialog::hasMessageLabel() const {
    // 7 is the index of the /st_message row. Its label has no window when createControls skipped
    // it.
    return m_statics[7]->window().isCreated();
}

void CSupportDialog::refresh() {
    CWidgetZevazDialog::refresh();
    // The button may have no window yet. Otherwise its state is derived from m_sending alone, so
    // code that changes the flag calls refresh() to show it.
    if (m_send->window().isCreated())
        m_send->window().setEnabled(!m_sending);
}

void CSupportDialog::onButtonClicked(scl::IButton* button) {
    // A null button gives -1, which matches neither id. Cancel empties the message field but
    // leaves the window open and a running request alone. The close button has id 0 and is not
    // handled here.
    const int id = button ? button->window().controlId() : -1;
    if (id == kSendId)
        send();
    else if (id == kCancelId)
        m_message->clear();
}

void CSupportDialog::send() {
    const CStringUtf8 caption = getString(kSupportCaptionKey);
    // send() is public, so the disabled button alone does not rule out a second call.
    if (m_sending) {
        warningBox(getString("dlg.support.sending-in-progress"), caption);
        return;
    }
    CStringUtf8 message;
    windowOf(*m_message).getText(message);
    if (message.isEmpty()) {
        warningBox(getString("dlg.support.empty-message"), caption);
        return;
    }
    cdm::IDataModelBasics* model = modelBasics();
    // Without a data model the address stays empty, and the call ends in the box below.
    const CStringUtf8 url =
        model ? model->clientConfig().endpointUrl("SupportMessageURL", false) : CStringUtf8();
    // A room without a support desk: the e-mail links above are the way to reach it.
    if (url.isEmpty()) {
        errorBox(getString("dlg.support.no-message-desk"), caption);
        return;
    }
    const CStringUtf8 auth = model ? model->clientConfig().authText() : CStringUtf8();
    if (!postLobbyForm(m_client, url,
                       {{"message", message}, {"auth", auth}, {"channel", "clients"}}, this)) {
        // The session goes over an encrypted connection only.
        errorBox(fillPlaceholders(getString("dlg.support.error"),
                                  {getString("dlg.support.insecure-desk")}),
                 caption);
        return;
    }
    // Set only after the form was accepted for posting, so a refusal above leaves the send button
    // enabled for another attempt.
    m_sending = true;
    refresh();
    setCursor(Qt::BusyCursor);
}

void CSupportDialog::finishSending() {
    m_sending = false;
    refresh();
    unsetCursor();
}

void CSupportDialog::onRequestCompleted(cc::CNetworkClient* /*client*/,
                                        cc::CNetworkRequest* /*request*/, bool success,
                                        const CStringUtf8& text) {
    if (!m_sending)
        return;  // cancelled with the window
    // The flag, button and cursor go back first, so the form is already usable again when one of
    // the boxes below opens.
    finishSending();
    const CStringUtf8 caption = getString(kSupportCaptionKey);
    // The message is cleared on success only; after an error it stays in the field for another
    // attempt.
    if (success) {
        infoBox(getString("dlg.support.success"), caption);
        m_message->clear();
        return;
    }
    // The reply is the server's text: shown as it stands, never as markup.
    errorBox(fillPlaceholders(getString("dlg.support.error"), {text}), caption);
}

void CSupportDialog::cancelRequest() {
    // Without a client there is nothing to cancel.
    if (m_client)
        m_client->cancelRequests(this);
}

bool CSupportDialog::canClose(int result) {
    // An idle form closes at once. While sending, a result of -1 closes without a question,
    // whereas 0, for example, asks; a refusal keeps both the window and the running request.
    if (!m_sending)
        return true;
    if (result != -1 &&
        !questionBox(getString("dlg.support.confirm-closing"), getString(kSupportCaptionKey)))
        return false;
    // Not sending any more first: the cancelled request's end is then no answer to show.
    m_sending = false;
    cancelRequest();
    return true;
}

void runSupportDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                      cc::CNetworkClient* client, scl::IForm* owner) {
    // The dialog lives on the stack, so it must not be deleted when it finishes; it is destroyed
    // when this function returns.
    CSupportDialog support(dataModel, pump, client);
    support.setDeleteWhenFinished(false);
    support.doModal(owner, false);
}

void showSupportDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                       cc::CNetworkClient* client, scl::IForm* owner) {
    // On the heap, because this function returns while the window is still open.
    auto* support = new CSupportDialog(dataModel, pump, client);
    support->createDialog(owner);
    if (support->isCreated()) {
        support->setModality(true, false);
        support->show(true);
    }
}

}  // namespace Zevaz::forms
