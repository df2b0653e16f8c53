// The options window's reset to defaults.

#include <string>

#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "config/MiniConfig.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "services/settings/AppSettings.h"
#include "settings/options/OptionsDialog.h"
#include "settings/pages/SoundOptionsPanel.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/services/Sounds.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

struct CDefaultRule {
    gui::EGameOption option;
    bool CMiniConfigValues::*configDefault;
};

// Set from the server configuration's default, then their keys removed.
const CDefaultRule kStoredDefaults[] = {
    {gui::goMuckLosingHand, &CMiniConfigValues::AutoMuckCards},
    {gui::goAutoPostBlinds, &CMiniConfigValues::AutoPostBlinds},
    {gui::goAutoPostAnte, &CMiniConfigValues::AutoPostAnte},
    {gui::goBetOnEnterPressed, &CMiniConfigValues::BetRaiseUsingEnterKey},
    {gui::goAutoOpenTable, &CMiniConfigValues::ShowTableOnYourTurn},
    {gui::goDisplayBetAmounts, &CMiniConfigValues::DisplayBetAmounts},
};

constexpr const char* kChatKeys[] = {
    "Settings/Chat/Player/TextWeight", "Settings/Chat/Dealer/TextWeight",
    "Settings/Chat/Admin/TextWeight",  "Settings/Chat/Action/TextWeight",
    "Settings/Chat/Author/TextWeight", "Settings/Chat/Player/TextSize",
    "Settings/Chat/Dealer/TextSize",   "Settings/Chat/Admin/TextSize",
    "Settings/Chat/Action/TextSize",   "Settings/Chat/Author/TextSize",
    "Settings/Chat/PlayerColor",       "Settings/Chat/DealerColor",
    "Settings/Chat/ActionColor",       "Settings/Chat/AuthorColor",
    "Settings/Chat/AdminColor",        "Settings/Chat/ShowChatTime",
    "Settings/Chat/UseEmoticons",      "Settings/Chat/HidePlayersMessage",
};

constexpr const char* kSkinKeys[] = {
    "SelectedChineseTableSkin", "SelectedTableSkin", "SelectedTableBackgroundSkin",
    "SelectedFeltSkin",         "SelectedCardsSkin", "SelectedCardBackSkin",
};

// Tells every table window to re-read its per-sound settings.
constexpr std::int32_t kSoundsChanged = 76;

CStringUtf8 withBlanksForLineFeeds(const CStringUtf8& text) {
    std::string out = text.c_str();
    for (char& c : out)
        if (c == '\n')
            c = ' ';
    return out.c_str();
}

}  // namespace

void COptionsDialog::resetToDefaults() {
    if (!m_question(getString("dlg.options.reset-to-defaults-question"),
                    withBlanksForLineFeeds(getString("dlg.options.btn-reset-to-defaults"))))
        return;
    // The window's own change: the setters below rebuild no page; the end does.
    runOwnChange([this] { resetOptions(); });
    rebuildPages();
}

void COptionsDialog::resetOptions() {
    cdm::CClientDataModel* model = dataModel();
    const CMiniConfig fallback;
    const CMiniConfig& config = model ? model->clientConfig() : fallback;
    const auto configDefault = [&](bool CMiniConfigValues::*member) { return config.get(member); };
    cc::CAppManager& manager = m_manager;
    cc::CAppSettings settings;

    for (const CDefaultRule& rule : kStoredDefaults) {
        manager.gameOptions().setOption(rule.option, configDefault(rule.configDefault));
        settings.remove(gui::gameOptionName(rule.option));
    }
    // Only the manager's own value: the open windows keep theirs until they reload.
    manager.gameOptions().gui::CGameOptionsHolder::setChineseLeavedCardsDisplayOption(1);
    settings.remove("ChineseLeavedCardsDisplayOption");
    if (manager.session().isLoggedIn()) {
        manager.gameOptions().setOption(gui::goConvertTableFundsToBB, false);
        settings.remove("ConvertTableFundsToBB");
    }
    const cdm::CUserDetails details = model ? model->account().details() : cdm::CUserDetails();
    for (const char* key : kChatKeys)
        settings.remove(key);
    manager.gameOptions().setOption(gui::goDisablePopUpChatMessages,
                                    configDefault(&CMiniConfigValues::DisablePopUpChatMessages));
    manager.gameOptions().setOption(gui::goDisableDealerChatMessages, false);
    manager.gameOptions().setOption(gui::goAnimation, configDefault(&CMiniConfigValues::Animation));
    settings.setBool("Animation", manager.gameOptions().option(gui::goAnimation));
    manager.gameOptions().setOption(gui::goSound, configDefault(&CMiniConfigValues::Sounds));
    settings.setBool("Sound", manager.gameOptions().option(gui::goSound));
    if (manager.session().isLoggedIn() && model) {
        // Both notification kinds back on; the server hears of it only when that changes.
        if (!details.sendInfoNotifications || !details.sendSystemNotifications)
            model->accountRequests().requestChangeNotificationDetails(
                details.notificationLang, true, true, static_cast<IQueuedNotificationSink*>(this));
        manager.gameOptions().setOption(gui::goRunItTwice, false);
    }
    manager.gameOptions().setOption(gui::goDontConfirmFold, false);
    settings.remove("DontConfirmFold");
    settings.remove("DontOpenTournLobbyOnStart");
    manager.gameOptions().setOption(gui::goDontOpenTournLobbyOnStart,
                                    configDefault(&CMiniConfigValues::DontOpenTournLobbyOnStart));
    if (manager.session().isLoggedIn())
        manager.gameOptions().setFastTournamentRegistration(false);
    settings.remove("CardsWithoutOverlapping");
    settings.remove("HideAvatars");

    // The managers stay (open tables use them); they go back to the default skins.
    for (const char* key : kSkinKeys)
        settings.remove(key);
    gui::tableSkinsManagers().setSkinForAll(gui::tableSkinsList().defaultSkinPath());
    if (gui::chineseTableSkinsEnabled())
        gui::chineseTableSkinsManagers().setSkinForAll(gui::tableSkinsList().defaultSkinPath());
    gui::tableBackgroundSkinsManagers().setSkinForAll(
        gui::tableBackgroundSkinsList().defaultSkinPath());
    gui::feltSkinsManagers().setSkinForAll(gui::feltSkinsList().defaultSkinPath());
    gui::cardsSkinsManagers().setSkinForAll(gui::cardsSkinsList().defaultSkinPath());
    gui::cardBackSkinsManagers().setSkinForAll(gui::cardBackSkinsList().defaultSkinPath());
    if (model) {
        auto skinChanged = std::make_unique<cdm::CNotification>(kSkinChanged);
        skinChanged->setObjectId(0);
        skinChanged->setIntParam(2);
        model->postNotification(std::move(skinChanged));
    }

    if (manager.session().isLoggedIn()) {
        manager.gameOptions().setTableHotKeys(gui::tableHotKeysDefaults());
        manager.gameOptions().setOption(gui::goShowRatesSliderButtons, true);
        manager.gameOptions().setOption(gui::goActivateWheelEventForRatesSlider, true);
        manager.gameOptions().setOption(gui::goRatesSliderWheelStepEqualBB, true);
        manager.gameOptions().setChangeCashButtons(gui::changeCashButtonsDefaults());
        manager.gameOptions().setQuickSeatingEnabled(false);
        manager.gameOptions().setQuickSeatingAmountInBb(0);
        manager.gameOptions().setAutoRebuyEnabled(false);
        manager.gameOptions().setAutoRebuyMinLimitInBb(0);
        manager.gameOptions().setAutoRebuyAmountInBb(0);
    }
    // The sound page keeps what it restores on Cancel; it resets through itself.
    if (auto* sounds = dynamic_cast<CSoundOptionsPanel*>(page(kSoundSettings))) {
        sounds->resetToDefaults(false);
    } else if (buttonById(kSoundSettings)->window().isCreated()) {
        cc::resetSoundSettings();
        if (model)
            model->postNotification(kSoundsChanged);
    }
}

}  // namespace Zevaz::forms
