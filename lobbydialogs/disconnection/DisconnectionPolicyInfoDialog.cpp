/*
 * Shows the room's disconnection policy in a single top-level window that later calls share.
 * showDisconnectionPolicyInfo makes the object on demand and opens its window, and the destructor
 * empties the shared pointer so that the next call starts afresh. The text is filled in while the
 * controls are created and is locked against editing once the layout has succeeded.
 */
#include "lobbydialogs/disconnection/DisconnectionPolicyInfoDialog.h"

#include "controls/hyperlink/ExternalUrl.h"
#include "lobbydialogs/common/ButtonStyles.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

CDisconnectionPolicyInfoDialog* g_openPolicyInfo = nullptr;

}  // namespace

CDisconnectionPolicyInfoDialog::CDisconnectionPolicyInfoDialog(cdm::CClientDataModel* dataModel,
                                                               cc::CNotificationPump* pump)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_close(scl::IButton::create(kind(), this)),
      m_text(scl::IRichEdit::create(kind(), this)) {}

CDisconnectionPolicyInfoDialog::~CDisconnectionPolicyInfoDialog() {
    // The constructor does not register the object, so one made without
    // showDisconnectionPolicyInfo must not clear the pointer to the shared one.
    if (g_openPolicyInfo == this)
        g_openPolicyInfo = nullptr;
}

CDisconnectionPolicyInfoDialog* CDisconnectionPolicyInfoDialog::instance() {
    return g_openPolicyInfo;
}

void CDisconnectionPolicyInfoDialog::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    // This waits for the layout run, because the edit has a window only after it; without one the
    // call is skipped.
    if (auto* window = dynamic_cast<scl::IWindow*>(m_text.get()); window && window->isCreated())
        m_text->setReadOnly(true);
}

void CDisconnectionPolicyInfoDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.disconnection-policy.caption"));
    loader.createRichEdit(this, -1, nodePath("/re"), 0, m_text.get());
    // A skin that writes no text of its own gets the policy in the player's language.
    CStringUtf8 skinText;
    if (!loader.getChildText(nodePath("/re"), skinText, "text"))
        m_text->setPlainText(getString("dlg.disconnection-policy.text"));
    loader.createButton(this, 0, nodePath("/btn-close"), kLobbyDialogButtonStyle,
                        getString("common-string.button.close"), m_close.get());
}

void CDisconnectionPolicyInfoDialog::onButtonClicked(scl::IButton* /*button*/) {
    closeDialog(0);
}

bool CDisconnectionPolicyInfoDialog::onRichEditLinkClicked(scl::IRichEdit* /*edit*/,
                                                           const CStringUtf8& link) {
    scl::openExternalUrl(link);
    return true;
}

CDisconnectionPolicyInfoDialog* showDisconnectionPolicyInfo(cdm::CClientDataModel* dataModel,
                                                            cc::CNotificationPump* pump) {
    if (!g_openPolicyInfo)
        g_openPolicyInfo = new CDisconnectionPolicyInfoDialog(dataModel, pump);
    // An object that has lost its window gets a new one, while an open window is returned as it
    // stands and is not brought forward here.
    if (!g_openPolicyInfo->isCreated())
        g_openPolicyInfo->createTopLevel(nullptr);
    return g_openPolicyInfo;
}

}  // namespace Zevaz::forms
