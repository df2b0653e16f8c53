/*
 * Builds the main lobby's menu bar from a static command table and carries out the commands its
 * items send back. build() walks the table once: a top-level id opens a new menu, and the entries
 * after it go into that menu until the next top-level id. A chosen item returns through
 * onMenuCommand(), which tries the option switches, then the language ranges, then a switch over
 * the remaining ids, and passes an id it does not recognise to the host as a window to open. The
 * numeric id ties these steps together: it selects the text, builds the item, and lets the states
 * helper grey or tick it, so an id has to change in each of those places at once.
 */
#include "lobby/menu/LobbyMenuBar.h"

#include <QAction>
#include <memory>
#include <utility>

#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "app/manager/TableLayouts.h"
#include "config/strings/GlobalStrings.h"
#include "controls/menu/Menu.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/framework/ZevazDialog.h"
#include "dialogs/utils/InputChecks.h"
#include "lobby/shared/GameOptionCommands.h"
#include "lobby/shared/LobbyServerSettings.h"
#include "services/common/QtText.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsList.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Menu bar: top menus and their items; a 0 entry closes a menu.
struct MenuEntry {
    // Ids 40001 to 40006 start a top menu, 40000 is a separator, and 0 is the exit command, which
    // is an ordinary item. A menu ends where the next top-level id begins, not at the 0 entry.
    int id;
    // A lookup key for the dialog's strings, not the text itself. Separators carry an empty key,
    // which build() does not look up.
    const char* textKey;
    // Null means no shortcut. build() also derives the item's `global` argument from it, so giving
    // an entry a shortcut changes both.
    const char* shortcut;
};
// A separator between groups of a menu.
constexpr int kMenuSeparator = 40000;
// The order here is the order on screen. build() appends a separator as soon as it meets one,
// without looking ahead, so the last entry before a top-level id, and the last of the table, must
// be a real item or the menu would end in a line.
const MenuEntry kMenu[] = {
    {40001, "dlg.mainlobby.menu.lobby", nullptr},
    {40101, "dlg.mainlobby.menu.lobby.login", nullptr},
    {40111, "dlg.mainlobby.menu.lobby.logout", nullptr},
    {kMenuSeparator, "", nullptr},
    {40105, "dlg.mainlobby.menu.lobby.cashier", nullptr},
    {kMenuSeparator, "", nullptr},
    {0, "dlg.mainlobby.menu.lobby.exit", nullptr},
    {40002, "dlg.mainlobby.menu.account", nullptr},
    {40102, "dlg.mainlobby.menu.account.create-account", nullptr},
    {kMenuSeparator, "", nullptr},
    {40108, "dlg.mainlobby.menu.account.change-password", nullptr},
    {40109, "dlg.mainlobby.menu.account.change-address", nullptr},
    {40110, "dlg.mainlobby.menu.account.change-email", nullptr},
    {40195, "dlg.mainlobby.menu.account.change-phone-number", nullptr},
    {40121, "dlg.mainlobby.menu.account.avatarmngr", nullptr},
    {kMenuSeparator, "", nullptr},
    {40199, "dlg.mainlobby.menu.account.tfa-settings", nullptr},
    {40169, "dlg.mainlobby.menu.account.verification", nullptr},
    {40193, "dlg.mainlobby.menu.account.responsible-gaming", nullptr},
    {40210, "dlg.mainlobby.menu.account.account-info", nullptr},
    {40003, "dlg.mainlobby.menu.game", nullptr},
    {40107, "dlg.mainlobby.menu.game.create-table", nullptr},
    {40115, "dlg.mainlobby.menu.game.hand-by-number", nullptr},
    {40118, "dlg.mainlobby.menu.game.hands-history", nullptr},
    {40122, "dlg.mainlobby.menu.game.statistic", nullptr},
    {kMenuSeparator, "", nullptr},
    {40147, "dlg.mainlobby.menu.game.hands-history-options", nullptr},
    {kMenuSeparator, "", nullptr},
    {40148, "dlg.mainlobby.menu.game.my-tournaments", "Ctrl+R"},
    {kMenuSeparator, "", nullptr},
    {40119, "dlg.mainlobby.menu.game.find-player", "Ctrl+F"},
    {40120, "dlg.mainlobby.menu.game.find-tournament", "Ctrl+T"},
    {40157, "dlg.mainlobby.menu.game.hot-keys", nullptr},
    {kMenuSeparator, "", nullptr},
    {40150, "dlg.mainlobby.menu.game.tile-tables", "Ctrl+9"},
    {40151, "dlg.mainlobby.menu.game.cascade-tables", "Ctrl+0"},
    {40004, "dlg.mainlobby.menu.options", nullptr},
    {40196, "dlg.mainlobby.menu.options.settings-dialog", nullptr},
    {kMenuSeparator, "", nullptr},
    {40103, "dlg.mainlobby.menu.options.animation", nullptr},
    {40104, "dlg.mainlobby.menu.options.sound", nullptr},
    {40112, "dlg.mainlobby.menu.options.bet-amounts", nullptr},
    {40117, "dlg.mainlobby.menu.options.auto-open-table", nullptr},
    {40145, "dlg.mainlobby.menu.options.bet-on-enter-pressed", nullptr},
    {kMenuSeparator, "", nullptr},
    {40146, "dlg.mainlobby.menu.options.disable-statistics", nullptr},
    {40178, "dlg.mainlobby.menu.options.daily-reset-statistics", nullptr},
    {kMenuSeparator, "", nullptr},
    {40171, "dlg.mainlobby.menu.options.dont-open-tournament-lobby-on-start", nullptr},
    {40172, "dlg.mainlobby.menu.options.fast-tournament-registration", nullptr},
    {40194, "dlg.mainlobby.menu.options.consider-re-register-in-spin", nullptr},
    {kMenuSeparator, "", nullptr},
    {40113, "dlg.mainlobby.menu.options.auto-muck", nullptr},
    {40116, "dlg.mainlobby.menu.options.auto-blinds", nullptr},
    {40209, "dlg.mainlobby.menu.options.auto-ante", nullptr},
    {40152, "dlg.mainlobby.menu.options.run-it-twice", nullptr},
    {40153, "dlg.mainlobby.menu.options.bank-up", nullptr},
    {40154, "dlg.mainlobby.menu.options.hide-other-players-bank-up", nullptr},
    {kMenuSeparator, "", nullptr},
    {40173, "dlg.mainlobby.menu.options.disable-pop-up-chat-messages", nullptr},
    {40174, "dlg.mainlobby.menu.options.disable-dealer-chat-messages", nullptr},
    {40179, "dlg.mainlobby.menu.options.dont-confirm-fold", nullptr},
    {40197, "dlg.mainlobby.menu.options.auto-straddle", nullptr},
    {40183, "dlg.mainlobby.menu.options.enable-bounty-notifications", nullptr},
    {kMenuSeparator, "", nullptr},
    {40164, "dlg.mainlobby.menu.options.system-notifications", nullptr},
    {40165, "dlg.mainlobby.menu.options.info-notifications", nullptr},
    {kMenuSeparator, "", nullptr},
    {40168, "dlg.mainlobby.menu.options.quick-seating-and-auto-rebuy", nullptr},
    {40170, "dlg.mainlobby.menu.options.rates-slider", nullptr},
    {40175, "dlg.mainlobby.menu.options.display-table-funds-in-bb", nullptr},
    {kMenuSeparator, "", nullptr},
    {40176, "dlg.mainlobby.menu.options.chinese-leaved-cards-display-option.full-deck", nullptr},
    {40006, "dlg.mainlobby.menu.help", nullptr},
    {40155, "dlg.mainlobby.menu.help.support", nullptr},
    {40156, "dlg.mainlobby.menu.help.connection-state", nullptr},
    {40149, "dlg.mainlobby.menu.help.about", nullptr},
};
// The texts of the commands that the bar does not list (menus of other windows name them
// by their ids too).
const MenuEntry kUnlistedMenuTexts[] = {
    {40005, "dlg.mainlobby.menu.language", nullptr},
    {40123, "dlg.mainlobby.menu.options.set-currency", nullptr},
    {40125, "dlg.mainlobby.menu.options.skins-table", nullptr},
    {40126, "dlg.mainlobby.menu.options.skins-cards", nullptr},
    {40143, "dlg.mainlobby.menu.help.asvertising", nullptr},
    {40166, "dlg.mainlobby.menu.application-language", nullptr},
    {40167, "dlg.mainlobby.menu.notification-language", nullptr},
    {40177, "dlg.mainlobby.menu.options.use-fold-as-fast-fold", nullptr},
    {40180, "dlg.mainlobby.menu.options.reality-check", nullptr},
    {40181, "dlg.mainlobby.menu.options.inactivity-autologout", nullptr},
};

// The range includes 40005, the language menu, although the table has no such entry:
// addLanguageMenus() builds that one by hand.
bool isTopMenu(int id) {
    return id >= 40001 && id <= 40006;
}

}  // namespace

// m_states is given the members of m_parts rather than of the `parts` argument, which has been
// moved from by then. This relies on m_parts being declared before m_states in the class, because
// members are initialised in declaration order.
CLobbyMenuBar::CLobbyMenuBar(ILobbyMenuHost& host, scl::CWidgetMenu& bar, int kind, Parts parts)
    : m_host(host),
      m_bar(bar),
      m_kind(kind),
      m_parts(std::move(parts)),
      // The two-factor settings and the account page are this lobby's alone.
      m_states(bar, m_parts.basics, m_parts.account.account, m_parts.account.queries,
               m_parts.options, {40199, 40210}) {}

// Searches only the bar's own table. An id found only in the unlisted texts gives an empty string
// here, whereas menuTextKey() does find it.
CStringUtf8 CLobbyMenuBar::menuText(int id) const {
    for (const MenuEntry& entry : kMenu)
        if (entry.id == id)
            return m_host.dialog().getString(entry.textKey);
    return {};
}

// Registers this object as the events sink, so it has to stay alive for as long as the menus it
// made can still send commands.
std::unique_ptr<scl::CWidgetMenu> CLobbyMenuBar::newMenu(const CStringUtf8& title) {
    std::unique_ptr<scl::CWidgetMenu> menu = scl::CWidgetMenu::create(m_kind, title);
    menu->setEvents(this);
    m_host.styleMenu(*menu);
    return menu;
}

// The returned pointer does not own the menu: ownership moves into the bar's item. It stays usable
// while build() fills the menu and must not be kept past the next m_bar.clear().
scl::CWidgetMenu* CLobbyMenuBar::addTopMenu(int id) {
    std::unique_ptr<scl::CWidgetMenu> menu = newMenu(menuText(id));
    menu->setToolTipsVisible(false);
    scl::CWidgetMenu* made = menu.get();
    m_bar.appendItem(scl::IMenuItem::createWithSubmenu(m_kind, std::move(menu)));
    return made;
}

scl::IMenuItem* CLobbyMenuBar::addMenuItem(scl::CWidgetMenu& menu, int id,
                                           const CStringUtf8& shortcut, bool global) {
    std::unique_ptr<scl::IMenuItem> item =
        scl::IMenuItem::create(m_kind, menuText(id), id, shortcut, global);
    // The raw pointer is taken before the move, since `item` is null afterwards. The menu owns the
    // item from then on.
    scl::IMenuItem* made = item.get();
    menu.appendItem(std::move(item));
    return made;
}

void CLobbyMenuBar::addLanguageMenus() {
    const auto& languages = gui::languageNameKeys();
    // One language needs no choice.
    if (languages.size() < 2)
        return;
    gui::IZevazDialog& dialog = m_host.dialog();
    std::unique_ptr<scl::CWidgetMenu> top =
        newMenu(dialog.getString("dlg.mainlobby.menu.language"));
    top->setToolTipsVisible(false);
    const CStringUtf8 appLanguage = globalStrings().currentQualifier();
    // An account without a notification language counts as English, so one entry of the list is
    // still ticked for it.
    CStringUtf8 mailLanguage = m_parts.account.account.details().notificationLang;
    if (mailLanguage.isEmpty())
        mailLanguage = "en";
    // Describes the two lists. `englishIsEmpty` tells how English is spelled in `checked`: the
    // program's qualifier is compared with the list's code as it stands, while the account's
    // language is compared after an empty code has become "en".
    const struct {
        int id;
        const char* key;
        int firstId;
        CStringUtf8 checked;
        bool englishIsEmpty;
    } menus[] = {{40166, "dlg.mainlobby.menu.application-language", kFirstAppLanguageItem,
                  appLanguage, true},
                 {40167, "dlg.mainlobby.menu.notification-language", kFirstMailLanguageItem,
                  mailLanguage, false}};
    for (const auto& m : menus) {
        std::unique_ptr<scl::CWidgetMenu> sub = newMenu(dialog.getString(m.key));
        for (std::size_t i = 0; i < languages.size(); ++i) {
            const auto& [nameKey, code] = languages[i];
            // With an empty code for English, the program list compares "" with the current
            // qualifier, and the notification list compares "en" with the account's language.
            // Without the conversion an account set to "en" would show no tick.
            const CStringUtf8 own = code.isEmpty() && !m.englishIsEmpty ? CStringUtf8("en") : code;
            // The position in the language list is encoded in the id: index 2 becomes 41002 in the
            // program list and 42002 in the notification list. onLanguageMenuItem() subtracts the
            // same base, so both must see the languages in the same order.
            std::unique_ptr<scl::IMenuItem> item = scl::IMenuItem::create(
                m_kind, dialog.getString(nameKey), m.firstId + static_cast<int>(i));
            item->setChecked(own == m.checked);
            sub->appendItem(std::move(item));
        }
        std::unique_ptr<scl::IMenuItem> opener =
            scl::IMenuItem::createWithSubmenu(m_kind, std::move(sub));
        // The opener needs an id of its own so that the states helper can grey the whole
        // notification list, 40167, when nobody is logged in.
        opener->setId(m.id);
        top->appendItem(std::move(opener));
    }
    m_bar.appendItem(scl::IMenuItem::createWithSubmenu(m_kind, std::move(top)));
}

// Reverses the numbering of addLanguageMenus(). Each range ends at the number of languages, so
// with three languages 41002 is accepted and 41003 is not. A recognised id returns true even when
// the chosen language is already the current one.
bool CLobbyMenuBar::onLanguageMenuItem(int id) {
    const auto& languages = gui::languageNameKeys();
    const int count = static_cast<int>(languages.size());
    if (id >= kFirstAppLanguageItem && id < kFirstAppLanguageItem + count) {
        // A copy, because the posted task runs later. The task captures this code and a copy of
        // the setLocale function, not `this`, so it does not depend on the bar still existing when
        // the windows are rebuilt.
        const CStringUtf8 code =
            languages[static_cast<std::size_t>(id - kFirstAppLanguageItem)].second;
        // The switch rebuilds the window: it runs after the menu's handler has returned.
        if (code != globalStrings().currentQualifier())
            m_host.dialog().postTask([setLocale = m_parts.setLocale, code] { setLocale(code); },
                                     true);
        return true;
    }
    if (id >= kFirstMailLanguageItem && id < kFirstMailLanguageItem + count) {
        requestNotificationLanguage(
            m_parts.account.account, m_parts.account.requests,
            languages[static_cast<std::size_t>(id - kFirstMailLanguageItem)].second,
            &m_host.dialog());
        return true;
    }
    return false;
}

// May be called again: the bar is emptied first, which also makes pointers to earlier menus and
// items stale. Check marks of options and most greying are not set here; they come from refresh().
void CLobbyMenuBar::build() {
    m_bar.clear();
    scl::CWidgetMenu* current = nullptr;
    for (const MenuEntry& entry : kMenu) {
        // Places the language menu just before help. `current` still points at the previous menu
        // during the call, but the help entry replaces it right after, so no item lands in the
        // wrong menu.
        if (entry.id == 40006)
            addLanguageMenus();
        if (isTopMenu(entry.id)) {
            current = addTopMenu(entry.id);
        } else if (entry.id == kMenuSeparator) {
            // Never first, last or twice in a row.
            if (current && !current->isEmpty() &&
                !current->itemAt(current->size() - 1)->isSeparator())
                current->appendSeparator();
        } else if (current) {
            // A null shortcut turns into an empty string and a false flag, so the creating call is
            // never given a null text.
            scl::IMenuItem* item =
                addMenuItem(*current, entry.id, entry.shortcut ? entry.shortcut : "",
                            entry.shortcut != nullptr);
            // Where the platform's menu bar has places of its own for them.
            if (QAction* action = item ? item->action() : nullptr) {
                // Qt uses these roles on macOS to move the items into the application menu.
                // Elsewhere they stay where the table puts them.
                if (entry.id == 0)
                    action->setMenuRole(QAction::QuitRole);
                else if (entry.id == 40149)
                    action->setMenuRole(QAction::AboutRole);
                else if (entry.id == 40172)
                    action->setToolTip(cc::toQString(m_host.dialog().getString(
                        "common-string.tournament.fast-registration-info")));
            }
        }
    }
    m_host.styleMenu(m_bar);
}

// Static, so other menus can name a command without a bar. The bar's table is searched first and
// the unlisted texts second; if an id were in both, the bar's key would win. The result is never
// null: an unknown id gives "".
const char* CLobbyMenuBar::menuTextKey(int id) {
    const auto keyIn = [id](const auto& table) -> const char* {
        for (const MenuEntry& entry : table)
            if (entry.id == id)
                return entry.textKey;
        return nullptr;
    };
    const char* key = keyIn(kMenu);
    if (!key)
        key = keyIn(kUnlistedMenuTexts);
    return key ? key : "";
}

// Handles the commands that only flip a stored value. It changes the value but not the tick, which
// follows when the caller refreshes the lobby.
bool CLobbyMenuBar::applyOptionCommand(int id) {
    // Options that are plain flags of the game options are paired with their commands in a shared
    // table, which refresh() of the states helper also reads, so the click and the tick refer to
    // the same option. The switch below covers the values with setters of their own.
    for (const auto& [command, option] : kGameOptionCommands)
        if (command == id) {
            m_parts.options.setOption(option, !m_parts.options.option(option));
            return true;
        }
    switch (id) {
        case 40172:
            m_parts.options.setFastTournamentRegistration(
                !m_parts.options.isFastTournamentRegistration());
            return true;
        case 40178:
            m_parts.options.setDailyResetStatistics(!m_parts.options.isDailyResetStatistics());
            return true;
        case 40194:
            m_parts.options.setConsiderReRegisterInSpin(
                !m_parts.options.isConsiderReRegisterInSpin());
            return true;
        case 40176:
            // Toggles between 0 and 1. A stored value other than 1 counts as off, so the first
            // click turns it into 1, matching the tick, which is shown for exactly 1.
            m_parts.options.setChineseLeavedCardsDisplayOption(
                m_parts.options.chineseLeavedCardsDisplayOption() == 1 ? 0 : 1);
            return true;
        case 40183: {
            // The item shows the notices as enabled while the setting is off.
            cc::CAppSettings settings;
            // With nothing stored the value reads as false and the item is ticked; one click
            // stores true and the tick goes. The false default has to match the one used when the
            // tick is drawn.
            settings.setBool("BountyMsgBox", !settings.getBool("BountyMsgBox", false));
            return true;
        }
        default:
            return false;
    }
}

void CLobbyMenuBar::onMenuAboutToShow(scl::IMenu*) {
    m_host.closePopups();
}

// Entry point for the bar's own menus and for others that forward their commands. Option and
// language commands return early; the rest fall through to the refresh at the end, apart from
// exit.
void CLobbyMenuBar::onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id) {
    // For a menu other than the bar itself, the item must be the very one that menu holds under
    // this id. A command whose item and id do not belong together is dropped before it can change
    // anything.
    if (menu && menu != &m_bar) {
        auto* widgetMenu = dynamic_cast<scl::CWidgetMenu*>(menu);
        if (!widgetMenu || widgetMenu->findItem(id) != item)
            return;
    }
    // Options go first because a handled option needs nothing but a refresh to bring its tick up
    // to date.
    if (applyOptionCommand(id)) {
        m_host.refreshLobby();
        return;
    }
    if (onLanguageMenuItem(id))
        return;
    // A snapshot of the account taken before the command runs. The notice switches below derive
    // their new value from it.
    const cdm::CUserDetails account = m_parts.account.account.details();
    gui::IZevazDialog& dialog = m_host.dialog();
    switch (id) {
        case 0:
            // Returns instead of breaking, so no refresh runs on a lobby that has just been told
            // to close.
            m_host.closeLobby();
            return;
        case 40101:
            m_parts.session.showLoginDialog(&dialog);
            break;
        case 40111:
            m_host.logout();
            break;
        case 40102:
            // A new account: the room's sign-up form.
            m_parts.session.showNewAccountDialog(&dialog, {}, {});
            break;
        case 40105:
        case 40115:
        case 40118:
        case 40119:
            if (!m_host.loginFirst([host = &m_host, id] { host->openCommandWindow(id); }))
                m_host.openCommandWindow(id);
            break;
        case 40150:
            m_parts.layouts.tileTables();
            break;
        case 40151:
            m_parts.layouts.cascadeTables();
            break;
        case 40164:
            // Asks for the opposite of the account's current value and flips nothing locally. The
            // tick is drawn from the account, so it changes once the account itself does.
            requestNoticesSwitch(m_parts.account.account, m_parts.account.requests,
                                 ENotices::System, !account.sendSystemNotifications, &dialog);
            break;
        case 40165:
            requestNoticesSwitch(m_parts.account.account, m_parts.account.requests, ENotices::Info,
                                 !account.sendInfoNotifications, &dialog);
            break;
        case 40210:
            m_host.openEndpoint("AccountURL");
            break;
        case 40121:
            // Only a level that may change its avatar gets the manager, however the command
            // came: the item's enabled state is only as fresh as the last refresh.
            if (m_parts.basics.isConfigured() && m_parts.basics.session().loggedIn &&
                m_parts.account.queries.getPlayerLevelInfo().allowChangeAvatar())
                m_host.openCommandWindow(id);
            break;
        case 40107:
            // The lobby creates no tables: the room's own tables are the ones offered.
            m_host.inform(dialog.getString("dlg.mainlobby.create-table-not-offered"));
            break;
        case 40195: {
            // The number travels with the mailing address: the box names the entry that edits it.
            const CStringUtf8 entry =
                utils::stripMnemonicText(dialog.getString("dlg.mainlobby.menu.account")) + " > " +
                utils::stripTrailingEllipsis(
                    dialog.getString("dlg.mainlobby.menu.account.change-address"));
            m_host.inform(utils::replaceAll(
                dialog.getString("dlg.mainlobby.change-phone-number-with-address"), "%1", entry));
            break;
        }
        // These ids are caught here so that they do not reach the default branch: no window is
        // opened for them, and only the refresh runs.
        case 40123:
        case 40126:
        case 40143:
        case 40177:
        case 40181:
            break;
        default:
            // A command without a case of its own is taken as a window the host knows by id, so a
            // new window command needs no change in this switch.
            m_host.openCommandWindow(id);
            break;
    }
    m_host.refreshLobby();
}

}  // namespace Zevaz::forms
