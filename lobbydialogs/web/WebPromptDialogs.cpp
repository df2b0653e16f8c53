/*
 * Shows three web banner dialogs, each with at most one registered instance. The static show
 * functions go through showSingle, which creates or reuses the object held in a global pointer,
 * and each destructor clears that pointer again. What differs is the closing: the display name
 * dialog logs the player out unless its banner reports completion, the login advertising stores
 * the player's choice through the lobby dialogs host, and the freeroll dialog just closes. The
 * host may be absent, so its pointer is tested before each use.
 */
#include "lobbydialogs/web/WebPromptDialogs.h"

#include "lobbydialogs/common/LobbyDialogsHost.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kCloseButtonStyle = 11;

// These pointers do not delete what they point to. One that is not null may refer to a dialog
// whose window is not created.
CEnterDisplayNameDialog* g_displayName = nullptr;
CLoginAdvertisingDialog* g_loginAdvertising = nullptr;
CDepositFreerollDialog* g_depositFreeroll = nullptr;

// One instance per class: made on first use, its window made and shown window-modal above
// the owner when it has none; an open window is returned untouched.
template <class Dialog>
Dialog* showSingle(Dialog*& instance, gui::IZevazDialog* owner, cdm::CClientDataModel* dataModel,
                   cc::CNotificationPump* pump) {
    // instance is a reference to the global pointer, so this assignment is what makes the dialog
    // known to instance() and to later show calls.
    if (!instance)
        instance = new Dialog(dataModel, pump);
    if (instance->isCreated())
        return instance;
    Dialog* shown = instance;
    // An owner that is not an IForm makes the dynamic_cast give null, and the window is then
    // created as if no owner had been passed.
    shown->createTopLevel(owner ? dynamic_cast<scl::IForm*>(owner) : nullptr);
    shown->showWindowModal();
    return shown;
}

void createCloseButton(gui::IZevazDialog& dialog, scl::IWindow* parent, scl::IButton& button) {
    // The translation shows only when the skin node asks for a text.
    dialog.getResLoader().createButton(parent, 0, dialog.nodePath("/btn-close"), kCloseButtonStyle,
                                       {}, &button, dialog.getString("common-string.button.close"));
}

}  // namespace

// --- Display name ----------------------------------------------------------------------------

CEnterDisplayNameDialog::CEnterDisplayNameDialog(cdm::CClientDataModel* dataModel,
                                                 cc::CNotificationPump* pump)
    : CWidgetBanneredDialog(dataModel, pump, "/change_display_name", "", nullptr,
                            "change-display-name", nullptr) {}

CEnterDisplayNameDialog::~CEnterDisplayNameDialog() {
    // The comparison keeps an object that is not the registered one from clearing the pointer.
    // Without the reset, instance() and showSingle would go on using a deleted dialog. The other
    // two destructors follow the same rule.
    if (g_displayName == this)
        g_displayName = nullptr;
}

CEnterDisplayNameDialog* CEnterDisplayNameDialog::instance() {
    return g_displayName;
}

CEnterDisplayNameDialog* CEnterDisplayNameDialog::show(gui::IZevazDialog* owner,
                                                       cdm::CClientDataModel* dataModel,
                                                       cc::CNotificationPump* pump) {
    return showSingle(g_displayName, owner, dataModel, pump);
}

void CEnterDisplayNameDialog::loadLayout() {
    layOutOrClose([this] { CWidgetBanneredDialog::loadLayout(); });
}

bool CEnterDisplayNameDialog::canClose(int code) {
    // Closing is never refused; this hook is used for its side effect. Code 0 means the player
    // left without a display name and is logged out, while the 1 passed by onBannerEvent skips
    // that.
    if (code == 0)
        if (ILobbyDialogsHost* host = lobbyDialogsHost())
            host->logout();
    return true;
}

bool CEnterDisplayNameDialog::onBannerEvent(scl::IBanner* banner, const CStringUtf8& event) {
    // Only the start of the event is compared, so whatever follows the question mark is ignored.
    // Returning true without calling the base class marks the event as handled here.
    if (event.startsWith("on-complete/?")) {
        closeDialog(1);
        return true;
    }
    return CWidgetBanneredDialog::onBannerEvent(banner, event);
}

// --- Login advertising -------------------------------------------------------------------------

CLoginAdvertisingDialog::CLoginAdvertisingDialog(cdm::CClientDataModel* dataModel,
                                                 cc::CNotificationPump* pump)
    : CWidgetBanneredDialog(dataModel, pump, "/login_advertising", "", nullptr, "", nullptr),
      m_dontShow(scl::ICheckBox::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {}

CLoginAdvertisingDialog::~CLoginAdvertisingDialog() {
    if (g_loginAdvertising == this)
        g_loginAdvertising = nullptr;
}

CLoginAdvertisingDialog* CLoginAdvertisingDialog::instance() {
    return g_loginAdvertising;
}

CLoginAdvertisingDialog* CLoginAdvertisingDialog::show(gui::IZevazDialog* owner,
                                                       cdm::CClientDataModel* dataModel,
                                                       cc::CNotificationPump* pump) {
    return showSingle(g_loginAdvertising, owner, dataModel, pump);
}

void CLoginAdvertisingDialog::createControls() {
    CWidgetBanneredDialog::createControls();
    // Must be read before createCheckBox, after which the check box has a window in either case.
    // It tells a first build from a repeated one.
    const bool rebuild = m_dontShow->window().isCreated();
    getResLoader().createCheckBox(this, -1, nodePath("/chk-dont-show"), 0,
                                  getString("common-string.dont-show-again"), m_dontShow.get());
    createCloseButton(*this, this, *m_close);
    if (!rebuild) {
        const ILobbyDialogsHost* host = lobbyDialogsHost();
        // Only the first build takes the stored setting, so a later one does not overwrite a tick
        // the player has just made. The box means the opposite of the setting: showLoginMessage()
        // false gives a ticked box. Without a host it starts unticked.
        m_dontShow->setChecked(host && !host->showLoginMessage(), false);
    }
}

void CLoginAdvertisingDialog::onClose(int code) {
    // Read before the base class handles the close, since the check box may lose its window there.
    // A box that was not created counts as unticked.
    const bool checked = m_dontShow->window().isCreated() && m_dontShow->isChecked();
    CWidgetBanneredDialog::onClose(code);
    if (ILobbyDialogsHost* host = lobbyDialogsHost())
        host->setShowLoginMessage(!checked);
}

void CLoginAdvertisingDialog::onButtonClicked(scl::IButton* button) {
    // The button is recognised by its address, not by its control id; a null pointer matches
    // nothing because m_close is set in the constructor.
    if (button == m_close.get())
        closeDialog(0);
}

// --- Deposit freeroll ---------------------------------------------------------------------------

CDepositFreerollDialog::CDepositFreerollDialog(cdm::CClientDataModel* dataModel,
                                               cc::CNotificationPump* pump)
    : CWidgetBanneredDialog(dataModel, pump, "/deposit_freeroll", "", nullptr, "", nullptr),
      m_close(scl::IButton::create(kind(), this)) {}

CDepositFreerollDialog::~CDepositFreerollDialog() {
    if (g_depositFreeroll == this)
        g_depositFreeroll = nullptr;
}

CDepositFreerollDialog* CDepositFreerollDialog::instance() {
    return g_depositFreeroll;
}

CDepositFreerollDialog* CDepositFreerollDialog::show(gui::IZevazDialog* owner,
                                                     cdm::CClientDataModel* dataModel,
                                                     cc::CNotificationPump* pump) {
    return showSingle(g_depositFreeroll, owner, dataModel, pump);
}

void CDepositFreerollDialog::createControls() {
    CWidgetBanneredDialog::createControls();
    // The button object is made once in the constructor, and this call only gives it its window,
    // so its address stays valid for the comparison in onButtonClicked.
    createCloseButton(*this, this, *m_close);
}

void CDepositFreerollDialog::onButtonClicked(scl::IButton* button) {
    if (button == m_close.get())
        closeDialog(0);
}

}  // namespace Zevaz::forms
