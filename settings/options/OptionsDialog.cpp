/*
 * Runs the options window as a bar of tab buttons over pages that are made on demand. One static
 * table ties a control id to its button node, text key and page path, and a map ties it to a
 * factory. Button presses, arrow keys, openWindow and rebuildPages all lead to switchTab, which
 * makes, shows and hides the pages. accept walks the pages twice, first to validate and then to
 * apply, with rebuilding switched off. Option changes from elsewhere reach setOption, and
 * reloadPages queues at most one rebuild at a time.
 */
#include "settings/options/OptionsDialog.h"

#include <QWidget>

#include <utility>

#include "app/manager/AppDialogs.h"
#include "app/manager/GameOptions.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "dialogs/web/WebFormHost.h"
#include "protocol/catalogue/FieldKeys.h"
#include "settings/SettingsControls.h"
#include "settings/pages/ChatSettingsPanel.h"
#include "settings/pages/HotKeysDialog.h"
#include "settings/pages/QuickSeatingAndAutoRebuyDialog.h"
#include "settings/pages/RatesSliderDialog.h"
#include "settings/pages/SoundOptionsPanel.h"
#include "settings/pages/SpecialPages.h"
#include "settings/pages/SystemSettingsPanel.h"
#include "settings/pages/TableSettingsPanel.h"
#include "settings/skins/SkinsManagerDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr int kKeyUp = 0x01000013;
constexpr int kKeyDown = 0x01000015;
constexpr int kChangeNotificationDetails = 348;

// The server took new notification choices or a new notification language.
bool isNotificationDetailsAccepted(const cdm::CNotification& n) {
    // Request and reply may be null, so each is tested before its type is read. A reply with a
    // result code other than 0 does not count as accepted.
    const CMessage* request = n.request();
    const CMessage* reply = n.reply();
    return n.kind() == cdm::ntResponse && request &&
           request->typeId() == kChangeNotificationDetails && reply &&
           reply->typeId() == cdm::mtResult && reply->get(keys::Result::resultCode) == 0;
}

// The id serves both as control id and as key of the page and its factory. The button node and the
// page suffix are joined to the window's layout path, so "/hot-keys-panel" becomes
// "/options/hot-keys-panel".
struct CTabEntry {
    int id;
    const char* button;
    const char* textKey;
    const char* pageSuffix;
};

// In tab-bar order; the sound tab's button exists only when the skin has its node.
const CTabEntry kOptionsTabs[COptionsDialog::kTabCount] = {
    {COptionsDialog::kTableSettings, "/btn-table-settings", "dlg.options.btn-table-settings",
     "/table-settings-panel"},
    {COptionsDialog::kChatSettings, "/btn-chat-settings", "dlg.options.btn-chat-settings",
     "/chat-settings-panel"},
    {COptionsDialog::kSystemSettings, "/btn-system-settings", "dlg.options.btn-system-settings",
     "/system-settings-panel"},
    {COptionsDialog::kSpecialCapabilities, "/btn-special-capabilities",
     "dlg.options.btn-special-capabilities", "/special-capabilities-panel"},
    {COptionsDialog::kTournamentSettings, "/btn-tournament-settings",
     "dlg.options.btn-tournament-settings", "/tournaments-settings-panel"},
    {COptionsDialog::kTableThemes, "/btn-table-themes", "dlg.options.btn-table-themes",
     "/skins-manager-panel"},
    {COptionsDialog::kHotKeys, "/btn-hotkeys", "dlg.options.btn-hotkeys", "/hot-keys-panel"},
    {COptionsDialog::kRatesSlider, "/btn-rates-slider", "dlg.options.btn-rates-slider",
     "/rates-slider-panel"},
    {COptionsDialog::kSeatingAndAutoRebuy, "/btn-seating-and-auto-rebuy",
     "dlg.options.btn-seating-and-auto-rebuy", "/quick-seating-and-auto-rebuy-panel"},
    {COptionsDialog::kSoundSettings, "/btn-sound-settings", "dlg.options.btn-sound-settings",
     "/sound-settings-panel"},
};

// Null for an id without a tab, such as kResetToDefaults; switchTab and selectTabById then do
// nothing.
const CTabEntry* tabEntry(int id) {
    for (const CTabEntry& tab : kOptionsTabs)
        if (tab.id == id)
            return &tab;
    return nullptr;
}

// The options whose change elsewhere rebuilds the pages.
constexpr gui::EGameOption kMirrored[] = {
    gui::goAnimation,
    gui::goSound,
    gui::goDisplayBetAmounts,
    gui::goAutoOpenTable,
    gui::goBetOnEnterPressed,
    gui::goDontOpenTournLobbyOnStart,
    gui::goMuckLosingHand,
    gui::goAutoPostBlinds,
    gui::goAutoPostAnte,
    gui::goRunItTwice,
    gui::goBankUp,
    gui::goHideOtherPlayersBankUp,
    gui::goDisablePopUpChatMessages,
    gui::goDisableDealerChatMessages,
    gui::goDontConfirmFold,
};

// Set by openWindow alone. A window constructed directly is not found through instance.
COptionsDialog* s_optionsDialog = nullptr;

// Drops the mnemonic marks of a menu text so that it can serve as a window title: "&Options"
// becomes "Options".
CStringUtf8 withoutAmpersands(const CStringUtf8& text) {
    std::string out;
    for (const char c : std::string(text.c_str()))
        if (c != '&')
            out += c;
    return out.c_str();
}

}  // namespace

bool COptionsPageHost::isLoggedIn() const {
    return gui::isLoggedIn(m_model);
}

// The page host is copied, but the game options behind it and the dialogs are held by reference
// and must outlive the window. The data model may be null; the account pointers are then null too.
COptionsDialog::COptionsDialog(const COptionsPageHost& pages, cc::CAppDialogs& dialogs,
                               CStringUtf8 contentFolder)
    : CWidgetZevazDialog(pages.dataModel(), pages.notificationPump(), &dialogs, false),
      m_pageHost(pages),
      m_account(pages.dataModel() ? &pages.dataModel()->account() : nullptr),
      m_accountRequests(pages.dataModel() ? &pages.dataModel()->accountRequests() : nullptr),
      m_dialogs(dialogs),
      m_contentFolder(std::move(contentFolder)),
      m_tabBarBackground(scl::IStatic::create(kind())),
      m_cancel(scl::IButton::create(kind(), this)),
      m_reset(scl::IButton::create(kind(), this)),
      m_ok(scl::IButton::create(kind(), this)) {
    // The object outlives its window: showOptionsDialog reuses it.
    setDeleteWhenFinished(false);
    // Escape closes it as Cancel does: nothing changed is kept.
    setCloseOnEscape(true);
    // The button at index i belongs to kOptionsTabs[i]. createControls, buttonById and
    // onButtonClicked rely on this match, so the vector has to hold a button for each row, even
    // for a tab the skin lacks.
    for (int i = 0; i < kTabCount; ++i)
        m_tabs.push_back(scl::IButton::create(kind(), this));
    // The factories run when switchTab first needs a page, not here, so each looks up the data
    // model at that moment and passes null parts on when there is none. The raw pointer they
    // return is taken over by addPage.
    m_factories[kTableSettings] = [](COptionsDialog& window, const CStringUtf8& path) {
        return new CTableSettingsPanel(window.pageHost(), path);
    };
    m_factories[kChatSettings] = [](COptionsDialog& window, const CStringUtf8& path) {
        cdm::CClientDataModel* model = window.dataModel();
        return new CChatSettingsPanel(window.pageHost(), model ? &model->accountQueries() : nullptr,
                                      path);
    };
    m_factories[kSystemSettings] = [](COptionsDialog& window, const CStringUtf8& path) {
        cdm::CClientDataModel* model = window.dataModel();
        return new CSystemSettingsPanel(window.pageHost(), model ? &model->account() : nullptr,
                                        model ? &model->accountRequests() : nullptr, path);
    };
    m_factories[kSpecialCapabilities] = [](COptionsDialog& window, const CStringUtf8& path) {
        return new CSpecialCapabilitiesPanel(window.pageHost(), path);
    };
    m_factories[kTournamentSettings] = [](COptionsDialog& window, const CStringUtf8& path) {
        return new CTournamentsSettingsPanel(window.pageHost(), path);
    };
    m_factories[kHotKeys] = [](COptionsDialog& window, const CStringUtf8& path) {
        return CHotKeysDialog::instance(window.pageHost(), path);
    };
    m_factories[kSoundSettings] = [](COptionsDialog& window, const CStringUtf8& path) {
        return new CSoundOptionsPanel(window.pageHost(), path);
    };
    // The open argument is read when the page is made, so openWindow has to store it before it
    // switches to this tab.
    m_factories[kTableThemes] = [](COptionsDialog& window, const CStringUtf8& path) {
        cdm::CClientDataModel* model = window.dataModel();
        return CSkinsManagerDialog::instance(
            model, window.pump(), model ? &model->tablesStore() : nullptr, window.m_dialogs,
            window.m_contentFolder, static_cast<std::uint32_t>(window.openArgument()), path);
    };
    m_factories[kSeatingAndAutoRebuy] = [](COptionsDialog& window, const CStringUtf8& path) {
        return new CQuickSeatingAndAutoRebuyDialog(window.pageHost(), path);
    };
    m_factories[kRatesSlider] = [](COptionsDialog& window, const CStringUtf8& path) {
        return new CRatesSliderDialog(window.pageHost(), path);
    };
    // The default question; setQuestion can put another in its place.
    m_question = [this](const CStringUtf8& text, const CStringUtf8& title) {
        return questionBox(text, title);
    };
}

COptionsDialog::~COptionsDialog() {
    if (s_optionsDialog == this)
        s_optionsDialog = nullptr;
    // The pages have to go while the other members still live. Members are destroyed in reverse
    // order of declaration, so m_sharedHotKeys, which pages reach through hotKeysCopy, would
    // otherwise go before m_pages.
    deletePages();
}

COptionsDialog* COptionsDialog::instance() {
    return s_optionsDialog;
}

// The host, dialogs and content folder count only on the call that makes the object; later calls
// ignore them and take over just the open argument.
COptionsDialog& COptionsDialog::openWindow(const COptionsPageHost& pages, cc::CAppDialogs& dialogs,
                                           const CStringUtf8& contentFolder,
                                           std::int32_t openArgument) {
    if (!s_optionsDialog)  // kept for the rest of the run
        s_optionsDialog = new COptionsDialog(pages, dialogs, contentFolder);
    COptionsDialog& window = *s_optionsDialog;
    if (!window.isCreated())
        window.createTopLevel(nullptr);
    window.m_openArgument = openArgument;
    // Each opening starts with new pages, so edits left from an earlier opening are not shown, and
    // the shared hot-key block is read again with the first page.
    window.deletePages();
    // Argument 0 opens the table settings; any other, say 42, opens the themes tab for that table.
    window.switchTab(openArgument == 0 ? kTableSettings : kTableThemes);
    return window;
}

COptionsDialog& showOptionsDialog(const COptionsPageHost& pages, cc::CAppDialogs& dialogs,
                                  const CStringUtf8& contentFolder, std::int32_t openArgument) {
    return COptionsDialog::openWindow(pages, dialogs, contentFolder, openArgument);
}

void COptionsDialog::loadLayout() {
    try {
        CWidgetZevazDialog::loadLayout();
    } catch (const std::exception& e) {
        // The exception's text is used as a text key for the message. The box does not block, so
        // the form is closed right after it is requested.
        errorBoxAsync(getString(e.what()), "Vostra Zevaz", {});
        closeForm(0);
    }
}

void COptionsDialog::createControls() {
    CWidgetZevazDialog::createControls();
    // A page left over from an earlier window would make switchTab skip its factory and show the
    // old page again.
    deletePages();
    setText(withoutAmpersands(getString("dlg.mainlobby.menu.options")));
    gui::CResLoader& loader = getResLoader();
    try {
        loader.createStatic(this, -1, nodePath("/tabbar-bg"), 0, {}, m_tabBarBackground.get());
    } catch (const std::exception&) {
        // The tab bar's background is optional.
    }
    for (int i = 0; i < kTabCount; ++i) {
        const CTabEntry& tab = kOptionsTabs[i];
        scl::IButton* button = m_tabs[static_cast<std::size_t>(i)].get();
        if (tab.id == kSoundSettings && !loader.hasNode(nodePath(tab.button))) {
            // A window made under an earlier skin is taken away, while the button object stays in
            // m_tabs and in the group. Code that walks the tabs therefore has to test isCreated
            // before it uses a button's window.
            if (button->window().isCreated())
                button->window().destroyWindow();
            continue;
        }
        loader.createButton(this, tab.id, nodePath(tab.button), kSettingsButtonStyle,
                            getString(tab.textKey), button);
    }
    // The button objects live through repeated calls of createControls, so the group is filled
    // once; filling it again would list each tab twice.
    if (m_tabGroup.isEmpty()) {
        std::vector<scl::IButton*> buttons;
        for (auto& tab : m_tabs)
            buttons.push_back(tab.get());
        // The array is passed without a length, and the null marks its end.
        buttons.push_back(nullptr);
        m_tabGroup.addButtons(buttons.data());
    }
    // The ids 0 and 1 of Cancel and OK equal the codes with which these buttons close the dialog.
    loader.createButton(this, 0, nodePath("/btn_cancel"), kSettingsButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
    loader.createButton(this, kResetToDefaults, nodePath("/btn-to-defaults"), kSettingsButtonStyle,
                        getString("dlg.options.btn-reset-to-defaults"), m_reset.get());
    loader.createButton(this, 1, nodePath("/btn_ok"), kSettingsButtonStyle,
                        getString("common-string.button.ok"), m_ok.get());
    // With a nonzero argument no tab is chosen here; openWindow does that.
    if (m_openArgument == 0)
        switchTab(kTableSettings);
}

void COptionsDialog::refresh() {
    CWidgetZevazDialog::refresh();
    const bool loggedIn = m_pageHost.isLoggedIn();
    // These three tabs need a logged-in player. Since refresh runs after each notification and tab
    // switch, they follow the login state, and stepTab passes over them while they are disabled.
    for (const int id : {kHotKeys, kRatesSlider, kSeatingAndAutoRebuy})
        if (scl::IButton* button = buttonById(id); button && button->window().isCreated())
            button->window().setEnabled(loggedIn);
}

scl::IButton* COptionsDialog::buttonById(int id) {
    for (int i = 0; i < kTabCount; ++i)
        if (kOptionsTabs[i].id == id)
            return m_tabs[static_cast<std::size_t>(i)].get();
    if (id == 0)
        return m_cancel.get();
    if (id == 1)
        return m_ok.get();
    if (id == kResetToDefaults)
        return m_reset.get();
    return nullptr;
}

COptionsDialogPage* COptionsDialog::page(int tabId) const {
    return m_pages.find(tabId);
}

// A page already made by the old factory stays until the pages are deleted.
void COptionsDialog::setPageFactory(int tabId, PageFactory factory) {
    m_factories[tabId] = std::move(factory);
}

// Buttons are told apart by pointer, not by id. stepTab calls this too, so an arrow key takes the
// same path as a click.
void COptionsDialog::onButtonClicked(scl::IButton* button) {
    if (button == m_cancel.get())
        closeDialog(0);
    else if (button == m_ok.get())
        accept();
    else if (button == m_reset.get())
        resetToDefaults();
    else
        for (int i = 0; i < kTabCount; ++i)
            if (button == m_tabs[static_cast<std::size_t>(i)].get())
                switchTab(kOptionsTabs[i].id);
}

void COptionsDialog::selectTabById(int id) {
    if (tabEntry(id))
        switchTab(id);
}

// Checks the tab's button, makes its page if there is none yet, then shows that page and hides the
// others. Before the window is created only the button is checked, as a page needs the window as
// its parent.
void COptionsDialog::switchTab(int id) {
    const CTabEntry* tab = tabEntry(id);
    if (!tab)
        return;
    m_tabGroup.checkById(id);
    if (!page(id) && isCreated()) {
        const auto factory = m_factories.find(id);
        if (factory != m_factories.end() && factory->second) {
            gui::CResLoader& loader = getResLoader();
            gui::CScalingStateGuard guard(loader);
            // The page is built through this same loader, so scaling has to be in place before
            // addPage.
            if (!loader.isScaled())
                applyScaling();
            // The block is read only while no page exists. Reading it again for a second page
            // would throw away the hot-key edits made on the first.
            if (m_pages.empty())
                m_sharedHotKeys = m_pageHost.gameOptions().tableHotKeys();
            addPage(id, factory->second(*this, getLayoutPath() + tab->pageSuffix));
        }
    }
    // Hidden pages are kept, not deleted, so accept can still validate and apply them. If the tab
    // has no page, all others are hidden and the page area stays empty.
    for (auto& entry : m_pages.entries()) {
        // Another page may have changed what this one shows of the shared hot-key block.
        if (entry.tabId == id)
            entry.page->updateData(false);
        entry.page->show(entry.tabId == id);
    }
    refresh();
    // A page made later lies above its older siblings in Qt, so the three buttons are raised over
    // it again.
    for (scl::IButton* button : {m_cancel.get(), m_reset.get(), m_ok.get()})
        if (QWidget* widget = button->window().qtWidget())
            widget->raise();
}

void COptionsDialog::addPage(int tabId, COptionsDialogPage* page) {
    // Ownership is taken first, so that the page is deleted if a later step throws. The owner
    // window is set before the page is added, because hotKeysCopy picks the shared block by it.
    std::unique_ptr<COptionsDialogPage> owned(page);
    if (owned)
        owned->setOwnerWindow(this);
    m_pages.add(getResLoader(), this, tabId, std::move(owned));
}

void COptionsDialog::deletePages() {
    m_pages.clear();
}

bool COptionsDialog::canClose(int code) {
    return m_pages.canClose(code);
}

void COptionsDialog::accept() {
    if (!canClose(1))
        return;
    // Applying a page can change mirrored options, which come back through setOption. Without this
    // switch they would queue a rebuild, and if a later page refused, the edits in the open window
    // would be lost.
    m_reloadOnOptionChange = false;
    bool accepted = true;
    // Every page is asked first, so that a refusal leaves nothing half applied.
    for (auto& entry : m_pages.entries())
        if (entry.page->isCreated() && !entry.page->validateSettings()) {
            accepted = false;
            break;
        }
    // A refusal here stops the walk and keeps the window open, but the pages before it have
    // already applied. A check that can be made beforehand belongs in validateSettings.
    if (accepted)
        for (auto& entry : m_pages.entries())
            if (entry.page->isCreated() && !entry.page->applySettings()) {
                accepted = false;
                break;
            }
    m_reloadOnOptionChange = true;
    if (accepted)
        closeDialog(1);
}

void COptionsDialog::onClose(int code) {
    m_pages.close(code);
    CWidgetZevazDialog::onClose(code);
}

// Up and Down move the checked tab, and the key still goes on to the framework, whose answer is
// returned.
bool COptionsDialog::onKeyPressed(int key, int modifiers) {
    if (m_tabGroup.size() > 1) {
        if (key == kKeyUp)
            stepTab(-1);
        else if (key == kKeyDown)
            stepTab(1);
    }
    return CWidgetZevazDialog::onKeyPressed(key, modifiers);
}

// Moves to the next usable tab in the given direction, without wrapping round. With themes checked
// at index 5 and the player logged out, Down passes the disabled tabs 6 to 8 and reaches sound at
// 9. If no usable tab is found, the checked one stays.
void COptionsDialog::stepTab(int direction) {
    const int count = m_tabGroup.size();
    const int checked = m_tabGroup.checkedIndex();
    int index;
    // With nothing checked, Up starts from the last tab and Down from the first.
    if (checked < 0)
        index = direction < 0 ? count - 1 : 0;
    else
        index = checked + direction;
    for (; index >= 0 && index < count; index += direction) {
        scl::IButton* button = m_tabGroup.buttonAt(index);
        // A tab without a window (the sound tab on a skin without it) counts as disabled.
        if (!button->window().isCreated() || !button->window().isEnabled())
            continue;
        m_tabGroup.checkByIndex(index);
        onButtonClicked(button);
        return;
    }
}

bool COptionsDialog::isMirroredOption(gui::EGameOption option) const {
    for (const gui::EGameOption mirrored : kMirrored)
        if (mirrored == option)
            return true;
    return false;
}

// The holder stores the value of any option, but only those listed in kMirrored cause a rebuild.
void COptionsDialog::setOption(gui::EGameOption option, bool value) {
    CGameOptionsHolder::setOption(option, value);
    if (isMirroredOption(option))
        reloadPages();
}

void COptionsDialog::setChineseLeavedCardsDisplayOption(std::int32_t value) {
    CGameOptionsHolder::setChineseLeavedCardsDisplayOption(value);
    reloadPages();
}

void COptionsDialog::runOwnChange(const std::function<void()>& change) {
    // A counter rather than a flag, so that changes can nest: when an inner one ends the count
    // drops from 2 to 1 and rebuilding stays held back. It is lowered on an exception too, or no
    // later change would rebuild the pages.
    ++m_ownChanges;
    try {
        change();
    } catch (...) {
        --m_ownChanges;
        throw;
    }
    --m_ownChanges;
}

void COptionsDialog::reloadPages() {
    // The queued mark folds several changes in one turn into a single rebuild.
    if (!m_reloadOnOptionChange || m_ownChanges > 0 || m_rebuildQueued || !isCreated())
        return;
    // Never inside the handler of the page that caused it: the pages go on the next turn.
    m_rebuildQueued = true;
    postTask(
        [this] {
            // Cleared before the rebuild, so that a change arriving while it runs can queue
            // another.
            m_rebuildQueued = false;
            rebuildPages();
        },
        true);
}

// Only the checked tab gets its page back at once; the others are made when next pressed. Edits
// not yet applied are lost, and the shared hot-key block is read anew because no page is left.
void COptionsDialog::rebuildPages() {
    deletePages();
    if (const int checked = m_tabGroup.checkedId(); checked > 0)
        switchTab(checked);
}

void COptionsDialog::onNotification(const cdm::CNotification* notification) {
    // A rebuild request counts only for a visible window, while accepted notification choices also
    // rebuild a hidden one, provided it is created. A null notification is still passed to the
    // framework.
    if (notification &&
        ((notification->kind() == kRebuildPagesKind && isCreated() && isVisible()) ||
         isNotificationDetailsAccepted(*notification)))
        reloadPages();
    CWidgetZevazDialog::onNotification(notification);
    refresh();
}

}  // namespace Zevaz::forms
