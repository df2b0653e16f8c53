/*
 * Runs the system page, whose controls follow three different routes. Sound and the tooltip
 * currency are stored and set in their event handlers, animation waits for applySettings, and the
 * two notification choices go to the server as a request instead of into local settings.
 * loadLayout fills the check boxes from the game options and the account details, while the
 * currency list is filled and selected in createControls. The account and request pointers may be
 * null, and the code checks them before each use.
 */
#include "settings/pages/SystemSettingsPanel.h"

#include "app/manager/GameOptions.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "services/settings/AppSettings.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// The host reference and both pointers are kept but not owned, so what they refer to must outlive
// the page.
CSystemSettingsPanel::CSystemSettingsPanel(IOptionsPageHost& host,
                                           const cdm::CPlayerAccountStore* account,
                                           cdm::CAccountRequests* requests,
                                           const CStringUtf8& layoutPath)
    : COptionsDialogPage(host.dataModel(), host.notificationPump(), layoutPath),
      m_host(host),
      m_account(account),
      m_requests(requests),
      m_animation(scl::ICheckBox::create(kind(), this)),
      m_sound(scl::ICheckBox::create(kind(), this)),
      m_system(scl::ICheckBox::create(kind(), this)),
      m_info(scl::ICheckBox::create(kind(), this)),
      m_tooltipLabel(scl::IStatic::create(kind())),
      m_currency(scl::IComboBox::create(kind(), this)) {}

CSystemSettingsPanel::~CSystemSettingsPanel() = default;

CStringUtf8 CSystemSettingsPanel::getCaption() const {
    return getString("dlg.options.system-settings.caption");
}

void CSystemSettingsPanel::createControls() {
    COptionsDialogPage::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createCheckBox(this, kAnimation, nodePath("/chk-animation"), 0,
                          getString("dlg.mainlobby.menu.options.animation"), m_animation.get());
    loader.createCheckBox(this, kSound, nodePath("/chk-sound"), 0,
                          getString("dlg.mainlobby.menu.options.sound"), m_sound.get());
    loader.createCheckBox(this, kSystemNotifications, nodePath("/chk-system-notifications"), 0,
                          getString("dlg.mainlobby.menu.options.system-notifications"),
                          m_system.get());
    loader.createCheckBox(this, kInfoNotifications, nodePath("/chk-info-notifications"), 0,
                          getString("dlg.mainlobby.menu.options.info-notifications"), m_info.get());
    loader.createStatic(this, -1, nodePath("/lbl-tooltip"), 0,
                        getString("dlg.mainlobby.menu.options.lbl-tooltip"), m_tooltipLabel.get());
    loader.createComboBox(this, kTooltipCurrency, nodePath("/cmb-tooltip-currency"), 0,
                          m_currency.get());
    // Filling and selecting raise no selection event (the control blocks its signals).
    m_currency->clear();
    // Items are added in the order of the code table, each with its position as item data.
    const auto& codes = cc::tooltipCurrencyCodes();
    for (std::size_t i = 0; i < codes.size(); ++i)
        m_currency->addItem(codes[i], static_cast<qint64>(i));
    // With no stored value the search below looks for BTC.
    const CStringUtf8 stored = cc::CAppSettings().getString(kCurrencyKey, "BTC");
    // Position 0 is also the fallback: a stored code that is no longer in the list selects the
    // first entry. If the stored code is the third item, the loop stops with selected = 2.
    int selected = 0;
    for (int i = 0; i < m_currency->count(); ++i)
        if (m_currency->itemText(i) == stored) {
            selected = i;
            break;
        }
    m_currency->setCurrentIndex(selected);
}

void CSystemSettingsPanel::loadLayout() {
    COptionsDialogPage::loadLayout();
    if (!isCreated())
        return;
    // Without an account, default-constructed details stand in, so the notification boxes still
    // get a defined state.
    const cdm::CUserDetails details = m_account ? m_account->details() : cdm::CUserDetails();
    m_animation->setChecked(m_host.gameOptions().option(gui::goAnimation), false);
    m_sound->setChecked(m_host.gameOptions().option(gui::goSound), false);
    m_system->setChecked(details.sendSystemNotifications, false);
    m_info->setChecked(details.sendInfoNotifications, false);
    refresh();
}

void CSystemSettingsPanel::refresh() {
    COptionsDialogPage::refresh();
    if (!isCreated())
        return;
    // The notification choices belong to the player's account, so both boxes are disabled while
    // nobody is logged in. Animation, sound and currency stay usable.
    const bool loggedIn = m_host.isLoggedIn();
    m_system->window().setEnabled(loggedIn);
    m_info->window().setEnabled(loggedIn);
}

// Acts on the sound box only. The other three boxes are read in applySettings, so their clicks are
// ignored here.
void CSystemSettingsPanel::onCheckBoxClicked(scl::ICheckBox* box) {
    if (box != m_sound.get())
        return;
    const bool on = box->isChecked();
    cc::CAppSettings().setBool(gui::gameOptionName(gui::goSound), on);
    ownChange([&] { m_host.gameOptions().setOption(gui::goSound, on); });
}

// Stores the new currency at once, under the key that createControls reads, and then sets it in
// the game options.
void CSystemSettingsPanel::onComboSelChanged(scl::IComboBox* combo, int index) {
    // An index of -1, meaning no selection, or one past the last item is dropped before itemText
    // is asked for it.
    if (combo != m_currency.get() || index < 0 || index >= combo->count())
        return;
    const CStringUtf8 code = combo->itemText(index);
    // Only a recognised currency code reaches the settings.
    if (!cc::isTooltipCurrency(code))
        return;
    cc::CAppSettings().setString(kCurrencyKey, code);
    m_host.gameOptions().setTooltipCurrency(code);
}

// Sound and currency are absent here because their handlers have already stored them.
bool CSystemSettingsPanel::applySettings() {
    try {
        cc::CAppSettings settings;
        // Read afresh instead of kept from loadLayout, so the comparison below uses the account's
        // values at the moment of OK.
        const cdm::CUserDetails details = m_account ? m_account->details() : cdm::CUserDetails();
        const bool animation = m_animation->isChecked();
        settings.setBool(gui::gameOptionName(gui::goAnimation), animation);
        m_host.gameOptions().setOption(gui::goAnimation, animation);
        // The server hears of the choices only from a logged-in player, and only on a change.
        const bool system = m_system->isChecked();
        const bool info = m_info->isChecked();
        // One differing choice is enough to send, and the request then carries both. With system
        // on and info off in the account, ticking info sends info = true, system = true; leaving
        // both as they were sends nothing. The info value comes before the system value in the
        // call. When no request is due, the method still returns true.
        if (m_host.isLoggedIn() && m_requests &&
            (system != details.sendSystemNotifications || info != details.sendInfoNotifications))
            m_requests->requestChangeNotificationDetails(
                details.notificationLang, info, system,
                static_cast<IQueuedNotificationSink*>(this));
        return true;
    } catch (const std::exception& e) {
        showPageError(e);
        return false;
    }
}

}  // namespace Zevaz::forms
