// The extended lobby's menu commands and game options, its command operations (filter
// dialogs, searches, hand history), the dialog openers and the small operations the menu and
// the buttons call.

#include <QCoreApplication>
#include <QThread>

#include "app/manager/AppManager.h"
#include "app/manager/GameOptionsHolder.h"
#include "datamodel/model/ClientDataModel.h"
#include "dialogs/web/WebFormHost.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/filterpanels/DesignerFilterDialogs.h"
#include "lobby/filterpanels/ViewFilterDialogs.h"
#include "lobby/filters/Filters.h"
#include "lobby/shared/LobbyAccountArea.h"
#include "lobby/shared/LobbyServerSettings.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsList.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

const std::pair<int, const char*> kMenuKeys[] = {
    {0, "dlg.mainlobby.menu.lobby.exit"},
    {40001, "dlg.mainlobby.menu.lobby"},
    {40002, "dlg.mainlobby.menu.account"},
    {40003, "dlg.mainlobby.menu.game"},
    {40004, "dlg.mainlobby.menu.options"},
    {40005, "dlg.mainlobby.menu.language"},
    {40006, "dlg.mainlobby.menu.help"},
    {40166, "dlg.mainlobby.menu.application-language"},
    {40167, "dlg.mainlobby.menu.notification-language"},
    {40101, "dlg.mainlobby.menu.lobby.login"},
    {40102, "dlg.mainlobby.menu.account.create-account"},
    {40105, "dlg.mainlobby.menu.lobby.cashier"},
    {40107, "dlg.mainlobby.menu.game.create-table"},
    {40108, "dlg.mainlobby.menu.account.change-password"},
    {40109, "dlg.mainlobby.menu.account.change-address"},
    {40110, "dlg.mainlobby.menu.account.change-email"},
    {40111, "dlg.mainlobby.menu.lobby.logout"},
    {40115, "dlg.mainlobby.menu.game.hand-by-number"},
    {40118, "dlg.mainlobby.menu.game.hands-history"},
    {40119, "dlg.mainlobby.menu.game.find-player"},
    {40120, "dlg.mainlobby.menu.game.find-tournament"},
    {40121, "dlg.mainlobby.menu.account.avatarmngr"},
    {40122, "dlg.mainlobby.menu.game.statistic"},
    {40123, "dlg.mainlobby.menu.options.set-currency"},
    {40125, "dlg.mainlobby.menu.options.skins-table"},
    {40126, "dlg.mainlobby.menu.options.skins-cards"},
    {40143, "dlg.mainlobby.menu.help.asvertising"},
    {40147, "dlg.mainlobby.menu.game.hands-history-options"},
    {40148, "dlg.mainlobby.menu.game.my-tournaments"},
    {40149, "dlg.mainlobby.menu.help.about"},
    {40150, "dlg.mainlobby.menu.game.tile-tables"},
    {40151, "dlg.mainlobby.menu.game.cascade-tables"},
    {40155, "dlg.mainlobby.menu.help.support"},
    {40156, "dlg.mainlobby.menu.help.connection-state"},
    {40157, "dlg.mainlobby.menu.game.hot-keys"},
    {40164, "dlg.mainlobby.menu.options.system-notifications"},
    {40165, "dlg.mainlobby.menu.options.info-notifications"},
    {40168, "dlg.mainlobby.menu.options.quick-seating-and-auto-rebuy"},
    {40169, "dlg.mainlobby.menu.account.verification"},
    {40170, "dlg.mainlobby.menu.options.rates-slider"},
    {40183, "dlg.mainlobby.menu.options.enable-bounty-notifications"},
    {40193, "dlg.mainlobby.menu.account.responsible-gaming"},
    {40195, "dlg.mainlobby.menu.account.change-phone-number"},
    {40196, "dlg.mainlobby.menu.options.settings-dialog"},
    {40103, "dlg.mainlobby.menu.options.animation"},
    {40104, "dlg.mainlobby.menu.options.sound"},
    {40112, "dlg.mainlobby.menu.options.bet-amounts"},
    {40113, "dlg.mainlobby.menu.options.auto-muck"},
    {40116, "dlg.mainlobby.menu.options.auto-blinds"},
    {40117, "dlg.mainlobby.menu.options.auto-open-table"},
    {40145, "dlg.mainlobby.menu.options.bet-on-enter-pressed"},
    {40146, "dlg.mainlobby.menu.options.disable-statistics"},
    {40152, "dlg.mainlobby.menu.options.run-it-twice"},
    {40153, "dlg.mainlobby.menu.options.bank-up"},
    {40154, "dlg.mainlobby.menu.options.hide-other-players-bank-up"},
    {40171, "dlg.mainlobby.menu.options.dont-open-tournament-lobby-on-start"},
    {40172, "dlg.mainlobby.menu.options.fast-tournament-registration"},
    {40173, "dlg.mainlobby.menu.options.disable-pop-up-chat-messages"},
    {40174, "dlg.mainlobby.menu.options.disable-dealer-chat-messages"},
    {40175, "dlg.mainlobby.menu.options.display-table-funds-in-bb"},
    {40176, "dlg.mainlobby.menu.options.chinese-leaved-cards-display-option.full-deck"},
    {40177, "dlg.mainlobby.menu.options.use-fold-as-fast-fold"},
    {40178, "dlg.mainlobby.menu.options.daily-reset-statistics"},
    {40179, "dlg.mainlobby.menu.options.dont-confirm-fold"},
    {40180, "dlg.mainlobby.menu.options.reality-check"},
    {40181, "dlg.mainlobby.menu.options.inactivity-autologout"},
    {40194, "dlg.mainlobby.menu.options.consider-re-register-in-spin"},
    {40209, "dlg.mainlobby.menu.options.auto-ante"},
};

// An option command: the key the window stores itself (none: the option's owner decides) and
// the option that takes the value.
enum class ESetter { Option, FastRegistration, DailyReset, ReRegisterInSpin, ChineseFullDeck };
struct OptionCommand {
    int id;
    const char* key;
    ESetter setter;
    gui::EGameOption option;
};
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

const char* CMainLobbyExtended::menuCommandKey(int id) {
    for (const auto& [command, key] : kMenuKeys)
        if (command == id)
            return key;
    return "";
}

bool CMainLobbyExtended::openCommandWindow(int commandId) {
    return m_commandWindows && m_commandWindows(commandId);
}

// ---- menu ----

void CMainLobbyExtended::onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id) {
    // Only the window's own bar: a sub-menu of it names the bar's item of the id.
    if (menu != m_menuBar.get() && (!item || m_menuBar->findItem(id) != item))
        return;
    if (!item)
        item = m_menuBar->findItem(id);
    const int languages = static_cast<int>(gui::languageNameKeys().size());
    if (id >= kFirstAppLanguageItem && id < kFirstAppLanguageItem + languages) {
        if (item)
            item->setChecked(true);
        if (id != m_lastAppLanguage) {
            m_lastAppLanguage = id;
            // The switch rebuilds this window: it runs after the menu's handler has returned.
            postTask([this, id] { applyApplicationLanguage(id); }, true);
        }
        return;
    }
    if (id >= kFirstMailLanguageItem && id < kFirstMailLanguageItem + languages) {
        if (item)
            item->setChecked(true);
        applyNotificationLanguage(id);
        return;
    }
    if (const OptionCommand* option = optionCommand(id)) {
        // The click has toggled the item; without one the option changes sides.
        bool checked = false;
        if (item)
            checked = item->isChecked();
        else if (option->setter == ESetter::Option)
            checked = !m_manager.option(option->option);
        applyGameOption(id, checked);
        refresh();
        return;
    }
    for (const int inert : kInertCommands)
        if (inert == id)
            return;
    for (const int forwarded : kForwardedCommands)
        if (forwarded == id) {
            openCommandWindow(id);
            return;
        }
    cdm::CClientDataModel& model = *dataModel();
    switch (id) {
        case 0:
            closeDialog(0);
            return;
        case kLoginCommand:
            login();
            return;
        case kLogoutCommand:
            logout();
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
        case 40121:
            if (CLobbyAccountArea::mayChangeAvatar(model))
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
            m_manager.cascadeTables();
            return;
        case kSupportCommand:
            showSupportDialog();
            return;
        case kHotKeysCommand:
            showHotKeys();
            return;
        case 40164:
        case 40165: {
            const bool checked = item && item->isChecked();
            const cdm::CUserDetails account = model.account().details();
            // Sent even when the flag did not change.
            model.requestChangeNotificationDetails(
                account.notificationLang, id == 40165 ? checked : account.sendInfoNotifications,
                id == 40164 ? checked : account.sendSystemNotifications, this);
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

void CMainLobbyExtended::applyNotificationLanguage(int id) {
    const auto& languages = gui::languageNameKeys();
    const int index = id - kFirstMailLanguageItem;
    if (index < 0 || index >= static_cast<int>(languages.size()) || id == m_lastMailLanguage)
        return;
    m_lastMailLanguage = id;
    requestNotificationLanguage(*dataModel(), languages[static_cast<std::size_t>(index)].second,
                                this);
}

void CMainLobbyExtended::applyGameOption(int id, bool checked) {
    const OptionCommand* command = optionCommand(id);
    if (!command)
        return;
    cc::CAppSettings settings;
    if (command->key)
        settings.setBool(command->key, checked);
    switch (command->setter) {
        case ESetter::Option:
            m_manager.setOption(command->option, checked);
            break;
        case ESetter::FastRegistration:
            m_manager.setFastTournamentRegistration(checked);
            break;
        case ESetter::DailyReset:
            m_manager.setDailyResetStatistics(checked);
            break;
        case ESetter::ReRegisterInSpin:
            m_manager.setConsiderReRegisterInSpin(checked);
            break;
        case ESetter::ChineseFullDeck:
            m_manager.setChineseLeavedCardsDisplayOption(checked ? 1 : 0);
            break;
    }
}

void CMainLobbyExtended::showMyTournaments() {
    openCommandWindow(kMyTournamentsCommand);
}

void CMainLobbyExtended::showOptions() {
    openCommandWindow(kOptionsCommand);
}

// ---- commands ----

void CMainLobbyExtended::showPlayerSearch(int commandId) {
    loginFirst([this, commandId] { openCommandWindow(commandId); });
}

void CMainLobbyExtended::showTournamentSearch() {
    openCommandWindow(kTournamentSearchCommand);
}

void CMainLobbyExtended::showHandByNumber(int commandId) {
    loginFirst([this, commandId] { openCommandWindow(commandId); });
}

void CMainLobbyExtended::showPersonalStatistics() {
    openCommandWindow(kStatisticsCommand);
}

void CMainLobbyExtended::showHandHistory(int commandId) {
    loginFirst([this, commandId] { openCommandWindow(commandId); });
}

void CMainLobbyExtended::showHandHistoryOptions() {
    openCommandWindow(kHandHistoryOptionsCommand);
}

void CMainLobbyExtended::showHotKeys() {
    // One hot-keys dialog for the program: the opener brings it forward.
    openCommandWindow(kHotKeysCommand);
}

void CMainLobbyExtended::showSkinsManager() {
    openCommandWindow(kSkinsManagerCommand);
}

void CMainLobbyExtended::showQuickSeatingDialog() {
    openCommandWindow(kQuickSeatingCommand);
    refresh();
}

void CMainLobbyExtended::showRatesSliderDialog() {
    openCommandWindow(kRatesSliderCommand);
    refresh();
}

void CMainLobbyExtended::showResponsibleGamingDialog() {
    openCommandWindow(kResponsibleGamingCommand);
}

void CMainLobbyExtended::showSupportDialog() {
    openCommandWindow(kSupportCommand);
}

void CMainLobbyExtended::showVerificationDialog() {
    openCommandWindow(kVerificationCommand);
}

void CMainLobbyExtended::tileTables() {
    m_manager.tileTables();
}

void CMainLobbyExtended::requestNotificationDetails(bool systemNotifications) {
    cdm::CClientDataModel& model = *dataModel();
    const cdm::CUserDetails account = model.account().details();
    model.requestChangeNotificationDetails(account.notificationLang, account.sendInfoNotifications,
                                           systemNotifications, this);
}

void CMainLobbyExtended::onResized(const scl::CSize& oldSize, const scl::CSize& newSize) {
    CWidgetZevazDialog::onResized(oldSize, newSize);
    m_tabs->remeasure();
}

// ---- banners, name filter, statics ----

void CMainLobbyExtended::onBannerClose(scl::IBanner* banner) {
    if (!banner || !banner->bannerWindow())
        return;
    // Only the window's own banners count.
    if (!m_banners->owns(banner))
        return;
    const int id = banner->bannerWindow()->controlId();
    if (id == kQuitBanner)
        quitClient();
    else if (id == kLoginBanner && !m_manager.loginDialogShown())
        m_manager.showLoginDialog(this);
}

void CMainLobbyExtended::quitClient() {
    // Only a running event loop can end; asked without one, Qt would end the next loop at
    // once instead.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}

std::int32_t CMainLobbyExtended::tournamentTypeCode(std::int32_t letter) {
    switch (letter) {
        case 'G':
            return 1;
        case 'M':
            return 2;
        default:
            return 0;
    }
}

void CMainLobbyExtended::onEditTextChanged(scl::IEdit* edit) {
    m_filters->nameEdited(edit);
}

void CMainLobbyExtended::onStaticClicked(scl::IStatic* control) {
    if (!control)
        return;
    const std::pair<const char*, const char*> counts[] = {
        {"/st_holdem_tables", "/cash_games_type_tabs/holdem"},
        {"/st_omaha_tables", "/cash_games_type_tabs/omaha"},
        {"/st_chinese_tables", "/cash_games_type_tabs/chinese"},
        {"/st_other_tables", "/cash_games_type_tabs/other"},
    };
    for (const auto& [path, tab] : counts)
        if (staticAt(path) == control) {
            if (has(tab))
                onButtonClicked(buttonAt(tab));
            return;
        }
    if (control == &logoStatic())
        m_manager.openWebPage(kRoomSiteAddress);
}

}  // namespace Zevaz::forms
