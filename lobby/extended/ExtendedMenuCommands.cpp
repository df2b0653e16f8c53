// The extended lobby's menu bar and its commands: the command table, the texts, the option
// commands, the language switches and the dialogs the commands open.

#include "lobby/extended/ExtendedMenuCommands.h"

#include <QAction>

#include "app/manager/GameOptions.h"
#include "app/manager/GameOptionsHolder.h"
#include "app/manager/TableLayouts.h"
#include "config/strings/GlobalStrings.h"
#include "controls/menu/Menu.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "dialogs/framework/ZevazDialog.h"
#include "lobby/menu/LobbyMenuBar.h"
#include "lobby/shared/LobbyAccountArea.h"
#include "lobby/shared/LobbyServerSettings.h"
#include "services/common/QtText.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsList.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The menu bar's command table: top menus 40001 to 40006, separators 40000, commands.
constexpr int kSeparator = 40000;
// The bar is built by reading this from left to right: each id from 40001 to 40006 opens a top
// menu, and what follows goes into it until the next such id. The 0 in the first menu is a real
// command, the one that closes the lobby. A new id also needs a text key, and a branch in
// onMenuCommand if it is to do anything.
const int kMenuTable[] = {
    40001,      40101,      40111,      kSeparator, 40105,      kSeparator, 0,          40002,
    40102,      kSeparator, 40108,      40110,      40121,      kSeparator, 40003,      40119,
    kSeparator, 40118,      kSeparator, 40147,      kSeparator, 40148,      kSeparator, 40150,
    40151,      40004,      40103,      40104,      40117,      40145,      kSeparator, 40171,
    40172,      kSeparator, 40113,      40152,      40179,      kSeparator, 40173,      40174,
    kSeparator, 40164,      40165,      kSeparator, 40176,      40196,      40005,      40166,
    40167,      40006,      40156,      40155,      40149,
};
// Application-wide: they work from the table windows too.
const std::pair<int, const char*> kShortcuts[] = {
    {40119, "Ctrl+F"}, {40148, "Ctrl+R"}, {40150, "Ctrl+9"}, {40151, "Ctrl+0"}};

// The main lobby's commands the extended lobby has none of: no text either.
constexpr int kMainLobbyOnlyCommands[] = {40197, 40199, 40210};

// An option command: the key the window stores itself (none: the option's owner decides) and
// the option that takes the value.
enum class ESetter { Option, FastRegistration, DailyReset, ReRegisterInSpin, ChineseFullDeck };
struct OptionCommand {
    int id;
    const char* key;
    ESetter setter;
    // Read only when the setter is Option. The rows with a setter of their own fill it with
    // goAnimation, which has no effect there.
    gui::EGameOption option;
};
// Membership here decides how a click is handled: onMenuCommand looks ids up in this table before
// its switch, so a switch case for one of these ids would never be reached. Several rows, such as
// 40112 and 40116, have no entry in kMenuTable.
const OptionCommand kExtendedOptionCommands[] = {
    {40103, "Animation", ESetter::Option, gui::goAnimation},
    {40104, "Sound", ESetter::Option, gui::goSound},
    {40112, "DisplayBetAmounts", ESetter::Option, gui::goDisplayBetAmounts},
    {40113, "MuckLosingHand", ESetter::Option, gui::goMuckLosingHand},
    {40116, "AutoPostBlinds", ESetter::Option, gui::goAutoPostBlinds},
    {40117, "AutoOpenTable", ESetter::Option, gui::goAutoOpenTable},
    {40145, "BetOnEnterPressed", ESetter::Option, gui::goBetOnEnterPressed},
    {40146, "DisableStatistics", ESetter::Option, gui::goDisableStatistics},
    {40152, nullptr, ESetter::Option, gui::goRunItTwice},
    {40153, "BankUp", ESetter::Option, gui::goBankUp},
    {40154, "HideOtherPlayersBankUp", ESetter::Option, gui::goHideOtherPlayersBankUp},
    {40171, "DontOpenTournLobbyOnStart", ESetter::Option, gui::goDontOpenTournLobbyOnStart},
    {40172, nullptr, ESetter::FastRegistration, gui::goAnimation},
    {40173, "DisablePopUpChatMessages", ESetter::Option, gui::goDisablePopUpChatMessages},
    {40174, nullptr, ESetter::Option, gui::goDisableDealerChatMessages},
    {40175, nullptr, ESetter::Option, gui::goConvertTableFundsToBB},
    {40176, nullptr, ESetter::ChineseFullDeck, gui::goAnimation},
    {40178, nullptr, ESetter::DailyReset, gui::goAnimation},
    {40179, "DontConfirmFold", ESetter::Option, gui::goDontConfirmFold},
    {40194, nullptr, ESetter::ReRegisterInSpin, gui::goAnimation},
    {40209, "AutoPostAnte", ESetter::Option, gui::goAutoPostAnte},
};

// The pointer leads into the constant table, so it stays valid for the whole run. Null means that
// the id is no option command, and onMenuCommand relies on that to go on to its other branches.
const OptionCommand* optionCommand(int id) {
    for (const OptionCommand& command : kExtendedOptionCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

// Ids with a text and no action.
constexpr int kInertCommands[] = {40107, 40123, 40126, 40143, 40166,
                                  40167, 40177, 40180, 40181, 40195};

// The command ids whose dialogs live above the lobby and that the window only hands on.
constexpr int kForwardedCommands[] = {40102, 40108, 40109, 40110, 40149, 40156};

}  // namespace

// The host, the dialog and the bar are kept as references and must outlive this object. Nothing is
// built here: the bar stays as it was passed in until buildMenuBar runs.
CExtendedMenuCommands::CExtendedMenuCommands(IExtendedCommandsHost& host, gui::IZevazDialog& dialog,
                                             scl::CWidgetMenu& bar, int kind,
                                             CLobbyMenuBar::Parts parts)
    : m_host(host), m_dialog(dialog), m_bar(bar), m_kind(kind), m_parts(std::move(parts)) {}

CExtendedMenuCommands::~CExtendedMenuCommands() = default;

// An empty key is returned for the three ids that only the main lobby has, before the shared table
// is asked, so that table's texts for them can't turn up here.
const char* CExtendedMenuCommands::menuCommandKey(int id) {
    // Both lobbies' commands read their texts from one table.
    for (const int other : kMainLobbyOnlyCommands)
        if (other == id)
            return "";
    return CLobbyMenuBar::menuTextKey(id);
}

// False both when no opener has been set and when the opener declines the command. An empty
// std::function would throw when called, hence the test first. The show methods below ignore the
// result.
bool CExtendedMenuCommands::openCommandWindow(int commandId) {
    return m_commandWindows && m_commandWindows(commandId);
}

// ---- the bar ----

std::unique_ptr<scl::CWidgetMenu> CExtendedMenuCommands::newMenu(const CStringUtf8& title) {
    // The top menus and the language sub-menus are both made here, so the host has styled each of
    // them before it gets its first item.
    std::unique_ptr<scl::CWidgetMenu> menu = scl::CWidgetMenu::create(m_kind, title);
    m_host.styleMenu(*menu);
    return menu;
}

// Item i of the sub-menu gets the id first + i, with i the position in languageNameKeys. The two
// apply methods turn the id back into a language by the same position, so the list must keep its
// order between building the bar and a click. For example, the third language is 41002 in the
// interface menu and 42002 in the notifications menu.
void CExtendedMenuCommands::addLanguageMenu(scl::CWidgetMenu& current, int id) {
    const auto& languages = gui::languageNameKeys();
    std::unique_ptr<scl::CWidgetMenu> sub = newMenu(m_dialog.getString(menuCommandKey(id)));
    const bool application = id == 40166;
    const int first = application ? kFirstAppLanguageItem : kFirstMailLanguageItem;
    // An account without a notification language counts as English. Both sides of the comparison
    // go through this, so an empty setting ticks the entry whose code is "en", and an entry with
    // an empty code would match it as well.
    const auto orEnglish = [](const CStringUtf8& code) {
        return code.isEmpty() ? CStringUtf8("en") : code;
    };
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const CStringUtf8& code = languages[i].second;
        // The interface language is compared exactly with the current qualifier. Only the
        // notification language has the English fallback.
        const bool checked =
            application
                ? code == globalStrings().currentQualifier()
                : orEnglish(code) == orEnglish(m_parts.account.account.details().notificationLang);
        std::unique_ptr<scl::IMenuItem> item = scl::IMenuItem::create(
            m_kind, m_dialog.getString(languages[i].first), first + static_cast<int>(i));
        item->setChecked(checked);
        sub->appendItem(std::move(item));
    }
    std::unique_ptr<scl::IMenuItem> opener =
        scl::IMenuItem::createWithSubmenu(m_kind, std::move(sub));
    // The opener carries the table's own id, 40166 or 40167, and not one of the language ids. Both
    // are in kInertCommands, so a command that arrives with the opener's id does nothing.
    opener->setId(id);
    current.appendItem(std::move(opener));
}

// Clears the bar and fills it again in one pass over kMenuTable, with current as the top menu that
// takes the items. While current is null, items and separators are dropped. Item pointers obtained
// before a rebuild should not be used after it.
void CExtendedMenuCommands::buildMenuBar() {
    m_bar.clear();
    // A choice needs at least two languages. With fewer, the whole language menu is left out.
    const bool languageMenus = gui::languageNameKeys().size() >= 2;
    scl::CWidgetMenu* current = nullptr;
    const auto text = [this](int id) { return m_dialog.getString(menuCommandKey(id)); };
    for (const int id : kMenuTable) {
        if (id >= 40001 && id <= 40006) {
            // Resetting current makes the loop skip the entries of this menu, 40166 and 40167, up
            // to 40006. Without the reset they would land at the end of menu 40004.
            if (id == 40005 && !languageMenus) {
                current = nullptr;
                continue;
            }
            std::unique_ptr<scl::CWidgetMenu> menu = newMenu(text(id));
            // The raw pointer has to be taken before the move, because the unique_ptr is null
            // afterwards. The menu object itself stays where it is, so later entries can still be
            // appended through current.
            current = menu.get();
            m_bar.appendItem(scl::IMenuItem::createWithSubmenu(m_kind, std::move(menu)));
            continue;
        }
        if (!current)
            continue;
        // The emptiness test must come first: size() - 1 is only a valid index when the menu has
        // an item.
        if (id == kSeparator) {
            // Never at the top of a menu, never twice.
            if (!current->isEmpty() && !current->itemAt(current->size() - 1)->isSeparator())
                current->appendSeparator();
            continue;
        }
        if (id == 40166 || id == 40167) {
            addLanguageMenu(*current, id);
            continue;
        }
        // Stays empty for ids without an entry in kShortcuts. The last argument of create below is
        // then false, so only items with a key get the application-wide flag.
        CStringUtf8 shortcut;
        for (const auto& [command, keys] : kShortcuts)
            if (command == id)
                shortcut = keys;
        std::unique_ptr<scl::IMenuItem> item =
            scl::IMenuItem::create(m_kind, text(id), id, shortcut, !shortcut.isEmpty());
        // On macOS Qt uses these roles to move the quit and about actions into the application
        // menu. They are set before the item joins its menu, since Qt evaluates the role when the
        // action is put into the menu bar. An item may have no action, and is then appended
        // without role or tooltip.
        if (QAction* action = item->action()) {
            if (id == 0)
                action->setMenuRole(QAction::QuitRole);
            else if (id == 40149)
                action->setMenuRole(QAction::AboutRole);
            else if (id == 40172)
                action->setToolTip(cc::toQString(
                    m_dialog.getString("common-string.tournament.fast-registration-info")));
        }
        current->appendItem(std::move(item));
    }
    // The form is given the bar only once. Later calls refill the same m_bar object, which the
    // form already holds.
    if (!m_barInstalled) {
        m_barInstalled = true;
        m_host.installMenuBar();
    }
}

// ---- commands ----

void CExtendedMenuCommands::onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id) {
    // A command reported by the bar itself passes even without an item. From any other menu it
    // passes only if the bar finds the very same item under this id, which keeps out menus that
    // merely use the same numbers.
    if (menu != &m_bar && (!item || m_bar.findItem(id) != item))
        return;
    // May still be null, for ids that are not in the bar. The branches below therefore test the
    // item before using it.
    if (!item)
        item = m_bar.findItem(id);
    const int languages = static_cast<int>(gui::languageNameKeys().size());
    // The range ends with the number of languages: with three of them only 41000 to 41002 count,
    // and 41003 falls through to the branches below, where nothing takes it.
    if (id >= kFirstAppLanguageItem && id < kFirstAppLanguageItem + languages) {
        if (item)
            item->setChecked(true);
        // Another click on the last chosen entry posts nothing. The field starts at 0, which is no
        // language id, so the first click always posts a task, and applyApplicationLanguage then
        // drops it if that language is already current.
        if (id != m_lastAppLanguage) {
            m_lastAppLanguage = id;
            // The switch rebuilds the window: it runs after the menu's handler has returned.
            m_dialog.postTask([this, id] { applyApplicationLanguage(id); }, true);
        }
        return;
    }
    if (id >= kFirstMailLanguageItem && id < kFirstMailLanguageItem + languages) {
        if (item)
            item->setChecked(true);
        applyNotificationLanguage(id);
        return;
    }
    // With an item, its state after the click is the new value. Without one, an Option row takes
    // the opposite of the current value: if goDisplayBetAmounts is on, command 40112 arriving
    // without an item turns it off.
    if (const OptionCommand* option = optionCommand(id)) {
        // The click has toggled the item; without one the option changes sides.
        bool checked = false;
        if (item)
            checked = item->isChecked();
        else if (option->setter == ESetter::Option)
            checked = !m_parts.options.option(option->option);
        applyGameOption(id, checked);
        m_host.refreshLobby();
        return;
    }
    for (const int inert : kInertCommands)
        if (inert == id)
            return;
    // These ids need neither a login nor a permission check here. A command that needs one belongs
    // in the switch below, as 40121 does.
    for (const int forwarded : kForwardedCommands)
        if (forwarded == id) {
            openCommandWindow(id);
            return;
        }
    switch (id) {
        // The 0 from the menu table, the item with the quit role.
        case 0:
            m_host.closeLobby();
            return;
        case kLoginCommand:
            m_host.login();
            return;
        case kLogoutCommand:
            m_host.logout();
            return;
        case kCashierCommand:
            showCashier();
            return;
        case kHandByNumberCommand:
            showHandByNumber(id);
            return;
        case kHandHistoryCommand:
            showHandHistory(id);
            return;
        case kPlayerSearchCommand:
            showPlayerSearch(id);
            return;
        case kTournamentSearchCommand:
            showTournamentSearch();
            return;
        // Kept out of kForwardedCommands because the window opens only if the account may change
        // its avatar. Otherwise the click has no effect.
        case 40121:
            if (CLobbyAccountArea::mayChangeAvatar(m_parts.account.queries))
                openCommandWindow(id);
            return;
        case kStatisticsCommand:
            showPersonalStatistics();
            return;
        case kSkinsManagerCommand:
            showSkinsManager();
            return;
        case kHandHistoryOptionsCommand:
            showHandHistoryOptions();
            return;
        case kMyTournamentsCommand:
            showMyTournaments();
            return;
        case 40150:
            tileTables();
            return;
        case 40151:
            m_parts.layouts.cascadeTables();
            return;
        case kSupportCommand:
            showSupportDialog();
            return;
        case kHotKeysCommand:
            showHotKeys();
            return;
        case 40164:
        // Both notice items share one request and differ only in the kind they name. The item's
        // state after the click is sent as the new flag, and a missing item counts as off.
        case 40165: {
            requestNoticesSwitch(m_parts.account.account, m_parts.account.requests,
                                 id == 40164 ? ENotices::System : ENotices::Info,
                                 item && item->isChecked(), &m_dialog);
            return;
        }
        case kQuickSeatingCommand:
            showQuickSeatingDialog();
            return;
        case kVerificationCommand:
            showVerificationDialog();
            return;
        case kRatesSliderCommand:
            showRatesSliderDialog();
            return;
        case 40183: {
            // The item shows the notices as enabled while the setting is off.
            const bool enabled =
                item ? item->isChecked() : cc::CAppSettings().getBool("BountyMsgBox", false);
            // Stores the opposite of what the item shows: a checked item writes false. Without an
            // item the stored value itself is flipped, so a setting that was never written reads
            // as false and becomes true.
            cc::CAppSettings().setBool("BountyMsgBox", !enabled);
            return;
        }
        case kResponsibleGamingCommand:
            showResponsibleGamingDialog();
            return;
        case kOptionsCommand:
            showOptions();
            return;
        default:
            return;
    }
}

void CExtendedMenuCommands::applyApplicationLanguage(int menuId) {
    const auto& languages = gui::languageNameKeys();
    // Checked again although onMenuCommand has tested the range: the method is public and also
    // runs later as a posted task, when the list is read anew.
    if (menuId < kFirstAppLanguageItem ||
        menuId - kFirstAppLanguageItem >= static_cast<int>(languages.size()))
        return;
    // A copy and not a reference, so the code handed to setLocale does not depend on the list
    // during the switch.
    const CStringUtf8 code =
        languages[static_cast<std::size_t>(menuId - kFirstAppLanguageItem)].second;
    if (code != globalStrings().currentQualifier())
        m_parts.setLocale(code);
}

void CExtendedMenuCommands::applyNotificationLanguage(int menuId) {
    const auto& languages = gui::languageNameKeys();
    const int index = menuId - kFirstMailLanguageItem;
    // A negative index catches ids below 42000, and the last test drops a repeat of the previous
    // choice, so clicking the same language twice sends one request.
    if (index < 0 || index >= static_cast<int>(languages.size()) || menuId == m_lastMailLanguage)
        return;
    m_lastMailLanguage = menuId;
    requestNotificationLanguage(m_parts.account.account, m_parts.account.requests,
                                languages[static_cast<std::size_t>(index)].second, &m_dialog);
}

// The lookup is repeated here because the method is public and may get any id. The steps run in a
// fixed order: the window's own key is stored first, if the row has one, and then the option's
// owner gets the value. Command 40103 writes "Animation" and sets goAnimation, while 40152 has no
// key and only sets goRunItTwice.
void CExtendedMenuCommands::applyGameOption(int id, bool checked) {
    const OptionCommand* command = optionCommand(id);
    if (!command)
        return;
    cc::CAppSettings settings;
    if (command->key)
        settings.setBool(command->key, checked);
    switch (command->setter) {
        case ESetter::Option:
            m_parts.options.setOption(command->option, checked);
            break;
        case ESetter::FastRegistration:
            m_parts.options.setFastTournamentRegistration(checked);
            break;
        case ESetter::DailyReset:
            m_parts.options.setDailyResetStatistics(checked);
            break;
        case ESetter::ReRegisterInSpin:
            m_parts.options.setConsiderReRegisterInSpin(checked);
            break;
        case ESetter::ChineseFullDeck:
            // This option is a number and not a flag, so the check mark is passed as 1 or 0.
            m_parts.options.setChineseLeavedCardsDisplayOption(checked ? 1 : 0);
            break;
    }
}

// ---- the dialogs ----

void CExtendedMenuCommands::openAfterLogin(int commandId) {
    // A true result means that the login has taken over and the callback opens the window
    // afterwards. A false one means that no login was needed, so the window opens at once. Opening
    // it in both cases would show it twice. The callback may run after this method has returned,
    // so it copies the id.
    if (!CLobbyAccountArea::loginFirst(m_parts.basics, m_parts.account.account, m_parts.session,
                                       m_dialog,
                                       [this, commandId] { openCommandWindow(commandId); }))
        openCommandWindow(commandId);
}

void CExtendedMenuCommands::showPlayerSearch(int commandId) {
    openAfterLogin(commandId);
}

void CExtendedMenuCommands::showHandByNumber(int commandId) {
    openAfterLogin(commandId);
}

void CExtendedMenuCommands::showHandHistory(int commandId) {
    openAfterLogin(commandId);
}

void CExtendedMenuCommands::showCashier() {
    openAfterLogin(kCashierCommand);
}

// onMenuCommand has no case for this id, which lies outside the 40000 range of the menu commands,
// so the dialog is reached only by calling this method.
void CExtendedMenuCommands::showLuckySpin() {
    openAfterLogin(kLuckySpinCommand);
}

// From here on the dialogs open directly, without asking for a login first.
void CExtendedMenuCommands::showTournamentSearch() {
    openCommandWindow(kTournamentSearchCommand);
}

void CExtendedMenuCommands::showPersonalStatistics() {
    openCommandWindow(kStatisticsCommand);
}

void CExtendedMenuCommands::showHandHistoryOptions() {
    openCommandWindow(kHandHistoryOptionsCommand);
}

void CExtendedMenuCommands::showHotKeys() {
    // One hot-keys dialog for the program: the opener brings it forward.
    openCommandWindow(kHotKeysCommand);
}

void CExtendedMenuCommands::showSkinsManager() {
    openCommandWindow(kSkinsManagerCommand);
}

void CExtendedMenuCommands::showQuickSeatingDialog() {
    openCommandWindow(kQuickSeatingCommand);
    // The refresh follows the opener's return, so it shows what the dialog changed only if the
    // opener waits for the dialog to close.
    m_host.refreshLobby();
}

void CExtendedMenuCommands::showRatesSliderDialog() {
    openCommandWindow(kRatesSliderCommand);
    m_host.refreshLobby();
}

void CExtendedMenuCommands::showResponsibleGamingDialog() {
    openCommandWindow(kResponsibleGamingCommand);
}

void CExtendedMenuCommands::showSupportDialog() {
    openCommandWindow(kSupportCommand);
}

void CExtendedMenuCommands::showVerificationDialog() {
    openCommandWindow(kVerificationCommand);
}

void CExtendedMenuCommands::showMyTournaments() {
    openCommandWindow(kMyTournamentsCommand);
}

void CExtendedMenuCommands::showOptions() {
    openCommandWindow(kOptionsCommand);
}

void CExtendedMenuCommands::tileTables() {
    m_parts.layouts.tileTables();
}

}  // namespace Zevaz::forms
